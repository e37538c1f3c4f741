/*
 * Creates callback records and calls them; an argument of 0 cannot reach a function whose record
 * has a nonzero user word.
 */
#include "engine/core/app/ZCCallback.h"

#include "engine/core/app/ZE_RESULT.h"

ZCCallback* ZCCallback::create(Function function) {
    ZCCallback* record = new ZCCallback;
    record->function = function;
    return record;
}

int ZCCallback::invoke(const ZCCallback* record, Word argument) {
    if (!record) return ZEM::RESULT_MISSING;
    if (!record->function) return 0;
    return record->function(argument != 0 ? argument : record->userWord);
}
