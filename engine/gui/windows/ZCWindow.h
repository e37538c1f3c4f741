#pragma once
// The base of every screen and dialog: a widget tree built from a window file, an optional
// full-screen background, behaviours that animate the content, a click sound per widget, and a
// show and hide transition that slides, fades or jumps the whole window in and out. The window
// manager loads, opens, ticks, draws and feeds input to windows; subclasses override the hooks.
//
// A window file is an XML document whose first element is the window element (any name):
//   <window _type="G_WINDOW_CONFIRM" _name="Confirm_Exit" _typeOpen="SH_FADE" _typeClose="SH_FADE"
//           _typePos="POS_MIDDLE_SCREEN" _position="0.5 0.5" _timeShow="0.3" _timeHide="0.3"
//           _delayShow="0" _delayHide="0" _modal="1" _layer="50">
//     <GUI> ...widgets... </GUI>
//     <background START_COLOR="0 0 0 0" END_COLOR="160 0 0 0" SIZE="1024 768">group entry</background>
//     <bots> <bot><param key="type" value="move"/><param key="gui" value="3"/>...</bot> </bots>
//     <sounds> <item id="3" sound="click"/> </sounds>
//     <settings .../>
//   </window>
// "_timeShow" sets the hide time too, and is ignored for SH_MOMENTAL; "_layer" wins over
// "layer"; widget positions are relative to the window's resting place. The background stands
// at the screen's centre and does not move with the window: only its colour runs from
// START_COLOR to END_COLOR while the window shows, and back while it hides. Bot types: "move",
// "move_loop" and "animation" (an IMAGE) on one widget id, "show" and "hide" on ids separated by
// "|"; the bots start anew at every show. Sounds are looked up in the sound group "sounds".
//
// Lifecycle: loaded and placed; prepared (resources in) when opened; showing in transition
// (input refused) until the shown callback; shown; hiding (input refused, still ticked and drawn)
// until the hidden callback; closed (tick answers 0, the manager drops it from its open list).
// An unload asked for during a transition waits for the end of the next hide.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/app/ZCCallback.h"
#include "engine/core/events/Closure.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/geometry/ZS_TRANSFORM3_AUTO.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "engine/gui/base/ZS_GUI_EVENT.h"
#include "engine/gui/windows/ZE_POS_TYPE.h"
#include "engine/gui/windows/ZE_SHOW_TYPE.h"

class ZCWindowManager;

namespace ZEM {
class G_SPRITE;
class ZC_GUI_CONTAINER;
}  // namespace ZEM

class ZCWindow {
public:
    ZCWindow();
    // Frees the widget tree, the background, the live transform and every object of the
    // content bots, content objects and transition bots.
    virtual ~ZCWindow();
    ZCWindow(const ZCWindow&) = delete;
    ZCWindow& operator=(const ZCWindow&) = delete;

    // --- hooks, in their fixed order --------------------------------------------------------
    // The background, the widget tree, the content objects, then drawOverlay.
    virtual void draw();
    // Whether the window's drawing starts with an opaque picture over the whole screen, so that
    // nothing beneath it shows: shown and at rest, its background an opaque texture in an opaque
    // colour, centred on the screen unscaled and unrotated, at least the screen's size.
    bool coversScreen() const;
    // RESULT_STOP while in transition; otherwise the press walk, the content objects hear the
    // press, and a click goes to onControl. The answer is the reporting widget's event record
    // as a pointer-sized word, 0 when no widget reported.
    virtual std::intptr_t onMouseDown(int button);
    // Null while in transition; otherwise the release walk, the content objects hear it, and a
    // click plays its sound, goes to onControl and to the click closure. The event or null.
    virtual ZEM::ZS_GUI_EVENT* onMouseUp(int button);
    // Null while in transition; otherwise the content objects, then the move walk's event.
    virtual ZEM::ZS_GUI_EVENT* onMouseMove();
    // With the window element, before its children are read.
    virtual void onLoad(const pugi::xml_node& element) {}
    // With the "GUI" element, after the tree was built.
    virtual void onGuiLoaded(const pugi::xml_node& element) {}
    // With the "settings" (else "SETTINGS") element; not called without one.
    virtual void loadSettings(const pugi::xml_node& element) {}
    virtual void onBeforeShow() {}
    virtual int onShowStarted() { return 0; }
    virtual void onShown() {}
    virtual void onBeforeHide() {}
    virtual int onHideStarted() { return 0; }
    virtual void onHidden() {}
    virtual void onDeactivated() {}
    virtual void onActivated() {}
    // Re-reads what the window shows (the game calls it when its data changed).
    virtual void refresh() {}
    virtual void onPrepared() {}
    virtual void onUnloaded() {}
    virtual void drawOverlay() {}
    // Every frame while the window is open.
    virtual void update() {}
    // Once a second of accumulated frame steps.
    virtual void updatePerSecond() {}
    virtual void spareHook(std::uintptr_t, std::uintptr_t) {}
    // Every click of a widget of the window, with the widget's id.
    virtual void onControl(int id) = 0;
    // 0 when closed, else 2 (the manager drops a window that answers 0).
    virtual int tick();

    // --- operations -------------------------------------------------------------------------
    // Reads a window element (see the top of this file).
    void load(const pugi::xml_node& element);
    // Fixes the resting, show-from and hide-to places from the position type and the show and
    // close types, and puts the window at its show-from place.
    void computePlacement();
    // Loads the resources once until unloaded.
    void prepare();
    // Gives the resources back now (the manager's unload, or the end of a hide that waited for).
    void unloadNow();
    // Start the transitions (instant: without one); refused (0) while showing, respectively
    // while not showing. The answer is onShowStarted's (onHideStarted's), or the show-result
    // (hide-result) closure's when that is set.
    int show(bool instant);
    int hide(bool instant);
    // Rebuilds the content bots from the bot descriptions.
    void startContentBots();
    // The functions of the shown and hidden callbacks (user word: the window).
    static int onShowFinished(ZCCallback::Word window);
    static int onHideFinished(ZCCallback::Word window);
    // The step of a fade: the alpha of the whole widget tree (user word: the window).
    static void applyFadeAlpha(std::uintptr_t window, float* alpha);
    // The click sound of a widget id, empty when it has none.
    std::string clickSound(int id) const;

    ZCWindowManager* manager = nullptr;
    ZEM::ZC_GUI_CONTAINER* gui;  // owned; its root (id 0) hangs on the live transform
    ZEM::ZS_GUI_EVENT* lastEvent = nullptr;
    ZEM::G_SPRITE* background = nullptr;  // owned; null without a background element
    std::string name = "gWidnow";
    ZEM::ZS_TRANSFORM3_AUTO* liveTransform;  // owned; where the window is drawn now
    ZEM::ZS_TRANSFORM3_AUTO showFrom;
    ZEM::ZS_TRANSFORM3_AUTO target;  // where the window rests while shown
    ZEM::ZS_TRANSFORM3_AUTO hideTo;
    ZCObjectList contentBots;
    ZCObjectList contentObjects;  // objects a subclass adds, such as paged views
    ZEM::ZE_SHOW_TYPE openType = ZEM::SH_MOVE_DOWN;
    ZEM::ZE_SHOW_TYPE closeType = ZEM::SH_MOVE_DOWN;
    ZEM::ZE_POS_TYPE posType = ZEM::POS_MIDDLE_SCREEN;
    bool closed = false;
    bool modal = false;
    bool showing = false;
    bool prepared = false;
    bool inTransition = false;
    bool hiding = false;  // from hide until the end of that hide
    bool unloadRequested = false;
    std::uint32_t layer = 0;
    float showTime = 0.5f;
    float hideTime = 0.5f;
    float showDelay = 0.0f;
    float hideDelay = 0.0f;
    std::uint32_t backgroundStartColor = 0xFFFFFFFFu;
    std::uint32_t backgroundEndColor = 0xFFFFFFFFu;
    std::vector<ZCPropertyMap> botDescriptions;
    ZCObjectList transitionBots;
    ZCCallback hiddenCallback;
    ZCCallback shownCallback;
    std::map<int, std::string> sounds;
    float secondsAccumulator = 0.0f;

    // The user's closures, each called only when its function is set.
    Closure<int> clickClosure;                     // (user, widget id)
    Closure<> beforeShowClosure;
    ResultClosure<int> showResultClosure;
    Closure<> shownClosure;
    Closure<> beforeHideClosure;
    ResultClosure<int> hideResultClosure;
    Closure<> hiddenClosure;
    Closure<> deactivatedClosure;
    Closure<> activatedClosure;
    Closure<const std::string&> clickSoundClosure;  // (user, sound name)

private:
    // Deletes the transition bots, except one that is running now.
    void clearTransitionBots();
    // Brings every other transition bot to its end at once (position, alpha, background).
    void settleTransitionBots();
    void readBackground(const pugi::xml_node& element);
    void readBots(const pugi::xml_node& element);
    void readSounds(const pugi::xml_node& element);
    // Adds the behaviour of one bot description to the content bots.
    void startBot(const ZCPropertyMap& description);
    // Puts the live transform at the show-from place.
    void placeAtShowFrom();
    // A window that faded out comes back whole: its tree's alpha goes back to 1.
    void restoreAlpha();
    // The background's colour runs to `to` (from `from`) over `duration` after `delay`.
    void startBackgroundFade(std::uint32_t from, std::uint32_t to, float duration, float delay);
};
