// The puzzle state's "process::..." commands, blocking, the hint cell, the level-started unblock,
// progress and the effect list; and the cells a frame runs: every way a cell starts something
// (an open, an effect, art bound while playing) runs it frame by frame to its end, and a cell
// woken by another cell's open runs in that frame only when it comes later in the grid.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/text/gRandomState.h"
#include "engine/graphics/objects/ZE_MESSAGE.h"
#include "game/puzzle/effects/gcBot_ElementsEffect_Cell.h"
#include "game/puzzle/effects/gcBot_ElementsEffect_Line.h"
#include "game/puzzle/effects/gcBot_ElementsEffect_Random.h"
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

// --- the cells a frame runs -------------------------------------------------------------------

// The field with one art for every cell: four frames played once, one frame a step (128 fps is
// two frames a step and the clock steps at most one a call), then still.
class CellFrames : public PuzzleTest {
protected:
    using Art = ZEM::G_ANIMATION gcElement::*;

    void SetUp() override {
        PuzzleTest::SetUp();
        art.setFrameCount(4);
        art.setFps(128.0f);
        art.clock().loop = false;
        for (const char* name : {"square", "cross", "square_wrong", "cross_wrong"}) layout.animations[name] = art;
        ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
        process->show();
        setOpenDelay(0.0f);
    }
    bool commit(int column, int row, int markAction) {
        return process->pressCell(GEElement::SQUARE, column, row, false) && process->applySelection(markAction, false);
    }
    // Runs `n` frames and notes after each what the cell shows: "o" once it is open, then the
    // frame its art steps to next while the art plays, "." while it is still.
    Lines trace(const gcElement* cell, Art watched, int n) {
        Lines out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            const ZEM::G_ANIMATION& a = cell->*watched;
            out.push_back(std::string(cell->opened ? "o" : "") + (a.playing() ? std::to_string(a.frame()) : "."));
        }
        return out;
    }

    ZEM::G_ANIMATION art;
};

TEST_F(CellFrames, EveryWayACellStartsSomethingRunsItToItsEnd) {
    // An open scheduled without delay starts its timer in the first frame and opens in the
    // second; the art then shows its four frames and stops.
    const Lines opening{".", "o1", "o2", "o3", "o.", "o."};
    const struct {
        const char* name;
        std::function<gcElement*()> start;  // starts something on a cell and answers it
        Art watched;
        Lines expected;
    } cases[] = {
        {"an open marked right", [&] { return commit(0, 0, GEElement::SQUARE) ? cell(0, 0) : nullptr; },
         &gcElement::squareArt, opening},
        {"an open marked wrong shows the wrong art",
         [&] { return commit(0, 0, GEElement::CROSS) ? cell(0, 0) : nullptr; }, &gcElement::wrongArt, opening},
        {"an empty cell's open", [&] { return commit(3, 0, GEElement::CROSS) ? cell(3, 0) : nullptr; },
         &gcElement::crossArt, opening},
        // Never marked, the cell is not right and shows the wrong art.
        {"an open outside the frames",
         [&] {
             cell(0, 0)->open();
             return cell(0, 0);
         },
         &gcElement::wrongArt, Lines{"o1", "o2", "o3", "o.", "o.", "o."}},
        // Started in the first frame, then again every play and pause of two steps: the cell
        // stops between the plays and starts again.
        {"an effect over cells at once",
         [&] {
             process->effects.add(new gcBot_ElementsEffect_Cell(0.0f, 0.0f, 2 * kStep, {cell(0, 0)}, art));
             return cell(0, 0);
         },
         &gcElement::effectArt, Lines{"1", "2", "3", ".", "1", "2"}},
        // The sweep and the random cells play from their first tick, the second frame.
        {"the sweep",
         [&] {
             process->effects.add(new gcBot_ElementsEffect_Line({cell(0, 0), cell(1, 0)}, &art, 1.0f, 0.0f));
             return cell(0, 0);
         },
         &gcElement::effectArt, Lines{".", "1", "2", "3", ".", "."}},
        {"random cells",
         [&] {
             process->effects.add(new gcBot_ElementsEffect_Random(kStep / 2, 0.0f, 0.0f, {cell(0, 0)}, &art));
             return cell(0, 0);
         },
         &gcElement::effectArt, Lines{".", "1", "2", "3", ".", "."}},
        {"art bound while it plays",
         [&] {
             startAnimationOnce(layout.animations["square"]);
             process->show();
             return cell(0, 0);
         },
         &gcElement::squareArt, Lines{"1", "2", "3", ".", ".", "."}},
        // The level goes while cells open and comes again: a cell the old level left still
        // opens as any other.
        {"an open after a reset",
         [&] {
             setOpenDelay(4 * kStep);
             const bool pending = process->pressCell(GEElement::SQUARE, 0, 0, false) &&
                                  process->extendSelection(GEElement::SQUARE, 5, 0, false) &&
                                  process->applySelection(GEElement::SQUARE, false);
             frames(3);
             if (!pending || !loadDocument()) return static_cast<gcElement*>(nullptr);
             process->show();
             setOpenDelay(0.0f);
             return commit(0, 1, GEElement::SQUARE) ? cell(0, 1) : nullptr;
         },
         &gcElement::squareArt, opening},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(loadDocument());
        layout.animations["square"] = art;
        process->show();
        setOpenDelay(0.0f);
        const gcElement* started = c.start();
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(trace(started, c.watched, 6), c.expected);
    }
}

// Wakes one cell when another opens: plays the art on it or schedules its open.
class CellWaker : public ZEM::gListener {
public:
    CellWaker(ZEM::gDispatcher& dispatcher, const gcElement* opener, gcElement* target, const ZEM::G_ANIMATION* effect)
        : m_dispatcher(dispatcher), m_opener(opener), m_target(target), m_effect(effect) {
        registerHandler(EVENT_CELL_OPENED_RIGHT, this, &onOpened);
        m_dispatcher.addListener(this);
    }
    ~CellWaker() { m_dispatcher.removeListener(this); }

private:
    static void onOpened(void* self, gcElement* cell) {
        auto* waker = static_cast<CellWaker*>(self);
        if (cell != waker->m_opener) return;
        if (waker->m_effect) waker->m_target->playEffect(*waker->m_effect);
        else waker->m_target->scheduleOpen(0.0f, waker->m_target->type, nullptr, nullptr);
    }
    ZEM::gDispatcher& m_dispatcher;
    const gcElement* m_opener;
    gcElement* m_target;
    const ZEM::G_ANIMATION* m_effect;
};

TEST_F(CellFrames, ACellWokenByAnotherCellsOpenRunsInThatFrameOnlyWhenItComesLater) {
    // Row 2 is #.##.###..#.#.#: (5, 2) opens in the second frame and wakes (4, 2) before it or
    // (6, 2) after it. The grid's order is the order the frame runs the cells in, as if it ran
    // every one: the later cell takes its first step in that frame, the earlier one in the next.
    const struct {
        const char* name;
        int column;
        bool effect;  // else an open
        Art watched;
        Lines expected;
    } cases[] = {
        {"an effect on the later cell", 6, true, &gcElement::effectArt, Lines{".", "1", "2", "3", ".", "."}},
        {"an effect on the earlier cell", 4, true, &gcElement::effectArt, Lines{".", "0", "1", "2", "3", "."}},
        {"an open of the later cell", 6, false, &gcElement::squareArt, Lines{".", ".", "o1", "o2", "o3", "o."}},
        {"an open of the earlier cell", 4, false, &gcElement::crossArt, Lines{".", ".", ".", "o1", "o2", "o3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(loadDocument());
        process->show();
        CellWaker waker(dispatcher, cell(5, 2), cell(c.column, 2), c.effect ? &art : nullptr);
        ASSERT_TRUE(commit(5, 2, GEElement::SQUARE));
        EXPECT_EQ(trace(cell(c.column, 2), c.watched, 6), c.expected);
    }
}

}  // namespace
