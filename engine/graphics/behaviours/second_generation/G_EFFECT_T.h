#pragma once
// An effect sequence whose stages each carry a payload (the cell a hint flies to, the coin of a
// bonus flight) and a callback: when a stage is done, its callback gets its user word and its
// payload, and the sequence moves on to the next stage.
#include <cstdint>
#include <deque>

#include "engine/graphics/behaviours/second_generation/G_EFFECT_BASE.h"

namespace ZEM {

template <class T>
class G_EFFECT_T : public G_EFFECT_BASE {
public:
    using StageFunction = void (*)(std::uintptr_t userWord, T payload);

    // Appends an empty stage with its payload and callback (a null function calls nothing); the
    // caller then adds the stage's behaviours to lastStage().
    void addStage(T payload, std::uintptr_t userWord, StageFunction function) {
        G_EFFECT_BASE::addEmptyStage();
        m_callbacks.push_back({userWord, function});
        m_payloads.push_back(payload);
    }
    void addEmptyStage() override { addStage(T{}, 0, nullptr); }

    // Ticks the front stage; once it is done, calls its callback and drops it. True when no
    // stage is left after that.
    bool update() override {
        if (!G_EFFECT_BASE::update()) return false;
        const Callback callback = m_callbacks.front();
        const T payload = m_payloads.front();
        if (callback.function) callback.function(callback.userWord, payload);
        removeFrontStage();
        m_callbacks.pop_front();
        m_payloads.pop_front();
        return empty();
    }

    const T& frontPayload() const { return m_payloads.front(); }

private:
    struct Callback {
        std::uintptr_t userWord;
        StageFunction function;
    };
    std::deque<Callback> m_callbacks;
    std::deque<T> m_payloads;
};

}  // namespace ZEM
