/*
 * Checks how a callback record is invoked: a missing record gives RESULT_MISSING, a record without
 * a function gives 0, and otherwise the function receives the event value, or the record's
 * userWord when that value is 0. A slot table is then shown to follow the same rule.
 */
#include "engine/core/app/ZCCallback.h"

#include <gtest/gtest.h>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"

namespace {
int echo(ZCCallback::Word word) { return static_cast<int>(word); }
}  // namespace

TEST(ZCCallback, InvokeFollowsTheCallingRule) {
    ZCCallback noFunction;
    ZCCallback* withWord = ZCCallback::create(echo);
    withWord->userWord = 77;
    struct Case {
        const ZCCallback* record;
        ZCCallback::Word argument;
        int expected;
    };
    const Case cases[] = {
        {nullptr, 5, ZEM::RESULT_MISSING},    // no record
        {&noFunction, 5, 0},   // a record without a function
        {withWord, 5, 5},      // the event value
        {withWord, 0, 77},     // no event value: the user word
    };
    for (const Case& c : cases) EXPECT_EQ(ZCCallback::invoke(c.record, c.argument), c.expected);
    EXPECT_TRUE(withWord->text.empty());
    delete withWord;
}

TEST(ZCCallback, SlotsOfTheTableAreCalledByTheSameRule) {
    ZEM::ZS_APP_CALLBACKS table;
    EXPECT_EQ(table.call(ZEM::SLOT_MAIN), ZEM::RESULT_MISSING);
    table.slot(ZEM::SLOT_MAIN) = ZCCallback::create(echo);
    table.slot(ZEM::SLOT_MAIN)->userWord = 9;
    EXPECT_EQ(table.call(ZEM::SLOT_MAIN), 9);
    EXPECT_EQ(table.call(ZEM::SLOT_MAIN, 3), 3);
    // Slot ids count from 1 and the array from 0, so slot n lives at slots[n - 1].
    EXPECT_EQ(table.slots[ZEM::SLOT_MAIN - 1], table.slot(ZEM::SLOT_MAIN));
    // The test deletes the record it put in the slot.
    delete table.slot(ZEM::SLOT_MAIN);
}
