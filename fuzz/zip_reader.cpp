// Zip archives as groups: recognition, member listing and reading every member, plain or
// decrypted with a password (the seeds hold archives made with `zip -P pw`).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/resources/ZipArchive.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = zfuzz::scratchPath(".zip");
    if (!zfuzz::writeScratch(path, data, size)) return 0;
    sniffFileType(path);
    std::vector<std::string> names;
    listZipEntries(path, names);
    names.push_back("missing");
    int tried = 0;
    for (const std::string& name : names) {
        if (++tried > 8) break;
        for (const char* password : {"", "pw"}) {
            ZipMemberData member;
            if (readZipMember(path, name, password, member) == 1 && member.data[member.size] != 0) __builtin_trap();
        }
    }
    return 0;
}
