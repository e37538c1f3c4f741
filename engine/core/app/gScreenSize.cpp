/*
 * Defines the screen size globals, which start from the design constants.
 */
#include "engine/core/app/gScreenSize.h"

#include "engine/core/app/DesignSize.h"

int gScreenWidth = ZEM::DESIGN_WIDTH;
int gScreenHeight = ZEM::DESIGN_HEIGHT;
