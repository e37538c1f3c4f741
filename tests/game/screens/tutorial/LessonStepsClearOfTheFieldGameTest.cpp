// Every step of every shipped lesson in the real game: the step window (its panel and buttons)
// stands clear of the field and its two clue strips, so that every cell and clue the step talks
// about can be seen and clicked. Each step is kept in build/test-output/lesson-*.png.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_PANEL9.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/game/gcGame.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/screen/gcGameplay.h"
#include "game/screens/bars/gcWindow_Sidebar.h"
#include "game/screens/browse/gcWindow_PackTutorial.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/game/screens/browse/BrowseCards.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

struct Rect {
    float left, top, right, bottom;
    bool meets(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    void add(const Rect& o) {
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
};

// A widget centred on its world place, `width` x `height`.
Rect around(const ZEM::ZC_GUI_OBJECT* widget, float width, float height) {
    ZEM::ZS_TRANSFORM3 world;
    widget->transform->toWorld(world);
    return {world.position.x - width / 2, world.position.y - height / 2, world.position.x + width / 2,
            world.position.y + height / 2};
}

// The panels and buttons of a window's tree, as one rectangle.
void collect(ZEM::ZC_GUI_OBJECT* widget, Rect& out, bool& any) {
    Rect r{};
    bool has = false;
    if (auto* panel = dynamic_cast<ZEM::ZC_GUI_PANEL9*>(widget)) {
        r = around(panel, panel->frameWidth, panel->frameHeight);
        has = true;
    } else if (auto* button = dynamic_cast<ZEM::ZC_GUI_BUTTON5*>(widget); button && button->quad) {
        r = around(button, button->quad->width(), button->quad->height());
        has = true;
    }
    if (has && widget->visible && r.right > r.left && r.bottom > r.top) {
        if (any) out.add(r);
        else out = r;
        any = true;
    }
    for (ZEM::ZC_GUI_OBJECT* child : widget->children) collect(child, out, any);
}

// The field and its clue strips: the left strip as high as the field, the top one as wide, with
// the thickness the gameplay "ambient" file gives them.
Rect fieldWithStrips(const GameFolder& folder) {
    pugi::xml_document ambient;
    CHILD_CHECK(ambient.load_file((folder.resources() / "data/share/main/gameplay/ambient.xml").c_str()));
    const pugi::xml_node root = ambient.first_child();
    const float left = root.child("left_ear").attribute("size").as_float();
    const float up = root.child("up_ear").attribute("size").as_float();
    CHILD_CHECK(left > 0 && up > 0);
    const gcFieldLayout& l = game().gameplay.layout;
    return {l.topLeft.x - left, l.topLeft.y - up, l.topLeft.x + static_cast<float>(l.fieldSize.x),
            l.topLeft.y + static_cast<float>(l.fieldSize.y)};
}

class LessonStepsClearOfTheFieldGameTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<int> {};

// The lessons of the shipped tutorial pack, in its order.
constexpr int kLessons = 4;

}  // namespace

// Lesson n (from 0) started as a player starts it: play on the title, the sidebar's lessons, the
// tutorial pack and the lesson's card; then each of its steps in turn.
TEST_P(LessonStepsClearOfTheFieldGameTest, NoStepOfTheLessonMeetsTheFieldOrItsClueStrips) {
    const int lesson = GetParam();
    const std::string name = "lesson-steps-" + std::to_string(lesson + 1);
    inGameChild(name);
    const GameFolder folder = gameFolder(name);
    static std::string level;
    static int index = 0, wait = 0, checked = 0;
    Steps steps;
    steps.waitForGame()
        .then([] {
            CHILD_CHECK(game().createPlayer(L"Ann") && game().currentPlayer());
            CHILD_CHECK(static_cast<int>(gcTutorial::instance().steps.size()) == kLessons);
        })
        .waitForShown("Title")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .then([] { click(512, 488); })  // play
        .waitForShown("Packs")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .then([] {
            const ZEM::ZS_VECTOR3 lessons = screentest::widgetAt("Sidebar", gcWindow_Sidebar::TUTORIAL_ID);
            click(static_cast<int>(lessons.x), static_cast<int>(lessons.y));
        })
        .waitForShown("Tutorial")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .then([] {
            auto* list = dynamic_cast<gcWindow_PackTutorial*>(loadedWindow("Tutorial"));
            CHILD_CHECK(list && !list->packs.items.empty());
            clickCard(list->packs.items.front());
        })
        .waitForShown("Levels")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .then([lesson] { clickCard(levelCard(lesson)); })
        .waitUntil("the lesson running", [] { return game().gameplay.running && gcTutorial::instance().currentStep; })
        .then([] { level = gcTutorial::instance().levelName; })
        .waitUntil(
            "every step seen",
            [folder] {
                const std::vector<std::string>& names = gcTutorial::instance().steps.at(level);
                if (index == static_cast<int>(names.size())) return true;
                const std::string& step = names[static_cast<std::size_t>(index)];
                // Shown over the running lesson, the fade over and a few frames more for the
                // panel's own fade.
                if (!windowShown(step) || windows().findOpen("Fade_Transition") || ++wait < 20) return false;
                char shot[96];
                std::snprintf(shot, sizeof shot, "lesson-%s-step%d", level.c_str(), index + 1);
                screenshot(shot);
                ZCWindow* window = loadedWindow(step);
                CHILD_CHECK(window);
                Rect stepRect{};
                bool any = false;
                collect(window->gui->root, stepRect, any);
                CHILD_CHECK(any);
                const Rect field = fieldWithStrips(folder);
                if (stepRect.meets(field)) {
                    std::fprintf(stderr, "%s: the step %.0f,%.0f..%.0f,%.0f meets the field %.0f,%.0f..%.0f,%.0f\n", shot,
                                 stepRect.left, stepRect.top, stepRect.right, stepRect.bottom, field.left, field.top,
                                 field.right, field.bottom);
                    CHILD_CHECK(false);
                }
                // On the screen, inside its margin.
                CHILD_CHECK(stepRect.left >= 24 && stepRect.top >= 24 && stepRect.right <= 1024 - 24 &&
                            stepRect.bottom <= 768 - 24);
                ++checked;
                wait = 0;
                if (++index < static_cast<int>(names.size())) gcTutorial::instance().showStep(level, index);
                return false;
            },
            60 * 20)
        .then([] { CHILD_CHECK(checked == static_cast<int>(gcTutorial::instance().steps.at(level).size())); });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

INSTANTIATE_TEST_SUITE_P(EveryLesson, LessonStepsClearOfTheFieldGameTest, ::testing::Range(0, kLessons));
