#pragma once
// Content fixtures made for real at test time: files, "zemlzo" files packed by liblzo2, zip
// archives made by the zip tool (also with -P), and a Resources folder to work in.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class ZCFolders;

namespace contentfix {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text);
std::string textOf(const void* data, size_t size);

void writeFile(const fs::path& path, const Bytes& bytes);
void writeFile(const fs::path& path, const std::string& text);
Bytes readFile(const fs::path& path);

// `content` packed into a "zemlzo" file.
Bytes zemlzoOf(const Bytes& content);

struct Member {
    std::string name;     // path inside the archive, "/" separated
    std::string content;
};

// Runs the zip tool in a staging folder holding `members`: `zip -q -r [-0] [-P password]`.
// `store` keeps every member uncompressed; otherwise zip deflates what it can.
void makeZip(const fs::path& archive, const std::vector<Member>& members, const std::string& password = "",
             bool store = false);

// One stored member encrypted with `password` whose check byte is the CRC's high byte (no data
// descriptor), which the zip tool never writes; made with minizip's raw writer and the
// encryption header of crypt.h.
void makeEncryptedZipWithoutDescriptor(const fs::path& archive, const Member& member, const std::string& password);

// The process-wide folders built from the current directory of this moment.
ZCFolders& buildFoldersHere();

// A fresh folder with an empty Resources folder below it, made the current directory, and the
// process-wide folders built from it (so the current directory is then Resources).
fs::path freshResources(const std::string& testName);

}  // namespace contentfix
