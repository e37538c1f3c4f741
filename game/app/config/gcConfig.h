#pragma once
// The game's configuration and the application context. Three property maps (the "param" form):
//   game map      game.xml, the first file of that name the repository finds (Resources/game.xml):
//                 "lang" (the language folder below data/), "edition" (the edition entry to use),
//                 "company" and "product" (the names of the user folder), "fullscreen" (bool);
//   edition map   the entry of "data/share/main/other editions.xml" whose "type" is the game's
//                 "edition" (byte for byte); the entries are scanned in order into one map that
//                 is never cleared, so an entry inherits every key of the entries before it
//                 that it does not set itself;
//   gameplay map  the edition's "gameplay" file, naming the puzzle's settings files.
// The player's full-screen choice is kept in the user copy of game.xml: <user folder>/game.xml,
// root "game", one "param" per game-map entry; only its "fullscreen" is read back.
//
// Start-up (load, on the main thread) mounts the content, reads the three maps, picks the
// language and fills the string table (the game does these before its window is made), makes
// the screen-bar sprites from "data data.xml", reads the user copy and sets the display mode.
// A missing or unparsable game.xml, editions.xml, gameplay file or strings document ends the
// process (fatalLoadError); no matching edition or no usable data.xml makes the load answer
// false.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/resources/ZXmlFile.h"

namespace ZEM {
class G_SPRITE;
}
class gcAppContext;
class gcGame;
struct gcPuzzleServices;

class gcConfig {
public:
    // Keys of the game map.
    static constexpr const char* KEY_LANG = "lang";
    static constexpr const char* KEY_EDITION = "edition";
    static constexpr const char* KEY_COMPANY = "company";
    static constexpr const char* KEY_PRODUCT = "product";
    static constexpr const char* KEY_FULLSCREEN = "fullscreen";
    // Keys of the edition map; a key an entry does not set reads as 0 or empty.
    static constexpr const char* EDITION_TYPE = "type";
    static constexpr const char* EDITION_GAMEPLAY = "gameplay";
    static constexpr const char* EDITION_PLATFORM = "platform";
    static constexpr const char* EDITION_URL_FILE = "url_file";
    static constexpr const char* EDITION_EXE_FILE = "exe_file";
    static constexpr const char* EDITION_RUN_IF_URL_LOST = "run_if_url_lost";
    static constexpr const char* EDITION_RUN_IF_EXE_LOST = "run_if_exe_lost";
    static constexpr const char* EDITION_PLAYER = "player";
    static constexpr const char* EDITION_PACK_ITEM = "pack_item";
    static constexpr const char* EDITION_TROPHIES = "trophies";
    static constexpr const char* EDITION_STORE = "store";
    static constexpr const char* EDITION_INAPP = "inapp";
    static constexpr const char* EDITION_AD = "ad";
    static constexpr const char* EDITION_LEADERBOARD = "leaderboard";
    static constexpr const char* EDITION_SCENES = "scenes";
    static constexpr const char* EDITION_TUTORIAL_POSTFIX = "tutorial_postfix";
    static constexpr const char* EDITION_FREE = "free";
    static constexpr const char* EDITION_GAMEPLAY_AD = "gameplay_ad";
    static constexpr const char* EDITION_HEART = "heart";
    static constexpr const char* EDITION_DEFAULT_PLAYER = "default_player";
    static constexpr const char* EDITION_PACK_LOGIC_STARS = "pack_logic_stars";
    static constexpr const char* EDITION_UNLOCK_PACK_IMMEDIATELY = "unlock_pack_immediately";
    // Keys of the gameplay map: the puzzle's settings files.
    static constexpr const char* GAMEPLAY_SETTINGS = "settings";
    static constexpr const char* GAMEPLAY_EFFECTS = "effects";
    static constexpr const char* GAMEPLAY_NUMBERS = "numbers";
    static constexpr const char* GAMEPLAY_AMBIENT = "ambient";
    static constexpr const char* GAMEPLAY_CHECK_MODE = "check_mode";
    static constexpr const char* GAMEPLAY_HINT_BUTTON = "hint_button";
    static constexpr const char* GAMEPLAY_PAUSE_BUTTON = "pause_button";
    static constexpr const char* GAMEPLAY_RESET_SELECTION = "reset_selection";
    static constexpr const char* GAMEPLAY_STORE_BUTTON = "store_button";

    // The process's configuration, built on first use and destroyed at exit.
    static gcConfig* instance();

    // Empty maps and a new application context (createInstance). Tests make their own.
    gcConfig();
    // Clears the three maps and deletes a game object that shutdown did not; the application
    // context goes with shutdown.
    ~gcConfig();
    gcConfig(const gcConfig&) = delete;
    gcConfig& operator=(const gcConfig&) = delete;

    // The start-up of the configuration (see the top of this file), ending with the game object
    // in the application context: readSettings, then finishLoad. False when no edition entry
    // matches or data.xml gives no screen bars; each is said on stderr. With `takeUserFolder`
    // (the game's start-up), the user folder's lock file is taken before anything in the folder
    // is read, so that one game at a time reads and writes a player's files: false, said on
    // stderr and by userFolderBusy(), while another game holds it; false too, said on stderr and
    // by userFolderLockBlocked(), when the lock cannot be had in a folder the game can write
    // (something stands at game.lock that the game may not replace). A lock that cannot be made
    // at all in a folder that cannot be written (where no save can land either) does not stop
    // the start.
    bool load(bool takeUserFolder = false);
    // The part of the start-up that needs neither window nor renderer, so that a game which
    // cannot start (another one has the folder) ends before it shows any: the content mounted,
    // game.xml, the edition, the language and its strings, and with `takeUserFolder` the lock.
    bool readSettings(bool takeUserFolder = false);
    // The rest, once the window and the renderer stand: the screen bars, the user copy of
    // game.xml, the display mode and the game object.
    bool finishLoad();
    // The last load found the user folder in use by another game.
    bool userFolderBusy() const { return m_userFolderBusy; }
    // The lock file's path when the last load could not take it in a writable folder, else "".
    const std::string& userFolderLockBlocked() const { return m_userFolderLockBlocked; }
    // The lock file in the user folder.
    static constexpr const char* USER_FOLDER_LOCK = "game.lock";
    // Picks the edition from editions.xml and reads its gameplay file: true when an entry matched.
    bool selectEdition();
    // The scan of an editions document's root: every entry in order into `editionMap` until one
    // whose "type" is exactly `edition`; true when one was.
    static bool scanEditions(const pugi::xml_node& root, const std::string& edition, ZCPropertyMap& editionMap);
    // Mounts every file and folder below data/share, each folder's contents before the folder,
    // into gDataFolders in that order (a plain file that is no zip archive does not mount).
    void mountDataFolders();

    // The user folder, ending in "/": <data home>/<company>/<product>/ below $XDG_DATA_HOME
    // (~/.local/share when unset). A company or product that is empty, "." or "..", or holds a
    // "/", "\" or a control character, is replaced by the game's own name for it, so the
    // configuration never makes the game write outside its own folder.
    std::string getUserFolder() const;
    // Writes the user copy of game.xml, making the user folder when needed. The old copy is
    // replaced in one step (never left half written); a copy that cannot be written is said on
    // stderr and the old one stays. True when written (or when the file there holds it
    // already, which is not written again); else `errorCode`, when given, gets the system's error number
    // of the failed write (0 when there was none to give) and `inTheWay` the path of a folder
    // that stands where the file goes (saveXmlFile).
    bool saveUserGameXml(int* errorCode = nullptr, std::string* inTheWay = nullptr) const;
    // The text the last save of the user copy meant to write, written or not.
    const ZSWrittenText& userCopyLastSave() const { return m_userCopyLastSave; }
    // False when there is no user copy and no readable backup of it; otherwise its "fullscreen",
    // when it has one, goes into the game map, and true. A copy that does not parse is moved
    // aside to game.xml.corrupt (never written over; while it cannot be moved, the user copy is
    // not saved) and its backup game.xml.bak, when that parses, is read instead.
    bool readUserGameXml();

    // Full screen when "fullscreen" is set or the desktop is smaller than the design size (which
    // then sets it); the engine's display mode follows, the screen size takes the window's, and
    // the bars are on the sides, or above and below on a desktop taller than 4:3. "fullscreen"
    // is the player's choice and is never changed by the mode the window ends up in.
    void applyDisplayMode();
    void setFullscreen(bool fullScreen);
    // The edition's "platform" letter as a code: O 1, I 2, A 3, anything else 0.
    int platformCode() const;
    // Codes 2 and 3; 0 and 1 are the desktop.
    bool isMobilePlatform() const;
    // Draws the screen bars over the parts of the desktop (in full screen or on a mobile
    // platform) or of a window of another shape than the picture's that the picture leaves, once
    // per frame after everything else.
    void placeEars();

    // The groups "music" and "sounds" fall silent, or take the current player's volumes (0.8
    // each without a player).
    void muteChannels();
    void restoreVolumes();
    // The volume of the group "music" or "sounds", when the sound bank has that group.
    void setMusicVolume(float volume);
    void setSoundVolume(float volume);

    // Exit: the screen bars, the game's own shutdown (which saves), the windows, the packs, the
    // language, the mounted content, then the game object and the application context.
    void shutdown();

    // The text and the number of an edition key ("" and 0 when the entry does not set it).
    std::string editionText(const char* key) const;
    int editionInt(const char* key) const;
    // What the puzzle screen is given of the application: the gameplay files and the edition's
    // values of this configuration, and the application context's fonts, sounds, texts,
    // dispatcher, packs and trophies.
    gcPuzzleServices puzzleServices() const;

    ZCPropertyMap gameMap;
    ZCPropertyMap gameplayMap;
    ZCPropertyMap editionMap;
    gcAppContext* gApp = nullptr;

private:
    void createInstance();
    void selectLanguage();
    // Takes the "fullscreen" of a parsed user copy.
    void takeUserCopy(const pugi::xml_document& document);

    // A broken user copy that could not be moved aside: saving would write over it.
    bool m_userCopyBlocked = false;
    bool m_userFolderBusy = false;
    std::string m_userFolderLockBlocked;
    mutable ZSWrittenText m_userCopyLastSave;
    // Takes the user folder's lock for this process (see load); false when another holds it.
    bool lockUserFolder();

    // Made by the first load; lives as long as the configuration (the application context only
    // points at it).
    std::unique_ptr<gcGame> m_game;
};

// The screen bars' sprites from data.xml, drawn over the bars; made by loadEarSprites, deleted
// by gcConfig::shutdown.
extern ZEM::G_SPRITE* gEarTile;
extern ZEM::G_SPRITE* gEarLine;
// Which bars the display has; at most one is set.
extern std::uint8_t gBarsLeftRight;
extern std::uint8_t gBarsTopBottom;
// The data folders and files below data/share in the order they were mounted.
extern std::vector<std::string> gDataFolders;

// Makes gEarTile and gEarLine from the "ear" element of "data data.xml" ("ear_tile" and
// "ear_line", sprite elements) with their textures, repeating in both directions; false when
// data.xml is missing or does not parse.
bool loadEarSprites();
// The window manager's click-sound closure (user word: the configuration): plays the sound of
// that name of the group "sounds".
void playSoundCallback(void* config, const std::string& name);
