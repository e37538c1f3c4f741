#pragma once
// Child processes seen through /proc, for tests that check that no helper process outlives the
// process that started it.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ztest {

// A child of `parent` whose first argument is `argv0`, waiting up to `timeoutMs` for it to
// appear; 0 when none did.
pid_t waitForChild(pid_t parent, const std::string& argv0, std::uint32_t timeoutMs);

// The live processes whose parent is `parent` (zombies left out).
std::vector<pid_t> childrenOf(pid_t parent);
// The first argument of a process's command line; empty when it is gone.
std::string commandOf(pid_t pid);

// Waits up to `timeoutMs` for `pid` to end, reaping it when it is this process's child (also an
// orphan handed to this process as a child subreaper). True once it is gone or dead.
bool waitUntilGone(pid_t pid, std::uint32_t timeoutMs);

}  // namespace ztest
