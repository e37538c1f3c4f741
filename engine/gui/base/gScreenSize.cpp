/*
 * Screen width and height, 1024 by 768 until code assigns others.
 */
#include "engine/gui/base/gScreenSize.h"

int gScreenWidth = 1024;
int gScreenHeight = 768;
