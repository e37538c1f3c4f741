#include "engine/core/resources/ZXmlFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/resources/ZCXmlTextWriter.h"
#include "platform/PlatformFiles.h"

namespace {

// pugixml answers an allocation that failed while a document is built with an empty node or a
// false set_value, which nobody checks at every call; these count them, so a save can tell a
// document that lacks parts. The same malloc and free as pugixml's own, so documents made before
// these were installed are freed alike.
std::atomic<unsigned long long> gFailedXmlAllocations{0};

void* allocateCounted(std::size_t size) {
    void* memory = std::malloc(size);
    if (!memory) gFailedXmlAllocations.fetch_add(1, std::memory_order_relaxed);
    return memory;
}

const bool kCountedAllocations = (pugi::set_memory_management_functions(allocateCounted, std::free), true);

}  // namespace

bool loadXmlFile(pugi::xml_document& document, const std::string& path, std::size_t maxBytes, int* errorCode) {
    if (errorCode) *errorCode = 0;
    std::string bytes;
    if (!plat::readRegularFile(path, bytes, maxBytes)) {
        if (errorCode) *errorCode = errno;
        return false;
    }
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
    if (result.status == pugi::status_out_of_memory) throw std::bad_alloc();
    return result && document.document_element();
}

bool saveXmlFile(const ZXmlBuilder& build, const std::string& path, int* errorCode, ZSWrittenText* written,
                 std::string* inTheWay) {
    ZCXmlTextWriter writer;
    return saveXmlFile(build, writer, path, errorCode, written, inTheWay);
}

bool saveXmlFile(const ZXmlBuilder& build, ZCXmlTextWriter& writer, const std::string& path, int* errorCode,
                 ZSWrittenText* written, std::string* inTheWay) {
    (void)kCountedAllocations;
    if (errorCode) *errorCode = 0;
    if (inTheWay) inTheWay->clear();
    if (written) *written = {};
    // A failed allocation on another thread meanwhile fails this save too: memory ran short.
    const unsigned long long failedBefore = gFailedXmlAllocations.load();
    try {
        pugi::xml_document document;
        build(document);
        if (gFailedXmlAllocations.load() != failedBefore) writer.fail();
        else document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    } catch (const std::bad_alloc&) {
        writer.fail();
    }
    if (!writer.whole()) {
        if (errorCode) *errorCode = ENOMEM;
        std::fprintf(stderr, "Saving %s failed: memory ran out while its text was made; nothing was written\n",
                     path.c_str());
        std::fflush(stderr);
        return false;
    }
    const std::string& text = writer.text();
    if (written) *written = {text.size(), std::hash<std::string>{}(text), true};
    // Nothing new when the file there holds this text byte for byte, whoever wrote it (this run's
    // last save, or an earlier run's): one cut, edited, replaced (by hand, another program, a sync
    // client) or removed is written again. The bytes are compared rather than the file's times,
    // which a rewrite in place within the clock's step would leave as they were; a file of
    // another size is not read at all.
    if (plat::regularFileHolds(path, text)) return true;
    std::string error;
    if (plat::replaceFile(path, text, &error, errorCode, inTheWay)) return true;
    std::fprintf(stderr, "Saving %s failed: %s\n", path.c_str(), error.c_str());
    std::fflush(stderr);
    return false;
}
