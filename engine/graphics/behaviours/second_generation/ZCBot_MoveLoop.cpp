/*
 * Keeps itself going through the completion callback of its legs: nextLeg() runs inside the
 * finished ZCBot_Move's tick and adds the following leg to m_bots, so the list does not run empty
 * between legs.
 */
#include "engine/graphics/behaviours/second_generation/ZCBot_MoveLoop.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Move.h"

ZCBot_MoveLoop::ZCBot_MoveLoop(ZEM::ZS_TRANSFORM3* transform, const ZEM::ZS_VECTOR3& begin,
                               const ZEM::ZS_VECTOR3& end, float duration, float legDelay, float delay)
    : ZCBot(delay), begin(begin), end(end), duration(duration), legDelay(legDelay), goal(end), transform(transform) {}

void ZCBot_MoveLoop::appendLeg(const ZEM::ZS_VECTOR3& from, float delay) {
    auto* leg = new ZCBot_Move(transform, from, goal, duration, delay);
    leg->setDoneCallback(reinterpret_cast<uintptr_t>(this), &ZCBot_MoveLoop::nextLeg);
    m_bots.add(leg);
}

void ZCBot_MoveLoop::onStart() {
    m_towardsEnd = true;
    goal = end;
    appendLeg(begin, 0.0f);
}

int ZCBot_MoveLoop::tick(float) { return m_bots.empty() ? int(ZEM::RESULT_DONE) : 0; }

int ZCBot_MoveLoop::nextLeg(uintptr_t self) {
    auto* loop = reinterpret_cast<ZCBot_MoveLoop*>(self);
    loop->m_towardsEnd = !loop->m_towardsEnd;
    loop->goal = loop->m_towardsEnd ? loop->end : loop->begin;
    ZEM::ZS_VECTOR3 from = loop->goal;
    // The new ZCBot_Move puts the transform at its begin point as soon as it is made, before the
    // pause, so the current position is passed to avoid a jump.
    if (loop->transform) from = loop->transform->position;
    loop->appendLeg(from, loop->legDelay);
    loop->callDone();
    return 0;
}
