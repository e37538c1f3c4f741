#pragma once
// Processes and threads seen through /proc: for tests that check that no helper process outlives
// the process that started it, and for tests that wait for a thread to be at a point they cannot
// be told of otherwise (started, or blocked in the kernel). Every limit is the one given on an
// idle machine, grown by timeScale().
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

// Waits up to `timeoutMs` for process `pid` to have a thread named `name` (its comm); true once
// it has.
bool waitForThread(pid_t pid, const std::string& name, std::uint32_t timeoutMs);

// Waits up to `timeoutMs` for thread `tid` of this process to sleep in the kernel (state S: on
// a lock, a join, a wait or a read); true once it does. A thread that waits on a lock held by
// another one is seen so, which a test can wait for instead of a fixed time.
bool waitUntilAsleep(pid_t tid, std::uint32_t timeoutMs);

}  // namespace ztest
