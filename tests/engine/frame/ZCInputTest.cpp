/*
 * Drives a ZCInput by hand and through the message pump, checking how each key's counter moves
 * through pressed, held, released and up. Key and button presses write the counter, the last key
 * and the typed text and then call the pressed slot; update() stands for one step and ages what
 * they left. The slot calls go into the shared log behind calls(), which the fixture empties
 * before each test. Two further tests build a ZCPlatformWindow without the fixture, for its mouse
 * mapping and the class name it sets.
 */
#include "engine/core/app/ZCInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/frame/ZCPlatformWindow.h"
#include "platform/PlatformWindow.h"
#include "tests/engine/frame/AppFrameFixture.h"
#include "tests/support/SdlEvents.h"

using apptest::calls;
using apptest::SlotCall;

namespace {

// A new ZCInput for each test, so counters start at up. The slots and the call log outlive a test,
// so SetUp clears both: some tests compare the log's exact size or content.
class ZCInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::clearSlots();
        calls().clear();
        apptest::logInto<ZEM::SLOT_INPUT_PRESSED>();
        apptest::logInto<ZEM::SLOT_INPUT_RELEASED>();
        ASSERT_TRUE(plat::init());  // typed text asks the keyboard layout
    }
    void TearDown() override {
        apptest::clearSlots();
        plat::shutdown();
    }
    ZCInput input;
};

}  // namespace

// The first update gives 2, the 124th gives 125 and the 125th wraps to 2. The 200th stands at 77,
// so exactly one wrap is seen. The wrap goes to 2 and not 1, since 1 would look like a new press.
TEST_F(ZCInputTest, AHeldKeyCountsFromOneThroughTheHeldRangeAndWraps) {
    input.keyDown('K');
    EXPECT_EQ(input.keys['K'], ZEM::KEY_PRESSED);
    std::string seen;
    int wraps = 0;
    int previous = 1;
    for (int step = 0; step < 200; ++step) {
        input.update();
        int now = input.keys['K'];
        ASSERT_GE(now, 2);
        ASSERT_LE(now, 125);
        if (now == 2 && previous == 125) ++wraps;
        else ASSERT_EQ(now, previous + 1);
        previous = now;
    }
    EXPECT_EQ(wraps, 1);
    // Auto-repeat raises a held key once more, and wraps it like the steps do.
    input.keys['K'] = 50;
    input.keyDown('K');
    EXPECT_EQ(input.keys['K'], 51);
    // A repeat wraps earlier than a step: from 121 it gives 2, while update alone counts through
    // 121 up to 125.
    input.keys['K'] = 121;
    input.keyDown('K');
    EXPECT_EQ(input.keys['K'], 2);
}

TEST_F(ZCInputTest, ReleaseShowsUntilTheNextStepThenUp) {
    input.keyDown('K');
    input.keys['K'] = ZEM::KEY_RELEASED;
    input.update();
    EXPECT_EQ(input.keys['K'], ZEM::KEY_UP);
    input.update();
    EXPECT_EQ(input.keys['K'], ZEM::KEY_UP);
}

// A released counter must restart at pressed instead of being raised like a held one. Buttons
// share the keys array and follow the same rule.
TEST_F(ZCInputTest, APressAfterAReleaseInTheSameStepIsANewPress) {
    input.keys['K'] = ZEM::KEY_RELEASED;
    input.keyDown('K');
    EXPECT_EQ(input.keys['K'], ZEM::KEY_PRESSED);
    input.update();
    EXPECT_EQ(input.keys['K'], 2);
    input.keys[1] = ZEM::KEY_RELEASED;
    input.buttonDown(1);
    EXPECT_EQ(input.keys[1], ZEM::KEY_PRESSED);
}

// The flag sits in the same array as the counters, so update must pass over it: aged like a held
// key, its 1 would become 2.
TEST_F(ZCInputTest, UpdateClearsLastKeyAndTypedTextButNotTheUpperCaseFlag) {
    input.keys[ZCInput::UPPER_CASE_FLAG] = 1;
    input.keyDown('Q');
    EXPECT_EQ(input.lastKey, 'Q');
    EXPECT_EQ(std::wstring(input.typedText), L"Q");
    input.update();
    EXPECT_EQ(input.lastKey, 0);
    EXPECT_EQ(input.typedText[0], 0);
    EXPECT_EQ(input.keys[ZCInput::UPPER_CASE_FLAG], 1);
}

TEST_F(ZCInputTest, CapsLockPressCallsTheSlotButLeavesTheFlag) {
    input.keys[ZCInput::UPPER_CASE_FLAG] = 1;
    input.keyDown(20);
    EXPECT_EQ(input.keys[ZCInput::UPPER_CASE_FLAG], 1);
    EXPECT_EQ(input.lastKey, 20);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], (SlotCall{ZEM::SLOT_INPUT_PRESSED, 20}));
}

TEST_F(ZCInputTest, ControlKeysTypeNothing) {
    const int controlKeys[] = {8, 13, 16, 17, 20, 27, 35, 36, 37, 38, 39, 40, 45, 46};
    for (int vk : controlKeys) {
        EXPECT_TRUE(isControlKey(vk)) << vk;
        // The step between keys empties the text, so a key that did type would fail its own check
        // and not the next one's.
        input.update();
        input.keyDown(vk);
        EXPECT_EQ(input.typedText[0], 0) << vk;
        EXPECT_EQ(input.lastKey, vk);
    }
    const int others[] = {0, 1, 9, 32, 'A', '0', 112, 186, 255};
    for (int vk : others) EXPECT_FALSE(isControlKey(vk)) << vk;
}

TEST_F(ZCInputTest, AButtonPressTypesNothingAndClearsEarlierText) {
    input.keyDown('A');
    EXPECT_EQ(std::wstring(input.typedText), L"a");
    input.buttonDown(1);
    EXPECT_EQ(input.typedText[0], 0);
    EXPECT_EQ(input.lastKey, 1);
    EXPECT_EQ(input.keys[1], ZEM::KEY_PRESSED);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[1], (SlotCall{ZEM::SLOT_INPUT_PRESSED, 1}));
}

TEST_F(ZCInputTest, TheConstructorPublishesItselfToTheGuiAndTheMousePosition) {
    EXPECT_EQ(gGuiInput, &input);
    EXPECT_EQ(gMousePos, &input.mouse);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(input.keys[i], ZEM::KEY_UP);
    EXPECT_EQ(input.mouse.x, 0);
    EXPECT_EQ(input.previousMouse.y, 0);
}

// The smaller ratio wins: 1920/1024 is 1.875, 1080/768 is 1.40625. The picture is then 1440 wide,
// leaving 240 on each side. Desktop x 1679 maps to (1679 - 240) / 1.40625 = 1023.3, cut to 1023.
TEST(ZCPlatformWindow, FullScreenStretchMapsTheDesktopBackToThePicture) {
    ZCPlatformWindow window;  // no native window: only the mapping
    // Set after the constructor, which asks for the real desktop size, and before setMode, which
    // works out the scale from these.
    gDesktopWidth = 1920;
    gDesktopHeight = 1080;
    window.setMode(1024, 768, true, true);
    EXPECT_FLOAT_EQ(window.mouseScale, 1.40625f);
    EXPECT_FLOAT_EQ(window.mouseOffsetX, 240.0f);
    EXPECT_FLOAT_EQ(window.mouseOffsetY, 0.0f);
    EXPECT_EQ(window.mapMouse(240, 0).x, 0);
    EXPECT_EQ(window.mapMouse(1679, 1079).x, 1023);
    EXPECT_EQ(window.mapMouse(1679, 1079).y, 767);
    // Without stretch, or windowed, positions pass unchanged.
    window.setMode(1024, 768, true, false);
    EXPECT_EQ(window.mapMouse(240, 5).x, 240);
    window.setMode(1024, 768, false, true);
    EXPECT_EQ(window.mapMouse(240, 5).x, 240);
    // A window of the desktop's size maps one to one.
    window.setMode(1920, 1080, true, true);
    EXPECT_FLOAT_EQ(window.mouseScale, 1.0f);
    EXPECT_FLOAT_EQ(window.mouseOffsetX, 0.0f);
}

TEST_F(ZCInputTest, APressAndAReleaseInOneStepShowReleasedUntilTheNextStep) {
    ZCInput* before = gInput;
    // The pump writes to gInput, which the constructor of input does not have to set; the old
    // pointer goes back at the end because input dies with the fixture.
    gInput = &input;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // earlier tests' window events
    ztest::pushKey(SDL_KEYDOWN, SDL_SCANCODE_K);
    ztest::pushKey(SDL_KEYUP, SDL_SCANCODE_K);
    pumpMessages();
    // The release overwrites the press within one pump, so code that reads just the counter misses
    // the press; the slots still get both.
    EXPECT_EQ(input.keys['K'], ZEM::KEY_RELEASED);
    EXPECT_EQ(calls(), (std::vector<SlotCall>{{ZEM::SLOT_INPUT_PRESSED, 'K'}, {ZEM::SLOT_INPUT_RELEASED, 'K'}}));
    input.update();
    EXPECT_EQ(input.keys['K'], ZEM::KEY_UP);
    // Pressed again in the step of its release: a new press, held from the next step on.
    ztest::pushKey(SDL_KEYDOWN, SDL_SCANCODE_K);
    ztest::pushKey(SDL_KEYUP, SDL_SCANCODE_K);
    ztest::pushKey(SDL_KEYDOWN, SDL_SCANCODE_K);
    pumpMessages();
    EXPECT_EQ(input.keys['K'], ZEM::KEY_PRESSED);
    input.update();
    EXPECT_EQ(input.keys['K'], 2);
    gInput = before;
}

TEST(ZCPlatformWindow, TheClassNameIsSetBeforeTheVideoLayerStarts) {
    // The video layer reads the class name once, when it starts, and the constructor starts
    // it (it asks for the desktop size); so the constructor, not create, must set it.
    const char* const names[] = {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};
    // Cleared first, because a window built earlier in this process may have left the names set.
    for (const char* name : names) unsetenv(name);
    {
        ZCPlatformWindow window;
        for (const char* name : names) {
            const char* value = std::getenv(name);
            ASSERT_NE(value, nullptr) << name;
            EXPECT_STREQ(value, "ZEMVO") << name;
        }
    }
    for (const char* name : names) unsetenv(name);
    // Without the fixture's TearDown, the test itself stops the video layer that the constructor
    // started, after the window's scope has ended.
    plat::shutdown();
}
