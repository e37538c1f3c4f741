// The game's windows in the real game: the edition's window list loads at start-up, and a window
// opens, draws, takes a click and closes through the game object. The screens are kept in
// build/test-output/windows-*.png.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/tutorial/gcTutorial.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

// The title screen's backdrop (the first screen), and the same under the confirm dialog's
// background at 160/255 black.
constexpr std::uint32_t kBackdrop = 0x2B2D3A;
constexpr std::uint32_t kDimmedBackdrop = 0x101116;
constexpr std::uint32_t kPanel = 0x353642;

// The "_name" of every window file the shipped list names, in its order.
std::vector<std::string> shippedWindowNames(const fs::path& resources) {
    std::vector<std::string> names;
    pugi::xml_document list;
    if (!list.load_file((resources / "data/share/main/other/windows.xml").c_str())) return names;
    for (pugi::xml_node entry : list.document_element().children()) {
        const std::string file = entry.attribute("file").value();
        if (file.empty()) continue;
        // "group entry": the group is a folder below data/share's parent.
        std::string path = file;
        path[path.find(' ')] = '/';
        pugi::xml_document window;
        if (window.load_file((resources / path).c_str()))
            names.push_back(window.document_element().attribute("_name").value());
        else
            names.push_back("(unreadable " + file + ")");
    }
    return names;
}

class GameWindowsTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(GameWindowsTest, TheShippedWindowListLoadsAndAWindowOpensDrawsAndTakesItsClick) {
    const bool child = inGameChild("windows");
    const GameFolder folder = gameFolder("windows");
    const std::vector<std::string> shipped = shippedWindowNames(folder.resources());
    if (!child) {
        ASSERT_FALSE(shipped.empty());
    }

    Steps steps;
    steps.waitForGame()
        .then([shipped] {
            // Besides the list's windows the tutorial's step windows are loaded.
            std::set<std::string> steps;
            for (const auto& [level, names] : gcTutorial::instance().steps) steps.insert(names.begin(), names.end());
            std::vector<std::string> loaded;
            for (const ZCWindow* window : windows().loadedWindows)
                if (!steps.count(window->name)) loaded.push_back(window->name);
            if (loaded != shipped) {
                std::fprintf(stderr, "loaded %zu windows, the list names %zu\n", loaded.size(), shipped.size());
                std::_Exit(1);
            }
            CHILD_CHECK(!windowOpen("Confirm_Exit"));
            CHILD_CHECK(game().openWindow("Confirm_Exit", false));
            CHILD_CHECK(windowOpen("Confirm_Exit"));
        })
        .waitForShown("Confirm_Exit")
        .shot("windows-confirm-exit",
              [](const Frame& frame) {
                  checkColour(frame, 40, 40, kDimmedBackdrop);  // the dimmed screen around the dialog
                  checkColour(frame, 300, 384, kPanel);     // inside the panel, left of the buttons
              })
        .then([] {
            // Its label reads the string table's text, not the key of the window file.
            const ZCWindow* window = loadedWindow("Confirm_Exit");
            const auto* label = dynamic_cast<const ZEM::ZC_GUI_WLABEL*>(window->gui->root->findById(2));
            CHILD_CHECK(label);
            const std::string expected = gcConfig::instance()->gApp->stringTable.lookup("confirm_exit_txt");
            CHILD_CHECK(expected != "confirm_exit_txt");
            CHILD_CHECK(wideToUtf8(label->text) == expected);
            click(512 + 88, 384 + 44);  // "no"
        })
        .waitForClosed("Confirm_Exit")
        .shot("windows-after-confirm", [](const Frame& frame) { checkColour(frame, 40, 40, kBackdrop); })
        .then([] {
            // A window that is not loaded opens nothing.
            CHILD_CHECK(!game().openWindow("No_Such_Window", false));
            CHILD_CHECK(!game().hideOpenWindow("Confirm_Exit", false));
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

namespace {
std::wstring gEntered;
}  // namespace

// The name prompt takes typed letters and digits from real key presses, a capital with Shift,
// and hands the name over on OK.
TEST_F(GameWindowsTest, TheNamePromptTakesTypedTextFromTheKeyboard) {
    const GameFolder folder = gameFolder("windows-typing");
    Steps steps;
    steps.waitForGame()
        .then([] {
            auto* prompt = dynamic_cast<ZCWindow_Editbox*>(loadedWindow("Players_EditBox"));
            CHILD_CHECK(prompt);
            prompt->resultClosure = {nullptr, [](void*, bool accepted, const std::wstring& text) {
                                         if (accepted) gEntered = text;
                                     }};
            CHILD_CHECK(game().openWindow("Players_EditBox", false));
        })
        .waitForShown("Players_EditBox")
        .then([] { typeText("Anna7"); })
        .waitFrames(2)
        .shot("windows-name-prompt")
        .then([] {
            const auto* box = dynamic_cast<const ZEM::ZC_GUI_LINEBOX*>(
                loadedWindow("Players_EditBox")->gui->root->findById(ZCWindow_Editbox::LINE_BOX_ID));
            CHILD_CHECK(box && box->text() == L"Anna7");
            click(512 - 88, 384 + 76);  // OK
        })
        .waitForClosed("Players_EditBox")
        .then([] { CHILD_CHECK(gEntered == L"Anna7"); });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
