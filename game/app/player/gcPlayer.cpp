#include "game/app/player/gcPlayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/profiles/ZCBinaryStream.h"

namespace {
const char* const kInappBought = "inapp_bought";
const char* const kHealth = "health";
const char* const kIncrement = "increment";
const char* const kCount = "count";
const char* const kCountdown = "countdown";
const char* const kPeriod = "time_refill_heart";
const char* const kLostName = "lost_name";
const char* const kValue = "value";
const char* const kStatistic = "statistic";
const char* const kMaxSuffix = "_max";
const char* const kTrue = "true";
const char* const kFalse = "false";

const char* const kIntStatistics[] = {
    "money",
    "money_max",
    "hint_use",
    "without_hint_in_row_max",
    "without_hint_in_row",
    "without_error_in_row_max",
    "without_error_in_row",
    "fail_level_in_row_max",
    "fail_level_in_row",
};
const char* const kLevelTimeMin = "level_time_min";
const float kLevelTimeMinDefault = 9999.0f;
// A refill period of more than 68 years is no period; refill start times stay far enough from
// the 64-bit end that adding periods to them cannot overflow.
const double kLongestPeriod = 2147483647.0;
const std::int64_t kLatestStart = std::numeric_limits<std::int64_t>::max() / 4;

std::int32_t clampToInt(long long value) {
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// A number of seconds read from text, truncated to an integer (0 when unreadable, held in range).
std::int64_t secondsOf(double value) {
    if (!std::isfinite(value)) return 0;
    const double limit = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(value, -limit, limit));
}

std::string int64ToString(std::int64_t value) { return std::to_string(value); }

// Players are made on the loading thread as well as on the main thread.
std::atomic<std::uint64_t> gLastPlayerSerial{0};

std::uint64_t nextPlayerSerial() { return ++gLastPlayerSerial; }

}  // namespace

gcPlayer::gcPlayer() : health(this), serial(nextPlayerSerial()) {
    // The defaults are made once and copied: a file of many players makes as many players.
    // Never destroyed: a thread still loading when the process ends may use it after exit() began.
    static const ZCPropertyMap& defaults = *new ZCPropertyMap([] {
        ZCPropertyMap map;
        for (const char* key : kIntStatistics) map.setInt(key, 0);
        map.setFloat(kLevelTimeMin, kLevelTimeMinDefault);
        return map;
    }());
    statistic = defaults;
}

gcPlayer::gcPlayer(const gcPlayer& other)
    : ZCPlayer(other),
      statistic(other.statistic),
      health(other.health),
      inappBought(other.inappBought),
      serial(nextPlayerSerial()) {
    health.owner = this;
}

gcPlayer& gcPlayer::operator=(const gcPlayer& other) {
    if (this != &other) {
        ZCPlayer::operator=(other);
        statistic = other.statistic;
        health = other.health;
        health.owner = this;
        inappBought = other.inappBought;
        serial = nextPlayerSerial();
    }
    return *this;
}

ZCPlayer* gcPlayer::create() { return new gcPlayer; }

void gcPlayer::initStatistic() {
    for (const char* key : kIntStatistics) statistic.setInt(key, 0);
    statistic.setFloat(kLevelTimeMin, kLevelTimeMinDefault);
}

void gcPlayer::setStatistic(const std::string& key, long long value, bool raiseMaximum) {
    statistic.setInt(key, clampToInt(value));
    if (!raiseMaximum) return;
    if (ZCProperty* maximum = statistic.find(key + kMaxSuffix))
        if (value > maximum->intValue) maximum->setInt(clampToInt(value));
}

void gcPlayer::addStatistic(const std::string& key, int n) {
    const ZCProperty* value = statistic.find(key);
    setStatistic(key, (value ? value->intValue : 0) + static_cast<long long>(n), true);
}

void gcPlayer::resetStatistic(const std::string& key) { setStatistic(key, 0, true); }

void gcPlayer::subtractStatistic(const std::string& key, int n) {
    const ZCProperty* value = statistic.find(key);
    setStatistic(key, (value ? value->intValue : 0) - static_cast<long long>(n), false);
}

void gcPlayer::loadXml(const pugi::xml_node& element) {
    ZCPlayer::loadXml(element);
    // The game's items count what a player has (hearts, mistakes and hints allowed, store items
    // owned): none is below 0.
    for (auto& [item, count] : items) count = std::max(count, 0);
    inappBought = element.attribute(kInappBought).as_bool(false);
    // Each number is read once and held in its range, so the bars show and the next save writes
    // the value the game plays with.
    const pugi::xml_node healthElement = element.child(kHealth);
    health.refilling = healthElement.attribute(kIncrement).as_bool(false);
    // No more hearts than the player's "life" allows; a count that is no number is a full set,
    // as a new player has (a missing one stays 0).
    const pugi::xml_attribute count = healthElement.attribute(kCount);
    const int most = health.maximum();
    health.count = count ? static_cast<std::int32_t>(readStoredInt(count.value(), 0, most, most)) : 0;
    health.period = secondsOf(readStoredReal(healthElement.attribute(kPeriod).value(), 0.0, kLongestPeriod, 0.0));
    health.countdown = readStoredReal(healthElement.attribute(kCountdown).value(), 0.0,
                                      static_cast<double>(health.period), 0.0);
    for (pugi::xml_node refill = healthElement.first_child(); refill; refill = refill.next_sibling()) {
        if (refill.type() != pugi::node_element) continue;
        health.pending.push_back(readStoredInt(refill.attribute(kValue).value(), 0, kLatestStart, 0));
    }
    // Hearts below the maximum that nothing brings back (a count edited down, a refill list
    // cut short) come back over time from now on, and the bar counts down to them.
    health.scheduleMissingRefills();
    statistic.load(element.child(kStatistic));
    for (const char* key : kIntStatistics) {
        const std::string text = statistic.textOf(key);
        const auto value = static_cast<std::int32_t>(readStoredInt(text, 0, std::numeric_limits<std::int32_t>::max(), 0));
        // A value already written as the game writes it stays as it is.
        if (text != intToString(value)) statistic.setInt(key, value);
    }
    const std::string fastest = statistic.textOf(kLevelTimeMin);
    const double inRange = readStoredReal(fastest, 0.0, kLevelTimeMinDefault, -1.0);
    const double unbounded = readStoredReal(fastest, -HUGE_VAL, HUGE_VAL, -1.0);
    if (inRange < 0.0 || inRange != unbounded)
        statistic.setFloat(kLevelTimeMin, static_cast<float>(inRange < 0.0 ? kLevelTimeMinDefault : inRange));
}

void gcPlayer::saveXml(pugi::xml_node element) const {
    ZCPlayer::saveXml(element);
    element.append_attribute(kInappBought).set_value(inappBought ? kTrue : kFalse);
    pugi::xml_node healthElement = element.append_child(kHealth);
    healthElement.append_attribute(kIncrement).set_value(health.refilling ? kTrue : kFalse);
    healthElement.append_attribute(kCount).set_value(intToString(health.count).c_str());
    healthElement.append_attribute(kCountdown).set_value(floatToString(static_cast<float>(health.countdown)).c_str());
    healthElement.append_attribute(kPeriod).set_value(int64ToString(health.period).c_str());
    for (std::int64_t start : health.pending)
        healthElement.append_child(kLostName).append_attribute(kValue).set_value(int64ToString(start).c_str());
    statistic.save(element.append_child(kStatistic));
}

void gcPlayer::saveBinary(ZCBinaryStream& stream) const {
    ZCPlayer::saveBinary(stream);
    stream.writeU8(inappBought ? 1 : 0);
    stream.writeU8(health.refilling ? 1 : 0);
    stream.writeI32(health.count);
    stream.writeF64(health.countdown);
    stream.writeI64(health.period);
    stream.writeU32(static_cast<std::uint32_t>(health.pending.size()));
    for (std::int64_t start : health.pending) stream.writeI64(start);
}

void gcPlayer::loadBinary(ZCBinaryStream& stream) {
    ZCPlayer::loadBinary(stream);
    std::uint8_t flag;
    if (stream.readU8(flag)) inappBought = flag != 0;
    if (stream.readU8(flag)) health.refilling = flag != 0;
    stream.readI32(health.count);
    stream.readF64(health.countdown);
    stream.readI64(health.period);
    std::uint32_t refills;
    if (!stream.readU32(refills)) return;
    for (std::uint32_t i = 0; i < refills; ++i) {
        std::int64_t start;
        if (!stream.readI64(start)) break;
        health.pending.push_back(start);
    }
}
