#pragma once
// A named set of sounds with one volume. Effects are started one by one by name; a group
// played as a playlist ("music") moves on to the next sound, in byte order of the names,
// whenever the sound bank's timer finds the current one ended.
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/sound/ZCSound.h"

class ZCSoundGroup {
public:
    ZCSoundGroup() = default;
    ~ZCSoundGroup();
    ZCSoundGroup(const ZCSoundGroup&) = delete;
    ZCSoundGroup& operator=(const ZCSoundGroup&) = delete;

    // One sound per child element (attributes "name", "path", "streamed", "cnt_buffers",
    // "looped"); a later sound of the same name replaces the earlier one. 1.
    int load(pugi::xml_node group);
    ZCSound* find(const std::string& name) const;

    // Gives every sound without a stream the stream of its file, holding one reference; a
    // missing or undecodable file leaves the sound without one. 1.
    int acquireStreams();
    // Gives back the reference of every sound's stream (the sounds then have none). 1.
    int releaseStreams();

    // The gain of the group's sounds, set at once on those that have a source; 0 or less
    // keeps the group's sounds from starting.
    void setVolume(float volume);
    float volume() const { return m_volume; }

    // Starts the playlist at the first sound: 1, or -1 for an empty group.
    int play();
    // Moves the playlist on when its current sound has ended (or has no stream).
    void advance();
    // Plays one sound from the start with the group's volume (nothing at volume 0 or less).
    void start(ZCSound& sound);

    bool isPlaylist() const { return m_playlist; }
    // The playlist's current sound; null before play.
    ZCSound* current() const { return m_current; }
    std::size_t size() const { return m_sounds.size(); }

    // Deletes every sound.
    void clear();

private:
    std::map<std::string, std::unique_ptr<ZCSound>> m_sounds;
    float m_volume = 1.0f;
    bool m_playlist = false;
    ZCSound* m_current = nullptr;
};
