#include "engine/core/resources/ZXmlFile.h"

#include <cstdio>
#include <functional>
#include <sstream>

#include "platform/PlatformFiles.h"

bool loadXmlFile(pugi::xml_document& document, const std::string& path) {
    std::string bytes;
    return plat::readRegularFile(path, bytes) && document.load_buffer(bytes.data(), bytes.size()) &&
           document.document_element();
}

bool saveXmlFile(const pugi::xml_document& document, const std::string& path, int* errorCode, ZSWrittenText* written) {
    if (errorCode) *errorCode = 0;
    std::ostringstream stream;
    document.save(stream, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string text = stream.str();
    const std::size_t hash = std::hash<std::string>{}(text);
    // Nothing new only when the file there still holds the text written last, byte for byte: one
    // cut, edited or replaced since (by hand, another program, a sync client) or removed is
    // written again. The bytes are compared rather than the file's size and times, which a
    // rewrite in place within the clock's step would leave as they were.
    std::string onDisk;
    if (written && written->known && written->size == text.size() && written->hash == hash &&
        plat::readRegularFile(path, onDisk) && onDisk == text)
        return true;
    std::string error;
    if (plat::replaceFile(path, text, &error, errorCode)) {
        if (written) *written = {text.size(), hash, true};
        return true;
    }
    std::fprintf(stderr, "Saving %s failed: %s\n", path.c_str(), error.c_str());
    std::fflush(stderr);
    return false;
}
