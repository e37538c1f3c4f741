#include "engine/core/resources/ZXmlFile.h"

#include <cstdio>
#include <functional>
#include <sstream>

#include "platform/PlatformFiles.h"

bool loadXmlFile(pugi::xml_document& document, const std::string& path, std::size_t maxBytes) {
    std::string bytes;
    return plat::readRegularFile(path, bytes, maxBytes) && document.load_buffer(bytes.data(), bytes.size()) &&
           document.document_element();
}

bool saveXmlFile(const pugi::xml_document& document, const std::string& path, int* errorCode, ZSWrittenText* written,
                 std::string* inTheWay) {
    if (errorCode) *errorCode = 0;
    if (inTheWay) inTheWay->clear();
    std::ostringstream stream;
    document.save(stream, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string text = stream.str();
    const std::size_t hash = std::hash<std::string>{}(text);
    if (written) *written = {text.size(), hash, true};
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
