#pragma once
// The real `nonogram` executable of the build tree as a child process of the test: started in a
// game folder (Resources below it) with an environment of the test's, its stderr in a file of
// the test's when asked, and killed and reaped when the test leaves it still running, however
// the test's checks went (a game left running would hold the test's output open).
#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ztest {

// The test's environment with the variables of `set` ("NAME=value") given those values and the
// variables named in `unset` (bare names) left out.
std::vector<std::string> environmentWith(const std::vector<std::string>& set,
                                         const std::vector<std::string>& unset = {});

class ExecutableChild {
public:
    struct Start {
        // The working folder.
        std::filesystem::path dir = {};
        // The whole environment, "NAME=value" each.
        std::vector<std::string> environment = {};
        // The file stderr goes to (made or emptied); empty: the test's own stderr.
        std::filesystem::path errors = {};
        // Whether stdout goes to /dev/null instead of the test's own.
        bool discardOutput = false;
        // The signals the game takes with their default actions even where the test was started
        // with them ignored (a background job of a script), so that its video layer takes them
        // as a desktop's program does.
        std::vector<int> defaultSignals = {SIGINT, SIGTERM};
    };

    // Starts the executable; pid() is 0 when it could not be.
    explicit ExecutableChild(const Start& start);
    ~ExecutableChild();
    ExecutableChild(const ExecutableChild&) = delete;
    ExecutableChild& operator=(const ExecutableChild&) = delete;

    pid_t pid() const { return m_pid; }
    // Whether it has ended (and is reaped); asks without waiting.
    bool ended();
    // Waits up to `timeoutMs` for the end; true once it has ended.
    bool waitForEnd(std::uint32_t timeoutMs);
    // Sends an ending signal (SIGTERM, SIGINT, SIGHUP), then waits as waitForEnd does; under
    // ThreadSanitizer the signal goes again while it runs on (tests/support/EndingSignal.h).
    bool endWithSignal(int signal, std::uint32_t timeoutMs);
    // The wait status once it has ended.
    int status() const { return m_status; }

private:
    pid_t m_pid = 0;
    bool m_reaped = false;
    int m_status = 0;
};

}  // namespace ztest
