#pragma once
// A close request while the game's content loads. The main thread sets it; the loading thread's
// readers of long lists (the packs, the items of a pages file, the windows of the window list,
// the players) look at it before every item and end their reading once it is set, so that the
// loading thread returns, and is joined, soon after the request whatever the content holds.
// The game clears it when it makes its game object, before any loading starts.
#include <atomic>

extern std::atomic<bool> gLoadingStop;
