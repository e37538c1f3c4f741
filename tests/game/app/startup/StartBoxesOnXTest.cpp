// The boxes the real `nonogram` executable shows while it starts, on an X server of the test's
// own under openbox and icewm. Without a sound device (OpenAL given no back-end) the warning
// comes over the loading screen: while it is up the game's window, titled with the game's name,
// shows the loading screen, the box is titled with the game's name too, and its OK leads to the
// title.
// A box whose display goes while it is up (its connection cut, what xkill does, or the server
// killed), the warning's or the box of a copy refused the user folder (the test holds its lock),
// ends the game with status 108 and the game's one line, never one of libX11's. The boxes and
// the title are kept in build/test-output/start-box-*.png.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/app/startup/Looker.h"
#include "tests/support/ExecutableChild.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;
using gametest::Looker;
using gametest::waitFor;

const char* const kNoSound = "Warning: No sound device has been detected. The game will continue without audio.";
const char* const kCutStart = "The display went while the game was starting";

// The executable on `display` with no sound device, or with the shipped null one.
ztest::ExecutableChild::Start gameStart(const gametest::GameFolder& folder, const std::string& display,
                                        const fs::path& errors, bool soundDevice) {
    return {.dir = folder.dir,
            .environment = ztest::environmentWith({"DISPLAY=" + display, "XDG_DATA_HOME=" + folder.userData().string(),
                                                   std::string("ALSOFT_DRIVERS=") + (soundDevice ? "null" : "none"),
                                                   "MESA_SHADER_CACHE_DISABLE=true"},
                                                  {"ZEMVO_HEADLESS", "SDL_VIDEODRIVER"}),
            .errors = errors};
}

// The user folder's lock, held as another game holds it.
class HeldLock {
public:
    explicit HeldLock(const fs::path& userFolder) {
        fs::create_directories(userFolder);
        m_fd = open((userFolder / "game.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd >= 0 && flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~HeldLock() {
        if (m_fd >= 0) close(m_fd);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

class StartBoxesOnXTest : public ::testing::TestWithParam<ztest::ManagerCase> {
protected:
    void SetUp() override {
        if (!ztest::installed(ztest::managerProgram(GetParam().manager)))
            GTEST_SKIP() << ztest::managerProgram(GetParam().manager) << " is not installed";
    }
};

TEST_P(StartBoxesOnXTest, TheNoSoundWarningComesOverTheLoadingScreenTitledWithTheGamesNameAndItsOkLeadsToTheTitle) {
    const std::string name = std::string("start-box-no-sound-") + GetParam().name;
    const gametest::GameFolder folder = gametest::gameFolder(name);
    ztest::XServer server("1280x1024x24", GetParam().manager);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    ASSERT_TRUE(server.managerReady);
    Looker x(server.display);
    ASSERT_TRUE(x.open());
    const std::set<Window> before = x.clients();
    const fs::path errors = folder.dir / "stderr";
    ztest::ExecutableChild game(gameStart(folder, server.display, errors, false));
    ASSERT_GT(game.pid(), 0);

    gametest::BoxOverWindow seen;
    const bool up = gametest::watchBoxOverWindow(x, before, game.pid(), [&] { return game.ended(); }, 20.0, seen,
                                                 [](const gametest::BoxOverWindow& s) { return s.box != 0; });
    ASSERT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
    ASSERT_TRUE(up) << "no box titled \"" << gametest::kGameName << "\" came up drawn";
    gametest::savePixels(name + "-warning", seen.boxPixels, seen.boxWidth, seen.boxHeight);
    ASSERT_NE(seen.window, 0u) << "no window of the game's under the warning";
    for (const std::string& title : seen.titles) EXPECT_EQ(title, gametest::kGameName) << "a title the window had";
    ASSERT_FALSE(seen.windowPixels.empty()) << "the game's window is not shown under the warning";
    gametest::savePixels(name + "-under-the-warning", seen.windowPixels, seen.windowWidth, seen.windowHeight);
    // The loading screen, not a black window.
    EXPECT_GT(std::set<unsigned long>(seen.windowPixels.begin(), seen.windowPixels.end()).size(), 1u);
    EXPECT_NE(gametest::readFile(errors).find(kNoSound), std::string::npos) << gametest::readFile(errors);
    const gametest::LoneBox shown{.box = seen.box, .pixels = seen.boxPixels, .width = seen.boxWidth, .height = seen.boxHeight, .others = {}};

    int bx = 0, by = 0;
    ASSERT_TRUE(gametest::boxButtonMiddle(shown.pixels, shown.width, shown.height, bx, by)) << "the box shows no button";
    ztest::xClick(server.display, shown.box, bx, by);

    // The game goes on, silent, to its title.
    Window window = 0;
    std::vector<unsigned long> pixels;
    int width = 0, height = 0;
    const bool title = waitFor(30.0, [&] {
        for (Window own : x.windowsOf(game.pid()))
            if (x.windowClass(own) == "ZEMVO" && x.title(own) == gametest::kGameName) window = own;
        if (window) pixels = x.pixels(window, width, height);
        return game.ended() || std::set<unsigned long>(pixels.begin(), pixels.end()).size() > 100;
    });
    ASSERT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
    ASSERT_TRUE(title) << "the title did not come after the warning's OK";
    gametest::savePixels(name + "-title", pixels, width, height);

    ASSERT_TRUE(game.endWithSignal(SIGTERM, static_cast<std::uint32_t>(10000 * ztest::timeScale())));
    ASSERT_TRUE(WIFEXITED(game.status())) << "ended by signal " << WTERMSIG(game.status());
    EXPECT_EQ(WEXITSTATUS(game.status()), gametest::kStatusOk);
}

enum class Box { RefusedCopy, NoSoundWarning };
enum class Loss { ConnectionCut, ServerKilled };

TEST_P(StartBoxesOnXTest, ABoxWhoseDisplayGoesEndsTheGameWith108AndTheGamesOneLine) {
    for (Box which : {Box::RefusedCopy, Box::NoSoundWarning})
        for (Loss loss : {Loss::ConnectionCut, Loss::ServerKilled}) {
            const std::string name = std::string("start-box-lost-") + GetParam().name +
                                     (which == Box::RefusedCopy ? "-refused-copy" : "-no-sound") +
                                     (loss == Loss::ConnectionCut ? "-cut" : "-server-killed");
            SCOPED_TRACE(name);
            const gametest::GameFolder folder = gametest::gameFolder(name);
            ztest::XServer server("1280x1024x24", GetParam().manager);
            ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
            ASSERT_TRUE(server.managerReady);
            // The refused copy starts on the folder whose lock the test holds; the warning on a
            // folder of its own, with no sound device.
            const HeldLock lock(folder.userFolder());
            ASSERT_TRUE(lock.held());
            const gametest::GameFolder other = gametest::gameFolder(name + "-free");
            // The test's own connection is closed before the server goes.
            auto x = std::make_unique<Looker>(server.display);
            ASSERT_TRUE(x->open());
            const std::set<Window> before = x->clients();
            const fs::path errors = folder.dir / "stderr";
            ztest::ExecutableChild game(
                gameStart(which == Box::RefusedCopy ? folder : other, server.display, errors, which == Box::RefusedCopy));
            ASSERT_GT(game.pid(), 0);
            // The refused copy's box stands alone; the warning comes over the game's window.
            gametest::BoxOverWindow seen;
            gametest::watchBoxOverWindow(*x, before, game.pid(), [&] { return game.ended(); }, 20.0, seen,
                                         [](const gametest::BoxOverWindow& s) { return s.box != 0; });
            const gametest::LoneBox shown{.box = seen.box, .pixels = seen.boxPixels, .width = seen.boxWidth, .height = seen.boxHeight, .others = {}};
            x.reset();
            ASSERT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
            ASSERT_NE(shown.box, 0u) << "no box came up";
            gametest::savePixels(name, shown.pixels, shown.width, shown.height);

            if (loss == Loss::ConnectionCut) {
                Display* cutter = XOpenDisplay(server.display.c_str());
                ASSERT_NE(cutter, nullptr);
                XKillClient(cutter, shown.box);
                XSync(cutter, False);
                XCloseDisplay(cutter);
            } else {
                kill(server.serverPid(), SIGKILL);
            }
            const bool ended = game.waitForEnd(static_cast<std::uint32_t>(10000 * ztest::timeScale()));
            ASSERT_TRUE(ended) << "the game did not end when its box's display went";
            ASSERT_TRUE(WIFEXITED(game.status())) << "ended by signal " << WTERMSIG(game.status());
            EXPECT_EQ(WEXITSTATUS(game.status()), gametest::kStatusFailed);

            const std::string said = gametest::readFile(errors);
            SCOPED_TRACE("stderr:\n" + said);
            EXPECT_EQ(said.find("X connection to"), std::string::npos) << "a line of libX11's";
            EXPECT_EQ(said.find("XIO"), std::string::npos) << "a line of libX11's";
            const std::vector<std::string> lines = gametest::linesOf(said);
            if (which == Box::RefusedCopy) {
                // Its one line says the game is already running.
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_NE(lines[0].find("already running"), std::string::npos);
            } else {
                // The warning's line, then the one line of a start cut short.
                const auto cut = std::count_if(lines.begin(), lines.end(),
                                               [](const std::string& line) { return line.rfind(kCutStart, 0) == 0; });
                EXPECT_EQ(cut, 1);
                EXPECT_NE(said.find(kNoSound), std::string::npos);
                EXPECT_FALSE(fs::exists(other.userFolder() / "players.xml"));
            }
        }
}

INSTANTIATE_TEST_SUITE_P(UnderAManager, StartBoxesOnXTest,
                         ::testing::Values(ztest::kEveryManager[0], ztest::kEveryManager[1]),
                         [](const ::testing::TestParamInfo<ztest::ManagerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
