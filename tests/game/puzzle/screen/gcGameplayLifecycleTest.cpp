// The puzzle screen's settings files, the level's load, unload, restart and leaving, pause and
// resume, the "gameplay::..." commands and the order of drawing.
#include <gtest/gtest.h>

#include "engine/core/events/GEEvent.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/RecordingDevice.h"
#include "tests/game/puzzle/screen/ScreenFixture.h"

using namespace stest;

namespace {

// The events the tests below record through IdLog. They compare whole lists of ids, so an event
// added here also shows up in every exact expectation whose test raises it. As a namespace-scope
// object, the list keeps its backing array for the whole run.
const std::initializer_list<int> kScreenEvents = {EVENT_LEVEL_STARTED, EVENT_LEVEL_ENDED,     EVENT_LEVEL_COMPLETED,
                                                  EVENT_PAUSED,        EVENT_RESUMED,         EVENT_SELECTION_RESETTING,
                                                  EVENT_SELECTION_RESET};

// Tests of what surrounds the play: each builds a screen from the fixture's settings, or from
// files it writes itself, and checks the state, the events and the host's log.
class Lifecycle : public ScreenTest {
protected:
    // A gameplay file of the test's own, in a group mounted for it.
    void ownGameplayFile(const std::string& key, const std::string& text) {
        // A resource name is the group, a space and the file, so "extra settings.xml" stands for
        // extra/settings.xml under the resources folder. Call this before makeScreen, which reads
        // the files the settings name.
        writeText(resources / "extra" / (key + ".xml"), text);
        // The file has to be on disk before the group is mounted. A test that calls this twice
        // finds the group mounted already, so it is dropped and mounted again with both files in
        // it.
        repository.unloadGroup("extra");
        repository.loadGroup("extra");
        config->gameplayMap.setString(key, "extra " + key + ".xml");
    }
};

TEST_F(Lifecycle, TheSettingsFilesGiveMoneyHintsAnimationsAndTiming) {
    makeScreen();
    EXPECT_EQ(screen->moneyPerCell, 1);
    EXPECT_EQ(screen->moneyPerBonus, 5);
    EXPECT_EQ(screen->maxHints, 4u);
    for (const char* name : {"square", "cross", "hint", "money", "end_level"})
        EXPECT_EQ(screen->layout.animations.count(name), 1u) << name;
    // At the 16 frames per second the bonus cell's test counts on, one pass lasts 8 / 16 = 0.5 s.
    // That is how long a coin stays in place before it flies.
    EXPECT_EQ(screen->layout.animations.at("money").frameCount(), 8);
    EXPECT_FALSE(screen->layout.animations.at("end_level").clock().loop);
    EXPECT_TRUE(screen->layout.animations.at("hint").clock().loop);
    // The top byte is the alpha, so the hint is loaded fully transparent and shows only once its
    // flight gives it an opaque colour.
    EXPECT_EQ(screen->layout.animations.at("hint").mesh().vertices[3].color, 0x00ffffffu);
    EXPECT_FLOAT_EQ(screen->layout.settings.find("open_delay")->floatValue, 0.05f);
    EXPECT_FLOAT_EQ(screen->layout.settings.find("end_level_time")->floatValue, 1.5f);
    EXPECT_EQ(screen->layout.selectionFont.name, "small");
    EXPECT_EQ(screen->hintDeflection1, -160);
    EXPECT_EQ(screen->hintDeflection2, -80);
    EXPECT_FLOAT_EQ(screen->hintSpeed, 700.0f);
    EXPECT_FALSE(screen->hintParticlesFinish.textureName().empty());
    EXPECT_FALSE(screen->hintParticlesFollow.textureName().empty());
    EXPECT_FLOAT_EQ(parts().flight.endPosition.x, 946.0f);  // "bonus_effect" went to the coin
}

TEST_F(Lifecycle, MissingAttributesReadAsNothingAndALaterAnimationReplacesAnEarlierOne) {
    // The root's name does not matter, only its attributes: the bonus is read as 7, while the
    // cell's money and the hint limit, which are not given, come out as 0.
    ownGameplayFile("settings", R"(<anything sunime_bonus="7"/>)");
    // Elements under "animations" may have any tag, since they are keyed by their "name"
    // attribute. The two squares share a key, so the later one with 5 frames wins over the one
    // with 3, and "c", which has no name, goes under the empty key.
    ownGameplayFile("effects", R"(<effects><animations>
        <a name="square"><ANIMATION frames="3"/></a><b name="square"><ANIMATION frames="5"/></b><c/>
        </animations><hint_fly/></effects>)");
    makeScreen();
    EXPECT_EQ(screen->moneyPerCell, 0);
    EXPECT_EQ(screen->moneyPerBonus, 7);
    EXPECT_EQ(screen->maxHints, 0u);
    EXPECT_EQ(screen->layout.animations.at("square").frameCount(), 5);
    EXPECT_EQ(screen->layout.animations.count(""), 1u);  // a nameless one under ""
    EXPECT_EQ(screen->hintDeflection1, 0);
    EXPECT_FLOAT_EQ(screen->hintSpeed, 0.0f);
}

// EXPECT_EXIT runs its statement in a child process and matches the child's stderr against the
// pattern. The exit therefore leaves this process and its fixture as they were, and the next check
// can go on from there.
TEST_F(Lifecycle, AMissingSettingsOrLevelFileEndsTheProcessNamingIt) {
    config->gameplayMap.setString("settings", "data/share/main/gameplay absent.xml");
    EXPECT_EXIT(makeScreen(), ::testing::ExitedWithCode(255), "Resources/data/share/main/gameplay/absent\\.xml");
    // Each setting is put back before the next one is spoilt, so that every exit has a single
    // cause.
    config->gameplayMap.setString("settings", "data/share/main/gameplay settings.xml");
    config->gameplayMap.setString("effects", "");
    // This message names the setting itself, where the others give a path under Resources.
    EXPECT_EXIT(makeScreen(), ::testing::ExitedWithCode(255), "the file the setting \"gameplay\\.effects\" names");
    config->gameplayMap.setString("effects", "data/share/main/gameplay effects.xml");
    // Made in this process with good settings, so that the level file is the only thing left to be
    // missing below.
    makeScreen();
    EXPECT_EXIT(screen->loadLevel("pack_a nothing.xml"), ::testing::ExitedWithCode(255),
                "Resources/pack_a/nothing\\.xml");
}

TEST_F(Lifecycle, WithoutAPlayerNoLevelStartsAndNoFileIsLookedUp) {
    makeScreen();
    app->playerManager.current = nullptr;
    EXPECT_FALSE(screen->loadLevel("pack_a nothing.xml"));  // a missing file would end the process
    EXPECT_FALSE(screen->running);
    EXPECT_TRUE(screen->levelName.empty());
}

TEST_F(Lifecycle, ALoadStartsTheLevelFreeAndToldWithItsBackgroundAndControls) {
    makeScreen();
    // The log starts after the screen is made and before the level is loaded, so the start event
    // is caught and must be the only one.
    IdLog events(app->dispatcher, kScreenEvents);
    ASSERT_TRUE(start("tutorial_t.t1"));
    EXPECT_EQ(events.ids, (std::vector<int>{EVENT_LEVEL_STARTED}));
    EXPECT_TRUE(screen->running);
    EXPECT_FALSE(screen->paused);
    EXPECT_EQ(screen->levelName, "tutorial_t t1.xml");
    EXPECT_EQ(screen->background.textureName(), "pack_a/image background.png");
    const std::vector<std::vector<std::string>> shown = {
        {"hint", "visible", "true"}, {"store", "visible", "true"}, {"reset_selection", "visible", "true"}};
    // The whole list is compared: the load sends the controls exactly these three commands, in
    // this order. The check has to come before the second load, which would add to the list.
    EXPECT_EQ(parts().controlCommands, shown);
    // The tutorial blocks every cell, and the level's start frees them again.
    for (gcElement* c : screen->process.set(GEElementSet::ALL)) EXPECT_FALSE(c->blocked);
    EXPECT_EQ(level()->properties.find("play_count")->intValue, 1);
    ASSERT_TRUE(start("tutorial_t.t1"));
    // Each load counts as a play, even when the same level is loaded again.
    EXPECT_EQ(level()->properties.find("play_count")->intValue, 2);
    EXPECT_EQ(host->count("tutorial close"), 1);  // the load closed the level before
}

// A load that fails halfway must take back what it has built. Cells left in the sets would be
// counted with those of the next level, and filled ones among them could never be opened.
TEST_F(Lifecycle, ALevelThatCannotStartLeavesNothingForTheNextLoad) {
    makeScreen();
    app->packRegistry.selectLevel("pack_a.a1");
    parts().decorationLoads = false;  // fails after the cells were built
    EXPECT_FALSE(screen->loadLevel("pack_a a1.xml"));
    EXPECT_FALSE(screen->running);
    EXPECT_TRUE(screen->levelName.empty());
    EXPECT_TRUE(screen->process.set(GEElementSet::ALL).empty());
    EXPECT_TRUE(screen->process.set(GEElementSet::FILLED).empty());
    // The next load holds only its own cells and can be won.
    parts().decorationLoads = true;
    ASSERT_TRUE(start("pack_a.a1"));
    // Level a1 is 4 x 2 cells, 5 of them filled. A leftover from the failed load would raise these
    // counts, for example to 16 and 10.
    EXPECT_EQ(screen->process.set(GEElementSet::ALL).size(), 8u);
    EXPECT_EQ(screen->process.set(GEElementSet::FILLED).size(), 5u);
    winA1();
    // A level file whose settings lack an item does not start either.
    writeText(resources / "extra" / "broken.xml", R"(<level><settings elSize="40 40"/><gElements/></level>)");
    repository.loadGroup("extra");
    EXPECT_FALSE(screen->loadLevel("extra broken.xml"));
    EXPECT_FALSE(screen->running);
}

// A level the game cannot draw is refused before a single cell is made, with one line naming
// the file: a file may claim a million cells, each a full element, or a field at its own cells
// that with its clue strips covers the screen or lies off it.
TEST_F(Lifecycle, ALevelTheGameCannotDrawIsRefusedNamingTheFile) {
    // Writes a level file with the number of cells given apart from the grid, so that a case can
    // hold too few or too many. Cells alternate between types 100 and 101, and the block is as
    // large as the grid. "position" is the centre of the field: 480 pixels wide around 550 run
    // from 310 to 790.
    auto level = [](const char* elSize, const char* grid, int cells, const char* position = "512 384") {
        std::string xml = std::string(R"(<level><settings elSize=")") + elSize + R"(" grid=")" + grid + R"(" block=")" +
                          grid + R"(" shiftBlock="0 0" position=")" + position +
                          R"(" bonuses="0"><block/><selection_yes/><selection_no/></settings><gElements>)";
        for (int i = 0; i < cells; ++i) xml += i % 2 ? R"(<c type="101"/>)" : R"(<c type="100"/>)";
        return xml + "</gElements></level>";
    };
    // The cases also fix the order of the checks. "huge" has one cell for its 1024 x 1024 grid,
    // yet is refused for the grid and not for the count. "wide" fails because 43 x 24 = 1032
    // pixels pass a screen of 1024, while 42 x 32 cells of 24 make 1008 x 768 and get through, so
    // "large cells" is refused only by its real span. In "strips off the screen" the field alone,
    // x 200 to 400, would fit; the strip of 208 brings its left edge to -8.
    const struct {
        const char* name;
        std::string xml;
        const char* problem;  // empty: the level starts
    } cases[] = {
        // 480 x 480 at (310, 198), its strips 208 and 108 before it: x 102 to 790, y 90 to 678.
        {"fits", level("24 24", "20 20", 400, "550 438"), ""},
        {"tiny", level("23 40", "2 2", 4), "cells of 23 x 40 pixels are smaller than the smallest the game draws (24)"},
        {"huge", level("40 40", "1024 1024", 1), "a grid of 1024 x 1024 does not fit the screen with cells of 24 pixels"},
        {"wide", level("24 24", "43 2", 86), "a grid of 43 x 2 does not fit the screen with cells of 24 pixels"},
        {"large cells", level("64 64", "42 32", 42 * 32),
         "its field of 2688 x 2048 pixels with its clue strips spans x -1040 to 1856 and y -748 to 1408, past the "
         "screen inside its margins (x 24 to 1000, y 24 to 744)"},
        {"too far right", level("40 40", "5 5", 25, "1000 384"),
         "its field of 200 x 200 pixels with its clue strips spans x 692 to 1100 and y 176 to 484, past the screen "
         "inside its margins (x 24 to 1000, y 24 to 744)"},
        {"strips off the screen", level("40 40", "5 5", 25, "300 200"),
         "its field of 200 x 200 pixels with its clue strips spans x -8 to 400 and y -8 to 300, past the screen "
         "inside its margins (x 24 to 1000, y 24 to 744)"},
        {"short", level("40 40", "2 2", 3), "3 cells for a grid of 2 x 2"},
        {"long", level("40 40", "2 2", 100000), "more than 4 cells for a grid of 2 x 2"},
        {"empty", level("40 40", "0 3", 0), "a grid of 0 x 3 has no cells"},
        {"none", R"(<level><settings elSize="40 40"/><gElements/></level>)", "its settings are missing, incomplete or out of range"},
    };
    makeScreen();
    // The clue strips take 208 pixels to the left of the field and 108 above it. The spans in the
    // expected messages are worked out with these numbers, so change them together.
    parts().strips = {208, 108};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".xml";
        // A space in a resource name parts the group from the file, so "too far right" has to
        // become too_far_right.xml to be found.
        std::string fileName = file;
        for (char& ch : fileName)
            if (ch == ' ') ch = '_';
        writeText(resources / "extra" / fileName, c.xml);
        // The group is mounted anew for each case, after its file is written, so that the file is
        // in it.
        repository.unloadGroup("extra");
        repository.loadGroup("extra");
        // Only the load runs between the start and the end of the capture, so the text compared
        // below is all that the load itself printed.
        testing::internal::CaptureStderr();
        const bool started = screen->loadLevel("extra " + fileName);
        const std::string said = testing::internal::GetCapturedStderr();
        // An empty problem stands for a level that starts, so this one field decides both the
        // result and the running state expected.
        const std::string problem = c.problem;
        EXPECT_EQ(started, problem.empty());
        EXPECT_EQ(screen->running, problem.empty());
        if (problem.empty()) {
            EXPECT_EQ(screen->process.set(GEElementSet::ALL).size(), 400u);
            // The level that fits is closed again, because the refused cases after it expect to
            // find no cells at all.
            screen->closeLevel();
            continue;
        }
        EXPECT_TRUE(screen->process.set(GEElementSet::ALL).empty());
        // The whole output is compared, so a refusal prints exactly one line. It shows the path
        // with slashes, not the resource name with its space.
        EXPECT_EQ(said, "Resources/extra/" + fileName + ": " + problem + "; the level is not started\n");
    }
}

TEST_F(Lifecycle, PauseFreezesTheLevelButNotTheScreensOwnTimers) {
    player->items["hint_start"] = 1;
    ASSERT_TRUE(start("pack_a.a1"));
    IdLog events(app->dispatcher, kScreenEvents);
    screen->runCommand("process::make_bonus::3 0");
    // A move whose cells are still opening, a hint in the air, a coin on its way.
    click(3, 0);  // the bonus cell: its coin waits in place for half a second
    // The cells of one move open one after another, "open_delay" (0.05 s) apart. Two frames later
    // the move is still under way when the hint is sent off and the level paused.
    commit(0, 0, 1, 0);
    frames(2);
    screen->useHint();
    frame();
    screen->runCommand("pause");
    screen->runCommand("pause");  // a second pause changes nothing
    frame();
    EXPECT_EQ(events.ids, (std::vector<int>{EVENT_PAUSED}));

    // Everything that moves is noted down and compared after 3 s. That is far more than the 0.05 s
    // between cells and the coin's 0.5 s of waiting, so anything still running would show.
    const float time = screen->results.time;
    const ZEM::ZS_VECTOR3 hint = screen->layout.animations.at("hint").transform()->position;
    const ZEM::ZS_VECTOR3 coin = parts().madeCoins.back()->art.transform()->position;
    // Noted rather than assumed: what counts is that the pause does not change it, whichever way
    // it stands by now.
    const bool secondOpened = cell(1, 0)->opened;
    const int partUpdates = parts().updates;
    EXPECT_EQ(screen->update(), -1);
    seconds(3.0f);
    EXPECT_FLOAT_EQ(screen->results.time, time);
    EXPECT_EQ(cell(1, 0)->opened, secondOpened);
    EXPECT_FLOAT_EQ(screen->layout.animations.at("hint").transform()->position.x, hint.x);
    EXPECT_FLOAT_EQ(parts().madeCoins.back()->art.transform()->position.y, coin.y);
    EXPECT_EQ(parts().updates, partUpdates);
    // Input is ignored while paused.
    moveTo(2, 0);
    EXPECT_EQ(press(1), 0);
    EXPECT_FALSE(screen->process.selecting);

    screen->runCommand("resume");
    frame();
    EXPECT_EQ(events.ids, (std::vector<int>{EVENT_PAUSED, EVENT_RESUMED}));
    // Time goes on from the value held during the pause; the 3 s spent paused are not made up for.
    EXPECT_GT(screen->results.time, time);
    settle();
    EXPECT_TRUE(cell(1, 0)->opened);
    EXPECT_TRUE(screen->effects.size() <= 1u);  // the hint has landed; at most the coin flies on
}

TEST_F(Lifecycle, TheFinishWindowIsQueuedTheSweepAndThreeSecondsAfterTheWinEvenPaused) {
    ASSERT_TRUE(start("pack_a.a1"));
    playA1ButItsLastRun();
    IdLog events(app->dispatcher, kScreenEvents);
    // The two cells of the last run, (1,1) and (2,1), are all that is left to open, so this move
    // wins the level.
    commit(1, 1, 2, 1);
    while (!screen->endDecided) frame();
    // Remembers how long the log is at the win, so that the check at the end sees only what the
    // finish adds.
    const int logged = static_cast<int>(host->log.size());
    // "end_level_time" 1.5 s and 3 s more; the timer starts one frame after the win.
    screen->pause();
    // The finish is due 1.5 + 3 = 4.5 s after the timer starts, or about 4.52 s from here with the
    // one frame at 64 per second. At 4.45 s nothing may have come yet; the 0.1 s added below makes
    // 4.55 s and passes it.
    seconds(4.45f);
    EXPECT_FALSE(host->find("GP_Finish")->queued);
    EXPECT_EQ(events.ids, (std::vector<int>{EVENT_LEVEL_ENDED, EVENT_PAUSED}));
    seconds(0.1f);
    EXPECT_TRUE(host->find("GP_Finish")->queued);
    EXPECT_EQ(events.ids, (std::vector<int>{EVENT_LEVEL_ENDED, EVENT_PAUSED, EVENT_LEVEL_COMPLETED}));
    EXPECT_EQ(std::vector<std::string>(host->log.begin() + logged, host->log.end()),
              (std::vector<std::string>{"showLevelTrophies", "enqueue GP_Finish"}));
}

// The trophies are tested and paid at the win with everything the win settled, and the win's
// save comes after them, so that it holds their rewards; their windows wait for the finish.
TEST_F(Lifecycle, AWinsTrophiesArePaidBeforeItsSaveWithEverythingItSettled) {
    ASSERT_TRUE(start("pack_a.a1"));
    std::vector<std::string> seen;
    // The hook runs inside the payment call, so the strings show what was settled at that very
    // moment. Reading the same values after the win would not prove the order.
    host->onPayLevelTrophies = [&] {
        seen.push_back("stars " + std::to_string(level()->properties.find("stars")->intValue));
        seen.push_back("money " + std::to_string(player->statistic.find("money")->intValue));
        seen.push_back("streak " + std::to_string(player->statistic.find("without_error_in_row")->intValue));
        seen.push_back(level()->properties.find("time")->floatValue < 9999.0f ? "time kept" : "no time");
        // The pack's second level, which the win should open. Its "is_open" may be absent, and
        // that counts as closed.
        const ZCProperty* next = app->packRegistry.currentPack->level(1)->properties.find("is_open");
        seen.push_back(next && next->intValue == 1 ? "next open" : "next closed");
    };
    const int logged = static_cast<int>(host->log.size());
    winA1();
    // The money is 5 because a1 has five filled cells at 1 each and no bonus cell.
    EXPECT_EQ(seen, (std::vector<std::string>{"stars 3", "money 5", "streak 1", "time kept", "next open"}));
    const std::vector<std::string> atTheWin(host->log.begin() + logged, host->log.end());
    // Both counts must be 1 for the comparison after them to hold: find gives the first match, so
    // with one entry of each the positions are the real order.
    EXPECT_EQ(std::count(atTheWin.begin(), atTheWin.end(), "payLevelTrophies"), 1);
    EXPECT_EQ(std::count(atTheWin.begin(), atTheWin.end(), "save"), 1);
    EXPECT_LT(std::find(atTheWin.begin(), atTheWin.end(), "payLevelTrophies"),
              std::find(atTheWin.begin(), atTheWin.end(), "save"));
    EXPECT_EQ(host->count("showLevelTrophies"), 0);
    // Longer than the 4.5 s to the finish, so the windows are shown by now, and the count of
    // payments must still be 1.
    seconds(5.0f);
    EXPECT_EQ(host->count("payLevelTrophies"), 1);
    EXPECT_EQ(host->count("showLevelTrophies"), 1);
}

TEST_F(Lifecycle, WithoutItsWindowTheFinishIsOnlyTold) {
    // The host no longer knows the finish window. The completed event must come all the same,
    // since it does not depend on the window being there.
    host->windows.erase("GP_Finish");
    ASSERT_TRUE(start("pack_a.a1"));
    IdLog events(app->dispatcher, kScreenEvents);
    winA1();
    seconds(5.0f);
    EXPECT_EQ(events.ids, (std::vector<int>{EVENT_LEVEL_ENDED, EVENT_LEVEL_COMPLETED}));
    EXPECT_EQ(host->count("payLevelTrophies"), 1);
    EXPECT_EQ(host->count("showLevelTrophies"), 1);
}

TEST_F(Lifecycle, LeavingTheLevelBeforeTheFinishTimerMeansNoFinishWindow) {
    ASSERT_TRUE(start("pack_a.a1"));
    winA1();
    // The first call closes the running level and returns true; the second finds nothing to close
    // and returns false.
    EXPECT_TRUE(screen->closeLevel());
    EXPECT_FALSE(screen->closeLevel());
    // Past the 4.5 s at which the finish would have come, so a timer that outlived the level would
    // have fired.
    seconds(5.0f);
    EXPECT_FALSE(host->find("GP_Finish")->queued);
    // Paid at the win; nothing is shown.
    EXPECT_EQ(host->count("payLevelTrophies"), 1);
    EXPECT_EQ(host->count("showLevelTrophies"), 0);
}

TEST_F(Lifecycle, AHintOrCoinInFlightGoesWithTheLevel) {
    player->items["hint_start"] = 1;
    ASSERT_TRUE(start("pack_a.a1"));
    screen->runCommand("process::make_bonus::0 0");
    click(0, 0);  // a coin on its way
    screen->useHint();
    frame();
    // Makes sure that the coin and the hint are both in the air; otherwise the checks after the
    // next load would pass without testing anything.
    ASSERT_EQ(screen->effects.size(), 2u);
    ASSERT_EQ(parts().coinsAlive, 1);
    ASSERT_TRUE(start("pack_a.a2"));  // the load closes a1 first
    EXPECT_TRUE(screen->effects.empty());
    EXPECT_TRUE(screen->coins.empty());
    EXPECT_EQ(parts().coinsAlive, 0);
    EXPECT_EQ(screen->layout.animations.at("hint").mesh().vertices[0].color, 0x00ffffffu);
    EXPECT_FALSE(screen->hintParticlesFollow.system().emitting);
    EXPECT_FALSE(screen->inputBlocked);
    // Gives anything left over from a1 time to act on the new level. An open command that survived
    // would open one of its cells, and a coin that arrived would pay into its counter.
    seconds(3.0f);
    for (gcElement* c : screen->process.set(GEElementSet::ALL)) EXPECT_FALSE(c->opened);
    EXPECT_EQ(screen->results.money, 0);
    EXPECT_EQ(parts().money, 0);
}

TEST_F(Lifecycle, AHintLandingAfterTheLevelEndedLeavesTheInputBlocked) {
    struct Case {
        // The mistakes the player may make. With 3 the last move wins; with 1 the single wrong
        // cell at the end of the run already loses the level.
        int allowed;
        bool won;
    } cases[] = {{3, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won ? "won" : "lost");
        player->items["error"] = c.allowed;
        player->items["hint_start"] = 1;
        ASSERT_TRUE(start("pack_a.a1"));
        playA1ButItsLastRun();
        // The last move: its cells (and, for the loss, a wrong one) still opening when the hint
        // leaves for one of them.
        commit(1, 1, c.won ? 2 : 3, 1);
        // The hint has to leave while the cells of the last move are still closed, because it
        // picks only hidden filled cells and there are no others left.
        screen->useHint();
        settle();
        ASSERT_TRUE(screen->endDecided);
        ASSERT_TRUE(screen->effects.empty());  // the hint has landed
        // A landing frees the input while the level is being played, but here the end has blocked
        // it for good, and a late hint must not open it again.
        EXPECT_TRUE(screen->inputBlocked);
        moveTo(0, 1);
        press(1);
        release(1);
        settle();
        // The cell (0,1) is empty and was not part of any move, so only the press just made could
        // have opened it.
        EXPECT_FALSE(cell(0, 1)->opened);
    }
}

TEST_F(Lifecycle, RestartLoadsTheLevelAgainFromItsFirstTutorialStep) {
    ASSERT_TRUE(start("pack_a.a1"));
    click(0, 0);
    screen->runCommand("restart");
    EXPECT_TRUE(screen->running);
    EXPECT_EQ(screen->levelName, "pack_a a1.xml");
    EXPECT_FALSE(cell(0, 0)->opened);
    EXPECT_EQ(screen->results.money, 0);
    // One hide for the level that was left, and a show for each of the two loads.
    EXPECT_EQ(parts().hides, 1);
    EXPECT_EQ(parts().shows, 2);
    // The log holds nothing but the restart: the tutorial goes back to its first step and is not
    // closed, as it is when another load replaces the level.
    EXPECT_EQ(host->log, (std::vector<std::string>{"tutorial restart"}));
    // A restart is a play of its own, so whatever is paid only on the first play is not paid again
    // after it.
    EXPECT_EQ(level()->properties.find("play_count")->intValue, 2);
}

TEST_F(Lifecycle, LeavingFadesToTheLevelListAndOnToTheShopInAnEditionThatSellsHints) {
    struct Case {
        const char* inapp;
        bool toShop;
        bool shop;
    } cases[] = {{"", true, false}, {"x", false, false}, {"x", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inapp) + (c.toShop ? " to shop" : ""));
        setEdition("inapp", c.inapp);
        host->log.clear();
        screen.reset();
        // The old screen is dropped, and start makes a new one under this case's edition.
        ASSERT_TRUE(start("pack_a.a1"));
        screen->leave(false, c.toShop);
        // Leaving does no more than open the fade. The rest waits until the host reports the fade
        // as shown, so the level list is brought up behind it.
        EXPECT_EQ(host->log, (std::vector<std::string>{"open Fade_Transition"}));
        host->shown("Fade_Transition");
        std::vector<std::string> expected = {"open Fade_Transition", "showLevels"};
        // The shop opens only when both hold: the edition sells hints and the caller asked for the
        // shop. It comes after the level list and before the fade is hidden.
        if (c.shop) expected.push_back("open Shop");
        expected.push_back("hide Fade_Transition");
        EXPECT_EQ(host->log, expected);
        // A closure left in place would run again at the fade's next showing and take the player
        // out of whatever is on the screen then.
        EXPECT_FALSE(host->find("Fade_Transition")->shown);  // the closure cleared itself
        host->find("Shop")->open = false;
    }
}

TEST_F(Lifecycle, CommandsReachTheScreenAndItsParts) {
    ASSERT_TRUE(start("pack_a.a1"));
    IdLog events(app->dispatcher, kScreenEvents);
    // onCommand takes the words already split, while runCommand takes them joined by "::". The
    // first word picks the part, and the part receives only the rest.
    screen->onCommand({"ambient", "errors", "is_visible", "false"});
    EXPECT_EQ(parts().decorationCommands, (std::vector<std::vector<std::string>>{{"errors", "is_visible", "false"}}));
    screen->runCommand("control::is_block::true");
    EXPECT_EQ(parts().controlCommands.back(), (std::vector<std::string>{"is_block", "true"}));
    screen->runCommand("max_hint::2");
    EXPECT_EQ(screen->levelMaxHints, 2u);
    screen->runCommand("tutorial::next_step");
    screen->runCommand("tutorial::other");
    // Only the known verb reaches the host; "other" is dropped without a trace.
    EXPECT_EQ(host->log, (std::vector<std::string>{"tutorial next"}));
    screen->runCommand("buy::error");
    player->items["error"] = 9;
    // The purchase takes over the player's count of the item and adds no fixed amount: with 9 in
    // "error" the limit is exactly 9. The level's limit, the screen's and the one shown must
    // agree.
    screen->runCommand("buy::error");
    EXPECT_EQ(screen->levelAllowedMistakes, 9);
    EXPECT_EQ(screen->allowedMistakes, 9);
    EXPECT_EQ(parts().mistakesAllowed, 9);
    screen->runCommand("process::make_bonus::2 0");
    EXPECT_TRUE(cell(2, 0)->bonus);
    screen->runCommand("Pause");  // verbs are exact
    screen->runCommand("nothing::at::all");
    frame();
    EXPECT_TRUE(events.ids.empty());
    EXPECT_FALSE(screen->paused);
    // Counts only pauses and resumes. The log also takes in the second start and the close below,
    // so from there on it can't be compared as a whole.
    const auto pauses = [&] { return std::count(events.ids.begin(), events.ids.end(), EVENT_PAUSED) +
                                     std::count(events.ids.begin(), events.ids.end(), EVENT_RESUMED); };
    // "add_money" pays only on the level's first play.
    screen->runCommand("add_money::50");
    EXPECT_EQ(player->statistic.find("money")->intValue, 50);
    // The second play of the level, so the same command leaves the player's money at 50.
    ASSERT_TRUE(start("pack_a.a1"));
    screen->runCommand("add_money::50");
    EXPECT_EQ(player->statistic.find("money")->intValue, 50);
    // Closing ends the level; pause and resume then do nothing.
    screen->runCommand("close");
    EXPECT_FALSE(screen->running);
    screen->runCommand("pause");
    screen->runCommand("resume");
    frame();
    EXPECT_EQ(pauses(), 0);
}

TEST_F(Lifecycle, TheResetSelectionControlCancelsTheSelection) {
    ASSERT_TRUE(start("pack_a.a1"));
    IdLog events(app->dispatcher, kScreenEvents);
    moveTo(0, 0);
    press(1);
    moveTo(1, 0);
    // Control 0 does not touch the selection; only control 4 is the reset.
    screen->onControl(0);
    EXPECT_EQ(screen->process.set(GEElementSet::SELECTED).size(), 2u);
    screen->onControl(4);
    EXPECT_TRUE(screen->process.set(GEElementSet::SELECTED).empty());
    EXPECT_EQ(events.ids, (std::vector<int>{EVENT_SELECTION_RESETTING, EVENT_SELECTION_RESET}));
    // The button is still down when the selection is cancelled. Letting it go afterwards must not
    // commit the two cells that had been selected.
    release(1);
    settle();
    EXPECT_FALSE(cell(0, 0)->opened);
}

TEST_F(Lifecycle, PressesAndMovesGoToTheControlsFirst) {
    ASSERT_TRUE(start("pack_a.a1"));
    moveTo(0, 0);
    press(1);
    // The controls see the press and do not take it, so it goes on to the field and starts a
    // selection there.
    EXPECT_EQ(parts().controlPresses, (std::vector<int>{1}));
    EXPECT_EQ(parts().controlMoves, 1);
    EXPECT_TRUE(screen->process.selecting);
    press(4);  // the middle button reaches neither the controls nor the field
    EXPECT_EQ(parts().controlPresses, (std::vector<int>{1}));
    EXPECT_TRUE(screen->process.selecting);
}

// --- drawing ------------------------------------------------------------------------------------

class Drawing : public ScreenTest {
protected:
    // The renderer takes over the recording device, so its address is kept before the move. The
    // frame begun here stays open for the whole test, ready for whatever the screen draws.
    void SetUp() override {
        ScreenTest::SetUp();
        auto owned = std::make_unique<plat::RecordingDevice>();
        device = owned.get();
        renderer = std::make_unique<ZCRenderer>(std::move(owned));
        ASSERT_EQ(renderer->init(nullptr, 0.1f, 0.0f), 1);
        ASSERT_EQ(renderer->beginFrame(), 1);
    }
    // The base goes first, so that the screen's teardown still finds a renderer. After the reset
    // the device is gone as well and its pointer must not be used.
    void TearDown() override {
        ScreenTest::TearDown();
        renderer.reset();
    }
    // Counts the draws since the log was last cleared. The flush comes first because the renderer
    // may still hold quads it has not sent to the device. The log is emptied afterwards, so each
    // call starts from zero.
    std::size_t drawCalls() {
        renderer->flush();
        const std::size_t n = device->draws.size();
        device->clearLog();
        return n;
    }
    // Owned by the renderer and valid only as long as it lives.
    plat::RecordingDevice* device = nullptr;
    std::unique_ptr<ZCRenderer> renderer;
};

TEST_F(Drawing, TheScreenDrawsOnlyARunningLevelPausedToo) {
    makeScreen();
    screen->draw();
    EXPECT_EQ(drawCalls(), 0u);
    EXPECT_EQ(parts().drawsBelow, 0);
    ASSERT_TRUE(start("pack_a.a1"));
    click(0, 0);
    // Drops whatever was recorded before, so that the count below covers this one draw of the
    // screen.
    device->clearLog();
    screen->draw();
    EXPECT_GE(drawCalls(), 1u);  // the background and the opened cell
    EXPECT_EQ(parts().drawsBelow, 1);
    EXPECT_EQ(parts().drawsAbove, 1);
    screen->pause();
    screen->draw();
    EXPECT_EQ(parts().drawsBelow, 2);
    // The background is anchored at its top-left corner, at the screen's.
    EXPECT_FLOAT_EQ(screen->background.transform()->pivot.x, 0.0f);
    EXPECT_FLOAT_EQ(screen->background.transform()->position.x, 0.0f);
    screen->closeLevel();
    screen->draw();
    // Still 2, one draw while running and one while paused: neither the draw before the first
    // level nor the one after the close reached the parts.
    EXPECT_EQ(parts().drawsBelow, 2);
}

}  // namespace
