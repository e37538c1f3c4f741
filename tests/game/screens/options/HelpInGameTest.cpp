// The help windows and the credits in the real game, driven by real mouse input from the
// options: the help menu leads to each of its pages and back, the pages turn with their pager,
// the close button goes back to the options, and a lesson fades over to the tutorial packs. The
// screens are kept in build/test-output/help-*.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "game/app/tutorial/gcTutorial.h"
#include "engine/gui/windows/ZCWindow.h"
#include "game/app/game/gcGame.h"
#include "game/screens/options/gcWindow_HelpEx.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr std::uint32_t kPanel = 0x353642;
constexpr std::uint32_t kPaper = 0xEBE8DC;

using screentest::clickAt;
using screentest::clickWidget;
using screentest::worldOf;

gcWindow_HelpEx* help(const std::string& name) {
    auto* window = dynamic_cast<gcWindow_HelpEx*>(loadedWindow(name));
    CHILD_CHECK(window);
    return window;
}

// A label of the tree below `widget` that still shows a string key (every key has a "_", no
// text of the game's does); empty when there is none.
std::wstring keyShown(ZEM::ZC_GUI_OBJECT* widget) {
    if (auto* label = dynamic_cast<ZEM::ZC_GUI_WLABEL*>(widget))
        if (label->text.find(L'_') != std::wstring::npos) return label->text;
    for (ZEM::ZC_GUI_OBJECT* child : widget->children) {
        const std::wstring found = keyShown(child);
        if (!found.empty()) return found;
    }
    return {};
}

// The pager's next button of a help window, then a screenshot once the page has slid in.
Steps& turnTo(Steps& steps, const std::string& window, int page, const std::string& shot) {
    return clickAt(steps, [window] { return worldOf(help(window)->pages.pager->next->transform); })
        .waitUntil(shot, [window, page] { return help(window)->pages.currentPage == page; })
        .waitFrames(40)
        .shot(shot);
}

class HelpInGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(HelpInGameTest, TheHelpMenuLeadsToItsPagesAndBackToTheOptions) {
    (void)inGameChild("help");
    const GameFolder folder = gameFolder("help");

    Steps steps;
    steps.waitForGame()
        .then([] {
            // Every text of these windows, their pages and the tutorial's steps is the string
            // table's, not its key.
            std::vector<std::string> names = {"Options", "Credits", "Help", "Help_Solving", "Help_Gameplay", "Help_TipsTricks"};
            for (const auto& [level, steps] : gcTutorial::instance().steps) names.insert(names.end(), steps.begin(), steps.end());
            CHILD_CHECK(names.size() > 6);
            for (const std::string& name : names) {
                ZCWindow* window = loadedWindow(name);
                CHILD_CHECK(window);
                std::wstring key = keyShown(window->gui->root);
                if (auto* pages = dynamic_cast<gcWindow_Help*>(window))
                    for (ZCPagesItem* item : pages->pages.items)
                        if (key.empty() && item->gui) key = keyShown(item->gui->root);
                if (!key.empty()) {
                    std::fprintf(stderr, "%s shows a key: %ls\n", name.c_str(), key.c_str());
                    std::_Exit(1);
                }
            }
            CHILD_CHECK(game().createPlayer(L"Ann"));
            CHILD_CHECK(game().openWindow("Options", false));
        })
        .waitForShown("Options");
    // The credits open above the options, and their button closes them.
    clickWidget(steps, "Options", 6).waitForShown("Credits").shot("help-credits");
    clickWidget(steps, "Credits", 1).waitForClosed("Credits").then([] { CHILD_CHECK(windowOpen("Options")); });
    // Help (5) leaves the options for the help menu.
    clickWidget(steps, "Options", 5)
        .waitForShown("Help")
        .then([] { CHILD_CHECK(!windowOpen("Options")); })
        .shot("help-menu", [](const Frame& frame) { checkColour(frame, 512, 384 + 120, kPanel); });
    // The game's page: three pages turned by the pager's next button.
    clickWidget(steps, "Help", 4)
        .waitForShown("Help_Gameplay")
        .then([] {
            CHILD_CHECK(!windowOpen("Help"));
            CHILD_CHECK(help("Help_Gameplay")->pages.pageCount == 3);
            CHILD_CHECK(help("Help_Gameplay")->pages.pager != nullptr);
        })
        .shot("help-gameplay-1", [](const Frame& frame) { checkColour(frame, 512 - 100, 384 - 96, kPaper); });
    turnTo(steps, "Help_Gameplay", 1, "help-gameplay-2");
    turnTo(steps, "Help_Gameplay", 2, "help-gameplay-3");
    // Back (4) to the menu, then the tips, whose close button (3) goes back to the options.
    clickWidget(steps, "Help_Gameplay", 4).waitForShown("Help");
    clickWidget(steps, "Help", 5).waitForShown("Help_TipsTricks").shot("help-tips-1");
    turnTo(steps, "Help_TipsTricks", 1, "help-tips-2");
    turnTo(steps, "Help_TipsTricks", 2, "help-tips-3");
    clickWidget(steps, "Help_TipsTricks", 3).waitForShown("Options").then([] {
        CHILD_CHECK(!windowOpen("Help_TipsTricks"));
    });
    // The lessons: one click on a lesson fades over to the tutorial packs.
    clickWidget(steps, "Options", 5).waitForShown("Help");
    clickWidget(steps, "Help", 3)
        .waitForShown("Help_Solving")
        .then([] { CHILD_CHECK(help("Help_Solving")->pages.items.size() == 4); })
        .shot("help-solving");
    clickAt(steps, [] {
        ZCPagesItem* lesson = help("Help_Solving")->pages.items[1];
        return worldOf(&lesson->transform);
    })
        .waitUntil("the fade", [] { return windowOpen("Fade_Transition"); })
        .waitForClosed("Help_Solving")
        .waitForClosed("Fade_Transition");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
