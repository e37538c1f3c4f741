// Content the real game meets that no shipped file holds, each in a child process with real
// input through SDL's event queue: a level whose field at its own cells covers the screen, a
// pages file past the bound, a label whose font description does not exist, and a close request
// while a long content load runs. The game refuses, cuts or goes without what it cannot use,
// says so in one line naming the file, and obeys the close at once. Every screen visited is kept
// in build/test-output/hostile-*.png.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "game/app/startup/GameStartup.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/browse/BrowseCards.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeldOpen.h"
#include "tests/support/TimeLimits.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

// The title's play button and the name prompt's OK (their window files).
constexpr int kPlayX = 512, kPlayY = 488, kPromptOkX = 424, kPromptOkY = 460;
constexpr std::uint32_t kBackdrop = 0x2B2D3A;

ZCPackRegistry& packs() { return gcConfig::instance()->gApp->packRegistry; }

// The shipped pack_1's level list with `cards` copies of its first card.
std::string pagesWithCards(const GameFolder& folder, int cards) {
    const std::string shipped = readFile(folder.resources() / "pack_1/main/pages.xml");
    const std::size_t first = shipped.find("<level size");
    const std::size_t end = shipped.find("</level>", first) + 8;
    std::string pages = shipped.substr(0, first);
    const std::string card = shipped.substr(first, end - first);
    for (int i = 0; i < cards; ++i) pages += card + "\n";
    return pages + "</pages>\n";
}

// How often `line` stands in `text`.
int countOf(const std::string& text, const std::string& line) {
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

// From the title through the name prompt (a new player) to the pack list, then the first pack's
// level list.
Steps& toFirstPacksLevels(Steps& steps) {
    return steps.waitForShown("Title")
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .then([] { click(kPromptOkX, kPromptOkY); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .then([] { clickCard(packCard(0)); })
        .waitForShown("Levels")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); });
}

class HostileContentGameTest : public ztest::ChildProcessTest {};

}  // namespace

// The first level of the first pack made 42 x 32 cells of 64 pixels (a field of 2900 x 2256
// pixels): its card's click does not start it, one line names the file, and the level list
// comes back.
TEST_F(HostileContentGameTest, ALevelWhoseFieldCoversTheScreenIsRefusedAndNamed) {
    const std::string name = "hostile-large-level";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    if (!child) {
        std::string level = readFile(folder.resources() / "pack_1/level01.xml");
        const std::size_t settings = level.find("<settings");
        const std::size_t settingsEnd = level.find('>', settings);
        level.replace(settings, settingsEnd - settings,
                      "<settings elSize=\"64 64\" grid=\"42 32\" block=\"5 5\" shiftBlock=\"-2 -2\" "
                      "position=\"550 438\" bonuses=\"1\"");
        const std::size_t cells = level.find("<gElements>") + 11;
        const std::size_t cellsEnd = level.find("</gElements>");
        std::string grid;
        for (int i = 0; i < 42 * 32; ++i) grid += i % 3 ? "<c type=\"100\"/>" : "<c type=\"101\"/>";
        level.replace(cells, cellsEnd - cells, grid);
        folder.write("pack_1/level01.xml", level);
    }
    Steps steps;
    steps.waitForGame();
    toFirstPacksLevels(steps)
        .shot("hostile-large-level-levels")
        .then([] { clickCard(levelCard(0)); })
        .waitUntil("the fade over the screen", [] { return windows().findOpen("Fade_Transition") != nullptr; })
        .waitUntil("the level list back and the fade gone",
                   [] { return windowShown("Levels") && !windows().findOpen("Fade_Transition"); })
        .waitFrames(2)
        .shot("hostile-large-level-refused", [](const Frame& frame) {
            CHILD_CHECK(!screen().running && screen().levelName.empty());
            CHILD_CHECK(screen().process.set(GEElementSet::ALL).empty());
            checkColour(frame, 512, 16, kBackdrop);  // "Level_Title" covers the screen's top
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk),
                "Resources/pack_1/level01\\.xml: its field of 2900 x 2256 pixels with its clue strips spans x -1108 to "
                "2000 and y -798 to 1566, past the screen inside its margins \\(x 24 to 1000, y 24 to 744\\); the "
                "level is not started\n");
}

// A level list of 1,001 cards over as many level files: the first thousand are the pack's
// levels, the last card is left out with one line naming the file, and the list opens with them.
TEST_F(HostileContentGameTest, APagesFilePastTheBoundIsCutAndNamed) {
    const std::string name = "hostile-many-cards";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    constexpr int kCards = ZCPages::MAX_ITEMS + 1;
    if (!child) {
        const fs::path pack = folder.resources() / "pack_1";
        const fs::path model = folder.dir / "level.xml";
        fs::rename(pack / "level01.xml", model);
        for (const char* old : {"level02.xml", "level03.xml", "level04.xml"}) fs::remove(pack / old);
        // One file under many names (level01.xml to level1001.xml, the first a new player's
        // open level): the levels cost the folder no room.
        for (int i = 1; i <= kCards; ++i) {
            char file[32];
            std::snprintf(file, sizeof file, "level%02d.xml", i);
            fs::create_hard_link(model, pack / file);
        }
        folder.write("pack_1/main/pages.xml", pagesWithCards(folder, kCards));
    }
    Steps steps;
    steps.waitForGame().then([] {
        const ZCPack& first = packs().category(ZCPackRegistry::CATEGORY_PACK).front();
        CHILD_CHECK(first.levelCount() == ZCPages::MAX_ITEMS);
        CHILD_CHECK(first.level(0)->properties.find("path")->text == "pack_1 level01.xml");
        // The sorted listing's last file (level999.xml) has no card.
        CHILD_CHECK(first.level(999)->properties.find("path")->text == "pack_1 level998.xml");
    });
    toFirstPacksLevels(steps).waitFrames(2).shot("hostile-many-cards-levels", [](const Frame&) {
        auto* list = dynamic_cast<gcWindow_Level*>(loadedWindow("Levels"));
        CHILD_CHECK(list && list->levels && list->levels->items.size() == 1000u);
    });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk),
                ::testing::Truly([](const std::string& said) {
                    return countOf(said, "Resources/pack_1/main/pages.xml: more than 1000 items; the items after "
                                         "the 1000th are left out\n") == 1 &&
                           countOf(said, "level file missing") == 0;
                }));
}

// The title's three labels name a font description that is not there: they draw no text, and one
// line names the file, however many labels name it.
TEST_F(HostileContentGameTest, AMissingFontDescriptionIsNamedOnce) {
    const std::string name = "hostile-missing-font";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    if (!child) {
        std::string title = readFile(folder.resources() / "data/share/windows/title.xml");
        const std::string from = "FONT=\"data/share/font medium.xml\"", to = "FONT=\"data/share/font missing.xml\"";
        int replaced = 0;
        for (std::size_t at = title.find(from); at != std::string::npos; at = title.find(from, at + to.size())) {
            title.replace(at, from.size(), to);
            ++replaced;
        }
        ASSERT_EQ(replaced, 3);
        folder.write("data/share/windows/title.xml", title);
    }
    const auto unloaded = [] {
        const ZCWindow* title = loadedWindow("Title");
        CHILD_CHECK(title);
        for (int id : {11, 21, 31}) {
            const auto* label = dynamic_cast<const ZEM::ZC_GUI_WLABEL*>(title->gui->root->findById(id));
            CHILD_CHECK(label && !label->loaded);
        }
    };
    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .shot("hostile-missing-font-title", [unloaded](const Frame&) { unloaded(); })
        // On to the name prompt, over the title: the labels are still without their font.
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .shot("hostile-missing-font-prompt", [unloaded](const Frame&) { unloaded(); });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), ::testing::Truly([](const std::string& said) {
                    return countOf(said, "Resources/data/share/font/missing.xml: font description missing or "
                                         "unreadable; its labels draw no text\n") == 1;
                }));
}

// A close request while a content load that takes seconds (120 packs, each with a level list of
// 1,000 cards) reads the packs ends the game within half a second, with status 0 and nothing
// saved: by the window's close, SIGTERM and SIGINT. The loading thread is held as it opens the
// first long pack's level list until the close is made, so the close comes with all 120 to read.
TEST_F(HostileContentGameTest, ACloseDuringALongContentLoadEndsTheGameAtOnce) {
    struct Case {
        const char* name;
        void (*close)();
    };
    const Case cases[] = {
        {"window", [] { requestClose(); }},
        {"sigterm", [] { std::raise(SIGTERM); }},
        {"sigint", [] { std::raise(SIGINT); }},
    };
    constexpr int kPacks = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("hostile-close-loading-") + c.name;
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        const fs::path closedAt = folder.dir / "closed-at";
        if (!child) {
            const fs::path pages = folder.dir / "pages.xml";
            std::ofstream(pages, std::ios::binary) << pagesWithCards(folder, ZCPages::MAX_ITEMS);
            for (int i = 0; i < kPacks; ++i) {
                // After the shipped packs in the sorted listing; no level files, one list for all.
                const fs::path pack = folder.resources() / ("pack_z" + std::to_string(100 + i)) / "main";
                fs::create_directories(pack);
                fs::copy_file(folder.resources() / "pack_1/main/pack.xml", pack / "pack.xml");
                fs::create_hard_link(pages, pack / "pages.xml");
            }
        }
        // Every long pack's list is one file; its first opening is the first long pack's.
        std::shared_ptr<ztest::HeldOpen> held;
        if (child) {
            held = std::make_shared<ztest::HeldOpen>(folder.dir / "pages.xml");
            if (!held->watching()) {
                std::fprintf(stderr, "the loading thread cannot be held at the packs: %s\n", held->error().c_str());
                std::_Exit(1);
            }
        }
        auto close = c.close;
        Steps steps;
        // Frames, a bound against a load that never comes to the packs only (a sanitizer's build
        // draws far fewer frames a second).
        steps.waitUntil("the loading thread held at the first long pack", [held] { return held->holding(); }, 3000)
            .then([closedAt, close, held, shot = std::string("hostile-close-loading-") + c.name] {
                // Still loading the packs.
                CHILD_CHECK(gGamePhase == 0 && gLoaderScreen && gLoaderScreen->progress.load() < 40);
                CHILD_CHECK(!game().loaded());
                screenshot(shot);
                markClose(closedAt);
                close();
                held->release();
            })
            .waitFrames(kFrameLimit);  // the close ends the game long before
        EXPECT_EXIT(
            {
                ztest::withoutShaderCacheThread();
                runGame(folder, steps);
            },
            ExitedWithCode(kStatusOk), "");
        // A child runs the test again from the start and only its own case's game.
        if (child) continue;
        if (!checkEndedSoonAfterClose(closedAt, c.name)) continue;
        EXPECT_FALSE(fs::exists(folder.userFolder() / "players.xml"));
        EXPECT_FALSE(fs::exists(folder.userFolder() / "game.xml"));
    }
}
