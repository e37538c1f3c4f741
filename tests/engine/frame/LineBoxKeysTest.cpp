// A line box fed by the real message pump: SDL's key-down and the text event that follows it,
// the press and release slots running the GUI's walks as a window's holder does. The key-down
// carries the typed character, so the text event adds nothing and every key types once.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/app/ZCInput.h"
#include "engine/frame/ZCPlatformWindow.h"
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "platform/PlatformWindow.h"
#include "tests/engine/frame/AppFrameFixture.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/SdlEvents.h"

using namespace ZEM;

namespace {

// The slots' argument is the key or button, so the tree they walk is a global.
ZC_GUI_OBJECT* gRoot = nullptr;
int press(ZCCallback::Word) { return gRoot->dispatchPress() != nullptr; }
int release(ZCCallback::Word) { return gRoot->dispatchRelease() != nullptr; }
int move(ZCCallback::Word) { return gRoot->dispatchMove() != nullptr; }

// The renderer on the recording device gives the box its pictures' sizes.
class LineBoxKeysTest : public ztest::RecordingRendererTest {
protected:
    void SetUp() override {
        RecordingRendererTest::SetUp();
        apptest::clearSlots();
        ASSERT_TRUE(plat::init());
        resources.setUp();
        saved = gInput;
        gInput = &input;
        gRoot = &root;
        apptest::fill(SLOT_INPUT_PRESSED, press);
        apptest::fill(SLOT_INPUT_RELEASED, release);
        apptest::fill(SLOT_POINTER_MOVED, move);
        box = new ZC_GUI_LINEBOX(2, guitest::kLineBox, guitest::kFontPage, guitest::kFont);
        root.addChild(box);
        box->setPosition(512, 384, 0);
        root.loadTree();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        gInput = saved;
        gRoot = nullptr;
        apptest::clearSlots();
        resources.tearDown();
        plat::shutdown();
        RecordingRendererTest::TearDown();
    }
    // One update step of the main loop: the counters age, then the queue is pumped.
    void step() {
        input.update();
        pumpMessages();
    }
    void key(SDL_Scancode scancode, const char* text = nullptr, Uint16 mod = KMOD_NONE, bool repeat = false) {
        ztest::pushKey(SDL_KEYDOWN, scancode, mod, repeat);
        if (text != nullptr) ztest::pushText(text);
        step();
    }
    void keyUp(SDL_Scancode scancode) {
        ztest::pushKey(SDL_KEYUP, scancode);
        step();
    }

    guitest::GuiResources resources;
    ZCInput input;
    ZCInput* saved = nullptr;
    ZC_GUI_OBJECT root{0};
    ZC_GUI_LINEBOX* box = nullptr;
};

}  // namespace

TEST_F(LineBoxKeysTest, KeyDownsThenTextEventsTypeEachCharacterOnce) {
    ASSERT_NE(box->font, nullptr);
    // A click on the box focuses it.
    ztest::pushMotion(512, 384);
    ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 512, 384);
    step();
    ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 512, 384);
    step();
    ASSERT_TRUE(box->focused);

    key(SDL_SCANCODE_A, "a");
    EXPECT_EQ(box->text(), L"a");
    EXPECT_EQ(box->event.code, GUI_EVENT_CHANGED);
    keyUp(SDL_SCANCODE_A);
    // Shift makes a capital letter; the digit key gives its digit, as the key counters say.
    key(SDL_SCANCODE_B, "B", KMOD_LSHIFT);
    key(SDL_SCANCODE_2, "@", KMOD_LSHIFT);
    EXPECT_EQ(box->text(), L"aB2");
    // A held key repeats.
    key(SDL_SCANCODE_C, "c");
    key(SDL_SCANCODE_C, "c", KMOD_NONE, true);
    EXPECT_EQ(box->text(), L"aB2cc");
    EXPECT_EQ(box->caret, 5);
    // Editing keys and keys that type nothing.
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(box->text(), L"aBcc");
    key(SDL_SCANCODE_DELETE);
    EXPECT_EQ(box->text(), L"aBc");
    key(SDL_SCANCODE_TAB, "\t");
    key(SDL_SCANCODE_RETURN);
    key(SDL_SCANCODE_RIGHT);
    key(SDL_SCANCODE_SPACE, " ");
    EXPECT_EQ(box->text(), L"aBc ");
    EXPECT_EQ(box->caret, 4);
    // A text event alone (an input method's) types nothing.
    ztest::pushText("x");
    step();
    EXPECT_EQ(box->text(), L"aBc ");

    // A click elsewhere takes the focus away; keys no longer reach the box.
    ztest::pushMotion(100, 100);
    ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
    step();
    EXPECT_FALSE(box->focused);
    key(SDL_SCANCODE_D, "d");
    EXPECT_EQ(box->text(), L"aBc ");
}
