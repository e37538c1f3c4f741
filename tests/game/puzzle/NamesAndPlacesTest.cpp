// The small readers and line operations of the puzzle: names of actions, sets and effect
// orders, snapping, unit steps and runs of places, and the effect command's arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/cells/GEElement.h"
#include "game/puzzle/field/GridPlaces.h"
#include "game/puzzle/state/GEEffectOrder.h"
#include "game/puzzle/state/GEElementSet.h"
#include "game/puzzle/state/gcEffectCommand.h"

namespace {

using ZEM::ZS_POINT;

// Feeds tables of inputs to the name readers, the grid line helpers and the effect command's
// parser, and compares each result with the value written beside it. The tests load no level and
// share no state, so they can run in any order. The fallbacks checked here for unknown set and
// order names are expected again from a whole command in the last test.
TEST(PuzzleNames, ActionsSetsAndOrders) {
    EXPECT_EQ(elementTypeFromName("cross"), GEElement::CROSS);
    // The match is exact in case and length, and any other word reads as SQUARE instead of
    // failing. The streamed word tells which entry failed, as the whole loop shares one line.
    for (const char* other : {"", "square", "Cross", "cross ", "x"}) EXPECT_EQ(elementTypeFromName(other), GEElement::SQUARE) << other;

    // "opened" is only a part of "filled_and_opened", so it falls back to ALL like an unknown
    // word.
    const struct {
        const char* name;
        GEElementSet set;
    } sets[] = {{"all", GEElementSet::ALL},       {"filled", GEElementSet::FILLED},
                {"filled_and_opened", GEElementSet::FILLED_AND_OPENED},
                {"selected", GEElementSet::SELECTED}, {"cell", GEElementSet::CELL},
                {"FILLED", GEElementSet::ALL},    {"", GEElementSet::ALL}, {"opened", GEElementSet::ALL}};
    for (const auto& s : sets) EXPECT_EQ(elementSetFromName(s.name), s.set) << s.name;

    const struct {
        const char* name;
        GEEffectOrder order;
    } orders[] = {{"line", GEEffectOrder::LINE}, {"random", GEEffectOrder::RANDOM}, {"cell", GEEffectOrder::CELL},
                  {"Line", GEEffectOrder::RANDOM}, {"", GEEffectOrder::RANDOM}};
    for (const auto& o : orders) EXPECT_EQ(effectOrderFromName(o.name), o.order) << o.name;
}

TEST(GridPlaces, SnapAndStep) {
    // The axis with the larger distance from the anchor wins and the other coordinate is taken
    // from the anchor. From 2,5 to 4,9 the distances are 2 and 4, so the end becomes 2,9 and the
    // step 0,1. A target on the anchor gives a zero step, which never advances.
    const struct {
        ZS_POINT anchor, target;
        ZS_POINT snapped, step;
    } cases[] = {
        {{2, 5}, {6, 7}, {6, 5}, {1, 0}},
        {{2, 5}, {4, 9}, {2, 9}, {0, 1}},
        {{2, 5}, {5, 8}, {5, 5}, {1, 0}},    // a tie goes to the row
        {{2, 5}, {-1, 2}, {-1, 5}, {-1, 0}}, // a tie going back
        {{2, 5}, {3, 0}, {2, 0}, {0, -1}},
        {{2, 5}, {2, 5}, {2, 5}, {0, 0}},
    };
    for (const auto& c : cases) {
        // snapLine moves its second argument, so it gets a copy; the table's own target must stay
        // unsnapped for the lineStep check below.
        ZS_POINT target = c.target;
        const ZS_POINT step = snapLine(c.anchor, target);
        EXPECT_TRUE(samePlace(target, c.snapped)) << c.target.x << "," << c.target.y;
        EXPECT_TRUE(samePlace(step, c.step)) << c.target.x << "," << c.target.y;
        // The step alone does not move the end.
        EXPECT_TRUE(samePlace(lineStep(c.anchor, c.target), c.step)) << c.target.x << "," << c.target.y;
    }
}

TEST(GridPlaces, RunContains) {
    // Both ends belong to the run and may come in either order; equal ends make a run of one
    // place.
    const struct {
        ZS_POINT start, end, place;
        bool contains;
    } cases[] = {
        {{3, 4}, {3, 4}, {3, 4}, true},   {{3, 4}, {3, 4}, {4, 4}, false}, {{0, 2}, {4, 2}, {4, 2}, true},
        {{0, 2}, {4, 2}, {2, 2}, true},   {{0, 2}, {4, 2}, {5, 2}, false}, {{0, 2}, {4, 2}, {2, 3}, false},
        {{1, 0}, {1, 6}, {1, 6}, true},   {{1, 0}, {1, 6}, {1, 7}, false}, {{4, 2}, {0, 2}, {0, 2}, true},
        {{1, 6}, {1, 0}, {1, 3}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runContains(c.start, c.end, c.place), c.contains)
            << c.start.x << "," << c.start.y << " .. " << c.end.x << "," << c.end.y << " has " << c.place.x << "," << c.place.y;
}

TEST(gcEffectCommand, TheIntervalStandsOnlyForRandomAndCellAndTheListOnlyForCell) {
    {
        // A line order has no interval token, so the sixth token is already the animation.
        const gcEffectCommand c = gcEffectCommand::parse({"effect_start", "line", "filled", "2.0", "0.5", "end_level"});
        EXPECT_EQ(c.order, GEEffectOrder::LINE);
        EXPECT_EQ(c.target, GEElementSet::FILLED);
        EXPECT_FLOAT_EQ(c.duration, 2.0f);
        EXPECT_FLOAT_EQ(c.delay, 0.5f);
        EXPECT_FLOAT_EQ(c.interval, 0.0f);
        EXPECT_EQ(c.animation, "end_level");
        EXPECT_TRUE(c.places.empty());
    }
    {
        // Here the sixth token is the interval, which moves the animation to the seventh.
        const gcEffectCommand c = gcEffectCommand::parse({"effect_start", "random", "all", "1", "0", "0.3", "hint"});
        EXPECT_EQ(c.order, GEEffectOrder::RANDOM);
        EXPECT_EQ(c.target, GEElementSet::ALL);
        EXPECT_FLOAT_EQ(c.interval, 0.3f);
        EXPECT_EQ(c.animation, "hint");
    }
    {
        // The first "cell" is the order, the second the set. The list of places comes before the
        // numbers and shifts them by one: duration "0", delay "0.25", interval "0.5".
        const gcEffectCommand c =
            gcEffectCommand::parse({"effect_start", "cell", "cell", "1 2|3 4", "0", "0.25", "0.5", "square"});
        EXPECT_EQ(c.order, GEEffectOrder::CELL);
        EXPECT_EQ(c.target, GEElementSet::CELL);
        // Stops the test here on a wrong count, before places[1] could be read past the end.
        ASSERT_EQ(c.places.size(), 2u);
        EXPECT_EQ(c.places[1].x, 3);
        EXPECT_EQ(c.places[1].y, 4);
        EXPECT_FLOAT_EQ(c.duration, 0.0f);
        EXPECT_FLOAT_EQ(c.delay, 0.25f);
        EXPECT_FLOAT_EQ(c.interval, 0.5f);
        EXPECT_EQ(c.animation, "square");
    }
    {
        // Unknown words: random over all; missing tokens read as empty.
        const gcEffectCommand c = gcEffectCommand::parse({"effect_start", "wave", "everything", "x"});
        EXPECT_EQ(c.order, GEEffectOrder::RANDOM);
        EXPECT_EQ(c.target, GEElementSet::ALL);
        // The "x" stands where the duration belongs and, not being a number, reads as zero.
        EXPECT_FLOAT_EQ(c.duration, 0.0f);
        EXPECT_EQ(c.animation, "");
    }
}

}  // namespace
