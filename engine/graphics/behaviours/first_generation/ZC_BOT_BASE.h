#pragma once
// The common frame of the first-generation behaviours (ZC_BOT_MOVE and its kin): a start delay,
// a completion callback and the message handling they share. Behaviours change one value of
// another object over time; they run ahead of everything else in their list (the highest
// priority) and sit on layer 0, so a list with the default layer filter never draws them.
//
// A behaviour finishes once: its completion callback runs once, whether it ran out or was sent
// MSG_FINISH, and every tick after that answers RESULT_DONE so the list lets it go.

#include <bit>
#include <cstdint>

#include "engine/core/app/ZCCallback.h"
#include "engine/graphics/objects/ZC_BASE.h"

namespace ZEM {

class ZC_BOT_BASE : public ZC_BASE {
public:
    // The priority word 0x7f7fc99e.
    static constexpr float BEHAVIOUR_PRIORITY = 3.4e38f;

    // MSG_TICK: the start delay, then tick(); MSG_SET_DONE_CALLBACK: copies the ZCCallback the
    // argument points to; MSG_FINISH: finish(). Others answer 0.
    int handleMessage(int message, float a, float b, float c, void* argument) override;

    void setDoneCallback(const ZCCallback& callback);
    const ZCCallback& doneCallback() const { return m_done; }
    bool finished() const { return m_finished; }

    float delay = 0.0f;  // seconds still to wait before the start

protected:
    // `behaviourName` null keeps the base's name, priority and layer.
    ZC_BOT_BASE(const wchar_t* behaviourName, float delay);

    // Captures the start value from the target; runs at construction when there is no delay
    // (the derived constructor calls it) and in the tick in which the delay runs out.
    virtual void captureStart() {}
    // One tick after the delay: 0 to go on, RESULT_DONE when finished.
    virtual int tick(float step) = 0;
    // MSG_FINISH: jump to the end state and call the completion callback.
    virtual void finish() = 0;

    // Settles the timing of a path of `distance`: duration 0 with a speed becomes
    // distance / speed; both 0 give 1 s and the speed becomes the distance; a duration without
    // a speed gives speed = distance / duration.
    static void settleTiming(float distance, float& duration, float& speed);

    // Marks the behaviour finished and calls the completion callback, the first time only.
    void complete();

private:
    ZCCallback m_done;
    bool m_finished = false;
};

static_assert(std::bit_cast<uint32_t>(ZC_BOT_BASE::BEHAVIOUR_PRIORITY) == 0x7f7fc99eu);

}  // namespace ZEM
