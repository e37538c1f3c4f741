/*
 * Builds one pack from its folder and answers questions about its levels. load() mounts the
 * groups, reads the item file and the pages, then walks level files and level items side by side,
 * giving each pair its name, path and number. The queries go through level(), which answers a bad
 * index with the shared gEmptyLevel; callers get a usable pointer, but a write through it would
 * show in later failed lookups. restoreProperties() returns the pack's own properties to the copy
 * load() made at its end.
 */
#include "engine/gamedata/packs/ZCPack.h"

#include <algorithm>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZTextUtils.h"

namespace {
const char* const kName = "name";
const char* const kPath = "path";
const char* const kIsOpen = "is_open";
const char* const kIsLock = "is_lock";
const char* const kInapp = "inapp";
const char* const kPrice = "price";
const char* const kConditionToPass = "condition_to_pass";
const char* const kNumber = "number";
const char* const kStars = "stars";
const char* const kEmptyName = "empty";
const char* const kMainGroup = "/main";
const char* const kImageGroup = "/image";
const char* const kTutorialFolder = "/tutorial/";
const char* const kPagesFile = " pages.xml";
const unsigned kPerfectStars = 3;
}  // namespace

ZCPack gEmptyPack;

namespace {

// The file names of a numbered series such as level01.xml ... level12.xml: the letters before
// the number, the number's width and what follows it, taken from `file`; false when it has no
// number.
bool seriesOf(const std::string& file, std::string& prefix, std::size_t& width, std::string& suffix) {
    // "level01.xml" gives prefix "level", width 2 and suffix ".xml". Only the first run of digits
    // counts, so "w1_a02.xml" gives "w", 1 and "_a02.xml".
    const std::size_t first = file.find_first_of("0123456789");
    if (first == std::string::npos) return false;
    const std::size_t end = file.find_first_not_of("0123456789", first);
    prefix = file.substr(0, first);
    width = (end == std::string::npos ? file.size() : end) - first;
    suffix = end == std::string::npos ? "" : file.substr(end);
    return true;
}

}  // namespace

void ZCPack::reportMissingLevels(const std::string& folder, const std::vector<std::string>& files, std::size_t cards) {
    // Where the files form one numbered series, the gaps name the missing files; the cards are
    // still paired with the files there are in order, so the later levels move up.
    std::string prefix, suffix;
    std::size_t width = 0;
    std::size_t named = 0;
    if (!files.empty() && seriesOf(files.front(), prefix, width, suffix)) {
        // The first file sets the pattern for the whole series. With 4 cards and the files
        // level01, level02 and level04 (.xml), only level03.xml is reported, and card 3 is paired
        // with level04.xml.
        for (std::size_t number = 1; number <= cards; ++number) {
            std::string digits = std::to_string(number);
            // Padding only widens: at width 2, 3 becomes "03" while 100 stays "100".
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            const std::string name = prefix + digits + suffix;
            if (std::find(files.begin(), files.end(), name) != files.end()) continue;
            reportMissingContent(folder + " " + name, "level file missing; the pack's later levels move up one place");
            ++named;
        }
    }
    // With fewer files than cards a numbered series lacks at least one name, so this general
    // report is for a folder without files or a first file without digits.
    if (named == 0)
        reportMissingContent(folder + kMainGroup + kPagesFile,
                             std::to_string(cards) + " level cards but only " + std::to_string(files.size()) +
                                 " level files in Resources/" + folder + "; the last cards have no level");
}

ZCPack::ZCPack() {
    properties.setString(kName, kEmptyName);
    properties.setBool(kIsOpen, false);
    properties.setBool(kIsLock, false);
    properties.setString(kInapp, "");
    properties.setUInt(kPrice, 0);
    // With 0 as the condition tryUnlock() succeeds for any star count.
    properties.setInt(kConditionToPass, 0);
    properties.setUInt(kNumber, 0);
}

bool ZCPack::load(const std::string& folder, ZCStringTable* strings, int packCategory, const std::string& itemFile) {
    category = packCategory;
    const std::string mainGroup = folder + kMainGroup;
    loadResources(folder.c_str());
    loadResources(mainGroup.c_str());
    loadResources((folder + kImageGroup).c_str());
    // Has to come before readElement(): set afterwards, it would overwrite a name given by the
    // item file.
    properties.setString(kName, folder);

    const std::string itemReference = mainGroup + " " + itemFile;
    pugi::xml_document* document = acquireXml(itemReference);
    if (!document) fatalLoadError(itemReference);
    readElement(document->document_element(), strings);
    releaseXml(document);

    levels.loadFromFile(mainGroup + kPagesFile, &ZCLevel::make);

    const std::vector<std::string> files = listFiles(ZCFolders::instance().resourceFolder() + folder);
    if (files.size() < levels.items.size()) reportMissingLevels(folder, files, levels.items.size());
    const bool open = category != 0;
    for (std::size_t i = 0; i < files.size() && i < levels.items.size(); ++i) {
        const std::string& file = files[i];
        // Cuts at the first dot, so "level01.v2.xml" gives "level01"; a file name without a dot is
        // kept whole.
        const std::string base = file.substr(0, file.find('.'));
        ZCLevel* paired = level(static_cast<int>(i));
        paired->properties.setString(kName, folder + "." + base);
        paired->properties.setString(kPath, folder + " " + file);
        // nextLevel() relies on this number being the index plus one.
        paired->properties.setInt(kNumber, static_cast<int>(i) + 1);
        paired->properties.setBool(kIsOpen, open);
        paired->loadTutorial(folder + kTutorialFolder + base);
    }
    // Copies the pack's own properties only. The levels' progress is not in it;
    // ZCPackRegistry::applyProgress() resets that level by level.
    savedProperties = properties;
    return true;
}

ZCLevel* ZCPack::level(int index) const {
    if (index < 0 || index >= levelCount()) return &gEmptyLevel;
    // Every item of the level pages is made by ZCLevel::make (the pages have no delegate).
    return static_cast<ZCLevel*>(levels.items[index]);
}

ZCLevel* ZCPack::levelByName(const std::string& levelName) const {
    for (int i = 0; i < levelCount(); ++i) {
        const ZCProperty* name = level(i)->properties.find(kName);
        if (name && name->text == levelName) return level(i);
    }
    return &gEmptyLevel;
}

ZCLevel* ZCPack::firstLevel() const { return level(0); }

ZCLevel* ZCPack::nextLevel() const {
    if (!currentLevel) return &gEmptyLevel;
    const ZCProperty* number = currentLevel->properties.find(kNumber);
    // Numbers count from 1 and indexes from 0, so a paired level's number is the index of the
    // level after it: level 3 sits at index 2 and leads to index 3. For the last level of a fully
    // paired pack the number equals levelCount(), which level() answers with gEmptyLevel.
    return level(number ? number->intValue : -1);
}

float ZCPack::progress() const {
    if (levelCount() == 0) return 0.0f;
    int starred = 0;
    for (int i = 0; i < levelCount(); ++i) {
        const ZCProperty* stars = level(i)->properties.find(kStars);
        if (stars && stars->uintValue != 0) ++starred;
    }
    // Counts levels, not stars: 3 starred levels of 12 give 0.25, whether each has 1 star or 3.
    return static_cast<float>(starred) / static_cast<float>(levelCount());
}

int ZCPack::totalStars() const {
    int total = 0;
    for (int i = 0; i < levelCount(); ++i)
        if (const ZCProperty* stars = level(i)->properties.find(kStars)) total += stars->intValue;
    return total;
}

int ZCPack::perfectLevelCount() const {
    int perfect = 0;
    for (int i = 0; i < levelCount(); ++i) {
        const ZCProperty* stars = level(i)->properties.find(kStars);
        if (stars && stars->uintValue == kPerfectStars) ++perfect;
    }
    return perfect;
}

bool ZCPack::tryUnlock(int stars) {
    const ZCProperty* condition = properties.find(kConditionToPass);
    if (static_cast<unsigned>(stars) < (condition ? condition->uintValue : 0u)) return false;
    // Changes the live properties only. ZCPackRegistry::applyProgress() derives a pack's "is_open"
    // from its levels, so the pack stays open for a player through the first level opened below,
    // whose state storeProgress() saves.
    properties.setBool(kIsOpen, true);
    // A pack without levels has no first level to open (gEmptyLevel stays as it is).
    if (levelCount() > 0) firstLevel()->properties.setBool(kIsOpen, true);
    return true;
}

const ZCProperty* ZCPack::findProperty(const std::string& key) const {
    // Splits at the last dot because level names contain one themselves: "pack1.level01.stars"
    // gives the level "pack1.level01" and the key "stars".
    const std::size_t dot = key.rfind('.');
    if (dot == std::string::npos) return properties.find(key);
    return levelByName(key.substr(0, dot))->properties.find(key.substr(dot + 1));
}

// The lookup is written once, as const; the cast gives write access back to callers that hold a
// non-const pack.
ZCProperty* ZCPack::property(const std::string& key) { return const_cast<ZCProperty*>(findProperty(key)); }

const ZCProperty* ZCPack::property(const std::string& key) const { return findProperty(key); }

void ZCPack::restoreProperties() { properties = savedProperties; }

void ZCPack::unloadResources() {
    for (int i = 0; i < levelCount(); ++i) level(i)->unloadResources();
    const ZCProperty* name = properties.find(kName);
    const std::string folder = name ? name->text : std::string();
    ::unloadResources((folder + kMainGroup).c_str());
    ::unloadResources((folder + kImageGroup).c_str());
    ::unloadResources(folder.c_str());
}
