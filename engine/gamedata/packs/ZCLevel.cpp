/*
 * Fills a level with defaults and manages its tutorial files. Both constructors run setDefaults(),
 * so the progress keys exist before ZCPack pairs the item with a file and calls loadTutorial().
 * The mounted group's name is kept in tutorialGroup, from which unloadResources() knows what to
 * unmount.
 */
#include "engine/gamedata/packs/ZCLevel.h"

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "platform/PlatformFiles.h"

namespace {
const char* const kName = "name";
const char* const kPath = "path";
const char* const kIsOpen = "is_open";
const char* const kScore = "score";
const char* const kStars = "stars";
const char* const kNumber = "number";
const char* const kTime = "time";
const char* const kPlayCount = "play_count";
const char* const kEmptyName = "empty";
const float kNoTime = 9999.0f;
}  // namespace

ZCLevel gEmptyLevel;

ZCLevel::ZCLevel() { setDefaults(); }

ZCLevel::ZCLevel(const pugi::xml_node& element, int index) : ZCPagesItem(element, index, nullptr) { setDefaults(); }

ZCPagesItem* ZCLevel::make(const pugi::xml_node& element, int index, ZCStringTable*) {
    return new ZCLevel(element, index);
}

void ZCLevel::setDefaults() {
    properties.setString(kName, kEmptyName);
    properties.setString(kPath, "");
    properties.setBool(kIsOpen, false);
    properties.setUInt(kScore, 0);
    properties.setUInt(kStars, 0);
    properties.setInt(kNumber, 0);
    properties.setFloat(kTime, kNoTime);
    properties.setUInt(kPlayCount, 0);
}

void ZCLevel::loadTutorial(const std::string& folder) {
    const std::string path = ZCFolders::instance().resourceFolder() + folder;
    if (!plat::exists(path)) return;
    // For folder "pack1/tutorial/level01" and file "a.xml" the entry is "pack1/tutorial/level01
    // a.xml".
    for (const std::string& file : listFiles(path)) tutorialFiles.push_back(folder + " " + file);
    if (tutorialFiles.empty()) return;
    loadResources(folder.c_str());
    tutorialGroup = folder;
}

void ZCLevel::unloadResources() {
    // The :: on the call below matters: without it the name would find this member, which takes no
    // argument.
    if (tutorialGroup.empty()) return;
    ::unloadResources(tutorialGroup.c_str());
}
