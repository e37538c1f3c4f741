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
    if (written && written->known && written->size == text.size() && written->hash == hash && plat::exists(path))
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
