// Hints and money on the puzzle screen: free hints earned as the picture fills, start and bought
// hints, the hint's flight and landing, the money of cells and bonus cells and the coin's flight.
#include <gtest/gtest.h>

#include "engine/core/events/GEEvent.h"
#include "tests/game/puzzle/screen/ScreenFixture.h"

using namespace stest;

namespace {

// The events of hints and purchases, in order.
class HintLog : public ZEM::gListener {
public:
    explicit HintLog(ZEM::gDispatcher& dispatcher) : m_dispatcher(dispatcher) {
        registerHandler(EVENT_HINT_STARTED, this, +[](void* self) { static_cast<HintLog*>(self)->lines.push_back("started"); });
        registerHandler(EVENT_HINT_OPENED, this, +[](void* self) { static_cast<HintLog*>(self)->lines.push_back("opened"); });
        registerHandler(EVENT_ITEM_BOUGHT, this, +[](void* self, std::string item) {
            static_cast<HintLog*>(self)->lines.push_back("bought " + item);
        });
        m_dispatcher.addListener(this);
    }
    ~HintLog() { m_dispatcher.removeListener(this); }
    std::vector<std::string> lines;

private:
    ZEM::gDispatcher& m_dispatcher;
};

class Hints : public ScreenTest {
protected:
    // The hint animation's place.
    ZEM::ZS_VECTOR3 hintAt() { return screen->layout.animations.at("hint").transform()->position; }
    std::uint32_t hintColor() { return screen->layout.animations.at("hint").mesh().vertices[0].color; }
    // The cell the next hint picks from `candidates` cells, by the shared random sequence.
    std::uint32_t nextPick(std::uint32_t candidates) const { return (gRandomState * 1664525u + 1013904223u) % candidates; }
    // Frames until the hint's flight is over; false when it never ends within 5 s.
    bool landHint() {
        for (int i = 0; i < 320; ++i) {
            if (screen->effects.empty()) return true;
            frame();
        }
        return screen->effects.empty();
    }
    // The trophies list holding the hint trophy, earned with the first hint.
    void trophiesFile() {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(R"(<trophies><trophy name="achievements_txt_hints01_name">
            <condition value_type="uint" value="1" operator="&gt;="/></trophy></trophies>)"));
        app->trophyList.loadDocument(document);
    }
};

TEST_F(Hints, FreeHintsComeAsTheProgressPassesEachThreshold) {
    ASSERT_TRUE(start("pack_a.a2"));  // ten filled cells in a row; "max_hints" 4, no start hints
    ASSERT_EQ(screen->levelMaxHints, 4u);
    EXPECT_EQ(parts().hintCounts, (std::vector<std::uint32_t>{0}));
    // After k cells the progress is k / 10; the thresholds are 0.2, 0.4, 0.6 and 0.8 in turn, and
    // a hint comes only when the progress is past the next one.
    const std::uint32_t inHand[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int k = 0; k < 10; ++k) {
        click(k, 0);
        EXPECT_EQ(screen->results.hintsAvailable, inHand[k]) << "after " << k + 1 << " cells";
        EXPECT_EQ(screen->results.hintsAwarded, static_cast<std::int32_t>(inHand[k]));
    }
    EXPECT_EQ(parts().hintCounts.back(), 4u);
}

TEST_F(Hints, OneMoveCanEarnSeveralFreeHints) {
    ASSERT_TRUE(start("pack_a.a2"));
    mark(0, 0, 9, 0);
    EXPECT_EQ(screen->results.hintsAvailable, 4u);
    EXPECT_EQ(screen->results.hintsAwarded, 4);
}

TEST_F(Hints, NoFreeHintWhileTheHandIsFullAndOneAfterAHintIsUsed) {
    player->items["hint_start"] = 4;
    ASSERT_TRUE(start("pack_a.a2"));
    EXPECT_EQ(screen->results.hintsAvailable, 4u);
    for (int k = 0; k < 3; ++k) click(k, 0);
    EXPECT_EQ(screen->results.hintsAwarded, 0);
    screen->useHint();
    EXPECT_EQ(screen->results.hintsAvailable, 3u);
    EXPECT_EQ(screen->results.hintsUsed, 1);
    // The hinted cell is the next filled cell opened, past the first threshold: it earns one.
    ASSERT_TRUE(landHint());
    settle();
    EXPECT_EQ(screen->results.hintsAwarded, 1);
    EXPECT_EQ(screen->results.hintsAvailable, 4u);
}

TEST_F(Hints, TheHintFliesFromItsHomeToAHiddenFilledCellAndOpensIt) {
    player->items["hint_start"] = 2;
    trophiesFile();
    ASSERT_TRUE(start("pack_a.a1"));  // filled: (0,0) (1,0) (3,0) (1,1) (2,1)
    HintLog events(app->dispatcher);
    EXPECT_EQ(screen->results.hintsAvailable, 2u);
    EXPECT_EQ(hintColor(), 0x00ffffffu);  // invisible until it flies
    const ZEM::ZS_VECTOR3 home = hintAt();
    EXPECT_FLOAT_EQ(home.x, 946.0f);  // where the effects file puts it: on the hint button
    EXPECT_FLOAT_EQ(home.y, 190.0f);

    const gcElement* filled[] = {cell(0, 0), cell(1, 0), cell(3, 0), cell(1, 1), cell(2, 1)};
    const gcElement* target = filled[nextPick(5)];
    screen->useHint();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"started"}));
    EXPECT_TRUE(screen->inputBlocked);
    EXPECT_EQ(hintColor(), 0xffffffffu);
    EXPECT_EQ(screen->results.hintsAvailable, 1u);
    EXPECT_EQ(screen->results.hintsUsed, 1);
    EXPECT_EQ(parts().hintCounts.back(), 1u);
    EXPECT_TRUE(screen->hintParticlesFollow.system().emitting);
    // While it flies a press starts nothing.
    frame();
    EXPECT_FALSE(target->opened);
    const ZEM::ZS_VECTOR3 first = hintAt();
    EXPECT_LT(std::abs(first.x - home.x) + std::abs(first.y - home.y), 30.0f);
    moveTo(2, 0);
    press(1);
    EXPECT_TRUE(screen->process.set(GEElementSet::SELECTED).size() <= 1u);
    EXPECT_FALSE(screen->process.selecting);
    release(1);

    int flightFrames = 1;
    while (!screen->effects.empty() && flightFrames < 320) {
        frame();
        ++flightFrames;
    }
    EXPECT_GT(flightFrames, 10);
    EXPECT_TRUE(screen->effects.empty());
    // The curve's steps bring it to the cell, within the last step's rounding.
    EXPECT_NEAR(hintAt().x, target->transform.position.x, 4.0f);
    EXPECT_NEAR(hintAt().y, target->transform.position.y, 4.0f);
    EXPECT_FALSE(screen->inputBlocked);
    EXPECT_EQ(hintColor(), 0x00ffffffu);
    EXPECT_FALSE(screen->hintParticlesFollow.system().emitting);
    EXPECT_TRUE(screen->hintParticlesFinish.system().emitting);  // the landing burst
    frames(2);  // the hint's open command, with no delay, starts and fires
    EXPECT_TRUE(target->opened);
    EXPECT_TRUE(target->right);
    EXPECT_EQ(player->statistic.find("hint_use")->intValue, 1);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"started", "opened"}));
    EXPECT_EQ(host->log, (std::vector<std::string>{"award achievements_txt_hints01_name"}));
    // The hint's open is undoable like a move.
    EXPECT_EQ(screen->process.history.size(), 1u);
    screen->runCommand("process::undo");
    EXPECT_FALSE(target->opened);
    // The burst ends after half a second.
    seconds(0.6f);
    EXPECT_FALSE(screen->hintParticlesFinish.system().emitting);
}

TEST_F(Hints, AHintWithNothingToOpenSpendsNothingAndShowsTheCountAgain) {
    player->items["hint_start"] = 2;
    ASSERT_TRUE(start("pack_a.a1"));
    HintLog events(app->dispatcher);
    screen->runCommand("process::is_block::true");  // every cell blocked: no candidate
    const std::size_t shown = parts().hintCounts.size();
    screen->useHint();
    EXPECT_TRUE(events.lines.empty());
    EXPECT_FALSE(screen->inputBlocked);
    EXPECT_TRUE(screen->effects.empty());
    EXPECT_EQ(screen->results.hintsAvailable, 2u);
    ASSERT_EQ(parts().hintCounts.size(), shown + 1);
    EXPECT_EQ(parts().hintCounts.back(), 2u);
}

TEST_F(Hints, ABoughtHintRefillAddsFour) {
    ASSERT_TRUE(start("pack_a.a1"));
    HintLog events(app->dispatcher);
    screen->runCommand("buy::refill_hint");
    EXPECT_EQ(screen->results.hintsAvailable, 4u);
    EXPECT_EQ(parts().hintCounts.back(), 4u);
    screen->runCommand("buy::life_refill");  // any other item only tells
    EXPECT_EQ(events.lines, (std::vector<std::string>{"bought refill_hint", "bought life_refill"}));
    EXPECT_EQ(screen->results.hintsAvailable, 4u);
}

TEST_F(Hints, AnEditionThatSellsHintsNeverAddsOrSpendsOne) {
    setEdition("inapp", "data/share/main/other inapp.xml");
    player->items["hint_start"] = 3;
    ASSERT_TRUE(start("pack_a.a2"));
    EXPECT_TRUE(screen->results.inappEdition);
    EXPECT_FALSE(screen->hasStartHints());
    EXPECT_EQ(screen->results.hintsAvailable, 0u);
    mark(0, 0, 5, 0);
    EXPECT_EQ(screen->results.hintsAwarded, 0);
    screen->runCommand("buy::refill_hint");
    EXPECT_EQ(screen->results.hintsAvailable, 0u);
    EXPECT_EQ(parts().hintCounts.back(), 0u);  // the count is shown again all the same
    screen->useHint();
    ASSERT_TRUE(landHint());
    EXPECT_EQ(screen->results.hintsAvailable, 0u);
    EXPECT_EQ(screen->results.hintsUsed, 0);
}

TEST_F(Hints, StartHintsComeFromThePlayerAndOneInATutorial) {
    player->items["hint_start"] = 2;
    makeScreen();
    EXPECT_TRUE(screen->hasStartHints());
    ASSERT_TRUE(start("pack_a.a1"));
    EXPECT_EQ(screen->results.hintsAvailable, 2u);
    ASSERT_TRUE(start("tutorial_t.t1"));
    EXPECT_EQ(screen->results.hintsAvailable, 1u);
    player->items["hint_start"] = 0;
    EXPECT_FALSE(screen->hasStartHints());
    app->playerManager.current = nullptr;
    EXPECT_FALSE(screen->hasStartHints());
}

TEST_F(Hints, EveryFilledCellOpenedPaysAWrongMarkOnlyOutsideATutorial) {
    struct Case {
        const char* level;
        int column, row, button;
        int money;
    } cases[] = {
        {"pack_a.a1", 0, 0, 1, 1},      // filled, marked filled
        {"pack_a.a1", 0, 0, 2, 1},      // filled, marked empty: revealed and paid
        {"pack_a.a1", 2, 0, 1, 0},      // empty, marked filled
        {"pack_a.a1", 2, 0, 2, 0},      // empty, marked empty
        {"tutorial_t.t1", 0, 0, 1, 1},
        {"tutorial_t.t1", 0, 0, 2, 0},  // a tutorial pays nothing for a wrong mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.column) + " " + std::to_string(c.button));
        ASSERT_TRUE(start(c.level));
        click(c.column, c.row, c.button);
        EXPECT_EQ(screen->results.money, c.money);
        EXPECT_EQ(parts().money, c.money);
    }
}

TEST_F(Hints, ABonusCellPaysAtOnceAndItsCoinShowsTheBonusOnArrival) {
    ASSERT_TRUE(start("pack_a.a1"));
    screen->runCommand("process::make_bonus::1 0");
    moveTo(1, 0);
    press(1);
    release(1);
    frames(2);  // the cell's open starts, then fires
    ASSERT_TRUE(cell(1, 0)->opened);
    EXPECT_EQ(screen->results.money, 1 + 5);  // "sunime_one" and "sunime_bonus" at once
    EXPECT_EQ(parts().money, 1);              // the counter waits for the coin
    ASSERT_EQ(parts().coinsAlive, 1);
    FakeCoin* coin = parts().madeCoins.back();
    EXPECT_FLOAT_EQ(coin->art.transform()->position.x, cell(1, 0)->transform.position.x);
    EXPECT_FLOAT_EQ(coin->art.transform()->position.y, cell(1, 0)->transform.position.y);
    EXPECT_TRUE(coin->art.playing());
    // One pass of its animation (8 frames at 16 per second) in place, then the trail starts.
    seconds(0.45f);
    EXPECT_FALSE(coin->trail);
    seconds(0.1f);
    EXPECT_TRUE(coin->trail);
    // The flight to the money counter.
    int frames = 0;
    while (coin->value < 0 && frames < 640) {
        frame();
        ++frames;
    }
    EXPECT_GT(frames, 10);
    EXPECT_EQ(coin->value, 5);
    EXPECT_EQ(parts().money, 6);
    EXPECT_FLOAT_EQ(coin->art.transform()->position.x, 946.0f);
    EXPECT_FLOAT_EQ(coin->art.transform()->position.y, 112.0f);
    EXPECT_EQ(screen->results.money, 6);
    // The value text drifts and fades for 0.8 s; then the coin is gone.
    seconds(0.7f);
    ASSERT_EQ(parts().coinsAlive, 1);
    EXPECT_LT(coin->text.position.y, -30.0f);
    EXPECT_LT(coin->color >> 24, 0x40u);
    seconds(0.2f);
    EXPECT_EQ(parts().coinsAlive, 0);
    EXPECT_TRUE(screen->coins.empty());
    EXPECT_TRUE(screen->effects.empty());
}

TEST_F(Hints, ABonusCellMarkedEmptyPaysTheCellAndFliesNoCoin) {
    ASSERT_TRUE(start("pack_a.a1"));
    screen->runCommand("process::make_bonus::1 0");
    click(1, 0, 2);
    EXPECT_EQ(screen->results.money, 1);
    EXPECT_EQ(parts().coinsAlive, 0);
}

}  // namespace
