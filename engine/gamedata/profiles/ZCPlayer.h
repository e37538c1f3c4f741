#pragma once
// A player profile: name, sound and music volumes, two flags, counted items (money-like and
// purchase counts such as "life"), and the saved progress of every pack and level the player
// has (the pack registry writes and reads it). The player manager keeps the profiles and saves
// them in players.xml; the game derives its own profile class, which adds statistics and hearts
// to the same element and to the binary form through the four virtual operations.
//
// players.xml form of one player (the element's name is the caller's; reading takes any name):
//   <player name="Anna" sound_volume="0.8" music_volume="0.5" passed_tutorial="false" game_cursor="true">
//       <playeritems><item name="life" count="5"/></playeritems>
//       <levels><level name="pack1.a"><param key="stars" value="2"/></level></levels>
//       <packs><pack name="pack1"><param key="is_lock" value="0"/></pack></packs>
//   </player>
// "levels" and "packs" are written only when the player has such entries.
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/core/events/ZCPropertyMap.h"

class ZCBinaryStream;

class ZCPlayer {
public:
    ZCPlayer() = default;
    ZCPlayer(const ZCPlayer& other) = default;
    ZCPlayer& operator=(const ZCPlayer& other) = default;
    virtual ~ZCPlayer() = default;

    // Fills this player from a player element of players.xml; reading is lenient: a missing
    // volume reads 0, a missing flag false, items are read from the first "item" child of
    // "playeritems" and every element after it whatever its name, and an entry of "levels" or
    // "packs" whose name came before is not replaced. An item count that is no number (or is
    // missing) reads as itemDefaults' count of that item (0 without itemDefaults).
    virtual void loadXml(const pugi::xml_node& element);
    // Writes this player's attributes and children into `element`.
    virtual void saveXml(pugi::xml_node element) const;
    // The binary form: name, volumes, flags and items (no pack or level progress).
    virtual void loadBinary(ZCBinaryStream& stream);
    virtual void saveBinary(ZCBinaryStream& stream) const;

    std::string nameUtf8() const;
    // The count of an item, 0 when the player has none.
    int itemCount(const std::string& item) const;
    // Put a copy of `properties` under `name`, over an entry already there.
    void setPackProperties(const std::string& name, const ZCPropertyMap& properties);
    void setLevelProperties(const std::string& name, const ZCPropertyMap& properties);

    std::map<std::string, int> items;  // by item name
    std::map<std::string, ZCPropertyMap> packProperties;
    std::map<std::string, ZCPropertyMap> levelProperties;
    std::wstring name;  // the player's key in the manager
    float soundVolume = 50.0f;
    float musicVolume = 50.0f;
    bool passedTutorial = false;
    bool gameCursor = true;
    // The profile whose item counts stand in for stored counts that are no number (the game's
    // player template), or null; not owned.
    const ZCPlayer* itemDefaults = nullptr;
};
