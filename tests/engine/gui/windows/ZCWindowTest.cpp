/*
 * Checks a single window without a manager: what it reads from its XML, where it stands, how it
 * shows and hides over time, and how it passes input, ticks and drawing to its widget tree and
 * content objects. Windows are built from XML strings, and in most tests they write their hooks
 * into the fixture's log. Time moves only through tick(), so the usual course is to build, clear
 * the log, show, tick until the transition is over, and then look at state and log. Many tests are
 * tables whose rows give the XML attributes and the values expected from them.
 */
#include "engine/gui/windows/ZCWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/behaviours/second_generation/ZCBot_Animation.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "tests/engine/gui/windows/WindowFixture.h"

namespace {

using wtest::LogObject;
using wtest::LogWindow;
using wtest::makeWindow;

// Adds nothing to the shared scene; it gives these tests their own suite name.
class Window : public wtest::WindowScene {};

TEST_F(Window, ReadsTheWindowElementsAttributes) {
    struct Case {
        const char* attributes;
        const char* name;
        ZEM::ZE_SHOW_TYPE open, close;
        ZEM::ZE_POS_TYPE pos;
        float showTime, hideTime, showDelay, hideDelay;
        std::uint32_t layer;
    };
    // The first row shows the defaults, and the others change a few values. In the row with
    // _typeClose='SH_MOMENTAL' the hide time is 2, not 1: the show time sets both, and _timeHide
    // is ignored for a window that jumps out. Text that is no number reads as 0, and so does an
    // empty time. Unknown type names fall back to SH_OTHER and POS_SCREEN_FRACTION, not to the
    // defaults of a missing attribute.
    const Case cases[] = {
        {"", "gWidnow", ZEM::SH_MOVE_DOWN, ZEM::SH_MOVE_DOWN, ZEM::POS_MIDDLE_SCREEN, 0.5f, 0.5f, 0, 0, 0},
        {"_name='Title' _typeOpen='SH_FADE' _typeClose='SH_MOVE_UP'", "Title", ZEM::SH_FADE, ZEM::SH_MOVE_UP,
         ZEM::POS_MIDDLE_SCREEN, 0.5f, 0.5f, 0, 0, 0},
        {"_typeOpen='SH_MOVE_LEFT' _typeClose='SH_MOVE_RIGHT' _typePos='POS_IN_PIX'", "gWidnow", ZEM::SH_MOVE_LEFT,
         ZEM::SH_MOVE_RIGHT, ZEM::POS_IN_PIX, 0.5f, 0.5f, 0, 0, 0},
        {"_typeOpen='sh_fade' _typeClose='' _typePos='anywhere'", "gWidnow", ZEM::SH_OTHER, ZEM::SH_OTHER,
         ZEM::POS_SCREEN_FRACTION, 0.5f, 0.5f, 0, 0, 0},
        // The show time sets the hide time too, unless the window jumps in.
        {"_timeShow='2'", "gWidnow", ZEM::SH_MOVE_DOWN, ZEM::SH_MOVE_DOWN, ZEM::POS_MIDDLE_SCREEN, 2, 2, 0, 0, 0},
        {"_timeShow='2' _timeHide='1'", "gWidnow", ZEM::SH_MOVE_DOWN, ZEM::SH_MOVE_DOWN, ZEM::POS_MIDDLE_SCREEN, 2, 1, 0, 0, 0},
        {"_typeOpen='SH_MOMENTAL' _timeShow='2'", "gWidnow", ZEM::SH_MOMENTAL, ZEM::SH_MOVE_DOWN,
         ZEM::POS_MIDDLE_SCREEN, 0.5f, 0.5f, 0, 0, 0},
        {"_typeClose='SH_MOMENTAL' _timeShow='2' _timeHide='1'", "gWidnow", ZEM::SH_MOVE_DOWN, ZEM::SH_MOMENTAL,
         ZEM::POS_MIDDLE_SCREEN, 2, 2, 0, 0, 0},
        {"_timeShow='' _delayShow='0.25' _delayHide='x'", "gWidnow", ZEM::SH_MOVE_DOWN, ZEM::SH_MOVE_DOWN,
         ZEM::POS_MIDDLE_SCREEN, 0, 0, 0.25f, 0, 0},
        // "_layer" is read after "layer" and wins.
        {"layer='3'", "gWidnow", ZEM::SH_MOVE_DOWN, ZEM::SH_MOVE_DOWN, ZEM::POS_MIDDLE_SCREEN, 0.5f, 0.5f, 0, 0, 3},
        {"layer='3' _layer='7'", "gWidnow", ZEM::SH_MOVE_DOWN, ZEM::SH_MOVE_DOWN, ZEM::POS_MIDDLE_SCREEN, 0.5f, 0.5f, 0, 0, 7},
        {"_layer='7' layer='3'", "gWidnow", ZEM::SH_MOVE_DOWN, ZEM::SH_MOVE_DOWN, ZEM::POS_MIDDLE_SCREEN, 0.5f, 0.5f, 0, 0, 7},
        {"layer='3' _layer='x'", "gWidnow", ZEM::SH_MOVE_DOWN, ZEM::SH_MOVE_DOWN, ZEM::POS_MIDDLE_SCREEN, 0.5f, 0.5f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<LogWindow> w(makeWindow(std::string("<window ") + c.attributes + "/>"));
        EXPECT_EQ(w->name, c.name);
        EXPECT_EQ(w->openType, c.open);
        EXPECT_EQ(w->closeType, c.close);
        EXPECT_EQ(w->posType, c.pos);
        EXPECT_FLOAT_EQ(w->showTime, c.showTime);
        EXPECT_FLOAT_EQ(w->hideTime, c.hideTime);
        EXPECT_FLOAT_EQ(w->showDelay, c.showDelay);
        EXPECT_FLOAT_EQ(w->hideDelay, c.hideDelay);
        EXPECT_EQ(w->layer, c.layer);
        EXPECT_FALSE(w->modal);
        // Loading alone must leave a window at rest: not closed, not showing, not prepared and in
        // no transition.
        EXPECT_FALSE(w->closed || w->showing || w->prepared || w->inTransition);
    }
}

TEST_F(Window, ModalByTheFirstCharacter) {
    // The first character decides: 1, t, T, y and Y mean true. "Yes" counts by its Y, while " 1"
    // is false because the leading blank is not skipped.
    const std::pair<const char*, bool> cases[] = {{"1", true},  {"t", true},    {"T", true},  {"y", true},
                                                  {"Yes", true}, {"0", false},  {"f", false}, {"no", false},
                                                  {"", false},  {" 1", false}};
    for (const auto& [value, modal] : cases) {
        SCOPED_TRACE(value);
        std::unique_ptr<LogWindow> w(makeWindow(std::string("<window _modal='") + value + "'/>"));
        EXPECT_EQ(w->modal, modal);
    }
}

TEST_F(Window, ReadsItsChildrenAfterOnLoad) {
    // Mixed in are the cases the checks below look for: two sounds for id 4, an item without an
    // id, a sound element that is not called item, and bot elements with arbitrary names.
    const std::string xml = std::string("<window _name='Main'>"
                                        "<GUI><BUTTON5 ID='3' TEXTURE='") + guitest::kButton + "'/><BUTTON5 ID='4' TEXTURE='" +
                            guitest::kButton +
                            "'/></GUI>"
                            "<background START_COLOR='0 0 0 0' END_COLOR='160 0 0 0' SIZE='1024 768'>" +
                            guitest::kPanelMid +
                            "</background>"
                            "<bots><b><param key='type' value='move'/><param key='gui' value='3'/></b><x/></bots>"
                            "<sounds><item id='3' sound='click'/><item id='4' sound='x'/><item id='4' sound='levelwin'/>"
                            "<item sound='none'/><other id='5' sound='no'/></sounds>"
                            "<SETTINGS a='1'/>"
                            "</window>";
    std::unique_ptr<LogWindow> w(makeWindow(xml, &log));
    // The order matters to a window class that overrides these hooks: it is told of the load
    // first, then of its GUI, and of its settings last.
    EXPECT_EQ(log, (wtest::Log{"load Main", "gui GUI 2 Main", "settings SETTINGS Main"}));
    // The tree hangs on the live transform, so moving that one transform moves all widgets of the
    // window.
    EXPECT_EQ(w->gui->root->transform->parent, w->liveTransform);
    ASSERT_NE(dynamic_cast<ZEM::ZC_GUI_BUTTON5*>(w->gui->root->findById(4)), nullptr);
    // Every child of "bots" counts, whatever its name, so the empty <x/> gives a description too.
    EXPECT_EQ(w->botDescriptions.size(), 2u);
    EXPECT_EQ(w->botDescriptions[0].find("type")->text, "move");
    EXPECT_EQ(w->clickSound(3), "click");
    // Of two items with the same id the later one wins. An item without an id is filed under 0,
    // and a child not named item is skipped, so id 5 has no sound and gives an empty string.
    EXPECT_EQ(w->clickSound(4), "levelwin");
    EXPECT_EQ(w->clickSound(0), "none");
    EXPECT_EQ(w->clickSound(5), "");

    ASSERT_NE(w->background, nullptr);
    EXPECT_FLOAT_EQ(w->background->width(), 1024.0f);
    EXPECT_FLOAT_EQ(w->background->height(), 768.0f);
    EXPECT_EQ(w->backgroundStartColor, 0x00000000u);
    // The four numbers are alpha, red, green and blue: 160 is 0xA0 and lands in the top byte,
    // which gives 0xA0000000. Before the first show the mesh carries the start colour.
    EXPECT_EQ(w->backgroundEndColor, 0xA0000000u);
    EXPECT_EQ(w->background->mesh().vertices[0].color, 0x00000000u);
    EXPECT_FLOAT_EQ(w->background->transform()->position.x, 512.0f);
    EXPECT_FLOAT_EQ(w->background->transform()->position.y, 384.0f);
    EXPECT_FLOAT_EQ(w->background->transform()->pivot.x, 512.0f);  // anchored at its middle
    EXPECT_EQ(w->background->transform()->parent, nullptr);         // it does not move with the window

    // "settings" is taken before "SETTINGS"; without either the hook is not called.
    log.clear();
    std::unique_ptr<LogWindow> both(makeWindow("<window _name='B'><SETTINGS/><settings/></window>", &log));
    EXPECT_EQ(logged("settings"), wtest::Log{"settings settings B"});
    log.clear();
    // "Settings" matches neither of the two accepted spellings, so the hook is not called.
    std::unique_ptr<LogWindow> none(makeWindow("<window _name='N'><Settings/></window>", &log));
    EXPECT_TRUE(logged("settings").empty());
    EXPECT_EQ(none->background, nullptr);
}

TEST_F(Window, PlacesItselfByPositionAndTransitionTypes) {
    struct Case {
        const char* attributes;
        float targetX, targetY, fromX, fromY, toX, toY;
    };
    // The screen is 1024 by 768, so the middle is 512, 384. A move starts or ends at minus one or
    // three times the target along its axis: for y 384 that is -384 and 1152, for y 576 it is -576
    // and 1728. The other coordinate stays. A _position is ignored while the window is placed in
    // the middle of the screen.
    const Case cases[] = {
        {"_typeOpen='SH_MOVE_UP' _typeClose='SH_MOVE_UP'", 512, 384, 512, 1152, 512, -384},
        {"_typeOpen='SH_MOVE_DOWN' _typeClose='SH_MOVE_DOWN'", 512, 384, 512, -384, 512, 1152},
        {"_typeOpen='SH_MOVE_LEFT' _typeClose='SH_MOVE_LEFT'", 512, 384, 1536, 384, -512, 384},
        {"_typeOpen='SH_MOVE_RIGHT' _typeClose='SH_MOVE_RIGHT'", 512, 384, -512, 384, 1536, 384},
        {"_typeOpen='SH_FADE' _typeClose='SH_MOMENTAL'", 512, 384, 512, 384, 512, 384},
        {"_typeOpen='SH_ELSE' _typeClose='SH_FADE' _position='0.1 0.1'", 512, 384, 512, 384, 512, 384},
        {"_typePos='POS_SCREEN_FRACTION' _position='0.25 0.75'", 256, 576, 256, -576, 256, 1728},
        // Points in pixels have no fractions: their moves start and end at the screen's origin,
        // while a window that fades or jumps in keeps its point.
        {"_typePos='POS_IN_PIX' _position='100 200'", 100, 200, 0, 0, 0, 0},
        {"_typePos='POS_IN_PIX' _position='100 200' _typeOpen='SH_FADE' _typeClose='SH_FADE'", 100, 200, 100, 200, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<LogWindow> w(makeWindow(std::string("<window ") + c.attributes + "/>"));
        EXPECT_FLOAT_EQ(w->target.position.x, c.targetX);
        EXPECT_FLOAT_EQ(w->target.position.y, c.targetY);
        EXPECT_FLOAT_EQ(w->showFrom.position.x, c.fromX);
        EXPECT_FLOAT_EQ(w->showFrom.position.y, c.fromY);
        EXPECT_FLOAT_EQ(w->hideTo.position.x, c.toX);
        EXPECT_FLOAT_EQ(w->hideTo.position.y, c.toY);
        // Before its first show the window already stands at its show-from place.
        EXPECT_FLOAT_EQ(w->liveTransform->position.x, c.fromX);
        EXPECT_FLOAT_EQ(w->liveTransform->position.y, c.fromY);
    }
}

// Where the window stands and how opaque it is after each frame of 0.25 s of a 0.5 s show, and
// when the shown hooks run. A move or fade spends its first frame starting, one frame behind the
// shown timer: the frame that runs the shown hooks puts the window whole in its place.
TEST_F(Window, ShowTransitionsOverFixedSteps) {
    struct Case {
        const char* attributes;
        bool instant;
        float y[4];      // the live y after frames 1 to 4
        float alpha[4];  // the tree's alpha after frames 1 to 4
        int shownAfter;  // the frame whose tick ran the shown hooks
    };
    // The shown hooks run in the frame in which delay plus show time have passed. The delayed move
    // needs 0.25 + 0.5 = 0.75 s, which is frame 3; without the delay it is frame 2. Instant shows
    // and SH_MOMENTAL count the delay alone, so a delay of 0.5 gives frame 2 and one of 0.25 frame
    // 1.
    const Case cases[] = {
        {"_typeOpen='SH_MOVE_DOWN'", false, {-384, 384, 384, 384}, {1, 1, 1, 1}, 2},
        {"_typeOpen='SH_MOVE_UP'", false, {1152, 384, 384, 384}, {1, 1, 1, 1}, 2},
        {"_typeOpen='SH_FADE'", false, {384, 384, 384, 384}, {0, 1, 1, 1}, 2},
        {"_typeOpen='SH_UNKNOWN'", false, {384, 384, 384, 384}, {1, 1, 1, 1}, 2},
        // An instant show waits at (-1000, -1000) for its delay, then jumps; so does SH_MOMENTAL.
        {"_typeOpen='SH_MOVE_DOWN' _delayShow='0.5'", true, {-1000, 384, 384, 384}, {1, 1, 1, 1}, 2},
        {"_typeOpen='SH_MOMENTAL' _delayShow='0.25'", false, {384, 384, 384, 384}, {1, 1, 1, 1}, 1},
        {"_typeOpen='SH_FADE'", true, {384, 384, 384, 384}, {1, 1, 1, 1}, 1},
        // A delayed move waits at its show-from place.
        {"_typeOpen='SH_MOVE_DOWN' _delayShow='0.25'", false, {-384, -384, 384, 384}, {1, 1, 1, 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        log.clear();
        std::unique_ptr<LogWindow> w(
            makeWindow(std::string("<window _name='W' _timeShow='0.5' ") + c.attributes + "/>", &log));
        // Drops the lines written while the window was built, so the comparison below sees just
        // what show() causes.
        log.clear();
        // An accepted show hands on the answer of its start, 7 for the test window. A refused one
        // answers 0.
        EXPECT_EQ(w->show(c.instant), 7);
        EXPECT_TRUE(w->showing && w->inTransition);
        EXPECT_EQ(log, (wtest::Log{"before show W", "show started W"}));
        for (int frame = 1; frame <= 4; ++frame) {
            SCOPED_TRACE(frame);
            tick(*w, 0.25f);
            EXPECT_FLOAT_EQ(w->liveTransform->position.y, c.y[frame - 1]);
            EXPECT_FLOAT_EQ(w->gui->root->alpha, c.alpha[frame - 1]);
            // The transition flag falls in the same frame in which the shown hooks run, and the
            // hooks run once: the count stays at 1 for the remaining frames.
            EXPECT_EQ(w->inTransition, frame < c.shownAfter);
            EXPECT_EQ(logged("shown").size(), frame < c.shownAfter ? 0u : 1u);
        }
        EXPECT_FLOAT_EQ(w->liveTransform->position.x, 512.0f);
    }
}

TEST_F(Window, HideTransitionsEndClosedAtTheShowFromPlace) {
    struct Case {
        const char* attributes;
        bool instant;
        float y[2];  // after frames 1 and 2 of 0.25 s
        float alpha[2];
    };
    // All rows open with SH_MOVE_DOWN, so they end at its show-from y of -384, even the first,
    // whose own hide would lead to 1152. A fade starts one frame late, so after 0.5 s only 0.25 s
    // of it have run and the alpha stops at 0.5. The last row is instant and spends the two frames
    // on its delay.
    const Case cases[] = {
        {"_typeClose='SH_MOVE_DOWN'", false, {384, -384}, {1, 1}},  // the hide ends in frame 2
        {"_typeClose='SH_FADE'", false, {384, -384}, {1, 0.5f}},
        {"_typeClose='SH_MOVE_UP' _delayHide='0.5'", true, {384, -384}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        log.clear();
        std::unique_ptr<LogWindow> w(
            makeWindow(std::string("<window _name='W' _timeShow='0.5' _typeOpen='SH_MOVE_DOWN' ") + c.attributes + "/>", &log));
        // An instant show without a delay is over after one tick, which gives a window that is
        // fully open when the hide starts.
        w->show(true);
        tick(*w, 0.25f);
        ASSERT_FALSE(w->inTransition);
        log.clear();
        EXPECT_EQ(w->hide(c.instant), 8);
        EXPECT_EQ(log, (wtest::Log{"before hide W", "hide started W"}));
        // The window still counts as showing while it hides; the flag falls when the hide has
        // ended.
        EXPECT_TRUE(w->showing && w->inTransition && w->hiding);
        tick(*w, 0.25f);
        EXPECT_FLOAT_EQ(w->liveTransform->position.y, c.y[0]);
        EXPECT_FLOAT_EQ(w->gui->root->alpha, c.alpha[0]);
        EXPECT_FALSE(w->closed);
        // The steps of the helper are written out here because the answer of the window's own tick
        // is needed: 0 once it is closed.
        gAppCallbacks.frameDelta = 0.25f;
        EXPECT_EQ(w->tick(), 0);
        EXPECT_TRUE(w->closed);
        EXPECT_FALSE(w->showing || w->inTransition || w->hiding);
        EXPECT_FLOAT_EQ(w->liveTransform->position.y, c.y[1]);
        EXPECT_FLOAT_EQ(w->gui->root->alpha, c.alpha[1]);
        EXPECT_EQ(logged("hidden"), wtest::Log{"hidden W"});
        EXPECT_EQ(w->tick(), 0);  // closed from now on
        // Hiding a window that does not show does nothing.
        log.clear();
        EXPECT_EQ(w->hide(false), 0);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(Window, TheBackgroundFadesInAndOutWithoutMoving) {
    std::unique_ptr<LogWindow> w(makeWindow(std::string("<window _timeShow='0.5'><background START_COLOR='0 0 0 0' "
                                                        "END_COLOR='160 10 20 30'>") +
                                            guitest::kPanelMid + "</background></window>"));
    w->show(false);
    // The first frame of the fade just starts it, so the alpha is still 0. The second reaches the
    // end of the 0.5 s and sets the full 160, which is 0xA0.
    const std::uint32_t alphas[] = {0x00, 0xA0, 0xA0};  // whole from the frame the window is shown
    for (std::uint32_t alpha : alphas) {
        tick(*w, 0.25f);
        EXPECT_EQ(w->background->mesh().vertices[0].color >> 24, alpha);
    }
    // The end colour '160 10 20 30' in hexadecimal is A0, 0A, 14, 1E. Another corner is read here,
    // so the colour is known to reach more than the first vertex.
    EXPECT_EQ(w->background->mesh().vertices[3].color, 0xA00A141Eu);
    // The window itself moves down into place during this show, while the background keeps the
    // middle of the screen.
    EXPECT_FLOAT_EQ(w->background->transform()->position.y, 384.0f);
    w->hide(false);
    // Starting the hide changes nothing yet. The first frame leaves the alpha at 0xA0, and the
    // second has gone half the way back to 0, from 160 to 80, which is 0x50. There it stays, as
    // the hide has ended.
    EXPECT_EQ(w->background->mesh().vertices[0].color, 0xA00A141Eu);
    tick(*w, 0.25f);
    EXPECT_EQ(w->background->mesh().vertices[0].color >> 24, 0xA0u);
    tick(*w, 0.25f);
    EXPECT_EQ(w->background->mesh().vertices[0].color >> 24, 0x50u);
}

// A window that faded out comes back whole, whatever its next show.
TEST_F(Window, AWindowThatFadedOutComesBackOpaque) {
    struct Case {
        const char* attributes;
        bool instantAgain;
    };
    // The next shows are a move, a jump and an instant show: three ways in that run no fade which
    // would bring the alpha back by itself.
    const Case cases[] = {
        {"_typeOpen='SH_MOVE_DOWN' _typeClose='SH_FADE'", false},
        {"_typeOpen='SH_MOMENTAL' _typeClose='SH_FADE'", false},
        {"_typeOpen='SH_FADE' _typeClose='SH_FADE'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<LogWindow> w(makeWindow(std::string("<window _timeShow='0.5' ") + c.attributes + "/>", &log));
        guitest::ProbeWidget* probe = w->addProbe(3);
        w->show(true);
        tick(*w, 0.25f);
        w->hide(false);
        tick(*w, 0.25f, 2);
        ASSERT_TRUE(w->closed);
        // Makes sure the fade really left the widget partly transparent; otherwise the checks
        // after the second show would pass without proving anything.
        ASSERT_LT(probe->alpha, 1.0f);
        w->show(c.instantAgain);
        // Checked before any tick: show() itself has to restore the alpha, for the root and for
        // the widgets beneath it.
        EXPECT_FLOAT_EQ(w->gui->root->alpha, 1.0f);
        EXPECT_FLOAT_EQ(probe->alpha, 1.0f);
    }
}

// A hide that begins while the window still shows: the show's end runs the shown hooks, but the
// window keeps refusing input until the hide has ended.
TEST_F(Window, AHideDuringTheShowKeepsInputRefused) {
    std::unique_ptr<LogWindow> w(makeWindow("<window _name='W' _timeShow='0.5'/>", &log));
    int shownCalls = 0;
    w->shownClosure = {&shownCalls, [](void* calls) { ++*static_cast<int*>(calls); }};
    w->show(false);
    // The show would end at 0.5 s. The hide starts at 0.25 s with the same length and ends at 0.75
    // s, so the next tick ends the show in the middle of the hide, and the one after it ends the
    // hide.
    tick(*w, 0.25f);
    w->hide(false);
    tick(*w, 0.25f);
    EXPECT_EQ(logged("shown"), wtest::Log{"shown W"});
    EXPECT_EQ(shownCalls, 1);
    EXPECT_TRUE(w->inTransition);
    // A press is swallowed during the transition, a release is left for other windows. Here the
    // hide keeps that state up after the shown hooks have run.
    EXPECT_EQ(w->onMouseDown(1), ZEM::RESULT_STOP);
    EXPECT_EQ(w->onMouseUp(1), nullptr);
    tick(*w, 0.25f);
    EXPECT_TRUE(w->closed);
    EXPECT_FALSE(w->inTransition);
    EXPECT_EQ(logged("hidden"), wtest::Log{"hidden W"});
    // Shown again, it takes input once the show is over.
    w->show(true);
    tick(*w, 0.1f);
    EXPECT_FALSE(w->inTransition);
    EXPECT_EQ(w->onMouseDown(1), 0);
}

TEST_F(Window, TheClosuresRunAfterTheHooksAndTheirResultsWin) {
    std::unique_ptr<LogWindow> w(makeWindow("<window _name='W' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL'/>", &log));
    // One lambda serves four closures. The lines from the hooks before it tell which one has run.
    auto note = [](void* log) { static_cast<wtest::Log*>(log)->push_back("closure"); };
    w->beforeShowClosure = {&log, note};
    w->shownClosure = {&log, note};
    w->beforeHideClosure = {&log, note};
    w->hiddenClosure = {&log, note};
    w->showResultClosure = {&log, [](void*) { return 41; }};
    w->hideResultClosure = {&log, [](void*) { return 42; }};
    log.clear();
    // The window's own start answers 7, as the transition tests show; a result closure replaces
    // that answer. Both result closures write nothing, so they do not appear in the log below.
    EXPECT_EQ(w->show(false), 41);
    EXPECT_EQ(w->show(false), 0);  // refused while showing
    tick(*w, 0.1f);
    EXPECT_EQ(w->hide(false), 42);
    tick(*w, 0.1f);
    // At each of the four points the window's own hook comes first and its closure directly after
    // it. The refused second show has left no line.
    EXPECT_EQ(log, (wtest::Log{"before show W", "closure", "show started W", "shown W", "closure", "before hide W",
                               "closure", "hide started W", "hidden W", "closure"}));
}

TEST_F(Window, InputReachesTheTreeAndTheContentObjects) {
    std::unique_ptr<LogWindow> w(
        makeWindow("<window _name='W' _typeOpen='SH_MOVE_DOWN'><sounds><item id='3' sound='click'/></sounds></window>", &log));
    guitest::ProbeWidget* clicker = w->addProbe(3);
    guitest::ProbeWidget* other = w->addProbe(4);
    w->contentObjects.add(new LogObject(&log));
    w->clickClosure = {&log, [](void* log, int id) { static_cast<wtest::Log*>(log)->push_back("click " + std::to_string(id)); }};
    w->clickSoundClosure = {&log, [](void* log, const std::string& sound) {
                                static_cast<wtest::Log*>(log)->push_back("sound '" + sound + "'");
                            }};
    w->show(false);
    // Presses during the show are taken and go nowhere; releases and moves are not taken.
    log.clear();
    // The second press gets the same answer, so the first one has not used anything up.
    EXPECT_EQ(w->onMouseDown(1), ZEM::RESULT_STOP);
    EXPECT_EQ(w->onMouseDown(1), ZEM::RESULT_STOP);
    EXPECT_EQ(w->onMouseUp(1), nullptr);
    EXPECT_EQ(w->onMouseMove(), nullptr);
    EXPECT_TRUE(log.empty());
    // Two steps of 0.5 s are enough to finish a show of the default 0.5 s.
    tick(*w, 0.5f, 2);
    ASSERT_FALSE(w->inTransition);

    // A click on release: its sound, onControl, then the click closure.
    log.clear();
    clicker->releaseCode = ZEM::GUI_EVENT_CLICK;
    // The answer is the address of the event inside the widget, not a copy, and both the window
    // and its GUI remember that address.
    EXPECT_EQ(w->onMouseUp(1), &clicker->event);
    EXPECT_EQ(w->lastEvent, &clicker->event);
    EXPECT_EQ(w->gui->lastEvent, &clicker->event);
    // Widget 4 does not hear the release, as widget 3 has taken it, but the content object does,
    // and before the click is handled. The sound comes first, then the window's own hook, then the
    // closure.
    EXPECT_EQ(log, (wtest::Log{"release 3", "object released 1", "sound 'click'", "control 3 W", "click 3"}));
    // The click sound closure hears an empty name for a widget without a sound.
    log.clear();
    // Widget 3 has to be silent, or the walk through the tree would end there and widget 4 would
    // not be asked. Widget 4 has no entry under sounds.
    clicker->releaseCode = guitest::ProbeWidget::SILENT;
    other->releaseCode = ZEM::GUI_EVENT_CLICK;
    w->onMouseUp(2);
    EXPECT_EQ(logged("sound"), wtest::Log{"sound ''"});
    // Another code reaches no hook.
    log.clear();
    other->releaseCode = ZEM::GUI_EVENT_HOVER;
    // The event is still returned to the caller, though the window does not treat it as a click.
    EXPECT_EQ(w->onMouseUp(1), &other->event);
    EXPECT_TRUE(logged("control").empty());

    // A press answers the event's address as a word (a switch clicks on the press).
    log.clear();
    other->pressCode = ZEM::GUI_EVENT_CLICK;
    // The answer of a press is one integer with three meanings: 0 for not taken, RESULT_STOP for
    // swallowed, or the address of an event. Unlike on a release, the log shows no sound and no
    // click closure, just the window's hook.
    EXPECT_EQ(w->onMouseDown(1), reinterpret_cast<std::intptr_t>(&other->event));
    EXPECT_EQ(log, (wtest::Log{"press 3", "press 4", "object pressed 1", "control 4 W"}));
    // Back to silent, so that the next press finds no taker and answers 0.
    other->pressCode = guitest::ProbeWidget::SILENT;
    EXPECT_EQ(w->onMouseDown(1), 0);

    // The content objects hear a move before the tree.
    log.clear();
    EXPECT_EQ(w->onMouseMove(), nullptr);
    EXPECT_EQ(log, (wtest::Log{"object moved", "move 3", "move 4"}));
}

TEST_F(Window, TicksRunWhileOpenAndTheSecondHookEveryAccumulatedSecond) {
    std::unique_ptr<LogWindow> w(makeWindow("<window _name='W' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL'/>", &log));
    w->addProbe(3);
    w->contentObjects.add(new LogObject(&log));
    w->show(false);
    log.clear();
    std::vector<int> fired;
    for (int frame = 1; frame <= 8; ++frame) {
        gAppCallbacks.frameDelta = 0.3f;
        // An open window answers 2 for a tick and a closed one 0, which is how the caller can tell
        // when it is done.
        EXPECT_EQ(w->tick(), 2);
        if (!logged("per second").empty()) fired.push_back(frame);
        log.clear();
    }
    // Four steps of 0.3 s make 1.2 s, the first sum to reach a second. Then the count restarts at
    // 0: if the spare 0.2 s were kept, 0.2 + 0.9 = 1.1 s would fire the hook in frame 7 already.
    EXPECT_EQ(fired, (std::vector<int>{4, 8}));  // 1.2 s each, the remainder dropped

    w->tick();
    EXPECT_EQ(log, (wtest::Log{"update 3", "object tick"}));
    // The frame in which the hide ends answers 0 and runs no more of the window.
    w->hide(false);
    log.clear();
    EXPECT_EQ(w->tick(), 0);
    // The hidden hook runs before the widgets are updated. The content object is not ticked any
    // more, so it must not rely on a tick in the closing frame.
    EXPECT_EQ(log, (wtest::Log{"hidden W", "update 3"}));
    log.clear();
    EXPECT_EQ(w->tick(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(Window, PreparingAndUnloadingAtTheEndOfAHide) {
    std::unique_ptr<LogWindow> w(makeWindow(std::string("<window _name='W' _timeShow='0.5'><background>") +
                                                guitest::kPanelMid + "</background></window>",
                                            &log));
    w->addProbe(3);
    w->contentObjects.add(new LogObject(&log));
    log.clear();
    w->prepare();
    // The second call must do nothing; the log below holds one pass of widgets, content objects
    // and hook.
    w->prepare();
    EXPECT_EQ(log, (wtest::Log{"load 3", "object prepare", "prepared W"}));
    EXPECT_TRUE(w->background->hasRealTexture());

    // Asked for during a show, the unload waits for the end of the next hide.
    w->show(false);
    // Sets the flag directly, the same one the manager sets when it is asked to unload a window in
    // transition.
    w->unloadRequested = true;
    // These 0.75 s go past the end of the 0.5 s show. The window stays prepared, as the end of a
    // show does not serve the request.
    tick(*w, 0.25f, 3);
    EXPECT_TRUE(w->prepared);
    log.clear();
    w->hide(false);
    tick(*w, 0.25f, 2);
    EXPECT_FALSE(w->prepared || w->unloadRequested);
    // Takes out the lines that come with every frame, so that the rest can be compared as one
    // exact sequence. The unload follows the hidden hook.
    std::erase_if(log, [](const std::string& line) { return line == "update 3" || line == "object tick" || line == "per second W"; });
    EXPECT_EQ(log, (wtest::Log{"before hide W", "hide started W", "hidden W", "unload 3", "object release", "unloaded W"}));
    EXPECT_FALSE(w->background->hasRealTexture());

    // A hidden hook that shows the window again keeps the request for the next hide.
    w->prepare();
    w->show(true);
    tick(*w, 0.1f);
    // The closure gets the window as its user pointer; the window lives until the end of the test,
    // so the pointer stays valid. It shows the window again from inside the end of the hide, and
    // unloading then would take the resources from a window that is showing.
    w->hiddenClosure = {w.get(), [](void* window) { static_cast<LogWindow*>(window)->show(false); }};
    w->unloadRequested = true;
    w->hide(true);
    tick(*w, 0.1f);
    EXPECT_TRUE(w->prepared && w->unloadRequested && w->showing);
}

TEST_F(Window, ContentBotsComeFromTheBotDescriptionsAtEveryShow) {
    // All types get the same parameters, whether they use them or not. The last description in the
    // list is written by hand because it has to lack the "gui" entry.
    auto bot = [](const std::string& type, const std::string& gui) {
        return "<bot><param key='type' value='" + type + "'/><param key='gui' value='" + gui +
               "'/><param key='position_begin' value='10 20 0'/><param key='position_end' value='30 40 0'/>"
               "<param key='time' value='1'/></bot>";
    };
    const std::string xml = std::string("<window _typeOpen='SH_MOMENTAL'><GUI><BUTTON5 ID='3' TEXTURE='") +
                            guitest::kButton + "'/><BUTTON5 ID='4' TEXTURE='" + guitest::kButton + "'/><IMAGE ID='5' TEXTURE='" +
                            guitest::kSwatch + "'/></GUI><bots>" + bot("move", "3") + bot("move_loop", "4") +
                            bot("animation", "5") + bot("animation", "3") + bot("show", "3|4|9") + bot("hide", "4") +
                            bot("move", "9") + bot("spin", "3") + "<bot><param key='type' value='move'/></bot></bots></window>";
    std::unique_ptr<LogWindow> w(makeWindow(xml));
    EXPECT_TRUE(w->contentBots.empty());
    w->show(false);
    // move, move_loop, the image's animation, two shows and one hide; nothing for the button's
    // animation, the missing widget 9, the unknown type and the description without "gui".
    ASSERT_EQ(w->contentBots.size(), 6u);
    // The bots keep the order of their descriptions, so index 2 is the image's animation, after
    // move and move_loop.
    EXPECT_NE(dynamic_cast<ZCBot_Animation*>(w->contentBots.at(2)), nullptr);
    ZEM::ZC_GUI_OBJECT* three = w->gui->root->findById(3);
    EXPECT_FLOAT_EQ(three->transform->position.x, 10.0f);  // a move puts its widget at the start at once
    // The window opens at once but closes with the default move of 0.5 s, so the ticks of 0.6 s
    // make sure it is closed before the next show.
    w->hide(false);
    tick(*w, 0.6f, 2);
    w->show(false);
    // Still 6 and not 12: a new show replaces the bots of the previous one.
    EXPECT_EQ(w->contentBots.size(), 6u);
}

TEST_F(Window, DrawsBackgroundTreeContentThenOverlay) {
    std::unique_ptr<LogWindow> w(makeWindow(std::string("<window _name='W'><background>") + guitest::kPanelMid +
                                                "</background></window>",
                                            &log));
    w->addProbe(3);
    w->contentObjects.add(new LogObject(&log));
    // Loads the background's picture, so that the draw below has something to send to the device.
    w->prepare();
    log.clear();
    // Drops what the device has recorded so far; loading may have left entries that are not part
    // of the draw.
    device->clearLog();
    w->draw();
    // The draw is counted on the device, so what the renderer holds back has to be sent there
    // first.
    renderer->flush();
    EXPECT_EQ(log, (wtest::Log{"draw 3", "object draw", "overlay W"}));
    // The probe and the content object just write log lines, so the single draw call on the device
    // comes from the background. The log cannot show it, as the background writes nothing there.
    EXPECT_EQ(device->draws.size(), 1u);  // the background
}

}  // namespace
