// Zip archives as the game mounts them: the input is an archive below Resources, mounted as a
// group with and without the archive password (the seeds hold archives made with `zip -P pw`),
// and its members loaded as raw bytes and as XML as the repository loads entries. A member read
// from the place the mount noted must come out exactly as a walk of the directory by name
// finds it, and its bytes must end in a 0 byte.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/resources/ZipArchive.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzResources.h"

namespace {

// Members loaded per mount, so that an archive of thousands of members stays quick.
constexpr int kMembersPerInput = 8;

void loadMembers(const std::string& path, const std::string& password) {
    ZCResourceGroup* group = gRepository->findGroup("in.zip");
    int tried = 0;
    for (auto& [name, entry] : group->entries) {
        if (++tried > kMembersPerInput) break;
        const int result = ZCResource::load(ZCFolders::instance(), *entry);
        ZipMemberData walked;
        if (readZipMember(path, name, password, walked) != result) __builtin_trap();
        if (result == 1) {
            const auto* bytes = static_cast<const unsigned char*>(entry->data);
            if (walked.size != static_cast<uint32_t>(entry->dataSize) ||
                std::memcmp(walked.data.get(), bytes, walked.size) != 0 || bytes[entry->dataSize] != 0)
                __builtin_trap();
        }
        entry->freeRawData();
        entry->getXml();
    }
    collectResources();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources& world = zfuzz::FuzzResources::get();
    const std::string path = world.folder() + "in.zip";
    if (!zfuzz::writeScratch(path, data, size)) return 0;
    sniffFileType(path);
    for (const char* password : {"", "pw"}) {
        gRepository->password = password;
        if (gRepository->loadGroup("in.zip") == 1) loadMembers(path, password);
        gRepository->unloadGroup("in.zip");
    }
    gRepository->password.clear();
    std::remove(path.c_str());
    world.clear();
    return 0;
}
