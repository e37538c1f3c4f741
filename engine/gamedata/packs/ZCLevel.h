#pragma once
// One level of a pack: an item of the pack's level pages paired with a level file of the pack's
// folder. Its properties carry what the level list and the puzzle need and the player's
// progress:
//   "name"   pack folder + "." + the level file's name up to its first "." ("empty" unpaired)
//   "path"   resource reference of the level file: pack folder, a space, the file name
//   "is_open", "score", "stars" (0 to 3), "time" (best, 9999 when none): the progress
//   "number" the level's place in its pack from 1 (0 unpaired), "play_count"
// These are set after the item element's own "property" child was read, so the same keys in a
// pages file are overwritten; other keys of the pages file stay.
//
// A level may have tutorial steps: the files of the folder <pack>/tutorial/<level file base name>,
// mounted as a group while the pack is loaded.
#include <deque>
#include <string>

#include "engine/gui/pages/ZCPagesItem.h"

class ZCLevel : public ZCPagesItem {
public:
    ZCLevel();  // the defaults, no GUI, index -1
    ZCLevel(const pugi::xml_node& element, int index);
    ~ZCLevel() override = default;

    // The pages' item maker for levels (the string table is not used: levels read untranslated).
    static ZCPagesItem* make(const pugi::xml_node& element, int index, ZCStringTable* strings);

    // Lists the files of the folder `folder` (below Resources), one reference "folder file" each
    // in listing order, and mounts the folder as the tutorial group when it holds any.
    void loadTutorial(const std::string& folder);
    // Unmounts the tutorial group.
    void unloadResources() override;

    std::string tutorialGroup;             // empty without tutorial
    std::deque<std::string> tutorialFiles;

private:
    void setDefaults();
};

// The level that lookups answer when they find none.
extern ZCLevel gEmptyLevel;
