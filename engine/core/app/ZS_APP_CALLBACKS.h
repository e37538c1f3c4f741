#pragma once
// The one callback table through which the engine calls the game, and the frame step that every
// animation, behaviour, timer and countdown advances by.
#include "engine/core/app/ZCCallback.h"
#include "engine/core/app/ZE_APP_SLOT.h"

namespace ZEM {

struct ZS_APP_CALLBACKS {
    // Seconds of the current update step; the frame timer writes it on every update.
    float frameDelta = 0.0f;
    // One record per slot, null when the slot is empty; slots[0] is SLOT_RESOURCES_CHECKED.
    ZCCallback* slots[APP_SLOT_COUNT] = {};

    ZCCallback*& slot(ZE_APP_SLOT which) { return slots[which - 1]; }
    ZCCallback* slot(ZE_APP_SLOT which) const { return slots[which - 1]; }
    // Calls a slot by the calling rule: an empty slot or a record without a function calls
    // nothing (RESULT_MISSING or 0); a 0 argument is replaced by the record's user word.
    int call(ZE_APP_SLOT which, ZCCallback::Word argument = 0) const {
        return ZCCallback::invoke(slot(which), argument);
    }
};

}  // namespace ZEM

extern ZEM::ZS_APP_CALLBACKS gAppCallbacks;
