#pragma once
// Shared by the application frame's tests: empty slots and a fresh application record, and a log
// of the slot calls the engine made.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/frame/AppFrame.h"

namespace apptest {

struct SlotCall {
    ZEM::ZE_APP_SLOT slot;
    ZCCallback::Word argument;
    bool operator==(const SlotCall&) const = default;
};

inline std::vector<SlotCall>& calls() {
    static std::vector<SlotCall> log;
    return log;
}

inline void clearSlots() {
    for (ZCCallback*& record : gAppCallbacks.slots) {
        delete record;
        record = nullptr;
    }
    gAppCallbacks.frameDelta = 0.0f;
}

inline void fill(ZEM::ZE_APP_SLOT slot, ZCCallback::Function function, ZCCallback::Word userWord = 0) {
    delete gAppCallbacks.slot(slot);
    gAppCallbacks.slot(slot) = ZCCallback::create(function);
    gAppCallbacks.slot(slot)->userWord = userWord;
}

// A slot function that logs its slot and argument. logInto gives it the user word 1000 + slot,
// which is what it sees whenever the engine passes no argument.
template <ZEM::ZE_APP_SLOT Slot>
int logSlot(ZCCallback::Word argument) {
    calls().push_back({Slot, argument});
    return 1;
}

template <ZEM::ZE_APP_SLOT Slot>
void logInto() {
    fill(Slot, logSlot<Slot>, 1000 + Slot);
}

class AppFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearSlots();
        calls().clear();
        gAppState = initAppState();
    }
    void TearDown() override {
        shutdownEngine();
        clearSlots();
    }
};

}  // namespace apptest
