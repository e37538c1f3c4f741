#include "engine/gamedata/inapp/InAppApplicationKey.h"

// Passed in by the build for this file only.
#ifndef ZEMVO_INAPP_APP_KEY
#define ZEMVO_INAPP_APP_KEY ""
#endif

const char* inAppApplicationKey() { return ZEMVO_INAPP_APP_KEY; }
