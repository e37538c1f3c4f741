// The README's pictures of the game, taken from the real game with real input: a new player
// (the name the prompt offers) comes back from the pack list to the title through the sidebar's home button (the title then
// greets them), plays into the pack list, opens the first pack and its first level (5 x 5), and
// plays a few moves, one of them a mistake; then the pack's 15 x 15 and 25 x 25 levels, each
// with a few moves and a mistake. The frames are build/test-output/readme-{title,packs}.png and
// readme-level-{5x5,15x15,25x25}.png; scripts/readme-screenshots.sh runs this test and copies
// them to docs/.
#include <gtest/gtest.h>

#include "engine/gui/pages/ZCPagesItem.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/game/gcGame.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/clues/gcNumber.h"
#include "game/screens/browse/gcWindow_Level.h"
#include "game/screens/browse/gcWindow_Pack.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SdlEvents.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

// The title's play button, the name prompt's OK, the sidebar's home button, the level start's
// play button.
constexpr int kPlayX = 512, kPlayY = 488, kPromptOkX = 424, kPromptOkY = 460, kHomeX = 64, kHomeY = 384 - 160;
constexpr int kStartPlayX = 512, kStartPlayY = 384 + 92;

void clickItem(const ZCPagesItem* item) {
    CHILD_CHECK(item);
    ZEM::ZS_TRANSFORM3 world;
    item->gui->root->transform->toWorld(world);
    click(static_cast<int>(world.position.x), static_cast<int>(world.position.y));
}

const ZCPagesItem* firstPack() {
    auto* list = dynamic_cast<gcWindow_Pack*>(loadedWindow("Packs"));
    CHILD_CHECK(list && !list->packs.items.empty());
    return list->packs.items.front();
}

const ZCPagesItem* firstLevel() {
    auto* list = dynamic_cast<gcWindow_Level*>(loadedWindow("Levels"));
    CHILD_CHECK(list && list->levels && !list->levels->items.empty());
    return list->levels->items.front();
}

// The `n`-th cell of the running level of the kind asked for, from the top left.
const gcElement* cell(bool filled, int n) {
    for (const gcElement* c : game().gameplay.process.set(GEElementSet::ALL))
        if ((c->type == GEElement::SQUARE) == filled && n-- == 0) return c;
    return nullptr;
}

// A left click fills, a right click crosses.
void clickCell(const gcElement* c, bool right = false) {
    CHILD_CHECK(c);
    const int x = int(c->transform.position.x), y = int(c->transform.position.y);
    if (!right) {
        click(x, y);
        return;
    }
    ztest::pushMotion(x, y);
    ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, x, y);
    ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, x, y);
}

// A drag with the left button along row `row` of the running level, from its first cell to its
// last: the whole row marked filled at once.
void dragRow(int row) {
    const gcElement* first = nullptr;
    const gcElement* last = nullptr;
    for (const gcElement* c : game().gameplay.process.set(GEElementSet::ALL))
        if (c->row == row) {
            if (!first) first = c;
            last = c;
        }
    CHILD_CHECK(first && last);
    const int y = int(first->transform.position.y);
    ztest::pushMotion(int(first->transform.position.x), y);
    ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, int(first->transform.position.x), y);
    ztest::pushMotion(int(last->transform.position.x), y);
    ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, int(last->transform.position.x), y);
}

// A drag with the left button over the only run of the `n`-th row from the bottom whose clue is
// one run: those cells filled at once, all of them right.
void dragRunFromBottom(int n) {
    const gcGameplay& gameplay = game().gameplay;
    for (int r = gameplay.layout.grid.y - 1; r >= 0; --r) {
        const auto& clues = gameplay.process.numbers.rowClues()[r];
        if (clues.size() != 1 || clues[0]->length == 0 || n-- > 0) continue;
        const gcElement* first = gameplay.process.cellAt(clues[0]->firstColumn, r);
        const gcElement* last = gameplay.process.cellAt(clues[0]->lastColumn, r);
        const int y = int(first->transform.position.y);
        ztest::pushMotion(int(first->transform.position.x), y);
        ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, int(first->transform.position.x), y);
        ztest::pushMotion(int(last->transform.position.x), y);
        ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, int(last->transform.position.x), y);
        return;
    }
    CHILD_CHECK(false);
}

bool noFade() { return !windows().findOpen("Fade_Transition"); }

class ReadmeScreenshotsTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(ReadmeScreenshotsTest, TheTitleThePackListAndALevelInPlay) {
    inGameChild("readme");
    const GameFolder folder = gameFolder("readme");
    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .then([] { click(kPromptOkX, kPromptOkY); })  // the name the prompt offers
        .waitForShown("Packs")
        .waitUntil("the fade gone", noFade)
        .then([] { click(kHomeX, kHomeY); })  // home: back to the title, which greets the player now
        .waitForShown("Title")
        .waitUntil("the fade gone", noFade)
        .then([] { moveMouse(900, 720); })
        .waitFrames(10)
        .shot("readme-title")
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", noFade)
        .then([] { moveMouse(900, 720); })
        .waitFrames(10)
        .shot("readme-packs")
        .then([] { clickItem(firstPack()); })
        .waitForShown("Levels")
        .then([] { clickItem(firstLevel()); })
        // A new player is asked about the lessons first: "no".
        .waitForShown("GP_Tutorial_Question");
    screentest::clickWidget(steps, "GP_Tutorial_Question", 4)
        .waitForShown("GP_Start")
        .then([] { click(kStartPlayX, kStartPlayY); })
        .waitForClosed("GP_Start")
        .then([] {
            CHILD_CHECK(game().levelRunsUnpaused());
            dragRow(1);  // two full rows of the picture
        })
        .waitFrames(20)
        .then([] { dragRow(2); })
        .waitFrames(20)
        .then([] {
            clickCell(cell(true, 0));
            clickCell(cell(false, 0), true);  // an empty cell crossed
            clickCell(cell(false, 5));        // an empty cell filled: a mistake
        })
        .waitUntil("the moves played", [] { return game().gameplay.results.mistakes == 1; })
        .then([] { moveMouse(700, 700); })
        .waitFrames(40)
        .shot("readme-level-5x5");
    for (const char* level : {"pack_1.level03", "pack_1.level04"}) {
        const std::string name = level;
        steps.then([name] { CHILD_CHECK(game().startLevel(name)); })
            .waitForShown("GP_Start")
            .then([] { click(kStartPlayX, kStartPlayY); })
            .waitForClosed("GP_Start")
            .then([] {
                CHILD_CHECK(game().levelRunsUnpaused());
                dragRunFromBottom(0);
            })
            .waitFrames(30)
            .then([] { dragRunFromBottom(1); })
            .waitFrames(30)
            .then([] {
                clickCell(cell(false, 0), true);
                clickCell(cell(false, 3), true);
                clickCell(cell(false, 40));  // a mistake
            })
            .waitUntil("the moves played", [] { return game().gameplay.results.mistakes == 1; })
            .then([] {
                const gcElement* c = cell(false, 60);
                moveMouse(int(c->transform.position.x), int(c->transform.position.y));
            })
            .waitFrames(40)
            .shot(name == "pack_1.level03" ? "readme-level-15x15" : "readme-level-25x25");
    }
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
