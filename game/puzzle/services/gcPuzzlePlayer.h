#pragma once
// The current player as the puzzle screen reads and changes it: the items it starts a level with
// ("error": the mistakes allowed, "hint_start": the start hints), the statistics it counts
// ("money", the streaks, "hint_use", "level_time_min"), the music volume it returns to after a
// win and the hearts it has left. The game's profile implements it; the screen reaches it
// through its host (gcGameplayHost::currentPlayer).
#include <string>

class ZCPropertyMap;

class gcPuzzlePlayer {
public:
    virtual ~gcPuzzlePlayer() = default;

    // How many of the item the player owns (0 for an item the player has none of).
    virtual int itemCount(const std::string& item) const = 0;
    // key += n, and key + "_max" (when there is one) keeps the larger of itself and the new value.
    virtual void addStatistic(const std::string& key, int n) = 0;
    // key = 0; key + "_max" keeps the larger of itself and 0.
    virtual void resetStatistic(const std::string& key) = 0;
    // The statistics by key (ints, and the float "level_time_min").
    virtual ZCPropertyMap& statistics() = 0;
    // The player's music volume (0 to 100).
    virtual float musicVolumeSetting() const = 0;
    // The hearts left.
    virtual int heartCount() const = 0;
};
