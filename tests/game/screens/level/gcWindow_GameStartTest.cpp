// The level start window: the level held while it shows, its number through the label's own
// format, a tip picked at random among all the tips, and the level let go when it hides.
#include <set>

#include "engine/core/text/ZTextUtils.h"
#include "engine/core/text/gRandomState.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/screens/level/gcWindow_GameStart.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace scrtest;

namespace {

// Drives the start window through the screens fixture and compares its labels, the game's log and
// the global random state with expected values. Tests that need a particular level or tip set the
// level, the tips or the frame stamp before opening the window, because its labels are read right
// after opening. Where a test opens the window repeatedly, each round hides it and settles before
// the next.
class GameStartTest : public ScreensTest {
protected:
    gcWindow_GameStart& start() { return windowAs<gcWindow_GameStart>("GP_Start"); }
    // The start window's tips become `count` entries "0" .. "count - 1" naming the keys tip_<i>.
    void useTips(int count) {
        // Starting from an empty map drops the shipped tips, so a count of 0 really leaves none.
        start().settings = ZCPropertyMap();
        for (int i = 0; i < count; ++i) start().settings.setString(std::to_string(i), "tip_" + std::to_string(i));
    }
    // One step of the random state, wrapping at 32 bits. Stamp 1000 gives 2678429223, so with 4
    // tips the index is 3 and with 3 tips it is 0.
    static std::uint32_t stepped(std::uint32_t state) { return state * 1664525u + 1013904223u; }
};

}  // namespace

TEST_F(GameStartTest, ItHoldsTheLevelWhileItShowsAndLetsItGoWhenItHides) {
    openShown("GP_Start");
    EXPECT_EQ(game->log, std::vector<std::string>({"gameplay pause"}));
    clickAt(512, 384 + 92);  // play
    settleAll();
    EXPECT_EQ(manager.findOpen("GP_Start"), nullptr);
    EXPECT_EQ(game->log, std::vector<std::string>({"gameplay pause", "gameplay resume"}));
}

TEST_F(GameStartTest, WhenItHasHiddenTheLevelsFirstTutorialStepShows) {
    selectLevel("tutorial1.level03");
    openShown("GP_Start");
    // The step must wait for the hide, so it is not open while the start window still shows.
    EXPECT_EQ(manager.findOpen("Test_Step"), nullptr);
    window("GP_Start")->onControl(gcWindow_GameStart::CLOSE_ID);
    settleAll();
    EXPECT_TRUE(shown("Test_Step"));
    EXPECT_EQ(gcTutorial::instance().levelName, "tutorial1.level03");
    EXPECT_EQ(gcTutorial::instance().stepIndex, 0);
}

TEST_F(GameStartTest, TheNumberGoesThroughTheLabelsOwnFormatEveryTime) {
    // The later rounds depend on this: had the first number replaced the format in the label, no
    // %d would be left for the second level.
    ASSERT_EQ(text("level_start_number"), L"Level %d");
    for (const auto& [level, shownText] : std::vector<std::pair<std::string, std::wstring>>{
             {"pack_1.level01", L"Level 1"}, {"pack_1.level03", L"Level 3"}, {"tutorial1.level02", L"Level 2"}}) {
        SCOPED_TRACE(level);
        selectLevel(level);
        manager.open("GP_Start", true);
        EXPECT_EQ(labelText("GP_Start", gcWindow_GameStart::NUMBER_ID), shownText);
        window("GP_Start")->hide(true);
        settleAll();
    }
}

TEST_F(GameStartTest, TheTipIsTheSteppedFrameStampModuloTheNumberOfTipsAndEveryTipCanShow) {
    for (int count : {2, 3, 4, 7}) {
        SCOPED_TRACE(count);
        useTips(count);
        std::set<int> seen;
        for (std::uint32_t stamp = 1000; stamp < 1100; ++stamp) {
            timer.latestStamp = stamp;
            const int index = start().pickTip();
            // The remainder is taken unsigned: 2678429223 does not fit a positive int, and a
            // signed remainder could be a negative index.
            EXPECT_EQ(index, static_cast<int>(stepped(stamp) % static_cast<std::uint32_t>(count)));
            EXPECT_EQ(gRandomState, stepped(stamp));
            seen.insert(index);
        }
        // Each index was checked to lie below count, so this many distinct values means all of
        // them came up.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(count));  // the last tip too
    }
}

TEST_F(GameStartTest, OneTipIsAlwaysShownAndNoTipLeavesTheLabelEmptyWithoutSteppingTheState) {
    const struct {
        int tips;
        int index;
        std::wstring label;
    } cases[] = {{1, 0, L"tip_0"}, {0, -1, L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tips);
        useTips(c.tips);
        timer.latestStamp = 4242;
        manager.open("GP_Start", true);
        // The state equals the stamp itself: opening seeded it but made no step, even with one
        // tip.
        EXPECT_EQ(gRandomState, 4242u);
        EXPECT_EQ(labelText("GP_Start", gcWindow_GameStart::TIP_ID), c.label);  // an unknown key shows itself
        timer.latestStamp = 4243;
        EXPECT_EQ(start().pickTip(), c.index);
        window("GP_Start")->hide(true);
        settleAll();
    }
}

TEST_F(GameStartTest, TheShippedTipsAreAllTextsAndTheLabelShowsTheOnePicked) {
    const ZCPropertyMap& tips = start().settings;
    ASSERT_GE(tips.entries().size(), 4u);
    for (std::size_t i = 0; i < tips.entries().size(); ++i) {
        const ZCProperty* key = tips.find(std::to_string(i));
        ASSERT_NE(key, nullptr) << i;  // "0" .. "n - 1" and nothing else
        // A missing text would come back as its own key, so differing from the key shows that the
        // table has it.
        EXPECT_NE(text(key->text.c_str()), utf8ToWide(key->text)) << key->text;
    }
    // Set before the opening, which picks the tip from this stamp.
    timer.latestStamp = 77;
    manager.open("GP_Start", true);
    const std::string picked = tips.find(std::to_string(stepped(77) % tips.entries().size()))->text;
    EXPECT_EQ(labelText("GP_Start", gcWindow_GameStart::TIP_ID), text(picked.c_str()));
}
