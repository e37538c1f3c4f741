#pragma once
// The puzzle state: the running level's cells and everything that happens on the grid itself.
// It keeps the working sets of cells, finds the cell under the cursor, builds the straight-line
// selection from a press and snaps it to the anchor's row or column while the cursor moves,
// commits it as an undoable open command (gcCommand_Open) in its command history, counts the
// filled cells opened (progress), picks the hint cell, blocks and unblocks cells, runs cell
// effects and executes the "process::..." commands that tutorial scripts and other parts send.
// It owns the clue model, which joins the dispatcher before it, so the clues have been crossed
// by the time the puzzle state and everything after it hear a cell event.
//
// Events posted, all delivered at once:
//   EVENT_SELECTION_STARTING / _STARTED (anchor cell, action)   press, pressCell
//   EVENT_SELECTION_CHANGING / _CHANGED (last cell, action)     extendSelection
//   EVENT_SELECTION_RESETTING / _RESET (none)                    resetSelection, unless silent
// The action is a GEElement::Type. Heard: EVENT_LEVEL_STARTED (unblock every cell),
// EVENT_CELL_OPENED_RIGHT / _WRONG (a filled cell counts as opened), EVENT_OPEN_UNDONE.
//
// Main thread only.
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/commands/ZCCommandHistory.h"
#include "engine/core/geometry/ZS_POINT.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/events/gListener.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "game/puzzle/cells/GEElement.h"
#include "game/puzzle/clues/gcNumbers.h"
#include "game/puzzle/clues/gcNumbers_View.h"
#include "game/puzzle/state/GEEffectOrder.h"
#include "game/puzzle/state/GEElementSet.h"

class gcElement;
class gcFieldLayout;

class gcProcess : public ZEM::gListener {
public:
    using CellList = std::vector<gcElement*>;

    // `layout` is the puzzle screen's field record (not owned); `dispatcher` the application's.
    gcProcess(gcFieldLayout* layout, ZEM::gDispatcher& dispatcher);
    virtual ~gcProcess();
    gcProcess(const gcProcess&) = delete;
    gcProcess& operator=(const gcProcess&) = delete;

    // --- level -------------------------------------------------------------------------------
    // Reads the level's "gElements" element: clears the effects, reads the gameplay "numbers"
    // file into the two clue strips, builds the cells, places the bonus cells, builds the clues
    // and lays the strips out. False when the element is missing or a strip cannot be read; a
    // missing "numbers" file ends the program.
    bool load(pugi::xml_node elements);
    // Reads the root's "numbersLeft" into the row strip and "numbersUp" into the column strip,
    // with the layout's values along their lines, and stands the numbers on the lines' centres
    // (half a cell along them); false when either fails.
    bool loadNumbers();
    // Creates one cell per child element (attribute "type"), row-major from the top-left,
    // placed on the field by the layout, into ALL and, for filled ones, FILLED, each with its
    // awake byte. False only for a missing element.
    bool buildCells(pugi::xml_node elements);
    // Marks `layout->bonuses` filled cells, chosen by a shuffle of FILLED with the standard
    // random sequence, as bonus cells (all of them when there are fewer).
    void placeBonuses();
    // Deletes the level: its commands, effects, clues and cells; the sets are empty and no
    // selection is in progress. (The commands go first, so no undo can reach a deleted cell.)
    void reset();
    // Every cell takes its art from the layout and the clue strips find their fonts / the cells'
    // square and cross art and the strips' markers give their textures back (the markers take
    // theirs again at the next level's layout).
    void show();
    void hide();
    // One frame of the running level: the clue markers, the effects, then the pending open and
    // art of every cell that has something running, in the order of ALL. A cell that starts
    // something during the cells' pass (woken by another cell's open) runs in the same frame
    // when it comes later in ALL, in the next one otherwise, as if every cell ran.
    void update();
    // The cells, the selection, the row and column clues, the clue markers, then the effects.
    void draw();
    void drawCells();
    void drawSelection();

    // --- queries -----------------------------------------------------------------------------
    // FILLED_AND_OPENED over FILLED; 0 for a level without filled cells.
    float progress() const;
    // The cell at a place of the grid, or null outside it or where no cell exists.
    gcElement* cellAt(std::int32_t column, std::int32_t row) const;
    // The drawn cell under the cursor (gMousePos), found through the layout's cell placement (a
    // point between two blocks belongs to the nearer cell), or null.
    gcElement* cellUnderCursor() const;
    // A random filled cell that is neither open nor blocked (one step of gRandomState), or null.
    gcElement* pickHintCell();
    // The cells from the anchor towards `target` snapped onto the anchor's row or column, the
    // anchor first; places without a cell are skipped.
    CellList lineCells(const gcElement* anchor, ZEM::ZS_POINT target) const;

    // --- selection (actions are GEElement::Type values) -------------------------------------
    // Starts a selection at the cell under the cursor / at a place; false without a cell there or
    // on a blocked one (unless ignoreBlocked).
    bool press(int action);
    bool pressCell(int action, std::int32_t column, std::int32_t row, bool ignoreBlocked);
    // Follows the cursor: extends the selection to the cell under it; off the grid, a hover
    // selection disappears while a pressed one stays.
    void drag(int action);
    // Extends the selection to a place: the line from the anchor while a selection is in
    // progress, else a one-cell hover selection. False when the selection already ends there or
    // the place has no cell or a blocked one (unless ignoreBlocked).
    bool extendSelection(int action, std::int32_t column, std::int32_t row, bool ignoreBlocked);
    // Cancels the selection (events unless silent); false when there is none, or when its anchor
    // is blocked and it is not silent.
    bool resetSelection(bool silent);
    // Commits the selection as an open command with `action` (the released button's) and the
    // layout's "open_delay"; false without a selection in progress, or with a blocked anchor
    // unless forced.
    bool applySelection(int action, bool force);
    // Opens one cell as filled through an undoable command with no delay (a hint's landing).
    bool openCell(gcElement* cell);

    // --- blocking, effects, commands --------------------------------------------------------
    // Sets `blocked` on every cell / on the cells at `places`; with an animation name, plays
    // that animation of the layout on the affected cells for 1 s.
    void setAllBlocked(bool blocked, const std::string& animation);
    void setCellsBlocked(bool blocked, const std::vector<ZEM::ZS_POINT>& places, const std::string& animation);
    // Plays the layout's animation `animation` over a working set, or for the target CELL over
    // the cells at `places`, in the given order.
    void startEffect(GEEffectOrder order, GEElementSet target, const std::vector<ZEM::ZS_POINT>& places,
                     const std::string& animation, float duration, float delay, float interval);
    // The tokens after "process": "effect_start", "effect_end", "fill", "selection",
    // "make_bonus", "undo", "block", "is_block", "reset_selection"; anything else does nothing.
    void onCommand(const std::vector<std::string>& tokens);

    // --- handlers ----------------------------------------------------------------------------
    void onLevelStarted();
    void onCellOpened(gcElement* cell);
    void onUndo(const CellList& cells);

    CellList& set(GEElementSet which) { return sets[which]; }
    const CellList& set(GEElementSet which) const { return sets.at(which); }

    std::int32_t action = GEElement::SQUARE;  // the action of the current selection
    std::map<GEElementSet, CellList> sets;    // ALL (filled by buildCells only), FILLED, FILLED_AND_OPENED, SELECTED
    gcNumbers numbers;                        // the clue model
    gcNumbers_View rowClues{gcNumbers_View::ROWS};       // the strip left of the field
    gcNumbers_View columnClues{gcNumbers_View::COLUMNS}; // the strip above it
    ZCCommandHistory history;                 // the running level's open commands
    gcFieldLayout* layout;
    ZCObjectList effects;                     // running cell effects and scripted selection walks
    bool selecting = false;                   // a press started the selection, not yet committed

private:
    bool pressAt(gcElement* cell, int action, bool ignoreBlocked);
    // The layout's animation of that name, or null.
    const ZEM::G_ANIMATION* animationNamed(const std::string& name) const;
    // The behaviours of the effect list: a cell effect over `cells` in the given order, and a
    // scripted walk that drives the selection from `from` to `to` (and commits it when `commit`
    // is set).
    void addCellEffect(GEEffectOrder order, const CellList& cells, const ZEM::G_ANIMATION* animation, float duration,
                       float delay, float interval);
    void addSelectionWalk(bool commit, float duration, ZEM::ZS_POINT from, ZEM::ZS_POINT to, float delay, int action);

    ZEM::gDispatcher* m_dispatcher;
    // One byte per cell of ALL, in its order: the cell has something running (gcElement::wake).
    // A frame reads 625 bytes in a row instead of touching every cell's timers and four
    // animations, which lie a cell apart.
    std::vector<std::uint8_t> m_awake;
};
