#include "engine/core/resources/ZXmlFile.h"

#include <cstdio>
#include <sstream>

#include "platform/PlatformFiles.h"

bool saveXmlFile(const pugi::xml_document& document, const std::string& path, int* errorCode) {
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    std::string error;
    if (plat::replaceFile(path, text.str(), &error, errorCode)) return true;
    std::fprintf(stderr, "Saving %s failed: %s\n", path.c_str(), error.c_str());
    std::fflush(stderr);
    return false;
}
