/*
 * Turns an action word into a marking type, SQUARE by default.
 */
#include "game/puzzle/cells/GEElement.h"

GEElement::Type elementTypeFromName(const std::string& name) {
    return name == "cross" ? GEElement::CROSS : GEElement::SQUARE;
}
