#include "engine/gamedata/profiles/ZCPlayerManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>

#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/gamedata/profiles/ZIPlayerManagerDelegate.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WaitedFifo.h"
#include "tests/support/TimeLimits.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Which file is at `path` (a save puts a new one in place).
ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

struct RecordingDelegate : ZIPlayerManagerDelegate {
    void currentPlayerChanged(ZCPlayerManager*, ZCPlayer* player) override {
        heard.push_back(L"current " + (player ? player->name : L"(none)"));
    }
    void playersLoaded(ZCPlayerManager*) override { heard.push_back(L"loaded"); }
    std::vector<std::wstring> heard;
};

ZCPlayer* newPlayer(const std::wstring& name, float sound = 0.8f, float music = 0.5f) {
    auto* player = new ZCPlayer;
    player->name = name;
    player->soundVolume = sound;
    player->musicVolume = music;
    return player;
}

class PlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The user folder as the game builds it: the data home, then company and product.
        home = ztest::freshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        folder = (home / "Company" / "Product").string() + "/";
        file = fs::path(folder) / "players.xml";
    }

    fs::path home;
    std::string folder;
    fs::path file;
};

TEST_F(PlayerManagerTest, SavesEveryPlayerInListOrderWithTheCurrentName) {
    ZCPlayerManager manager;
    EXPECT_FALSE(manager.loadPlayers(folder));  // the first run
    manager.players.push_back(newPlayer(L"Anna"));
    manager.players.push_back(newPlayer(L"Bob", 1.0f, 0.0f));
    manager.selectByName(L"Anna");
    ASSERT_TRUE(manager.save(folder));  // makes Company/Product first
    EXPECT_EQ(readText(file),
              "<?xml version=\"1.0\"?>\n"
              "<Players current=\"Anna\">\n"
              "\t<player name=\"Anna\" sound_volume=\"0.8\" music_volume=\"0.5\" passed_tutorial=\"false\" "
              "game_cursor=\"true\">\n"
              "\t\t<playeritems />\n"
              "\t</player>\n"
              "\t<player name=\"Bob\" sound_volume=\"1\" music_volume=\"0\" passed_tutorial=\"false\" "
              "game_cursor=\"true\">\n"
              "\t\t<playeritems />\n"
              "\t</player>\n"
              "</Players>\n");
}

TEST_F(PlayerManagerTest, ReadsBackWhatItSaved) {
    {
        ZCPlayerManager manager;
        manager.loadPlayers(folder);
        manager.players.push_back(newPlayer(L"Anna"));
        manager.players.push_back(newPlayer(L"Bob"));
        manager.players.back()->items["life"] = 3;
        manager.selectByName(L"Bob");
        ASSERT_TRUE(manager.save(folder));
    }
    ZCPlayerManager manager;
    RecordingDelegate delegate;
    manager.delegate = &delegate;
    ASSERT_TRUE(manager.loadPlayers(folder));
    EXPECT_EQ(manager.playerNames(), (std::vector<std::wstring>{L"Anna", L"Bob"}));
    ASSERT_NE(manager.current, nullptr);
    EXPECT_EQ(manager.current->name, L"Bob");
    EXPECT_EQ(manager.current->itemCount("life"), 3);
    // The first player is selected as it is read, the file's current one after the list.
    EXPECT_EQ(delegate.heard, (std::vector<std::wstring>{L"current Anna", L"loaded", L"current Bob"}));
}

TEST_F(PlayerManagerTest, CurrentPlayerWhenTheFileNamesNoneOrNobody) {
    for (const char* current : {"", "Nobody"}) {
        SCOPED_TRACE(current);
        writeText(file, std::string("<Players current='") + current +
                            "'><player name='First'/><player name='Second'/></Players>");
        ZCPlayerManager manager;
        ASSERT_TRUE(manager.loadPlayers(folder));
        ASSERT_NE(manager.current, nullptr);
        EXPECT_EQ(manager.current->name, L"First");
    }
}

TEST_F(PlayerManagerTest, NamesAreExactKeys) {
    writeText(file,
              "<Players current='a'><player name='A' sound_volume='0.1'/><player name='a'/>"
              "<player name='A' sound_volume='0.9'/></Players>");
    ZCPlayerManager manager;
    ASSERT_TRUE(manager.loadPlayers(folder));
    EXPECT_EQ(manager.playerNames(), (std::vector<std::wstring>{L"A", L"a"}));
    EXPECT_FLOAT_EQ(manager.findPlayer(L"A")->soundVolume, 0.1f);  // the first "A" wins
    EXPECT_EQ(manager.current, manager.findPlayer(L"a"));
    EXPECT_EQ(manager.findPlayer(L"á"), nullptr);
}

// Only "player" elements are players: other elements below the root, alone or holding players
// of their own, are skipped with one line on stderr, so a file of nothing else has no players
// (the game then starts as on the first run) and no player without a name is ever saved.
TEST_F(PlayerManagerTest, ElementsThatAreNoPlayerAreSkippedAndSaid) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::wstring> names;
        const char* said;  // in the one line on stderr
    };
    const Case cases[] = {
        {"other elements beside a player",
         "<Players current='Player'><a/><player name='Anna'/><b><player name='Player'/></b></Players>", {L"Anna"},
         "skipped 2 elements that are no player, the first <a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        writeText(file, c.text);
        ZCPlayerManager manager;
        RecordingDelegate delegate;
        manager.delegate = &delegate;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(manager.loadPlayers(folder));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, folder + "players.xml: " + c.said + "\n");
        EXPECT_EQ(manager.playerNames(), c.names);
        EXPECT_EQ(manager.findPlayer(L""), nullptr);
        if (c.names.empty()) {
            EXPECT_EQ(manager.current, nullptr);
            EXPECT_EQ(delegate.heard, (std::vector<std::wstring>{L"loaded"}));
        } else {
            ASSERT_NE(manager.current, nullptr);
            EXPECT_EQ(manager.current->name, c.names.front());
        }
        ASSERT_TRUE(manager.save(folder));
        EXPECT_EQ(readText(file).find("name=\"\""), std::string::npos) << readText(file);
    }
}

// A file whose elements are all no player (players in a form the game does not read: another
// case, a namespace, a player inside another element) is no players' file the game could read:
// it is kept aside as a damaged one, byte for byte, and the backup is read when there is one. A
// file with no element at all is an empty list of players.
TEST_F(PlayerManagerTest, AFileOfElementsOfWhichNoneIsAPlayerIsKeptAsDamaged) {
    const std::string backupText = "<Players current='Anna'><player name='Anna'/></Players>";
    const char* const shapes[] = {
        "<Players current='Anna'><Player name='Anna'/></Players>",
        "<Players current='Anna' xmlns:x='urn:x'><x:player name='Anna'/></Players>",
        "<Players current='Anna'><group><player name='Anna'/></group></Players>",
        "<Players current='Anna'><a/></Players>",
    };
    for (const char* text : shapes) {
        for (const bool withBackup : {false, true}) {
            SCOPED_TRACE(std::string(text) + (withBackup ? " with a backup" : ""));
            fs::remove_all(folder);
            writeText(file, text);
            if (withBackup) writeText(fs::path(folder) / "players.xml.bak", backupText);
            ZCPlayerManager manager;
            testing::internal::CaptureStderr();
            EXPECT_EQ(manager.loadPlayers(folder), withBackup);
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find("it was kept as " + folder + "players.xml.corrupt"), std::string::npos) << said;
            EXPECT_EQ(manager.loadResult(),
                      withBackup ? ZCPlayerManager::LoadResult::RESTORED : ZCPlayerManager::LoadResult::AFRESH);
            EXPECT_EQ(manager.keptAs(), folder + "players.xml.corrupt");
            EXPECT_EQ(readText(fs::path(folder) / "players.xml.corrupt"), text);
            EXPECT_EQ(manager.playerNames(), withBackup ? std::vector<std::wstring>{L"Anna"} : std::vector<std::wstring>{});
            // The first save writes beside the kept file, never over it.
            ASSERT_TRUE(manager.save(folder));
            EXPECT_EQ(readText(fs::path(folder) / "players.xml.corrupt"), text);
        }
    }
    for (const char* empty : {"<Players current=''/>", "<Players current=''>  <!-- none yet -->  </Players>"}) {
        SCOPED_TRACE(empty);
        fs::remove_all(folder);
        writeText(file, empty);
        ZCPlayerManager manager;
        EXPECT_TRUE(manager.loadPlayers(folder));
        EXPECT_EQ(manager.loadResult(), ZCPlayerManager::LoadResult::READ);
        EXPECT_TRUE(manager.players.empty());
        EXPECT_FALSE(fs::exists(fs::path(folder) / "players.xml.corrupt"));
    }
}

TEST_F(PlayerManagerTest, SelectingAndRemoving) {
    ZCPlayerManager manager;
    RecordingDelegate delegate;
    manager.delegate = &delegate;
    manager.players.push_back(newPlayer(L"A"));
    manager.players.push_back(newPlayer(L"B"));
    manager.players.push_back(newPlayer(L"C"));
    EXPECT_FALSE(manager.selectByName(L"b"));
    EXPECT_EQ(manager.current, nullptr);
    EXPECT_TRUE(manager.selectPlayer(manager.players[1]));
    EXPECT_EQ(manager.current->name, L"B");
    EXPECT_FALSE(manager.removePlayer(L"D"));
    EXPECT_TRUE(manager.removePlayer(L"B"));
    EXPECT_EQ(manager.current, nullptr);
    EXPECT_EQ(manager.playerNames(), (std::vector<std::wstring>{L"A", L"C"}));
    EXPECT_EQ(delegate.heard, (std::vector<std::wstring>{L"current B"}));
}

TEST_F(PlayerManagerTest, NeverWritesBeforeThePlayersWereRead) {
    writeText(file, "<Players current='Anna'><player name='Anna'/></Players>");
    ZCPlayerManager manager;  // loading failed before the players were read
    EXPECT_FALSE(manager.save(folder));
    EXPECT_EQ(readText(file), "<Players current='Anna'><player name='Anna'/></Players>");
}

TEST_F(PlayerManagerTest, KeepsThePreviousFileAsBackup) {
    ZCPlayerManager manager;
    manager.loadPlayers(folder);
    manager.players.push_back(newPlayer(L"Anna"));
    ASSERT_TRUE(manager.save(folder));
    const std::string first = readText(file);
    manager.players.push_back(newPlayer(L"Bob"));
    ASSERT_TRUE(manager.save(folder));
    EXPECT_EQ(readText(fs::path(folder) / "players.xml.bak"), first);
    EXPECT_NE(readText(file), first);
    EXPECT_FALSE(fs::exists(fs::path(folder) / "players.xml.tmp"));
}

// A save with nothing new since the last one writes nothing: the backup stays the file before,
// and a file removed meanwhile is written again.
TEST_F(PlayerManagerTest, ASaveOfWhatWasSavedWritesNothing) {
    ZCPlayerManager manager;
    manager.loadPlayers(folder);
    manager.players.push_back(newPlayer(L"Anna"));
    ASSERT_TRUE(manager.save(folder));
    const std::string first = readText(file);
    manager.players.push_back(newPlayer(L"Bob"));
    ASSERT_TRUE(manager.save(folder));
    const std::string second = readText(file);
    const auto written = fs::last_write_time(file);
    ASSERT_TRUE(manager.save(folder));
    EXPECT_EQ(readText(fs::path(folder) / "players.xml.bak"), first);
    EXPECT_EQ(fs::last_write_time(file), written);
    fs::remove(file);
    ASSERT_TRUE(manager.save(folder));
    EXPECT_EQ(readText(file), second);
}

// players.xml changed by another hand after the last save: cut to half its bytes, replaced by
// another player's file (moved over it, or written over it in place to the same size), or
// removed. The next save with nothing new writes the game's own players again; a file left alone
// is not written at all.
TEST_F(PlayerManagerTest, ASaveWithNothingNewWritesAgainAFileChangedSinceTheLastSave) {
    // Another player's file, the size of this one's.
    const std::string otherFolder = (home / "Other").string() + "/";
    {
        ZCPlayerManager other;
        other.loadPlayers(otherFolder);
        other.players.push_back(newPlayer(L"Bobo"));
        other.players.back()->items["money"] = 300;
        other.selectByName(L"Bobo");
        ASSERT_TRUE(other.save(otherFolder));
    }
    const std::string otherText = readText(fs::path(otherFolder) / "players.xml");
    const fs::path otherCopy = home / "other-copy.xml";
    struct Case {
        const char* what;
        void (*change)(const fs::path& file, const std::string& other, const fs::path& otherCopy);
        bool written;  // the save writes the file
    };
    const Case cases[] = {
        {"cut in half",
         [](const fs::path& f, const std::string&, const fs::path&) { fs::resize_file(f, fs::file_size(f) / 2); },
         true},
        {"another player's file moved over it",
         [](const fs::path& f, const std::string& other, const fs::path& copy) {
             writeText(copy, other);
             fs::rename(copy, f);
         },
         true},
        {"another player's file written over it in place",
         [](const fs::path& f, const std::string& other, const fs::path&) {
             std::ofstream(f, std::ios::binary | std::ios::in | std::ios::out) << other;
         },
         true},
        {"removed", [](const fs::path& f, const std::string&, const fs::path&) { fs::remove(f); }, true},
        {"untouched", [](const fs::path&, const std::string&, const fs::path&) {}, false},
    };
    const fs::path backup = fs::path(folder) / "players.xml.bak";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        ZCPlayerManager manager;
        manager.loadPlayers(folder);
        manager.players.push_back(newPlayer(L"Anna"));
        manager.selectByName(L"Anna");
        ASSERT_TRUE(manager.save(folder));
        manager.players.back()->items["money"] = 100;  // a win, saved
        ASSERT_TRUE(manager.save(folder));
        const std::string saved = readText(file);
        ASSERT_EQ(saved.size(), otherText.size());
        const std::string backupBefore = readText(backup);
        const ino_t inode = inodeOf(file);

        c.change(file, otherText, otherCopy);
        ASSERT_EQ(fs::exists(file) && readText(file) == saved, !c.written);
        ASSERT_TRUE(manager.save(folder));  // nothing new since the last save

        EXPECT_EQ(readText(file), saved);
        // The next start reads the game's own players from players.xml itself.
        ZCPlayerManager next;
        testing::internal::CaptureStderr();
        next.loadPlayers(folder);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(next.loadResult(), ZCPlayerManager::LoadResult::READ);
        EXPECT_EQ(next.playerNames(), (std::vector<std::wstring>{L"Anna"}));
        const ZCPlayer* anna = next.findPlayer(L"Anna");
        EXPECT_EQ(anna ? anna->itemCount("money") : -1, 100);
        if (!c.written) {
            EXPECT_EQ(inodeOf(file), inode);  // the file the last save put there
            EXPECT_EQ(readText(backup), backupBefore);
        }
    }
}

// A save that fails part-way (the temporary file cannot be made, or the disk fills while it is
// written) reports the failure and leaves the previous file whole.
TEST_F(PlayerManagerTest, AFailedSaveLeavesThePreviousFileWhole) {
    const fs::path temporary = fs::path(folder) / "players.xml.tmp";
    for (const bool diskFull : {false, true}) {
        SCOPED_TRACE(diskFull ? "disk full while writing" : "temporary file cannot be created");
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::optional<ztest::SmallDisk> disk;
        if (diskFull) {
            disk.emplace(folder);
            if (!disk->mounted()) GTEST_SKIP() << disk->why();
        }
        ZCPlayerManager manager;
        manager.loadPlayers(folder);
        manager.players.push_back(newPlayer(L"Anna"));
        ASSERT_TRUE(manager.save(folder));
        const std::string before = readText(file);
        if (diskFull)
            ASSERT_TRUE(ztest::SmallDisk::fill(folder));
        else
            fs::create_directories(temporary / "in-the-way");
        manager.players.push_back(newPlayer(L"Bob"));
        testing::internal::CaptureStderr();
        int code = 0;
        EXPECT_FALSE(manager.save(folder, &code));
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("players.xml"), std::string::npos) << report;
        EXPECT_EQ(code, diskFull ? ENOSPC : EISDIR);
        EXPECT_EQ(readText(file), before);
    }
}

// Whatever stands at the temporary file's name (left by another tool or made by hand) neither
// makes the save wait nor takes its bytes: a FIFO nobody reads, a link to a device or to a file
// of the player's, an empty folder or a file a crash left are replaced by the game's own file,
// and the save works at once. A folder with something in it, and a folder in place of
// players.xml itself, fail the save naming that folder as what is in the way.
TEST_F(PlayerManagerTest, NothingAtTheTemporaryNameBlocksTheSaveOrIsWrittenThrough) {
    const fs::path temporary = fs::path(folder) / "players.xml.tmp";
    const fs::path mine = home / "notes.txt";
    std::unique_ptr<ztest::WaitedFifo> fifo;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* inTheWay;  // "" when the save works
    };
    const Case cases[] = {
        // A save that waited in its open is let go after a while, to fail rather than hang.
        {"fifo", [&] { fifo = std::make_unique<ztest::WaitedFifo>(temporary, ztest::scaledLimitMs(3000), true); }, ""},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", temporary); }, ""},
        {"link to /dev/full", [&] { fs::create_symlink("/dev/full", temporary); }, ""},
        {"link to a file of the player's", [&] { fs::create_symlink(mine, temporary); }, ""},
        {"dangling link", [&] { fs::create_symlink(home / "nowhere", temporary); }, ""},
        {"empty folder", [&] { fs::create_directories(temporary); }, ""},
        {"file left by a crash", [&] { writeText(temporary, "<Players current='Ha"); }, ""},
        {"folder with a file", [&] { writeText(temporary / "kept.txt", "mine"); }, "players.xml.tmp"},
        {"folder as players.xml",
         [&] {
             fs::remove(file);
             writeText(file / "kept.txt", "mine");
         },
         "players.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        writeText(mine, "the player's own notes");
        ZCPlayerManager manager;
        manager.loadPlayers(folder);
        manager.players.push_back(newPlayer(L"Anna"));
        ASSERT_TRUE(manager.save(folder));
        c.prepare();
        manager.players.push_back(newPlayer(L"Bob"));
        int code = 0;
        std::string inTheWay = "(unset)";
        testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        const bool saved = manager.save(folder, &code, &inTheWay);
        const double seconds = ztest::secondsSince(start);
        testing::internal::GetCapturedStderr();
        EXPECT_LT(seconds * 1000.0, ztest::scaledLimitMs(1000));
        if (fifo) {
            EXPECT_FALSE(fifo->releasedAReader()) << "the save waited in its open of the FIFO";
        }
        fifo.reset();
        EXPECT_EQ(readText(mine), "the player's own notes");
        if (std::string(c.inTheWay).empty()) {
            EXPECT_TRUE(saved);
            EXPECT_EQ(inTheWay, "");
            EXPECT_NE(readText(file).find("Bob"), std::string::npos);
            EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(code, EISDIR);
            EXPECT_EQ(inTheWay, folder + c.inTheWay);
            EXPECT_EQ(readText(fs::path(folder) / c.inTheWay / "kept.txt"), "mine");
        }
    }
}

// The file on disk holds what a save would write (from this run or an earlier one): the save
// writes nothing, so it works on a full disk too; a save of anything new fails there.
TEST_F(PlayerManagerTest, ASaveOfWhatTheFileHoldsWorksOnAFullDisk) {
    fs::create_directories(folder);
    ztest::SmallDisk disk(folder);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    {
        ZCPlayerManager earlier;
        earlier.loadPlayers(folder);
        earlier.players.push_back(newPlayer(L"Anna"));
        earlier.selectByName(L"Anna");
        ASSERT_TRUE(earlier.save(folder));
    }
    const std::string saved = readText(file);
    ASSERT_TRUE(ztest::SmallDisk::fill(folder));
    ZCPlayerManager manager;
    ASSERT_TRUE(manager.loadPlayers(folder));
    EXPECT_TRUE(manager.save(folder));
    EXPECT_EQ(readText(file), saved);
    EXPECT_FALSE(fs::exists(fs::path(folder) / "players.xml.bak"));
    manager.players.push_back(newPlayer(L"Bob"));
    testing::internal::CaptureStderr();
    int code = 0;
    EXPECT_FALSE(manager.save(folder, &code));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, ENOSPC);
    EXPECT_EQ(readText(file), saved);
}

namespace {

// The bytes this process has read through read() and its kin so far.
long long bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

// A file of `size` zero bytes that takes no room on the disk.
void writeSparse(const fs::path& path, std::uintmax_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).close();
    fs::resize_file(path, size);
}

}  // namespace

// A players.xml far larger than any the game writes, put in place of the game's after its last
// save: the next save with nothing new writes the game's players again without reading it. At a
// start, one past the largest size read is kept aside as damaged without being read.
TEST_F(PlayerManagerTest, AFileFarLargerThanTheGamesIsNeverRead) {
    ZCPlayerManager manager;
    manager.loadPlayers(folder);
    manager.players.push_back(newPlayer(L"Anna"));
    ASSERT_TRUE(manager.save(folder));
    const std::string saved = readText(file);
    const std::uintmax_t sizes[] = {std::uintmax_t{2} << 30, saved.size() + 1};
    for (const std::uintmax_t size : sizes) {
        SCOPED_TRACE(size);
        writeSparse(file, size);
        const long long before = bytesReadSoFar();
        ASSERT_TRUE(manager.save(folder));
        EXPECT_LT(bytesReadSoFar() - before, 1 << 20);
        EXPECT_EQ(readText(file), saved);
    }
    for (const std::uintmax_t size : {std::uintmax_t{kSavedFileLimit} + 1, std::uintmax_t{2} << 30}) {
        SCOPED_TRACE(size);
        fs::remove_all(folder);
        writeSparse(file, size);
        ZCPlayerManager next;
        testing::internal::CaptureStderr();
        const long long before = bytesReadSoFar();
        EXPECT_FALSE(next.loadPlayers(folder));
        EXPECT_LT(bytesReadSoFar() - before, 1 << 20);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("players.xml.corrupt"), std::string::npos) << said;
        EXPECT_EQ(next.loadResult(), ZCPlayerManager::LoadResult::AFRESH);
        EXPECT_EQ(fs::file_size(fs::path(folder) / "players.xml.corrupt"), size);
    }
}

TEST_F(PlayerManagerTest, AFolderThatCannotBeMadeFailsTheSave) {
    writeText(home / "blocked", "a file where the folder should be");
    ZCPlayerManager manager;
    manager.loadPlayers((home / "blocked" / "Product").string() + "/");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.save((home / "blocked" / "Product").string() + "/"));
    testing::internal::GetCapturedStderr();
}

// A players.xml that exists but cannot be read is not the first run: it is moved aside, kept
// byte for byte, and the next save does not reach it.
TEST_F(PlayerManagerTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
    const std::string good = "<Players current='Anna'><player name='Anna' sound_volume='0.5'/></Players>";
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"junk", "\x01\x02\x03 not xml"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut before the root ends", good.substr(0, good.size() - 3)},
        {"declaration only", "<?xml version=\"1.0\"?>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        writeText(file, c.content);
        ZCPlayerManager manager;
        RecordingDelegate delegate;
        manager.delegate = &delegate;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(manager.loadPlayers(folder));
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find("players.xml.corrupt"), std::string::npos) << warning;
        EXPECT_TRUE(manager.players.empty());
        EXPECT_EQ(delegate.heard, (std::vector<std::wstring>{L"loaded"}));
        EXPECT_EQ(readText(fs::path(folder) / "players.xml.corrupt"), c.content);
        // The game starts fresh; its first save writes a new file beside the kept one.
        manager.players.push_back(newPlayer(L"New"));
        EXPECT_TRUE(manager.save(folder));
        EXPECT_EQ(readText(fs::path(folder) / "players.xml.corrupt"), c.content);
        EXPECT_NE(readText(file).find("New"), std::string::npos);
    }
}

// A players.xml that is no regular file (a FIFO nobody writes to, a folder) is damaged, found so
// at once: it is kept aside and the players come from the backup, which is read as a file.
TEST_F(PlayerManagerTest, APlayersFileThatIsNoRegularFileIsDamagedAtOnce) {
    const std::string backupText = "<Players current='Bob'><player name='Anna'/><player name='Bob'/></Players>";
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeText(fs::path(folder) / "players.xml.bak", backupText);
        std::unique_ptr<ztest::WaitedFifo> fifo;
        if (std::string(kind) == "fifo") {
            fifo = std::make_unique<ztest::WaitedFifo>(file, 3000);
            ASSERT_TRUE(fifo->made());
        } else {
            fs::create_directories(file / "inside");
        }
        ZCPlayerManager manager;
        const auto start = std::chrono::steady_clock::now();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(manager.loadPlayers(folder));
        testing::internal::GetCapturedStderr();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(ztest::scaledLimitMs(1000)));
        EXPECT_EQ(manager.loadResult(), ZCPlayerManager::LoadResult::RESTORED);
        EXPECT_EQ(manager.playerNames(), (std::vector<std::wstring>{L"Anna", L"Bob"}));
        const fs::path kept = fs::path(folder) / "players.xml.corrupt";
        EXPECT_EQ(manager.keptAs(), kept.string());
        EXPECT_EQ(fs::is_directory(kept), std::string(kind) == "folder");
        EXPECT_TRUE(manager.save(folder));
        EXPECT_NE(readText(file).find("Bob"), std::string::npos);
        if (fifo) {
            EXPECT_FALSE(fifo->releasedAReader());
        }
    }
}

TEST_F(PlayerManagerTest, ASecondUnreadableFileDoesNotReplaceTheFirstKeptOne) {
    testing::internal::CaptureStderr();
    writeText(file, "first broken");
    ZCPlayerManager().loadPlayers(folder);
    writeText(file, "second broken");
    ZCPlayerManager().loadPlayers(folder);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readText(fs::path(folder) / "players.xml.corrupt"), "first broken");
    EXPECT_EQ(readText(fs::path(folder) / "players.xml.corrupt.2"), "second broken");
}

TEST_F(PlayerManagerTest, AMissingFileIsTheFirstRun) {
    ZCPlayerManager manager;
    RecordingDelegate delegate;
    manager.delegate = &delegate;
    EXPECT_FALSE(manager.loadPlayers(folder));
    EXPECT_TRUE(manager.playersLoaded());
    EXPECT_EQ(delegate.heard, (std::vector<std::wstring>{L"loaded"}));
    EXPECT_FALSE(fs::exists(fs::path(folder) / "players.xml.corrupt"));
    EXPECT_TRUE(manager.save(folder));
    EXPECT_TRUE(fs::exists(file));
}

// players.xml missing or unreadable beside its backup: the players come from the backup, the
// damaged file is kept, and the backup stays until a save of the restored players has worked.
TEST_F(PlayerManagerTest, TheBackupIsReadWhenPlayersXmlIsNotAndKeptUntilASaveWorked) {
    const std::string backupText = "<Players current='Bob'><player name='Anna'/><player name='Bob'/></Players>";
    using Result = ZCPlayerManager::LoadResult;
    struct Case {
        const char* what;
        const char* players;  // null: no players.xml
        const char* backup;   // null: no players.xml.bak
        Result result;
        std::vector<std::wstring> names;
        bool kept;  // the damaged players.xml is kept as players.xml.corrupt
    };
    const Case cases[] = {
        {"damaged beside a good backup", "<Players><player name='Anna'", backupText.c_str(), Result::RESTORED,
         {L"Anna", L"Bob"}, true},
        {"missing beside a good backup", nullptr, backupText.c_str(), Result::RESTORED, {L"Anna", L"Bob"}, false},
        {"damaged beside a damaged backup", "junk", "<Players>", Result::AFRESH, {}, true},
        {"damaged without a backup", "junk", nullptr, Result::AFRESH, {}, true},
        // XML of another kind is no players file, whatever its children.
        {"another root beside a good backup", "<foo><bar/></foo>", backupText.c_str(), Result::RESTORED,
         {L"Anna", L"Bob"}, true},
        {"another root without a backup", "<foo><player name='Anna'/></foo>", nullptr, Result::AFRESH, {}, true},
        {"missing without a backup", nullptr, nullptr, Result::FIRST_RUN, {}, false},
        {"readable", backupText.c_str(), "<Players><player name='Old'/></Players>", Result::READ, {L"Anna", L"Bob"},
         false},
    };
    const fs::path backup = fs::path(folder) / "players.xml.bak";
    const fs::path corrupt = fs::path(folder) / "players.xml.corrupt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.players) writeText(file, c.players);
        if (c.backup) writeText(backup, c.backup);
        ZCPlayerManager manager;
        RecordingDelegate delegate;
        manager.delegate = &delegate;
        testing::internal::CaptureStderr();
        EXPECT_EQ(manager.loadPlayers(folder), !c.names.empty());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(manager.loadResult(), c.result);
        EXPECT_EQ(manager.playerNames(), c.names);
        EXPECT_EQ(delegate.heard.back(), c.names.empty() ? L"loaded" : L"current Bob");
        EXPECT_EQ(fs::exists(corrupt), c.kept);
        EXPECT_EQ(manager.keptAs(), c.kept ? corrupt.string() : "");
        if (c.kept) {
            EXPECT_EQ(readText(corrupt), c.players);
        }

        manager.players.push_back(newPlayer(L"Cleo"));
        ASSERT_TRUE(manager.save(folder));
        const std::string firstSave = readText(file);
        if (c.result != Result::READ) {
            // The first save after a start without a readable players.xml keeps the backup; one
            // that could not be read either is kept aside.
            if (c.backup) {
                EXPECT_EQ(readText(c.result == Result::AFRESH ? fs::path(folder) / "players.xml.bak.corrupt" : backup),
                          c.backup);
            }
            // The next save with something new makes the first the backup.
            manager.players.push_back(newPlayer(L"Dora"));
            ASSERT_TRUE(manager.save(folder));
            EXPECT_EQ(readText(backup), firstSave);
        }
        if (c.kept) {
            EXPECT_EQ(readText(corrupt), c.players);
        }
    }
}

// players.xml damaged or missing beside a backup that cannot be read (what is no regular file, a
// damaged copy, a file the game may not open): the backup is moved aside with why it was not read,
// and two saves later its bytes are still in the folder. A missing players.xml beside it is no
// first run.
TEST_F(PlayerManagerTest, ABackupThatCannotBeReadIsKeptAsideWithWhy) {
    using Result = ZCPlayerManager::LoadResult;
    enum class Kind { FIFO, FOLDER, DAMAGED, NO_PERMISSION };
    struct Case {
        const char* what;
        bool damagedPlayers;  // else missing
        Kind kind;
        int errorCode;
    };
    const Case cases[] = {
        {"fifo beside a damaged file", true, Kind::FIFO, EINVAL},
        {"folder beside a damaged file", true, Kind::FOLDER, EINVAL},
        {"damaged beside a damaged file", true, Kind::DAMAGED, 0},
        {"no permission beside a damaged file", true, Kind::NO_PERMISSION, EACCES},
        {"fifo beside no file", false, Kind::FIFO, EINVAL},
        {"damaged beside no file", false, Kind::DAMAGED, 0},
    };
    const fs::path backup = fs::path(folder) / "players.xml.bak";
    const fs::path kept = fs::path(folder) / "players.xml.bak.corrupt";
    const std::string damagedBackup = "<Players><player name='Anna' stars";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Root opens a file of mode 000 all the same.
        if (c.kind == Kind::NO_PERMISSION && ::geteuid() == 0) continue;
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.damagedPlayers) writeText(file, "<Players><player name=");
        std::unique_ptr<ztest::WaitedFifo> fifo;
        switch (c.kind) {
            case Kind::FIFO:
                fifo = std::make_unique<ztest::WaitedFifo>(backup, 3000);
                ASSERT_TRUE(fifo->made());
                break;
            case Kind::FOLDER: writeText(backup / "inside", "mine"); break;
            case Kind::DAMAGED: writeText(backup, damagedBackup); break;
            case Kind::NO_PERMISSION:
                writeText(backup, "<Players><player name='Anna'/></Players>");
                fs::permissions(backup, fs::perms::none);
                break;
        }
        ZCPlayerManager manager;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(manager.loadPlayers(folder));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("players.xml.bak cannot be read"), std::string::npos) << said;
        EXPECT_NE(said.find("kept as " + kept.string()), std::string::npos) << said;
        EXPECT_EQ(manager.loadResult(), Result::AFRESH);
        EXPECT_TRUE(manager.unreadBackup().unread);
        EXPECT_EQ(manager.unreadBackup().errorCode, c.errorCode);
        EXPECT_EQ(manager.unreadBackup().keptAs, kept.string());
        EXPECT_TRUE(manager.playersLoaded());
        // Two saves that differ: the second makes the first the new backup.
        manager.players.push_back(newPlayer(L"Cleo"));
        ASSERT_TRUE(manager.save(folder));
        manager.players.push_back(newPlayer(L"Dora"));
        ASSERT_TRUE(manager.save(folder));
        EXPECT_NE(readText(backup).find("Cleo"), std::string::npos);
        switch (c.kind) {
            case Kind::FIFO: EXPECT_TRUE(fs::is_fifo(kept)); break;
            case Kind::FOLDER: EXPECT_EQ(readText(kept / "inside"), "mine"); break;
            case Kind::DAMAGED: EXPECT_EQ(readText(kept), damagedBackup); break;
            case Kind::NO_PERMISSION:
                fs::permissions(kept, fs::perms::owner_read);
                EXPECT_EQ(readText(kept), "<Players><player name='Anna'/></Players>");
                break;
        }
        if (fifo) {
            EXPECT_FALSE(fifo->releasedAReader());
        }
    }
}

// Memory running out while the players are read (a profile that cannot be made, or a profile's
// reading that runs out): no player is kept, nothing is moved aside, and nothing is saved over
// the file, which stays byte for byte. The same for the backup read in a damaged file's place.
TEST_F(PlayerManagerTest, MemoryRunningOutWhileReadingKeepsTheFilesAndForbidsTheSave) {
    static int made = 0;
    static int failAt = 0;
    struct ThrowingPlayer : ZCPlayer {
        void loadXml(const pugi::xml_node& element) override {
            ZCPlayer::loadXml(element);
            throw std::bad_alloc();
        }
    };
    struct Case {
        const char* what;
        ZCPlayerManager::PlayerFactory factory;
        bool fromTheBackup;
    };
    const Case cases[] = {
        {"a profile not made", [] () -> ZCPlayer* {
             if (++made == failAt) throw std::bad_alloc();
             return new ZCPlayer;
         }, false},
        {"a profile's reading", [] () -> ZCPlayer* {
             return ++made == failAt ? static_cast<ZCPlayer*>(new ThrowingPlayer) : new ZCPlayer;
         }, false},
        {"a profile of the backup not made", [] () -> ZCPlayer* {
             if (++made == failAt) throw std::bad_alloc();
             return new ZCPlayer;
         }, true},
    };
    std::string text = "<Players current='P1'>";
    for (int i = 0; i < 5; ++i) text += "<player name='P" + std::to_string(i) + "'/>";
    text += "</Players>";
    const fs::path backup = fs::path(folder) / "players.xml.bak";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        if (c.fromTheBackup) {
            writeText(file, "<Players><player name=");
            writeText(backup, text);
        } else {
            writeText(file, text);
        }
        made = 0;
        failAt = 3;
        ZCPlayerManager manager;
        manager.playerFactory = c.factory;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(manager.loadPlayers(folder));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find((c.fromTheBackup ? backup : file).string() + " is too large to be read in the memory"),
                  std::string::npos)
            << said;
        EXPECT_EQ(manager.loadResult(), ZCPlayerManager::LoadResult::TOO_LARGE);
        EXPECT_TRUE(manager.players.empty());
        EXPECT_EQ(manager.current, nullptr);
        EXPECT_FALSE(manager.playersLoaded());
        EXPECT_FALSE(manager.unreadBackup().unread);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(manager.save(folder));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(readText(c.fromTheBackup ? backup : file), text);
        EXPECT_FALSE(fs::exists(fs::path(folder) / (c.fromTheBackup ? "players.xml.bak.corrupt" : "players.xml.corrupt")));
    }
}

// A close request while players.xml is read ends the reading; nothing may be saved from the
// players read so far.
TEST_F(PlayerManagerTest, AStopEndsTheReadingAndForbidsTheSave) {
    std::string text = "<Players>";
    for (int i = 0; i < 1000; ++i) text += "<player name='P" + std::to_string(i) + "'/>";
    text += "</Players>";
    writeText(file, text);
    for (const char* name : {"players.xml", "players.xml.bak"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "players.xml.bak") {
            fs::rename(file, fs::path(folder) / name);
        }
        std::atomic<bool> stop{true};
        ZCPlayerManager manager;
        RecordingDelegate delegate;
        manager.delegate = &delegate;
        EXPECT_FALSE(manager.loadPlayers(folder, &stop));
        EXPECT_TRUE(manager.players.empty());
        EXPECT_TRUE(delegate.heard.empty());
        EXPECT_EQ(manager.loadResult(), ZCPlayerManager::LoadResult::NOT_READ);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(manager.save(folder));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(readText(fs::path(folder) / name), text);
    }
}

// Duplicate names are found by look-up, not by a scan of the list: many players read quickly,
// the first of a name still wins.
TEST_F(PlayerManagerTest, ManyPlayersReadInLinearTimeAndTheFirstOfANameWins) {
    constexpr int kPlayers = 50000;
    std::string text = "<Players current='P49999'>";
    for (int i = 0; i < kPlayers; ++i)
        text += "<player name='P" + std::to_string(i) + "' sound_volume='" + (i == 7 ? "0.25" : "0.5") + "'/>";
    text += "<player name='P7' sound_volume='0.75'/></Players>";
    writeText(file, text);
    ZCPlayerManager manager;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(manager.loadPlayers(folder));
    const double seconds = ztest::secondsSince(start);
    ASSERT_EQ(manager.players.size(), static_cast<std::size_t>(kPlayers));
    EXPECT_FLOAT_EQ(manager.findPlayer(L"P7")->soundVolume, 0.25f);
    EXPECT_EQ(manager.current->name, L"P49999");
    // A scan per player took minutes for this many; a look-up per player well under a second,
    // also in a sanitizer build (the limit grows with the build's slowdown and the machine's load).
    EXPECT_LT(seconds * 1000.0, ztest::scaledLimitMs(5000));
}

TEST_F(PlayerManagerTest, PlayersAreMadeByTheInstalledFactory) {
    struct Tagged : ZCPlayer {};
    writeText(file, "<Players><player name='A'/></Players>");
    ZCPlayerManager manager;
    manager.playerFactory = []() -> ZCPlayer* { return new Tagged; };
    ASSERT_TRUE(manager.loadPlayers(folder));
    ASSERT_EQ(manager.players.size(), 1u);
    EXPECT_NE(dynamic_cast<Tagged*>(manager.players[0]), nullptr);
}

}  // namespace
