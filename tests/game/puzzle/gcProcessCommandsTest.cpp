// The puzzle state's "process::..." commands, blocking, the hint cell, the level-started unblock,
// progress and the effect list.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/text/gRandomState.h"
#include "engine/graphics/objects/ZE_MESSAGE.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace ptest;

namespace {

using Lines = std::vector<std::string>;

class ProcessCommands : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    }
    std::vector<std::string> blocked() {
        std::vector<std::string> out;
        for (const gcElement* e : set(GEElementSet::ALL))
            if (e->blocked) out.push_back(place(e));
        return out;
    }
};

// An effect-list object that notes what it is sent.
class NotingObject : public ZEM::ZC_BASE {
public:
    explicit NotingObject(std::vector<std::string>& notes) : m_notes(notes) {}
    ~NotingObject() override { m_notes.push_back("deleted"); }
    int handleMessage(int message, float, float, float, void*) override {
        if (message == ZEM::MSG_FINISH) m_notes.push_back("finish");
        return 0;
    }

private:
    std::vector<std::string>& m_notes;
};

TEST_F(ProcessCommands, BlockAndIsBlockSetTheFlagsAndLevelStartedClearsThem) {
    process->onCommand({"block", "1 1|2 2|40 40|3 3", "true"});
    EXPECT_EQ(blocked(), (Lines{"1,1", "2,2", "3,3"}));  // the place outside the grid is skipped
    process->onCommand({"block", "2 2", "false", "square"});
    EXPECT_EQ(blocked(), (Lines{"1,1", "3,3"}));
    process->onCommand({"is_block", "1"});
    EXPECT_EQ(blocked().size(), 150u);
    process->onCommand({"is_block", "false"});
    EXPECT_TRUE(blocked().empty());
    process->onCommand({"is_block", "true", "cross"});
    dispatcher.post(ZEM::gEvent(EVENT_LEVEL_STARTED));
    EXPECT_TRUE(blocked().empty());
}

TEST_F(ProcessCommands, MakeBonusUndoResetSelectionAndUnknownWords) {
    process->onCommand({"make_bonus", "14 9"});
    EXPECT_TRUE(cell(14, 9)->bonus);
    process->onCommand({"make_bonus", "15 9"});  // outside: nothing
    process->onCommand({"make_bonus"});  // no place: reads 0 0

    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 4, 4, false));
    cell(4, 4)->blocked = true;
    log->lines.clear();
    process->onCommand({"reset_selection"});  // silent, even on a blocked anchor
    EXPECT_TRUE(set(GEElementSet::SELECTED).empty());
    EXPECT_FALSE(process->selecting);
    EXPECT_TRUE(log->lines.empty());

    process->onCommand({"undo"});  // nothing to undo
    process->onCommand({"dance", "1 1"});
    process->onCommand({});
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(ProcessCommands, EffectEndFinishesThenDeletesEveryRunningEffect) {
    std::vector<std::string> notes;
    process->effects.add(new NotingObject(notes));
    process->effects.add(new NotingObject(notes));
    process->onCommand({"effect_end"});
    EXPECT_EQ(notes, (Lines{"finish", "finish", "deleted", "deleted"}));
    EXPECT_TRUE(process->effects.empty());
    // A level load clears the effects too.
    process->effects.add(new NotingObject(notes));
    notes.clear();
    ASSERT_TRUE(loadDocument());
    EXPECT_EQ(notes, (Lines{"deleted"}));
}

TEST_F(ProcessCommands, TheHintNeverPicksAnOpenOrBlockedCell) {
    // Open every filled cell but the first three, and block the first.
    auto& filled = set(GEElementSet::FILLED);
    for (std::size_t i = 3; i < filled.size(); ++i) filled[i]->opened = true;
    filled[0]->blocked = true;
    std::set<std::string> picked;
    gRandomState = 0;
    for (int i = 0; i < 50; ++i) picked.insert(place(process->pickHintCell()));
    EXPECT_EQ(picked, (std::set<std::string>{place(filled[1]), place(filled[2])}));
    // One step of the shared sequence per pick: from 0 the first pick is index 1013904223 % 2.
    gRandomState = 0;
    EXPECT_EQ(process->pickHintCell(), filled[1 + 1013904223u % 2]);
    EXPECT_EQ(gRandomState, 1013904223u);
    // A pending cell is still a candidate.
    filled[1]->opened = filled[2]->opened = true;
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, filled[0]->column, filled[0]->row, true));
    filled[0]->blocked = false;
    ASSERT_TRUE(process->applySelection(GEElement::SQUARE, false));
    ASSERT_TRUE(filled[0]->pending());
    EXPECT_EQ(process->pickHintCell(), filled[0]);
    filled[0]->opened = true;
    EXPECT_EQ(process->pickHintCell(), nullptr);
}

// Notes the progress that a listener joined after the puzzle state reads on each cell event.
class ProgressProbe : public ZEM::gListener {
public:
    ProgressProbe(ZEM::gDispatcher& dispatcher, const gcProcess& process) : m_dispatcher(dispatcher), m_process(process) {
        registerHandler(EVENT_CELL_OPENED_RIGHT, this, &onCell);
        registerHandler(EVENT_CELL_OPENED_WRONG, this, &onCell);
        m_dispatcher.addListener(this);
    }
    ~ProgressProbe() { m_dispatcher.removeListener(this); }
    std::vector<std::size_t> counts;

private:
    static void onCell(void* self, gcElement*) {
        auto* probe = static_cast<ProgressProbe*>(self);
        probe->counts.push_back(probe->m_process.set(GEElementSet::FILLED_AND_OPENED).size());
    }
    ZEM::gDispatcher& m_dispatcher;
    const gcProcess& m_process;
};

TEST_F(ProcessCommands, ProgressCountsFilledCellsOpenedEitherWay) {
    const float filled = static_cast<float>(set(GEElementSet::FILLED).size());
    ProgressProbe probe(dispatcher, *process);
    setOpenDelay(0.0f);
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 0, 5, false));
    ASSERT_TRUE(process->extendSelection(GEElement::SQUARE, 7, 5, false));  // six filled, two empty
    ASSERT_TRUE(process->applySelection(GEElement::CROSS, false));
    frames(2);
    EXPECT_FLOAT_EQ(process->progress(), 6.0f / filled);
    EXPECT_EQ(set(GEElementSet::FILLED_AND_OPENED).size(), 6u);
    // The events reach the puzzle state before the listeners that join after it (the puzzle
    // screen), so what they read already counts the cell just opened.
    EXPECT_EQ(probe.counts, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 6, 6}));
}

}  // namespace
