#pragma once
// Every sound of the game by group, read from sound.xml. Effects play by name from the group
// "sounds"; playlist groups ("music") move on to their next sound when the bank's timer,
// advanced once per frame, finds the current one ended.
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/sound/ZCSoundGroup.h"

class ZCSoundBank {
public:
    ZCSoundBank() = default;
    ~ZCSoundBank();
    ZCSoundBank(const ZCSoundBank&) = delete;
    ZCSoundBank& operator=(const ZCSoundBank&) = delete;

    // One group per child element of `sound` (element "sound" of sound.xml), named by its
    // "name"; a later group of the same name replaces the earlier one. 1.
    int load(pugi::xml_node sound);
    ZCSoundGroup* findGroup(const std::string& name) const;

    // Starts the sound of that name of the group "sounds" from the beginning: 1, or -1 when
    // the group, the sound or its stream is missing.
    int playSound(const std::string& name);

    // The playlist timer, once per frame: with it on, every `checkInterval` seconds of frame
    // steps each playlist group is advanced. Without an argument the step is the main loop's.
    void update();
    void update(float frameStep);
    void setTimerEnabled(bool enabled) { m_timerEnabled = enabled; }
    bool timerEnabled() const { return m_timerEnabled; }
    // Also restarts the count from zero.
    void setCheckInterval(float seconds);
    float checkInterval() const { return m_checkInterval; }

    // Deletes every group.
    void clear();

private:
    std::map<std::string, std::unique_ptr<ZCSoundGroup>> m_groups;
    bool m_timerEnabled = false;
    float m_checkInterval = 1.0f;
    float m_elapsed = 0.0f;
};
