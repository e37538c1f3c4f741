#pragma once
// What a cell of the picture is, and the two marking actions of the player, with the same
// values: SQUARE (100) is a filled cell and the action "mark as filled", CROSS (101) an empty
// cell and the action "mark as empty". A cell type read from a level file stays the number found
// there; any other value is a third kind of cell that shows no art and is never marked right.
//
// The selection events (EVENT_SELECTION_STARTING ... EVENT_SELECTION_CHANGED) carry the action as
// a GEElement::Type: their handlers take (void* user, gcElement* cell, GEElement::Type action).
#include <string>

namespace GEElement {

enum Type : int {
    SQUARE = 100,
    CROSS = 101,
};

}  // namespace GEElement

// Exactly "cross" gives CROSS; any other text gives SQUARE (the optional action word of the
// scripted commands).
GEElement::Type elementTypeFromName(const std::string& name);
