#include "game/puzzle/screen/gcEffectSequence.h"

gcEffectSequence::~gcEffectSequence() = default;

ZCObjectList& gcEffectSequence::addStage(Completion completion) {
    m_stages.push_back(std::make_unique<Stage>());
    m_stages.back()->completion = std::move(completion);
    return m_stages.back()->behaviours;
}

bool gcEffectSequence::update() {
    if (m_stages.empty()) return false;
    Stage& front = *m_stages.front();
    front.behaviours.update();
    if (!front.behaviours.empty()) return false;
    // The completion may add stages; the finished stage is taken off first so it cannot run twice.
    std::unique_ptr<Stage> done = std::move(m_stages.front());
    m_stages.pop_front();
    if (done->completion) done->completion();
    return m_stages.empty();
}
