/*
 * Opens a selection's cells at staggered times and counts them as they report back. execute gives
 * each cell its delay and onCellOpened, and the count measured against the trimmed list decides
 * when the done event is posted.
 */
#include "game/puzzle/cells/gcCommand_Open.h"

#include <algorithm>

#include "engine/core/events/GEEvent.h"
#include "game/puzzle/cells/gcElement.h"

gcCommand_Open::gcCommand_Open(float interval, const CellList& cells, int action, ZEM::gDispatcher& dispatcher)
    : cells(cells), action(action), interval(interval), m_dispatcher(&dispatcher) {
    name = "open";
}

bool gcCommand_Open::execute() {
    float delay = 0.0f;
    CellList refused;
    for (gcElement* cell : cells) {
        // The delay grows only on acceptance: with an interval of 0.1 and the second of four cells
        // refused, the others open at 0, 0.1 and 0.2.
        if (cell && cell->scheduleOpen(delay, action, this, &gcCommand_Open::onCellOpened)) delay += interval;
        else refused.push_back(cell);
    }
    // Erased after the loop above, since erasing inside it would invalidate its iterators.
    for (gcElement* cell : refused) cells.erase(std::find(cells.begin(), cells.end(), cell));
    return !cells.empty();
}

void gcCommand_Open::undo() {
    for (gcElement* cell : cells) cell->opened = false;
    m_dispatcher->postElements(EVENT_OPEN_UNDONE, &cells);
}

bool gcCommand_Open::isDone() { return openedCount == static_cast<std::int32_t>(cells.size()); }

void gcCommand_Open::onCellOpened(gcCommand_Open* command, gcElement* cell, bool right) {
    if (right) {
        command->m_dispatcher->postSingleElement(EVENT_CELL_OPENED_RIGHT, cell);
    } else {
        command->allRight = false;
        command->m_dispatcher->postSingleElement(EVENT_CELL_OPENED_WRONG, cell);
    }
    // Counted before the done event, so isDone is already true for a handler that undoes the
    // command.
    ++command->openedCount;
    if (command->openedCount == static_cast<std::int32_t>(command->cells.size()))
        command->m_dispatcher->postElements(command->allRight ? EVENT_OPEN_DONE_RIGHT : EVENT_OPEN_DONE_WRONG,
                                           &command->cells);
}
