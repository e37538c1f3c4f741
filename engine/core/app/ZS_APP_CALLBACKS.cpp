#include "engine/core/app/ZS_APP_CALLBACKS.h"

// Constant-initialised, so static initialisers of the game may fill slots before main.
constinit ZEM::ZS_APP_CALLBACKS gAppCallbacks{};
