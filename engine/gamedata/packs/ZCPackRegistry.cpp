/*
 * Finds the pack folders, loads them into two categories and carries progress between the packs
 * and a ZCPlayer. After load(), applyProgress() writes a player's saved values into the live
 * properties of packs and levels, and storeProgress() copies the live values back to a player.
 * selectLevel() sets the current pack and level, and nextPack() starts from that pack. Pointers to
 * packs and levels handed out here end with unload().
 */
#include "engine/gamedata/packs/ZCPackRegistry.h"

#include <cstdint>
#include <vector>

#include "engine/core/app/gLoadingStop.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/profiles/ZCPlayer.h"

namespace {
const char* const kTutorialPrefix = "tutorial";
const char* const kPackPrefix = "pack";
const char* const kName = "name";
const char* const kNumber = "number";
const char* const kIsLock = "is_lock";
const char* const kIsOpen = "is_open";
const char* const kStars = "stars";
const char* const kScore = "score";
const char* const kTime = "time";
const float kNoTime = 9999.0f;
const int kMaxStars = 3;

// The result refers to the text inside the item's own properties, so it lasts only as long as that
// entry does.
const std::string& nameOf(const ZCPagesItem& item) {
    // Never destroyed: a thread still loading when the process ends may use it after exit() began.
    static const std::string& none = *new std::string();
    const ZCProperty* name = item.properties.find(kName);
    return name ? name->text : none;
}

ZCPack* findIn(std::deque<ZCPack>& packs, const std::string& name) {
    for (ZCPack& pack : packs)
        if (nameOf(pack) == name) return &pack;
    return nullptr;
}

// Copies of the named properties of `from`, as text (every form follows from it).
ZCPropertyMap progressOf(const ZCPropertyMap& from, std::initializer_list<const char*> keys) {
    // Keys that `from` lacks are left out, not saved as empty text, so applyProgress() falls back
    // to its starting values for them.
    ZCPropertyMap saved;
    for (const char* key : keys)
        if (const ZCProperty* property = from.find(key)) saved.setString(key, property->text);
    return saved;
}

}  // namespace

ZCPackRegistry::ZCPackRegistry() {
    // Indexing creates the missing entry, so both categories exist, without packs, before anything
    // is loaded.
    categories[CATEGORY_PACK];
    categories[CATEGORY_TUTORIAL];
}

int ZCPackRegistry::load(ZCStringTable* strings, const std::string& itemFile) {
    // A repeated call reads nothing and returns 0; unload() has to run before the packs can be
    // read again.
    if (loaded) return 0;
    std::vector<std::string> folders;
    listFolder(folders, ZCFolders::instance().resourceFolder(), 1, "*");
    for (const std::string& folder : folders) {
        // A close request while the content loads: the packs read so far stay, no more are read.
        if (gLoadingStop.load(std::memory_order_relaxed)) break;
        int which;
        // The prefix alone decides: "tutorial_a" and "pack01" are loaded, while a folder such as
        // "sounds" is skipped.
        if (folder.starts_with(kTutorialPrefix))
            which = CATEGORY_TUTORIAL;
        else if (folder.starts_with(kPackPrefix))
            which = CATEGORY_PACK;
        else
            continue;
        std::deque<ZCPack>& packs = categories[which];
        // A deque builds the pack in place and leaves the earlier ones where they are, which a
        // type that cannot be copied needs. size() below already counts the new pack, so the first
        // one gets number 1.
        ZCPack& pack = packs.emplace_back();
        pack.load(folder, strings, which, itemFile);
        // The place belongs to the pack as loaded, so restoring the loaded properties keeps it.
        pack.properties.setUInt(kNumber, static_cast<unsigned>(packs.size()));
        pack.savedProperties.setUInt(kNumber, static_cast<unsigned>(packs.size()));
    }
    // Set after an early stop too, so unload() still unmounts the packs read so far.
    loaded = true;
    return 1;
}

bool ZCPackRegistry::unload() {
    if (!loaded) return false;
    for (auto& [which, packs] : categories)
        for (ZCPack& pack : packs) pack.unloadResources();
    // Has to follow the loop above: each pack needs its name and its levels to unmount its groups.
    categories.clear();
    currentPack = nullptr;  // it was one of the packs just removed
    loaded = false;
    return true;
}

void ZCPackRegistry::applyProgress(const ZCPlayer* player) {
    for (auto& [which, packs] : categories) {
        for (ZCPack& pack : packs) {
            // Drops what the previous player left in the pack. A player without a saved "is_lock",
            // or no player, then gets the value from loading.
            pack.restoreProperties();
            if (player) {
                auto saved = player->packProperties.find(nameOf(pack));
                if (saved != player->packProperties.end())
                    if (const ZCProperty* lock = saved->second.find(kIsLock))
                        pack.properties.setString(kIsLock, lock->text);
            }
            bool anyOpen = false;
            for (int i = 0; i < pack.levelCount(); ++i) {
                ZCLevel* level = pack.level(i);
                // Starting values for a level without a saved record: open in a tutorial pack,
                // closed in a regular one, nothing won. They are written below in either case, so
                // a null player resets every level.
                bool open = pack.category == CATEGORY_TUTORIAL;
                unsigned stars = 0, score = 0;
                float time = kNoTime;
                if (player) {
                    auto saved = player->levelProperties.find(nameOf(*level));
                    if (saved != player->levelProperties.end()) {
                        const ZCPropertyMap& values = saved->second;
                        // The saved numbers come from players.xml: each is held in its range
                        // (stars 0 to 3, no time below 0 nor above "no time"), and text that is
                        // no number reads as a level not yet won.
                        if (const ZCProperty* p = values.find(kIsOpen)) open = p->intValue != 0;
                        if (const ZCProperty* p = values.find(kStars))
                            stars = static_cast<unsigned>(readStoredInt(p->text, 0, kMaxStars, 0));
                        if (const ZCProperty* p = values.find(kScore))
                            score = static_cast<unsigned>(readStoredInt(p->text, 0, UINT32_MAX, 0));
                        // Best times go back to the player they belong to, so saving one
                        // player never writes another player's (or an empty) best time.
                        if (const ZCProperty* p = values.find(kTime))
                            time = static_cast<float>(readStoredReal(p->text, 0.0, kNoTime, kNoTime));
                    }
                }
                level->properties.setBool(kIsOpen, open);
                level->properties.setUInt(kStars, stars);
                level->properties.setUInt(kScore, score);
                level->properties.setFloat(kTime, time);
                anyOpen = anyOpen || open;
            }
            // Replaces whatever "is_open" the item file gave: one open level is enough to open the
            // pack, and a pack without levels ends up closed, even a tutorial pack.
            pack.properties.setBool(kIsOpen, anyOpen);
        }
    }
}

void ZCPackRegistry::storeProgress(ZCPlayer* player) const {
    if (!player) return;
    for (const auto& [which, packs] : categories) {
        for (const ZCPack& pack : packs) {
            // The pack's "is_open" is not saved, because applyProgress() works it out from the
            // levels.
            player->setPackProperties(nameOf(pack), progressOf(pack.properties, {kIsLock}));
            for (int i = 0; i < pack.levelCount(); ++i) {
                const ZCLevel* level = pack.level(i);
                // Records go by the full level name, such as "pack1.level01", which keeps equal
                // file names in different packs apart.
                player->setLevelProperties(nameOf(*level),
                                           progressOf(level->properties, {kIsOpen, kStars, kScore, kTime}));
            }
        }
    }
}

void ZCPackRegistry::selectLevel(const std::string& levelName) {
    // No property key follows here, so the first dot is the right place to split: "pack1.level01"
    // gives "pack1". A name without a dot is taken whole.
    const std::string packName = levelName.substr(0, levelName.find('.'));
    // Regular packs win when both categories hold the name. When neither does, the fallback
    // category finds nothing either and currentPack becomes null.
    const int which = findPack(packName, CATEGORY_PACK)       ? CATEGORY_PACK
                      : findPack(packName, CATEGORY_TUTORIAL) ? CATEGORY_TUTORIAL
                                                               : CATEGORY_PACK;
    currentPack = findPack(packName, which);
    // A known pack with an unknown level gets gEmptyLevel as its current level, not null.
    if (currentPack) currentPack->currentLevel = currentPack->levelByName(levelName);
}

ZCPack* ZCPackRegistry::nextPack() {
    if (!currentPack) return &gEmptyPack;
    auto found = categories.find(currentPack->category);
    if (found == categories.end()) return &gEmptyPack;
    std::deque<ZCPack>& packs = found->second;
    // Stops one short of the end, so the last pack has no successor and falls through to
    // gEmptyPack. Writing the bound as i < size() - 1 would wrap to a huge number for an empty
    // category.
    for (std::size_t i = 0; i + 1 < packs.size(); ++i)
        if (nameOf(packs[i]) == nameOf(*currentPack)) return &packs[i + 1];
    return &gEmptyPack;
}

// Comparing addresses is enough, since nextPack() reports "none" with that one object.
bool ZCPackRegistry::hasNextPack() { return nextPack() != &gEmptyPack; }

std::deque<ZCPack>& ZCPackRegistry::category(int which) { return categories[which]; }

// Uses find(), so asking for an unknown category leaves the map unchanged; getPack() indexes
// instead and adds an empty category.
ZCPack* ZCPackRegistry::findPack(const std::string& name, int which) {
    auto found = categories.find(which);
    return found == categories.end() ? nullptr : findIn(found->second, name);
}

ZCPack* ZCPackRegistry::getPack(const std::string& name, int which) { return findIn(categories[which], name); }

// Takes the ZCPack counting method as a parameter so that both totals share one loop. Tutorial
// packs are left out: 20 stars in regular packs and 5 in tutorials give 20.
int ZCPackRegistry::sumOverRegularPacks(int (ZCPack::*count)() const) const {
    int total = 0;
    auto found = categories.find(CATEGORY_PACK);
    if (found != categories.end())
        for (const ZCPack& pack : found->second) total += (pack.*count)();
    return total;
}

int ZCPackRegistry::totalStars() const { return sumOverRegularPacks(&ZCPack::totalStars); }

int ZCPackRegistry::perfectLevelCount() const { return sumOverRegularPacks(&ZCPack::perfectLevelCount); }
