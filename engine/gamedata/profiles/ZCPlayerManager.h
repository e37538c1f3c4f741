#pragma once
// The list of player profiles and the current one, saved to and read from players.xml in the
// user folder:
//   <Players current="Anna">
//       <player name="Anna" .../>   one element per player, in list order (see ZCPlayer)
//   </Players>
// Other elements below "Players" are no players: reading skips them and says so on stderr. A
// file of such elements alone (players in a form the game does not read) is taken as damaged,
// below; one with no elements at all starts as the first run does.
//
// Saving never loses a player's progress: the file is replaced in one step with the previous
// one kept as players.xml.bak (saveXmlFile), a failed save is reported, and the manager writes
// nothing until it has read the folder's players.xml. A players.xml that exists but cannot be
// read (not a regular file, larger than kSavedFileLimit, not XML, another root than "Players", or
// elements of which none is a "player") is moved aside to
// players.xml.corrupt (kept for the player or a maintainer, never
// overwritten). The game then starts from players.xml.bak when that one can be read (also when
// players.xml is missing beside it: a start from the backup that ended before its first save),
// else without players; a backup that is there but cannot be read is moved aside the same way
// (players.xml.bak.corrupt), so that no save replaces it. Only a missing file with no backup
// counts as the first run. Memory running out while the players are read is no damage: nothing is
// moved, nothing read is kept, and nothing is saved in that run (LoadResult::TOO_LARGE).
// After a start from the backup, the backup is not replaced until a save of the restored players
// has succeeded: the first save finds no players.xml to keep as the new backup.
#include <atomic>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/resources/ZXmlFile.h"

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
    // failed start never writes an empty list over the players) or when writing failed; then
    // `errorCode`, when given, gets the system's error number of the failed write (0 when there
    // was none to give) and `inTheWay` the path of a folder that stands where the file goes
    // (saveXmlFile). A save of exactly what the file there holds writes nothing (true); a file
    // cut, replaced or removed since is written again.
    bool save(const std::string& folder, int* errorCode = nullptr, std::string* inTheWay = nullptr) const;
    // The text the last save meant to write, written or not.
    const ZSWrittenText& lastSave() const { return m_lastSave; }
    // How the last loadPlayers found the folder's files.
    enum class LoadResult {
        NOT_READ,   // not yet read, or stopped by a close request
        READ,       // players.xml was read
        FIRST_RUN,  // no players.xml and no readable backup
        RESTORED,   // players.xml missing or unreadable, players.xml.bak read instead
        AFRESH,     // players.xml unreadable and no readable backup, or missing beside a backup
                    // that cannot be read: no players
        TOO_LARGE,  // memory ran out while the players were read: no players, the files as they
                    // were, and no save in this run
    };
    // The backup, when it was wanted (players.xml missing or unreadable) but could not be read.
    struct UnreadBackup {
        bool unread = false;
        int errorCode = 0;   // why: loadXmlFile's error number (EACCES, EINVAL: no regular file...), 0 damaged
        std::string keptAs;  // where it was moved aside, "" when it could not be (then nothing is saved)
    };

    // Reads folder + "players.xml", appending its players (the first of a name wins; the first
    // in the list becomes current, then the file's "current" when it names a player), or the
    // backup as said above. Takes time in proportion to the file's size. The delegate hears
    // playersLoaded in every case but a stop. True when players.xml or its backup was read.
    // `stop`, when given, is looked at before every player: once it is set the reading ends with
    // the players read so far left out of the save (nothing is saved after that) and false.
    bool loadPlayers(const std::string& folder, const std::atomic<bool>* stop = nullptr);
    // Whether loadPlayers has settled the state of the folder's file, so saving is safe.
    bool playersLoaded() const { return m_playersLoaded; }
    // Set last by loadPlayers, so another thread may watch for the end of the reading.
    LoadResult loadResult() const { return m_loadResult.load(); }
    // Where an unreadable players.xml was kept ("" when none was, or it could not be moved).
    const std::string& keptAs() const { return m_keptAs; }
    const UnreadBackup& unreadBackup() const { return m_unreadBackup; }

    ZCPlayer* current = nullptr;
    std::vector<ZCPlayer*> players;  // owned, in list order; the game appends new players itself
    ZIPlayerManagerDelegate* delegate = nullptr;
    PlayerFactory playerFactory = nullptr;
    // Given to every player read from the file before it reads itself (see
    // ZCPlayer::itemDefaults); not owned.
    const ZCPlayer* itemDefaults = nullptr;

private:
    // Appends the players of a parsed document read from `path`; false when `stop` was set on
    // the way.
    bool readPlayers(const pugi::xml_document& document, const std::string& path, const std::atomic<bool>* stop);
    // loadPlayers' reading of players.xml at `path`, or of its backup (`reading` names the file
    // being read); std::bad_alloc when memory runs out on the way.
    bool readFolder(const std::string& path, const std::atomic<bool>* stop, std::string& reading);

    mutable ZSWrittenText m_lastSave;
    bool m_playersLoaded = false;
    std::atomic<LoadResult> m_loadResult{LoadResult::NOT_READ};
    std::string m_keptAs;
    UnreadBackup m_unreadBackup;
};
