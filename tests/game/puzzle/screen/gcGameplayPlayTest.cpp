// Small levels played through the screen as the player plays them: presses and releases through
// the input state's counters, the cursor on cells, frames at a fixed step. What a move earns and
// costs, and how the level ends: the perfect win, the stars, the loss at the allowance.
#include <gtest/gtest.h>

#include "engine/core/events/GEEvent.h"
#include "tests/game/puzzle/screen/ScreenFixture.h"

using namespace stest;

namespace {

class Play : public ScreenTest {};

TEST_F(Play, APerfectWinGivesThreeStarsAndPaysTheLevelsMoney) {
    ASSERT_TRUE(start("pack_a.a1"));  // ##.#  /  .##.
    IdLog events(app->dispatcher, {EVENT_LEVEL_STARTED, EVENT_LEVEL_ENDED, EVENT_LEVEL_COMPLETED});
    EXPECT_TRUE(screen->running);
    EXPECT_EQ(parts().mistakesAllowed, 3);
    mark(0, 0, 1, 0);  // the first run of the top row
    click(3, 0);
    EXPECT_FALSE(screen->endDecided);
    EXPECT_EQ(screen->results.money, 3);  // "sunime_one" 1 per filled cell
    EXPECT_EQ(parts().money, 3);
    mark(2, 1, 1, 1);  // dragged from the right: the action of the held button, filling
    EXPECT_TRUE(screen->endDecided);
    EXPECT_TRUE(screen->inputBlocked);
    EXPECT_EQ(events.ids, (std::vector<int>{EVENT_LEVEL_ENDED}));
    EXPECT_EQ(screen->results.mistakes, 0);
    EXPECT_EQ(screen->results.money, 5);

    EXPECT_EQ(level()->properties.find("stars")->intValue, 3);
    EXPECT_EQ(player->statistic.find("money")->intValue, 5);
    EXPECT_EQ(player->statistic.find("without_error_in_row")->intValue, 1);
    EXPECT_EQ(player->statistic.find("without_hint_in_row")->intValue, 1);
    EXPECT_LT(level()->properties.find("time")->floatValue, 9999.0f);
    EXPECT_EQ(host->count("save"), 1);
    EXPECT_EQ(host->find("GP_Finish")->results, &screen->results);
    // The sweep over a copy of the five filled cells with "end_level" for "end_level_time".
    ASSERT_EQ(parts().sweeps.size(), 1u);
    EXPECT_EQ(parts().sweeps[0].cells, 5u);
    EXPECT_EQ(parts().sweeps[0].animation, &screen->layout.animations.at("end_level"));
    EXPECT_FLOAT_EQ(parts().sweeps[0].duration, 1.5f);
    // The next level of the pack opens.
    EXPECT_EQ(app->packRegistry.currentPack->level(1)->properties.find("is_open")->intValue, 1);

    // After the win a press starts nothing and the release commits nothing.
    moveTo(2, 0);
    press(1);
    release(1);
    settle();
    EXPECT_FALSE(cell(2, 0)->opened);
}

TEST_F(Play, StarsCountTheMistakesAndNeverGoDown) {
    player->items["error"] = 5;
    // Plays a1 with `wrong` empty cells marked as filled before the picture is completed.
    const auto play = [&](int wrong) {
        ASSERT_TRUE(start("pack_a.a1"));
        const int empties[][2] = {{2, 0}, {0, 1}, {3, 1}};
        for (int i = 0; i < wrong; ++i) click(empties[i][0], empties[i][1]);
        winA1();
        EXPECT_EQ(host->find("GP_Finish")->results->mistakes, wrong);
        screen->closeLevel();
    };
    struct Case {
        int wrong, stars;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 1}};
    app->packRegistry.selectLevel("pack_a.a1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrong);
        level()->properties.setInt("stars", 0);
        play(c.wrong);
        EXPECT_EQ(level()->properties.find("stars")->intValue, c.stars);
    }
    // A replay with more mistakes leaves the stars won before.
    level()->properties.setInt("stars", 2);
    play(2);
    EXPECT_EQ(level()->properties.find("stars")->intValue, 2);
}

TEST_F(Play, MistakesReachingTheAllowanceLoseTheLevel) {
    player->items["error"] = 2;
    ASSERT_TRUE(start("pack_a.a1"));
    IdLog events(app->dispatcher, {EVENT_LEVEL_STARTED, EVENT_LEVEL_ENDED, EVENT_LEVEL_COMPLETED});
    click(2, 0);  // empty, marked filled
    EXPECT_EQ(screen->results.mistakes, 1);
    EXPECT_FALSE(screen->endDecided);
    click(1, 0, 2);  // filled, marked empty with the right button: revealed, and a mistake
    EXPECT_TRUE(cell(1, 0)->opened);
    EXPECT_EQ(screen->results.mistakes, 2);
    EXPECT_TRUE(screen->endDecided);
    EXPECT_EQ(events.ids, (std::vector<int>{EVENT_LEVEL_ENDED}));
    EXPECT_EQ(player->statistic.find("fail_level_in_row")->intValue, 1);
    EXPECT_EQ(player->health.count, 4);  // a heart went
    EXPECT_EQ(player->statistic.find("money")->intValue, 0);  // the level's money is not paid
    EXPECT_EQ(host->count("save"), 0);
    // The second chance is offered 2 s later and pauses the level when it shows.
    FakeWindow* offer = host->find("Confirm_SecondChance");
    EXPECT_TRUE(offer->open);
    EXPECT_FLOAT_EQ(offer->showDelay, 2.0f);
    EXPECT_TRUE(screen->inputBlocked);
    EXPECT_FALSE(screen->paused);
    host->shown("Confirm_SecondChance");
    EXPECT_TRUE(screen->paused);
}

TEST_F(Play, AMoveThatCompletesThePictureButReachesTheAllowanceIsLost) {
    player->items["error"] = 1;
    ASSERT_TRUE(start("pack_a.a1"));
    mark(0, 0, 1, 0);
    mark(1, 1, 2, 1);
    mark(3, 0, 3, 1);  // the last filled cell, and the empty one below it
    EXPECT_FLOAT_EQ(screen->process.progress(), 1.0f);
    EXPECT_TRUE(screen->endDecided);
    EXPECT_EQ(screen->results.mistakes, 1);
    EXPECT_TRUE(parts().sweeps.empty());
    EXPECT_EQ(host->count("save"), 0);
    EXPECT_TRUE(host->find("Confirm_SecondChance")->open);
    EXPECT_EQ(level()->properties.find("stars")->intValue, 0);
}

TEST_F(Play, AnAllowanceOfNoneLosesAtTheFirstWrongCellInATutorialToo) {
    player->items["error"] = 0;
    ASSERT_TRUE(start("tutorial_t.t1"));  // ##. / .##
    click(2, 0);
    EXPECT_EQ(screen->results.mistakes, 0);  // not counted in a tutorial pack
    EXPECT_TRUE(screen->endDecided);
    EXPECT_EQ(player->health.count, 5);  // no heart is taken in a tutorial
}

TEST_F(Play, InATutorialAMoveWithAWrongCellNeitherCountsNorWins) {
    ASSERT_TRUE(start("tutorial_t.t1"));  // ##. / .##
    mark(1, 1, 2, 1);
    mark(0, 0, 2, 0);  // completes the picture, with a wrong cell
    EXPECT_FLOAT_EQ(screen->process.progress(), 1.0f);
    EXPECT_FALSE(screen->endDecided);
    EXPECT_EQ(screen->results.mistakes, 0);
    // The tutorial's step undoes the move; the right one wins.
    screen->runCommand("process::undo");
    mark(0, 0, 1, 0);
    EXPECT_TRUE(screen->endDecided);
    EXPECT_EQ(parts().sweeps.size(), 1u);
    // A tutorial's win pays and records, leaves the streaks, and fills its own window.
    EXPECT_EQ(host->find("Tutorial_Finish")->results, &screen->results);
    EXPECT_EQ(host->find("GP_Finish")->results, nullptr);
    EXPECT_EQ(player->statistic.find("without_error_in_row")->intValue, 0);
    EXPECT_EQ(player->statistic.find("without_hint_in_row")->intValue, 0);
    // 2 + 2 of the wrong move (its filled cells were opened, the empty one earns nothing) + 2.
    EXPECT_EQ(player->statistic.find("money")->intValue, 6);
    EXPECT_EQ(level()->properties.find("stars")->intValue, 3);
}

TEST_F(Play, UndoTakesTheMistakesOfTheMoveBack) {
    ASSERT_TRUE(start("pack_a.a1"));
    mark(2, 0, 0, 1, 1);  // snaps to the row: (2,0) (1,0) (0,0), one wrong
    EXPECT_EQ(screen->results.mistakes, 1);
    screen->runCommand("process::undo");
    EXPECT_EQ(screen->results.mistakes, 0);
    EXPECT_FALSE(cell(2, 0)->opened);
}

TEST_F(Play, TheLeftButtonCrossesWhenTheCheckModeIsOff) {
    ASSERT_TRUE(start("pack_a.a1"));
    parts().fills = false;
    EXPECT_EQ(screen->actionForButton(1), GEElement::CROSS);
    EXPECT_EQ(screen->actionForButton(2), GEElement::SQUARE);
    EXPECT_EQ(screen->actionForButton(4), gcGameplay::NO_ACTION);  // the middle button never marks
    EXPECT_EQ(screen->actionForButton(32), gcGameplay::NO_ACTION);  // nor does a key
    click(2, 0, 1);
    EXPECT_TRUE(cell(2, 0)->right);
    EXPECT_EQ(screen->results.mistakes, 0);
}

TEST_F(Play, TheSecondButtonCancelsTheSelectionAndNothingOpens) {
    ASSERT_TRUE(start("pack_a.a1"));
    moveTo(0, 0);
    EXPECT_EQ(press(1), 0);
    frame();
    moveTo(1, 0);
    frame();
    EXPECT_EQ(press(2), -109);
    EXPECT_TRUE(screen->process.set(GEElementSet::SELECTED).empty());
    release(2);
    release(1);
    settle();
    EXPECT_FALSE(cell(0, 0)->opened);
    EXPECT_FALSE(cell(1, 0)->opened);
}

// A press and release of a button that does not mark (the middle one, a side button's code, a
// key) in the middle of a drag: the drag goes on with its own action and cells, and only the
// release of the button that started it commits them. Level a1 is ##.# / .##.: the left button
// fills the row's first two (filled) cells, the right one crosses the empty (2,0).
TEST_F(Play, OnlyTheButtonThatStartedADragEndsIt) {
    struct Case {
        int dragButton, fromColumn, toColumn, other, action;
    } cases[] = {
        {1, 0, 1, 4, GEElement::SQUARE}, {1, 0, 1, 5, GEElement::SQUARE}, {1, 0, 1, 32, GEElement::SQUARE},
        {2, 2, 2, 4, GEElement::CROSS},  {2, 2, 2, 6, GEElement::CROSS},  {2, 2, 2, 32, GEElement::CROSS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "drag " << c.dragButton << ", other " << c.other);
        ASSERT_TRUE(start("pack_a.a1"));
        moveTo(c.fromColumn, 0);
        press(c.dragButton);
        frame();
        moveTo(c.toColumn, 0);
        frame();
        const std::size_t cells = screen->process.set(GEElementSet::SELECTED).size();
        EXPECT_EQ(press(c.other), 0);
        frame();
        release(c.other);
        frame();
        EXPECT_TRUE(screen->process.selecting);
        EXPECT_EQ(screen->process.set(GEElementSet::SELECTED).size(), cells);
        EXPECT_EQ(screen->process.action, c.action);
        settle();
        for (int column = c.fromColumn; column <= c.toColumn; ++column) EXPECT_FALSE(cell(column, 0)->opened);
        release(c.dragButton);
        settle();
        for (int column = c.fromColumn; column <= c.toColumn; ++column) {
            EXPECT_TRUE(cell(column, 0)->opened) << column;
            EXPECT_TRUE(cell(column, 0)->right) << column;
        }
        EXPECT_EQ(screen->results.mistakes, 0);
        frame();
        gInput->update();  // every counter back up for the next case
    }
}

TEST_F(Play, TheDragActionGoesToTheButtonHeldLonger) {
    ASSERT_TRUE(start("pack_a.a1"));
    struct Case {
        int left, right, action;
    } cases[] = {
        {0, 0, GEElement::SQUARE},                   // no button: the left one's
        {5, 0, GEElement::SQUARE},                   // the left held
        {0, 1, GEElement::CROSS},                    // the right pressed
        {5, 3, GEElement::SQUARE},                   // the left held longer
        {3, 3, GEElement::CROSS},                    // a tie goes to the right
        {ZEM::KEY_RELEASED, 0, GEElement::CROSS},   // the left released in this step
        {ZEM::KEY_RELEASED, 4, GEElement::CROSS},
    };
    for (const Case& c : cases) {
        gInput->keys[1] = static_cast<std::uint8_t>(c.left);
        gInput->keys[2] = static_cast<std::uint8_t>(c.right);
        EXPECT_EQ(screen->actionForDrag(), c.action) << c.left << " " << c.right;
    }
}

TEST_F(Play, TheCursorEnteringAndLeavingTheFieldIsTold) {
    ASSERT_TRUE(start("pack_a.a1"));
    IdLog log(app->dispatcher, {EVENT_FIELD_ENTERED, EVENT_FIELD_LEFT});
    const auto at = [&](int x, int y) {
        gMousePos->x = x;
        gMousePos->y = y;
        screen->onMouseMove();
    };
    // The field is 160 x 80 around (512, 384): from (432, 344) to (592, 424), edges included.
    at(431, 384);
    at(432, 384);
    at(592, 424);
    at(593, 424);
    at(10, 10);
    EXPECT_EQ(log.ids, (std::vector<int>{EVENT_FIELD_ENTERED, EVENT_FIELD_LEFT}));
}

}  // namespace
