/*
 * Defines the two desktop size globals; both read 0 until written.
 */
#include "engine/core/app/gDesktopSize.h"

int gDesktopWidth = 0;
int gDesktopHeight = 0;
