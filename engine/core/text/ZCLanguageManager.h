#pragma once
// Chooses the language: mounts its folder (folder prefix + language name, below Resources) as
// a repository group, falling back to the default and then the fallback language, and holds
// one reference to that language's strings.xml document.
#include <string>

namespace pugi {
class xml_document;
}

class ZCLanguageManager {
public:
    ZCLanguageManager() = default;
    // Unloads the current language.
    ~ZCLanguageManager();
    ZCLanguageManager(const ZCLanguageManager&) = delete;
    ZCLanguageManager& operator=(const ZCLanguageManager&) = delete;

    // Switches to `language` (empty: the default language) unless it is current already, then
    // answers the strings document: "strings.xml" as the repository resolves it (the first of
    // that name in the main folder or any group in mount order). Null when there is none or it
    // does not parse.
    pugi::xml_document* select(const std::string& language);
    // tryLanguage of `language`, else of the default, else of the fallback language.
    bool load(const std::string& language);
    // Mounts the language's folder when it exists and makes it current.
    bool tryLanguage(const std::string& language);
    // With a current language: gives the document's reference back, collects, unmounts the
    // folder and clears the current language.
    void unload();
    std::string languageFolder(const std::string& language) const { return folderPrefix + language; }

    std::string defaultLanguage;
    std::string fallbackLanguage;
    std::string currentLanguage;
    std::string folderPrefix;
    // Given by the game; mounted groups take the repository's password, so it is not used here.
    std::string password;
    pugi::xml_document* strings = nullptr;
};
