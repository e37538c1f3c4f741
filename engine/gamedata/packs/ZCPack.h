#pragma once
// A pack of levels: a folder D below Resources holding the level files directly, with
//   D/main/<pack item file>   the pack's own item for the pack list (size, GUI, properties;
//                             the file name is the edition's "pack_item", e.g. pack.xml)
//   D/main/pages.xml          the pages of the level list, one item per level
//   D/image/                  pictures the pack's files refer to (such as its "background")
//   D/tutorial/<B>/           optional tutorial step files of the level whose file is B.*
// Level file i of the sorted listing of D is paired with item i of pages.xml; surplus files
// and surplus items stay unpaired. Every file directly in D counts as a level file, and no name
// may hold a space (resource references split at spaces) nor the folder name a "." (level names
// are the folder name, ".", and the file's base name).
//
// The pack's properties: "name" (the folder, unless the item file's properties name it),
// "is_open" (a level of it is open), "is_lock" (saved per player), "inapp", "price",
// "condition_to_pass" (stars that unlock it), "number" (its place in its category, from 1), and
// whatever else the item file gives.
#include <string>
#include <vector>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/gamedata/packs/ZCLevel.h"
#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/pages/ZCPagesItem.h"

class ZCStringTable;

class ZCPack : public ZCPagesItem {
public:
    ZCPack();
    // A loaded pack owns its level items; packs are made in place, never copied.
    ZCPack(const ZCPack&) = delete;
    ZCPack& operator=(const ZCPack&) = delete;
    ~ZCPack() override = default;

    // Mounts the groups D, D/main and D/image, reads the item file (labels translated through
    // `strings`) and the level pages, pairs them with the level files, and keeps a copy of the
    // properties for restoreProperties. A missing item file or pages file is fatal
    // (fatalLoadError). Regular packs (category 0) start with every level closed, tutorial
    // packs with every level open.
    bool load(const std::string& folder, ZCStringTable* strings, int category, const std::string& itemFile);

    int levelCount() const { return static_cast<int>(levels.items.size()); }
    ZCLevel* level(int index) const;
    // The first level whose "name" is exactly `name`, else gEmptyLevel.
    ZCLevel* levelByName(const std::string& name) const;
    // gEmptyLevel for a pack without levels.
    ZCLevel* firstLevel() const;
    // The level after the current one (by its "number"); gEmptyLevel after the last or without a
    // current level.
    ZCLevel* nextLevel() const;
    // The share of levels with stars, 0 for a pack without levels.
    float progress() const;
    int totalStars() const;
    int perfectLevelCount() const;  // levels with 3 stars
    // With at least "condition_to_pass" stars (compared as unsigned numbers) the pack and its
    // first level open: true. Else nothing: false.
    bool tryUnlock(int stars);

    // A key without "." is the pack's own; "<level name>.<key>" is the key of that level (the
    // level name is everything before the last "."), of gEmptyLevel when no level has the name.
    // Null when the key is missing.
    ZCProperty* property(const std::string& key) override;
    const ZCProperty* property(const std::string& key) const override;
    // The properties as loaded (before any player's progress was applied).
    void restoreProperties();
    void reload() override { restoreProperties(); }
    // Unmounts every level's tutorial group and the pack's groups (named after "name").
    void unloadResources() override;

    int category = 0;
    ZCLevel* currentLevel = nullptr;
    ZCPages levels;
    ZCPropertyMap savedProperties;

private:
    const ZCProperty* findProperty(const std::string& key) const;
    // One line per level file missing from `folder`, which holds `files` for `cards` level
    // cards (more than files).
    static void reportMissingLevels(const std::string& folder, const std::vector<std::string>& files,
                                    std::size_t cards);
};

// The pack that lookups answer when they find none.
extern ZCPack gEmptyPack;
