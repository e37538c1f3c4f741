/*
 * Keeps two labels in step with the current player's hearts. The labels are looked up when the GUI
 * loads, and one refresh routine writes both, run before a show and again from the frame update
 * about once a second. A click takes a separate path: it opens a second window and hangs a closure
 * on it that unhooks itself and hides that window.
 */
#include "game/screens/bars/gcWindow_BarHealth.h"

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/player/gcPlayer.h"
#include "game/screens/ScreenWindowOps.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"

namespace {
const char* const kType = "GG_WINDOW_HEALTH";
const char* const kFeedback = "FeedBack_Heart";
}  // namespace

void gcWindow_BarHealth::onGuiLoaded(const pugi::xml_node&) {
    countLabel = findWindowLabel(*this, COUNT_ID);
    timeLabel = findWindowLabel(*this, TIME_ID);
    const gcAppContext* app = screenApp();
    // The label still holds its string key here. refreshHearts overwrites that text, so the lookup
    // has to come first.
    if (timeLabel && app) idleText = app->stringTable.lookupWide(wideToUtf8(timeLabel->text));
}

void gcWindow_BarHealth::onBeforeShow() { refreshHearts(); }

void gcWindow_BarHealth::update() {
    secondCounter += gAppCallbacks.frameDelta;
    if (secondCounter < 1.0f) return;
    // The part above one second is dropped, not carried over: steps of 0.4 refresh at 1.2, and the
    // next count starts from 0.
    secondCounter = 0.0f;
    refreshHearts();
}

void gcWindow_BarHealth::refreshHearts() {
    const gcPlayer* player = screenPlayer();
    if (!player) return;
    setLabelText(countLabel, std::to_wstring(player->health.count));
    setLabelText(timeLabel, player->health.countdown > 0.0 ? formatTime(player->health.countdown) : idleText);
}

void gcWindow_BarHealth::onFeedbackShown(void*) {
    ZCWindowManager* windows = screenWindows();
    // Unhooked before the hide, so that a later show of the same window does not call back into
    // this bar.
    if (ZCWindow* feedback = windows ? windows->findLoaded(kFeedback) : nullptr) feedback->shownClosure = {};
    hideScreenWindow(kFeedback);
}

void gcWindow_BarHealth::onControl(int) {
    if (ZCWindow* feedback = openScreenWindow(kFeedback)) feedback->shownClosure = {this, &gcWindow_BarHealth::onFeedbackShown};
}

ZCWindow* createBarHealthWindow() { return new gcWindow_BarHealth; }

bool registerBarHealthWindow() {
    gWindowTypes().add(kType, &createBarHealthWindow);
    return true;
}

namespace {
const bool kRegistered = registerBarHealthWindow();
}  // namespace
