// A second copy of the game started while one plays on the same user folder, both the real
// executable on an X server of the test's own under openbox and icewm: the copy shows its box and
// nothing else (no window of its own on the server, the box the one new window the manager
// manages, titled with the game's name), says one line on stderr, and ends with status 108 when
// the player presses the box's OK (a click of the hand, XTest) or closes it (the manager's close,
// WM_DELETE_WINDOW). In the AddressSanitizer build the status is the same: a leak report would
// change it. The box is kept in build/test-output/second-copy-*.png.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/PlatformTime.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/app/startup/Looker.h"
#include "tests/support/ExecutableChild.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;
using gametest::boxButtonMiddle;
using gametest::kGameName;
using gametest::Looker;
using gametest::savePixels;
using gametest::waitFor;

// The executable started in the game folder on `display`, with the test's user data below the
// folder and its stderr in `errors`: a real box on the test's server, no headless boxes, no
// offscreen video.
ztest::ExecutableChild::Start gameStart(const gametest::GameFolder& folder, const std::string& display,
                                        const fs::path& errors) {
    return {.dir = folder.dir,
            .environment = ztest::environmentWith({"DISPLAY=" + display, "XDG_DATA_HOME=" + folder.userData().string()},
                                                  {"ZEMVO_HEADLESS", "SDL_VIDEODRIVER"}),
            .errors = errors};
}

// Whether process `pid` holds a lock on the file `path` (as /proc/locks lists it).
bool holdsLock(pid_t pid, const fs::path& path) {
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, mode, access, owner, where;
        words >> number >> kind >> mode >> access >> owner >> where;
        if (owner != std::to_string(pid)) continue;
        const std::size_t colon = where.rfind(':');
        if (colon != std::string::npos && where.substr(colon + 1) == std::to_string(file.st_ino)) return true;
    }
    return false;
}

enum class Answer { PressOk, CloseBox };

class SecondCopyOnXTest : public ::testing::TestWithParam<ztest::ManagerCase> {};

// One second copy, answered `how`: its windows, its box, its line and its status.
void secondCopy(const std::string& name, const gametest::GameFolder& folder, const std::string& display, Answer how) {
    SCOPED_TRACE(name);
    Looker x(display);
    ASSERT_TRUE(x.open());
    const std::set<Window> before = x.clients();
    const fs::path errors = folder.dir / (name + "-stderr");
    ztest::ExecutableChild copy(gameStart(folder, display, errors));
    ASSERT_GT(copy.pid(), 0);

    // Until its box stands drawn, the copy may show nothing else; whatever it showed is named.
    const gametest::LoneBox shown = gametest::waitForLoneBox(x, before, copy.pid(), [&] { return copy.ended(); }, 20.0);
    for (const std::string& what : shown.others) ADD_FAILURE() << "besides its box the copy showed " << what;
    ASSERT_FALSE(copy.ended()) << "the copy ended without its box (status " << copy.status() << ")";
    ASSERT_NE(shown.box, 0u) << "no box titled \"" << kGameName << "\" came up drawn";
    const Window box = shown.box;
    const std::vector<unsigned long>& pixels = shown.pixels;
    const int width = shown.width, height = shown.height;
    savePixels(name, pixels, width, height);

    if (how == Answer::PressOk) {
        int bx = 0, by = 0;
        ASSERT_TRUE(boxButtonMiddle(pixels, width, height, bx, by)) << "the box shows no button";
        ztest::xClick(display, box, bx, by);
    } else {
        x.askToClose(box);
    }
    ASSERT_TRUE(waitFor(10.0, [&] { return copy.ended(); })) << "the copy did not end once its box was answered";
    ASSERT_TRUE(WIFEXITED(copy.status())) << "ended by signal " << WTERMSIG(copy.status());
    EXPECT_EQ(WEXITSTATUS(copy.status()), gametest::kStatusFailed);
    // One line, the game's own.
    const std::string said = gametest::readFile(errors);
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.back(), '\n') << said;
}

}  // namespace

TEST_P(SecondCopyOnXTest, ShowsOnlyItsBoxWithTheGamesNameAndEndsWith108WhenAnswered) {
    const ztest::ManagerCase& c = GetParam();
    if (!ztest::installed(ztest::managerProgram(c.manager)))
        GTEST_SKIP() << ztest::managerProgram(c.manager) << " is not installed";
    ztest::XServer server("1280x1024x24", c.manager);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    ASSERT_TRUE(server.managerReady);
    const std::string prefix = std::string("second-copy-") + c.name;
    const gametest::GameFolder folder = gametest::gameFolder(prefix);

    // The first game plays once it holds the folder's lock and its window stands.
    ztest::ExecutableChild first(gameStart(folder, server.display, folder.dir / "first-stderr"));
    ASSERT_GT(first.pid(), 0);
    const fs::path lock = folder.userFolder() / "game.lock";
    Looker x(server.display);
    ASSERT_TRUE(x.open());
    ASSERT_TRUE(waitFor(30.0, [&] { return first.ended() || (holdsLock(first.pid(), lock) && x.manages(first.pid())); }) &&
                !first.ended())
        << "the first game did not come up: " << gametest::readFile(folder.dir / "first-stderr");

    secondCopy(prefix + "-ok", folder, server.display, Answer::PressOk);
    secondCopy(prefix + "-closed", folder, server.display, Answer::CloseBox);

    // The first game played on undisturbed, and ends as a desktop session asks.
    ASSERT_FALSE(first.ended()) << "the first game ended";
    ASSERT_TRUE(first.endWithSignal(SIGTERM, static_cast<std::uint32_t>(20000 * ztest::timeScale())));
    EXPECT_TRUE(WIFEXITED(first.status()) && WEXITSTATUS(first.status()) == gametest::kStatusOk);
}

INSTANTIATE_TEST_SUITE_P(UnderAManager, SecondCopyOnXTest,
                         ::testing::Values(ztest::kEveryManager[0], ztest::kEveryManager[1]),
                         [](const ::testing::TestParamInfo<ztest::ManagerCase>& info) {
                             return std::string(info.param.name);
                         });
