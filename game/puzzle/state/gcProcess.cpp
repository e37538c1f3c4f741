/*
 * Runs the grid of one level: cells built from XML go into shared sets, and mouse input, scripted
 * walks and text commands all work on those sets. A gesture moves through pressAt, extendSelection
 * and applySelection, which share SELECTED, `selecting` and `action` and end in an open command in
 * the history. Opened and undone cells return as dispatcher events, whose handlers keep
 * FILLED_AND_OPENED, the numerator of progress. ALL owns the cells and the other sets borrow them.
 * As load only appends to the sets, a previous level must be taken down with reset first.
 */
#include "game/puzzle/state/gcProcess.h"

#include <algorithm>
#include <cmath>

#include "engine/core/events/GEEvent.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/events/ZCProperty.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/core/text/gRandomState.h"
#include "engine/core/text/gStdRandomState.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/objects/ZE_MESSAGE.h"
#include "game/puzzle/cells/gcCommand_Open.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/effects/gcBot_ElementsEffect_Cell.h"
#include "game/puzzle/effects/gcBot_ElementsEffect_Line.h"
#include "game/puzzle/effects/gcBot_ElementsEffect_Random.h"
#include "game/puzzle/effects/gcBot_ElementsFill.h"
#include "game/puzzle/field/GridPlaces.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/services/gcGameplayFile.h"
#include "game/puzzle/state/gcEffectCommand.h"

namespace {

const char* const kType = "type";
const char* const kOpenDelay = "open_delay";
// The gameplay file of the clue strips and its two elements.
const char* const kNumbersFile = "numbers";
const char* const kRowNumbers = "numbersLeft";
const char* const kColumnNumbers = "numbersUp";

// Commands of "process::...".
const char* const kEffectStart = "effect_start";
const char* const kEffectEnd = "effect_end";
const char* const kFill = "fill";
const char* const kSelection = "selection";
const char* const kMakeBonus = "make_bonus";
const char* const kUndo = "undo";
const char* const kBlock = "block";
const char* const kIsBlock = "is_block";
const char* const kResetSelection = "reset_selection";

// How long the blocking commands play their animation.
const float kBlockEffectDuration = 1.0f;

void onLevelStartedEvent(void* self) { static_cast<gcProcess*>(self)->onLevelStarted(); }
void onCellEvent(void* self, gcElement* cell) { static_cast<gcProcess*>(self)->onCellOpened(cell); }
void onUndoEvent(void* self, std::vector<gcElement*>* cells) {
    if (cells) static_cast<gcProcess*>(self)->onUndo(*cells);
}

// A missing token and one that does not parse both give 0, so a short command still runs: `fill`
// with only its two places walks with duration 0 and delay 0.
float floatToken(const std::vector<std::string>& tokens, std::size_t index) {
    float value = 0.0f;
    return index < tokens.size() && tryParseFloat(tokens[index], value) ? value : 0.0f;
}

std::string textToken(const std::vector<std::string>& tokens, std::size_t index) {
    return index < tokens.size() ? tokens[index] : std::string();
}

ZEM::ZS_POINT placeToken(const std::vector<std::string>& tokens, std::size_t index) {
    ZEM::ZS_POINT place;
    if (index < tokens.size()) place.parse(tokens[index]);
    return place;
}

// Removes at most one entry and accepts a cell that is not listed. onUndo depends on the latter:
// it passes every undone cell, while onCellOpened stores only the SQUARE ones.
void removeFirst(gcProcess::CellList& list, const gcElement* cell) {
    auto it = std::find(list.begin(), list.end(), cell);
    if (it != list.end()) list.erase(it);
}

}  // namespace

gcProcess::gcProcess(gcFieldLayout* layout, ZEM::gDispatcher& dispatcher)
    : numbers(dispatcher), layout(layout), m_dispatcher(&dispatcher) {
    // The entries are made up front because the const set() reads with at(), which throws for a
    // missing key; progress can therefore be asked before a level is loaded. CELL gets no entry,
    // as its cells come from a place list.
    for (GEElementSet s : {GEElementSet::ALL, GEElementSet::FILLED, GEElementSet::FILLED_AND_OPENED,
                           GEElementSet::SELECTED})
        sets[s];
    registerHandler(EVENT_LEVEL_STARTED, this, &onLevelStartedEvent);
    registerHandler(EVENT_CELL_OPENED_RIGHT, this, &onCellEvent);
    registerHandler(EVENT_CELL_OPENED_WRONG, this, &onCellEvent);
    registerHandler(EVENT_OPEN_UNDONE, this, &onUndoEvent);
    m_dispatcher->addListener(this);
}

gcProcess::~gcProcess() {
    reset();
    m_dispatcher->removeListener(this);
}

// --- level ---------------------------------------------------------------------------------

bool gcProcess::load(pugi::xml_node elements) {
    // The order matters: running effects may still point at cells, the bonus draw needs FILLED,
    // the clue model needs ALL, and the strips are laid out from the clue model's lines.
    effects.clear();
    if (!loadNumbers()) return false;
    if (!buildCells(elements)) return false;
    placeBonuses();
    // The model is given the address of ALL itself. That address stays valid between levels
    // because std::map does not move its entries and reset empties the vector without erasing the
    // entry.
    numbers.build(&sets[GEElementSet::ALL], layout->grid.x, layout->grid.y);
    rowClues.layout(numbers.rowClues());
    columnClues.layout(numbers.columnClues());
    return true;
}

bool gcProcess::loadNumbers() {
    const gcGameplayFile file(kNumbersFile);
    const gcFieldLayout& l = *layout;
    if (!rowClues.load(file.root().child(kRowNumbers), l.shiftBlock.y, l.elSize.y, l.grid.y, l.block.y)) return false;
    if (!columnClues.load(file.root().child(kColumnNumbers), l.shiftBlock.x, l.elSize.x, l.grid.x, l.block.x))
        return false;
    rowClues.topLeft = columnClues.topLeft = l.topLeft;
    // Along its line every number stands on the line's centre, half a cell from its start: the
    // numbers file is the edition's, one for every level, and the levels' cells are not all of
    // one size. Across the lines its offsets hold as written.
    rowClues.shiftFirst.y = static_cast<float>(l.elSize.y) * 0.5f;
    // With cells 25 wide and 30 high the column numbers start at 12.5 and the row numbers at 15;
    // the float product keeps the half that integer division would drop.
    columnClues.shiftFirst.x = static_cast<float>(l.elSize.x) * 0.5f;
    return true;
}

// An element's place comes from its position among the child elements alone. With grid.x = 5 the
// eighth one (index 7) follows one full row, so it gets column 2, row 1, and cellAt(2, 1) finds it
// again at 2 + 1 * 5 = 7.
bool gcProcess::buildCells(pugi::xml_node elements) {
    if (!elements) return false;
    const gcFieldLayout& l = *layout;
    std::int32_t c = 0, r = 0;
    for (pugi::xml_node child : elements.children()) {
        if (child.type() != pugi::node_element) continue;
        std::int32_t type = 0;
        // A missing or unreadable type becomes 0 and the cell is still created, because leaving it
        // out would move the following cells one place forward.
        if (!tryParseInt(child.attribute(kType).value(), type)) type = 0;
        auto* cell = new gcElement(type, r, c);
        cell->size = l.elSize;
        const ZEM::ZS_VECTOR2 centre = l.cellCentre(c, r);
        const float w = static_cast<float>(l.elSize.x), h = static_cast<float>(l.elSize.y);
        cell->transform.position.x = centre.x;
        cell->transform.position.y = centre.y;
        cell->transform.position.z = 0.0f;
        cell->topLeft.x = cell->transform.position.x - w * 0.5f;
        cell->topLeft.y = cell->transform.position.y - h * 0.5f;
        sets[GEElementSet::ALL].push_back(cell);
        if (type == GEElement::SQUARE) sets[GEElementSet::FILLED].push_back(cell);
        if (++c >= l.grid.x) {
            c = 0;
            ++r;
        }
    }
    // The bytes are pointed at once the list has its length: growing it moves them.
    const CellList& all = sets[GEElementSet::ALL];
    m_awake.resize(all.size());
    // Byte i belongs to ALL[i], which is how update reads it. While these cells live, ALL must
    // keep its order and m_awake its storage.
    for (std::size_t i = 0; i < all.size(); ++i) all[i]->setAwakeFlag(&m_awake[i]);
    return true;
}

void gcProcess::placeBonuses() {
    // The shuffle works on a copy, so FILLED keeps its row-major order.
    CellList filled = sets[GEElementSet::FILLED];
    if (filled.empty()) return;
    shuffleStdRandom(filled);
    // Capped at the filled cells: 3 bonuses among 20 cells mark 3, 30 would mark all 20. The
    // unsigned cast turns a negative setting into a huge number, which also marks all.
    const std::size_t count = std::min<std::size_t>(static_cast<std::uint32_t>(layout->bonuses), filled.size());
    for (std::size_t i = 0; i < count; ++i) filled[i]->bonus = true;
}

// Only the pointers in ALL are deleted, since the other sets repeat them. The map entries are
// emptied and not erased, because the const set() expects them, and the awake bytes go after the
// cells that point at them.
void gcProcess::reset() {
    effects.clear();
    history.clear();
    numbers.clear();
    for (gcElement* cell : sets[GEElementSet::ALL]) delete cell;
    for (auto& entry : sets) entry.second.clear();
    m_awake.clear();
    selecting = false;
}

void gcProcess::show() {
    for (gcElement* cell : sets[GEElementSet::ALL]) cell->bindArt(*layout);
    rowClues.resolveFont();
    columnClues.resolveFont();
}

void gcProcess::hide() {
    for (gcElement* cell : sets[GEElementSet::ALL]) {
        cell->squareArt.releaseTexture();
        cell->crossArt.releaseTexture();
        cell->wrongArt.releaseTexture();
    }
    rowClues.marker.releaseTexture();
    columnClues.marker.releaseTexture();
}

void gcProcess::update() {
    rowClues.updateMarkers();
    columnClues.updateMarkers();
    // Effects run before the cells, so a cell woken by an effect gets its first update in the same
    // frame.
    effects.update();
    // A still cell's update changes nothing, so only the awake ones run. Each byte is read when
    // the pass reaches it, so a cell woken by an earlier cell's open still runs in this frame.
    const CellList& all = sets[GEElementSet::ALL];
    for (std::size_t i = 0; i < all.size() && i < m_awake.size(); ++i)
        if (m_awake[i]) all[i]->update();
}

void gcProcess::draw() {
    drawCells();
    drawSelection();
    for (gcNumbers_View* strip : {&rowClues, &columnClues}) {
        if (!strip->font || !strip->lines) continue;
        if (strip->orientation == gcNumbers_View::ROWS) strip->drawRowClues();
        else strip->drawColumnClues();
    }
    rowClues.drawMarkers();
    columnClues.drawMarkers();
    effects.draw();
}

void gcProcess::drawCells() {
    const CellList& all = sets[GEElementSet::ALL];
    // The filled cells' art first, then the crosses and the art of cells opened against the
    // mark, which share their picture with the crosses.
    for (gcElement* cell : all)
        if (cell->opened && cell->type == GEElement::SQUARE && &cell->openArt() == &cell->squareArt)
            cell->squareArt.draw();
    // Among the opened cells this test is the exact opposite of the first loop's, so each is drawn
    // once.
    for (gcElement* cell : all)
        if (cell->opened && (cell->type != GEElement::SQUARE || &cell->openArt() != &cell->squareArt))
            cell->openArt().draw();
    for (gcElement* cell : all)
        if (cell->effectArt.playing()) cell->effectArt.draw();
}

void gcProcess::drawSelection() {
    const CellList& selected = sets[GEElementSet::SELECTED];
    for (gcElement* cell : selected) {
        if (action == GEElement::SQUARE) cell->selectionYes.draw();
        else if (action == GEElement::CROSS) cell->selectionNo.draw();
    }
    ZCFont* font = layout->selectionFont.font;
    // A single cell shows no number; from two on they count from 1 at the anchor, so the last
    // number is the length of the line.
    if (selected.size() < 2 || !font) return;
    font->setColor(layout->selectionFont.color);
    font->setAlignment(layout->selectionFont.hotSpot);
    for (std::size_t i = 0; i < selected.size(); ++i)
        font->drawText(selected[i]->transform.position.x, selected[i]->transform.position.y, L"%i",
                       static_cast<int>(i + 1));
}

// --- queries -------------------------------------------------------------------------------

float gcProcess::progress() const {
    const std::size_t filled = set(GEElementSet::FILLED).size();
    if (filled == 0) return 0.0f;
    // 12 opened of 48 filled cells give 0.25; without the casts the integer division would stay 0
    // until the last cell.
    return static_cast<float>(set(GEElementSet::FILLED_AND_OPENED).size()) / static_cast<float>(filled);
}

gcElement* gcProcess::cellAt(std::int32_t column, std::int32_t row) const {
    const CellList& all = set(GEElementSet::ALL);
    if (all.empty() || !layout) return nullptr;
    // The column needs its own test because a flat index hides the overflow: on a grid 10 wide,
    // column 10 of row 2 would be index 30, the first cell of row 3.
    if (column < 0 || row < 0 || column >= layout->grid.x || row >= layout->grid.y) return nullptr;
    const std::size_t index = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * layout->grid.x;
    return index < all.size() ? all[index] : nullptr;
}

gcElement* gcProcess::cellUnderCursor() const {
    if (!gMousePos || !layout) return nullptr;
    ZEM::ZS_POINT place;
    if (!layout->placeAt(static_cast<float>(gMousePos->x), static_cast<float>(gMousePos->y), place)) return nullptr;
    return cellAt(place.x, place.y);
}

gcElement* gcProcess::pickHintCell() {
    CellList candidates;
    for (gcElement* cell : sets[GEElementSet::FILLED])
        if (!cell->opened && !cell->blocked) candidates.push_back(cell);
    // This test also keeps the modulo below from dividing by zero, and the random sequence does
    // not advance when no cell qualifies.
    if (candidates.empty()) return nullptr;
    return candidates[nextRandomState() % static_cast<std::uint32_t>(candidates.size())];
}

gcProcess::CellList gcProcess::lineCells(const gcElement* anchor, ZEM::ZS_POINT target) const {
    CellList line;
    if (!anchor) return line;
    const ZEM::ZS_POINT start{anchor->column, anchor->row};
    snapLine(start, target);
    walkRun(start, target, [&](const ZEM::ZS_POINT& p) {
        if (gcElement* cell = cellAt(p.x, p.y)) line.push_back(cell);
    });
    return line;
}

// --- selection -----------------------------------------------------------------------------

bool gcProcess::pressAt(gcElement* cell, int newAction, bool ignoreBlocked) {
    if (!cell || (cell->blocked && !ignoreBlocked)) return false;
    CellList& selected = sets[GEElementSet::SELECTED];
    selected.clear();
    const auto type = static_cast<GEElement::Type>(newAction);
    // Listeners of the first event see SELECTED already empty but `selecting` and `action` still
    // old; at the second event all three describe the new selection.
    m_dispatcher->postElement(EVENT_SELECTION_STARTING, cell, type);
    selecting = true;
    action = newAction;
    selected.push_back(cell);
    m_dispatcher->postElement(EVENT_SELECTION_STARTED, cell, type);
    return true;
}

bool gcProcess::press(int newAction) { return pressAt(cellUnderCursor(), newAction, false); }

bool gcProcess::pressCell(int newAction, std::int32_t column, std::int32_t row, bool ignoreBlocked) {
    return pressAt(cellAt(column, row), newAction, ignoreBlocked);
}

void gcProcess::drag(int newAction) {
    if (gcElement* cell = cellUnderCursor()) extendSelection(newAction, cell->column, cell->row, false);
    else if (!selecting) sets[GEElementSet::SELECTED].clear();
}

bool gcProcess::extendSelection(int newAction, std::int32_t column, std::int32_t row, bool ignoreBlocked) {
    CellList& selected = sets[GEElementSet::SELECTED];
    // Keeps a resting cursor from posting events on every call. The comparison is with the end of
    // the snapped line, so a place off the anchor's row and column does not match and the line is
    // built again.
    if (!selected.empty() && selected.back()->column == column && selected.back()->row == row) return false;
    gcElement* cell = cellAt(column, row);
    if (!cell || (cell->blocked && !ignoreBlocked)) return false;
    if (!selecting) selected.clear();
    // Either way the line holds at least one cell, the anchor or `cell`, which the back() calls
    // below need.
    CellList line = selecting && !selected.empty() ? lineCells(selected.front(), {column, row}) : CellList{cell};
    const auto type = static_cast<GEElement::Type>(newAction);
    m_dispatcher->postElement(EVENT_SELECTION_CHANGING, line.back(), type);
    // Set between the two events, so listeners of EVENT_SELECTION_CHANGING can still read the old
    // line and action.
    action = newAction;
    selected = line;
    m_dispatcher->postElement(EVENT_SELECTION_CHANGED, line.back(), type);
    return true;
}

bool gcProcess::resetSelection(bool silent) {
    CellList& selected = sets[GEElementSet::SELECTED];
    if (selected.empty()) return false;
    // `silent` does two jobs: it suppresses the events and also lets a selection with a blocked
    // anchor be cleared.
    if (selected.front()->blocked && !silent) return false;
    if (!silent) m_dispatcher->post(ZEM::gEvent(EVENT_SELECTION_RESETTING));
    selected.clear();
    selecting = false;
    if (!silent) m_dispatcher->post(ZEM::gEvent(EVENT_SELECTION_RESET));
    return true;
}

bool gcProcess::applySelection(int newAction, bool force) {
    CellList& selected = sets[GEElementSet::SELECTED];
    if (!selecting || selected.empty() || (selected.front()->blocked && !force)) return false;
    const ZCProperty* delay = layout->settings.find(kOpenDelay);
    const float interval = delay ? delay->floatValue : 0.0f;
    // The selection is still in place while the command executes and is emptied right after, so
    // the command must hold its own list of cells.
    history.execute(new gcCommand_Open(interval, selected, newAction, *m_dispatcher));
    selected.clear();
    selecting = false;
    return true;
}

// Works on its own one-cell list, so a selection in progress is left alone, and it does not look
// at `blocked`.
bool gcProcess::openCell(gcElement* cell) {
    if (!cell) return false;
    return history.execute(new gcCommand_Open(0.0f, CellList{cell}, GEElement::SQUARE, *m_dispatcher));
}

// --- blocking, effects, commands -----------------------------------------------------------

void gcProcess::setAllBlocked(bool blocked, const std::string& animation) {
    CellList& all = sets[GEElementSet::ALL];
    for (gcElement* cell : all) cell->blocked = blocked;
    if (!animation.empty())
        addCellEffect(GEEffectOrder::CELL, all, animationNamed(animation), kBlockEffectDuration, 0.0f, 0.0f);
}

void gcProcess::setCellsBlocked(bool blocked, const std::vector<ZEM::ZS_POINT>& places, const std::string& animation) {
    CellList affected;
    for (const ZEM::ZS_POINT& place : places)
        if (gcElement* cell = cellAt(place.x, place.y)) {
            cell->blocked = blocked;
            affected.push_back(cell);
        }
    if (!animation.empty())
        addCellEffect(GEEffectOrder::CELL, affected, animationNamed(animation), kBlockEffectDuration, 0.0f, 0.0f);
}

void gcProcess::startEffect(GEEffectOrder order, GEElementSet target, const std::vector<ZEM::ZS_POINT>& places,
                            const std::string& animation, float duration, float delay, float interval) {
    CellList cells;
    if (target == GEElementSet::CELL) {
        for (const ZEM::ZS_POINT& place : places)
            if (gcElement* cell = cellAt(place.x, place.y)) cells.push_back(cell);
    } else {
        // CELL must not reach this line: operator[] would add an entry for it to the map.
        cells = sets[target];
    }
    addCellEffect(order, cells, animationNamed(animation), duration, delay, interval);
}

const ZEM::G_ANIMATION* gcProcess::animationNamed(const std::string& name) const {
    auto it = layout->animations.find(name);
    return it != layout->animations.end() ? &it->second : nullptr;
}

void gcProcess::addCellEffect(GEEffectOrder order, const CellList& cells, const ZEM::G_ANIMATION* animation,
                              float duration, float delay, float interval) {
    // LINE has no interval. LINE and RANDOM receive the animation pointer even when it is null,
    // while CELL takes an object and gets an empty one instead.
    switch (order) {
        case GEEffectOrder::LINE: effects.add(new gcBot_ElementsEffect_Line(cells, animation, duration, delay)); break;
        case GEEffectOrder::RANDOM:
            effects.add(new gcBot_ElementsEffect_Random(duration, delay, interval, cells, animation));
            break;
        case GEEffectOrder::CELL:
            // A name the effects file does not give plays a still, empty animation.
            effects.add(new gcBot_ElementsEffect_Cell(duration, delay, interval, cells,
                                                      animation ? *animation : ZEM::G_ANIMATION()));
            break;
    }
}

// Both walks are handed `this` to drive the selection, so they must not outlive the object; reset
// drops them with the other effects.
void gcProcess::addSelectionWalk(bool commit, float duration, ZEM::ZS_POINT from, ZEM::ZS_POINT to, float delay,
                                 int walkAction) {
    if (commit) effects.add(new gcBot_ElementsFill(duration, from, to, delay, this, walkAction));
    else effects.add(new gcBot_ElementsSelection(duration, from, to, delay, this, walkAction));
}

// tokens[0] is the verb and the meaning of the rest depends on it: `fill`, `1 2`, `5 2`, `0.5`
// walks from column 1 to column 5 of row 2 with duration 0.5, and with delay 0 since token 4 is
// missing.
void gcProcess::onCommand(const std::vector<std::string>& tokens) {
    if (tokens.empty()) return;
    const std::string& verb = tokens[0];
    if (verb == kEffectStart) {
        const gcEffectCommand c = gcEffectCommand::parse(tokens);
        startEffect(c.order, c.target, c.places, c.animation, c.duration, c.delay, c.interval);
    } else if (verb == kEffectEnd) {
        // The effects get MSG_FINISH while they are still listed, so they can act on it before
        // clear drops them. Scripted walks share this list and end here too.
        effects.sendMessage(ZEM::MSG_FINISH, 0.0f, 0.0f, 0.0f, nullptr);
        effects.clear();
    } else if (verb == kFill || verb == kSelection) {
        // Without the optional action word the walk marks as filled.
        addSelectionWalk(verb == kFill, floatToken(tokens, 3), placeToken(tokens, 1), placeToken(tokens, 2),
                         floatToken(tokens, 4), elementTypeFromName(textToken(tokens, 5)));
    } else if (verb == kMakeBonus) {
        const ZEM::ZS_POINT place = placeToken(tokens, 1);
        if (gcElement* cell = cellAt(place.x, place.y)) cell->bonus = true;
    } else if (verb == kUndo) {
        history.undo();
    } else if (verb == kBlock) {
        setCellsBlocked(parseBool(textToken(tokens, 2)), parsePointList(textToken(tokens, 1)), textToken(tokens, 3));
    } else if (verb == kIsBlock) {
        setAllBlocked(parseBool(textToken(tokens, 1)), textToken(tokens, 2));
    } else if (verb == kResetSelection) {
        resetSelection(true);
    }
}

// --- handlers ------------------------------------------------------------------------------

void gcProcess::onLevelStarted() { setAllBlocked(false, std::string()); }

// There is no check for duplicates: each opening has to be reported once, or progress would count
// the cell twice.
void gcProcess::onCellOpened(gcElement* cell) {
    if (cell && cell->type == GEElement::SQUARE) sets[GEElementSet::FILLED_AND_OPENED].push_back(cell);
}

void gcProcess::onUndo(const CellList& cells) {
    CellList& opened = sets[GEElementSet::FILLED_AND_OPENED];
    for (const gcElement* cell : cells) removeFirst(opened, cell);
}
