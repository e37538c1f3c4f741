#include "game/app/config/gcAppContext.h"

gcAppContext::gcAppContext() { trophyList.dispatcher = &dispatcher; }
