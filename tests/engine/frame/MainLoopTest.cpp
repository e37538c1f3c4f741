// The real main loop on SDL's offscreen video driver, fed with real SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/app/ZCFrameTimer.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/frame/ZCPlatformWindow.h"
#include "engine/frame/ZS_THREAD.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/GpuDevice.h"
#include "platform/PlatformTime.h"
#include "tests/engine/frame/AppFrameFixture.h"
#include "tests/support/SdlEvents.h"

using apptest::calls;
using apptest::SlotCall;
using ztest::pushButton;
using ztest::pushKey;
using ztest::pushMotion;
using ztest::pushWindowEvent;

namespace {

int gStep = 0;
std::vector<int> gCountersSeen;       // counter of 'A' at the start of steps 2 and 3
std::vector<std::wstring> gTypedSeen;  // typed text at every key press
std::vector<ZCInput::Position> gMouseSeen;
int gUpdates = 0;
int gFrames = 0;

int init(ZCCallback::Word) {
    gAppState->updateCap = 60;
    gAppState->drawCap = 60;
    return 1;
}

// Each update step pushes the next events of the script; the pump of the same step takes them.
int scriptedUpdate(ZCCallback::Word) {
    ++gStep;
    switch (gStep) {
    case 1:
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
        pushMotion(100, 200);
        break;
    case 2:
        gCountersSeen.push_back(gInput->keys['A']);
        pushKey(SDL_KEYUP, SDL_SCANCODE_A);
        pushMotion(110, 210);
        break;
    case 3:
        gCountersSeen.push_back(gInput->keys['A']);
        // The presses where the pointer is: no move.
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 110, 210);
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 110, 210);
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 110, 210);
        break;
    case 4:
        // The releases somewhere else, with no move before them: the pointer goes there first.
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 230);
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 130, 230);
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 130, 230);
        break;
    case 5: pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); break;
    case 6: pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); break;
    case 7:
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_CAPS);
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_C, KMOD_CAPS | KMOD_LSHIFT);
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS);
        pushKey(SDL_KEYUP, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS);
        break;
    case 8: pushWindowEvent(SDL_WINDOWEVENT_CLOSE); break;
    default: break;
    }
    return 1;
}

int pressed(ZCCallback::Word key) {
    calls().push_back({ZEM::SLOT_INPUT_PRESSED, key});
    gTypedSeen.push_back(gInput->typedText);
    return 1;
}

int moved(ZCCallback::Word word) {
    calls().push_back({ZEM::SLOT_POINTER_MOVED, word});
    gMouseSeen.push_back(gInput->mouse);
    gMouseSeen.push_back(gInput->previousMouse);
    return 1;
}

int gameClose(ZCCallback::Word word) {
    calls().push_back({ZEM::SLOT_CLOSE_REQUEST, word});
    gAppState->running = 0;
    return 1;
}

int countFrame(ZCCallback::Word) {
    ++gFrames;
    return 1;
}

class MainLoopTest : public apptest::AppFrameTest {
protected:
    void SetUp() override {
        AppFrameTest::SetUp();
        gStep = gUpdates = gFrames = 0;
        gCountersSeen.clear();
        gTypedSeen.clear();
        gMouseSeen.clear();
        apptest::fill(ZEM::SLOT_INIT, init);
    }
    // Start-up leaves the window's own first events (shown, focus) in the queue; the scripts
    // start from an empty one.
    static void startEngine() {
        ASSERT_EQ(initEngine(""), 1);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
};

}  // namespace

TEST_F(MainLoopTest, SlotsReceiveTheEventsWithTheirArguments) {
    apptest::fill(ZEM::SLOT_UPDATE, scriptedUpdate);
    apptest::fill(ZEM::SLOT_INPUT_PRESSED, pressed);
    apptest::fill(ZEM::SLOT_POINTER_MOVED, moved, 1016);
    apptest::fill(ZEM::SLOT_CLOSE_REQUEST, gameClose, 1011);
    apptest::logInto<ZEM::SLOT_LOOP_START>();
    apptest::logInto<ZEM::SLOT_EXIT>();
    apptest::logInto<ZEM::SLOT_INPUT_RELEASED>();
    apptest::logInto<ZEM::SLOT_FOCUS_LOST>();
    apptest::logInto<ZEM::SLOT_FOCUS_GAINED>();
    startEngine();

    runMainLoop();

    using ZEM::SLOT_INPUT_PRESSED, ZEM::SLOT_INPUT_RELEASED;
    const std::vector<SlotCall> expected = {
        {ZEM::SLOT_LOOP_START, 1003},
        {SLOT_INPUT_PRESSED, 'A'},      {ZEM::SLOT_POINTER_MOVED, 1016},
        {SLOT_INPUT_RELEASED, 'A'},     {ZEM::SLOT_POINTER_MOVED, 1016},
        {SLOT_INPUT_PRESSED, 1},        {SLOT_INPUT_PRESSED, 2},  {SLOT_INPUT_PRESSED, 4},
        {ZEM::SLOT_POINTER_MOVED, 1016},
        {SLOT_INPUT_RELEASED, 1},       {SLOT_INPUT_RELEASED, 2}, {SLOT_INPUT_RELEASED, 4},
        {ZEM::SLOT_FOCUS_LOST, 1013},   {ZEM::SLOT_FOCUS_GAINED, 1015},
        {SLOT_INPUT_PRESSED, 'B'},      {SLOT_INPUT_PRESSED, 'C'},
        {SLOT_INPUT_PRESSED, 20},       {SLOT_INPUT_RELEASED, 20},
        {ZEM::SLOT_CLOSE_REQUEST, 1011},
        {ZEM::SLOT_EXIT, 1006},
    };
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(gStep, 8);  // the close request of step 8 ended the loop
    EXPECT_EQ(gCountersSeen, (std::vector<int>{ZEM::KEY_PRESSED, ZEM::KEY_RELEASED}));
    // Caps lock alone types capitals; caps lock with shift types small letters; buttons type
    // nothing, and neither do control keys (which keep the step's text).
    const std::vector<std::wstring> typed = {L"a", L"", L"", L"", L"B", L"c", L"c"};
    EXPECT_EQ(gTypedSeen, typed);
    ASSERT_EQ(gMouseSeen.size(), 6u);
    EXPECT_EQ(gMouseSeen[0].x, 100);
    EXPECT_EQ(gMouseSeen[0].y, 200);
    EXPECT_EQ(gMouseSeen[1].x, 0);
    EXPECT_EQ(gMouseSeen[2].x, 110);
    EXPECT_EQ(gMouseSeen[3].x, 100);
    EXPECT_EQ(gMouseSeen[3].y, 200);
    EXPECT_EQ(gMouseSeen[4].x, 130);
    EXPECT_EQ(gMouseSeen[4].y, 230);
    EXPECT_EQ(gMouseSeen[5].x, 110);
    EXPECT_EQ(gMousePos->x, 130);  // where the last button event was
    EXPECT_EQ(gInput->keys[20], 1);  // the flag of the last key down (caps on, no shift)
    EXPECT_EQ(gInput->keys[1], ZEM::KEY_UP);

    // The audio thread runs until shutdown asks it to stop, then it is joined and its record goes.
    ASSERT_NE(gAppState->audioThread, nullptr);
    EXPECT_FALSE(gAppState->audioThread->finished());
    std::uint32_t audioId = gAppState->audioThread->id;
    EXPECT_EQ(shutdownEngine(), 1);
    EXPECT_EQ(gAppState->audioThread, nullptr);
    EXPECT_FALSE(anyThreadRunning());
    for (const ZEM::ZS_THREAD* thread : gThreads) EXPECT_NE(thread->id, audioId);
}

namespace {

std::uint32_t gLoopStart = 0;
std::uint32_t gRunMs = 0;

// Before the loop's first step, one frame like the loop's own is drawn and waited for: that first
// draw builds the rasteriser's code for what it draws, which on a loaded machine under a
// sanitizer takes longer than the whole stretch measured.
int markLoopStart(ZCCallback::Word) {
    plat::GpuDevice& device = *gRenderer->device();
    device.clear(0xff444444, 1.0f, 0);
    device.present();
    device.frameStats();  // waits until the frame is drawn
    gLoopStart = plat::millis();
    return 1;
}

int countUpdateThenClose(ZCCallback::Word) {
    ++gUpdates;
    if (plat::millis() - gLoopStart >= gRunMs) pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    return 1;
}

}  // namespace

// Frames presented through the real loop on the GL device, over a little more than a second
// from the loop's start: every SLOT_FRAME is followed by a present.
TEST_F(MainLoopTest, FramesPresentedPerSecondKeepToTheDrawCap) {
    struct Case {
        int updateCap;
        int drawCap;
    };
    const Case cases[] = {{60, 60}, {0, 60}, {60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "update cap " << c.updateCap << ", draw cap " << c.drawCap);
        apptest::clearSlots();
        gAppState = initAppState();
        std::uint32_t initStart = plat::millis();
        gUpdates = gFrames = 0;
        gRunMs = 1200;
        apptest::fill(ZEM::SLOT_INIT, init);
        apptest::fill(ZEM::SLOT_LOOP_START, markLoopStart);
        apptest::fill(ZEM::SLOT_UPDATE, countUpdateThenClose);
        apptest::fill(ZEM::SLOT_FRAME, countFrame);
        apptest::fill(ZEM::SLOT_CLOSE_REQUEST, gameClose);
        startEngine();
        gAppState->updateCap = c.updateCap;
        gAppState->drawCap = c.drawCap;
        runMainLoop();
        const std::uint32_t end = plat::millis();
        const float seconds = static_cast<float>(end - gLoopStart) / 1000.0f;
        const float sinceInit = static_cast<float>(end - initStart) / 1000.0f;
        const int measured = gAppState->drawsPerSecond;
        shutdownEngine();
        std::printf("[ frames ] update cap %d, draw cap %d: %.1f frames/s presented, %.1f updates/s, "
                    "%d draws in the last measured second\n",
                    c.updateCap, c.drawCap, gFrames / seconds, gUpdates / seconds, measured);
        ASSERT_GE(seconds, 1.2f);
        EXPECT_GE(gFrames, 10);
        if (c.drawCap != 0) {
            // At most the cap in every second, whatever the update cap; the first draw comes at
            // the loop's start, so one more over the whole run.
            EXPECT_LE(gFrames, static_cast<int>(seconds * c.drawCap) + 1);
            // The measured rate counts frames really drawn. Its second runs from one draw to the
            // first draw a full second later (on a millisecond clock summed in floats), so it may
            // hold a frame or two more than the cap.
            EXPECT_GE(measured, 1);
            EXPECT_LE(measured, c.drawCap + 2);
        } else {
            // No cap: every loop draws, also those whose update was not due.
            EXPECT_GE(gFrames, gUpdates);
        }
        if (c.updateCap != 0) {
            // The update cap's timer runs from initAppState: at most the cap per second from
            // there, two more for the partial seconds; the waiting loops sleep, never spin.
            EXPECT_LE(gUpdates, static_cast<int>(sinceInit * c.updateCap) + 2);
            EXPECT_GE(gUpdates, 10);
            // The frame step is what the clock gave, in seconds, about a sixtieth.
            EXPECT_GT(gAppCallbacks.frameDelta, 0.0f);
            EXPECT_LT(gAppCallbacks.frameDelta, 0.5f);
        } else {
            // Without an update cap every loop updates, and only the draws are capped.
            EXPECT_GT(gUpdates, gFrames);
        }
    }
}

namespace {

std::vector<std::uint8_t> gFramePixels;
int gFrameWidth = 0;
int gFrameHeight = 0;

// Reads the frame as drawn so far, then asks to close.
int readFrame(ZCCallback::Word) {
    gRenderer->device()->readPixels(gFramePixels, gFrameWidth, gFrameHeight);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    return 1;
}

}  // namespace

TEST_F(MainLoopTest, AFrameStartsClearedToTheGamesGrey) {
    apptest::fill(ZEM::SLOT_FRAME, readFrame);
    apptest::fill(ZEM::SLOT_CLOSE_REQUEST, gameClose);
    startEngine();
    ASSERT_NE(gRenderer, nullptr);
    ASSERT_NE(gRenderer->device(), nullptr);
    gRenderer->setClearColor(0xff444444);
    runMainLoop();
    ASSERT_EQ(gFrameWidth, 1024);
    ASSERT_EQ(gFrameHeight, 768);
    for (std::size_t at : {std::size_t{0}, std::size_t{(384 * 1024 + 512) * 4}, gFramePixels.size() - 4}) {
        EXPECT_EQ(gFramePixels[at + 0], 0x44);
        EXPECT_EQ(gFramePixels[at + 1], 0x44);
        EXPECT_EQ(gFramePixels[at + 2], 0x44);
        EXPECT_EQ(gFramePixels[at + 3], 0xff);
    }
}

namespace {

[[noreturn]] void runLoopWithTheDefaultCloseHook() {
    apptest::clearSlots();
    installDefaultHooks(nullptr);
    apptest::fill(ZEM::SLOT_INIT, init);
    apptest::fill(ZEM::SLOT_UPDATE, scriptedUpdate);
    gStep = 7;  // the next step asks to close
    gAppState = initAppState();
    if (initEngine("") == 1) runMainLoop();
    std::exit(3);  // not reached: the default hook ends the process
}

}  // namespace

TEST(MainLoopClose, TheDefaultCloseHookEndsTheProcessWithStatus108) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runLoopWithTheDefaultCloseHook(), ::testing::ExitedWithCode(108), "");
}
