#pragma once
// What a sender hands to gDispatcher::post: an event id and whether it waits for the next flush.
#include "engine/core/events/GEEvent.h"

namespace ZEM {

struct gEvent {
    int id = 0;
    bool queued = false;

    // Queued exactly when the event table says the id is.
    gEvent(int eventId) : id(eventId), queued(isQueuedEvent(eventId)) {}
    gEvent(int eventId, bool isQueued) : id(eventId), queued(isQueued) {}
};

}  // namespace ZEM
