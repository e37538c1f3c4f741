#include "engine/core/resources/ZipArchive.h"

#include "engine/core/app/ZE_RESULT.h"
#include "platform/PlatformFiles.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string_view>

// Debian's minizip is built without decryption, but it ships the traditional PKZIP primitives
// in this header. It spells `register`, which C++17 no longer allows.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wregister"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <minizip/crypt.h>
#pragma GCC diagnostic pop

namespace {

constexpr uLong kFlagEncrypted = 0x1;
constexpr uLong kFlagDataDescriptor = 0x8;
constexpr uLong kFlagStrongEncryption = 0x40;
constexpr int kMethodStored = 0;
constexpr int kMethodDeflate = 8;
constexpr uLong kEncryptionHeader = 12;
// Deflate cannot pack more than about 1032 bytes of output into one byte of input.
constexpr uint64_t kDeflateMaxRatio = 1032;

// crypt.h wants a table of unsigned long; zlib's entries are 32 bits wide, so a cast of the
// pointer would read the wrong words on a 64-bit machine.
const unsigned long* crcTable() {
    // Filled once, thread-safely: the main thread and the loading thread both read archives.
    static const struct Table {
        unsigned long entries[256];
        Table() {
            const z_crc_t* zlibTable = get_crc_table();
            for (int i = 0; i < 256; ++i) entries[i] = zlibTable[i];
        }
    } table;
    return table.entries;
}

struct Archive {
    unzFile file = nullptr;
    // Only a regular file is opened: the archive library would wait in the open of a FIFO.
    explicit Archive(const std::string& path) : file(isRegular(path) ? unzOpen(path.c_str()) : nullptr) {}
    static bool isRegular(const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    }
    ~Archive() {
        if (file) unzClose(file);
    }
};

uint64_t fileSize(const std::string& path) {
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// Sizes from the member's header that no archive of this length could hold are refused before
// any memory is reserved for them.
bool sizesArePossible(const unz_file_info& info, int method, uint64_t archiveSize, bool encrypted) {
    uint64_t packed = info.compressed_size;
    if (packed > archiveSize || info.uncompressed_size >= 0xFFFFFFFFull) return false;
    if (encrypted) {
        if (packed < kEncryptionHeader) return false;
        packed -= kEncryptionHeader;
    }
    if (method == kMethodStored) return info.uncompressed_size == packed;
    return info.uncompressed_size <= packed * kDeflateMaxRatio + 64;
}

// Reads exactly `size` bytes of the open member; false when fewer or more come.
bool readExactly(unzFile file, unsigned char* destination, uint64_t size) {
    uint64_t done = 0;
    while (done < size) {
        uint64_t want = size - done;
        unsigned chunk = want > 0x40000000u ? 0x40000000u : static_cast<unsigned>(want);
        int got = unzReadCurrentFile(file, destination + done, chunk);
        if (got <= 0) return false;
        done += static_cast<uint64_t>(got);
    }
    unsigned char extra;
    return unzReadCurrentFile(file, &extra, 1) == 0;
}

std::unique_ptr<unsigned char[]> allocate(uint64_t size) {
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[size]);
}

int readPlainMember(unzFile file, const unz_file_info& info, ZipMemberData& out) {
    if (unzOpenCurrentFile(file) != UNZ_OK) return ZEM::RESULT_OPEN_FAILED;
    std::unique_ptr<unsigned char[]> buffer = allocate(uint64_t(info.uncompressed_size) + 1);
    bool ok = buffer && readExactly(file, buffer.get(), info.uncompressed_size);
    // minizip compares the CRC-32 when the member was read to its end.
    if (unzCloseCurrentFile(file) != UNZ_OK) ok = false;
    if (!ok) return ZEM::RESULT_READ_FAILED;
    buffer[info.uncompressed_size] = 0;
    out.data = std::move(buffer);
    out.size = static_cast<uint32_t>(info.uncompressed_size);
    return 1;
}

int readEncryptedMember(unzFile file, const unz_file_info& info, const std::string& password, ZipMemberData& out) {
    // Raw mode hands out the bytes as stored: the 12-byte encryption header, then the
    // encrypted (and perhaps deflated) data. It neither decrypts nor checks the CRC-32.
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(file, &method, &level, 1) != UNZ_OK) return ZEM::RESULT_OPEN_FAILED;
    struct CloseMember {
        unzFile file;
        ~CloseMember() { unzCloseCurrentFile(file); }
    } closer{file};

    std::unique_ptr<unsigned char[]> raw = allocate(info.compressed_size);
    if (!raw || !readExactly(file, raw.get(), info.compressed_size)) return ZEM::RESULT_READ_FAILED;

    unsigned long keys[3];
    const unsigned long* table = crcTable();
    init_keys(password.c_str(), keys, table);
    for (uLong i = 0; i < info.compressed_size; ++i) {
        int c = raw[i];
        zdecode(keys, table, c);
        raw[i] = static_cast<unsigned char>(c);
    }
    // The header's last byte is the check byte: the high byte of the DOS time when the sizes
    // follow in a data descriptor (which the zip tool always writes with -P), else the high
    // byte of the CRC-32. A wrong password fails here 255 times in 256; the CRC-32 below
    // catches the rest.
    unsigned check = (info.flag & kFlagDataDescriptor) ? (info.dosDate >> 8) & 0xff : (info.crc >> 24) & 0xff;
    if (raw[kEncryptionHeader - 1] != check) return ZEM::RESULT_OPEN_FAILED;

    const unsigned char* data = raw.get() + kEncryptionHeader;
    uint64_t dataSize = info.compressed_size - kEncryptionHeader;
    std::unique_ptr<unsigned char[]> buffer = allocate(uint64_t(info.uncompressed_size) + 1);
    if (!buffer) return ZEM::RESULT_READ_FAILED;
    if (method == kMethodStored) {
        if (dataSize != info.uncompressed_size) return ZEM::RESULT_READ_FAILED;
        std::memcpy(buffer.get(), data, dataSize);
    } else {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return ZEM::RESULT_READ_FAILED;
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(dataSize);
        stream.next_out = buffer.get();
        stream.avail_out = static_cast<uInt>(info.uncompressed_size);
        int result = inflate(&stream, Z_FINISH);
        uLong produced = stream.total_out;
        inflateEnd(&stream);
        if (result != Z_STREAM_END || produced != info.uncompressed_size) return ZEM::RESULT_READ_FAILED;
    }
    uLong crc = crc32(0L, buffer.get(), static_cast<uInt>(info.uncompressed_size));
    if (crc != info.crc) return ZEM::RESULT_READ_FAILED;
    buffer[info.uncompressed_size] = 0;
    out.data = std::move(buffer);
    out.size = static_cast<uint32_t>(info.uncompressed_size);
    return 1;
}

// Reads the record of the member the archive stands on, name included, in one call: each call
// parses the record's extra fields again, which a damaged archive can make slow.
class MemberRecord {
public:
    bool read(unzFile file) {
        return unzGetCurrentFileInfo(file, &info, m_name.data(), m_name.size(), nullptr, 0, nullptr, 0) == UNZ_OK;
    }
    std::string_view name() const { return std::string_view(m_name.data(), info.size_filename); }

    unz_file_info info;

private:
    // A name's length is a 16-bit field.
    std::vector<char> m_name = std::vector<char>(0x10000);
};

// Walks the directory from its start to the member named exactly `member`.
bool findMember(unzFile file, const std::string& member, MemberRecord& record) {
    for (int step = unzGoToFirstFile(file); step == UNZ_OK; step = unzGoToNextFile(file)) {
        if (!record.read(file)) return false;
        if (record.name() == member) return true;
    }
    return false;
}

// Opened and holding at least one member.
bool hasMembers(const Archive& archive) {
    unz_global_info global;
    return archive.file && unzGetGlobalInfo(archive.file, &global) == UNZ_OK && global.number_entry > 0;
}

// Reads the member the archive stands on, described by `info`.
int readFoundMember(unzFile file, const unz_file_info& info, const std::string& path, const std::string& password,
                    ZipMemberData& out) {
    bool encrypted = (info.flag & kFlagEncrypted) != 0;
    int method = static_cast<int>(info.compression_method);
    if (method != kMethodStored && method != kMethodDeflate) return ZEM::RESULT_OPEN_FAILED;  // also AES (99)
    if (encrypted && (password.empty() || (info.flag & kFlagStrongEncryption))) return ZEM::RESULT_OPEN_FAILED;
    if (!sizesArePossible(info, method, fileSize(path), encrypted)) return ZEM::RESULT_READ_FAILED;
    return encrypted ? readEncryptedMember(file, info, password, out) : readPlainMember(file, info, out);
}

}  // namespace

int sniffFileType(const std::string& path) {
    // A FIFO or a device is no archive, and is not waited on.
    std::FILE* f = plat::openRegularFileStream(path);
    if (!f) return ZEM::RESULT_ERROR;
    unsigned char head[3] = {0, 0, 0};
    int count = 0;
    // At most three bytes, stopping early at a line feed.
    while (count < 3) {
        int c = std::fgetc(f);
        if (c == EOF) break;
        head[count++] = static_cast<unsigned char>(c);
        if (c == '\n') break;
    }
    std::fclose(f);
    return count == 3 && head[0] == 'P' && head[1] == 'K' && head[2] == 3 ? ZIP_SIGNATURE : 0;
}

void listZipMembers(const std::string& path, std::vector<ZipMemberListing>& members) {
    Archive archive(path);
    if (!archive.file) return;
    MemberRecord record;
    for (int step = unzGoToFirstFile(archive.file); step == UNZ_OK; step = unzGoToNextFile(archive.file)) {
        unz64_file_pos position;
        if (!record.read(archive.file) || unzGetFilePos64(archive.file, &position) != UNZ_OK) return;
        members.push_back({std::string(record.name()), {position.pos_in_zip_directory, position.num_of_file}});
    }
}

void listZipEntries(const std::string& path, std::vector<std::string>& names) {
    std::vector<ZipMemberListing> members;
    listZipMembers(path, members);
    for (ZipMemberListing& member : members) names.push_back(std::move(member.name));
}

int readZipMember(const std::string& path, const std::string& member, const std::string& password, ZipMemberData& out) {
    Archive archive(path);
    if (!hasMembers(archive)) return ZEM::RESULT_ERROR;
    MemberRecord record;
    if (!findMember(archive.file, member, record)) return ZEM::RESULT_OPEN_FAILED;
    return readFoundMember(archive.file, record.info, path, password, out);
}

int readZipMemberAt(const std::string& path, const ZipMemberPosition& position, const std::string& member,
                    const std::string& password, ZipMemberData& out) {
    Archive archive(path);
    if (!hasMembers(archive)) return ZEM::RESULT_ERROR;
    const unz64_file_pos at{position.directoryOffset, position.index};
    MemberRecord record;
    bool there = unzGoToFilePos64(archive.file, &at) == UNZ_OK && record.read(archive.file) && record.name() == member;
    if (!there && !findMember(archive.file, member, record)) return ZEM::RESULT_OPEN_FAILED;
    return readFoundMember(archive.file, record.info, path, password, out);
}
