#include "game/app/game/gcGame.h"

#include <cerrno>
#include <cstdio>

#include <pugixml.hpp>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/frame/ZCPlatformWindow.h"
#include "engine/gamedata/ads/ZCAdManager.h"
#include "engine/gamedata/inapp/InAppApplicationKey.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/puzzle/services/gcPuzzleServices.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformWindow.h"

namespace {

const char* const kSound = "sound";
const char* const kAd = "ad";
const char* const kPurchase = "purchase";
const char* const kAnimation = "animation";
const char* const kBackground = "background";
const char* const kMusic = "music";
const char* const kSounds = "sounds";
// The windows prepared once loading is done: the title's two on a desktop platform, then these.
const char* const kTitle = "Title";
const char* const kTitleTop = "Title_Top";
const char* const kPreparedWindows[] = {"Options", "Confirm_Exit", "Players", "Packs", "Sidebar", "Trophy", "Levels"};

// The statistics' change notifier of the current player: every listener of the property event
// hears the key and the changed value at once.
void broadcastStatisticChange(void* game, const std::string& key, ZCProperty* property) {
    gcAppContext* app = static_cast<gcGame*>(game)->config().gApp;
    if (app) app->dispatcher.postPropertyChanged(key, property);
}

// The volumes and the cursor option come from the current player, or from the template while
// there is none.
const gcPlayer& playerOrTemplate(const gcGame& game) {
    const gcPlayer* player = game.currentPlayer();
    return player ? *player : game.playerTemplate;
}

void onSoundVolumeChanged(void* user) {
    gcGame& game = *static_cast<gcGame*>(user);
    game.config().setSoundVolume(playerOrTemplate(game).soundVolume);
}

void onMusicVolumeChanged(void* user) {
    gcGame& game = *static_cast<gcGame*>(user);
    game.config().setMusicVolume(playerOrTemplate(game).musicVolume);
}

void onDisplayModeChanged(void* user) { static_cast<gcGame*>(user)->config().applyDisplayMode(); }

void onCursorOptionChanged(void* user) {
    gcGame& game = *static_cast<gcGame*>(user);
    if (game.config().isMobilePlatform()) return;
    const gcPlayer* player = game.currentPlayer();
    const bool ownCursor = !player || player->gameCursor;
    game.setSystemCursorVisible(!ownCursor);
    game.cursor.shown = ownCursor ? 1 : 0;
}

// The XML of a content file that must be there: the process ends with its reference otherwise.
pugi::xml_document* requiredXml(const std::string& reference) {
    pugi::xml_document* document = acquireXml(reference);
    if (!document) fatalLoadError(reference);
    return document;
}

// A full disk or an exhausted quota, said as such; anything else is a folder the game cannot
// write to.
bool diskFull(int errorCode) { return errorCode == ENOSPC || errorCode == EDQUOT; }

}  // namespace

gcGame::gcGame(gcConfig& config)
    : gameplay(config.puzzleServices(), *this),
      fonts(&config.gApp->fontRegistry),
      strings(&config.gApp->stringTable),
      store(&config.gApp->storeCatalogue),
      m_config(config),
      m_mainThread(std::this_thread::get_id()) {
    // A request left from an earlier game of this process must not stop this one's loading.
    gLoadingStop = false;
    purchaseAnimation.resetToSingleFrame();
    // Each only when the id has no handler yet (the listener keeps the first one).
    registerHandler(EVENT_CURSOR_CHANGED, this, &onCursorOptionChanged);
    registerHandler(EVENT_FULLSCREEN_CHANGED, this, &onDisplayModeChanged);
    registerHandler(EVENT_MUSIC_VOLUME_CHANGED, this, &onMusicVolumeChanged);
    registerHandler(EVENT_SOUND_VOLUME_CHANGED, this, &onSoundVolumeChanged);
    config.gApp->dispatcher.addListener(this);
    config.gApp->playerManager.delegate = this;
    // Behaviours and the puzzle's scripts send their command strings through the game.
    gPuzzleServices.runCommand = [this](const std::string& command) { onCommand(command); };
}

gcGame::~gcGame() {
    // The application context goes first at exit; while it lives, it must not keep pointers
    // to this game.
    if (gcAppContext* app = m_config.gApp) {
        app->dispatcher.removeListener(this);
        if (app->playerManager.delegate == this) app->playerManager.delegate = nullptr;
        if (app->playerManager.itemDefaults == &playerTemplate) app->playerManager.itemDefaults = nullptr;
        if (app->game == this) app->game = nullptr;
    }
}

gcPlayer* gcGame::currentPlayer() const {
    gcAppContext* app = m_config.gApp;
    return app ? dynamic_cast<gcPlayer*>(app->playerManager.current) : nullptr;
}

bool gcGame::initFailed(const char* step) {
    std::fprintf(stderr, "Loading the game stopped: %s could not be loaded\n", step);
    std::fflush(stderr);
    return false;
}

bool gcGame::init() {
    gcAppContext& app = *m_config.gApp;
    // Between the steps: a close request ends the load here, without a word.
    const auto stopped = [] { return gLoadingStop.load(); };

    pugi::xml_document* player = requiredXml(m_config.editionText(gcConfig::EDITION_PLAYER));
    playerTemplate.loadXml(player->document_element());
    releaseXml(player);
    // A count in players.xml that is no number reads as a new player's.
    app.playerManager.itemDefaults = &playerTemplate;
    if (stopped()) return false;

    if (app.packRegistry.load(&app.stringTable, m_config.editionText(gcConfig::EDITION_PACK_ITEM)) != 1)
        return initFailed("the packs");
    if (stopped()) return false;

    pugi::xml_document* sound = requiredXml(SOUND_XML);
    app.soundBank.load(sound->child(kSound));
    for (const char* name : {kMusic, kSounds})
        if (ZCSoundGroup* group = app.soundBank.findGroup(name)) group->acquireStreams();
    releaseXml(sound);
    if (stopped()) return false;

    if (!app.trophyList.load(m_config.editionText(gcConfig::EDITION_TROPHIES))) return initFailed("the trophies");
    if (!app.fontRegistry.load(FONTS_XML)) return initFailed(FONTS_XML);
    if (stopped()) return false;

    // A missing players.xml is the first run; one that cannot be read is kept aside by the
    // manager, which then starts without it.
    app.playerManager.loadPlayers(m_config.getUserFolder(), &gLoadingStop);
    if (stopped()) return false;
    // The start ends, the player told (playersTooLarge); the file is kept for a machine that
    // can hold it.
    if (app.playerManager.loadResult() == ZCPlayerManager::LoadResult::TOO_LARGE) return false;

    const std::string inapp = m_config.editionText(gcConfig::EDITION_INAPP);
    if (!inapp.empty()) {
        pugi::xml_document* products = requiredXml(inapp);
        ZCInAppStore& inAppStore = ZCInAppStore::instance();
        inAppStore.load(products->document_element(), inAppApplicationKey(),
                        gPlatformWindow ? gPlatformWindow->handle : nullptr);
        inAppStore.delegate = this;
        releaseXml(products);
    }
    const std::string ad = m_config.editionText(gcConfig::EDITION_AD);
    if (!ad.empty()) {
        pugi::xml_document* networks = requiredXml(ad);
        ZCAdManager& registry = ZCAdManager::instance();
        registry.delegate = this;
        registry.load(networks->child(kAd));
        releaseXml(networks);
        prepareAdColony();
    }

    if (ZCWindowManager* windows = windowManager())
        gcTutorial::instance().build(app.packRegistry, *windows, m_config.editionText(gcConfig::EDITION_TUTORIAL_POSTFIX));

    pugi::xml_document* storeFile = requiredXml(m_config.editionText(gcConfig::EDITION_STORE));
    app.storeCatalogue.load(storeFile->document_element());
    releaseXml(storeFile);
    if (stopped()) return false;

    const std::string leaderboard = m_config.editionText(gcConfig::EDITION_LEADERBOARD);
    if (!leaderboard.empty()) app.leaderboardIds.load(leaderboard);

    if (!m_config.isMobilePlatform() && !cursor.load(CURSOR_XML)) return initFailed(CURSOR_XML);
    const std::string scenes = m_config.editionText(gcConfig::EDITION_SCENES);
    if (stopped()) return false;
    if (!loadWindowList(scenes)) return initFailed(scenes.c_str());
    if (stopped()) return false;
    if (!loadPurchaseOverlay()) return initFailed("the purchase overlay of data.xml");

    // The puzzle screen's files; each that is missing is fatal there. The controls read theirs
    // with the effects.
    gameplay.loadSettings();
    gameplay.loadEffects();
    if (stopped()) return false;

    m_loaded = true;
    return true;
}

bool gcGame::loadPurchaseOverlay() {
    if (m_config.editionText(gcConfig::EDITION_INAPP).empty()) return true;
    pugi::xml_document* data = acquireXml(DATA_XML);
    if (!data) return false;
    const pugi::xml_node purchase = data->document_element().child(kPurchase);
    if (!purchase) {
        releaseXml(data);
        return false;
    }
    purchaseAnimation.load(purchase.child(kAnimation));
    purchaseBackground.load(purchase.child(kBackground));
    purchaseAnimation.acquireTexture();
    purchaseBackground.acquireTexture();
    releaseXml(data);
    return true;
}

bool gcGame::prepareWindows() {
    if (gLoadingStop) return false;
    unloadPreparedWindows();
    collectResources();
    if (!m_config.isMobilePlatform()) {
        if (cursor.sprite) cursor.sprite->acquireTexture();
        for (const char* name : {kTitle, kTitleTop})
            if (isWindowLoaded(name)) prepareWindow(name);
    }
    for (const char* name : kPreparedWindows) {
        if (gLoadingStop) return false;
        if (isWindowLoaded(name)) prepareWindow(name);
    }
    return true;
}

int gcGame::update() {
    ZCInAppStore& inAppStore = ZCInAppStore::instance();
    if (currentPlayer() && inAppStore.backEnd) inAppStore.backEnd->update();
    if (purchaseRunning) {
        purchaseAnimation.update();
        return 1;
    }
    gameplay.update();
    updateWindows();
    if (gcPlayer* player = currentPlayer()) {
        gcHealth& health = player->health;
        if (health.refilling) {
            health.countdown -= gAppCallbacks.frameDelta;
            // A heart that came back is saved at once.
            if (health.countdown <= 0.0 && health.completeRefill()) save();
        }
    }
    m_config.gApp->dispatcher.flush();
    return 1;
}

void gcGame::draw() {
    if (gameplay.running) gameplay.draw();
    drawWindows();
    noteCloseNoticeSeen();
    if (purchaseRunning) {
        purchaseBackground.draw();
        purchaseAnimation.draw();
        ZCInAppStore& inAppStore = ZCInAppStore::instance();
        if (inAppStore.backEnd) inAppStore.backEnd->drawOverlay();
    }
    if (!m_config.isMobilePlatform() && cursor.shown && cursor.sprite && gInput) {
        ZEM::ZS_TRANSFORM3& transform = *cursor.sprite->transform();
        transform.position = {static_cast<float>(gInput->mouse.x), static_cast<float>(gInput->mouse.y), 0.0f};
        transform.rotation = {0.0f, 0.0f, 0.0f};
        transform.scale = {1.0f, 1.0f, 1.0f};
        cursor.sprite->draw();
    }
}

int gcGame::onButtonDown(int button) {
    if (purchaseRunning) return 1;
    windowsMouseDown(button);
    gameplay.onMouseDown(button);
    return 1;
}

int gcGame::onButtonUp(int button) {
    if (purchaseRunning) return 1;
    windowsMouseUp(button);
    gameplay.onMouseUp(button);
    return 1;
}

int gcGame::onMouseMove() {
    if (purchaseRunning) return 1;
    windowsMouseMove();
    gameplay.onMouseMove();
    return 1;
}

bool gcGame::writeSave(int& errorCode, std::string& failedPath, bool& playersSaved) {
    gcAppContext& app = *m_config.gApp;
    app.packRegistry.storeProgress(app.playerManager.current);
    const std::string folder = m_config.getUserFolder();
    int playersError = 0, copyError = 0;
    std::string playersInTheWay, copyInTheWay;
    const bool players = app.playerManager.save(folder, &playersError, &playersInTheWay);
    const bool copy = m_config.saveUserGameXml(&copyError, &copyInTheWay);
    playersSaved = players;
    errorCode = !players ? playersError : copyError;
    // The notice names what stands in the way of the file when something does, else the folder.
    const std::string& inTheWay = !players ? playersInTheWay : copyInTheWay;
    failedPath = inTheWay.empty() ? folder : inTheWay;
    return players && copy;
}

void gcGame::tellChoiceNotSaved(const std::string& failedPath) {
    // The players were written: nothing of the progress is lost, and a close is never refused.
    m_saveFailureTold = false;
    m_closeRefused = false;
    if (m_shuttingDown) {
        std::fprintf(stderr, "The game ends without its full-screen choice: it could not be written to %s\n",
                     failedPath.c_str());
        std::fflush(stderr);
        return;
    }
    if (m_choiceFailureTold || !onMainThread()) return;
    m_choiceFailureTold = true;
    queueNotice(CHOICE_NOT_SAVED, failedPath);
}

gcGame::SavedTexts gcGame::lastSaveTexts() const {
    return {m_config.gApp->playerManager.lastSave(), m_config.userCopyLastSave()};
}

void gcGame::save() {
    if (!loaded()) return;
    int error = 0;
    std::string failedPath;
    bool playersSaved = false;
    if (writeSave(error, failedPath, playersSaved)) {
        // The next failure is news again.
        m_saveFailureTold = false;
        m_choiceFailureTold = false;
        m_closeRefused = false;
        return;
    }
    if (playersSaved) {
        tellChoiceNotSaved(failedPath);
        return;
    }
    if (m_shuttingDown) {
        std::fprintf(stderr, "The game ends without its progress since the last good save: it could not be written to %s\n",
                     failedPath.c_str());
        std::fflush(stderr);
        return;
    }
    // The failure itself is on stderr; the player hears of it once until a save works again.
    if (m_saveFailureTold || !onMainThread()) return;
    m_saveFailureTold = true;
    m_noticePath = failedPath;
    queueNotice(SAVE_FAILED, failedPath, saveFailedTextKey(error), true);
}

bool gcGame::allowPlayerClose() {
    if (!loaded() || !onMainThread()) return true;
    if (m_closeRefused && !m_closeNoticeSeen) {
        // The player has not seen why the last close was refused: this one would leave unwarned.
        // The notice keeps its text and is brought up again should it have gone.
        queueNotice(SAVE_FAILED, m_noticePath, nullptr, true);
        return false;
    }
    int error = 0;
    std::string failedPath;
    bool playersSaved = false;
    if (writeSave(error, failedPath, playersSaved)) {
        m_saveFailureTold = false;
        m_choiceFailureTold = false;
        m_closeRefused = false;
        return true;
    }
    // The progress is written: the close ends the game, whose last save says what is not.
    if (playersSaved) {
        m_saveFailureTold = false;
        m_closeRefused = false;
        return true;
    }
    // A close after the refusal's text was seen leaves, unless progress was made since that
    // this save could not keep either (another win, a purchase): that loss is told as the first.
    if (m_closeRefused && lastSaveTexts() == m_closeRefusedTexts) return true;
    // Told now whether or not the failure was told before: this close would lose the progress.
    m_closeRefused = true;
    m_closeNoticeSeen = false;
    m_closeRefusedTexts = lastSaveTexts();
    m_saveFailureTold = true;
    m_noticePath = failedPath;
    queueNotice(SAVE_FAILED, failedPath, closeSaveFailedTextKey(error), true);
    return false;
}

const char* gcGame::saveFailedTextKey(int errorCode) {
    if (errorCode == EISDIR) return "save_failed_in_the_way_txt";
    if (errorCode == ENOMEM) return "save_failed_memory_txt";
    return diskFull(errorCode) ? "save_failed_full_txt" : "save_failed_txt";
}

const char* gcGame::closeSaveFailedTextKey(int errorCode) {
    if (errorCode == EISDIR) return "save_failed_close_in_the_way_txt";
    if (errorCode == ENOMEM) return "save_failed_close_memory_txt";
    return diskFull(errorCode) ? "save_failed_close_full_txt" : "save_failed_close_txt";
}

bool gcGame::playersTooLarge() const {
    return m_config.gApp && m_config.gApp->playerManager.loadResult() == ZCPlayerManager::LoadResult::TOO_LARGE;
}

const char* gcGame::unreadTextKey(int errorCode) {
    switch (errorCode) {
        case 0: return "file_damaged_txt";
        case EACCES:
        case EPERM: return "file_denied_txt";
        case EINVAL: return "file_not_regular_txt";
        case EFBIG: return "file_too_large_txt";
        default: return "file_unopened_txt";
    }
}

void gcGame::tellPlayersLoad() {
    const ZCPlayerManager& manager = m_config.gApp->playerManager;
    const std::string players = m_config.getUserFolder() + "players.xml";
    switch (manager.loadResult()) {
        case ZCPlayerManager::LoadResult::RESTORED:
            // Nothing kept: players.xml was missing, or (then it is still there) could not be
            // moved aside.
            if (!manager.keptAs().empty())
                queueNotice(PLAYERS_RESTORED, manager.keptAs());
            else if (plat::exists(players))
                queueNotice(PLAYERS_RESTORED, players);
            else
                queueNotice(PLAYERS_RESTORED, players + ".bak", "players_restored_missing_txt");
            break;
        case ZCPlayerManager::LoadResult::AFRESH: {
            const std::string kept = manager.keptAs().empty() ? players : manager.keptAs();
            const ZCPlayerManager::UnreadBackup& backup = manager.unreadBackup();
            if (!backup.unread) {
                queueNotice(PLAYERS_AFRESH, kept);
                break;
            }
            // The backup is named where it is now, with why it was not read.
            const std::string backupNow = backup.keptAs.empty() ? players + ".bak" : backup.keptAs;
            const std::wstring why = m_config.gApp->stringTable.lookupWide(unreadTextKey(backup.errorCode));
            if (plat::exists(players) || !manager.keptAs().empty())
                queueNotice(PLAYERS_AFRESH, "players_afresh_backup_txt", why, {kept, backupNow});
            else
                queueNotice(PLAYERS_AFRESH, "players_afresh_missing_txt", why, {backupNow});
            break;
        }
        default: break;
    }
}

void gcGame::shutdown() {
    gcAppContext& app = *m_config.gApp;
    m_shuttingDown = true;
    // A product paid for but not yet confirmed is saved with the rest.
    applyUnconfirmedPurchase();
    const bool desktop = !m_config.isMobilePlatform();
    if (desktop && cursor.sprite) cursor.sprite->releaseTexture();
    gameplay.closeLevel();
    gameplay.hide();
    if (desktop)
        for (const char* name : {kTitle, kTitleTop}) unloadWindow(name);
    for (const char* name : kPreparedWindows) unloadWindow(name);
    releaseAllWindows();
    // The step windows go with the others at exit.
    gcTutorial::instance().clear();
    collectResources();
    app.fontRegistry.releaseTextures();
    if (!m_config.editionText(gcConfig::EDITION_INAPP).empty()) {
        purchaseBackground.releaseTexture();
        purchaseAnimation.releaseTexture();
    }
    for (const char* name : {kMusic, kSounds}) {
        if (ZCSoundGroup* group = app.soundBank.findGroup(name)) {
            group->releaseStreams();
            group->clear();
        }
    }
    save();
}

gcPlayer* gcGame::createPlayer(const std::wstring& name) {
    ZCPlayerManager& manager = m_config.gApp->playerManager;
    if (manager.findPlayer(name)) return nullptr;
    gcPlayer* player = new gcPlayer(playerTemplate);
    player->name = name;
    manager.players.push_back(player);
    if (manager.players.size() == 1) manager.selectPlayer(player);
    return player;
}

void gcGame::loseHeart() {
    if (m_config.editionInt(gcConfig::EDITION_HEART) == 0) return;
    gcPlayer* player = currentPlayer();
    if (!player) return;
    const ZCPack* pack = m_config.gApp->packRegistry.currentPack;
    if (pack && pack->category == ZCPackRegistry::CATEGORY_TUTORIAL) return;
    if (player->health.lose()) save();
}

// --- notifications ------------------------------------------------------------------------------

void gcGame::setSystemCursorVisible(bool visible) {
    if (gPlatformWindow) gPlatformWindow->systemCursorVisible = visible ? 1 : 0;
    plat::setSystemCursorVisible(visible);
}

void gcGame::applyPlayerDisplay(const gcPlayer* player) {
    if (!m_config.isMobilePlatform()) setSystemCursorVisible(!player->gameCursor);
    m_config.applyDisplayMode();
}

void gcGame::applyPendingDisplay() {
    if (!m_displayPending.exchange(false)) return;
    if (const gcPlayer* player = currentPlayer()) applyPlayerDisplay(player);
}

void gcGame::currentPlayerChanged(ZCPlayerManager* manager, ZCPlayer* changed) {
    gcPlayer* player = dynamic_cast<gcPlayer*>(changed);
    if (!player) return;
    gcAppContext& app = *m_config.gApp;
    if (!m_config.isMobilePlatform()) cursor.shown = player->gameCursor ? 1 : 0;
    // The window and the renderer belong to the main thread; players.xml is read on the
    // loading thread, which leaves the display changes to the end of loading.
    if (onMainThread())
        applyPlayerDisplay(player);
    else
        m_displayPending = true;
    m_config.setMusicVolume(player->musicVolume);
    m_config.setSoundVolume(player->soundVolume);
    app.packRegistry.applyProgress(player);
    resyncTrophies(player);
    player->statistic.userWord = this;
    player->statistic.notifier = &broadcastStatisticChange;
    refreshWindows();
}

void gcGame::playersLoaded(ZCPlayerManager* manager) {
    if (m_config.editionInt(gcConfig::EDITION_DEFAULT_PLAYER) != 0 && manager->players.empty())
        createPlayer(L"player");
    if (manager->current) return;
    if (!m_config.isMobilePlatform()) {
        cursor.shown = playerTemplate.gameCursor ? 1 : 0;
        if (onMainThread()) setSystemCursorVisible(!playerTemplate.gameCursor);
    }
    m_config.setMusicVolume(playerTemplate.musicVolume);
    m_config.setSoundVolume(playerTemplate.soundVolume);
}
