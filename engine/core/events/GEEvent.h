#pragma once
// Event ids that parts of the game which do not know each other send through the dispatcher
// (ZEM::gDispatcher). The comment of each id gives its handler's arguments after the user word;
// the queued ones wait for the dispatcher's next flush, all others are delivered at once.

enum GEEvent : int {
    EVENT_TROPHY_UNLOCKED = -1,       // trophy*                (postTrophy)
    EVENT_SOUND_VOLUME_CHANGED = 0,   // none
    EVENT_MUSIC_VOLUME_CHANGED = 1,   // none
    EVENT_FULLSCREEN_CHANGED = 2,     // none
    EVENT_CURSOR_CHANGED = 3,         // none
    EVENT_LEVEL_STARTED = 4,          // none
    EVENT_LEVEL_ENDED = 5,            // none
    EVENT_LEVEL_COMPLETED = 6,        // none
    EVENT_PAUSED = 7,                 // none, queued
    EVENT_RESUMED = 8,                // none, queued
    EVENT_FIELD_ENTERED = 9,          // none
    EVENT_FIELD_LEFT = 10,            // none
    EVENT_ITEM_BOUGHT = 11,           // std::string item name  (postString)
    EVENT_SELECTION_STARTING = 12,    // cell*, marking action   (postElement)
    EVENT_SELECTION_STARTED = 13,     // cell*, marking action
    EVENT_SELECTION_CHANGING = 14,    // cell*, marking action
    EVENT_SELECTION_CHANGED = 15,     // cell*, marking action
    EVENT_SELECTION_RESETTING = 16,   // none
    EVENT_SELECTION_RESET = 17,       // none
    EVENT_CELL_OPENED_RIGHT = 18,     // cell*                   (postSingleElement)
    EVENT_CELL_OPENED_WRONG = 19,     // cell*
    EVENT_OPEN_DONE_RIGHT = 20,       // cell list*              (postElements)
    EVENT_OPEN_DONE_WRONG = 21,       // cell list*
    EVENT_OPEN_UNDONE = 22,           // cell list*
    EVENT_HINT_STARTED = 23,          // none
    EVENT_HINT_OPENED = 24,           // none, queued
    EVENT_SHOP_SHOWING = 25,          // none
    EVENT_SHOP_SHOWN = 26,            // none, queued
    EVENT_SHOP_CLOSED = 27,           // none, queued
    EVENT_PROPERTY_CHANGED = 28,      // std::string key, ZCProperty*  (postPropertyChanged)
};

// The ids whose senders post them queued.
constexpr bool isQueuedEvent(int id) {
    return id == EVENT_PAUSED || id == EVENT_RESUMED || id == EVENT_HINT_OPENED || id == EVENT_SHOP_SHOWN ||
           id == EVENT_SHOP_CLOSED;
}
