#pragma once
// Every pack below Resources, by category, with the current pack and level, and the moving of
// progress between the packs and a player profile.
//
// Packs are the sub-folders of Resources whose names begin with "tutorial" (tutorial packs) or
// "pack" (regular packs), tested in that order and case-sensitively; other folders are not
// packs. They are loaded in sorted order, which fixes their numbers and the next pack.
//
// A player keeps, per pack name, a map holding "is_lock", and per level name a map holding
// "is_open", "stars", "score" and "time" (the best time).
#include <deque>
#include <map>
#include <string>

#include "engine/gamedata/packs/ZCPack.h"

class ZCPlayer;
class ZCStringTable;

class ZCPackRegistry {
public:
    enum Category : int { CATEGORY_PACK = 0, CATEGORY_TUTORIAL = 1 };

    ZCPackRegistry();
    ZCPackRegistry(const ZCPackRegistry&) = delete;
    ZCPackRegistry& operator=(const ZCPackRegistry&) = delete;

    // Loads every pack folder with the pack item file `itemFile`: 1; 0 when loaded already.
    // Once gLoadingStop is set (a close request while the content loads) no further pack is read.
    int load(ZCStringTable* strings, const std::string& itemFile);
    // Unmounts every pack and removes both categories: true; false when not loaded.
    bool unload();

    // Puts the player's saved values over the packs as loaded: "is_lock" of each pack it has;
    // for each level "is_open", "stars", "score" and "time" it has, else closed (open in a
    // tutorial pack), no stars, no score and no best time. A pack is open when a level is.
    void applyProgress(const ZCPlayer* player);
    // Writes every pack's and level's progress into the player (nothing for null).
    void storeProgress(ZCPlayer* player) const;

    // `levelName` is a pack name, ".", and the level's base name: the pack becomes current
    // (a regular pack before a tutorial pack of the same name; none when no pack has that
    // name) and its current level the level of that name (gEmptyLevel when it has none).
    void selectLevel(const std::string& levelName);
    // The pack after the current one in its category; gEmptyPack when there is none.
    ZCPack* nextPack();
    bool hasNextPack();

    // The packs of a category (made empty when missing).
    std::deque<ZCPack>& category(int which);
    // The first pack of that name: findPack only in an existing category, getPack making the
    // category when missing. Null when not found.
    ZCPack* findPack(const std::string& name, int which);
    ZCPack* getPack(const std::string& name, int which);

    // Over the regular packs only.
    int totalStars() const;
    int perfectLevelCount() const;

    bool loaded = false;
    ZCPack* currentPack = nullptr;
    std::map<int, std::deque<ZCPack>> categories;

private:
    int sumOverRegularPacks(int (ZCPack::*count)() const) const;
};
