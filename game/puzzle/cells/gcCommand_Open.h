#pragma once
// The undoable command of one committed selection: a list of cells and the marking action the
// player chose. Executing it schedules its cells one after another, the k-th accepted cell k
// intervals after the first; cells that are already open or pending are dropped and leave no
// gap. As its cells open it posts, with the application's dispatcher:
//   EVENT_CELL_OPENED_RIGHT / EVENT_CELL_OPENED_WRONG (the cell) for every cell,
//   EVENT_OPEN_DONE_RIGHT / EVENT_OPEN_DONE_WRONG (its cell list) after the last one,
//   EVENT_OPEN_UNDONE (its cell list) when it is undone.
// The command history runs it; only a command whose cells have all opened can be undone.
#include <cstdint>
#include <vector>

#include "engine/core/commands/ZICommandBase.h"
#include "engine/core/events/gDispatcher.h"

class gcElement;

class gcCommand_Open : public ZICommandBase {
public:
    // The cell list the done and undone events carry.
    using CellList = std::vector<gcElement*>;

    gcCommand_Open(float interval, const CellList& cells, int action, ZEM::gDispatcher& dispatcher);

    // Schedules the cells; true when any cell accepted (the history deletes the command
    // otherwise, before any event).
    bool execute() override;
    // Closes the cells again (their right flag, art and bonus stay) and posts EVENT_OPEN_UNDONE.
    void undo() override;
    // Every cell has opened.
    bool isDone() override;

    // The open callback handed to every cell: posts the cell's event, then the done event
    // after the last cell. The command may be undone and deleted by a handler of the done event,
    // so nothing runs after that post.
    static void onCellOpened(gcCommand_Open* command, gcElement* cell, bool right);

    CellList cells;            // not owned; after execute, only the cells that accepted
    std::int32_t action;       // a GEElement::Type
    float interval;            // seconds between two openings
    bool allRight = true;      // cleared by the first cell opened wrong
    std::int32_t openedCount = 0;

private:
    ZEM::gDispatcher* m_dispatcher;
};
