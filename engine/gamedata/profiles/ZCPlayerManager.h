#pragma once
// The list of player profiles and the current one, saved to and read from players.xml in the
// user folder:
//   <Players current="Anna">
//       <player name="Anna" .../>   one element per player, in list order (see ZCPlayer)
//   </Players>
//
// Saving never loses a player's progress: the file is replaced in one step with the previous
// one kept as players.xml.bak (saveXmlFile), a failed save is reported, and the manager writes
// nothing until it has read the folder's players.xml. A players.xml that exists but cannot be
// read is moved aside to players.xml.corrupt (kept for the player or a maintainer) before the
// game starts without it; only a missing file counts as the first run.
#include <string>
#include <vector>

class ZCPlayer;
class ZIPlayerManagerDelegate;

class ZCPlayerManager {
public:
    // Makes the profile object for each player read from the file; the game installs one that
    // makes its own profile class. By default a plain ZCPlayer.
    using PlayerFactory = ZCPlayer* (*)();

    ZCPlayerManager() = default;
    ZCPlayerManager(const ZCPlayerManager&) = delete;
    ZCPlayerManager& operator=(const ZCPlayerManager&) = delete;
    // Deletes every player.
    ~ZCPlayerManager();

    // The player whose name is exactly `name` (case matters), or null.
    ZCPlayer* findPlayer(const std::wstring& name) const;
    // When found, the player becomes current and the delegate hears it: true. Else false and
    // nothing changes.
    bool selectByName(const std::wstring& name);
    bool selectPlayer(const ZCPlayer* player);
    // Deletes the first player of that name, keeping the order of the others; when it was the
    // current one there is no current player afterwards. False when there is none.
    bool removePlayer(const std::wstring& name);
    std::vector<std::wstring> playerNames() const;

    // Writes folder + "players.xml" (`folder` ends with "/"), making the folder and its parents
    // first. False, with nothing written, before loadPlayers has read the folder's file (so a
    // failed start never writes an empty list over the players) or when writing failed.
    bool save(const std::string& folder) const;
    // Reads folder + "players.xml", appending its players (the first of a name wins; the first
    // in the list becomes current, then the file's "current" when it names a player). The
    // delegate hears playersLoaded in every case. True when the file was read; false when it is
    // missing (the first run) or could not be read (then moved aside, see above).
    bool loadPlayers(const std::string& folder);
    // Whether loadPlayers has settled the state of the folder's file, so saving is safe.
    bool playersLoaded() const { return m_playersLoaded; }

    ZCPlayer* current = nullptr;
    std::vector<ZCPlayer*> players;  // owned, in list order; the game appends new players itself
    ZIPlayerManagerDelegate* delegate = nullptr;
    PlayerFactory playerFactory = nullptr;

private:
    bool m_playersLoaded = false;
};
