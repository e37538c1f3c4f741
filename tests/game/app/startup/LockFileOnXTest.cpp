// What stands at game.lock in the user folder, met by the real `nonogram` executable on an X
// server of the test's own under openbox: a dangling link, a link to /dev/zero or to a file
// outside the folder gives way to the game's own lock file, and nothing outside the folder is
// made, changed or locked; two user folders whose game.lock link to one target both start, each
// holding a lock of its own; a folder with content there, which the game may not take away,
// refuses the start with a box and one line naming it, status 108, and the folder kept. The
// screens are kept in build/test-output/lock-*.png.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/app/startup/Looker.h"
#include "tests/support/ExecutableChild.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;
using gametest::Looker;
using gametest::waitFor;

// The executable in the game folder on `display`, with `userData` as its XDG_DATA_HOME.
ztest::ExecutableChild::Start gameStart(const gametest::GameFolder& folder, const fs::path& userData,
                                        const std::string& display, const fs::path& errors) {
    return {.dir = folder.dir,
            .environment = ztest::environmentWith({"DISPLAY=" + display, "XDG_DATA_HOME=" + userData.string(),
                                                   "ALSOFT_DRIVERS=null", "MESA_SHADER_CACHE_DISABLE=true"},
                                                  {"ZEMVO_HEADLESS", "SDL_VIDEODRIVER"}),
            .errors = errors};
}

fs::path userFolderIn(const fs::path& userData) { return userData / "Zemvo" / "Nonogram"; }

// The inodes of every file process `pid` holds a lock on (as /proc/locks lists them).
std::set<std::string> lockedInodes(pid_t pid) {
    std::set<std::string> inodes;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, mode, access, owner, where;
        words >> number >> kind >> mode >> access >> owner >> where;
        if (owner != std::to_string(pid)) continue;
        const std::size_t colon = where.rfind(':');
        if (colon != std::string::npos) inodes.insert(where.substr(colon + 1));
    }
    return inodes;
}

std::string inodeOf(const fs::path& path) {
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0 ? std::to_string(entry.st_ino) : "";
}

bool ownRegularFile(const fs::path& path) {
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode) && entry.st_nlink == 1;
}


class LockFileOnXTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ztest::installed(ztest::managerProgram(ztest::WindowManager::Openbox)))
            GTEST_SKIP() << "openbox is not installed";
        server = std::make_unique<ztest::XServer>("1280x1024x24", ztest::WindowManager::Openbox);
        ASSERT_FALSE(server->display.empty()) << "Xvfb did not start";
        ASSERT_TRUE(server->managerReady);
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = gametest::gameFolder("lock-" + name);
        outside = folder.dir / "outside";
        fs::create_directories(outside);
        std::ofstream(outside / "precious", std::ios::binary) << "a file outside every user folder";
    }

    // A user data folder of its own, with `make` putting what it wants at game.lock.
    fs::path userData(const std::string& name) {
        const fs::path data = folder.dir / ("user-data-" + name);
        fs::create_directories(userFolderIn(data));
        return data;
    }

    // Waits for the game on `data` to hold its lock file and show its title, and keeps the title.
    void waitForTitle(ztest::ExecutableChild& game, const fs::path& data, const fs::path& errors,
                      const std::string& shot) {
        const fs::path lock = userFolderIn(data) / "game.lock";
        Looker x(server->display);
        ASSERT_TRUE(x.open());
        Window window = 0;
        std::vector<unsigned long> pixels;
        int width = 0, height = 0;
        const bool up = waitFor(60.0, [&] {
            if (game.ended()) return true;
            if (!ownRegularFile(lock) || !lockedInodes(game.pid()).count(inodeOf(lock))) return false;
            for (Window own : x.windowsOf(game.pid()))
                if (x.windowClass(own) == "ZEMVO" && x.title(own) == gametest::kGameName) window = own;
            if (window) pixels = x.pixels(window, width, height);
            return std::set<unsigned long>(pixels.begin(), pixels.end()).size() > 100;
        });
        ASSERT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
        ASSERT_TRUE(up) << "the game did not come up holding its own lock file";
        gametest::savePixels(shot, pixels, width, height);
    }

    void endGame(ztest::ExecutableChild& game, const fs::path& errors) {
        ASSERT_TRUE(game.endWithSignal(SIGTERM, static_cast<std::uint32_t>(20000 * ztest::timeScale())));
        ASSERT_TRUE(WIFEXITED(game.status())) << "ended by signal " << WTERMSIG(game.status());
        EXPECT_EQ(WEXITSTATUS(game.status()), gametest::kStatusOk);
        // Nothing was worth a line: the lock was had.
        EXPECT_EQ(gametest::readFile(errors).find("game.lock"), std::string::npos) << gametest::readFile(errors);
    }

    std::unique_ptr<ztest::XServer> server;
    gametest::GameFolder folder;
    fs::path outside;
};

struct LinkCase {
    const char* name;
    const char* target;  // relative to the outside folder unless absolute
};

TEST_F(LockFileOnXTest, ALinkAtGameLockGivesWayToTheGamesOwnFileAndNothingOutsideChanges) {
    const LinkCase cases[] = {
        {"dangling", "made-by-no-one.lock"},
        {"dev-zero", "/dev/zero"},
        {"file-outside", "precious"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = userData(c.name);
        const fs::path lock = userFolderIn(data) / "game.lock";
        const fs::path target = c.target[0] == '/' ? fs::path(c.target) : outside / c.target;
        ASSERT_EQ(::symlink(target.c_str(), lock.c_str()), 0);
        const std::string before = ztest::folderSnapshot(outside);
        const std::string targetInode = inodeOf(target);
        const fs::path errors = folder.dir / (std::string(c.name) + "-stderr");

        ztest::ExecutableChild game(gameStart(folder, data, server->display, errors));
        ASSERT_GT(game.pid(), 0);
        waitForTitle(game, data, errors, std::string("lock-link-") + c.name + "-title");
        EXPECT_EQ(ztest::folderSnapshot(outside), before);
        EXPECT_FALSE(fs::exists(outside / "made-by-no-one.lock"));
        if (!targetInode.empty()) {
            EXPECT_FALSE(lockedInodes(game.pid()).count(targetInode)) << "the target is locked";
        }
        endGame(game, errors);
        EXPECT_EQ(ztest::folderSnapshot(outside), before);
    }
}

TEST_F(LockFileOnXTest, TwoUserFoldersWhoseGameLockLinkToOneTargetBothStart) {
    const fs::path target = outside / "shared.lock";
    const fs::path first = userData("first"), second = userData("second");
    ASSERT_EQ(::symlink(target.c_str(), (userFolderIn(first) / "game.lock").c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), (userFolderIn(second) / "game.lock").c_str()), 0);
    const std::string before = ztest::folderSnapshot(outside);

    const fs::path firstErrors = folder.dir / "first-stderr", secondErrors = folder.dir / "second-stderr";
    ztest::ExecutableChild one(gameStart(folder, first, server->display, firstErrors));
    ASSERT_GT(one.pid(), 0);
    waitForTitle(one, first, firstErrors, "lock-shared-target-first-title");
    ztest::ExecutableChild two(gameStart(folder, second, server->display, secondErrors));
    ASSERT_GT(two.pid(), 0);
    waitForTitle(two, second, secondErrors, "lock-shared-target-second-title");
    // Each on its own lock, and the first still playing.
    EXPECT_NE(inodeOf(userFolderIn(first) / "game.lock"), inodeOf(userFolderIn(second) / "game.lock"));
    EXPECT_FALSE(one.ended());
    EXPECT_EQ(ztest::folderSnapshot(outside), before);
    EXPECT_FALSE(fs::exists(target));
    endGame(two, secondErrors);
    endGame(one, firstErrors);
}

TEST_F(LockFileOnXTest, AFolderWithContentAtGameLockRefusesTheStartNamingIt) {
    // A short path, as a player's is: the box shows it on one line, and a box wider than the
    // test's screen could not be read back.
    char shortName[] = "/tmp/lock-XXXXXX";
    ASSERT_NE(::mkdtemp(shortName), nullptr);
    const fs::path data = shortName;
    struct Removed {
        fs::path path;
        ~Removed() { fs::remove_all(path); }
    } removed{data};
    fs::create_directories(userFolderIn(data));
    const fs::path lock = userFolderIn(data) / "game.lock";
    fs::create_directories(lock);
    std::ofstream(lock / "kept", std::ios::binary) << "the player's own";
    const std::string before = ztest::folderSnapshot(userFolderIn(data));
    const fs::path errors = folder.dir / "full-folder-stderr";

    Looker x(server->display);
    ASSERT_TRUE(x.open());
    const std::set<Window> clients = x.clients();
    ztest::ExecutableChild game(gameStart(folder, data, server->display, errors));
    ASSERT_GT(game.pid(), 0);
    const gametest::LoneBox shown =
        gametest::waitForLoneBox(x, clients, game.pid(), [&] { return game.ended(); }, 20.0);
    for (const std::string& what : shown.others) ADD_FAILURE() << "besides its box the game showed " << what;
    ASSERT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
    ASSERT_NE(shown.box, 0u) << "no box came up";
    gametest::savePixels("lock-full-folder-box", shown.pixels, shown.width, shown.height);
    int bx = 0, by = 0;
    ASSERT_TRUE(gametest::boxButtonMiddle(shown.pixels, shown.width, shown.height, bx, by))
        << "the box shows no button";
    ztest::xClick(server->display, shown.box, bx, by);
    ASSERT_TRUE(waitFor(10.0, [&] { return game.ended(); })) << "the game did not end once its box was answered";
    ASSERT_TRUE(WIFEXITED(game.status())) << "ended by signal " << WTERMSIG(game.status());
    EXPECT_EQ(WEXITSTATUS(game.status()), gametest::kStatusFailed);

    // One line, naming the folder in the way; the folder and all the user folder kept as they were.
    const std::string said = gametest::readFile(errors);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(lock.string() + " cannot be locked"), std::string::npos) << said;
    EXPECT_NE(said.find("does not start"), std::string::npos) << said;
    EXPECT_EQ(ztest::folderSnapshot(userFolderIn(data)), before);
    EXPECT_FALSE(fs::exists(userFolderIn(data) / "players.xml"));
}

}  // namespace
