#pragma once
// What tests of a level in the real game (GameProcess.h) ask of it: the puzzle screen, the
// current player, a label of a loaded window, and the field's cells under real clicks.
#include <string>

#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindow.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "game/puzzle/cells/gcElement.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"

namespace gametest {

inline gcGameplay& screen() { return game().gameplay; }

inline gcPlayer& player() {
    gcPlayer* current = game().currentPlayer();
    CHILD_CHECK(current);
    return *current;
}

// The text of the label `id` of a loaded window.
inline std::wstring label(const std::string& window, int id) {
    const ZCWindow* found = loadedWindow(window);
    CHILD_CHECK(found);
    const auto* widget = dynamic_cast<const ZEM::ZC_GUI_WLABEL*>(found->gui->root->findById(id));
    CHILD_CHECK(widget);
    return widget->text;
}

inline void clickCell(const gcElement* cell) {
    CHILD_CHECK(cell);
    click(int(cell->transform.position.x), int(cell->transform.position.y));
}

// The first cell of the running level that is neither open nor opening, filled or empty.
inline const gcElement* hiddenCell(bool filled) {
    for (const gcElement* cell : screen().process.set(GEElementSet::ALL))
        if ((cell->type == GEElement::SQUARE) == filled && !cell->opened && !cell->pending()) return cell;
    return nullptr;
}

}  // namespace gametest
