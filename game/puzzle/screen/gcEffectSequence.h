#pragma once
// A chain of stages run one after another: each stage is a list of behaviours, and when the
// last of them has finished the stage's completion runs and the next stage starts. The puzzle
// screen flies the hint and the bonus coins with them.
//
// A stage is built by appending behaviours to the list addStage answers. Only the front stage
// ticks; a stage without behaviours finishes at its first update.
#include <deque>
#include <functional>
#include <memory>

#include "engine/graphics/objects/ZCObjectList.h"

class gcEffectSequence {
public:
    using Completion = std::function<void()>;

    gcEffectSequence() = default;
    // Deletes the behaviours of every stage still waiting; no completion runs.
    ~gcEffectSequence();
    gcEffectSequence(const gcEffectSequence&) = delete;
    gcEffectSequence& operator=(const gcEffectSequence&) = delete;

    // Appends an empty stage with its completion (may be empty) and answers its behaviour list.
    ZCObjectList& addStage(Completion completion);
    // Ticks the front stage. When its list is empty afterwards, its completion runs and the stage
    // is removed. True once no stage is left; a sequence that never had a stage is not done.
    bool update();
    bool empty() const { return m_stages.empty(); }

private:
    struct Stage {
        ZCObjectList behaviours;
        Completion completion;
        ~Stage() { behaviours.clear(); }
    };
    std::deque<std::unique_ptr<Stage>> m_stages;
};
