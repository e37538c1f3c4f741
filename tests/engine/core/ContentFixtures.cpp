/*
 * Makes content for tests: plain files, packed data and zip archives, and a fresh resource folder
 * for the game's folder list to be built from. Ordinary archives come from the zip command, run
 * over a staging folder; the encrypted one without a data descriptor is encrypted here, written
 * raw through minizip and then patched on disk. Errors in writing, packing and zipping are thrown
 * as runtime_error, so a test stops at the fixture that failed.
 */
#include "tests/engine/core/ContentFixtures.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wregister"
#pragma GCC diagnostic ignored "-Wunused-function"
#define INCLUDECRYPTINGCODE_IFCRYPTALLOWED
#include <minizip/crypt.h>
#pragma GCC diagnostic pop

#include "engine/core/resources/ZCFolders.h"
#include "tests/support/TestPaths.h"
#include "tools/zemlzo/ZemlzoPack.h"

namespace contentfix {

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string textOf(const void* data, size_t size) {
    return std::string(static_cast<const char*>(data), size);
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    // A bare file name has no parent, and create_directories on an empty path would fail.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeFile(const fs::path& path, const std::string& text) { writeFile(path, bytesOf(text)); }

// A file that cannot be opened gives empty Bytes, not an exception.
Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes zemlzoOf(const Bytes& content) {
    Bytes packed = zemlzo::pack(content);
    // pack() reports failure through an empty result.
    if (packed.empty()) throw std::runtime_error("zemlzo packing failed");
    return packed;
}

// Members are staged as real files in a folder beside the archive. Names, paths and the password
// stand in single quotes in the shell command, so none may contain one.
void makeZip(const fs::path& archive, const std::vector<Member>& members, const std::string& password, bool store) {
    fs::path stage = archive.parent_path() / (archive.filename().string() + ".stage");
    fs::remove_all(stage);
    fs::create_directories(stage);
    std::string names;
    for (const Member& member : members) {
        writeFile(stage / member.name, member.content);
        names += " '" + member.name + "'";
    }
    // zip adds to an archive that already exists, so an old one would keep its members.
    fs::remove(archive);
    // zip runs inside the staging folder so that members get relative names; the archive's own
    // path must therefore be absolute.
    std::string command = "cd '" + stage.string() + "' && zip -q -X" + (store ? " -0" : "") +
                          (password.empty() ? "" : " -P '" + password + "'") + " '" +
                          fs::absolute(archive).string() + "'" + names;
    if (std::system(command.c_str()) != 0) throw std::runtime_error("zip failed: " + command);
    fs::remove_all(stage);
}

void makeEncryptedZipWithoutDescriptor(const fs::path& archive, const Member& member, const std::string& password) {
    unsigned long crcTable[256];
    const z_crc_t* zlibTable = get_crc_table();
    // zlib's entries are z_crc_t, while the table passed to crypthead and zencode is unsigned
    // long, so each entry is copied across.
    for (int i = 0; i < 256; ++i) crcTable[i] = zlibTable[i];

    const Bytes plain = bytesOf(member.content);
    unsigned long crc = crc32(0L, plain.data(), static_cast<uInt>(plain.size()));
    unsigned long keys[3];
    unsigned char header[RAND_HEAD_LEN];
    // crypthead seeds rand() from the clock on its first call only; seed it again afterwards so
    // the header, and so whether a given wrong password passes the check byte, is the same on
    // every run.
    crypthead(password.c_str(), header, RAND_HEAD_LEN, keys, crcTable, crc);
    std::srand(20261218);
    // This second call sets up keys and header afresh, replacing the first call's. The check bytes
    // at the header's end come from the CRC.
    int headerSize = crypthead(password.c_str(), header, RAND_HEAD_LEN, keys, crcTable, crc);
    Bytes stored(header, header + headerSize);
    for (unsigned char byte : plain) {
        int t;
        // zencode advances the keys with each byte, so the content must follow the header in
        // order. The member is stored, not deflated: its stored size is the header plus the plain
        // size.
        stored.push_back(static_cast<unsigned char>(zencode(keys, crcTable, byte, t)));
    }

    fs::remove(archive);
    zipFile zip = zipOpen(archive.string().c_str(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error("cannot create " + archive.string());
    zip_fileinfo info{};
    // Raw: minizip writes the bytes as given (already encrypted) and the sizes and CRC we state.
    if (zipOpenNewFileInZip2(zip, member.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1) != ZIP_OK ||
        zipWriteInFileInZip(zip, stored.data(), static_cast<unsigned>(stored.size())) != ZIP_OK ||
        zipCloseFileInZipRaw(zip, plain.size(), crc) != ZIP_OK || zipClose(zip, nullptr) != ZIP_OK)
        throw std::runtime_error("cannot write " + archive.string());

    // Mark the member encrypted (flag bit 0) in its local header, at the start of the file, and
    // in its central-directory record, found through the end record (22 bytes, no comment).
    Bytes bytes = readFile(archive);
    size_t end = bytes.size() - 22;
    // The directory's offset is little-endian at byte 16 of the end record: 2a 01 00 00 gives
    // 0x12a, or 298. The top byte is widened first, since shifting an int by 24 could reach its
    // sign bit.
    size_t central = bytes[end + 16] | bytes[end + 17] << 8 | bytes[end + 18] << 16 | size_t(bytes[end + 19]) << 24;
    // The flags sit at offset 6 of a local header but at offset 8 of a central record. With one
    // member, each position is the first record's.
    bytes[6] |= 1;
    bytes[central + 8] |= 1;
    writeFile(archive, bytes);
}

ZCFolders& buildFoldersHere() {
    // Must be read before instance() is called: build() is run here only on a folders object that
    // existed already.
    bool first = gFolders == nullptr;
    ZCFolders& folders = ZCFolders::instance();
    if (!first) folders.build();
    return folders;
}

fs::path freshResources(const std::string& testName) {
    fs::path root = ztest::freshTempDir(testName);
    fs::create_directories(root / "Resources");
    // The working directory changes for the whole process and stays changed after the return. It
    // is set before the folders are built, so that they are built from the new root.
    fs::current_path(root);
    buildFoldersHere();
    return root / "Resources";
}

}  // namespace contentfix
