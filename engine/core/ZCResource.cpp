/*
 * Loads a resource's bytes from either a plain folder or a zip archive, chosen by what the group
 * path is on disk. Both branches hand a new[] buffer to the resource and mark it raw, the mark by
 * which freeRawData knows it may delete the data. Earlier raw data is freed first, so a failed
 * reload does not bring it back.
 */
#include "engine/core/ZCResource.h"

#include <memory>
#include <new>

#include "engine/core/ZCFileReader.h"
#include "engine/core/ZCFolders.h"
#include "engine/core/ZipArchive.h"
#include "platform/PlatformFiles.h"

ZCResource::~ZCResource() { freeRawData(); }

int ZCResource::load(const ZCFolders& folders, ZCResource& resource) {
    resource.freeRawData();
    std::string path = folders.resourceFolder() + resource.groupPath;
    if (!plat::exists(path)) return -1;

    if (plat::isFolder(path)) {
        ZCFileReader reader;
        if (path.back() != '/') path += '/';
        if (!reader.open(path + resource.name)) return -108;
        if (!reader.sizeIsPossible()) return -109;
        // 64-bit, so a stated size of 0xFFFFFFFF cannot wrap around to an empty buffer.
        uint64_t size = uint64_t(reader.contentSize()) + 1;
        if (size > 0x7FFFFFFFull) return -109;  // the entry keeps its size as an int
        std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
        if (!buffer || !reader.read(buffer.get())) return -109;
        // The extra byte ends text with a zero and is counted in dataSize: a 10-byte file gives
        // 11.
        buffer[size - 1] = 0;
        resource.data = buffer.release();
        resource.dataSize = static_cast<int>(size);
        resource.kind = KIND_RAW;
        return 1;
    }

    ZipMemberData member;
    int result = readZipMember(path, resource.name, resource.password, member);
    if (result != 1) return result;
    if (member.size > 0x7FFFFFFEu) return -109;
    resource.data = member.data.release();
    resource.dataSize = static_cast<int>(member.size);
    resource.kind = KIND_RAW;
    return 1;
}

void ZCResource::freeRawData() {
    // Other kinds are left untouched, and resetting the kind below makes a second call harmless.
    if (kind != KIND_RAW) return;
    delete[] static_cast<unsigned char*>(data);
    data = nullptr;
    dataSize = 0;
    kind = KIND_NONE;
}
