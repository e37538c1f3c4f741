/*
 * Loads one entry's bytes from a file or archive member and turns them into the object asked for,
 * which then replaces the bytes in data. The getters follow one path: return an object already
 * there, let releaseOtherKind clear one of another kind, call load, convert. kind tells what the
 * untyped data pointer is, and loaded is set only for finished objects, so raw bytes keep it at 0.
 * Each change of data must keep these fields in step, because freeing picks its method by them.
 */
#include "engine/core/resources/ZCResource.h"

#include <pugixml.hpp>

#include <memory>
#include <new>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/resources/ZCFileReader.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZipArchive.h"
#include "engine/core/resources/ZISoundMaker.h"
#include "engine/core/resources/ZITextureMaker.h"
#include "platform/PlatformFiles.h"

ZCResource::~ZCResource() {
    // Acts on raw bytes only, so at most one of these two lines frees data.
    freeRawData();
    if (loaded && kind == KIND_XML) delete static_cast<pugi::xml_document*>(data);
}

ZCResource* createResource(const std::string& name) {
    ZCResource* entry = new ZCResource;
    entry->name = name;
    return entry;
}

int ZCResource::load(const ZCFolders& folders, ZCResource& resource) {
    // Frees earlier raw bytes but no finished object, so callers run releaseOtherKind first.
    resource.freeRawData();
    // A main-folder entry has an empty groupPath, so the path is the resource folder itself and
    // the folder branch applies.
    std::string path = folders.resourceFolder() + resource.groupPath;
    if (!plat::exists(path)) return ZEM::RESULT_ERROR;

    if (plat::isFolder(path)) {
        ZCFileReader reader;
        if (path.back() != '/') path += '/';
        if (!reader.open(path + resource.name)) return ZEM::RESULT_OPEN_FAILED;
        if (!reader.sizeIsPossible()) return ZEM::RESULT_READ_FAILED;
        // 64-bit, so a stated size of 0xFFFFFFFF cannot wrap around to an empty buffer.
        uint64_t size = uint64_t(reader.contentSize()) + 1;
        if (size > 0x7FFFFFFFull) return ZEM::RESULT_READ_FAILED;  // the entry keeps its size as an int
        // The nothrow form gives null when memory is short, which becomes an ordinary failure
        // result. The smart pointer frees the buffer if the read fails.
        std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
        if (!buffer || !reader.read(buffer.get())) return ZEM::RESULT_READ_FAILED;
        // A 5-byte file gets a 6-byte buffer with this 0 at index 5, and dataSize becomes 6.
        buffer[size - 1] = 0;
        resource.data = buffer.release();
        resource.dataSize = static_cast<int>(size);
        resource.kind = KIND_RAW;
        return 1;
    }

    ZipMemberData member;
    int result = resource.zipPosition
                     ? readZipMemberAt(path, *resource.zipPosition, resource.name, resource.password, member)
                     : readZipMember(path, resource.name, resource.password, member);
    if (result != 1) return result;
    // One less than the limit for files, whose size includes the added 0 byte, so both branches
    // accept the same largest content.
    if (member.size > 0x7FFFFFFEu) return ZEM::RESULT_READ_FAILED;
    resource.data = member.data.release();
    resource.dataSize = static_cast<int>(member.size);
    resource.kind = KIND_RAW;
    return 1;
}

void ZCResource::freeRawData() {
    // Finished objects must not go through delete[] as bytes, so other kinds are left untouched.
    if (kind != KIND_RAW) return;
    delete[] static_cast<unsigned char*>(data);
    data = nullptr;
    dataSize = 0;
    kind = KIND_NONE;
}

pugi::xml_document* ZCResource::getXml() {
    if (loaded && kind == KIND_XML) return static_cast<pugi::xml_document*>(data);
    if (!releaseOtherKind(KIND_XML) || load(ZCFolders::instance(), *this) != 1) return nullptr;
    auto* document = new pugi::xml_document;
    bool parsed = document->load_buffer(data, static_cast<size_t>(dataSize));
    // pugixml's load_buffer parses its own copy, so the bytes can go before the document is used.
    freeRawData();
    if (!parsed) {
        delete document;
        return nullptr;
    }
    data = document;
    kind = KIND_XML;
    loaded = 1;
    refCount = 0;
    return document;
}

ZCSoundStream* ZCResource::getSoundStream(int bufferCount, bool streamed) {
    if (loaded && kind == KIND_SOUND) return static_cast<ZCSoundStream*>(data);
    ZISoundMaker* maker = ZISoundMaker::installed();
    if (!maker || !releaseOtherKind(KIND_SOUND) || load(ZCFolders::instance(), *this) != 1) return nullptr;
    ZCSoundStream* stream = maker->createStream(data, static_cast<size_t>(dataSize), bufferCount, streamed);
    if (!stream) {
        freeRawData();
        return nullptr;
    }
    // data is about to point to the stream, so the bytes it reads from need their own pointer for
    // releaseData to free later.
    m_soundBytes = static_cast<unsigned char*>(data);
    data = stream;
    kind = KIND_SOUND;
    loaded = 1;
    return stream;
}

bool ZCResource::releaseOtherKind(int wanted) {
    // Raw bytes are not a finished object and pass here; load frees them itself.
    if (!loaded || kind == wanted) return true;
    return releaseData();
}

bool ZCResource::releaseData() {
    if (refCount > 0) return false;
    if (loaded) {
        switch (kind) {
        case KIND_TEXTURE:
            if (ZITextureMaker* maker = ZITextureMaker::installed())
                maker->releaseTexture(static_cast<ZEM::ZS_TEXTURE*>(data));
            break;
        case KIND_SOUND:
            // The stream is stopped, leaves the live list and is deleted under the sound lock
            // before its bytes go, so the audio thread can never decode freed memory.
            if (ZISoundMaker* maker = ZISoundMaker::installed()) maker->removeStream(static_cast<ZCSoundStream*>(data));
            delete[] m_soundBytes;
            m_soundBytes = nullptr;
            break;
        case KIND_XML:
            delete static_cast<pugi::xml_document*>(data);
            break;
        default:
            break;
        }
    }
    // Frees bytes that were loaded but never converted; after an object was freed above, the kind
    // is not raw and this does nothing.
    freeRawData();
    data = nullptr;
    dataSize = 0;
    // Releases beyond the last holder can take the count below 0, so it starts again from 0.
    refCount = 0;
    kind = KIND_NONE;
    loaded = 0;
    return true;
}
