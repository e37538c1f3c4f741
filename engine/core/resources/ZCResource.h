#pragma once
// One entry of the resource repository: a file of the Resources folder, of a mounted sub-folder
// or a member of a mounted zip archive. It holds nothing until asked for as raw bytes, an XML
// document, a texture or a sound stream; its reference count says whether collection may free
// that data again.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/resources/ZipArchive.h"

class ZCFolders;
class ZCSoundStream;
namespace pugi {
class xml_document;
}

class ZCResource {
public:
    enum Kind : int { KIND_NONE = 0, KIND_RAW = 1, KIND_TEXTURE = 2, KIND_SOUND = 3, KIND_XML = 4 };

    ZCResource() = default;
    // Frees raw bytes and an XML document. Textures and sound streams belong to the renderer
    // and the sound system, which may be gone by then; collect entries before shutdown.
    ~ZCResource();
    ZCResource(const ZCResource&) = delete;
    ZCResource& operator=(const ZCResource&) = delete;

    // Brings the entry's bytes into memory as raw bytes (kind 1): from the file group path +
    // "/" + name below the resource folder (a plain or "zemlzo" file), or from the member of
    // that name of the zip archive at the group path.
    //   1 loaded; -1 the group path or archive is missing or unreadable; -108 the file or
    //   member cannot be opened; -109 the read, unpacking or a check failed (no data then).
    // A file's data size counts a trailing 0 byte after the content; a member's does not, but
    // its buffer ends in a 0 byte as well.
    static int load(const ZCFolders& folders, ZCResource& resource);
    // Frees raw bytes (kind 1) and sets the kind to none.
    void freeRawData();

    // The entry as a parsed XML document (kind 4), loading and parsing it when it is not yet;
    // null when it cannot be loaded or does not parse. The raw bytes are freed either way.
    pugi::xml_document* getXml();
    // The entry as a live sound stream (kind 3) over its bytes, which stay allocated for the
    // stream; null when it cannot be loaded or decoded, or no sound maker is installed (the
    // sound system installs itself).
    ZCSoundStream* getSoundStream(int bufferCount, bool streamed);
    // Frees the data when nobody holds a reference: false (and nothing freed) while the count
    // is above 0, else true, also for an entry that held nothing.
    bool releaseData();
    // Before the entry is loaded as `wanted`: when it holds an object of another kind (one file
    // used as two kinds), that object is freed if nobody holds it, and the answer is true; while
    // it is held the answer is false and the getter answers as for an entry it cannot load, so
    // no object is ever lost under its holder.
    bool releaseOtherKind(int wanted);

    std::string name;       // file name, or a member's full path inside its archive
    std::string groupPath;  // the group's name, empty for the main folder
    std::string password;   // archive password, copied from the repository
    // A zip member's place in its archive's directory, noted by the mount, so loading goes
    // straight to it; none for files of folders.
    std::optional<ZipMemberPosition> zipPosition;
    int dataSize = 0;
    void* data = nullptr;
    int refCount = 0;
    int kind = KIND_NONE;
    uint8_t loaded = 0;           // data is the object of its kind
    uint8_t unloadRequested = 0;  // its main-folder unload waits for collection

private:
    // A sound stream's Ogg bytes, kept while the stream decodes them.
    unsigned char* m_soundBytes = nullptr;
};

// A new entry with that name: empty group path and password, no data, count 0, kind none.
ZCResource* createResource(const std::string& name);
