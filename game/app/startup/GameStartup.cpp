#include "game/app/startup/GameStartup.h"

#include <cstdio>
#include <string>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZCFrameTimer.h"
#include "engine/core/app/ZE_CLOSE_REASON.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ArchivePassword.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZE_PLATFORM.h"
#include "engine/frame/AppFrame.h"
#include "engine/frame/ZS_THREAD.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "game/app/commands/GECommand.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformProcess.h"
#include "platform/PlatformWindow.h"
#include "platform/X11WindowWatch.h"

int gGamePhase = 0;
gcLoaderScreen* gLoaderScreen = nullptr;

namespace {

constexpr int kRateCap = 60;
constexpr float kMaxFrameStep = 1.0f / 30.0f;
constexpr std::uint32_t kClearColor = 0xff444444;
constexpr float kMusicCheckSeconds = 2.5f;
const char* const kCorruptText = "Some files are corrupt. The game may not run. Please reinstall the game";
const char* const kCorruptCaption = "Error";
const char* const kWindowCaptionKey = "windowname_txt_premium";
const char* const kAlreadyRunningKey = "already_running_txt";
const char* const kPlayersTooLargeKey = "players_too_large_txt";
const char* const kLockBlockedKey = "lock_blocked_txt";
const char* const kTitle = "Title";
const char* const kGameplayMenu = "GP_Menu";
const char* const kMusic = "music";
// Unmounted by name at exit, after the configuration's own unmounting.
const char* const kExitGroups[] = {"data/share/main/other", "data/share/image/gui", "data", ""};

// The result of the last loading, read once the worker was joined.
bool gLoadingFailed = false;
// It failed because players.xml could not be held in memory, and the player was told so.
bool gPlayersTooLarge = false;

gcConfig& config() { return *gcConfig::instance(); }

gcGame* game() {
    gcAppContext* app = config().gApp;
    return app ? app->game : nullptr;
}

// The game updates inside its frame; the update slot has nothing to do.
int updateNothing(ZCCallback::Word) { return 1; }

// Slots in the order gameMain fills them; gameExit empties all but the focus slots.
struct GameSlot {
    ZEM::ZE_APP_SLOT slot;
    ZCCallback::Function function;
};
const GameSlot kGameSlots[] = {
    {ZEM::SLOT_UPDATE, updateNothing},         {ZEM::SLOT_FRAME, gameFrame},
    {ZEM::SLOT_INIT, gameInit},                {ZEM::SLOT_INPUT_PRESSED, gameButtonDown},
    {ZEM::SLOT_INPUT_RELEASED, gameButtonUp},  {ZEM::SLOT_POINTER_MOVED, gameMouseMove},
    {ZEM::SLOT_EXIT, gameExit},                {ZEM::SLOT_CLOSE_REQUEST, gameCloseRequest},
    {ZEM::SLOT_FOCUS_LOST, gameFocusLost},     {ZEM::SLOT_FOCUS_GAINED, gameFocusGained},
};

void emptySlot(ZEM::ZE_APP_SLOT slot) {
    delete gAppCallbacks.slot(slot);
    gAppCallbacks.slot(slot) = nullptr;
}

// The base folder followed by a companion file's name from the edition.
std::string companionPath(const char* key) { return ZCFolders::instance().baseFolder() + config().editionText(key); }

// A companion file the edition requires must be there, unless the edition lets the game run
// without it. An empty name names the base folder itself, which is there.
bool companionPresent(const char* fileKey, const char* runIfLostKey) {
    if (config().editionInt(runIfLostKey) != 0) return true;
    return plat::exists(companionPath(fileKey));
}

// At exit the companion files are shown to the player with the desktop's program for them:
// each only when the edition names it and it is there, as one argument and never through a shell.
void openCompanionFile(const char* fileKey) {
    if (config().editionText(fileKey).empty()) return;
    const std::string path = companionPath(fileKey);
    if (plat::exists(path)) plat::shellOpen(path);
}

void releaseLoaderTextures(gcLoaderScreen& loader) {
    loader.background.releaseTexture();
    loader.logo.releaseTexture();
    loader.animation.releaseTexture();
}

void deleteLoader() {
    delete gLoaderScreen;
    gLoaderScreen = nullptr;
}

// The loading screen has finished: the worker is joined before its result is read, so a result
// is never taken from a thread that has not returned.
void finishLoading() {
    gcLoaderScreen& loader = *gLoaderScreen;
    if (loader.thread) loader.thread->join();
    const int code = loader.thread ? getLoaderExitCode(loader) : ZEM::RESULT_ERROR;
    if (code < 0) {
        gLoadingFailed = true;
        gAppState->running = 0;
        // The saved progress is too large for this machine's memory: said in words over the
        // loading screen, before the game ends as a failed start (the file stays as it is).
        if (gcGame* failed = game(); failed && failed->playersTooLarge()) {
            gPlayersTooLarge = true;
            const ZCStringTable& strings = config().gApp->stringTable;
            plat::showMessageBox(strings.lookup(kPlayersTooLargeKey), strings.lookup(kWindowCaptionKey));
        }
    }
    onLoadingDone();
    // The first screen is up and the player's files are read: a display lost from now on is a
    // close request, and the game saves before it ends.
    if (code >= 0) plat::endX11StartUp();
    gGamePhase = 1;
    releaseLoaderTextures(loader);
    deleteLoader();
    // What loading decoded and parsed (image bytes, documents, the worker's own heap) is freed
    // by now: its pages go back to the system instead of staying resident.
    plat::releaseFreedMemory();
}

// The text with its first "%s" replaced by `value`.
std::string withValue(std::string text, const std::string& value) {
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// Before the engine makes the window, the GL context and the sound device: the repository (with
// the archives' password) and the settings that need none of them, the user folder's lock among
// them. A game refused the folder, because another one plays on it or because the lock file
// cannot be had there, shows only its box, captioned with the game's name, and ends when the
// player has answered it; the lock has said so on stderr.
bool readSettingsFirst() {
    if (!gRepository) gRepository = new ZCRepository;
    gRepository->password = archivePassword();
    if (config().readSettings(true)) return true;
    // However the box ends (answered, closed, its display lost), the copy ends with its one line.
    const ZCStringTable& strings = config().gApp->stringTable;
    if (config().userFolderBusy())
        plat::showMessageBox(strings.lookup(kAlreadyRunningKey), strings.lookup(kWindowCaptionKey));
    else if (!config().userFolderLockBlocked().empty())
        plat::showMessageBox(withValue(strings.lookup(kLockBlockedKey), config().userFolderLockBlocked()),
                             strings.lookup(kWindowCaptionKey));
    return false;
}

}  // namespace

bool loadingFailed() { return gLoadingFailed; }

int gameMain(ZCCallback::Word) {
    gAppState = initAppState();
    gGamePhase = 0;
    gLoadingFailed = false;
    gPlayersTooLarge = false;
    // Until the first screen is up, a display that goes ends the start at once with the failed
    // start's status: nothing has been saved, and nothing more is to be made on it.
    plat::beginX11StartUp(processExitStatus(ZEM::RESULT_EXIT_FAILED));
    for (const GameSlot& entry : kGameSlots) {
        delete gAppCallbacks.slot(entry.slot);
        gAppCallbacks.slot(entry.slot) = ZCCallback::create(entry.function);
    }
    if (!readSettingsFirst()) return ZEM::RESULT_EXIT_FAILED;
    // The window is made with the game's name, in its bar and its task-bar entry from the first
    // moment on (the string table was read with the settings).
    if (initEngine(config().gApp->stringTable.lookup(kWindowCaptionKey)) < 0) return ZEM::RESULT_EXIT_FAILED;
    if (gRenderer) gRenderer->setClearColor(kClearColor);
    runMainLoop();
    // Closed while loading: the worker is waited for (the loader's end joins it) before the
    // process's objects, which it is still filling, go.
    if (gLoaderScreen) deleteLoader();
    if (gLoadingFailed) {
        // The players' line is said already.
        if (!gPlayersTooLarge) std::fprintf(stderr, "The game's content could not be loaded\n");
        std::fflush(stderr);
        return ZEM::RESULT_EXIT_FAILED;
    }
    return ZEM::RESULT_EXIT_OK;
}

int gameInit(ZCCallback::Word) {
    gAppState->drawCap = kRateCap;
    gAppState->updateCap = kRateCap;
    if (gFrameTimer) gFrameTimer->maxStep = kMaxFrameStep;
    // The settings were read before the window (readSettingsFirst); the rest needs it.
    if (!config().finishLoad()) return ZEM::RESULT_INIT_FAILED;

    if (!companionPresent(gcConfig::EDITION_URL_FILE, gcConfig::EDITION_RUN_IF_URL_LOST) ||
        !companionPresent(gcConfig::EDITION_EXE_FILE, gcConfig::EDITION_RUN_IF_EXE_LOST)) {
        plat::messageBox(kCorruptText, kCorruptCaption);
        return ZEM::RESULT_INIT_FAILED;
    }

    gLoaderScreen = new gcLoaderScreen(game());
    gLoaderScreen->background.acquireTexture();
    gLoaderScreen->logo.acquireTexture();
    gLoaderScreen->animation.acquireTexture();
    gLoaderScreen->start();
    return 1;
}

int runLoading(void* argument) {
    auto* loader = static_cast<gcLoaderScreen*>(argument);
    plat::holdStartAt("loading");
    loader->progress = 10;
    int result = ZEM::RESULT_LOAD_FAILED;
    gcGame* loading = game();
    if (loading && loading->init()) {
        loader->progress = 40;
        if (loading->prepareWindows()) result = 1;
    }
    // Last, whatever happened: the loading screen always comes to its end, and the failure is
    // told by the result alone.
    loader->progress = 100;
    return result;
}

void onLoadingDone() {
    gcGame* running = game();
    gcAppContext* app = config().gApp;
    if (!running || !app) return;
    running->applyPendingDisplay();
    const gcPlayer* player = running->currentPlayer();
    // With the player's game cursor on, the system's is hidden and the game draws its own.
    running->setSystemCursorVisible(player ? !player->gameCursor : false);
    running->refreshWindows();

    const int platform = config().platformCode();
    if (platform == ZEM::PLATFORM_NONE || platform == ZEM::PLATFORM_O) running->openWindow(kTitle, false);
    // Over the first screen: what became of a players.xml that could not be read.
    running->tellPlayersLoad();

    app->soundBank.setTimerEnabled(true);
    if (ZCSoundGroup* music = app->soundBank.findGroup(kMusic)) {
        app->soundBank.setCheckInterval(kMusicCheckSeconds);
        music->play();
    }
    plat::setWindowTitle(app->stringTable.lookup(kWindowCaptionKey));
}

int gameFrame(ZCCallback::Word) {
    gcAppContext* app = config().gApp;
    if (gGamePhase == 0) {
        if (gLoaderScreen) gLoaderScreen->update();
    } else if (gcGame* running = game()) {
        running->update();
        app->soundBank.update();
    }

    if (gGamePhase == 1) {
        if (gcGame* running = game()) running->draw();
    } else if (gLoaderScreen) {
        gLoaderScreen->draw();
        if (gLoaderScreen->isFinished()) finishLoading();
    }
    config().placeEars();
    return 1;
}

int gameButtonDown(ZCCallback::Word button) {
    if (gGamePhase == 0) {
        if (gLoaderScreen) gLoaderScreen->skipSplash();
    } else if (gcGame* running = game()) {
        running->onButtonDown(static_cast<int>(button));
    }
    return 1;
}

int gameButtonUp(ZCCallback::Word button) {
    if (gGamePhase == 1)
        if (gcGame* running = game()) running->onButtonUp(static_cast<int>(button));
    return 1;
}

int gameMouseMove(ZCCallback::Word) {
    if (gGamePhase == 1)
        if (gcGame* running = game()) running->onMouseMove();
    return 1;
}

int gameCloseRequest(ZCCallback::Word reason) {
    // The player's close waits while its save fails: the game says so and stays open (a second
    // close leaves). The system's close ends the game at once.
    if (gGamePhase == 1 && reason == ZEM::CLOSE_BY_PLAYER)
        if (gcGame* running = game(); running && !running->allowPlayerClose()) return 1;
    gAppState->running = 0;
    // While loading, the worker ends at its next step instead of loading the rest for nothing.
    if (gGamePhase == 0)
        if (gcGame* loading = game()) loading->stopLoading();
    return 1;
}

int gameFocusLost(ZCCallback::Word) {
    gcGame* running = game();
    if (!running || gGamePhase == 0) return 1;
    if (running->levelRunsUnpaused()) {
        running->onCommand(GECommand::GAMEPLAY_PAUSE);
        running->openWindow(kGameplayMenu, false);
    }
    running->save();
    config().muteChannels();
    return 1;
}

int gameFocusGained(ZCCallback::Word) {
    gcGame* running = game();
    if (!running || gGamePhase == 0) return 1;
    running->onCommand(GECommand::FOCUS_LOST_SHOW_AD);
    config().restoreVolumes();
    if (gcPlayer* player = running->currentPlayer()) {
        // Hearts that came back while the game was away are saved at once.
        const int hearts = player->health.count;
        player->health.refresh();
        if (player->health.count != hearts) running->save();
    }
    return 1;
}

int gameExit(ZCCallback::Word) {
    openCompanionFile(gcConfig::EDITION_URL_FILE);
    openCompanionFile(gcConfig::EDITION_EXE_FILE);
    if (gLoaderScreen) {
        // Closed while loading: the worker may still be reading content, so nothing is saved
        // and nothing taken down; the process ends from the engine's entry.
        if (!gLoaderScreen->finished) return 1;
        deleteLoader();
    }
    config().shutdown();
    collectResources();
    for (const char* group : kExitGroups) unloadResources(group);
    for (const GameSlot& entry : kGameSlots)
        if (entry.slot != ZEM::SLOT_FOCUS_LOST && entry.slot != ZEM::SLOT_FOCUS_GAINED) emptySlot(entry.slot);
    shutdownEngine();
    return 1;
}

namespace {

// Before main: the engine's entry calls gameMain; until gameMain puts its own there, a close
// request ends the process.
const bool kGameEntryInstalled = (installDefaultHooks(gameMain), true);

}  // namespace
