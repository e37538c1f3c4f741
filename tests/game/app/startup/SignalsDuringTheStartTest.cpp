// SIGSEGV, SIGBUS and SIGABRT sent to the `nonogram` executable by another process (a supervisor,
// a crash reporter, a user asking for a core with kill) while it starts, its display alive: the
// game ends by that signal, as it does on the title. The start takes a fault inside the GL
// libraries after the X server closed the connection as the display's going; a signal sent from
// outside is no such fault. The game is held at each moment by ZEMVO_HOLD_START (the thread that
// got there stops, named "held-<moment>"), so the signal comes exactly there: before the window,
// while its GL context is made (the server grabbed, as the game holds the window for GL), and on
// the loading screen.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ExecutableChild.h"
#include "tests/support/ProcessTree.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

namespace {

// The sanitizers' options for the game with their own handlers of these signals left out: a
// sanitizer's report on a signal would be its own end, not the game's.
std::vector<std::string> sanitizerOptions() {
    const char* const kOwnHandlersOff = "handle_segv=0:handle_sigbus=0:handle_abort=0";
    std::vector<std::string> out;
    for (const char* variable : {"ASAN_OPTIONS", "TSAN_OPTIONS"}) {
        const char* before = std::getenv(variable);
        std::string value = before && *before ? std::string(before) + ":" : std::string();
        out.push_back(std::string(variable) + "=" + value + kOwnHandlersOff);
    }
    return out;
}

struct Moment {
    const char* point;
    const char* what;
};
const Moment kMoments[] = {
    {"window", "before the window"},
    {"gl", "while the GL context is made"},
    {"loading", "on the loading screen"},
};

}  // namespace

TEST(SignalsDuringTheStart, ASignalSentByAnotherProcessEndsTheGameByThatSignalAtEveryMoment) {
    ztest::XServer server("1280x1024x24");
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    const gametest::GameFolder folder = gametest::gameFolder("start-signals");
    for (const Moment& moment : kMoments) {
        for (int signal : {SIGSEGV, SIGBUS, SIGABRT}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + " " + moment.what);
            std::vector<std::string> set = {"DISPLAY=" + server.display, "SDL_VIDEODRIVER=x11",
                                            "XDG_DATA_HOME=" + folder.userData().string(),
                                            std::string("ZEMVO_HOLD_START=") + moment.point};
            for (const std::string& option : sanitizerOptions()) set.push_back(option);
            ztest::ExecutableChild game({.dir = folder.dir,
                                         .environment = ztest::environmentWith(set),
                                         .errors = folder.dir / (std::string("stderr-") + moment.point),
                                         .discardOutput = true});
            ASSERT_GT(game.pid(), 0);
            ASSERT_TRUE(ztest::waitForThread(game.pid(), std::string("held-") + moment.point, 20000))
                << "the game did not come to the moment (" << (game.ended() ? "it ended" : "still running") << ")";
            ASSERT_FALSE(game.ended()) << "the game ended by itself";
            kill(game.pid(), signal);
            ASSERT_TRUE(game.waitForEnd(ztest::scaledLimitMs(10000)))
                << "the game ran on after the signal";
            const int status = game.status();
            ASSERT_TRUE(WIFSIGNALED(status)) << "ended with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
                                             << ", not by the signal; stderr:\n"
                                             << gametest::readFile(folder.dir / (std::string("stderr-") + moment.point));
            EXPECT_EQ(WTERMSIG(status), signal) << "ended by " << strsignal(WTERMSIG(status));
        }
    }
}
