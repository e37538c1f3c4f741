// The user folder's lock (plat::lockForProcess) over whatever stands at its name: the lock is
// always a regular file of the folder's own, opened without following a link, so nothing outside
// the folder is created, opened, changed or locked, two folders never share one lock, and a lock
// that cannot be had is said for what it is. Where the test runs as root, the cases of a file the
// game may not open, of another owner's file and of folders the game may not write run in a child
// that has become "nobody"; as another user they run as that user where they can be made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/PlatformFiles.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using plat::LockResult;

constexpr uid_t kNobody = 65534;

const char* resultName(LockResult result) {
    switch (result) {
        case LockResult::HELD: return "HELD";
        case LockResult::BUSY: return "BUSY";
        case LockResult::BLOCKED: return "BLOCKED";
        case LockResult::UNUSABLE: return "UNUSABLE";
    }
    return "?";
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
}


bool isRegularFile(const fs::path& path) {
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode) && entry.st_nlink == 1;
}

ino_t inodeOf(const fs::path& path) {
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0 ? entry.st_ino : 0;
}

// Whether another open of `path` could take its lock now: nobody holds it.
bool lockFree(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Whether this process holds a lock on `path`'s file (as /proc/locks lists it; -1 for any).
bool lockedBy(const fs::path& path, pid_t pid) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string where = ":" + std::to_string(file.st_ino);
    while (std::getline(locks, line)) {
        if (line.size() < where.size() || line.find(where + " ") == std::string::npos) continue;
        if (pid < 0 || line.find(" " + std::to_string(pid) + " ") != std::string::npos) return true;
    }
    return false;
}

class LockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root = ztest::freshTempDir("lock-" + name);
        outside = root / "outside";
        fs::create_directories(outside);
        writeFile(outside / "precious", "the bytes of a file outside the folder");
        fs::create_directories(outside / "a folder");
    }

    // A fresh user folder for one case.
    fs::path folder(const std::string& name) {
        const fs::path made = root / name;
        fs::create_directories(made);
        return made;
    }

    fs::path root;
    fs::path outside;
};

// What stands at game.lock, made by `make` in the folder; the game's own regular file takes its
// place in every case, held by this process, and nothing outside the folder changes.
struct ReplacedCase {
    const char* name;
    std::function<bool(const fs::path& lock, const fs::path& outside)> make;  // false: cannot be made here
};

TEST_F(LockTest, WhateverStandsAtTheNameGivesWayToTheGamesOwnRegularFileAndNothingOutsideChanges) {
    using Made = const fs::path&;
    auto linkTo = [](const fs::path& target, const fs::path& lock) {
        return ::symlink(target.c_str(), lock.c_str()) == 0;
    };
    const ReplacedCase cases[] = {
        {"nothing", [](Made, Made) { return true; }},
        {"dangling link out of the folder", [&](Made lock, Made out) { return linkTo(out / "made by no one", lock); }},
        {"dangling link into a missing folder", [&](Made lock, Made out) { return linkTo(out / "none" / "x", lock); }},
        {"link to /dev/zero", [&](Made lock, Made) { return linkTo("/dev/zero", lock); }},
        {"link to a file outside", [&](Made lock, Made out) { return linkTo(out / "precious", lock); }},
        {"link to a folder outside", [&](Made lock, Made out) { return linkTo(out / "a folder", lock); }},
        {"link to itself", [&](Made lock, Made) { return linkTo("game.lock", lock); }},
        {"second name of a file outside",
         [](Made lock, Made out) { return ::link((out / "precious").c_str(), lock.c_str()) == 0; }},
        {"FIFO", [](Made lock, Made) { return ::mkfifo(lock.c_str(), 0644) == 0; }},
        {"device", [](Made lock, Made) { return ::mknod(lock.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; }},
        {"empty folder", [](Made lock, Made) { return ::mkdir(lock.c_str(), 0755) == 0; }},
        {"own file of mode 000",
         [](Made lock, Made) {
             writeFile(lock, "", 0);
             return true;
         }},
    };
    const std::string before = ztest::folderSnapshot(outside);
    for (const ReplacedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path lock = folder(c.name) / "game.lock";
        if (!c.make(lock, outside)) {
            std::printf("%s cannot be made here (%s): left out\n", c.name, std::strerror(errno));
            continue;
        }
        int code = -1;
        EXPECT_STREQ(resultName(plat::lockForProcess(lock.string(), &code)), "HELD");
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(isRegularFile(lock));
        EXPECT_TRUE(lockedBy(lock, ::getpid()));
        // Taken again by the same process: still held, the same file.
        const ino_t held = inodeOf(lock);
        EXPECT_STREQ(resultName(plat::lockForProcess(lock.string())), "HELD");
        EXPECT_EQ(inodeOf(lock), held);
        EXPECT_FALSE(lockFree(lock));
        EXPECT_EQ(ztest::folderSnapshot(outside), before);
        EXPECT_TRUE(lockFree(outside / "precious"));
    }
}

TEST_F(LockTest, AFileOfAnEarlierRunIsKeptAndAHeldOneIsBusyNotReplaced) {
    const fs::path earlier = folder("earlier") / "game.lock";
    writeFile(earlier, "left by an earlier run");
    const ino_t before = inodeOf(earlier);
    EXPECT_STREQ(resultName(plat::lockForProcess(earlier.string())), "HELD");
    EXPECT_EQ(inodeOf(earlier), before);
    EXPECT_EQ(readAll(earlier), "left by an earlier run");

    // Another game's lock (another open of the file, as another process has).
    const fs::path theirs = folder("held") / "game.lock";
    writeFile(theirs, "");
    const int other = ::open(theirs.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    const ino_t held = inodeOf(theirs);
    int code = -1;
    EXPECT_STREQ(resultName(plat::lockForProcess(theirs.string(), &code)), "BUSY");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(inodeOf(theirs), held);
    ::close(other);
}

TEST_F(LockTest, TwoFoldersWhoseLocksLinkToOneTargetEachGetALockOfTheirOwn) {
    const fs::path target = outside / "shared.lock";
    for (bool targetExists : {false, true}) {
        SCOPED_TRACE(targetExists ? "the target there" : "the target missing");
        if (targetExists) writeFile(target, "shared");
        const std::string before = ztest::folderSnapshot(outside);
        const std::string tag = targetExists ? "-there" : "-missing";
        const fs::path first = folder("first" + tag) / "game.lock";
        const fs::path second = folder("second" + tag) / "game.lock";
        ASSERT_EQ(::symlink(target.c_str(), first.c_str()), 0);
        ASSERT_EQ(::symlink(target.c_str(), second.c_str()), 0);
        EXPECT_STREQ(resultName(plat::lockForProcess(first.string())), "HELD");
        // A second process on the other folder: a child, whose lock is its own.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(plat::lockForProcess(second.string()) == LockResult::HELD && isRegularFile(second) ? 0 : 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_NE(inodeOf(first), inodeOf(second));
        EXPECT_EQ(ztest::folderSnapshot(outside), before);
        EXPECT_FALSE(lockedBy(target, -1));
    }
}

TEST_F(LockTest, AFolderThatIsNotEmptyIsNamedAndKept) {
    const fs::path lock = folder("full") / "game.lock";
    fs::create_directories(lock);
    writeFile(lock / "inside", "kept");
    const std::string before = ztest::folderSnapshot(lock.parent_path());
    int code = 0;
    EXPECT_STREQ(resultName(plat::lockForProcess(lock.string(), &code)), "BLOCKED");
    EXPECT_EQ(code, EISDIR);
    EXPECT_EQ(ztest::folderSnapshot(lock.parent_path()), before);
}

// Games started at once on one folder whose game.lock is a link: exactly one holds the lock
// however their steps interleave (each removes what it finds, makes its file and locks it).
TEST_F(LockTest, GamesStartingAtOnceOnAFolderWithALinkThereNeverBothHoldIt) {
    constexpr int kRounds = 40, kGames = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const fs::path lock = folder("round-" + std::to_string(round)) / "game.lock";
        ASSERT_EQ(::symlink((outside / "none").c_str(), lock.c_str()), 0);
        int go[2], results[2], release[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(results), 0);
        ASSERT_EQ(::pipe(release), 0);
        std::vector<pid_t> games;
        for (int i = 0; i < kGames; ++i) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(go[1]);
                ::close(release[1]);
                char byte = 0;
                if (::read(go[0], &byte, 1) != 0) _exit(2);  // all start when the parent closes it
                byte = static_cast<char>(plat::lockForProcess(lock.string()));
                if (::write(results[1], &byte, 1) != 1) _exit(2);
                // Hold the lock until every game has tried.
                if (::read(release[0], &byte, 1) != 0) _exit(2);
                _exit(0);
            }
            games.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);
        ::close(results[1]);
        ::close(release[0]);
        std::map<LockResult, int> seen;
        for (int i = 0; i < kGames; ++i) {
            char byte = 0;
            ASSERT_EQ(::read(results[0], &byte, 1), 1);
            ++seen[static_cast<LockResult>(byte)];
        }
        ::close(release[1]);
        ::close(results[0]);
        for (pid_t child : games) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(seen[LockResult::HELD], 1);
        EXPECT_EQ(seen[LockResult::BUSY], kGames - 1);
        EXPECT_TRUE(isRegularFile(lock));
    }
}

// The cases that need two owners: made as root, tried by "nobody".
struct OwnerCase {
    const char* name;
    mode_t folderMode;     // the user folder, owned by `folderOwner`
    uid_t folderOwner;
    int fileMode;          // game.lock, a file of root's; -1: none
    const char* result;
    int code;
    bool replaced;         // the file at game.lock afterwards is nobody's own
};

TEST_F(LockTest, FilesTheGameMayNotOpenAreReplacedAndAFolderItMayNotWriteIsSaidSo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of another owner";
    const OwnerCase cases[] = {
        // In the player's own folder a file of root's that the player may not open goes.
        {"root's file of mode 000", 0755, kNobody, 0000, "HELD", 0, true},
        {"root's file of mode 600", 0755, kNobody, 0600, "HELD", 0, true},
        // One the player may read is locked as it is: a game of root's on the folder would hold it.
        {"root's readable file", 0755, kNobody, 0644, "HELD", 0, false},
        // A folder the player may not write: nothing can be saved there either.
        {"root's folder, no lock file", 0755, 0, -1, "UNUSABLE", EACCES, false},
        {"root's folder, a file of mode 000", 0755, 0, 0000, "UNUSABLE", EACCES, false},
        // A folder the player may write but whose sticky bit keeps root's file there.
        {"root's sticky folder, a file of mode 000", 01777, 0, 0000, "BLOCKED", EPERM, false},
    };
    ::chmod(root.c_str(), 0755);
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path user = folder(c.name);
        const fs::path lock = user / "game.lock";
        if (c.fileMode >= 0) writeFile(lock, "root's", static_cast<mode_t>(c.fileMode));
        ASSERT_EQ(::chown(user.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(user.c_str(), c.folderMode), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(100);
            int code = 0;
            const LockResult result = plat::lockForProcess(lock.string(), &code);
            struct stat entry {};
            const bool own = ::lstat(lock.c_str(), &entry) == 0 && S_ISREG(entry.st_mode) && entry.st_uid == kNobody;
            const bool same = std::string(resultName(result)) == c.result && code == c.code && own == c.replaced;
            if (!same)
                std::fprintf(stderr, "%s: %s, code %d (%s), nobody's own file there: %d\n", c.name, resultName(result),
                             code, std::strerror(code), own);
            _exit(same ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 100) << "could not become nobody";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        if (c.fileMode >= 0 && !c.replaced) {
            EXPECT_EQ(readAll(lock), "root's");
        }
    }
}

}  // namespace
