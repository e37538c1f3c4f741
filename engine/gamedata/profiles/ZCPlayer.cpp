/*
 * Carries a profile between memory and its two stored forms, an XML element and a byte stream. The
 * XML form names each value, so reading can fall back on a default for what is missing, and it
 * includes the pack and level progress. The binary form is positional and leaves that progress
 * out. Both readers add to the item map without clearing it, so a profile that already has items
 * keeps those the input doesn't name.
 */
#include "engine/gamedata/profiles/ZCPlayer.h"

#include <cstdint>
#include <limits>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/profiles/ZCBinaryStream.h"

namespace {
// Reading and writing share these names, so the two stay in step; changing one makes that value
// read as missing from files already saved.
const char* const kName = "name";
const char* const kSoundVolume = "sound_volume";
const char* const kMusicVolume = "music_volume";
const char* const kPassedTutorial = "passed_tutorial";
const char* const kGameCursor = "game_cursor";
const char* const kPlayerItems = "playeritems";
const char* const kItem = "item";
const char* const kCount = "count";
const char* const kLevels = "levels";
const char* const kLevel = "level";
const char* const kPacks = "packs";
const char* const kPack = "pack";
const char* const kTrue = "true";
const char* const kFalse = "false";

// Every child of `list` is one entry: its "name" and its "param" children. The first entry of a
// name wins.
void loadEntries(const pugi::xml_node& list, std::map<std::string, ZCPropertyMap>& entries) {
    for (pugi::xml_node entry = list.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        const std::string name = entry.attribute(kName).value();
        // Tested before the [] below, which would make the entry. Names already in the map when
        // loading begins also win over the file's, and an entry without a name attribute goes
        // under the empty name.
        if (entries.count(name)) continue;
        entries[name].load(entry);
    }
}

void saveEntries(pugi::xml_node parent, const char* listName, const char* entryName,
                 const std::map<std::string, ZCPropertyMap>& entries) {
    if (entries.empty()) return;
    pugi::xml_node list = parent.append_child(listName);
    for (const auto& [name, properties] : entries) {
        pugi::xml_node entry = list.append_child(entryName);
        entry.append_attribute(kName).set_value(name.c_str());
        properties.save(entry);
    }
}

}  // namespace

std::string ZCPlayer::nameUtf8() const { return wideToUtf8(name); }

// Looks up with find because [] would add a zero entry for an unknown item, which both save forms
// would then write.
int ZCPlayer::itemCount(const std::string& item) const {
    auto it = items.find(item);
    return it == items.end() ? 0 : it->second;
}

void ZCPlayer::setPackProperties(const std::string& packName, const ZCPropertyMap& properties) {
    packProperties[packName] = properties;
}

void ZCPlayer::setLevelProperties(const std::string& levelName, const ZCPropertyMap& properties) {
    levelProperties[levelName] = properties;
}

void ZCPlayer::loadXml(const pugi::xml_node& element) {
    name = utf8ToWide(element.attribute(kName).value());
    // Every number of the file is read once, held in its range: what the game shows and saves
    // is what it uses. Volumes are on the 0 to 1 scale (an older 0 to 100 one ends at 1).
    soundVolume = static_cast<float>(readStoredReal(element.attribute(kSoundVolume).value(), 0.0, 1.0, 0.0));
    musicVolume = static_cast<float>(readStoredReal(element.attribute(kMusicVolume).value(), 0.0, 1.0, 0.0));
    // pugixml's as_bool is the first-character rule: 1, t, T, y or Y.
    passedTutorial = element.attribute(kPassedTutorial).as_bool(false);
    gameCursor = element.attribute(kGameCursor).as_bool(false);
    // A missing list or item gives pugixml's null node, whose children are null as well, so the
    // loop simply doesn't run.
    for (pugi::xml_node item = element.child(kPlayerItems).child(kItem); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        const std::string itemName = item.attribute(kName).value();
        // A count that is no number is not a count of 0: a damaged "life" would leave no heart.
        const int fallback = itemDefaults ? itemDefaults->itemCount(itemName) : 0;
        // Unlike the level and pack entries, a repeated item name takes the last count: "life"
        // with 3 and then 5 ends as 5. The limits are those of the 32-bit count in the binary
        // form.
        items[itemName] = static_cast<int>(readStoredInt(item.attribute(kCount).value(),
                                                         std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max(), fallback));
    }
    loadEntries(element.child(kLevels), levelProperties);
    loadEntries(element.child(kPacks), packProperties);
}

void ZCPlayer::saveXml(pugi::xml_node element) const {
    element.append_attribute(kName).set_value(nameUtf8().c_str());
    element.append_attribute(kSoundVolume).set_value(floatToString(soundVolume).c_str());
    element.append_attribute(kMusicVolume).set_value(floatToString(musicVolume).c_str());
    // The words fit the first-character rule of loadXml: "true" starts with t and reads as set,
    // "false" reads as clear.
    element.append_attribute(kPassedTutorial).set_value(passedTutorial ? kTrue : kFalse);
    element.append_attribute(kGameCursor).set_value(gameCursor ? kTrue : kFalse);
    // Written even when there are no items, unlike the level and pack lists. The map hands out the
    // items sorted by name, so equal contents give the same order.
    pugi::xml_node list = element.append_child(kPlayerItems);
    for (const auto& [itemName, count] : items) {
        pugi::xml_node item = list.append_child(kItem);
        item.append_attribute(kName).set_value(itemName.c_str());
        item.append_attribute(kCount).set_value(intToString(count).c_str());
    }
    saveEntries(element, kLevels, kLevel, levelProperties);
    saveEntries(element, kPacks, kPack, packProperties);
}

// loadBinary must read these fields in exactly this order and width. A player named "Anna" with
// one item "life" of count 5 takes 34 bytes: 8 for the name, 8 for the volumes, 2 for the flags, 4
// for the item count and 12 for the item.
void ZCPlayer::saveBinary(ZCBinaryStream& stream) const {
    stream.writeText(nameUtf8());
    stream.writeF32(soundVolume);
    stream.writeF32(musicVolume);
    stream.writeU8(passedTutorial ? 1 : 0);
    stream.writeU8(gameCursor ? 1 : 0);
    stream.writeU32(static_cast<std::uint32_t>(items.size()));
    for (const auto& [itemName, count] : items) {
        stream.writeText(itemName);
        stream.writeI32(count);
    }
}

void ZCPlayer::loadBinary(ZCBinaryStream& stream) {
    std::string nameBytes;
    const bool hasName = stream.readText(nameBytes);
    stream.readF32(soundVolume);
    stream.readF32(musicVolume);
    std::uint8_t flag;
    // A failed read leaves flag without a value, so it is used only on success; otherwise the
    // player keeps the setting it had.
    if (stream.readU8(flag)) passedTutorial = flag != 0;
    if (stream.readU8(flag)) gameCursor = flag != 0;
    std::uint32_t count = 0;
    stream.readU32(count);
    // A broken count stops at the end of the bytes: every item read clears ok when they run out.
    for (std::uint32_t i = 0; i < count && stream.ok; ++i) {
        std::string itemName;
        std::int32_t itemCount;
        // An item whose name was read but whose count is cut off is dropped, not stored as 0.
        if (stream.readText(itemName) && stream.readI32(itemCount)) items[itemName] = itemCount;
    }
    // hasName tells a stored empty name, which replaces the old one, from a name that could not be
    // read, which leaves it.
    if (hasName) name = utf8ToWide(nameBytes);
}
