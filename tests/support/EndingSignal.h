#pragma once
// An ending signal (SIGTERM, SIGINT, SIGHUP) sent to a process of the test, as a desktop session
// or a user's kill sends it, and the wait for the process's end.
//
// In the ThreadSanitizer build the signal is sent again now and then while the process runs on.
// That runtime takes every handled signal itself and runs the program's handler later, and now
// and then it never does: on a loaded machine about one start of the game in a hundred kept
// running after its SIGTERM. The kernel's trace showed the signal delivered to the runtime's
// handler on the game's main thread, and a probe on the game's handler (SDL's) showed it never
// entered; a second SIGTERM then ended the game. Never seen in the other builds, which send the
// signal once, so there a lost close still fails the test.
#include <sys/types.h>

#include <cstdint>
#include <functional>

namespace ztest {

// Sends `signal` to `pid`, then waits up to `limitMs` for `ended()`; true once it holds. Under
// ThreadSanitizer the signal goes again each eighth of the limit (at least a second apart).
bool endWithSignal(pid_t pid, int signal, std::uint32_t limitMs, const std::function<bool()>& ended);

}  // namespace ztest
