#include "engine/core/app/gScreenSize.h"

int gScreenWidth = 1024;
int gScreenHeight = 768;
