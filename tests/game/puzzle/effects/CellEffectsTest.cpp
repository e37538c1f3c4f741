// The puzzle's behaviours over fixed frame steps: the cell effects (all at once, repeating; the
// diagonal sweep; random cells in whole passes, also over no cells), the scripted selection
// walks and their commit, the command bot, and the effect sequences with their stage callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/graphics/behaviours/second_generation/EffectVector.h"
#include "engine/graphics/behaviours/second_generation/G_EFFECT_T.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_LerpTick.h"
#include "engine/graphics/objects/ZE_MESSAGE.h"
#include "game/puzzle/effects/BotValueLerps.h"
#include "game/puzzle/effects/gcBot_ElementsEffect_Cell.h"
#include "game/puzzle/effects/gcBot_ElementsEffect_Line.h"
#include "game/puzzle/effects/gcBot_ElementsEffect_Random.h"
#include "game/puzzle/effects/gcBot_ElementsFill.h"
#include "game/puzzle/effects/gcBot_Message.h"
#include "game/puzzle/services/gcPuzzleServices.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace ptest;

namespace {

using Lines = std::vector<std::string>;

class CellEffects : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
        // Ten frames at 20 fps, played once: half a second.
        animation.setFrameCount(10);
        animation.setFps(20.0f);
        animation.clock().loop = false;
    }
    // Runs the effect list one frame and notes, per cell, every start of its effect animation
    // (a still animation that starts playing again from its first frame).
    void effectFrames(int n) {
        for (int i = 0; i < n; ++i) {
            gAppCallbacks.frameDelta = kStep;
            process->update();
            ++frameNumber;
            for (gcElement* cell : set(GEElementSet::ALL)) {
                const bool playing = cell->effectArt.playing();
                if (playing && (!wasPlaying[cell] || cell->effectArt.frame() < lastFrame[cell])) starts.push_back({frameNumber, place(cell)});
                wasPlaying[cell] = playing;
                lastFrame[cell] = cell->effectArt.frame();
            }
        }
    }
    std::vector<gcElement*> cells(const Lines& places) {
        std::vector<gcElement*> out;
        for (const std::string& p : places) out.push_back(cell(p[0] - '0', p[2] - '0'));
        return out;
    }
    // The seconds at which a frame ends.
    static float at(int frame) { return frame * kStep; }

    ZEM::G_ANIMATION animation;
    struct Start {
        int frame;
        std::string place;
    };
    std::vector<Start> starts;
    std::map<gcElement*, bool> wasPlaying;
    std::map<gcElement*, int> lastFrame;
};

TEST_F(CellEffects, ACellEffectWithoutDurationRestartsAfterEachPlayAndPauseUntilFinished) {
    process->effects.add(new gcBot_ElementsEffect_Cell(0.0f, 0.0f, 0.5f, cells({"0,0", "1,0"}), animation));
    effectFrames(64 * 3 + 8);
    // Both cells start together in the first frame, then every 0.5 s of play and 0.5 s of pause.
    ASSERT_EQ(starts.size(), 8u);
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(at(starts[i].frame), 1.0f / 64 + (i / 2) * 1.0f, 0.02f) << i;
    EXPECT_FALSE(cell(0, 0)->effectArt.playing() && at(frameNumber) - 3.0f > 0.5f);
    process->onCommand({"effect_end"});
    EXPECT_TRUE(process->effects.empty());
    EXPECT_FALSE(cell(0, 0)->effectArt.playing());
}

TEST_F(CellEffects, ACellEffectWithADurationPlaysOnceAndCallsBack) {
    auto* effect = new gcBot_ElementsEffect_Cell(3.0f, 0.25f, 0.0f, cells({"2,2"}), animation);
    int done = 0;
    effect->setDoneCallback(reinterpret_cast<std::uintptr_t>(&done), [](std::uintptr_t word) {
        ++*reinterpret_cast<int*>(word);
        return 0;
    });
    process->effects.add(effect);
    effectFrames(100);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(at(starts[0].frame), 0.25f, 0.02f);  // after the delay
    EXPECT_EQ(done, 1);  // at 0.25 + 0.5 s
    EXPECT_TRUE(process->effects.empty());
}

TEST_F(CellEffects, TheLineSweepsDownAndRightAndHitsEachCellOnceAsItsFrontPasses) {
    // A 5 x 5 block of 30-pixel cells: L = 120, the front passes cell (c, r) when it has gone
    // (c + r - 1) x 30 of its 2 x 120 along the diagonal, over the 2 s.
    Lines square;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) square.push_back(std::to_string(c) + "," + std::to_string(r));
    process->effects.add(new gcBot_ElementsEffect_Line(cells(square), &animation, 2.0f, 0.0f));
    effectFrames(64 * 2 + 4);
    ASSERT_EQ(starts.size(), 25u);
    std::map<std::string, int> when;
    for (const Start& s : starts) when[s.place] = s.frame;
    EXPECT_EQ(when["0,0"], 2);  // the first tick after the start
    for (const std::string& p : square) {
        const int c = p[0] - '0', r = p[2] - '0';
        const float expected = std::max(0.0f, (c + r - 1) * 30.0f / 240.0f * 2.0f);
        EXPECT_NEAR(at(when[p]), expected, 0.05f) << p;
    }
    EXPECT_EQ(when["4,0"], when["0,4"]);  // one anti-diagonal at a time
    EXPECT_TRUE(process->effects.empty());
}

TEST_F(CellEffects, ALineOfOneCellOrNoneHitsNothingAndEndsAfterItsDuration) {
    const struct {
        Lines cells;
        float duration;
        float ends;
    } cases[] = {{{"3,3"}, 1.0f, 1.0f}, {{}, 1.0f, 1.0f}, {{"3,3"}, 0.0f, 5.0f}, {{}, -1.0f, 5.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells.size()) + " cells, duration " + std::to_string(c.duration));
        starts.clear();
        process->effects.add(new gcBot_ElementsEffect_Line(cells(c.cells), &animation, c.duration, 0.0f));
        const int start = frameNumber;
        while (!process->effects.empty() && frameNumber - start < 1000) effectFrames(1);
        EXPECT_TRUE(starts.empty());
        EXPECT_NEAR(at(frameNumber - start), c.ends, 0.05f);
    }
}

TEST_F(CellEffects, TheLineMovesDuringItsDelayAndHitsOnlyAfterIt) {
    // Four cells of a row: L = 90, the front's sum of coordinates gains 180 a second. By the end
    // of the 0.25 s delay it has gone 45: past the first cell's diagonal, which is never hit,
    // and across the second's and third's, which play at once; the fourth follows as the front
    // reaches it (past 60, at 1/3 s).
    process->effects.add(new gcBot_ElementsEffect_Line(cells({"0,0", "1,0", "2,0", "3,0"}), &animation, 1.0f, 0.25f));
    effectFrames(80);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].place, "1,0");
    EXPECT_EQ(starts[1].place, "2,0");
    EXPECT_NEAR(at(starts[0].frame), 0.27f, 0.02f);
    EXPECT_EQ(starts[1].frame, starts[0].frame);
    EXPECT_EQ(starts[2].place, "3,0");
    EXPECT_NEAR(at(starts[2].frame), 1.0f / 3.0f, 0.03f);
}

TEST_F(CellEffects, RandomCellsComeInWholePassesUntilTheDurationIsSpent) {
    process->effects.add(new gcBot_ElementsEffect_Random(1.0f, 0.0f, 0.3f, cells({"0,0", "1,0", "2,0"}), &animation));
    while (!process->effects.empty() && frameNumber < 300) effectFrames(1);
    // Three cells at about 0.3, 0.6 and 0.9 s (within 1.0: another pass), three more, then done.
    ASSERT_EQ(starts.size(), 6u);
    std::map<std::string, int> plays;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        ++plays[starts[i].place];
        EXPECT_NEAR(at(starts[i].frame), 0.3125f * (i + 1) + 1.0f / 64, 0.02f) << i;
    }
    EXPECT_EQ(plays.size(), 3u);  // each pass plays every cell once
    EXPECT_TRUE(process->effects.empty());
    // Run out by itself, it lets the last cell's animation play on.
    EXPECT_EQ(frameNumber, starts.back().frame);
    EXPECT_TRUE(cell(starts.back().place[0] - '0', 0)->effectArt.playing());
}

TEST_F(CellEffects, RandomEffectsOverNoCellsStartNothing) {
    auto* timed = new gcBot_ElementsEffect_Random(1.0f, 0.0f, 0.25f, {}, &animation);
    auto* endless = new gcBot_ElementsEffect_Random(0.0f, 0.0f, 0.25f, {}, &animation);
    process->effects.add(timed);
    process->effects.add(endless);
    effectFrames(60);
    EXPECT_EQ(process->effects.size(), 2u);
    effectFrames(30);  // past 1 s: the timed one has ended, the endless one waits
    ASSERT_EQ(process->effects.size(), 1u);
    EXPECT_EQ(process->effects.at(0), endless);
    EXPECT_TRUE(starts.empty());
    process->onCommand({"effect_end"});
    EXPECT_TRUE(process->effects.empty());
}

// An effect that ends, by itself or finished from outside, stops the art it started and never
// the art a newer effect has since put on the same cell: a lesson's wrong-move flash on a cell
// still glittering from the step's start shows for its whole play.
TEST_F(CellEffects, AnEndingEffectStopsOnlyItsOwnArtNotANewerEffectsOnTheSameCell) {
    ZEM::G_ANIMATION flash;  // 2 s at 10 fps: still playing when the older one ends
    flash.setFrameCount(20);
    flash.setFps(10.0f);
    flash.clock().loop = false;
    const struct {
        const char* what;
        std::function<ZCBot*(const std::vector<gcElement*>&)> older;
        bool finishedFromOutside;
    } cases[] = {
        {"all at once, played out", [&](const std::vector<gcElement*>& c) { return new gcBot_ElementsEffect_Cell(0.5f, 0.0f, 0.0f, c, animation); }, false},
        {"all at once, repeating, finished", [&](const std::vector<gcElement*>& c) { return new gcBot_ElementsEffect_Cell(0.0f, 0.0f, 0.1f, c, animation); }, true},
        {"random cells, finished", [&](const std::vector<gcElement*>& c) { return new gcBot_ElementsEffect_Random(0.0f, 0.0f, 0.05f, c, &animation); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<gcElement*> row = cells({"0,0", "1,0"});
        ZCBot* older = c.older(row);
        process->effects.add(older);
        effectFrames(12);  // the older one's art plays on both cells
        ASSERT_TRUE(row[0]->effectArt.playing());
        process->effects.add(new gcBot_ElementsEffect_Cell(1.0f, 0.0f, 0.0f, {row[0]}, flash));
        effectFrames(2);
        if (c.finishedFromOutside) {
            older->finishNow();
            ASSERT_TRUE(process->effects.detach(older));
            delete older;
        }
        effectFrames(40);  // well past the older one's end, within the flash's 2 s
        EXPECT_TRUE(row[0]->effectArt.playing());
        EXPECT_EQ(row[0]->effectArt.frameCount(), 20);
        EXPECT_FALSE(row[1]->effectArt.playing());
        process->onCommand({"effect_end"});
        EXPECT_FALSE(row[0]->effectArt.playing());
    }
}

TEST_F(CellEffects, EffectCommandsRunTheirOrderOverTheirTarget) {
    layout.animations["glow"] = animation;
    process->onCommand({"effect_start", "line", "filled", "2.0", "0.5", "glow"});
    process->onCommand({"effect_start", "random", "cell", "0 0|1 0", "1.0", "0", "0.25", "glow"});
    process->onCommand({"effect_start", "cell", "all", "0", "0", "0.5", "glow"});
    ASSERT_EQ(process->effects.size(), 3u);
    const auto* line = dynamic_cast<gcBot_ElementsEffect_Line*>(process->effects.at(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->cells.size(), set(GEElementSet::FILLED).size());
    EXPECT_FLOAT_EQ(line->duration, 2.0f);
    EXPECT_FLOAT_EQ(line->delay(), 0.5f);
    EXPECT_EQ(line->animation, &layout.animations["glow"]);
    const auto* random = dynamic_cast<gcBot_ElementsEffect_Random*>(process->effects.at(1));
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(places(random->cells), (Lines{"0,0", "1,0"}));
    EXPECT_FLOAT_EQ(random->interval, 0.25f);
    const auto* every = dynamic_cast<gcBot_ElementsEffect_Cell*>(process->effects.at(2));
    ASSERT_NE(every, nullptr);
    EXPECT_TRUE(every->repeating);
    EXPECT_FLOAT_EQ(every->period, 1.0f);
    process->onCommand({"effect_end"});
    // Blocking with an animation plays it once on the affected cells.
    process->onCommand({"block", "2 2|3 3", "true", "glow"});
    ASSERT_EQ(process->effects.size(), 1u);
    effectFrames(2);
    EXPECT_EQ(starts.size(), 2u);
    process->onCommand({"effect_end"});
}

TEST_F(CellEffects, AFillWalksTheSelectionCellByCellAndCommitsItAStepAfterTheEnd) {
    setOpenDelay(0.25f);
    process->onCommand({"fill", "0 0", "2 0", "2.0", "0"});
    std::vector<std::pair<int, Lines>> changes;
    Lines last;
    std::size_t events = log->lines.size();
    for (int f = 0; f < 64 * 3 + 2 && changes.size() < 4; ++f) {
        effectFrames(1);
        const Lines now = places(set(GEElementSet::SELECTED));
        if (now != last) changes.push_back({frameNumber, now}), last = now;
    }
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].second, (Lines{"0,0"}));
    EXPECT_EQ(changes[0].first, 1);  // pressed when it starts
    EXPECT_EQ(changes[1].second, (Lines{"0,0", "1,0"}));
    EXPECT_NEAR(at(changes[1].first), 1.0f, 0.02f);
    EXPECT_EQ(changes[2].second, (Lines{"0,0", "1,0", "2,0"}));
    EXPECT_NEAR(at(changes[2].first), 2.0f, 0.02f);
    EXPECT_TRUE(changes[3].second.empty());  // committed
    EXPECT_NEAR(at(changes[3].first), 3.0f, 0.02f);
    EXPECT_EQ(process->history.size(), 1u);
    // The three cells then open one "open_delay" apart, as the player's commit would.
    log->lines.erase(log->lines.begin(), log->lines.begin() + static_cast<std::ptrdiff_t>(events));
    effectFrames(64);
    EXPECT_TRUE(cell(0, 0)->opened && cell(1, 0)->opened && cell(2, 0)->opened);
}

TEST_F(CellEffects, WalksSnapToTheLineIgnoreBlockingAndTheSelectionWalkCommitsNothing) {
    process->onCommand({"is_block", "true"});
    process->onCommand({"selection", "1 1", "4 2", "0.75", "0", "cross"});
    effectFrames(64 * 2);
    // Snapped onto row 1: (1,1) ... (4,1), through blocked cells, marked as crosses, not committed.
    EXPECT_EQ(places(set(GEElementSet::SELECTED)), (Lines{"1,1", "2,1", "3,1", "4,1"}));
    EXPECT_EQ(process->action, GEElement::CROSS);
    EXPECT_TRUE(process->effects.empty());
    EXPECT_EQ(process->history.size(), 0u);
    // A fill from a cell to itself commits after its whole duration.
    process->resetSelection(true);
    process->onCommand({"fill", "5 5", "5 5", "0.5", "0"});
    effectFrames(30);
    EXPECT_EQ(process->history.size(), 0u);
    effectFrames(6);
    EXPECT_EQ(process->history.size(), 1u);
}

TEST_F(CellEffects, FinishingAFillFromOutsideCommitsAtOnce) {
    process->onCommand({"fill", "0 3", "0 6", "3.0", "0"});
    effectFrames(2);
    process->onCommand({"effect_end"});
    EXPECT_EQ(process->history.size(), 1u);
    EXPECT_TRUE(set(GEElementSet::SELECTED).empty());
}

TEST(CommandBot, RunsItsCommandWhenItStartsAndWhenFinishedFromOutside) {
    static Lines ran;
    ran.clear();
    const gcPuzzleServices saved = gPuzzleServices;
    gPuzzleServices.runCommand = [](const std::string& command) { ran.push_back(command); };
    gAppCallbacks.frameDelta = 0.25f;
    ZCObjectList list;
    list.add(new gcBot_Message("gameplay::process::undo", 0.5f));
    list.update();
    EXPECT_TRUE(ran.empty());
    list.update();  // the delay is out: it runs
    EXPECT_EQ(ran, (Lines{"gameplay::process::undo"}));
    list.update();  // and leaves at its first tick
    EXPECT_TRUE(list.empty());
    // Finished before its start, it runs once, at the finish.
    list.add(new gcBot_Message("tutorial::next_step", 2.0f));
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(ran.back(), "tutorial::next_step");
    EXPECT_EQ(ran.size(), 2u);
    list.clear();
    gAppCallbacks.frameDelta = 0.0f;
    gPuzzleServices = saved;
}

// A behaviour that finishes after a number of ticks.
class CountingBot : public ZEM::ZC_BASE {
public:
    explicit CountingBot(int ticks) : m_ticks(ticks) {}
    int handleMessage(int message, float, float, float, void*) override {
        return message == ZEM::MSG_TICK && --m_ticks <= 0 ? ZEM::RESULT_DONE : 0;
    }

private:
    int m_ticks;
};

TEST(EffectSequence, StagesRunInTurnAndEachCallsBackWithItsPayload) {
    static Lines calls;
    calls.clear();
    auto* sequence = new ZEM::G_EFFECT_T<const char*>();
    const auto note = [](std::uintptr_t word, const char* payload) {
        calls.push_back(std::to_string(word) + " " + payload);
    };
    sequence->addStage("fly", 1, note);
    sequence->lastStage().add(new CountingBot(2));
    sequence->lastStage().add(new CountingBot(3));
    sequence->addEmptyStage();
    sequence->lastStage().add(new CountingBot(1));
    sequence->addStage("arrive", 3, note);
    sequence->lastStage().add(new CountingBot(1));
    std::vector<ZEM::G_EFFECT_BASE*> effects{sequence, new ZEM::G_EFFECT_T<const char*>()};
    std::vector<int> left;
    for (int frame = 0; frame < 6; ++frame) {
        updateEffects(effects);
        left.push_back(static_cast<int>(effects.size()));
    }
    // The first stage ends with its slower behaviour (third tick), the silent one at the fourth,
    // the last at the fifth, and the sequence goes; one without stages never reports done.
    EXPECT_EQ(calls, (Lines{"1 fly", "3 arrive"}));
    EXPECT_EQ(left, (std::vector<int>{2, 2, 2, 2, 1, 1}));
    deleteEffects(effects);
    EXPECT_TRUE(effects.empty());
    // A sequence deleted with stages still queued deletes their behaviours.
    auto* pending = new ZEM::G_EFFECT_T<int>();
    pending->addStage(7, 0, nullptr);
    pending->lastStage().add(new CountingBot(100));
    EXPECT_FALSE(pending->update());
    delete pending;
}

TEST(EffectSequence, ColoursAndPointsLerpWithTheLerpBot) {
    static ZEM::ZS_COLORf seen;
    ZCBot_LerpTick<ZEM::ZS_COLORf> fade(1.0f, {1, 1, 1, 1}, {0.5f, 0, 1, 0}, 0.0f, 0,
                                        [](std::uintptr_t, ZEM::ZS_COLORf* value) { seen = *value; });
    gAppCallbacks.frameDelta = 0.25f;
    fade.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);  // starts
    fade.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);  // a quarter
    EXPECT_FLOAT_EQ(seen.r, 0.875f);
    EXPECT_FLOAT_EQ(seen.g, 0.75f);
    EXPECT_FLOAT_EQ(seen.b, 1.0f);
    EXPECT_FLOAT_EQ(seen.a, 0.75f);
    fade.handleMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_FLOAT_EQ(seen.a, 0.0f);
    const ZEM::ZS_VECTOR2 p = ZEM::lerpBotValue(ZEM::ZS_VECTOR2{10, 20}, ZEM::ZS_VECTOR2{30, -20}, 0.25f);
    EXPECT_FLOAT_EQ(p.x, 15.0f);
    EXPECT_FLOAT_EQ(p.y, 10.0f);
    gAppCallbacks.frameDelta = 0.0f;
}

}  // namespace
