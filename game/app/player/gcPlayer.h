#pragma once
// The game's player profile: a ZCPlayer with statistics (counters with running maxima), hearts
// and a flag that an in-app purchase was made, all saved with the profile. It is the player the
// puzzle screen reads and changes (gcPuzzlePlayer).
//
// players.xml additions to the player element: the attribute inapp_bought="true|false", then
//   <health increment="true" count="2" countdown="840" time_refill_heart="1200">
//       <lost_name value="1767225600"/>      one per pending refill, oldest first
//   </health>
//   <statistic><param key="money" value="10"/>...</statistic>
// Times and the period are written as full 64-bit numbers (the same text as 32 bits for every
// date before 2038, so older files read the same).
#include <cstdint>
#include <string>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "game/app/player/gcHealth.h"
#include "game/puzzle/services/gcPuzzlePlayer.h"

// The statistics: "money", "money_max", "hint_use", "without_hint_in_row_max",
// "without_hint_in_row", "without_error_in_row_max", "without_error_in_row",
// "fail_level_in_row_max", "fail_level_in_row" (ints) and "level_time_min" (a float).
using gcPlayerStatistic = ZCPropertyMap;

class gcPlayer : public ZCPlayer, public gcPuzzlePlayer {
public:
    gcPlayer();
    // The copy's hearts belong to the copy.
    gcPlayer(const gcPlayer& other);
    gcPlayer& operator=(const gcPlayer& other);

    // The player manager's factory for profiles read from players.xml.
    static ZCPlayer* create();

    void loadXml(const pugi::xml_node& element) override;
    void saveXml(pugi::xml_node element) const override;
    void loadBinary(ZCBinaryStream& stream) override;
    void saveBinary(ZCBinaryStream& stream) const override;

    // The statistics with their defaults.
    void initStatistic();
    // key += n; key + "_max" (when the map has it) keeps the larger of itself and the new value.
    void addStatistic(const std::string& key, int n) override;
    // key = 0; key + "_max" keeps the larger of itself and 0.
    void resetStatistic(const std::string& key) override;
    // key -= n; no maximum changes.
    void subtractStatistic(const std::string& key, int n);

    // What the puzzle screen reads: ZCPlayer's items and music volume, the statistics, the hearts.
    int itemCount(const std::string& item) const override { return ZCPlayer::itemCount(item); }
    gcPlayerStatistic& statistics() override { return statistic; }
    float musicVolumeSetting() const override { return musicVolume; }
    int heartCount() const override { return health.count; }

    gcPlayerStatistic statistic;
    gcHealth health;
    bool inappBought = false;
    // Tells profile objects apart for the whole run: every construction and every assignment
    // takes a new number (never 0, never reused), so a profile made where a deleted one lived
    // is not taken for it.
    std::uint64_t serial;

private:
    void setStatistic(const std::string& key, long long value, bool raiseMaximum);
};
