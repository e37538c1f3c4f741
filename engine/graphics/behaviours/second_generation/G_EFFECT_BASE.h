#pragma once
// An effect sequence: a queue of stages run one after another, each stage an object list of
// behaviours that tick together; only the front stage runs, and it is done when its list has
// emptied (every behaviour in it finished). The puzzle screen keeps its hint flight and bonus
// coins as sequences in a vector (EffectVector.h: updateEffects deletes those whose update
// answers true). Main thread only.
#include <deque>
#include <memory>

#include "engine/graphics/objects/ZCObjectList.h"

namespace ZEM {

class G_EFFECT_BASE {
public:
    G_EFFECT_BASE() = default;
    // Deletes the behaviours still queued.
    virtual ~G_EFFECT_BASE();
    G_EFFECT_BASE(const G_EFFECT_BASE&) = delete;
    G_EFFECT_BASE& operator=(const G_EFFECT_BASE&) = delete;

    // Ticks the front stage: false without a stage; else whether the front stage is now empty.
    virtual bool update();
    // Appends an empty stage; the caller fills it through lastStage().
    virtual void addEmptyStage();

    bool empty() const { return m_stages.empty(); }
    std::size_t stageCount() const { return m_stages.size(); }
    // The newest stage, where behaviours are added (there must be one).
    ZCObjectList& lastStage() { return *m_stages.back(); }
    ZCObjectList& frontStage() { return *m_stages.front(); }

protected:
    void removeFrontStage();

private:
    std::deque<std::unique_ptr<ZCObjectList>> m_stages;
};

}  // namespace ZEM
