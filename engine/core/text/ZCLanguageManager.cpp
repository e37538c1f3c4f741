/*
 * Mounts the resource group of a chosen language and caches the strings document acquired while it
 * is current. select unloads the old language, then load tries up to three candidates and stops at
 * the first whose folder exists. load and tryLanguage unload nothing themselves, so a direct
 * caller must call unload first.
 */
#include "engine/core/text/ZCLanguageManager.h"

#include "engine/core/resources/ZCRepository.h"
#include "platform/PlatformFiles.h"

ZCLanguageManager::~ZCLanguageManager() { unload(); }

pugi::xml_document* ZCLanguageManager::select(const std::string& language) {
    const std::string& wanted = language.empty() ? defaultLanguage : language;
    if (wanted != currentLanguage) {
        unload();
        load(wanted);
    }
    if (!strings) strings = acquireXml("strings.xml");
    return strings;
}

bool ZCLanguageManager::load(const std::string& language) {
    return tryLanguage(language) || tryLanguage(defaultLanguage) || tryLanguage(fallbackLanguage);
}

bool ZCLanguageManager::tryLanguage(const std::string& language) {
    // Relative to the current directory, which is the Resources folder.
    std::string folder = languageFolder(language);
    if (!plat::exists(folder)) return false;
    loadResources(folder.c_str());
    currentLanguage = language;
    return true;
}

void ZCLanguageManager::unload() {
    if (currentLanguage.empty()) return;
    // The reference goes back before collecting, so that it does not hold the document while the
    // group is unmounted.
    releaseXml(strings);
    collectResources();
    unloadResources(languageFolder(currentLanguage).c_str());
    currentLanguage.clear();
    strings = nullptr;
}
