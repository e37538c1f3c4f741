/*
 * Runs the queue from the front: update() ticks the first stage but never drops it, so the caller
 * must use removeFrontStage() before the next stage can run.
 */
#include "engine/graphics/behaviours/second_generation/G_EFFECT_BASE.h"

namespace ZEM {

G_EFFECT_BASE::~G_EFFECT_BASE() {
    for (const auto& stage : m_stages) stage->clear();
}

bool G_EFFECT_BASE::update() {
    if (m_stages.empty()) return false;
    ZCObjectList& front = *m_stages.front();
    front.update();
    return front.empty();
}

void G_EFFECT_BASE::addEmptyStage() { m_stages.push_back(std::make_unique<ZCObjectList>()); }

void G_EFFECT_BASE::removeFrontStage() {
    if (m_stages.empty()) return;
    m_stages.front()->clear();
    m_stages.pop_front();
}

}  // namespace ZEM
