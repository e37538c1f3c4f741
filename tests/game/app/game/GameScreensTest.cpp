// The puzzle screen inside the real game, the screen switches and the level start, and the
// tutorial's steps: a level started from code shows its field and takes real clicks and the
// "gameplay::..." commands; the level start asks about the tutorial, queues the level-start
// window or shows the tutorial's first step; the screens replace one another. Each screen is
// kept in build/test-output/screens-*.png.
//
// The switches run over a window list of the test's own (stand-ins for the screens' windows,
// each a simple window with a colour of its own), so that they test the switching and not the
// screens' looks.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/events/GEEvent.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/game/gcGameScreens.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/puzzle/cells/GEElement.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/clues/gcNumber.h"
#include "game/puzzle/effects/gcBot_Message.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/screen/gcFieldParts.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/app/tutorial/StandInStep.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SdlEvents.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr std::uint32_t kPaper = 0xEBE8DC;
constexpr std::uint32_t kInk = 0x343C5C;

gcGameplay& screen() { return game().gameplay; }
ZCPackRegistry& packs() { return gcConfig::instance()->gApp->packRegistry; }

// The first filled cell of the running level that is not open yet.
gcElement* hiddenFilledCell() {
    for (gcElement* cell : screen().process.set(GEElementSet::FILLED))
        if (!cell->opened && !cell->pending()) return cell;
    return nullptr;
}

void newPlayer() { CHILD_CHECK(game().createPlayer(L"Anna") && game().currentPlayer()); }

// A window file of the test's own list: a simple window (or another type) without a transition
// whose background, a square of `size` pixels, shows its colour at its place in the screen's
// middle row.
std::string standIn(const std::string& name, const char* colour, const char* type = "G_WINDOW_SIMPLE") {
    return std::string("<window _type=\"") + type + "\" _name=\"" + name +
           "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _layer=\"10\">"
           "<background START_COLOR=\"" + colour + "\" END_COLOR=\"" + colour +
           "\" SIZE=\"8 8\">data/share/image/gui white.png</background></window>";
}

// The stand-ins, the fade, the exit question, and the shipped tutorial question.
void writeStandInWindows(const GameFolder& folder) {
    const char* names[] = {"Pack_Title", "Packs", "Level_Title", "Levels", "Tutorial_Title", "Tutorial",
                           "Trophy_Title", "Trophy", "Back", "Sidebar", "Sumie", "Heart", "GP_Start"};
    std::string list = "<windows><w file=\"data/share/windows fade_transition.xml\"/>"
                       "<w file=\"data/share/windows confirm_exit.xml\"/>";
    for (const char* name : names) {
        folder.write(std::string("data/share/windows/test_") + name + ".xml", standIn(name, "255 95 145 215"));
        list += std::string("<w file=\"data/share/windows test_") + name + ".xml\"/>";
    }
    list += "<w file=\"data/share/windows gp_tutorial_question.xml\"/></windows>";
    folder.write("data/share/main/other/windows.xml", list);
}

class GameScreensTest : public ztest::ChildProcessTest {};

int gCompletions = 0;

}  // namespace

TEST_F(GameScreensTest, ALevelStartedFromCodeShowsItsFieldAndTakesClicksAndCommands) {
    const bool child = inGameChild("screens-level");
    const GameFolder folder = gameFolder("screens-level");
    Steps steps;
    steps.waitForGame()
        .then([] {
            newPlayer();
            // The title screen covers the whole screen; the way into a level hides it first.
            game().hideOpenWindow("Title", true);
            CHILD_CHECK(game().startLevel("pack_1.level02"));
            CHILD_CHECK(screen().running && screen().levelName == "pack_1 level02.xml");
        })
        // The level start holds the level until its play button lets it run.
        .waitForShown("GP_Start")
        .then([] {
            CHILD_CHECK(!game().levelRunsUnpaused());
            click(512, 384 + 92);
        })
        .waitForClosed("GP_Start")
        .then([] { CHILD_CHECK(game().levelRunsUnpaused()); })
        .waitFrames(20)
        .shot("screens-level",
              [](const Frame& frame) {
                  // The cells are paper until they open.
                  const gcElement* cell = hiddenFilledCell();
                  CHILD_CHECK(cell);
                  checkColour(frame, int(cell->transform.position.x), int(cell->transform.position.y), kPaper, 12);
              })
        .then([] {
            // A real click on a filled cell opens it (the game commits the selection on release).
            const gcElement* cell = hiddenFilledCell();
            click(int(cell->transform.position.x), int(cell->transform.position.y));
        })
        .waitUntil("the clicked cell open", [] { return screen().process.set(GEElementSet::FILLED_AND_OPENED).size() == 1; })
        .waitFrames(20)
        .shot("screens-level-one-cell-open",
              [](const Frame& frame) {
                  const gcElement* opened = screen().process.set(GEElementSet::FILLED_AND_OPENED).front();
                  checkColour(frame, int(opened->transform.position.x), int(opened->transform.position.y), kInk, 12);
              })
        .then([] {
            game().onCommand("gameplay::pause");
            CHILD_CHECK(screen().paused && !game().levelRunsUnpaused());
            // A paused level takes no clicks.
            const gcElement* cell = hiddenFilledCell();
            click(int(cell->transform.position.x), int(cell->transform.position.y));
        })
        .waitFrames(30)
        .then([] {
            CHILD_CHECK(screen().process.set(GEElementSet::FILLED_AND_OPENED).size() == 1);
            game().onCommand("gameplay::resume");
            CHILD_CHECK(!screen().paused && game().levelRunsUnpaused());
            game().onCommand("Gameplay::pause");  // the target is spelled exactly
            CHILD_CHECK(!screen().paused);
            game().onCommand("gameplay::close");
            CHILD_CHECK(!screen().running && !game().levelRunsUnpaused());
            // A scripted message behaviour sends its command through the game.
            screen().bots.add(new gcBot_Message("windows::open::Confirm_Exit", 0.1f));
        })
        .waitForShown("Confirm_Exit")
        .then([] { game().onCommand("windows::close::Confirm_Exit"); })
        .waitForClosed("Confirm_Exit")
        .shot("screens-level-closed", [](const Frame& frame) { checkColour(frame, 562, 438, 0x444444); });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;
}

// WCAG's relative luminance of a 0xRRGGBB colour and the contrast ratio of two.
double luminance(std::uint32_t rgb) {
    auto channel = [](std::uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xff) + 0.7152 * channel((rgb >> 8) & 0xff) + 0.0722 * channel(rgb & 0xff);
}
double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A pixel that is not the strips' paper: ink, a grey crossed number, a marker.
bool marked(const Frame& frame, int x, int y) {
    const std::uint32_t c = frame.rgb(x, y);
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((c >> shift) & 0xff) - int((kPaper >> shift) & 0xff)));
    return d > 24;
}

// Whether the running level's row and column highlight is up.
bool highlightShown() { return dynamic_cast<gcFieldParts&>(screen().parts()).ambient.highlight.shown; }

// The first row whose clue is one run, and that run's first and last column.
bool oneRunRow(int& row, int& first, int& last) {
    const gcFieldLayout& layout = screen().layout;
    for (int r = 0; r < layout.grid.y; ++r) {
        const auto& clues = screen().process.numbers.rowClues()[r];
        if (clues.size() != 1 || clues[0]->length == 0) continue;
        row = r;
        first = clues[0]->firstColumn;
        last = clues[0]->lastColumn;
        return true;
    }
    return false;
}

// A 5 x 5, a 10 x 10, a 15 x 15, a 20 x 20 and the 25 x 25 level started one after another in
// the real game. In each the player fills a row's only run with a drag of the left button (its
// clue is crossed), then rests the pointer on a cell near the field's middle (its row and column
// lit). The frames show: cells at least as large as the grid promises (64 pixels on 5 x 5, 48 on
// 10 x 10), measured between the grid's lines; the field with its strips at least 24 pixels from
// every edge of the screen and left of the controls' column; at least 4 clear pixels between the
// numbers of every two neighbouring columns; the crossed clue at least 3:1 against the paper
// with its marker under the digits. Each level starts, behind its start window, without the
// previous level's highlight or selection.
TEST_F(GameScreensTest, LevelsOfEachSizeFillThePlayAreaWithLegibleClues) {
    const bool child = inGameChild("screens-field-sizes");
    const GameFolder folder = gameFolder("screens-field-sizes");
    Steps steps;
    steps.waitForGame().then([] {
        newPlayer();
        game().hideOpenWindow("Title", true);
    });
    const struct {
        const char* level;
        const char* shot;
        int cell;
    } levels[] = {{"pack_2.level01", "screens-field-5x5", 64},
                  {"pack_1.level02", "screens-field-10x10", 48},
                  {"pack_1.level03", "screens-field-15x15", 40},
                  {"pack_5.level01", "screens-field-20x20", 28},
                  {"pack_1.level04", "screens-field-25x25", 24}};
    for (const auto& l : levels) {
        const std::string level = l.level;
        const int cell = l.cell;
        steps.then([level, cell] {
                 CHILD_CHECK(game().startLevel(level));
                 CHILD_CHECK(screen().layout.elSize.x >= cell);
                 // Nothing of the previous level's pointer stays: no highlight, no selection.
                 CHILD_CHECK(!highlightShown());
                 CHILD_CHECK(screen().process.set(GEElementSet::SELECTED).empty());
             })
            // The level start's play button lets the level run.
            .waitForShown("GP_Start")
            .shot(std::string(l.shot) + "-start", [](const Frame&) { CHILD_CHECK(!highlightShown()); })
            .then([] { click(512, 384 + 92); })
            .waitForClosed("GP_Start")
            .then([] {
                int row = 0, first = 0, last = 0;
                CHILD_CHECK(oneRunRow(row, first, last));
                const gcElement* a = screen().process.cellAt(first, row);
                const gcElement* b = screen().process.cellAt(last, row);
                const int y = int(a->transform.position.y);
                ztest::pushMotion(int(a->transform.position.x), y);
                ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, int(a->transform.position.x), y);
                ztest::pushMotion(int(b->transform.position.x), y);
                ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, int(b->transform.position.x), y);
            })
            .waitUntil("the run opened and its clue crossed",
                       [] {
                           int row = 0, first = 0, last = 0;
                           return oneRunRow(row, first, last) && screen().process.numbers.rowClues()[row][0]->crossed;
                       })
            .then([] {
                const gcFieldLayout& layout = screen().layout;
                const gcElement* middle = screen().process.cellAt(layout.grid.x / 2, layout.grid.y / 2);
                moveMouse(int(middle->transform.position.x), int(middle->transform.position.y));
            })
            .waitFrames(30)
            .shot(l.shot,
                  [](const Frame& frame) {
                      const gcFieldLayout& layout = screen().layout;
                      const gcProcess& process = screen().process;
                      const int cellSize = layout.elSize.x;
                      // The cells: the grid's thin lines across the first block of an untouched
                      // row (darker than the paper, lit or not, on both sides) stand a cell apart.
                      int row = 0, first = 0, last = 0;
                      CHILD_CHECK(oneRunRow(row, first, last));
                      const gcElement* c0 = process.cellAt(0, row == layout.grid.y - 1 ? 0 : layout.grid.y - 1);
                      const int y = int(c0->transform.position.y) + cellSize / 4;
                      const auto red = [&](int x) { return int((frame.rgb(x, y) >> 16) & 0xff); };
                      std::vector<int> lines;
                      for (int x = int(c0->topLeft.x) + 2; x < int(c0->topLeft.x) + 5 * cellSize - 2; ++x)
                          if (red(x) + 40 < red(x - 1) && red(x) + 40 < red(x + 1)) lines.push_back(x);
                      CHILD_CHECK(lines.size() == 4u);
                      for (std::size_t i = 1; i < lines.size(); ++i) CHILD_CHECK(lines[i] - lines[i - 1] == cellSize);
                      // The margins: the strips' paper at their outer corners, backdrop beyond.
                      const int left = int(layout.topLeft.x) - 208, top = int(layout.topLeft.y) - 108;
                      const int right = int(layout.topLeft.x) + layout.fieldSize.x;
                      const int bottom = int(layout.topLeft.y) + layout.fieldSize.y;
                      CHILD_CHECK(left >= 24 && top >= 24 && bottom <= 768 - 24 && right <= 868);
                      checkColour(frame, left + 1, int(layout.topLeft.y) + 6, kPaper, 12);
                      checkColour(frame, int(layout.topLeft.x) + 6, top + 1, kPaper, 12);
                      for (int x = 0; x < 868; x += 7)
                          for (int yy : {0, 12, 23, 744, 756, 767}) CHILD_CHECK(frame.rgb(x, yy) != kPaper);
                      for (int yy = 0; yy < 768; yy += 7)
                          for (int x : {0, 12, 23}) CHILD_CHECK(frame.rgb(x, yy) != kPaper);
                      // The column numbers: at each height, clear paper between neighbours.
                      const auto& columns = process.numbers.columnClues();
                      int narrowest = 1000;
                      for (int i = 0; i + 1 < layout.grid.x; ++i) {
                          const auto& a = columns[i];
                          const auto& b = columns[i + 1];
                          const float ax = process.cellAt(i, 0)->transform.position.x;
                          const float bx = process.cellAt(i + 1, 0)->transform.position.x;
                          const int split = int((ax + bx) / 2);
                          for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
                              const ZEM::ZS_POINT pa = process.columnClues.numberPlace(false, i, k);
                              int aRight = -1, bLeft = 100000;
                              for (int yy = pa.y - 7; yy <= pa.y + 6; ++yy) {
                                  for (int x = int(ax); x < split; ++x)
                                      if (marked(frame, x, yy)) aRight = std::max(aRight, x);
                                  for (int x = int(bx); x >= split; --x)
                                      if (marked(frame, x, yy)) bLeft = std::min(bLeft, x);
                              }
                              if (aRight >= 0 && bLeft < 100000) narrowest = std::min(narrowest, bLeft - aRight - 1);
                          }
                      }
                      CHILD_CHECK(narrowest >= 4);
                      // The crossed clue: its darkest pixel against the paper, and its marker
                      // under the digits.
                      const ZEM::ZS_POINT p = process.rowClues.numberPlace(true, row, 0);
                      double darkest = 100.0;
                      std::uint32_t darkestColour = kPaper;
                      for (int yy = p.y - 6; yy <= p.y + 6; ++yy)
                          for (int x = p.x - 10; x <= p.x + 10; ++x)
                              if (luminance(frame.rgb(x, yy)) < darkest) {
                                  darkest = luminance(frame.rgb(x, yy));
                                  darkestColour = frame.rgb(x, yy);
                              }
                      CHILD_CHECK(contrast(darkestColour, kPaper) >= 3.0);
                      CHILD_CHECK(contrast(darkestColour, kInk) >= 1.5);  // not the plain clues' ink
                      int rule = 0;
                      for (int x = p.x - 6; x <= p.x + 6; ++x) rule += marked(frame, x, p.y + 8);
                      CHILD_CHECK(rule >= 10);
                  })
            .then([] { game().onCommand("gameplay::close"); });
    }
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;
}

TEST_F(GameScreensTest, TheLevelStartAsksAboutTheTutorialAndTheScreensReplaceOneAnother) {
    const bool child = inGameChild("screens-switch");
    const GameFolder folder = gameFolder("screens-switch");
    if (!child) writeStandInWindows(folder);
    Steps steps;
    steps.waitForGame()
        .then([] {
            // Without a player no level loads: the windows stay as they were.
            CHILD_CHECK(!game().startLevel("pack_1.level01"));
            CHILD_CHECK(windows().openWindows.empty());
            newPlayer();
            // A level no pack has starts nothing; a caller that hid its screen shows the level
            // list again.
            CHILD_CHECK(!game().startLevel("pack_1.level99"));
            CHILD_CHECK(windows().openWindows.empty());
            CHILD_CHECK(!startLevelOrShowLevels(game(), "pack_9.level01"));
            for (const char* name : {"Level_Title", "Levels", "Back", "Sidebar", "Sumie", "Heart"})
                if (!windowOpen(name)) {
                    std::fprintf(stderr, "%s is not open\n", name);
                    std::_Exit(1);
                }
            // The bars hide at once, and the caller's completion runs once the first of them has.
            closeLevelsScreen(game(), {&gCompletions, [](void* count) { ++*static_cast<int*>(count); }});
            CHILD_CHECK(gCompletions == 0 && !windowOpen("Levels") && !windowOpen("Sidebar"));
        })
        .waitUntil("the screen gone", [] { return windows().openWindows.empty(); })
        .then([] {
            CHILD_CHECK(gCompletions == 1);
            // Shown and hidden again, the bar does not run the completion a second time; with no
            // bar open the completion runs at once.
            game().leaveLevel();
            closeTopBars(game());
            closeLevelsScreen(game(), {&gCompletions, [](void* count) { ++*static_cast<int*>(count); }});
            CHILD_CHECK(gCompletions == 2);
        })
        .waitUntil("the bars gone", [] { return windows().openWindows.empty(); })
        .then([] {
            CHILD_CHECK(gCompletions == 2);
            // The first level of the first pack, with no tutorial progress, asks first.
            packs().selectLevel("pack_1.level01");
            CHILD_CHECK(shouldAskTutorial(game()));
            CHILD_CHECK(game().startLevel("pack_1.level01"));
            CHILD_CHECK(screen().running && screen().paused);
            CHILD_CHECK(windowOpen("GP_Tutorial_Question") && !windowOpen("GP_Start"));
        })
        .waitForShown("GP_Tutorial_Question")
        .shot("screens-tutorial-question")
        .then([] { click(512 + 88, 384 + 60); })  // "no"
        .waitForShown("GP_Start")
        .waitForClosed("GP_Tutorial_Question")
        .then([] {
            CHILD_CHECK(screen().running);
            // The trophy screen leaves the level first.
            game().showTrophies();
            CHILD_CHECK(!screen().running);
            CHILD_CHECK(windowOpen("Trophy") && windowOpen("Sidebar") && windowOpen("Back"));
            game().showPacks();
            CHILD_CHECK(windowOpen("Pack_Title") && windowOpen("Packs"));
            CHILD_CHECK(!windowOpen("Trophy"));
            // Not the first level: no question.
            CHILD_CHECK(game().startLevel("pack_1.level02"));
            CHILD_CHECK(!windowOpen("GP_Tutorial_Question"));
            // Answering yes to the question leaves the level for the tutorial packs.
            CHILD_CHECK(game().startLevel("pack_1.level01"));
            CHILD_CHECK(windowOpen("GP_Tutorial_Question"));
        })
        .waitForShown("GP_Tutorial_Question")
        .then([] { click(512 - 88, 384 + 60); })  // "yes"
        .waitForClosed("GP_Tutorial_Question")
        .then([] {
            CHILD_CHECK(!screen().running);
            CHILD_CHECK(windowOpen("Tutorial"));
            // Any tutorial progress ends the question.
            ZCPack& tutorial = packs().category(ZCPackRegistry::CATEGORY_TUTORIAL).front();
            tutorial.level(0)->properties.setUInt("stars", 1);
            packs().selectLevel("pack_1.level01");
            CHILD_CHECK(!shouldAskTutorial(game()));
            // Nor is it asked in a tutorial pack.
            packs().selectLevel("tutorial1.level01");
            tutorial.level(0)->properties.setUInt("stars", 0);
            CHILD_CHECK(!shouldAskTutorial(game()));
        })
        .shot("screens-tutorial-packs");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

TEST_F(GameScreensTest, ATutorialLevelShowsItsStepsInOrderAndNeverTheLevelStartWindow) {
    const bool child = inGameChild("screens-tutorial");
    const GameFolder folder = gameFolder("screens-tutorial");
    if (!child) {
        writeStandInWindows(folder);
        // Four step files of the first tutorial level; the desktop edition ("_pc") keeps three,
        // in the folder's sorted order.
        const std::string steps = "tutorial1/tutorial/level01/";
        // The stand-ins replace the level's shipped steps.
        fs::remove_all(folder.resources() / steps);
        const std::string type = tuttest::kStandInStepType;
        folder.write(steps + "step2_pc.xml", standIn("Step_B", "255 88 179 104", type.c_str()));
        folder.write(steps + "step1.xml", standIn("Step_A", "255 242 201 76", type.c_str()));
        folder.write(steps + "step3_ios.xml", standIn("Step_X", "255 200 60 60", type.c_str()));
        folder.write(steps + "step4.xml", standIn("Step_C", "255 224 87 107", type.c_str()));
    }
    Steps steps;
    steps.waitForGame()
        .then([] {
            gcTutorial& tutorial = gcTutorial::instance();
            const auto found = tutorial.steps.find("tutorial1.level01");
            CHILD_CHECK(found != tutorial.steps.end());
            CHILD_CHECK((found->second == std::vector<std::string>{"Step_A", "Step_B", "Step_C"}));
            CHILD_CHECK(!loadedWindow("Step_X"));
            newPlayer();
            CHILD_CHECK(game().startLevel("tutorial1.level01"));
            CHILD_CHECK(windowOpen("Step_A") && !windowOpen("GP_Start") && !windowOpen("GP_Tutorial_Question"));
        })
        .waitFrames(10)
        .shot("screens-tutorial-step")
        .then([] {
            game().onCommand("gameplay::tutorial::next_step");
            CHILD_CHECK(windowOpen("Step_B") && !windowOpen("Step_A"));
        })
        .waitForClosed("Step_A")
        .then([] {
            // A restarted level shows its first step again.
            game().onCommand("gameplay::restart");
            CHILD_CHECK(windowOpen("Step_A") && !windowOpen("Step_B"));
            CHILD_CHECK(screen().running);
            // Restarted while its first step is on screen, the step runs again.
            auto* first = dynamic_cast<tuttest::StandInStep*>(loadedWindow("Step_A"));
            CHILD_CHECK(first && first->restarts == 0);
            game().onCommand("gameplay::restart");
            CHILD_CHECK(first->restarts == 1 && windowOpen("Step_A"));
            for (int i = 0; i < 3; ++i) game().onCommand("gameplay::tutorial::next_step");
            // Past the last step none shows.
            CHILD_CHECK(!windowOpen("Step_A") && !windowOpen("Step_B") && !windowOpen("Step_C"));
            CHILD_CHECK(gcTutorial::instance().currentStep == nullptr);
            game().onCommand("gameplay::close");
            CHILD_CHECK(gcTutorial::instance().levelName.empty());
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
