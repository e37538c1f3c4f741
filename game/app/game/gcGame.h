#pragma once
// The game's root object: one per process, made by the configuration's load and kept until the
// process ends. It loads the content that the configuration does not (on the loading thread,
// behind the loading screen), prepares the main windows, runs the frame of the game phase,
// hands input to the windows, saves, takes the content down at exit, and is the entry of the
// command strings (GECommand).
//
// Content, in the order init reads it (each a resource reference; a file marked fatal ends the
// process with its reference when it is missing or does not parse, fatalLoadError):
//    1. the edition's "player": the template every new player is copied from; its root element
//       is a player element of players.xml (fatal);
//    2. the pack folders with the edition's "pack_item" description;
//    3. "data/share/main/other sound.xml", root element "sound" (fatal);
//    4. the edition's "trophies" (fatal);
//    5. "data/share/font fonts.xml";
//    6. players.xml in the user folder (missing: the first run);
//    7. the edition's "inapp" and 8. "ad", each only when named (fatal);
//   10. the edition's "store" (fatal); 11. "leaderboard", when named (fatal);
//   12. "data/share/main/other gCursor.xml" on a desktop platform;
//   13. the window list the edition names under "scenes";
//    9. the tutorial levels' step windows (gcTutorial);
//   14. the purchase overlay of "data data.xml" in an edition that sells in-app;
//   15. the puzzle screen's settings and effects files and its controls' files.
// A step that fails without being fatal makes init answer false and stops it there; the game
// then ends after the loading screen, and nothing is saved (a failed load must never write its
// half-read state over the player's files).
//
// The game's windows are reached by name through the application's window manager
// (gcGameWindows.cpp); a name that is not loaded finds nothing, and the operation does nothing.
// The game embeds the puzzle screen and is its host (gcGameHost.cpp): the screen's parts, hearts,
// saving, trophies, the tutorial's steps and windows come from here; the frame updates and draws
// the screen before the windows, and input goes to the windows first.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/app/gLoadingStop.h"
#include "engine/core/events/gListener.h"
#include "engine/core/resources/ZSWrittenText.h"
#include "engine/gamedata/ads/ZIAdDelegate.h"
#include "engine/gamedata/cursor/ZCCursor.h"
#include "engine/gamedata/gamecenter/ZCGameCenter_Delegate.h"
#include "engine/gamedata/inapp/ZC_IGP_DELEGATE.h"
#include "engine/gamedata/profiles/ZIPlayerManagerDelegate.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "game/app/player/gcPlayer.h"
#include "game/puzzle/screen/gcGameplay.h"
#include "game/puzzle/screen/gcGameplayHost.h"

class ZCFontRegistry;
class ZCInAppProduct;
class ZCStoreCatalogue;
class ZCStoreItem;
class ZCStringTable;
class ZCWindow;
class ZCWindow_Confirm;
class ZCWindowManager;
class gcConfig;

class gcGame : public ZEM::ZC_IGP_DELEGATE,
               public ZIAdDelegate,
               public ZIPlayerManagerDelegate,
               public ZEM::gListener,
               public ZCGameCenter_Delegate,
               public gcGameplayHost {
public:
    // Resource references the game reads besides the edition's files.
    static constexpr const char* SOUND_XML = "data/share/main/other sound.xml";
    static constexpr const char* FONTS_XML = "data/share/font fonts.xml";
    static constexpr const char* CURSOR_XML = "data/share/main/other gCursor.xml";
    static constexpr const char* DATA_XML = "data data.xml";
    // The placement name of ads asked for when the game comes back into focus.
    static constexpr const char* PLACEMENT_FOCUS_LOST = "focus_lost";

    // On the main thread, by the configuration's load: registers the option events' handlers,
    // joins the application's dispatcher and becomes the player manager's delegate.
    explicit gcGame(gcConfig& config);
    ~gcGame() override;
    gcGame(const gcGame&) = delete;
    gcGame& operator=(const gcGame&) = delete;

    // --- loading (on the loading thread) ----------------------------------------------------
    // The content above, in that order; false when a step failed (said on stderr).
    bool init();
    // Releases the windows prepared so far, then prepares the main windows ("Title" and
    // "Title_Top" on a desktop platform, "Options", "Confirm_Exit", "Players", "Packs",
    // "Sidebar", "Trophy", "Levels"), each only when loaded. Always true.
    bool prepareWindows();
    // Whether init went through every step; nothing is saved otherwise.
    bool loaded() const { return m_loaded.load(); }
    // A close request while loading (main thread): init ends at its next step, or at the next
    // item of the list it reads (a pack, a pages file's item, a window, a player), and answers
    // false without a word; nothing is saved. The request is the engine's gLoadingStop, which
    // the game object clears when it is made.
    void stopLoading() { gLoadingStop = true; }
    bool loadingStopped() const { return gLoadingStop.load(); }
    bool loadPurchaseOverlay();

    // --- the game phase (main thread) ---------------------------------------------------------
    // The purchase back-end, the puzzle screen and the windows, the hearts' countdown, then the
    // queued events. While a purchase runs only its wait animation moves. 1.
    int update();
    // The puzzle screen, the windows, the purchase overlay while a purchase runs, and the game's
    // own mouse cursor on a desktop platform.
    void draw();
    // Input from the callbacks (button 1 left, 2 right, 4 middle, or a key code); ignored while
    // a purchase runs. 1.
    int onButtonDown(int button);
    int onButtonUp(int button);
    int onMouseMove();

    // Progress into the current player, players.xml and the user copy of game.xml; nothing
    // after a failed load. Called at once after every change a player would not want to lose.
    // A save that fails tells the player in the window "Save_Failed" that progress cannot be
    // saved, why and in which folder, and that it is kept while the game runs (each save writes
    // all of it, so the first one that works again saves what came before). It is told once
    // until a save succeeds again; then the next failure is told anew. At exit a failure is not
    // shown but said on stderr: the progress since the last good save is lost. When only the
    // user copy of game.xml fails, the notice and the line tell of the full-screen choice alone
    // (tellChoiceNotSaved).
    void save() override;
    // A close by the player (the window's close box, Exit): true when the game may end. The
    // game saves first; when that save fails, "Save_Failed" says so and that closing again
    // leaves without saving, and the game stays open (false). The notice opens at once above
    // whatever window is open. The next close ends the game, whatever its save then does (the
    // exit saves once more), but only once that text has been on screen: a close before that
    // (a double click on the close box, a close while the notice still comes in) is refused
    // again without a word more. A close after it that would lose progress made since (its save
    // fails with other texts than the refused one's) is refused and told again, as the first.
    // A save with nothing new, whose files already hold its texts, cannot fail. A save that wrote
    // players.xml and failed only at the user copy of game.xml loses no progress: the close ends
    // the game, and the exit's save says on stderr that the full-screen choice was not kept.
    bool allowPlayerClose();
    // The string key of the "Save_Failed" message for a save that failed with the system's error
    // number `errorCode`: a full disk or an exhausted quota (ENOSPC, EDQUOT) is said as such, a
    // folder where a file of the save goes (EISDIR) as that file in the way, anything else as a
    // folder the game cannot write to.
    static const char* saveFailedTextKey(int errorCode);
    // The same for a close that the failed save kept from ending the game. Memory that ran out
    // while the text was made (ENOMEM) is said as such by both.
    static const char* closeSaveFailedTextKey(int errorCode);
    // The string key of why a file of the player's was not read (loadXmlFile's error number):
    // damaged (0), permission denied, not a regular file, too large, or not opened.
    static const char* unreadTextKey(int errorCode);
    // Whether the start ended because players.xml was too large to be read in the memory the
    // game has (the file kept as it was).
    bool playersTooLarge() const;
    // After loading (main thread): when players.xml could not be read, the window
    // "Players_Restored" (the players came from the backup) or "Players_Afresh" (no readable
    // backup: the game starts without players, the damaged file kept) says so and where.
    void tellPlayersLoad();
    // Window names of the player-data notices.
    static constexpr const char* SAVE_FAILED = "Save_Failed";
    static constexpr const char* PLAYERS_RESTORED = "Players_Restored";
    static constexpr const char* PLAYERS_AFRESH = "Players_Afresh";
    // The user copy of game.xml (the full-screen choice alone) could not be saved.
    static constexpr const char* CHOICE_NOT_SAVED = "Choice_Not_Saved";
    // Exit: a product bought but not yet confirmed takes effect; textures, the level, the
    // windows, fonts, the purchase overlay and the sounds go, then save.
    void shutdown();
    // A copy of the template named `name`, appended to the players (and made current when it is
    // the only one); null, with nothing changed, when a player of that name exists.
    gcPlayer* createPlayer(const std::wstring& name);
    // One heart off the current player after a lost or left level (editions with hearts only,
    // never in a tutorial pack), saving when one was taken.
    void loseHeart() override;

    // --- commands ---------------------------------------------------------------------------
    // Runs one command string (see GECommand): "gameplay" to the puzzle screen, "windows" to
    // runWindowsCommand, "focus_lost" to the ad placement of that name. Empty or unknown: nothing.
    void onCommand(const std::string& text);
    // "open" or "close" and a window name: opens the loaded window (with its transition; nothing
    // when it shows already) or hides it when it is open.
    void runWindowsCommand(const std::vector<std::string>& parts);
    // The parts after "gameplay", for the puzzle screen.
    virtual void runGameplayCommand(const std::vector<std::string>& parts);
    // Asks the registered ad networks for a full-screen ad at the placement `name`; nothing
    // before the game service has answered, and nothing when no network is registered.
    virtual void runAdPlacement(const std::string& name);

    // --- the game's windows, by name -----------------------------------------------------------
    // The application's window manager, and its loaded (open) window of that name, or null.
    ZCWindowManager* windowManager() const;
    ZCWindow* findLoadedWindow(const std::string& name) const;
    ZCWindow* findOpenWindow(const std::string& name) const;
    // Opens a loaded window: false when none of that name is loaded.
    bool openWindow(const std::string& name, bool instant) override;
    // Hides the open window of that name (one already hiding keeps its hide): false when none is
    // open.
    virtual bool hideOpenWindow(const std::string& name, bool instant);
    bool isWindowLoaded(const std::string& name) const override;
    // The function called (with `user`) when the window has fully appeared; null clears it.
    virtual void setWindowShownClosure(const std::string& name, void* user, void (*function)(void*));
    virtual void updateWindows();
    virtual void drawWindows();
    // Every loaded window reads again what it shows, in load order.
    virtual void refreshWindows();
    // Loads every window the list file names (fatal when the list or a window file is missing);
    // false when it could not be loaded.
    virtual bool loadWindowList(const std::string& file);
    // Loads a loaded window's resources (once until unloaded): false when none is loaded.
    virtual bool prepareWindow(const std::string& name);
    // Gives back the resources of a prepared window (after its transition, when one runs).
    virtual void unloadWindow(const std::string& name);
    // Every prepared window: `unloadPreparedWindows` as unloadWindow does, `releaseAllWindows`
    // at once, also one in a transition.
    virtual void unloadPreparedWindows();
    virtual void releaseAllWindows();
    // The input walks through the open windows from the top: true when a window took it.
    virtual bool windowsMouseDown(int button);
    virtual bool windowsMouseUp(int button);
    virtual bool windowsMouseMove();

    // --- screens and the level start ----------------------------------------------------------
    // The pack screen: the "start_game" ad placement, the other screens closed, the level left,
    // "Pack_Title" and "Packs" opened at once.
    void showPacks();
    // The level screen of the current pack ("Level_Title" and "Levels", with `instant`).
    void showLevels(bool instant);
    // The trophy screen ("Trophy") and the tutorial-pack screen ("Tutorial").
    void showTrophies();
    void showTutorial();
    // Leaves a running level ("gameplay::close", the puzzle screen hidden), shows the banner and
    // opens the bars: "Back" and "Sidebar", then "Sumie", "Stars" and "Heart" when loaded.
    void leaveLevel();
    // Makes the named level of the current pack current, loads it into the puzzle screen and
    // shows it, then asks about the tutorial, shows the tutorial's first step or queues
    // "GP_Start", and plays "levelshow". False, with nothing changed, when the level's file
    // could not be loaded.
    bool startLevel(const std::string& levelName);
    // The answer of "GP_Tutorial_Question": 1 the tutorial-pack screen, else "GP_Start".
    void onTutorialQuestionAnswer(int answer);

    // --- purchases and ads ----------------------------------------------------------------------
    // The answer of "purchase_success": applies the remembered product (once).
    void onPurchaseConfirmed(int answer);
    // At exit, before the last save: a product bought but not yet confirmed takes effect (of a
    // second chance only its heart, as its level is closing).
    void applyUnconfirmedPurchase();
    // The store's next offer of `name` for the current player's owned count; null without one.
    ZCStoreItem* findStoreItemForPlayer(const std::string& name) const;
    // Shows the next queued banner; asks the banner networks to hide theirs; prepares the
    // rewarded-video network.
    void showBanner();
    void hideBanners();
    void prepareAdColony();

    // --- trophies -------------------------------------------------------------------------------
    // After a won level (and after a reward paid outside it): tests every trophy with the game's
    // statistics, awarding the unlocked, again and again until a pass unlocks nothing (a reward
    // may reach another trophy's money).
    void checkTrophies();
    // Pays an unlocked trophy's reward into "money", saves and queues "Trophy_Get" (while a won
    // level's trophies are paid, the win's save follows and the window waits for the finish).
    void awardTrophy(const std::string& trophyName);
    // At a win: checkTrophies, holding back the windows of the trophies it awards (in the order
    // awarded) until showLevelTrophies, and leaving the save to the win's own.
    void payLevelTrophies() override;
    // When the finish window is about to be queued: "Trophy_Get" for each trophy held back.
    void showLevelTrophies() override;
    // Whether every trophy but the all-trophies one is unlocked.
    bool allTrophiesDone() const;
    // A new current player: every trophy is unlocked again from that player's progress alone,
    // silently (nothing paid, nothing shown). Nothing for null or for the player of the last
    // resynchronisation (told apart by its serial, so a new profile is never taken for a
    // deleted one whose memory it reuses).
    void resyncTrophies(const gcPlayer* player);

    // --- the puzzle screen ------------------------------------------------------------------
    // A level runs, unfinished and not paused (focus loss then pauses it).
    virtual bool levelRunsUnpaused() const;

    // --- the puzzle screen's host (gcGameHost.cpp) --------------------------------------------
    // The screen's real parts: decoration, controls, the cell sweep and the bonus coin.
    std::unique_ptr<gcGameplayParts> createParts(gcGameplay& screen) override;
    void awardTrophy(ZEM::G_TROPHY* trophy) override;
    // The level list at once (the fade already covers the screen).
    void showLevels() override;
    void restartTutorialSteps() override;
    void nextTutorialStep() override;
    void closeTutorialSteps() override;
    bool isConfirmWindow(const std::string& name) const override;
    void hideWindow(const std::string& name, bool instant) override;
    void enqueueWindow(const std::string& name) override;
    void setShownClosure(const std::string& name, std::function<void()> closure) override;
    void setShowDelay(const std::string& name, float seconds) override;
    void setConfirmAnswer(const std::string& name, std::function<void(int)> answer) override;
    void setConfirmBoolAnswer(const std::string& name, std::function<void(bool)> answer) override;
    void setConfirmMessage(const std::string& name, const std::wstring& argument) override;
    // A finish window that is a gcLevelResultsWindow gets the results.
    void setFinishResults(const std::string& name, const gcLevelResult* results) override;

    // --- notifications ------------------------------------------------------------------------
    // Purchases: the waiting state runs from started to finished. A success shows
    // "purchase_success", whose answer applies the product; a failure shows "purchase_fail".
    void onProductsUpdated() override;
    void onPurchaseStarted() override;
    void onPurchaseFinished(ZCInAppProduct* product, bool success) override;
    void onPurchaseSucceeded(ZCInAppProduct* product) override;
    // Ads: rewards into "money", banners hidden under a full-screen ad (which silences the
    // sound until it closes), ready ads shown unless the player bought in-app, offers recorded
    // by "Offerwall".
    void onAdReward(int amount, int extra) override;
    void onFullscreenAdShown(int value) override;
    void onAdHideBanners(int value) override;
    void onFullscreenAdClosed(ZEM::ZE_AD_NETWORK network) override;
    void onAdReady(ZEM::ZE_AD_NETWORK network, int kind, int extra) override;
    void onOfferwallAvailability(ZEM::ZE_AD_NETWORK network, int extra) override;
    // The game service answered: the ad placements may run, "start_game" first.
    void onGameCenterAnswer() override;
    void onGameCenterAnswer2() override;
    // Players: a new current player brings its cursor, display mode, volumes and progress; the
    // display changes wait for the main thread when the player came from the loading thread.
    void currentPlayerChanged(ZCPlayerManager* manager, ZCPlayer* player) override;
    void playersLoaded(ZCPlayerManager* manager) override;
    // Applies the display changes a player change on the loading thread left for the main thread.
    void applyPendingDisplay();
    // Shows or hides the system's mouse cursor (the game draws its own while it is hidden).
    void setSystemCursorVisible(bool visible);

    // The current player as the game's own profile, or null (also the puzzle screen's player).
    gcPlayer* currentPlayer() const override;
    gcConfig& config() { return m_config; }

    // The puzzle screen; first, so that it is there for everything built after it.
    gcGameplay gameplay;
    ZCCursor cursor;
    // New players are copies of it.
    gcPlayer playerTemplate;
    ZCFontRegistry* fonts;
    ZCStringTable* strings;
    ZCStoreCatalogue* store;
    std::uint8_t purchaseRunning = 0;
    std::uint8_t purchaseSucceeded = 0;
    std::uint8_t gameServiceAnswered = 0;
    ZEM::G_ANIMATION purchaseAnimation;
    ZEM::G_SPRITE purchaseBackground;
    // Ad-network ids still to ask, the last one first.
    std::vector<int> interstitialQueue;
    std::vector<int> bannerQueue;
    ZCInAppProduct* lastProduct = nullptr;
    // The last product succeeded and has not taken effect yet.
    bool productPending = false;
    // The serial of the player whose trophies were resynchronised last (0: none yet).
    std::uint64_t resyncedPlayer = 0;

private:
    // The effect of a bought product, by its name: packs unlocked, hearts refilled or more of
    // them, more mistakes allowed, the second chance. `levelClosing`: the second chance gives
    // only its heart.
    void applyProduct(const std::string& productName, bool levelClosing);
    // The loaded window of that name reads again what it shows (nothing when none is loaded).
    void refreshWindow(const std::string& name);
    // From the back of an ad queue: the last id whose network is registered is asked for an ad
    // of `kind` at `placement` and leaves the queue; ids without a network are dropped on the
    // way. False when no network was asked.
    bool requestAdFromQueue(std::vector<int>& queue, int kind, const std::string& placement);
    // Whether the current player has bought in-app (no player: not).
    bool boughtInApp() const;
    // The puzzle screen asks again whether to buy the second chance (its purchase failed).
    void offerSecondChanceAgain();
    // A level is running, paused or not.
    bool levelRuns() const;

    // The player's cursor option and display mode (main thread only).
    void applyPlayerDisplay(const gcPlayer* player);
    bool onMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    // Says on stderr which step stopped the load; false.
    bool initFailed(const char* step);
    // Queues the notice window `name` with its message filled with `path` (shortened to fit), or
    // with the string `formatKey` as the message's format when given. A notice that shows or
    // waits to show already takes the new message instead of coming twice. `atOnce`: the notice
    // never waits behind a queued window; it opens now, above whatever is open (one waiting in
    // the queue leaves its place there, one still hiding opens again when its hide has ended).
    void queueNotice(const char* name, const std::string& path, const char* formatKey = nullptr, bool atOnce = false);
    // The same with the string `formatKey` filled with `why` and then the paths, each shortened.
    void queueNotice(const char* name, const char* formatKey, const std::wstring& why, const std::vector<std::string>& paths);
    // Brings up the notice `name` whose message is set, as queueNotice says.
    void showNotice(const char* name, bool atOnce);
    // After the windows are drawn: the refused close's text is on screen once "Save_Failed" is
    // drawn fully shown, with nothing over it.
    void noteCloseNoticeSeen();

    // The closures the puzzle screen hands over for a window, called through the window's plain
    // closures; one per window name and kind, kept for the game's life.
    template <class... Args>
    struct FunctionSlot {
        std::function<void(Args...)> function;
        static void call(void* slot, Args... arguments) {
            // The closure may replace or clear itself while it runs.
            const std::function<void(Args...)> copy = static_cast<FunctionSlot*>(slot)->function;
            if (copy) copy(arguments...);
        }
    };
    std::map<std::string, FunctionSlot<>> m_shownClosures;
    std::map<std::string, FunctionSlot<int>> m_confirmAnswers;
    std::map<std::string, FunctionSlot<bool>> m_confirmBoolAnswers;
    // A confirm window's answer closure `closure` calls `answer` through its slot in `slots`.
    template <class Answer>
    void hookConfirmAnswer(const std::string& name, std::function<void(Answer)> answer,
                           std::map<std::string, FunctionSlot<Answer>>& slots, Closure<Answer> ZCWindow_Confirm::*closure);

    gcConfig& m_config;
    std::thread::id m_mainThread;
    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_displayPending{false};
    // Writes everything save() writes; false when a file could not be written, with the
    // system's error number of the first failure in `errorCode` and what the notice names in
    // `failedPath`: the folder, or the file that stands in the way of the save.
    // `playersSaved`: players.xml was written (or held the text already), whatever became of the
    // user copy of game.xml.
    bool writeSave(int& errorCode, std::string& failedPath, bool& playersSaved);
    // A save that wrote players.xml but not the user copy, which holds the full-screen choice
    // alone: told as that choice lost ("Choice_Not_Saved"), once until a save works again, and on
    // stderr when the game ends; never as lost progress, and never a reason to refuse a close.
    void tellChoiceNotSaved(const std::string& failedPath);
    // The texts the last save meant to write: players.xml's and the user copy's.
    struct SavedTexts {
        ZSWrittenText players;
        ZSWrittenText userCopy;
        bool operator==(const SavedTexts&) const = default;
    };
    SavedTexts lastSaveTexts() const;

    // A won level's trophies are being paid: their windows wait in m_heldTrophies.
    bool m_holdTrophyWindows = false;
    std::vector<ZEM::G_TROPHY*> m_heldTrophies;

    bool m_saveFailureTold = false;
    bool m_choiceFailureTold = false;
    // The player's last close was kept from ending the game by a failed save.
    bool m_closeRefused = false;
    // The text of that refusal has been on screen; only then may the next close leave.
    bool m_closeNoticeSeen = false;
    // What the refused close's save could not write: a later close whose save fails with other
    // texts would lose progress made since.
    SavedTexts m_closeRefusedTexts;
    // What "Save_Failed" names: the user folder, or the file in the way of the save.
    std::string m_noticePath;
    bool m_shuttingDown = false;
};
