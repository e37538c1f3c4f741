/*
 * Gives screens access to the game's shared objects and the steps for opening, hiding and covering
 * windows. The lookups start at screenApp and pass a null on, so without an application, game or
 * pack the calls return null, false or 0 or do nothing. A covered screen change sets the fade
 * window's closure, opens that window, switches when the closure runs and ends with endScreenFade.
 */
#include "game/screens/ScreenWindowOps.h"

#include <vector>

#include "engine/core/events/gEvent.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/packs/ZCLevel.h"
#include "engine/gamedata/packs/ZCPack.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/base/FindWidget.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"

namespace {
const char* const kFade = "Fade_Transition";
// Characters of a formatted label (the number formats hold one short line).
constexpr std::size_t kLabelLimit = 512;
}  // namespace

// The configuration object must exist, as it is dereferenced untested; the callers here test only
// gApp for null.
gcAppContext* screenApp() { return gcConfig::instance()->gApp; }

ZCWindowManager* screenWindows() {
    gcAppContext* app = screenApp();
    return app ? app->windowManager : nullptr;
}

gcGame* screenGame() {
    gcAppContext* app = screenApp();
    return app ? app->game : nullptr;
}

gcPlayer* screenPlayer() {
    gcAppContext* app = screenApp();
    // Null both without a current player and for one that is not a gcPlayer.
    return app ? dynamic_cast<gcPlayer*>(app->playerManager.current) : nullptr;
}

ZCPack* screenPack() {
    gcAppContext* app = screenApp();
    return app ? app->packRegistry.currentPack : nullptr;
}

ZCLevel* screenLevel() {
    ZCPack* pack = screenPack();
    return pack ? pack->currentLevel : nullptr;
}

bool inTutorialPack() {
    const ZCPack* pack = screenPack();
    return pack && pack->category == ZCPackRegistry::CATEGORY_TUTORIAL;
}

ZCWindow* openScreenWindow(const std::string& name, bool instant) {
    return openScreenWindow(screenWindows(), name, instant);
}

ZCWindow* openScreenWindow(ZCWindowManager* windows, const std::string& name, bool instant) {
    return windows ? windows->open(name, instant) : nullptr;
}

// Unlike hideScreenWindow, this also calls hide on a window that is already hiding.
bool hideOpenWindow(ZCWindowManager* windows, const std::string& name, bool instant) {
    ZCWindow* window = windows ? windows->findOpen(name) : nullptr;
    if (!window) return false;
    window->hide(instant);
    return true;
}

bool isScreenWindowShown(const std::string& name) {
    ZCWindowManager* windows = screenWindows();
    const ZCWindow* window = windows ? windows->findOpen(name) : nullptr;
    return window && window->showing && !window->hiding;
}

bool hideScreenWindow(const std::string& name, bool instant) {
    if (!isScreenWindowShown(name)) return false;
    // The unchecked calls rest on isScreenWindowShown, which has just found this window.
    screenWindows()->findOpen(name)->hide(instant);
    return true;
}

void hideWindowItself(ZCWindow& window) {
    if (window.showing && !window.hiding) window.hide(false);
}

void runScreenCommand(const std::string& command) {
    if (gcGame* game = screenGame()) game->onCommand(command);
}

void postScreenEvent(int id) {
    if (gcAppContext* app = screenApp()) app->dispatcher.post(ZEM::gEvent(id));
}

void runScreenAd(const std::string& placement) {
    if (gcGame* game = screenGame()) game->runAdPlacement(placement);
}

void startScreenFade(void* user, void (*switchScreens)(void* user)) {
    ZCWindowManager* windows = screenWindows();
    ZCWindow* fade = windows ? windows->findLoaded(kFade) : nullptr;
    if (!fade) {
        // Without the cut the switch still happens, only without cover.
        switchScreens(user);
        return;
    }
    // Set before open, as the closure has to be in place when the window is shown. `user` must
    // stay alive until then.
    fade->shownClosure = {user, switchScreens};
    windows->open(kFade, false);
}

void endScreenFade() {
    ZCWindowManager* windows = screenWindows();
    ZCWindow* fade = windows ? windows->findLoaded(kFade) : nullptr;
    if (!fade) return;
    // Cleared first, so a later showing of the fade cannot run the old switch with its old
    // pointer.
    fade->shownClosure = {};
    hideScreenWindow(kFade);
}

void fadeToLevelList(ZCWindow& window) {
    // The order keeps the change under the cover: the window leaves, the level list appears, then
    // the fade lifts.
    startScreenFade(&window, [](void* covered) {
        hideWindowItself(*static_cast<ZCWindow*>(covered));
        if (gcGame* game = screenGame()) game->showLevels(true);
        endScreenFade();
    });
}

ZEM::ZC_GUI_WLABEL* findWindowLabel(ZCWindow& window, int id) {
    return ZEM::findWidgetOfKind<ZEM::ZC_GUI_WLABEL>(window.gui->root, id, ZEM::GUI_KIND_WLABEL);
}

void setLabelText(ZEM::ZC_GUI_WLABEL* label, const std::wstring& text) {
    if (!label) return;
    label->text = text;
    label->font.reserve(static_cast<int>(text.size()));
}

void setLabelNumber(ZEM::ZC_GUI_WLABEL* label, std::wstring& format, unsigned number) {
    if (!label) return;
    // The first call saves the label's text as the format, since setLabelText overwrites it.
    // `Level %u` with 7 shows `Level 7`, and a later 8 still finds the placeholder. Each label
    // needs its own `format` variable, or it would show another label's text.
    if (format.empty()) format = label->text;
    std::vector<wchar_t> buffer(kLabelLimit + 1);
    formatWide(buffer.size(), buffer.data(), format.c_str(), number);
    setLabelText(label, buffer.data());
}

unsigned currentLevelNumber() {
    const ZCLevel* level = screenLevel();
    const ZCProperty* number = level ? level->properties.find("number") : nullptr;
    // 0 also stands for no level and for a level without the property.
    return number ? number->uintValue : 0u;
}
