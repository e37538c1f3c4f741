// What the end of a level settles: the loss's dialogs and their answers (second chance, restart,
// no hearts left), the second chance granted, the best time, the opening of levels and packs,
// and the music's dip under the win.
#include <gtest/gtest.h>

#include "engine/gamedata/inapp/ZC_IGP_WRAPPER_TEST.h"
#include "tests/game/puzzle/screen/ScreenFixture.h"

using namespace stest;

namespace {

// Plays small levels to a loss or a win and checks what is settled afterwards in the dialogs,
// hearts, statistics, packs and music. The fake host stands in for the windows: it logs what the
// screen asks for, shown() reports that a window has appeared, and answer() replies with 1 for
// yes, -1 for no and 0 for cancel. Most cases begin with lose(), and what the reply leads to
// depends on the state set up before it, such as hearts left, windows present, edition and store.
// Player items and editions are therefore set before a level starts, and hearts before the answer
// that looks at them.
class End : public ScreenTest {
protected:
    // Loses a1 at its first wrong move (an allowance of 1).
    void lose() {
        // The allowance is set before the start so that the level begins with it. In a1 the top
        // row is ##.#, so (0,0) is right and (2,0) is the one mistake that loses.
        player->items["error"] = 1;
        ASSERT_TRUE(start("pack_a.a1"));
        click(0, 0);
        click(2, 0);
        ASSERT_TRUE(screen->endDecided);
    }
    // Puts a single consumable in the store. Call it before the purchase dialog opens, because the
    // dialog shows the product's price.
    void sellSecondChance() {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(
            R"(<inapp><item name="second_chance" product_id="org.test.second_chance" type="consumable"/></inapp>)"));
        ASSERT_TRUE(ZCInAppStore::instance().load(document.document_element(), "key", nullptr));
    }
};

TEST_F(End, ALossOffersTheSecondChanceWhichRestartsWhileAHeartIsLeft) {
    lose();
    EXPECT_EQ(host->log, (std::vector<std::string>{"loseHeart", "open Confirm_SecondChance"}));
    // Opening the dialog and its appearing are separate steps; the pause is checked after the
    // second.
    host->shown("Confirm_SecondChance");
    EXPECT_TRUE(screen->paused);
    host->answer("Confirm_SecondChance", 1);
    EXPECT_TRUE(screen->running);
    EXPECT_FALSE(screen->endDecided);
    EXPECT_FALSE(screen->paused);
    // lose() had opened this cell, so finding it closed shows that the restart reset the board.
    EXPECT_FALSE(cell(0, 0)->opened);
    EXPECT_EQ(host->count("tutorial restart"), 1);
    EXPECT_EQ(player->health.count, 4);  // the heart went with the loss, not with the restart
}

TEST_F(End, WithoutHeartsTheSecondChancesYesLeadsToTheWayOut) {
    lose();
    // Emptied after the loss, so the loss itself still offers the second chance and the answer is
    // what finds no hearts.
    player->health.count = 0;
    host->answer("Confirm_SecondChance", 1);
    FakeWindow* empty = host->find("confirm_restart_health_is_empty");
    EXPECT_TRUE(empty->open);
    EXPECT_FLOAT_EQ(empty->showDelay, 2.0f);
    // Yes: the level list, then the shop in an edition that sells.
    setEdition("inapp", "x");
    // Drops the screen made under the former edition, so that the next lose() plays on one made
    // after the change.
    screen.reset();
    lose();
    player->health.count = 0;
    // Clears the entries of the loss, leaving in the log just what the two answers cause.
    host->log.clear();
    host->answer("Confirm_SecondChance", 1);
    host->answer("confirm_restart_health_is_empty", 1);
    host->shown("Fade_Transition");
    // The order matters: the new dialog opens before the old one hides, and the level list and
    // shop are brought up while the fade covers the screen, which hides last.
    EXPECT_EQ(host->log, (std::vector<std::string>{"open confirm_restart_health_is_empty", "hide Confirm_SecondChance",
                                                   "open Fade_Transition", "hide confirm_restart_health_is_empty",
                                                   "showLevels", "open Shop", "hide Fade_Transition"}));
}

TEST_F(End, DecliningTheSecondChanceOffersItsPurchaseAndDecliningThatOffersItAgain) {
    sellSecondChance();
    lose();
    host->answer("Confirm_SecondChance", -1);
    FakeWindow* buy = host->find("Confirm_SecondChanceBuy");
    EXPECT_TRUE(buy->open);
    EXPECT_EQ(buy->message, L"0");  // the product's price text, as the store gives it
    // Counts openings: 1 from the loss, and 2 once the purchase is declined as well.
    EXPECT_EQ(host->find("Confirm_SecondChance")->opened, 1);
    host->answer("Confirm_SecondChanceBuy", -1);
    EXPECT_EQ(host->find("Confirm_SecondChance")->opened, 2);
    // Buying asks the store for the product.
    host->answer("Confirm_SecondChance", -1);
    host->answer("Confirm_SecondChanceBuy", 1);
    // The cast gives access to the test back end's pending purchase, which carries the product_id
    // from the store's XML rather than the item's name.
    auto* backEnd = dynamic_cast<ZEM::ZC_IGP_WRAPPER_TEST*>(ZCInAppStore::instance().backEnd.get());
    ASSERT_NE(backEnd, nullptr);
    ASSERT_NE(backEnd->pending(), nullptr);
    EXPECT_EQ(backEnd->pending()->productId, "org.test.second_chance");
    // Still 2: while the purchase is pending, the offer isn't opened again.
    EXPECT_EQ(host->find("Confirm_SecondChance")->opened, 2);
}

TEST_F(End, WithoutTheProductTheBuyAnswerOffersTheSecondChanceAgain) {
    lose();
    host->answer("Confirm_SecondChance", -1);
    EXPECT_TRUE(host->find("Confirm_SecondChanceBuy")->message.empty());
    // With no product to ask the store for, a yes ends like a no, back at the second chance.
    host->answer("Confirm_SecondChanceBuy", 1);
    EXPECT_EQ(host->find("Confirm_SecondChance")->opened, 2);
}

TEST_F(End, CancellingTheSecondChanceFadesToTheLevelList) {
    lose();
    // Cancel differs from no: it goes to the fade and the level list instead of the purchase
    // offer.
    host->answer("Confirm_SecondChance", 0);
    host->shown("Fade_Transition");
    EXPECT_EQ(host->count("showLevels"), 1);
    EXPECT_EQ(host->count("open Shop"), 0);
}

TEST_F(End, ABoughtSecondChanceClearsTheMistakesAndTheLevelGoesOn) {
    lose();
    host->shown("Confirm_SecondChance");
    // Taken as a baseline, since the marks may already have been cleared before the purchase.
    const int cleared = parts().mistakesCleared;
    screen->runCommand("buy::secondchance");
    EXPECT_FALSE(screen->endDecided);
    EXPECT_FALSE(screen->inputBlocked);
    EXPECT_FALSE(screen->paused);
    EXPECT_EQ(screen->results.mistakes, 0);
    EXPECT_EQ(parts().mistakesCleared, cleared + 1);
    // The level goes on to its win, without the forgiven mistake.
    click(1, 0);
    // a1 has five filled cells. (0,0) was opened in lose(), and these moves open (1,0), (3,0),
    // (1,1) and (2,1), which proves that the board survived the purchase.
    click(3, 0);
    mark(1, 1, 2, 1);
    EXPECT_TRUE(screen->endDecided);
    EXPECT_EQ(level()->properties.find("stars")->intValue, 3);
}

TEST_F(End, ASecondChanceForACompletedPictureWinsAtOnce) {
    player->items["error"] = 1;
    ASSERT_TRUE(start("pack_a.a1"));
    mark(0, 0, 1, 0);
    mark(1, 1, 2, 1);
    // (3,0) is the fifth filled cell and (3,1) is empty, so one stroke completes the picture and
    // uses up the allowance of 1. The loss takes precedence.
    mark(3, 0, 3, 1);  // the last filled cell with a wrong one: lost
    ASSERT_TRUE(screen->endDecided);
    screen->runCommand("buy::secondchance");
    EXPECT_TRUE(screen->endDecided);
    // endDecided is true for the loss and for the win alike, so the single sweep is what shows
    // that the level was won.
    EXPECT_EQ(parts().sweeps.size(), 1u);
    EXPECT_EQ(level()->properties.find("stars")->intValue, 3);  // the mistakes were forgiven
}

TEST_F(End, WithoutASecondChanceTheLossAsksForARestart) {
    // Removing the window from the host makes the screen fall back to the plain restart question.
    host->windows.erase("Confirm_SecondChance");
    lose();
    FakeWindow* ask = host->find("Confirm_Restart_Finish");
    EXPECT_TRUE(ask->open);
    EXPECT_FLOAT_EQ(ask->showDelay, 2.0f);
    EXPECT_TRUE(screen->inputBlocked);
    host->shown("Confirm_Restart_Finish");
    EXPECT_TRUE(screen->paused);
    host->answer("Confirm_Restart_Finish", 1);
    EXPECT_FALSE(screen->endDecided);
    EXPECT_EQ(host->count("tutorial restart"), 1);
    // No: the level list.
    lose();
    host->answer("Confirm_Restart_Finish", -1);
    host->shown("Fade_Transition");
    EXPECT_EQ(host->count("showLevels"), 1);
    // The last heart gone: the way out.
    player->health.count = 1;
    lose();
    EXPECT_TRUE(host->find("confirm_restart_health_is_empty")->open);
    // Three calls of lose() without a win between them; the restart in the middle doesn't break
    // the row.
    EXPECT_EQ(player->statistic.find("fail_level_in_row")->intValue, 3);
}

TEST_F(End, WithoutAnyDialogTheLossIsOnlyDecided) {
    for (const char* name : {"Confirm_SecondChance", "Confirm_Restart_Finish", "confirm_restart_health_is_empty"})
        host->windows.erase(name);
    lose();
    // With no window to answer, input must not stay blocked.
    EXPECT_FALSE(screen->inputBlocked);
    EXPECT_EQ(host->log, (std::vector<std::string>{"loseHeart"}));
}

TEST_F(End, TheBestTimeIsKeptWhenItIsBetter) {
    struct Case {
        float stored;
        bool replaced;
    } cases[] = {{80.0f, true}, {60.0f, false}};
    // Against a win just after 75.5 seconds, a stored 80 is replaced and a stored 60 stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(start("pack_a.a1"));
        level()->properties.setFloat("time", c.stored);
        screen->results.time = 75.5f;
        winA1();
        // The time of the win; the level's clock has gone on since (until the finish window).
        const float best = level()->properties.find("time")->floatValue;
        if (c.replaced) {
            EXPECT_GT(best, 75.5f);
            EXPECT_LT(best, screen->results.time);
        } else {
            EXPECT_FLOAT_EQ(best, c.stored);
        }
    }
}

TEST_F(End, StreaksFollowTheWinsAndTheLosses) {
    player->items["error"] = 3;
    // Starts far above any time this test can reach, so the win has to lower it.
    player->statistic.setFloat("level_time_min", 1000.0f);
    ASSERT_TRUE(start("pack_a.a1"));
    winA1();
    EXPECT_EQ(player->statistic.find("without_error_in_row")->intValue, 1);
    EXPECT_EQ(player->statistic.find("without_hint_in_row")->intValue, 1);
    EXPECT_LT(player->statistic.find("level_time_min")->floatValue, 10.0f);
    player->items["hint_start"] = 1;
    ASSERT_TRUE(start("pack_a.a1"));
    click(2, 0);  // one mistake
    screen->useHint();
    seconds(2.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 2; ++r)
            if (cell(c, r)->type == GEElement::SQUARE && !cell(c, r)->opened) click(c, r);
    ASSERT_TRUE(screen->endDecided);
    EXPECT_EQ(player->statistic.find("without_error_in_row")->intValue, 0);
    // The mistake ends the current row at 0, but the maximum keeps the 1 from the first win.
    EXPECT_EQ(player->statistic.find("without_error_in_row_max")->intValue, 1);
    EXPECT_EQ(player->statistic.find("without_hint_in_row")->intValue, 0);
    lose();
    EXPECT_EQ(player->statistic.find("fail_level_in_row")->intValue, 1);
    ASSERT_TRUE(start("pack_a.a1"));
    winA1();
    EXPECT_EQ(player->statistic.find("fail_level_in_row")->intValue, 0);
}

TEST_F(End, WinningAPacksLastLevelOpensTheNextPack) {
    struct Case {
        const char* free;
        int unlocked;  // "is_lock" of the next pack afterwards
    } cases[] = {{"0", 0}, {"1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        setEdition("free", c.free);
        // The pack is closed again for each case, since the previous pass opened it. In both cases
        // it ends up open; is_lock is cleared with "free" at 0 and kept at 1.
        ZCPack& next = app->packRegistry.category(ZCPackRegistry::CATEGORY_PACK)[1];
        next.properties.setBool("is_open", false);
        next.properties.setBool("is_lock", true);
        next.firstLevel()->properties.setBool("is_open", false);
        ASSERT_TRUE(start("pack_a.a1"));
        winA1();
        EXPECT_EQ(next.properties.find("is_open")->intValue, 0);  // not the last level
        ASSERT_TRUE(start("pack_a.a2"));
        // One stroke over the ten cells from 0 to 9 finishes a2, the pack's last level.
        mark(0, 0, 9, 0);
        ASSERT_TRUE(screen->endDecided);
        EXPECT_EQ(next.properties.find("is_open")->intValue, 1);
        EXPECT_EQ(next.properties.find("is_lock")->intValue, c.unlocked);
        EXPECT_EQ(next.firstLevel()->properties.find("is_open")->intValue, 1);
    }
}

TEST_F(End, WithPacksOpenedByStarsEveryPackWhoseStarsAreReachedOpens) {
    setEdition("pack_logic_stars", "1");
    ZCPack& starred = app->packRegistry.category(ZCPackRegistry::CATEGORY_PACK)[1];  // needs 3 stars
    starred.properties.setBool("is_open", false);
    player->items["error"] = 3;
    ASSERT_TRUE(start("pack_a.a1"));
    // The mistake stays within the allowance of 3 but costs a star, and 2 stars are short of the 3
    // the pack needs.
    click(2, 0);  // two stars
    winA1();
    EXPECT_EQ(starred.properties.find("is_open")->intValue, 0);
    EXPECT_EQ(starred.properties.find("is_lock")->intValue, 1);
    ASSERT_TRUE(start("pack_a.a1"));
    winA1();  // three stars
    EXPECT_EQ(starred.properties.find("is_open")->intValue, 1);
    EXPECT_EQ(starred.properties.find("is_lock")->intValue, 0);
    EXPECT_EQ(starred.firstLevel()->properties.find("is_open")->intValue, 1);
}

TEST_F(End, TheMusicGoesQuietUnderTheWinAndComesBack) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<sound><group name="music"/><group name="sounds"/></sound>)"));
    app->soundBank.load(document.child("sound"));
    ZCSoundGroup* music = app->soundBank.findGroup("music");
    music->setVolume(50.0f);
    player->musicVolume = 50.0f;
    ASSERT_TRUE(start("pack_a.a1"));
    // Stops before the last run so that the end can be approached frame by frame. Playing on past
    // it would miss the dip, because the volume returns within a few frames.
    playA1ButItsLastRun();
    commit(1, 1, 2, 1);
    while (!screen->endDecided) frame();
    EXPECT_FLOAT_EQ(music->volume(), 10.0f);
    // Without the sound "levelwin" its length is 0: the volume comes back at once.
    frames(3);
    EXPECT_FLOAT_EQ(music->volume(), 50.0f);
    // A player's volume at or below 10 is left alone.
    player->musicVolume = 0.8f;
    // Lowering the music to 10 would make it louder here, so 0.8 has to come through the win
    // unchanged.
    music->setVolume(0.8f);
    ASSERT_TRUE(start("pack_a.a1"));
    winA1();
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
}

}  // namespace
