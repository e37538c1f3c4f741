/*
 * Checks how the platform layer turns SDL's world into plat's: window state is read back through
 * plat's calls, and input is tested by pushing synthetic SDL events and polling out the
 * plat::Event values they become. Exact event counts matter as much as contents, since an input
 * that must be dropped shows only as a missing event. The window tests therefore share a fixture
 * that opens a window and empties the queue first. The typed text test needs no window and brings
 * the platform up and down by itself.
 */
#include "platform/PlatformEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformWindow.h"
#include "tests/support/SdlEvents.h"

namespace {

using ztest::pushButton;
using ztest::pushKey;
using ztest::pushWindowEvent;

// Gives each test a freshly initialised platform and a 1024 by 768 window. A failed assertion in
// SetUp skips the test body, but gtest still runs TearDown, so shutdown is also reached after a
// failed start.
class PlatformWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::init());
        ASSERT_TRUE(plat::createWindow("", 1024, 768));
        // Opening a window can queue events of its own, such as focus changes; left there, they
        // would upset the exact counts below.
        drain();
    }
    void TearDown() override { plat::shutdown(); }

    static void drain() {
        plat::Event e;
        while (plat::pollEvent(e)) {
        }
    }
    // Polls until pollEvent returns false and keeps the order of arrival. An ignored SDL event
    // must be skipped inside pollEvent: if it returned false for one, the events queued behind it
    // would be missing here.
    static std::vector<plat::Event> pollAll() {
        std::vector<plat::Event> events;
        plat::Event e;
        while (plat::pollEvent(e)) events.push_back(e);
        return events;
    }
};

}  // namespace

TEST_F(PlatformWindowTest, WindowHasTheAskedClientSizeATitleAndANativeHandle) {
    EXPECT_NE(plat::nativeWindowHandle(), nullptr);
    plat::Size client = plat::windowClientSize();
    EXPECT_EQ(client.w, 1024);
    EXPECT_EQ(client.h, 768);
    int w = 0, h = 0;
    // The native handle has to be the SDL_Window pointer itself, not the window system's own
    // handle, or this cast would be invalid.
    SDL_GetWindowSize(static_cast<SDL_Window*>(plat::nativeWindowHandle()), &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_TRUE(SDL_GetWindowFlags(static_cast<SDL_Window*>(plat::nativeWindowHandle())) & SDL_WINDOW_OPENGL);
    plat::setWindowTitle("Zemvo \xc3\xa9");
    EXPECT_EQ(plat::windowTitle(), "Zemvo \xc3\xa9");
    plat::Size desk = plat::desktopSize();
    EXPECT_GT(desk.w, 0);
    EXPECT_GT(desk.h, 0);
}

TEST_F(PlatformWindowTest, FullScreenCoversTheDesktopAndWindowedGoesBack) {
    // Full screen takes the desktop's size, not the one passed: on a 1920 by 1080 desktop the
    // client area must read 1920 by 1080.
    plat::setWindowMode(1024, 768, true);
    plat::Size desk = plat::desktopSize();
    EXPECT_EQ(plat::windowClientSize().w, desk.w);
    EXPECT_EQ(plat::windowClientSize().h, desk.h);
    plat::setWindowMode(1024, 768, false);
    EXPECT_EQ(plat::windowClientSize().w, 1024);
    EXPECT_EQ(plat::windowClientSize().h, 768);
}

TEST_F(PlatformWindowTest, CursorVisibilityIsIdempotent) {
    plat::setSystemCursorVisible(false);
    // Hiding twice must not count twice: the single show below has to undo both, unlike a counter
    // in the style of Win32's ShowCursor.
    plat::setSystemCursorVisible(false);
    EXPECT_FALSE(plat::systemCursorVisible());
    plat::setSystemCursorVisible(true);
    EXPECT_TRUE(plat::systemCursorVisible());
}

TEST_F(PlatformWindowTest, KeysArriveWithWindowsVirtualKeys) {
    struct Case {
        SDL_Scancode scancode;
        Uint16 mod;
        int vk;
    };
    // Left and right modifiers share one code, and keypad 1 depends on Num Lock: 97 with it, 35
    // (End) without. The last row is AltGr, seen as right Alt plus left Ctrl, which must still
    // deliver the key although left Alt combinations are dropped.
    const Case cases[] = {
        {SDL_SCANCODE_A, KMOD_NONE, 'A'},           {SDL_SCANCODE_Z, KMOD_NONE, 'Z'},
        {SDL_SCANCODE_0, KMOD_NONE, '0'},           {SDL_SCANCODE_9, KMOD_NONE, '9'},
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, 8},     {SDL_SCANCODE_TAB, KMOD_NONE, 9},
        {SDL_SCANCODE_RETURN, KMOD_NONE, 13},       {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13},
        {SDL_SCANCODE_LSHIFT, KMOD_NONE, 16},       {SDL_SCANCODE_RSHIFT, KMOD_NONE, 16},
        {SDL_SCANCODE_LCTRL, KMOD_NONE, 17},        {SDL_SCANCODE_RCTRL, KMOD_NONE, 17},
        {SDL_SCANCODE_CAPSLOCK, KMOD_NONE, 20},     {SDL_SCANCODE_ESCAPE, KMOD_NONE, 27},
        {SDL_SCANCODE_SPACE, KMOD_NONE, 32},        {SDL_SCANCODE_END, KMOD_NONE, 35},
        {SDL_SCANCODE_HOME, KMOD_NONE, 36},         {SDL_SCANCODE_LEFT, KMOD_NONE, 37},
        {SDL_SCANCODE_UP, KMOD_NONE, 38},           {SDL_SCANCODE_RIGHT, KMOD_NONE, 39},
        {SDL_SCANCODE_DOWN, KMOD_NONE, 40},         {SDL_SCANCODE_INSERT, KMOD_NONE, 45},
        {SDL_SCANCODE_DELETE, KMOD_NONE, 46},       {SDL_SCANCODE_F1, KMOD_NONE, 112},
        {SDL_SCANCODE_KP_1, KMOD_NUM, 97},          {SDL_SCANCODE_KP_1, KMOD_NONE, 35},
        {SDL_SCANCODE_SEMICOLON, KMOD_NONE, 186},   {SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 222},
        {SDL_SCANCODE_A, KMOD_RALT | KMOD_LCTRL, 'A'},
    };
    for (const Case& c : cases) {
        pushKey(SDL_KEYDOWN, c.scancode, c.mod);
        pushKey(SDL_KEYUP, c.scancode, c.mod);
        std::vector<plat::Event> events = pollAll();
        // An assertion rather than an expectation, because the lines below index both events.
        ASSERT_EQ(events.size(), 2u) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(events[0].kind, plat::Event::KeyDown);
        EXPECT_EQ(events[0].vk, c.vk) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(events[1].kind, plat::Event::KeyUp);
        EXPECT_EQ(events[1].vk, c.vk);
    }
}

TEST_F(PlatformWindowTest, AltF10AndAltCombinationsAreNeverReported) {
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_X, KMOD_LALT);
    pushKey(SDL_KEYUP, SDL_SCANCODE_X, KMOD_LALT);
    pushKey(SDL_KEYUP, SDL_SCANCODE_LALT);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F10);
    pushKey(SDL_KEYUP, SDL_SCANCODE_F10);
    // A key outside the supported set yields no event at all, rather than one with a placeholder
    // code.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F13);
    EXPECT_TRUE(pollAll().empty());
}

TEST_F(PlatformWindowTest, KeyDownCarriesRepeatCapsAndShift) {
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_CAPS | KMOD_LSHIFT, true);
    std::vector<plat::Event> events = pollAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isRepeat);
    EXPECT_TRUE(events[0].capsLock);
    EXPECT_TRUE(events[0].shift);
}

// SDL numbers left, middle and right 1, 2 and 3, while plat uses the bits 1, 4 and 2. The X1 press
// vanishes, so the fifth push, the release, arrives as events[3].
TEST_F(PlatformWindowTest, ButtonsAreOneTwoAndFourAndOthersAreDropped) {
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 21);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 12, 22);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 13, 23);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 14, 24);
    std::vector<plat::Event> events = pollAll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[1].button, 2);
    EXPECT_EQ(events[2].button, 4);
    EXPECT_EQ(events[2].x, 12);
    EXPECT_EQ(events[2].y, 22);
    EXPECT_EQ(events[3].kind, plat::Event::ButtonUp);
    EXPECT_EQ(events[3].button, 1);
}

TEST_F(PlatformWindowTest, FocusCloseAltF4AndQuitAreWindowEvents) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT);
    // The auto-repeat of Alt+F4 adds no second close request: six events are pushed and five come
    // out.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT, true);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<plat::Event> events = pollAll();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, plat::Event::FocusLost);
    EXPECT_EQ(events[1].kind, plat::Event::FocusGained);
    EXPECT_EQ(events[2].kind, plat::Event::CloseRequested);
    EXPECT_EQ(events[3].kind, plat::Event::CloseRequested);
    EXPECT_EQ(events[4].kind, plat::Event::CloseRequested);
}

TEST(PlatformTypedText, KeysTypeTheirUnshiftedCharacter) {
    ASSERT_TRUE(plat::init());
    struct Case {
        int vk;
        bool upper;
        const wchar_t* text;
    };
    // The flag changes letters only: 'A' gives "a" or "A", but 186 stays ";" even when it is true.
    // Tab types a character, whereas Enter (13) and Escape (27) type none.
    const Case cases[] = {
        {'A', false, L"a"}, {'A', true, L"A"},  {'Q', true, L"Q"},  {'5', false, L"5"}, {'5', true, L"5"},
        {32, false, L" "},  {9, false, L"\t"},  {186, true, L";"},  {189, false, L"-"}, {97, false, L"1"},
        {106, false, L"*"}, {1, false, L""},    {2, false, L""},    {4, false, L""},    {112, false, L""},
        {16, false, L""},   {13, false, L""},   {27, false, L""},
    };
    for (const Case& c : cases) {
        wchar_t out[6] = {};
        // The text is built from the returned count, not from a terminator, so 0 compares equal to
        // the empty string.
        int n = plat::typedText(c.vk, c.upper, out);
        EXPECT_EQ(std::wstring(out, n), c.text) << c.vk;
    }
    plat::shutdown();
}
