// The real `nonogram` executable started on an X server of the test's own (under openbox) with a
// sound device that never opens: a sound server that accepts the connection and never answers,
// one that never accepts it (OpenAL's pulse back-end given a socket of the test's), and an ALSA
// default device whose open blocks (a file plug writing into a FIFO nobody reads). Its window,
// titled with the game's name from the first moment it is seen and showing the loading screen,
// comes as soon as it does with OpenAL's null device; the warning that the game goes on without
// sound comes over it within the game's bound; SIGTERM one and three seconds after exec and
// while the warning is up ends the game with status 0. Then the starts that end for want of a
// display (DISPLAY unset, naming no server, a server refusing the game's authorisation), with a
// sound device that opens: each prints exactly the game's one line. Screens visited:
// build/test-output/sound-start-*.png.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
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
using gametest::Looker;

const char* const kNoSound = "Warning: No sound device has been detected. The game will continue without audio.";
// The game's bound on the sound device's open, in seconds.
constexpr double kSoundBound = 5.0;
// What the window may take beyond the start with the null device, and the warning beyond the
// bound, in seconds (scaled).
constexpr double kWindowSlack = 2.0;
constexpr double kWarningSlack = 3.0;

std::uint32_t scaledMs(double seconds) { return ztest::scaledLimitMs(seconds * 1000.0); }

// The loading screen's backdrop behind its splashes (screen_loading.xml's back_color) and the
// colours its background, logo and animation show in: a picture of the loading screen holds the
// backdrop or many colours, never black alone.
constexpr unsigned long kLoadingBackdrop = 0x2b2d3a;

bool showsLoadingScreen(const std::vector<unsigned long>& pixels) {
    if (pixels.empty()) return false;
    const std::set<unsigned long> colours(pixels.begin(), pixels.end());
    const auto black = std::count(pixels.begin(), pixels.end(), 0ul);
    return black * 2 < static_cast<long>(pixels.size()) && (colours.count(kLoadingBackdrop) || colours.size() > 50);
}

// A sound server of the test's: a unix socket that either accepts every connection and never
// answers (nor reads), or listens and never accepts.
class SilentSoundServer {
public:
    SilentSoundServer(const fs::path& path, bool accepts) : m_path(path) {
        fs::remove(path);
        m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_socket, 16) != 0) {
            if (m_socket >= 0) close(m_socket);
            m_socket = -1;
            return;
        }
        if (accepts) m_acceptor = std::thread([this] { acceptForever(); });
    }
    ~SilentSoundServer() {
        m_stop = true;
        if (m_acceptor.joinable()) m_acceptor.join();
        for (int held : m_held) close(held);
        if (m_socket >= 0) close(m_socket);
        fs::remove(m_path);
    }
    SilentSoundServer(const SilentSoundServer&) = delete;
    SilentSoundServer& operator=(const SilentSoundServer&) = delete;
    bool listening() const { return m_socket >= 0; }
    int accepted() const { return m_accepted.load(); }

private:
    void acceptForever() {
        while (!m_stop) {
            pollfd waiting{m_socket, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int client = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            m_held.push_back(client);
            m_accepted += 1;
        }
    }

    fs::path m_path;
    int m_socket = -1;
    std::thread m_acceptor;
    std::vector<int> m_held;  // the acceptor's, read after it was joined
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
};

enum class Device { Null, ServerAcceptsNeverAnswers, ServerNeverAccepts, AlsaFifo };

const char* deviceName(Device device) {
    switch (device) {
    case Device::Null: return "null";
    case Device::ServerAcceptsNeverAnswers: return "server-never-answers";
    case Device::ServerNeverAccepts: return "server-never-accepts";
    case Device::AlsaFifo: return "alsa-fifo";
    }
    return "?";
}

// The sound set-up of one start: what the game's environment names, and what holds it.
class SoundSetUp {
public:
    SoundSetUp(Device device, const fs::path& dir) : m_device(device) {
        fs::create_directories(dir);
        switch (device) {
        case Device::Null: m_environment = {"ALSOFT_DRIVERS=null"}; break;
        case Device::ServerAcceptsNeverAnswers:
        case Device::ServerNeverAccepts: {
            m_server = std::make_unique<SilentSoundServer>(dir / "pulse.socket", device == Device::ServerAcceptsNeverAnswers);
            // No server of the client's own started in its place.
            std::ofstream(dir / "client.conf") << "autospawn = no\n";
            m_environment = {"ALSOFT_DRIVERS=pulse", "PULSE_SERVER=unix:" + (dir / "pulse.socket").string(),
                             "PULSE_CLIENTCONFIG=" + (dir / "client.conf").string(),
                             "XDG_RUNTIME_DIR=" + dir.string()};
            break;
        }
        case Device::AlsaFifo: {
            // The default device writes what it plays into a FIFO that nobody reads yet: its
            // open waits for a reader.
            const fs::path fifo = dir / "sound.fifo";
            fs::remove(fifo);
            mkfifo(fifo.c_str(), 0600);
            std::ofstream(dir / "asound.conf") << "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \""
                                               << fifo.string() << "\"\n  format \"raw\"\n}\n";
            m_environment = {"ALSOFT_DRIVERS=alsa", "ALSA_CONFIG_PATH=" + (dir / "asound.conf").string()};
            break;
        }
        }
    }
    bool ready() const { return !m_server || m_server->listening(); }
    const std::vector<std::string>& environment() const { return m_environment; }
    // Whether what the game's open waits on is there to see: the server holds a connection of
    // the game's (it never answers it); the other set-ups wait from their start.
    bool openWaits() const { return m_device != Device::ServerAcceptsNeverAnswers || m_server->accepted() > 0; }

private:
    Device m_device;
    std::unique_ptr<SilentSoundServer> m_server;
    std::vector<std::string> m_environment;
};

// `boundMs`, when not 0, is the game's bound on the device's open instead of its own.
ztest::ExecutableChild::Start gameStart(const gametest::GameFolder& folder, const std::string& display,
                                        const SoundSetUp& sound, const fs::path& errors, std::uint32_t boundMs = 0) {
    std::vector<std::string> set = {"DISPLAY=" + display, "XDG_DATA_HOME=" + folder.userData().string(),
                                    "MESA_SHADER_CACHE_DISABLE=true"};
    if (boundMs) set.push_back("ZEMVO_SOUND_BOUND_MS=" + std::to_string(boundMs));
    set.insert(set.end(), sound.environment().begin(), sound.environment().end());
    return {.dir = folder.dir,
            .environment = ztest::environmentWith(set, {"ZEMVO_HEADLESS", "SDL_VIDEODRIVER", "PULSE_COOKIE"}),
            .errors = errors};
}

// When the game's window, titled and showing the loading screen, first showed, in ms after exec;
// 0 when it did not within `seconds`.
std::uint32_t windowShown(Looker& x, ztest::ExecutableChild& game, std::uint32_t exec, double seconds,
                          gametest::BoxOverWindow& seen) {
    const bool shown = gametest::watchBoxOverWindow(x, x.clients(), game.pid(), [&] { return game.ended(); }, seconds, seen,
                                                    [](const gametest::BoxOverWindow& s) {
                                                        return !s.titles.empty() && s.titles.back() == gametest::kGameName &&
                                                               showsLoadingScreen(s.windowPixels);
                                                    });
    return shown ? std::max<std::uint32_t>(1, plat::millis() - exec) : 0;
}

class SoundDeviceStartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!ztest::installed(ztest::managerProgram(ztest::WindowManager::Openbox))) return;
        // The start with the null device, the one every start is measured by.
        ztest::XServer server("1280x1024x24", ztest::WindowManager::Openbox);
        if (server.display.empty() || !server.managerReady) return;
        Looker x(server.display);
        const gametest::GameFolder folder = gametest::gameFolder("sound-start-null");
        const SoundSetUp sound(Device::Null, folder.dir / "sound");
        const std::uint32_t exec = plat::millis();
        ztest::ExecutableChild game(gameStart(folder, server.display, sound, folder.dir / "stderr"));
        gametest::BoxOverWindow seen;
        s_nullStartMs = windowShown(x, game, exec, 30.0, seen);
        if (s_nullStartMs) gametest::savePixels("sound-start-null", seen.windowPixels, seen.windowWidth, seen.windowHeight);
        game.endWithSignal(SIGTERM, scaledMs(10.0));
    }
    void SetUp() override {
        if (!ztest::installed(ztest::managerProgram(ztest::WindowManager::Openbox))) GTEST_SKIP() << "openbox is not installed";
        ASSERT_GT(s_nullStartMs, 0u) << "the game's window did not show with the null device";
    }
    // How long the window may take: as long as with the null device, and a little more.
    static double windowLimitSeconds() { return s_nullStartMs / 1000.0 + kWindowSlack * ztest::timeScale(); }

    static std::uint32_t s_nullStartMs;
};
std::uint32_t SoundDeviceStartTest::s_nullStartMs = 0;

const Device kWaitingDevices[] = {Device::ServerAcceptsNeverAnswers, Device::ServerNeverAccepts, Device::AlsaFifo};

void expectEndedWithStatus0(ztest::ExecutableChild& game, const fs::path& errors) {
    ASSERT_TRUE(game.endWithSignal(SIGTERM, scaledMs(10.0))) << "the game did not end on SIGTERM";
    ASSERT_TRUE(WIFEXITED(game.status())) << "ended by signal " << WTERMSIG(game.status()) << "\n"
                                          << gametest::readFile(errors);
    EXPECT_EQ(WEXITSTATUS(game.status()), gametest::kStatusOk) << gametest::readFile(errors);
}

}  // namespace

// The window first, titled and with the loading screen, then the warning over it; SIGTERM while
// the warning is up ends the game with status 0.
TEST_F(SoundDeviceStartTest, TheWindowComesAtOnceAndTheWarningOverItWithinTheBound) {
    for (Device device : kWaitingDevices) {
        const std::string name = std::string("sound-start-") + deviceName(device);
        SCOPED_TRACE(name);
        const gametest::GameFolder folder = gametest::gameFolder(name);
        const SoundSetUp sound(device, folder.dir / "sound");
        ASSERT_TRUE(sound.ready());
        ztest::XServer server("1280x1024x24", ztest::WindowManager::Openbox);
        ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
        ASSERT_TRUE(server.managerReady);
        Looker x(server.display);
        ASSERT_TRUE(x.open());
        const std::set<Window> before = x.clients();
        const fs::path errors = folder.dir / "stderr";
        const std::uint32_t exec = plat::millis();
        ztest::ExecutableChild game(gameStart(folder, server.display, sound, errors));
        ASSERT_GT(game.pid(), 0);

        gametest::BoxOverWindow seen;
        const std::uint32_t window = windowShown(x, game, exec, windowLimitSeconds(), seen);
        ASSERT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
        ASSERT_NE(window, 0u) << "no window titled \"" << gametest::kGameName << "\" showed the loading screen within "
                              << windowLimitSeconds() << " s (" << s_nullStartMs << " ms with the null device); titles seen: "
                              << seen.titles.size();
        ASSERT_TRUE(sound.openWaits()) << "the game never connected to the sound server";
        gametest::savePixels(name + "-1-loading", seen.windowPixels, seen.windowWidth, seen.windowHeight);

        // The warning, over the loading screen, within the bound.
        const bool warned = gametest::watchBoxOverWindow(x, before, game.pid(), [&] { return game.ended(); },
                                                         kSoundBound + kWarningSlack, seen,
                                                         [](const gametest::BoxOverWindow& s) { return s.box != 0; });
        ASSERT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
        ASSERT_TRUE(warned) << "no warning within the bound; stderr: " << gametest::readFile(errors);
        gametest::savePixels(name + "-2-warning", seen.boxPixels, seen.boxWidth, seen.boxHeight);
        gametest::savePixels(name + "-3-under-the-warning", seen.windowPixels, seen.windowWidth, seen.windowHeight);
        EXPECT_TRUE(showsLoadingScreen(seen.windowPixels)) << "the warning is not over the loading screen";
        EXPECT_NE(gametest::readFile(errors).find(kNoSound), std::string::npos) << gametest::readFile(errors);
        for (const std::string& title : seen.titles) EXPECT_EQ(title, gametest::kGameName) << "a title the window had";

        expectEndedWithStatus0(game, errors);
    }
}

// SIGTERM while the device's open still waits: one and three seconds after exec (and never
// before the window is there, before which no handler of the game's is in place). The game's
// bound is a minute here, so that the open still waits when the signal comes however late a
// loaded machine shows the window; the sound library itself gives up on the server that never
// answers after 30 s.
TEST_F(SoundDeviceStartTest, SigtermWhileTheDeviceStillOpensEndsTheGameWithStatus0) {
    for (Device device : kWaitingDevices)
        for (double at : {1.0, 3.0}) {
            const std::string name = std::string("sound-start-sigterm-") + deviceName(device) + "-" + std::to_string(int(at));
            SCOPED_TRACE(name);
            const gametest::GameFolder folder = gametest::gameFolder(name);
            const SoundSetUp sound(device, folder.dir / "sound");
            ASSERT_TRUE(sound.ready());
            ztest::XServer server("1280x1024x24", ztest::WindowManager::Openbox);
            ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
            Looker x(server.display);
            const fs::path errors = folder.dir / "stderr";
            const std::uint32_t exec = plat::millis();
            ztest::ExecutableChild game(gameStart(folder, server.display, sound, errors, 60000));
            ASSERT_GT(game.pid(), 0);
            gametest::BoxOverWindow seen;
            ASSERT_NE(windowShown(x, game, exec, windowLimitSeconds(), seen), 0u) << gametest::readFile(errors);
            const std::uint32_t elapsed = plat::millis() - exec;
            if (elapsed < at * 1000) plat::sleepMs(static_cast<std::uint32_t>(at * 1000) - elapsed);
            ASSERT_TRUE(sound.openWaits()) << "the game never connected to the sound server";
            // Still before the warning: the open is still waiting.
            EXPECT_EQ(gametest::readFile(errors).find(kNoSound), std::string::npos) << "the bound passed already";
            expectEndedWithStatus0(game, errors);
        }
}

// The window, from the first moment another client sees it until the loading screen shows in it:
// titled with the game's name, and never black (no picture but the game's first frame). Under
// openbox and icewm, five starts each.
TEST_F(SoundDeviceStartTest, TheWindowIsNamedWhenFirstSeenAndNeverShowsBlack) {
    for (ztest::WindowManager manager : {ztest::WindowManager::Openbox, ztest::WindowManager::IceWm}) {
        if (!ztest::installed(ztest::managerProgram(manager))) continue;
        for (int run = 0; run < 5; ++run) {
            const std::string name = std::string("sound-start-first-sight-") + ztest::managerProgram(manager) + "-" +
                                     std::to_string(run);
            SCOPED_TRACE(name);
            const gametest::GameFolder folder = gametest::gameFolder(name);
            const SoundSetUp sound(Device::Null, folder.dir / "sound");
            ztest::XServer server("1280x1024x24", manager);
            ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
            ASSERT_TRUE(server.managerReady);
            Looker x(server.display);
            const fs::path errors = folder.dir / "stderr";
            ztest::ExecutableChild game(gameStart(folder, server.display, sound, errors));
            ASSERT_GT(game.pid(), 0);
            gametest::BoxOverWindow seen;
            int blackSightings = 0;
            std::string sightings;  // what each look saw, for the failure's message
            std::vector<unsigned long> black;
            const bool shown = gametest::watchBoxOverWindow(
                x, x.clients(), game.pid(), [&] { return game.ended(); }, 30.0, seen, [&](const gametest::BoxOverWindow& s) {
                    if (!s.windowPixels.empty() &&
                        std::all_of(s.windowPixels.begin(), s.windowPixels.end(), [](unsigned long p) { return p == 0; })) {
                        blackSightings += 1;
                        black = s.windowPixels;
                        sightings += 'B';
                    } else {
                        // Unshown, the loading screen, something else.
                        sightings += s.windowPixels.empty() ? '-' : showsLoadingScreen(s.windowPixels) ? 'L' : 'o';
                    }
                    return showsLoadingScreen(s.windowPixels);
                });
            ASSERT_TRUE(shown) << "the loading screen did not show: " << gametest::readFile(errors);
            ASSERT_FALSE(seen.titles.empty());
            for (const std::string& title : seen.titles) EXPECT_EQ(title, gametest::kGameName) << "a title the window had";
            EXPECT_EQ(blackSightings, 0) << "the window showed black before the loading screen: " << sightings;
            if (blackSightings) gametest::savePixels(name + "-black", black, seen.windowWidth, seen.windowHeight);
            gametest::savePixels(name, seen.windowPixels, seen.windowWidth, seen.windowHeight);
            expectEndedWithStatus0(game, errors);
        }
    }
}

// A start that ends for want of a display prints the game's one line, and nothing of a library's
// (a sound device left open would have OpenAL say so as the process ends).
TEST(NoDisplayStart, EveryStartWithoutADisplayPrintsExactlyOneLine) {
    const fs::path cookieDir = ztest::binaryDir() / "test-output" / "no-display-auth";
    fs::create_directories(cookieDir);
    // The server wants a cookie the game does not have.
    const fs::path serverAuth = cookieDir / "server.auth";
    const fs::path gameAuth = cookieDir / "game.auth";
    fs::remove(serverAuth);
    std::ofstream(gameAuth).close();
    // The server takes every cookie of its file, whatever display an entry names.
    const std::string add = "xauth -q -f '" + serverAuth.string() + "' add :0 MIT-MAGIC-COOKIE-1 00112233445566778899aabbccddeeff";
    ASSERT_EQ(std::system(add.c_str()), 0) << add;
    ztest::XServer refusing("1280x1024x24", ztest::WindowManager::Absent, {"-auth", serverAuth.string()});
    ASSERT_FALSE(refusing.display.empty()) << "Xvfb did not start";

    const struct {
        const char* name;
        std::vector<std::string> set;
        std::vector<std::string> unset;
    } cases[] = {
        {"unset", {}, {"DISPLAY"}},
        {"no-server", {"DISPLAY=:999"}, {}},
        {"refused", {"DISPLAY=" + refusing.display, "XAUTHORITY=" + gameAuth.string()}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const gametest::GameFolder folder = gametest::gameFolder(std::string("no-display-one-line-") + c.name);
        const fs::path errors = folder.dir / "stderr";
        std::vector<std::string> set = c.set;
        // A sound device that opens; a runtime folder, as a desktop session gives one (without it
        // the Wayland client library, which the video layer tries after X, says so).
        const fs::path runtime = folder.dir / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        set.insert(set.end(), {"XDG_DATA_HOME=" + folder.userData().string(), "ALSOFT_DRIVERS=null",
                               "XDG_RUNTIME_DIR=" + runtime.string()});
        std::vector<std::string> unset = c.unset;
        unset.insert(unset.end(), {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "ZEMVO_HEADLESS"});
        ztest::ExecutableChild game({.dir = folder.dir, .environment = ztest::environmentWith(set, unset), .errors = errors});
        ASSERT_GT(game.pid(), 0);
        ASSERT_TRUE(game.waitForEnd(scaledMs(10.0))) << "the game ran on without a display";
        ASSERT_TRUE(WIFEXITED(game.status()));
        EXPECT_EQ(WEXITSTATUS(game.status()), gametest::kStatusFailed);
        const std::vector<std::string> lines = gametest::linesOf(gametest::readFile(errors));
        ASSERT_EQ(lines.size(), 1u) << gametest::readFile(errors);
        EXPECT_EQ(lines[0].rfind("No display to show the game on", 0), 0u) << lines[0];
    }
}
