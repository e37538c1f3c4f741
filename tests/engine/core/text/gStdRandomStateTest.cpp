// The standard random sequence: its numbers from the unseeded start, uniform draws below a bound
// and uniform shuffles.
#include "engine/core/text/gStdRandomState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

TEST(gStdRandomState, TheUnseededSequenceOfTheStandardFunction) {
    gStdRandomState = 1;
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(nextStdRandom(), value);
    gStdRandomState = 0xffffffffu;                         // wraps modulo 2^32
    EXPECT_EQ(nextStdRandom(), static_cast<int>(((0xffffffffu * 214013u + 2531011u) >> 16) & 0x7fff));
}

TEST(gStdRandomState, DrawsBelowABoundStayBelowItAndSkipTheBiasedTop) {
    gStdRandomState = 1;
    EXPECT_EQ(stdRandomBelow(0), 0u);
    EXPECT_EQ(stdRandomBelow(1), 0u);
    EXPECT_EQ(gStdRandomState, 1u);  // no draw for a bound of 0 or 1
    for (std::uint32_t bound : {2u, 3u, 7u, 1000u, 32768u, 32769u, 1000000u, 1u << 30}) {
        for (int i = 0; i < 200; ++i) EXPECT_LT(stdRandomBelow(bound), bound) << bound;
    }
    // A bound of 20000 refuses draws of 20000 and above (they would make 0 ... 12767 likelier).
    gStdRandomState = 1;
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(nextStdRandom());
    gStdRandomState = 1;
    std::vector<std::uint32_t> below;
    for (int d : draws)
        if (d < 20000) below.push_back(stdRandomBelow(20000));
    std::vector<std::uint32_t> expected;
    for (int d : draws)
        if (d < 20000) expected.push_back(static_cast<std::uint32_t>(d));
    EXPECT_EQ(below, expected);
}

TEST(gStdRandomState, ShufflesAreUniform) {
    gStdRandomState = 1;
    std::map<std::vector<int>, int> seen;
    const int rounds = 6000;
    for (int i = 0; i < rounds; ++i) {
        std::vector<int> items = {0, 1, 2};
        shuffleStdRandom(items);
        ++seen[items];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, rounds / 6, 120);
    std::vector<int> none, one = {5};
    shuffleStdRandom(none);
    shuffleStdRandom(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

}  // namespace
