// The game's screen switches and the level start.
#include "game/app/game/gcGameScreens.h"

#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/commands/GECommand.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/tutorial/gcTutorial.h"

namespace {

struct Screen {
    const char* title;
    const char* list;
};
// A screen missing from this table would stay open on a switch. A listed window that is not open
// costs nothing, as hideOpenWindow only answers false for it.
const Screen kScreens[] = {
    {"Pack_Title", "Packs"},
    {"Level_Title", "Levels"},
    {"Tutorial_Title", "Tutorial"},
    {"Trophy_Title", "Trophy"},
};

const char* const kPackTitle = "Pack_Title";
const char* const kPacks = "Packs";
const char* const kLevelTitle = "Level_Title";
const char* const kLevels = "Levels";
const char* const kTutorial = "Tutorial";
const char* const kTrophy = "Trophy";
const char* const kBack = "Back";
const char* const kSidebar = "Sidebar";
const char* const kMoney = "Sumie";
const char* const kStars = "Stars";
const char* const kHeart = "Heart";
const char* const kTutorialQuestion = "GP_Tutorial_Question";
const char* const kLevelStart = "GP_Start";
const char* const kLevelShowSound = "levelshow";
const char* const kStartGamePlacement = "start_game";
const char* const kName = "name";
const char* const kPath = "path";

// The window of that name while it is open and not already on its way out.
ZCWindow* openAndStaying(gcGame& game, const char* name) {
    ZCWindow* window = game.findOpenWindow(name);
    return window && !window->hiding ? window : nullptr;
}

void hideWhenOpen(gcGame& game, const char* name, bool instant) {
    if (ZCWindow* window = openAndStaying(game, name)) window->hide(instant);
}

// The completion of closeLevelsScreen, run once by the bar it was given to: the bar's hidden
// closure is taken off again first, so a later hide of the bar does not run it a second time.
struct PendingCompletion {
    ZCWindow* bar = nullptr;
    Closure<> completion;
};
// The one slot for a waiting completion: `bar` is null while nothing waits, and is otherwise the
// window whose hiddenClosure was set to runPendingCompletion.
PendingCompletion gPendingCompletion;

void runPendingCompletion(void*) {
    // The closure is copied and the slot emptied before the call, because the completion may
    // itself reach closeLevelsScreen; emptying the slot afterwards would wipe the new entry.
    const Closure<> completion = gPendingCompletion.completion;
    if (gPendingCompletion.bar) gPendingCompletion.bar->hiddenClosure = {};
    gPendingCompletion = PendingCompletion();
    if (completion.function) completion.function(completion.user);
}

// Leads the confirm window's plain callback to the member function; `game` is the `this` that
// startLevel passed along with it.
void onTutorialQuestion(void* game, int answer) { static_cast<gcGame*>(game)->onTutorialQuestionAnswer(answer); }

std::string textOf(const ZCLevel* level, const char* key) {
    return level ? level->properties.textOf(key) : std::string();
}

void playLevelShow(gcGame& game) {
    if (gcAppContext* app = game.config().gApp) app->soundBank.playSound(kLevelShowSound);
}

}  // namespace

void closeOtherScreens(gcGame& game, const std::string& keep) {
    for (const Screen& screen : kScreens) {
        if (keep == screen.list) continue;
        game.hideOpenWindow(screen.title, false);
        game.hideOpenWindow(screen.list, false);
    }
}

void closeTopBars(gcGame& game) {
    for (const char* bar : {kBack, kMoney, kStars, kHeart, kSidebar}) hideWhenOpen(game, bar, true);
}

// The order of the second list decides which bar carries the completion: with "Sumie" closed and
// "Stars" and "Sidebar" open, it is "Stars". "Back" is hidden too but never waited for, so with
// "Back" alone open the completion runs at once.
void closeLevelsScreen(gcGame& game, Closure<> completion) {
    for (const char* name : {kBack, kLevelTitle, kLevels}) hideWhenOpen(game, name, true);
    ZCWindow* first = nullptr;
    for (const char* bar : {kMoney, kStars, kHeart, kSidebar}) {
        ZCWindow* window = openAndStaying(game, bar);
        if (!window) continue;
        window->hide(true);
        if (!first) first = window;
    }
    // With no bar to wait for, the caller goes on at once (else the fade it opened would cover
    // the screen for ever).
    if (!first) {
        if (completion.function) completion.function(completion.user);
        return;
    }
    // An earlier bar still waiting loses its closure, or the end of its hide would run the new
    // completion too early.
    if (gPendingCompletion.bar) gPendingCompletion.bar->hiddenClosure = {};
    gPendingCompletion = {first, completion};
    first->hiddenClosure = {nullptr, &runPendingCompletion};
}

bool shouldAskTutorial(gcGame& game) {
    ZCPackRegistry& packs = game.config().gApp->packRegistry;
    const ZCPack* pack = packs.currentPack;
    if (!pack || pack->category == ZCPackRegistry::CATEGORY_TUTORIAL) return false;
    std::deque<ZCPack>& regular = packs.category(ZCPackRegistry::CATEGORY_PACK);
    // Pack and level are compared by address, so currentPack must point into this deque. The tests
    // for an empty category and an empty pack come first because front() and level(0) need an
    // element.
    if (regular.empty() || pack != &regular.front() || regular.front().levelCount() == 0) return false;
    if (pack->currentLevel != regular.front().level(0)) return false;
    // One tutorial pack with progress is enough to drop the question; with no tutorial packs at
    // all the answer stays true.
    for (const ZCPack& tutorial : packs.category(ZCPackRegistry::CATEGORY_TUTORIAL))
        if (tutorial.progress() != 0.0f) return false;
    return true;
}

bool startLevelOrShowLevels(gcGame& game, const std::string& levelName) {
    if (game.startLevel(levelName)) return true;
    game.showLevels(true);
    return false;
}

// The show functions call this between closing the other screens and opening their own windows. It
// also serves when no level runs: then only the banner and the bars come back.
void gcGame::leaveLevel() {
    if (gameplay.running) {
        onCommand(GECommand::GAMEPLAY_CLOSE);
        gameplay.hide();
    }
    showBanner();
    openWindow(kBack, true);
    openWindow(kSidebar, true);
    for (const char* bar : {kMoney, kStars, kHeart})
        if (isWindowLoaded(bar)) openWindow(bar, true);
}

void gcGame::showPacks() {
    runAdPlacement(kStartGamePlacement);
    closeOtherScreens(*this, kPacks);
    leaveLevel();
    openWindow(kPackTitle, true);
    openWindow(kPacks, true);
}

void gcGame::showLevels(bool instant) {
    closeOtherScreens(*this, kLevels);
    leaveLevel();
    openWindow(kLevelTitle, instant);
    openWindow(kLevels, instant);
}

void gcGame::showTrophies() {
    closeOtherScreens(*this, kTrophy);
    leaveLevel();
    openWindow(kTrophy, false);
}

void gcGame::showTutorial() {
    closeOtherScreens(*this, kTutorial);
    leaveLevel();
    openWindow(kTutorial, false);
}

bool gcGame::startLevel(const std::string& levelName) {
    ZCPackRegistry& packs = m_config.gApp->packRegistry;
    packs.selectLevel(levelName);
    const ZCPack* pack = packs.currentPack;
    const ZCLevel* level = pack ? pack->currentLevel : nullptr;
    // A name no pack has leaves no level to load (its path is empty).
    const std::string path = textOf(level, kPath);
    // On failure the gameplay is not shown and the window queue is untouched, but the registry has
    // already been asked to select the level.
    if (path.empty() || !gameplay.loadLevel(path)) return false;
    gameplay.show();
    if (m_config.editionInt(gcConfig::EDITION_GAMEPLAY_AD) == 0) hideBanners();
    // This has to come before the start window is queued below, which it would otherwise drop as
    // well.
    if (ZCWindowManager* windows = windowManager()) windows->clearQueue();

    // The start stops halfway here: the start window and the sound are left to
    // onTutorialQuestionAnswer. If the question's window is not loaded, the level starts as usual.
    if (shouldAskTutorial(*this) && isWindowLoaded(kTutorialQuestion)) {
        onCommand(GECommand::GAMEPLAY_PAUSE);
        if (ZCWindowManager* windows = windowManager()) windows->openConfirm(kTutorialQuestion, {this, &onTutorialQuestion});
        return true;
    }
    // `pack` cannot be null here, since a path that is not empty came from its level. A tutorial
    // level begins with step 0 of its lesson, looked up by the level's name, in place of the start
    // window.
    if (pack->category == ZCPackRegistry::CATEGORY_TUTORIAL)
        gcTutorial::instance().showStep(textOf(level, kName), 0);
    else if (isWindowLoaded(kLevelStart))
        enqueueWindow(kLevelStart);
    playLevelShow(*this);
    return true;
}

// Answer 1 gives up the level just started, as showTutorial closes it through leaveLevel. Any
// other answer completes the start that startLevel broke off.
void gcGame::onTutorialQuestionAnswer(int answer) {
    if (answer == 1) {
        showTutorial();
        return;
    }
    if (isWindowLoaded(kLevelStart)) enqueueWindow(kLevelStart);
    playLevelShow(*this);
}
