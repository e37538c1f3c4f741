// The on-field controls with the game's own control files, on the recording device, driven by
// the cursor and the left button's counter as the input state holds them: the tool switch
// toggled by a press with its 0.3 s slide and reset at every level start, the hint button's
// count picture and slides and its click, the store button at no hints, the pause button's
// menu, the reset-selection button cancelling a drag before the release commits it, and the
// control set's commands and order.
#include "game/puzzle/controls/gcControlSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/GEEvent.h"
#include "game/puzzle/controls/gcControl_ButtonPause.h"
#include "game/puzzle/controls/gcControl_ButtonResetSelection.h"
#include "game/puzzle/controls/gcControl_ButtonStore.h"
#include "game/puzzle/controls/gcControl_CheckMode.h"
#include "game/puzzle/controls/gcControl_Delegate.h"
#include "game/puzzle/state/gcProcess.h"
#include "tests/game/puzzle/PuzzleFixture.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/RecordingDevice.h"

using namespace ptest;

namespace {

// The window manager as the controls reach it: what they open and hide, and the shown closures.
std::vector<std::string> gWindows;
std::map<std::string, std::function<void()>> gShownClosures;
bool openWindow(const std::string& name) {
    gWindows.push_back(name);
    return true;
}

// The puzzle screen's part: it hears the controls and resets the selection when told to.
class Screen : public gcControl_Delegate {
public:
    void onControl(int id) override {
        heard.push_back(id);
        if (id == GEControl::RESET_SELECTION && process) process->resetSelection(false);
    }
    static void useHint(gcGameplay* owner) { ++hintsUsed, lastOwner = owner; }

    std::vector<int> heard;
    gcProcess* process = nullptr;
    static int hintsUsed;
    static gcGameplay* lastOwner;
};
int Screen::hintsUsed = 0;
gcGameplay* Screen::lastOwner = nullptr;

gcGameplay* const kOwner = reinterpret_cast<gcGameplay*>(0x1234);

// The renderer on the recording device with a frame open, made before the content so that the
// controls' pictures load with their sizes.
struct RecordingScene {
    RecordingScene() {
        auto owned = std::make_unique<plat::RecordingDevice>();
        device = owned.get();
        renderer = std::make_unique<ZCRenderer>(std::move(owned));
        renderer->init(nullptr, 0.1f, 0.0f);
        renderer->beginFrame();
    }
    std::vector<ZEM::ZS_VERTEX> meshVertices(std::size_t index) const {
        const plat::RecordedDraw& d = device->draws[index];
        std::vector<ZEM::ZS_VERTEX> out(static_cast<std::size_t>(d.vertexCount));
        std::memcpy(out.data(), d.vertices.data(), out.size() * sizeof(ZEM::ZS_VERTEX));
        return out;
    }
    plat::RecordingDevice* device = nullptr;
    std::unique_ptr<ZCRenderer> renderer;
};

class Controls : public PuzzleTest {
protected:
    void SetUp() override {
        recording = std::make_unique<RecordingScene>();
        PuzzleTest::SetUp();
        gInput = gGuiInput;  // the engine's start-up makes the one input state both
        gPuzzleServices.openWindow = &openWindow;
        gPuzzleServices.hideWindow = [](const std::string& name) { gWindows.push_back("hide " + name); };
        gPuzzleServices.setShownClosure = [](const std::string& name, std::function<void()> closure) {
            gShownClosures[name] = std::move(closure);
        };
        gWindows.clear();
        gShownClosures.clear();
        Screen::hintsUsed = 0;
        controlSet = std::make_unique<gcControlSet>(kOwner, &Screen::useHint, dispatcher);
        controlSet->addDelegate(&screen);
        controlSet->addDelegate(&screen);  // once only
        ASSERT_TRUE(controlSet->load());
        controlSet->show();
    }
    void TearDown() override {
        controlSet.reset();
        gPuzzleServices.openWindow = nullptr;
        gPuzzleServices.hideWindow = nullptr;
        gPuzzleServices.setShownClosure = nullptr;
        gInput = nullptr;
        PuzzleTest::TearDown();
        recording.reset();
    }
    void controlFrames(int n) {
        for (int i = 0; i < n; ++i) {
            gAppCallbacks.frameDelta = kStep;
            controlSet->update();
            if (process) process->update();
        }
    }
    void moveTo(float x, float y) {
        gInput->mouse = {static_cast<int>(x), static_cast<int>(y)};
        controlSet->onMouseMove();
    }
    int press(int button = 1) {
        gInput->keys[button] = ZEM::KEY_PRESSED;
        const int answer = controlSet->onMouseDown(button);
        gInput->keys[button] = 2;
        return answer;
    }
    int release(int button = 1) {
        gInput->keys[button] = ZEM::KEY_RELEASED;
        const int answer = controlSet->onMouseUp(button);
        gInput->keys[button] = ZEM::KEY_UP;
        return answer;
    }
    gcControl_CheckMode& checkMode() { return *controlSet->checkModeControl(); }
    gcControl_ButtonHint& hint() { return *controlSet->hintControl(); }
    gcControl_ButtonStore& store() { return *controlSet->storeControl(); }
    gcControl_ButtonPause& pause() { return *static_cast<gcControl_ButtonPause*>(controlSet->control(GEControl::PAUSE)); }
    gcControl_ButtonResetSelection& reset() {
        return *static_cast<gcControl_ButtonResetSelection*>(controlSet->control(GEControl::RESET_SELECTION));
    }

    std::unique_ptr<RecordingScene> recording;
    Screen screen;
    std::unique_ptr<gcControlSet> controlSet;
};

TEST_F(Controls, APressOnTheSwitchTogglesTheToolAndEveryLevelStartsInFillMode) {
    ASSERT_NE(checkMode().checkBox, nullptr);
    EXPECT_TRUE(controlSet->checkMode());
    // A press elsewhere does nothing; on the switch it toggles at once and slides its knob.
    moveTo(500, 500);
    EXPECT_EQ(press(), 0);
    moveTo(946, 560);
    EXPECT_EQ(press(), ZEM::RESULT_STOP);
    EXPECT_FALSE(controlSet->checkMode());
    EXPECT_EQ(screen.heard, (std::vector<int>{GEControl::CHECK_MODE}));
    // During the 0.3 s slide a press is taken but changes nothing.
    controlFrames(10);
    EXPECT_EQ(press(), ZEM::RESULT_STOP);
    EXPECT_FALSE(controlSet->checkMode());
    controlFrames(12);
    EXPECT_EQ(press(), ZEM::RESULT_STOP);
    EXPECT_TRUE(controlSet->checkMode());
    controlFrames(30);
    // The command sets it (with its slide); a level start puts it back to fill mode at once.
    controlSet->onCommand({"check_mode", "tool", "false"});
    EXPECT_FALSE(controlSet->checkMode());
    controlFrames(30);
    dispatcher.post(ZEM::gEvent(EVENT_LEVEL_STARTED));
    EXPECT_TRUE(controlSet->checkMode());
    // Blocked, it lets presses through to the field.
    controlSet->onCommand({"check_mode", "is_block", "true"});
    EXPECT_EQ(press(), 0);
    EXPECT_FALSE(checkMode().load());  // loaded once only
}

TEST_F(Controls, TheHintButtonShowsItsCountCellTwoRowsOfFiveAndTheLastOneBeyond) {
    const struct {
        int count;
        float u0, v0;
    } cases[] = {{1, 0.2f, 0.0f}, {4, 0.8f, 0.0f}, {5, 0.0f, 0.5f}, {7, 0.4f, 0.5f}, {9, 0.8f, 0.5f}, {12, 0.8f, 0.5f}};
    for (const auto& c : cases) {
        controlSet->setHintCount(c.count);
        const ZEM::ZS_VERTEX* v = hint().buttonSprite.mesh().vertices;
        EXPECT_FLOAT_EQ(v[0].u, c.u0) << c.count;
        EXPECT_FLOAT_EQ(v[0].v, c.v0) << c.count;
        EXPECT_FLOAT_EQ(v[2].u, c.u0 + 0.2f) << c.count;
        EXPECT_FLOAT_EQ(v[2].v, c.v0 + 0.5f) << c.count;
    }
    // A one-row picture (the button as tall as the texture) shows "4" for 4 and every count above.
    hint().buttonSprite.setSize(48, 96);
    controlSet->setHintCount(7);
    const ZEM::ZS_VERTEX* v = hint().buttonSprite.mesh().vertices;
    EXPECT_FLOAT_EQ(v[0].u, 0.8f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);
    // The button is one cell wide, centred on its place.
    EXPECT_FLOAT_EQ(hint().buttonSprite.width(), 48.0f);
}

TEST_F(Controls, WithoutHintsTheHintButtonSlidesDownAndTheStoreButtonTakesItsPlace) {
    controlSet->setHintCount(3);
    controlFrames(30);
    const float home = hint().home.y;
    EXPECT_FLOAT_EQ(hint().buttonSprite.transform()->position.y, home);
    EXPECT_EQ(hint().hint.mesh().vertices[0].color, 0xFFFFFFFFu);
    // The store button waits below its place, by its own height.
    auto* storeButton = store().button.get();
    ASSERT_NE(storeButton, nullptr);
    EXPECT_FLOAT_EQ(storeButton->transform->position.y, store().home.y + 48.0f);
    moveTo(946, 190);
    gInput->keys[1] = ZEM::KEY_PRESSED;
    EXPECT_EQ(store().onMouseDown(1), 0);  // nothing of the store works while hints are left
    gInput->keys[1] = ZEM::KEY_UP;
    controlSet->setHintCount(0);
    controlFrames(10);  // halfway
    EXPECT_GT(hint().buttonSprite.transform()->position.y, home);
    EXPECT_LT(hint().buttonSprite.transform()->position.y, home + 48.0f);
    controlFrames(20);
    EXPECT_FLOAT_EQ(hint().buttonSprite.transform()->position.y, home + 48.0f);
    EXPECT_EQ(hint().hint.mesh().vertices[0].color, 0x00FFFFFFu);
    EXPECT_FLOAT_EQ(storeButton->transform->position.y, store().home.y);
    // At no hints a press on the store button opens the shop (after the cursor came onto it).
    moveTo(946, 191);
    EXPECT_EQ(press(), ZEM::RESULT_STOP);
    EXPECT_EQ(gWindows, (std::vector<std::string>{"Shop"}));
    release();
}

TEST_F(Controls, AClickOnTheHintButtonSlidesItOutThenCallsTheHintFunction) {
    controlSet->setHintCount(2);
    controlFrames(30);
    moveTo(946, 190);
    EXPECT_EQ(press(2), 0);  // the right button does nothing
    EXPECT_EQ(press(), ZEM::RESULT_STOP);
    EXPECT_TRUE(hint().blocked);
    EXPECT_EQ(press(), 0);  // no second click while it slides
    controlFrames(19);
    EXPECT_EQ(Screen::hintsUsed, 0);
    controlFrames(2);  // the 0.3 s slide has ended
    EXPECT_EQ(Screen::hintsUsed, 1);
    EXPECT_EQ(Screen::lastOwner, kOwner);
    EXPECT_FALSE(hint().blocked);
    // The screen shows the new count: the button comes back.
    controlSet->setHintCount(1);
    controlFrames(30);
    EXPECT_FLOAT_EQ(hint().buttonSprite.transform()->position.y, hint().home.y);
    EXPECT_EQ(press(), ZEM::RESULT_STOP);
}

TEST_F(Controls, BoughtHintsMakeTheButtonClickableAgain) {
    controlSet->setHintCount(0);
    controlFrames(30);
    moveTo(946, 190);
    controlSet->setHintCount(4);  // a purchase
    controlFrames(30);
    EXPECT_EQ(press(), ZEM::RESULT_STOP);
    controlFrames(30);
    EXPECT_EQ(Screen::hintsUsed, 1);
}

TEST_F(Controls, ThePauseButtonOpensTheMenuEvenWhenBlocked) {
    controlSet->onCommand({"pause", "is_block", "true"});
    EXPECT_EQ(press(), 0);
    moveTo(976, 48);  // hovered first, as a button wants
    EXPECT_EQ(press(), ZEM::RESULT_STOP);
    EXPECT_EQ(release(), ZEM::RESULT_STOP);
    EXPECT_EQ(gWindows, (std::vector<std::string>{"GP_Menu"}));
    // A release that is no click opens nothing.
    moveTo(500, 500);
    EXPECT_EQ(release(), 0);
    EXPECT_EQ(gWindows.size(), 1u);
}

TEST_F(Controls, ReleasingOverTheLitResetButtonCancelsTheDragBeforeItIsCommitted) {
    ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    screen.process = process.get();
    ZEM::G_ANIMATION& sprite = reset().sprite;
    EXPECT_TRUE(reset().enabled);
    EXPECT_EQ(sprite.mesh().vertices[0].color, 0x6EFFFFFFu);  // dim: 110 255 255 255
    // A drag starts: the button turns active.
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 2, 2, false));
    ASSERT_TRUE(process->extendSelection(GEElement::SQUARE, 5, 2, false));
    EXPECT_TRUE(reset().active);
    controlFrames(16);
    EXPECT_EQ(sprite.mesh().vertices[0].color, 0xFFFFFFFFu);
    // The cursor on it lights it; released there, the selection is cancelled and nothing opens.
    moveTo(946, 640);
    EXPECT_TRUE(reset().hovered);
    controlFrames(16);
    EXPECT_EQ(sprite.mesh().vertices[0].color, 0xFFFF8C8Cu);
    EXPECT_EQ(release(), ZEM::RESULT_STOP);
    EXPECT_TRUE(set(GEElementSet::SELECTED).empty());
    EXPECT_FALSE(process->applySelection(GEElement::SQUARE, false));  // the screen's commit finds nothing
    EXPECT_EQ(process->history.size(), 0u);
    EXPECT_FALSE(reset().active);
    EXPECT_TRUE(gWindows.empty());
    // Released over it without a selection: the feedback window, which hides again as soon as
    // its show has finished.
    EXPECT_EQ(release(), 0);
    EXPECT_EQ(gWindows, (std::vector<std::string>{"GP_FeedBack_Reset"}));
    ASSERT_TRUE(gShownClosures["GP_FeedBack_Reset"]);
    const std::function<void()> shown = gShownClosures["GP_FeedBack_Reset"];
    shown();
    EXPECT_EQ(gWindows, (std::vector<std::string>{"GP_FeedBack_Reset", "hide GP_FeedBack_Reset"}));
    EXPECT_FALSE(gShownClosures["GP_FeedBack_Reset"]);
    gWindows.clear();
    // Moving away while active dims it back to the middle colour.
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 2, 2, false));
    moveTo(946, 640);
    moveTo(100, 100);
    EXPECT_FALSE(reset().hovered);
    // The commands light and fire it.
    controlSet->onCommand({"reset_selection", "focus", "true"});
    EXPECT_TRUE(reset().hovered);
    controlSet->onCommand({"reset_selection", "reset"});
    EXPECT_FALSE(reset().active);
    EXPECT_TRUE(set(GEElementSet::SELECTED).empty());
}

// The button looks active only while there is a selection to cancel: a release anywhere but on
// it commits the drag, a cancel some other way takes it too, and a level starts with it dim.
TEST_F(Controls, TheResetButtonDimsOnceNoSelectionIsLeftToCancel) {
    ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    screen.process = process.get();
    ZEM::G_ANIMATION& sprite = reset().sprite;
    const struct {
        const char* how;
        std::function<void()> end;
    } cases[] = {
        {"released on the field", [&] { EXPECT_EQ(release(), 0); }},
        {"cancelled by the puzzle", [&] { EXPECT_TRUE(process->resetSelection(false)); }},
        {"a new level", [&] { dispatcher.post(ZEM::gEvent(EVENT_LEVEL_STARTED)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 2, 2, false));
        moveTo(100, 100);
        controlFrames(16);
        ASSERT_TRUE(reset().active);
        ASSERT_EQ(sprite.mesh().vertices[0].color, 0xFFFFFFFFu);
        c.end();
        controlFrames(16);
        EXPECT_FALSE(reset().active);
        EXPECT_FALSE(reset().hovered);
        EXPECT_EQ(sprite.mesh().vertices[0].color, 0x6EFFFFFFu);
        process->resetSelection(true);
    }
}

TEST_F(Controls, CommandsGoToTheControlTheyNameOrToAll) {
    controlSet->onCommand({"is_block", "true"});
    for (auto& [key, c] : controlSet->controls) EXPECT_TRUE(c->blocked) << key;
    controlSet->onCommand({"is_block", "false"});
    for (auto& [key, c] : controlSet->controls) EXPECT_FALSE(c->blocked) << key;
    controlSet->onCommand({"hint", "visible", "false"});
    EXPECT_FALSE(hint().visible);
    EXPECT_TRUE(store().visible);
    controlSet->onCommand({"store", "visible", "0"});
    EXPECT_FALSE(store().visible);
    controlSet->onCommand({"nothing", "visible", "true"});
    EXPECT_FALSE(hint().visible);
    // A hidden hint button draws nothing.
    controlSet->setHintCount(3);
    controlFrames(30);
    recording->device->clearLog();
    hint().draw();
    recording->renderer->flush();
    EXPECT_TRUE(recording->device->draws.empty());
}

TEST_F(Controls, TheControlsDrawHintStoreResetCheckModeThenPause) {
    controlSet->setHintCount(0);
    controlFrames(30);
    recording->device->clearLog();
    controlSet->draw();
    recording->renderer->flush();
    // At no hints: the store button, the reset icon, the switch's track and knob, the pause
    // button; the hint button is not drawn.
    std::vector<float> ys;
    for (std::size_t i = 0; i < recording->device->draws.size(); ++i)
        for (const ZEM::ZS_VERTEX& v : recording->meshVertices(i)) ys.push_back(v.y);
    ASSERT_EQ(ys.size(), 5u * 4u);
    EXPECT_NEAR((ys[0] + ys[2]) / 2, 190.0f, 1.0f);   // store
    EXPECT_NEAR((ys[4] + ys[6]) / 2, 640.0f, 1.0f);   // reset selection
    EXPECT_NEAR((ys[8] + ys[10]) / 2, 560.0f, 1.0f);  // switch track
    EXPECT_NEAR((ys[16] + ys[18]) / 2, 48.0f, 1.0f);  // pause
}

TEST_F(Controls, APauseFileWithoutAButtonFailsTheLoadAndStopsIt) {
    gcControlSet other(kOwner, &Screen::useHint, dispatcher);
    const ZEM::ZC_GUI_CONTAINER::WidgetFactory saved = ZEM::ZC_GUI_CONTAINER::widgetFactory;
    ZEM::ZC_GUI_CONTAINER::widgetFactory = nullptr;  // nothing builds the pause button
    EXPECT_FALSE(other.load());
    ZEM::ZC_GUI_CONTAINER::widgetFactory = saved;
    // The store and reset-selection controls after it stayed unloaded.
    EXPECT_EQ(static_cast<gcControl_ButtonStore*>(other.control(GEControl::STORE))->button, nullptr);
    EXPECT_TRUE(static_cast<gcControl_ButtonResetSelection*>(other.control(GEControl::RESET_SELECTION))->sprite.textureName().empty());
    // Without a switch, the left button always fills.
    EXPECT_TRUE(other.checkMode());
}

}  // namespace
