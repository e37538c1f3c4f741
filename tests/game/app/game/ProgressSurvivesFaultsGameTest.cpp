// The player's progress in the real game through the faults a desktop has: a kill right after a
// trophy, a damaged players.xml beside its backup, a user folder the game cannot write to, a full
// disk (again and again, and at the close), a players.xml of a hundred thousand profiles, a close
// request during a slow load, numbers edited out of range, item counts edited to words, the
// player's files replaced by what is no file of theirs (a FIFO, a folder, other XML, players in a
// form the game does not read, a file far larger than the game's), players.xml cut or replaced by
// another hand after the last save, what stands where a save writes (a FIFO, a link, a folder),
// closes with nothing to lose, and a second game started on the same folder. Each run is the whole game in a child process with real input through
// SDL's event queue; every screen visited is kept in build/test-output/progress-*.png.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/gLoadingStop.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/profiles/ZCPlayerManager.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "game/app/player/gcPlayer.h"
#include "game/app/startup/GameStartup.h"
#include "game/puzzle/cells/gcElement.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/ProcessTree.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/WaitedFifo.h"

extern char** environ;

using namespace gametest;
using ztest::secondsSince;
using ztest::timeScale;
using ::testing::ExitedWithCode;
using ::testing::KilledBySignal;

namespace {

// The title's play button; the OK button of the notices (a panel 352 high at the centre).
constexpr int kPlayX = 512, kPlayY = 488;
constexpr int kNoticeOkX = 512, kNoticeOkY = 384 + 120;
constexpr std::uint32_t kPanel = 0x353642, kPanelEdge = 0x4A4C5C, kBackdrop = 0x2B2D3A;
// How soon a close that saves is answered on a machine that has room, in seconds (scaled): the
// save writes two files, each synced to the disk with its folder on a disk the machine's other
// work shares, and the answer is the game's end, or its notice faded in and drawn. A close that
// waited in something in the way would take the FIFO's five seconds (scaled) at least.
constexpr double kCloseWithASave = 2.0;

gcAppContext& app() { return *gcConfig::instance()->gApp; }

std::string moneyText() { return player().statistic.find("money")->text; }

// A player element as the game writes it, with `money` as the stored money text.
// `life` and `error` are the texts of those item counts.
std::string playerXml(const std::string& name, const std::string& money, const std::string& hearts = "5",
                      const std::string& life = "5", const std::string& error = "3") {
    return "<player name=\"" + name +
           "\" sound_volume=\"0.5\" music_volume=\"0.5\" passed_tutorial=\"false\" game_cursor=\"true\" "
           "inapp_bought=\"false\"><playeritems><item name=\"error\" count=\"" + error + "\"/><item name=\"hint_start\" "
           "count=\"3\"/><item name=\"life\" count=\"" + life + "\"/></playeritems><levels><level name=\"pack_1.level01\">"
           "<param key=\"is_open\" value=\"1\"/><param key=\"stars\" value=\"3\"/></level><level "
           "name=\"pack_1.level02\"><param key=\"is_open\" value=\"1\"/></level></levels><health increment=\"false\" "
           "count=\"" + hearts + "\" countdown=\"0\" time_refill_heart=\"1200\"/><statistic><param key=\"money\" value=\"" +
           money + "\"/></statistic></player>";
}

std::string playersFile(const std::string& players, const std::string& current) {
    return "<?xml version=\"1.0\"?>\n<Players current=\"" + current + "\">" + players + "</Players>\n";
}

void writeUserFile(const GameFolder& folder, const std::string& name, const std::string& text) {
    fs::create_directories(folder.userFolder());
    std::ofstream(folder.userFolder() / name, std::ios::binary) << text;
}

// A disk of the test's own on the user folder, which a game child fills and empties
// (ztest::SmallDisk's statics): mounted by the parent before the child starts; null in the
// child, and when the disk cannot be mounted (then `skipped` says why).
std::unique_ptr<ztest::SmallDisk> userDisk(bool child, const GameFolder& folder, std::string& skipped) {
    if (child) return nullptr;
    auto disk = std::make_unique<ztest::SmallDisk>(folder.userFolder());
    if (disk->mounted()) return disk;
    skipped = disk->why();
    return nullptr;
}

// The money and the heart count players.xml holds for `name`.
struct Saved {
    std::string money;
    std::string hearts;
};
Saved savedPlayer(const fs::path& file, const std::string& name) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) return {"(unreadable)", ""};
    for (pugi::xml_node element : document.document_element().children("player")) {
        if (name != element.attribute("name").value()) continue;
        Saved saved;
        for (pugi::xml_node param : element.child("statistic").children("param"))
            if (std::string(param.attribute("key").value()) == "money") saved.money = param.attribute("value").value();
        saved.hearts = element.child("health").attribute("count").value();
        return saved;
    }
    return {"(no player)", ""};
}

// Clicks the hidden filled cells one after another, a click every third frame, until the level
// is won.
bool solvedByClicks() {
    static int frames = 0;
    if (screen().endDecided) return true;
    if (++frames % 3 == 0)
        if (const gcElement* cell = hiddenCell(true)) clickCell(cell);
    return false;
}

// Leaves the title for the pack list with its money and hearts bars, through the play button.
Steps& toPackList(Steps& steps) {
    return steps.waitForShown("Title").then([] { click(kPlayX, kPlayY); }).waitForShown("Sumie").waitForShown("Heart");
}

// Takes away what lets root write anywhere, so that a folder's own permissions hold for this
// process as for any player's (threads started later inherit it).
void obeyFilePermissions() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    CHILD_CHECK(syscall(SYS_capget, &header, data) == 0);
    for (int capability : {CAP_DAC_OVERRIDE, CAP_FOWNER}) {
        data[capability / 32].effective &= ~(1u << (capability % 32));
        data[capability / 32].permitted &= ~(1u << (capability % 32));
    }
    CHILD_CHECK(syscall(SYS_capset, &header, data) == 0);
}

// The processor time of this process's loading thread (named "loading"), in seconds; 0 when
// there is none.
double loadingThreadSeconds() {
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        if (readFile(task.path() / "comm") != "loading\n") continue;
        // After the name in parentheses: state is field 3; utime and stime are fields 14 and 15.
        const std::string stat = readFile(task.path() / "stat");
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        double ticks = 0.0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14) ticks += std::stod(field);
        return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    return 0.0;
}

// The game's player factory with a hold at the first player read: the loading thread waits there
// until a close request has reached it (gLoadingStop), so that a close certainly comes while the
// players are read, however late the first frame and however busy the machine. Only the loading
// thread reads players.
std::atomic<bool> gPlayersReadHeld{false};
ZCPlayer* playerHeldForTheClose() {
    static bool first = true;
    if (first) {
        first = false;
        gPlayersReadHeld = true;
        const auto start = std::chrono::steady_clock::now();
        while (!gLoadingStop.load()) {
            if (secondsSince(start) > 120.0 * timeScale()) {
                std::fprintf(stderr, "no close request reached the loading thread held at the players' read\n");
                std::_Exit(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return gcPlayer::create();
}

class ProgressSurvivesFaultsTest : public ztest::ChildProcessTest {};

}  // namespace

// A level won in under a minute pays "Against the Clock"'s reward; the game is killed while
// the trophy is announced, and the next start has the reward.
TEST_F(ProgressSurvivesFaultsTest, AKillAfterATrophyKeepsItsReward) {
    const std::string name = "progress-kill-after-trophy";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    const fs::path expected = folder.dir / "money-at-the-kill";
    if (!child) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "12"), "Anna"));
    Steps play;
    play.waitForGame()
        .then([] {
            for (ZCWindow* open : windows().openWindows) open->hide(true);
            CHILD_CHECK(moneyText() == "12");
            CHILD_CHECK(game().startLevel("pack_1.level01"));
        })
        // A player without lessons is asked about them on this level first: no.
        .waitForShown("GP_Tutorial_Question")
        .then([] { click(512 + 88, 384 + 60); })
        .waitForShown("GP_Start")
        .then([] { click(512, 384 + 92); })  // play
        .waitForClosed("GP_Start")
        .waitUntil("the level won", solvedByClicks, 1200)
        .waitUntil("a trophy announced", [] { return windowShown("Trophy_Get"); })
        .shot("progress-trophy-won")
        .then([expected] {
            const gcPlayer& anna = player();
            CHILD_CHECK(anna.statistic.intOf("money") >= 12 + app().trophyList.find("achievements_txt_intime01_name")->bonus);
            std::ofstream(expected) << moneyText();
            std::fflush(nullptr);
            // As `kill -9` from outside: nothing of the game runs after this.
            std::raise(SIGKILL);
        });
    EXPECT_EXIT(runGame(folder, play), KilledBySignal(SIGKILL), "");
    const std::string money = readFile(expected);
    if (!child) {
        ASSERT_FALSE(money.empty());
        EXPECT_EQ(savedPlayer(folder.userFolder() / "players.xml", "Anna").money, money);
    }

    // The restart: the reward is there, the trophy is unlocked again silently and pays nothing.
    Steps restart;
    restart.waitForGame();
    toPackList(restart)
        .waitFrames(20)
        .shot("progress-after-the-kill",
              [money](const Frame&) {
                  CHILD_CHECK(moneyText() == money);
                  CHILD_CHECK(app().trophyList.find("achievements_txt_intime01_name")->unlocked);
                  CHILD_CHECK(!windowOpen("Trophy_Get"));
              });
    EXPECT_EXIT(runGame(folder, restart), ExitedWithCode(kStatusOk), "");
    if (!child) {
        EXPECT_EQ(savedPlayer(folder.userFolder() / "players.xml", "Anna").money, money);
    }
}

// players.xml damaged: with a readable backup the players come back from it, and without one
// the game starts afresh; either way a notice says so and names the kept file, and the damaged
// file and the backup survive the first save. A players.xml missing beside its backup (a start
// from the backup that ended before its first save) is restored the same way.
TEST_F(ProgressSurvivesFaultsTest, ADamagedPlayersFileIsRestoredFromItsBackupOrKeptAndTold) {
    struct Case {
        const char* name;
        bool damaged;  // else missing
        bool backup;
        const char* notice;
        const wchar_t* named;  // the end of the path the notice names
    };
    const Case cases[] = {
        {"restored", true, true, gcGame::PLAYERS_RESTORED, L"players.xml.corrupt"},
        {"afresh", true, false, gcGame::PLAYERS_AFRESH, L"players.xml.corrupt"},
        {"missing", false, true, gcGame::PLAYERS_RESTORED, L"players.xml.bak"},
    };
    const std::string damaged = "<?xml version=\"1.0\"?>\n<Players current=\"Anna\"><player name=\"Anna\" sound_vol";
    const std::string backup = playersFile(playerXml("Anna", "345") + playerXml("Bob", "7"), "Anna");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("progress-damaged-") + c.name;
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        if (!child) {
            fs::create_directories(folder.userFolder());
            if (c.damaged) writeUserFile(folder, "players.xml", damaged);
            if (c.backup) writeUserFile(folder, "players.xml.bak", backup);
        }
        const fs::path kept = folder.userFolder() / "players.xml.corrupt";
        const bool restored = c.backup, wasDamaged = c.damaged;
        const std::string notice = c.notice;
        const std::wstring named = c.named;
        Steps steps;
        steps.waitForGame()
            .waitForShown(notice)
            .shot(std::string("progress-damaged-") + c.name + "-notice",
                  [=](const Frame&) {
                      const ZCPlayerManager& manager = app().playerManager;
                      CHILD_CHECK(manager.keptAs() == (wasDamaged ? kept.string() : ""));
                      if (wasDamaged) CHILD_CHECK(readFile(kept) == damaged);
                      const auto* window = dynamic_cast<const ZCWindow_Confirm*>(loadedWindow(notice));
                      CHILD_CHECK(window && window->messageLabel);
                      const std::wstring& text = window->messageLabel->text;
                      CHILD_CHECK(text.find(named + L"\n") != std::wstring::npos ||
                                  text.rfind(named) == text.size() - named.size());
                      if (restored) {
                          CHILD_CHECK(manager.players.size() == 2);
                          CHILD_CHECK(moneyText() == "345");
                          CHILD_CHECK(readFile(folder.userFolder() / "players.xml.bak") == backup);
                      } else {
                          CHILD_CHECK(manager.players.empty());
                      }
                  })
            .then([] { click(kNoticeOkX, kNoticeOkY); })
            .waitForClosed(notice)
            .waitForShown("Title")
            .shot(std::string("progress-damaged-") + c.name + "-title");
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
        // A child runs the test again from the start and only its own case's game.
        if (child) continue;
        if (c.damaged) EXPECT_EQ(readFile(kept), damaged);
        else EXPECT_FALSE(fs::exists(kept));
        // The exit's save, the first from the restored players, keeps the backup as it was.
        if (c.backup) {
            EXPECT_EQ(readFile(folder.userFolder() / "players.xml.bak"), backup);
            EXPECT_EQ(savedPlayer(folder.userFolder() / "players.xml", "Anna").money, "345");
            EXPECT_EQ(savedPlayer(folder.userFolder() / "players.xml", "Bob").money, "7");
        } else {
            EXPECT_FALSE(fs::exists(folder.userFolder() / "players.xml.bak"));
        }
    }
}

// A user folder the game cannot write to: the first save that fails says so, once, with the
// folder's name and that the progress is kept while the game runs; the saved players stay as
// they were.
TEST_F(ProgressSurvivesFaultsTest, AFolderThatCannotBeWrittenIsToldOnce) {
    const std::string name = "progress-read-only";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    const std::string saved = playersFile(playerXml("Anna", "40"), "Anna");
    if (!child) {
        writeUserFile(folder, "players.xml", saved);
        fs::permissions(folder.userFolder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    Steps steps;
    steps.waitForGame()
        .then([] { ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); })  // the game saves on a focus loss
        .waitForShown(gcGame::SAVE_FAILED)
        .shot("progress-read-only-notice",
              [](const Frame&) {
                  const auto* window = dynamic_cast<const ZCWindow_Confirm*>(loadedWindow(gcGame::SAVE_FAILED));
                  CHILD_CHECK(window && window->messageLabel);
                  const std::wstring& text = window->messageLabel->text;
                  CHILD_CHECK(text.find(L"Zemvo/Nonogram/") != std::wstring::npos);
                  CHILD_CHECK(text.find(L"cannot write to its folder") != std::wstring::npos);
                  CHILD_CHECK(text.find(L"kept while the game runs") != std::wstring::npos);
                  CHILD_CHECK(text.find(L"lost") == std::wstring::npos);
              })
        .then([] { click(kNoticeOkX, kNoticeOkY); })
        .waitForClosed(gcGame::SAVE_FAILED)
        .then([] {
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        })
        .waitFrames(30)
        .shot("progress-read-only-second-save", [](const Frame&) { CHILD_CHECK(!windowOpen(gcGame::SAVE_FAILED)); })
        // The close would lose the progress: the game stays and says so; the next close leaves.
        .then([] { requestClose(); })
        .waitForShown(gcGame::SAVE_FAILED)
        .shot("progress-read-only-close-kept", [kept = folder.dir / "close-kept"](const Frame&) {
            CHILD_CHECK(label(gcGame::SAVE_FAILED, 2).find(L"close again to leave") != std::wstring::npos);
            std::ofstream(kept) << "kept";
        });
    if (child) {
        obeyFilePermissions();
        // The folder really refuses this process now.
        const std::string probe = (folder.userFolder() / "probe").string();
        CHILD_CHECK(::open(probe.c_str(), O_CREAT | O_WRONLY, 0644) < 0 && errno == EACCES);
    }
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "Saving .*players\\.xml failed");
    if (child) return;
    EXPECT_TRUE(fs::exists(folder.dir / "close-kept")) << "the first close ended the game";
    fs::permissions(folder.userFolder(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(readFile(folder.userFolder() / "players.xml"), saved);
    EXPECT_FALSE(fs::exists(folder.userFolder() / "players.xml.bak"));
}

// A disk that is full is told as a full disk, with the
// folder, and the progress made is kept: the next save, once writing works again, writes it.
TEST_F(ProgressSurvivesFaultsTest, AFullDiskIsToldAsSuchAndTheNextSaveWritesTheProgress) {
    const std::string name = "progress-disk-full";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    std::string skipped;
    const auto disk = userDisk(child, folder, skipped);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    if (!child) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "40"), "Anna"));
    const fs::path user = folder.userFolder();
    Steps steps;
    steps.waitForGame()
        .then([user] {
            // Progress, then a save whose every write finds the disk full.
            player().addStatistic("money", 5);
            CHILD_CHECK(ztest::SmallDisk::fill(user));
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        })
        .waitForShown(gcGame::SAVE_FAILED)
        .shot("progress-disk-full-notice",
              [](const Frame&) {
                  const auto* window = dynamic_cast<const ZCWindow_Confirm*>(loadedWindow(gcGame::SAVE_FAILED));
                  CHILD_CHECK(window && window->messageLabel);
                  const std::wstring& text = window->messageLabel->text;
                  CHILD_CHECK(text.find(L"Zemvo/Nonogram/") != std::wstring::npos);
                  CHILD_CHECK(text.find(L"is full") != std::wstring::npos);
                  CHILD_CHECK(text.find(L"cannot write to its folder") == std::wstring::npos);
                  CHILD_CHECK(text.find(L"kept while the game runs") != std::wstring::npos);
              })
        .then([] { click(kNoticeOkX, kNoticeOkY); })
        .waitForClosed(gcGame::SAVE_FAILED)
        .then([user] {
            ztest::SmallDisk::makeRoom(user);
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        })
        .waitFrames(30)
        .shot("progress-disk-full-next-save", [user](const Frame&) {
            CHILD_CHECK(!windowOpen(gcGame::SAVE_FAILED));
            CHILD_CHECK(savedPlayer(user / "players.xml", "Anna").money == "45");
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "Saving .*players\\.xml failed: .*No space left");
    if (child) return;
    EXPECT_EQ(savedPlayer(user / "players.xml", "Anna").money, "45");
    EXPECT_FALSE(fs::exists(fs::symlink_status(user / "players.xml.tmp")));
}

// A hundred thousand profiles (each with a start's progress) load within two seconds, measured
// from the game's first frame; the list keeps them all and the current one from the file.
TEST_F(ProgressSurvivesFaultsTest, AHundredThousandPlayersLoadWithinTwoSeconds) {
    constexpr int kPlayers = 100000;
    const std::string name = "progress-many-players";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    if (!child) {
        std::string players;
        for (int i = 0; i < kPlayers; ++i) players += playerXml("P" + std::to_string(i), std::to_string(i));
        writeUserFile(folder, "players.xml", playersFile(players, "P77777"));
    }
    auto start = std::make_shared<std::chrono::steady_clock::time_point>();
    auto loaded = std::make_shared<double>(-1.0);
    auto working = std::make_shared<double>(-1.0);
    const fs::path figure = folder.dir / "seconds-to-load";
    Steps steps;
    steps.then([start] { *start = std::chrono::steady_clock::now(); })
        .waitUntil("the players read",
                   [start, loaded, working] {
                       // From the first frame: the content before the players, and the players.
                       if (app().playerManager.loadResult() == ZCPlayerManager::LoadResult::NOT_READ) return false;
                       *loaded = secondsSince(*start);
                       *working = loadingThreadSeconds();
                       return true;
                   },
                   // Frames, a bound against a load that never ends only: the time limits are
                   // the checks below (a sanitizer's build draws far fewer frames a second).
                   3000)
        .waitForGame()
        .shot("progress-many-players-title",
              [loaded, working, figure](const Frame&) {
                  std::ofstream(figure) << *loaded << " s (the loading thread worked " << *working << " s)";
                  CHILD_CHECK(app().playerManager.players.size() == kPlayers);
                  CHILD_CHECK(player().name == L"P77777" && moneyText() == "77777");
                  // The time the loading thread worked is what the reading costs; the time on
                  // the clock grows with whatever else the machine runs (tests in parallel),
                  // so it only has to stay clear of the quadratic minutes.
                  const double scale = timeScale();
                  std::ofstream(figure, std::ios::app) << ", limits scaled by " << scale;
                  CHILD_CHECK(*working < 2.0 * scale);
                  CHILD_CHECK(*loaded < 10.0 * scale);
              });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (!child) std::printf("%d players loaded in %s\n", kPlayers, readFile(figure).c_str());
}

// A close request while the players are read, in a load that takes seconds longer, ends the game
// within half a second, with status 0 and nothing saved: by the window's close, SIGTERM and
// SIGINT. The loading thread is held at the first player until the close has reached it.
TEST_F(ProgressSurvivesFaultsTest, ACloseDuringASlowLoadEndsTheGameAtOnceSavingNothing) {
    struct Case {
        const char* name;
        void (*close)();
    };
    const Case cases[] = {
        {"window", [] { requestClose(); }},
        {"sigterm", [] { std::raise(SIGTERM); }},
        {"sigint", [] { std::raise(SIGINT); }},
    };
    // So many profiles that reading them all would take far longer than the limit, so that only
    // a reading that stops at the close meets it. Most repeat a name, so each is read whole and
    // then dropped: the process does not grow by all of them, and its end measures the stop
    // rather than the freeing of its memory.
    constexpr int kPlayers = 200000;
    constexpr int kNames = 1000;
    std::string text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("progress-close-loading-") + c.name;
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        const fs::path closedAt = folder.dir / "closed-at";
        if (!child) {
            if (text.empty()) {
                std::string players;
                for (int i = 0; i < kPlayers; ++i) players += playerXml("P" + std::to_string(i % kNames), "1");
                text = playersFile(players, "P1");
            }
            writeUserFile(folder, "players.xml", text);
        }
        if (child) app().playerManager.playerFactory = &playerHeldForTheClose;
        auto close = c.close;
        Steps steps;
        // Frames, a bound against a load that never comes to the players only (the content
        // before them loads in a second; a sanitizer's build draws far fewer frames a second).
        steps.waitUntil("the loading thread held at the players' read", [] { return gPlayersReadHeld.load(); }, 3000)
            .then([closedAt, close, shot = std::string("progress-close-while-loading-") + c.name] {
                // Still loading, reading the players.
                CHILD_CHECK(gGamePhase == 0 && gLoaderScreen && gLoaderScreen->progress.load() < 40);
                screenshot(shot);
                markClose(closedAt);
                close();
            })
            .waitFrames(kFrameLimit);  // the close ends the game long before
        EXPECT_EXIT(
            {
                ztest::withoutShaderCacheThread();
                runGame(folder, steps);
            },
            ExitedWithCode(kStatusOk), "");
        // A child runs the test again from the start and only its own case's game.
        if (child) continue;
        if (!checkEndedSoonAfterClose(closedAt, c.name)) continue;
        EXPECT_EQ(readFile(folder.userFolder() / "players.xml"), text);
        EXPECT_FALSE(fs::exists(folder.userFolder() / "players.xml.bak"));
        EXPECT_FALSE(fs::exists(folder.userFolder() / "game.xml"));
    }
}

// Money and hearts edited out of range or to words: the bars show the value the game holds
// (the nearer end of the range, or the default), inside their panels, and the save writes it.
TEST_F(ProgressSurvivesFaultsTest, NumbersOutOfRangeAreHeldAndSavedSo) {
    struct Case {
        const char* name;
        const char* money;
        const char* hearts;
        const char* shownMoney;
        const char* shownHearts;
    };
    const Case cases[] = {
        {"too-large", "1000000000000", "99", "2147483647", "5"},
        {"not-numbers", "abc", "five", "0", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("progress-numbers-") + c.name;
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        if (!child) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", c.money, c.hearts), "Anna"));
        const std::string shownMoney = c.shownMoney, shownHearts = c.shownHearts;
        Steps steps;
        steps.waitForGame();
        toPackList(steps)
            .waitFrames(20)
            .shot(std::string("progress-numbers-") + c.name, [shownMoney, shownHearts](const Frame& frame) {
                CHILD_CHECK(label("Sumie", 2) == utf8ToWide(shownMoney));
                CHILD_CHECK(label("Heart", 1) == utf8ToWide(shownHearts));
                // The money stays inside its panel: its edge, the inside next to it and the
                // screen beyond it keep their own colours along the text's line.
                for (int y = 90; y <= 102; y += 4) {
                    checkColour(frame, 995, y, kPanel);
                    checkColour(frame, 999, y, kPanelEdge);
                    checkColour(frame, 1010, y, kBackdrop);
                }
            });
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
        // A child runs the test again from the start and only its own case's game.
        if (child) continue;
        const Saved saved = savedPlayer(folder.userFolder() / "players.xml", "Anna");
        EXPECT_EQ(saved.money, c.shownMoney);
        EXPECT_EQ(saved.hearts, c.shownHearts);
    }
}

// Item counts edited to what is no number read as a new player's (the template's five hearts
// and three mistakes), never as none; hearts below the maximum come back over time, and the bar
// counts down to the next one instead of saying the hearts are full.
TEST_F(ProgressSurvivesFaultsTest, ItemCountsThatAreNoNumberStartWithTheTemplates) {
    struct Case {
        const char* name;
        const char* life;
        const char* error;
        const char* hearts;
        const wchar_t* shownHearts;
        bool full;
    };
    const Case cases[] = {
        {"life-x", "x", "-1e99", "5", L"5", true},
        {"life-x-two-hearts", "x", "3", "2", L"2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("progress-items-") + c.name;
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        if (!child)
            writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "40", c.hearts, c.life, c.error), "Anna"));
        const std::wstring shownHearts = c.shownHearts;
        const bool full = c.full;
        Steps steps;
        steps.waitForGame();
        toPackList(steps)
            .waitFrames(20)
            .shot(name, [shownHearts, full](const Frame&) {
                CHILD_CHECK(player().itemCount("life") == 5);
                CHILD_CHECK(player().itemCount("error") == 3);
                CHILD_CHECK(label("Heart", 1) == shownHearts);
                const std::wstring fullText = app().stringTable.lookupWide("heart_txt_full");
                CHILD_CHECK((label("Heart", 2) == fullText) == full);
                CHILD_CHECK(player().health.refilling == !full);
            });
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
        if (child) continue;
        const Saved saved = savedPlayer(folder.userFolder() / "players.xml", "Anna");
        EXPECT_EQ(saved.hearts, c.hearts);
    }
}

namespace {

// Every save from now on finds the disk full, until room is made (ztest::SmallDisk::makeRoom).
void fillTheDisk(const fs::path& user) { CHILD_CHECK(ztest::SmallDisk::fill(user)); }

// The message a notice window shows.
std::wstring noticeOf(const std::string& name) {
    const auto* window = dynamic_cast<const ZCWindow_Confirm*>(loadedWindow(name));
    CHILD_CHECK(window && window->messageLabel);
    return window->messageLabel->text;
}

bool noticeSays(const wchar_t* text) { return noticeOf(gcGame::SAVE_FAILED).find(text) != std::wstring::npos; }

}  // namespace

// A full disk, room again, then a full disk again in one run: the notice comes at both failures.
// A window close while the disk is full keeps the game open and says that the close would lose
// the progress; once there is room, the next close saves it.
TEST_F(ProgressSurvivesFaultsTest, EveryFailedSaveAfterAGoodOneIsToldAndAPlayersCloseWaitsForTheSave) {
    const std::string name = "progress-disk-full-again";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    std::string skipped;
    const auto disk = userDisk(child, folder, skipped);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    if (!child) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "40"), "Anna"));
    const fs::path user = folder.userFolder();
    Steps steps;
    steps.waitForGame()
        .then([user] {
            player().addStatistic("money", 5);
            fillTheDisk(user);
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        })
        .waitForShown(gcGame::SAVE_FAILED)
        .shot("progress-disk-full-again-first", [](const Frame&) { CHILD_CHECK(noticeSays(L"is full")); })
        .then([] { click(kNoticeOkX, kNoticeOkY); })
        .waitForClosed(gcGame::SAVE_FAILED)
        // Room again: the next save writes everything.
        .then([user] {
            ztest::SmallDisk::makeRoom(user);
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        })
        .waitUntil("the progress saved", [user] { return savedPlayer(user / "players.xml", "Anna").money == "45"; })
        // Full again: the failure is told again.
        .then([user] {
            player().addStatistic("money", 5);
            fillTheDisk(user);
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        })
        .waitForShown(gcGame::SAVE_FAILED)
        .shot("progress-disk-full-again-second", [](const Frame&) { CHILD_CHECK(noticeSays(L"is full")); })
        .then([] { click(kNoticeOkX, kNoticeOkY); })
        .waitForClosed(gcGame::SAVE_FAILED)
        // The player closes the window with the disk still full: the game stays.
        .then([user] {
            fillTheDisk(user);
            requestClose();
        })
        .waitForShown(gcGame::SAVE_FAILED)
        .waitFrames(10)
        .shot("progress-disk-full-close-kept",
              [user](const Frame&) {
                  CHILD_CHECK(gAppState->running);
                  CHILD_CHECK(noticeSays(L"is full"));
                  CHILD_CHECK(noticeSays(L"close again to leave"));
                  CHILD_CHECK(savedPlayer(user / "players.xml", "Anna").money == "45");
              })
        .then([user] {
            click(kNoticeOkX, kNoticeOkY);
            ztest::SmallDisk::makeRoom(user);
        })
        .waitForClosed(gcGame::SAVE_FAILED);
    // The close that ends the script finds room and saves.
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;
    EXPECT_EQ(savedPlayer(user / "players.xml", "Anna").money, "50");
}

// A full disk at the end: a SIGTERM ends the game at once, and a second close by the player
// leaves without saving; either way stderr says that the progress since the last good save could
// not be written, and the file keeps that save.
TEST_F(ProgressSurvivesFaultsTest, AnEndWithTheDiskFullSaysTheProgressIsLost) {
    struct Case {
        const char* name;
        bool signal;  // else two window closes
    };
    const Case cases[] = {{"sigterm", true}, {"second-close", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("progress-disk-full-end-") + c.name;
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        std::string skipped;
        const auto disk = userDisk(child, folder, skipped);
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        if (!child) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "40"), "Anna"));
        const fs::path user = folder.userFolder();
        Steps steps;
        steps.waitForGame().then([user] {
            player().addStatistic("money", 5);
            fillTheDisk(user);
        });
        if (c.signal) {
            steps.shot(name).then([] { std::raise(SIGTERM); }).waitFrames(kFrameLimit);
        } else {
            steps.then([] { requestClose(); })
                .waitForShown(gcGame::SAVE_FAILED)
                .shot(name)
                .then([user] {
                    fillTheDisk(user);
                    requestClose();
                })
                .waitFrames(kFrameLimit);
        }
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk),
                    "without its progress since the last good save: it could not be written");
        if (child) continue;
        EXPECT_EQ(savedPlayer(user / "players.xml", "Anna").money, "40");
    }
}

namespace {

// Where a player's close comes after a win that the full disk kept from being saved: over the
// trophy the win earned, over the finish window (once, or twice in one frame), over the question
// of the next level lost, in that level's pause menu, and over a lesson's first step.
enum class ClosePlace { TROPHY, FINISH, LOST_LEVEL, PAUSE_MENU, LESSON_STEP };
struct CloseCase {
    const char* name;
    ClosePlace place;
    const char* window;  // open beneath the close's notice
    int closes;          // in one frame
};
const CloseCase kCloseCases[] = {
    {"trophy", ClosePlace::TROPHY, "Trophy_Get", 1},
    {"finish", ClosePlace::FINISH, "GP_Finish", 1},
    {"finish-two-closes", ClosePlace::FINISH, "GP_Finish", 2},
    {"lost-level", ClosePlace::LOST_LEVEL, "Confirm_Restart_Finish", 1},
    {"pause-menu", ClosePlace::PAUSE_MENU, "GP_Menu", 1},
    {"lesson-step", ClosePlace::LESSON_STEP, "Tutorial_1_Welcome", 1},
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

// Where the pause button and the finish window's next button stand.
constexpr int kPauseX = 976, kPauseY = 47;
constexpr int kNextX = 512 + 176, kNextY = 384 + 152;

class CloseOverAnyWindowTest : public ProgressSurvivesFaultsTest, public ::testing::WithParamInterface<CloseCase> {};

// The stars players.xml holds for `level` of Anna's ("" when none).
std::string savedStars(const fs::path& file, const std::string& level) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) return "(unreadable)";
    const pugi::xml_node anna = document.document_element().find_child_by_attribute("player", "name", "Anna");
    const pugi::xml_node found = anna.child("levels").find_child_by_attribute("level", "name", level.c_str());
    return found.find_child_by_attribute("param", "key", "stars").attribute("value").value();
}

}  // namespace

// The disk is full from before a win to the player's close, which comes while another window
// is up: the close's text ("close again to leave") is at once on screen above that window, and
// the game stays open, also when a second close follows in the same frame, before the text could
// be seen. Once the notice is gone and there is room, the close that ends the game writes the win.
TEST_P(CloseOverAnyWindowTest, TheClosesTextIsOnScreenAboveTheWindowAndTheNextCloseWritesTheWin) {
    const CloseCase c = GetParam();
    const std::string name = std::string("progress-close-over-") + c.name;
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    std::string skipped;
    const auto disk = userDisk(child, folder, skipped);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    // Anna has won nothing of the first pack yet.
    if (!child)
        writeUserFile(folder, "players.xml",
                      playersFile("<player name=\"Anna\" sound_volume=\"0.5\" music_volume=\"0.5\" "
                                  "passed_tutorial=\"false\" game_cursor=\"true\" inapp_bought=\"false\"><playeritems>"
                                  "<item name=\"error\" count=\"3\"/><item name=\"hint_start\" count=\"3\"/><item "
                                  "name=\"life\" count=\"5\"/></playeritems><levels/><health increment=\"false\" "
                                  "count=\"5\" countdown=\"0\" time_refill_heart=\"1200\"/><statistic><param key=\"money\" "
                                  "value=\"40\"/></statistic></player>",
                                  "Anna"));
    const fs::path user = folder.userFolder();
    const fs::path kept = folder.dir / "close-kept";
    // Every save on the way finds the disk full.
    const auto full = [user](std::function<bool()> until) {
        return [user, until] {
            fillTheDisk(user);
            return until();
        };
    };
    // Trophies the win earned come before the finish window; each is closed with its button.
    const auto atTheFinish = [] {
        if (windowShown("Trophy_Get")) click(512, 384 + 148);
        return windowShown("GP_Finish");
    };
    Steps steps;
    steps.waitForGame()
        .then([] {
            for (ZCWindow* open : windows().openWindows) open->hide(true);
            CHILD_CHECK(game().startLevel("pack_1.level01"));
        })
        .waitForShown("GP_Tutorial_Question")
        .then([] { click(512 + 88, 384 + 60); })  // no lessons
        .waitForShown("GP_Start")
        .then([] { click(512, 384 + 92); })  // play
        .waitForClosed("GP_Start")
        .waitUntil("the level won", full(solvedByClicks), 1200)
        .waitUntil("the win's failed save told", full([] { return windowShown(gcGame::SAVE_FAILED); }))
        .shot(name + "-win-not-saved",
              [](const Frame&) {
                  CHILD_CHECK(noticeSays(L"is full"));
                  CHILD_CHECK(!noticeSays(L"close again to leave"));
              })
        .then([] { click(kNoticeOkX, kNoticeOkY); })
        .waitUntil("the notice gone", full([] { return !windows().findOpen(gcGame::SAVE_FAILED); }));
    switch (c.place) {
        case ClosePlace::TROPHY:
            steps.waitUntil("the trophy shown", full([] { return windowShown("Trophy_Get"); }));
            break;
        case ClosePlace::FINISH:
            steps.waitUntil("the finish window", full(atTheFinish));
            break;
        case ClosePlace::LOST_LEVEL:
        case ClosePlace::PAUSE_MENU:
            steps.waitUntil("the finish window", full(atTheFinish))
                .then([] { click(kNextX, kNextY); })
                .waitUntil("the next level's start", full([] { return windowShown("GP_Start"); }))
                .then([] { click(512, 384 + 92); })
                .waitUntil("the next level in play", full([] { return !windows().findOpen("GP_Start"); }));
            if (c.place == ClosePlace::PAUSE_MENU) {
                steps.then([] { click(kPauseX, kPauseY); })
                    .waitUntil("the pause menu", full([] { return windowShown("GP_Menu"); }));
            } else {
                // Empty cells filled until the mistakes end the level.
                steps.waitUntil("the level lost", full([] {
                    static int frames = 0;
                    if (!screen().endDecided && ++frames % 20 == 0)
                        if (const gcElement* cell = hiddenCell(false)) clickCell(cell);
                    return windowShown("Confirm_Restart_Finish");
                }), 1200);
            }
            break;
        case ClosePlace::LESSON_STEP:
            steps.waitUntil("the finish window", full(atTheFinish))
                .then([] {
                    windows().findOpen("GP_Finish")->hide(true);
                    CHILD_CHECK(game().startLevel("tutorial1.level01"));
                })
                .waitUntil("the lesson's first step", full([] { return windowShown("Tutorial_1_Welcome"); }));
            break;
    }
    const std::string beneath = c.window;
    const int closes = c.closes;
    steps.then([user, closes] {
            fillTheDisk(user);
            for (int i = 0; i < closes; ++i) requestClose();
        })
        .waitUntil("the close's text shown", [] { return windowShown(gcGame::SAVE_FAILED); }, 120)
        .shot(name + "-close-kept", [user, kept, beneath](const Frame& frame) {
            CHILD_CHECK(gAppState->running);
            CHILD_CHECK(noticeSays(L"is full"));
            CHILD_CHECK(noticeSays(L"close again to leave"));
            // On top of everything, the window it came over still open beneath it.
            CHILD_CHECK(windows().openWindows.front() == loadedWindow(gcGame::SAVE_FAILED));
            CHILD_CHECK(windowOpen(beneath));
            // Its panel, undimmed by its own backdrop, at both sides of its message.
            checkColour(frame, 512 - 300, 384, kPanel);
            checkColour(frame, 512 + 300, 384, kPanel);
            CHILD_CHECK(savedStars(user / "players.xml", "pack_1.level01").empty());
            std::ofstream(kept) << "kept";
        })
        // Room from now on.
        .then([user] {
            ztest::SmallDisk::makeRoom(user);
            click(kNoticeOkX, kNoticeOkY);
        })
        .waitForClosed(gcGame::SAVE_FAILED);
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "No space left");
    if (child) return;
    EXPECT_TRUE(fs::exists(kept)) << "the game ended, or the close's text was not on screen above " << c.window;
    EXPECT_EQ(savedStars(user / "players.xml", "pack_1.level01"), "3") << "the win was not written";
    EXPECT_GT(std::stoi(savedPlayer(user / "players.xml", "Anna").money), 40);
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, CloseOverAnyWindowTest, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char* p = info.param.name; *p; ++p) {
                                 if (*p == '-') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(*p)) : *p;
                                 upper = false;
                             }
                             return name;
                         });

// players.xml and the user's game.xml replaced by what is no file of the player's: a FIFO nobody
// writes to, a folder, or XML of another kind. The game comes to its title within ten seconds,
// takes each as a damaged file (players.xml kept aside with the notice of a fresh start; game.xml
// kept aside, said on stderr) and ends on a close.
TEST_F(ProgressSurvivesFaultsTest, PlayerFilesThatAreNoFilesOfTheirsAreTakenAsDamaged) {
    enum class Kind { FIFO, FOLDER, OTHER_ROOT };
    struct Case {
        const char* name;
        const char* file;
        Kind kind;
    };
    const Case cases[] = {
        {"players-fifo", "players.xml", Kind::FIFO},     {"players-folder", "players.xml", Kind::FOLDER},
        {"players-other-root", "players.xml", Kind::OTHER_ROOT}, {"game-fifo", "game.xml", Kind::FIFO},
        {"game-folder", "game.xml", Kind::FOLDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken in the child as it starts, before the game does.
        const auto start = std::chrono::steady_clock::now();
        const std::string name = std::string("progress-not-a-file-") + c.name;
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        const fs::path file = folder.userFolder() / c.file;
        const bool players = std::string(c.file) == "players.xml";
        // A game that waits in the FIFO's open is let go well after the limit, to fail, not hang.
        std::unique_ptr<ztest::WaitedFifo> fifo;
        if (!child) {
            fs::create_directories(folder.userFolder());
            if (!players) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "40"), "Anna"));
            if (c.kind == Kind::FIFO) {
                fifo = std::make_unique<ztest::WaitedFifo>(file, static_cast<unsigned>(20000 * timeScale()));
                ASSERT_TRUE(fifo->made());
            } else if (c.kind == Kind::FOLDER) {
                fs::create_directories(file / "inside");
            } else {
                writeUserFile(folder, c.file, "<foo><bar/></foo>");
            }
        }
        Steps steps;
        steps.waitUntil("the title", [] { return windowShown("Title"); }, 60 * 60);
        if (players) {
            steps.waitForShown(gcGame::PLAYERS_AFRESH)
                .shot(name, [start](const Frame&) {
                    CHILD_CHECK(secondsSince(start) < 10.0 * timeScale());
                    CHILD_CHECK(app().playerManager.players.empty());
                    CHILD_CHECK(noticeOf(gcGame::PLAYERS_AFRESH).find(L"players.xml.corrupt") != std::wstring::npos);
                })
                .then([] { click(kNoticeOkX, kNoticeOkY); })
                .waitForClosed(gcGame::PLAYERS_AFRESH);
        } else {
            steps.shot(name, [start](const Frame&) {
                CHILD_CHECK(secondsSince(start) < 10.0 * timeScale());
                CHILD_CHECK(moneyText() == "40");
            });
        }
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk),
                    std::string(c.file == std::string("players.xml") ? "players" : "game") +
                        "\\.xml cannot be read; it was kept as");
        if (child) continue;
        if (fifo) {
            EXPECT_FALSE(fifo->releasedAReader()) << "the game waited in the FIFO's open";
        }
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder.userFolder() / (std::string(c.file) + ".corrupt"))));
        // The close saved a regular file in its place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    }
}

namespace {

// The game's last save (progress, then a focus loss), then players.xml changed by another hand
// (`change`), then the window's close with nothing new since: the close writes the game's own
// players again, and the next start reads that progress, with no notice of a restored file.
void closeWritesAgainAFileChangedSinceTheLastSave(const std::string& kind, void (*change)(const fs::path& file)) {
    const std::string name = "progress-changed-" + kind;
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    if (!child) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "40"), "Anna"));
    const fs::path user = folder.userFolder();
    const fs::path file = user / "players.xml";
    Steps steps;
    steps.waitForGame()
        .then([] {
            player().addStatistic("money", 100);
            ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // the game saves on a focus loss
        })
        .waitUntil("the progress saved", [file] { return savedPlayer(file, "Anna").money == "140"; })
        .then([file, change] {
            const std::string saved = readFile(file);
            change(file);
            CHILD_CHECK(readFile(file) != saved);
        })
        .shot(name + "-changed");
    // The script's end closes the window, with nothing new since the save.
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (!child) {
        EXPECT_EQ(savedPlayer(file, "Anna").money, "140") << "the close did not write players.xml again";
    }

    Steps next;
    next.waitForGame()
        .waitFrames(10)
        .shot(name + "-next-start",
              [](const Frame&) {
                  CHILD_CHECK(!windowOpen(gcGame::PLAYERS_RESTORED) && !windowOpen(gcGame::PLAYERS_AFRESH));
                  CHILD_CHECK(app().playerManager.loadResult() == ZCPlayerManager::LoadResult::READ);
                  CHILD_CHECK(app().playerManager.players.size() == 1);
                  CHILD_CHECK(player().name == L"Anna" && moneyText() == "140");
              });
    toPackList(next).shot(name + "-next-start-packs", [](const Frame&) { CHILD_CHECK(moneyText() == "140"); });
    EXPECT_EXIT(runGame(folder, next), ExitedWithCode(kStatusOk), "");
}

}  // namespace

// players.xml cut to half its bytes after the last save (by hand, another tool's crash, a sync
// client).
TEST_F(ProgressSurvivesFaultsTest, ACloseWithNothingNewWritesAgainAPlayersFileCutInHalf) {
    closeWritesAgainAFileChangedSinceTheLastSave("cut", [](const fs::path& file) {
        fs::resize_file(file, fs::file_size(file) / 2);
    });
}

// players.xml replaced by another player's file after the last save.
TEST_F(ProgressSurvivesFaultsTest, ACloseWithNothingNewWritesAgainAPlayersFileReplacedByAnother) {
    closeWritesAgainAFileChangedSinceTheLastSave("replaced", [](const fs::path& file) {
        const fs::path other = file.parent_path() / "from-another-player.xml";
        std::ofstream(other, std::ios::binary) << playersFile(playerXml("Bob", "7"), "Bob");
        fs::rename(other, file);
    });
}

namespace {

// The executable started from `dir` with this process's environment and ZEMVO_HEADLESS=hold (its
// message boxes run, showing nothing, until ended), stderr to `errors`.
pid_t startExecutable(const fs::path& dir, const fs::path& errors) {
    const std::string exe = (ztest::binaryDir() / "nonogram").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ZEMVO_HEADLESS=", 15) != 0) env.push_back(*e);
    env.push_back("ZEMVO_HEADLESS=hold");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* const argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The value of `variable` in the environment of process `pid`.
std::string environmentOf(pid_t pid, const std::string& variable) {
    const std::string all = readFile("/proc/" + std::to_string(pid) + "/environ");
    const std::string key = variable + "=";
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        const std::string entry = all.substr(at, end - at);
        if (entry.rfind(key, 0) == 0) return entry.substr(key.size());
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return "";
}

}  // namespace

// A second game started on the folder of one that runs (the executable, on the same user data):
// it tells in its window's box that the game is already running and ends with a failure within
// ten seconds, writing nothing; the first wins a level and keeps it through its close. A start
// after a game killed with SIGKILL is a normal one.
TEST_F(ProgressSurvivesFaultsTest, ASecondGameOnTheSameFolderIsToldAndEnds) {
    const std::string name = "progress-second-game";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    if (!child) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "12"), "Anna"));
    const fs::path user = folder.userFolder();
    const fs::path errors = folder.dir / "second-game-stderr";
    struct Second {
        pid_t pid = 0;
        pid_t box = 0;
        std::chrono::steady_clock::time_point started;
        int status = 0;
    };
    auto second = std::make_shared<Second>();
    const double limit = 10.0 * timeScale();
    // Gives up on the second game: it is ended, so that no game outlives the test.
    const auto fail = [second](const char* what) {
        if (second->pid > 0) kill(second->pid, SIGKILL);
        std::fprintf(stderr, "failed: %s\n", what);
        std::_Exit(1);
    };
    Steps first;
    first.waitForGame()
        .then([folder, errors, user, second, fail] {
            second->started = std::chrono::steady_clock::now();
            second->pid = startExecutable(folder.dir, errors);
            if (second->pid <= 0) fail("the second game did not start");
        })
        .waitUntil("the second game's box",
                   [second, limit, fail] {
                       for (pid_t pid : ztest::childrenOf(second->pid))
                           if (ztest::commandOf(pid) == "zemvo-message-box") second->box = pid;
                       if (second->box > 0) return true;
                       if (secondsSince(second->started) > limit) fail("the second game showed no box in time");
                       return false;
                   },
                   kFrameLimit)
        .shot("progress-second-game-first-meanwhile",
              [second, fail](const Frame&) {
                  if (environmentOf(second->box, "ZEMVO_BOX_TEXT").find("already running") == std::string::npos)
                      fail("the box does not say that the game is already running");
                  // Answered as its OK button would: the box ends.
                  kill(second->box, SIGTERM);
              })
        .waitUntil("the second game's end",
                   [second, limit, fail] {
                       if (waitpid(second->pid, &second->status, WNOHANG) == second->pid) return true;
                       if (secondsSince(second->started) > limit) fail("the second game did not end in time");
                       return false;
                   },
                   kFrameLimit)
        .then([second, errors, user] {
            CHILD_CHECK(WIFEXITED(second->status) && WEXITSTATUS(second->status) != 0);
            CHILD_CHECK(readFile(errors).find("already running") != std::string::npos);
            CHILD_CHECK(!fs::exists(user / "players.xml.bak"));
            for (ZCWindow* open : windows().openWindows) open->hide(true);
            CHILD_CHECK(game().startLevel("pack_1.level01"));
        })
        .waitForShown("GP_Tutorial_Question")
        .then([] { click(512 + 88, 384 + 60); })
        .waitForShown("GP_Start")
        .then([] { click(512, 384 + 92); })
        .waitForClosed("GP_Start")
        .waitUntil("the level won", solvedByClicks, 1200)
        .waitUntil("the win shown", [] { return windowShown("GP_Finish") || windowShown("Trophy_Get"); }, 1200)
        .shot("progress-second-game-first-won", [](const Frame&) { CHILD_CHECK(moneyText() != "12"); });
    EXPECT_EXIT(runGame(folder, first), ExitedWithCode(kStatusOk), "");
    if (!child) {
        pugi::xml_document saved;
        ASSERT_TRUE(saved.load_file((user / "players.xml").c_str()));
        const pugi::xml_node anna = saved.document_element().find_child_by_attribute("player", "name", "Anna");
        const pugi::xml_node level = anna.child("levels").find_child_by_attribute("level", "name", "pack_1.level01");
        EXPECT_STREQ(level.find_child_by_attribute("param", "key", "stars").attribute("value").value(), "3");
        EXPECT_NE(savedPlayer(user / "players.xml", "Anna").money, "12");
    }

    // A game killed while it holds the folder leaves nothing that stops the next start.
    Steps killed;
    killed.waitForGame().then([] { std::raise(SIGKILL); });
    EXPECT_EXIT(runGame(folder, killed), KilledBySignal(SIGKILL), "");
    Steps next;
    next.waitForGame().waitForShown("Title").shot("progress-second-game-after-a-kill", [](const Frame&) {
        CHILD_CHECK(player().name == L"Anna");
    });
    EXPECT_EXIT(runGame(folder, next), ExitedWithCode(kStatusOk), "");
}

namespace {

// What stands at the name of a save's temporary file (or of players.xml itself) before the save.
enum class InTheWay { FIFO, LINK_TO_ZERO, FOLDER_WITH_A_FILE };
struct InTheWayCase {
    const char* name;
    const char* file;  // in the user folder
    InTheWay kind;
};
const InTheWayCase kInTheWayCases[] = {
    {"players-tmp-fifo", "players.xml.tmp", InTheWay::FIFO},
    {"players-tmp-link", "players.xml.tmp", InTheWay::LINK_TO_ZERO},
    {"players-tmp-folder", "players.xml.tmp", InTheWay::FOLDER_WITH_A_FILE},
    {"game-tmp-fifo", "game.xml.tmp", InTheWay::FIFO},
    {"game-tmp-link", "game.xml.tmp", InTheWay::LINK_TO_ZERO},
    {"game-tmp-folder", "game.xml.tmp", InTheWay::FOLDER_WITH_A_FILE},
    {"players-folder", "players.xml", InTheWay::FOLDER_WITH_A_FILE},
    {"game-folder", "game.xml", InTheWay::FOLDER_WITH_A_FILE},
};

void PrintTo(const InTheWayCase& c, std::ostream* out) { *out << c.name; }

// Puts the case's thing in the way. A FIFO that a save would wait in is let go well after the
// test's limit, to fail the test rather than hang it.
std::unique_ptr<ztest::WaitedFifo> putInTheWay(const fs::path& path, InTheWay kind) {
    std::error_code ec;
    fs::remove(path, ec);
    switch (kind) {
        case InTheWay::FIFO:
            return std::make_unique<ztest::WaitedFifo>(path, static_cast<unsigned>(5000 * timeScale()), true);
        case InTheWay::LINK_TO_ZERO: fs::create_symlink("/dev/zero", path); break;
        case InTheWay::FOLDER_WITH_A_FILE: std::ofstream((fs::create_directories(path), path / "kept.txt")) << "mine"; break;
    }
    return nullptr;
}

class InTheWayTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<InTheWayCase> {};

}  // namespace

// Whatever stands where a save writes its temporary file (a FIFO nobody reads, a link to
// /dev/zero, a folder with a file in it), put there before the start or just before a close,
// never holds the game: the window's close and SIGTERM end it within a save's time, with the progress
// saved over a FIFO or a link, which are replaced by the game's own file. A folder that holds
// something stays, and the save fails and is told naming it, not the user folder: the close's
// text at once, and the next close leaves; SIGTERM ends the game at once, saying so. A folder in
// place of players.xml itself is told the same way. In the way of game.xml (the full-screen
// choice alone) it loses no progress: players.xml is written, the close ends the game, and the
// line names the choice alone.
TEST_P(InTheWayTest, NothingInTheUserFolderHoldsASaveOrTakesItsBytes) {
    const InTheWayCase c = GetParam();
    const bool told = c.kind == InTheWay::FOLDER_WITH_A_FILE;
    const bool choiceOnly = std::string(c.file).rfind("game.xml", 0) == 0;
    for (const bool atTheStart : {true, false}) {
        // A folder in place of players.xml or game.xml at the start is a damaged file, kept aside.
        if (atTheStart && (std::string(c.file) == "players.xml" || std::string(c.file) == "game.xml")) continue;
        for (const bool signal : {false, true}) {
            const std::string name = std::string("progress-in-the-way-") + c.name + (atTheStart ? "-start" : "-close") +
                                     (signal ? "-sigterm" : "-window");
            SCOPED_TRACE(name);
            const bool child = inGameChild(name);
            const GameFolder folder = gameFolder(name);
            const fs::path user = folder.userFolder();
            const fs::path path = user / c.file;
            const fs::path closedAt = folder.dir / "closed-at";
            std::unique_ptr<ztest::WaitedFifo> fifo;
            if (!child) {
                writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "40"), "Anna"));
                if (atTheStart) fifo = putInTheWay(path, c.kind);
            }
            const InTheWay kind = c.kind;
            const auto close = [closedAt, signal] {
                markClose(closedAt);
                if (signal)
                    std::raise(SIGTERM);
                else
                    requestClose();
            };
            Steps steps;
            steps.waitForGame()
                .then([path, kind, atTheStart] {
                    player().addStatistic("money", 5);
                    // Kept for the rest of the child's life.
                    static std::unique_ptr<ztest::WaitedFifo> kept;
                    if (!atTheStart) kept = putInTheWay(path, kind);
                })
                .shot(name)
                .then(close);
            if (told && !signal && !choiceOnly) {
                const std::string file = c.file;
                steps.waitUntil("the close's text", [] { return windowShown(gcGame::SAVE_FAILED); }, 60)
                    .shot(name + "-told", [closedAt, file](const Frame&) {
                        CHILD_CHECK(gAppState->running);
                        const std::optional<double> since = secondsSinceClose(closedAt);
                        CHILD_CHECK(since && *since < kCloseWithASave * timeScale());
                        const std::wstring text = noticeOf(gcGame::SAVE_FAILED);
                        CHILD_CHECK(text.find(utf8ToWide(file)) != std::wstring::npos);
                        CHILD_CHECK(text.find(L"A folder stands where") != std::wstring::npos);
                        CHILD_CHECK(text.find(L"cannot write to its folder") == std::wstring::npos);
                        CHILD_CHECK(text.find(L"close again to leave") != std::wstring::npos);
                    })
                    .then([] { click(kNoticeOkX, kNoticeOkY); })
                    .waitForClosed(gcGame::SAVE_FAILED)
                    .then(close);
            }
            steps.waitFrames(kFrameLimit);
            EXPECT_EXIT(
                {
                    ztest::withoutShaderCacheThread();
                    runGame(folder, steps);
                },
                ExitedWithCode(kStatusOk),
                !told         ? ""
                : choiceOnly ? "The game ends without its full-screen choice: it could not be written to .*game\\.xml"
                              : "without its progress since the last good save");
            if (child) continue;
            if (!checkEndedSoonAfterClose(closedAt, name, kCloseWithASave)) continue;
            if (fifo) {
                EXPECT_FALSE(fifo->releasedAReader()) << "the save waited in the FIFO's open";
            }
            if (told) {
                EXPECT_EQ(readFile(path / "kept.txt"), "mine");
                // players.xml is saved when only the user copy's way is blocked.
                if (std::string(c.file) == "players.xml.tmp") {
                    EXPECT_EQ(savedPlayer(user / "players.xml", "Anna").money, "40");
                }
                if (choiceOnly) {
                    EXPECT_EQ(savedPlayer(user / "players.xml", "Anna").money, "45");
                }
            } else {
                EXPECT_EQ(savedPlayer(user / "players.xml", "Anna").money, "45");
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(user / "game.xml")));
                EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, InTheWayTest, ::testing::ValuesIn(kInTheWayCases),
                         [](const ::testing::TestParamInfo<InTheWayCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (*p != '-') name += *p;
                             return name;
                         });

namespace {

// An address-space limit that normal play fits in, far below the size of the files put in the
// way of the game in these tests.
constexpr rlim_t kAddressSpaceLimit = rlim_t{1536} << 20;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAddressSpaceCanBeLimited = false;  // the sanitizers' shadow memory is reserved up front
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

// Runs the game under the limit (prlimit --as), from this child process.
[[noreturn]] void runGameInLimitedMemory(const GameFolder& folder, FrameScript script) {
    const struct rlimit limit = {kAddressSpaceLimit, kAddressSpaceLimit};
    CHILD_CHECK(::setrlimit(RLIMIT_AS, &limit) == 0);
    runGame(folder, std::move(script));
}

// A file of `size` zero bytes that takes no room on the disk.
void writeSparse(const fs::path& path, std::uintmax_t size) {
    std::ofstream(path, std::ios::binary).close();
    fs::resize_file(path, size);
}

}  // namespace

// players.xml replaced by a file of 2 GB while the game runs (another program's, a sync client's
// mistake): the close with nothing new writes the game's players again without reading it, under
// an address-space limit that normal play fits in. At a start, a players.xml one byte past the
// largest the game reads, or of 2 GB, is kept aside as damaged without being read, and told.
TEST_F(ProgressSurvivesFaultsTest, AFileFarLargerThanAnyTheGameWritesIsNeverRead) {
    if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
    {
        const std::string name = "progress-large-file-at-a-close";
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        const fs::path file = folder.userFolder() / "players.xml";
        if (!child) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "40"), "Anna"));
        Steps steps;
        steps.waitForGame()
            .then([] { ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); })
            .waitFrames(10)
            .then([file] {
                const fs::path other = file.parent_path() / "large.xml";
                writeSparse(other, std::uintmax_t{2} << 30);
                fs::rename(other, file);
            })
            .shot(name);
        EXPECT_EXIT(runGameInLimitedMemory(folder, steps), ExitedWithCode(kStatusOk), "");
        if (!child) {
            EXPECT_LT(fs::file_size(file), 100000u);
            EXPECT_EQ(savedPlayer(file, "Anna").money, "40");
        }
    }
    for (const std::uintmax_t size : {std::uintmax_t{kSavedFileLimit} + 1, std::uintmax_t{2} << 30}) {
        const std::string name = "progress-large-file-at-the-start-" + std::to_string(size);
        SCOPED_TRACE(name);
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        const fs::path user = folder.userFolder();
        if (!child) {
            fs::create_directories(user);
            writeSparse(user / "players.xml", size);
        }
        Steps steps;
        steps.waitUntil("the title", [] { return windowShown("Title"); }, 60 * 60)
            .waitForShown(gcGame::PLAYERS_AFRESH)
            .shot(name, [](const Frame&) {
                CHILD_CHECK(noticeOf(gcGame::PLAYERS_AFRESH).find(L"players.xml.corrupt") != std::wstring::npos);
            })
            .then([] { click(kNoticeOkX, kNoticeOkY); })
            .waitForClosed(gcGame::PLAYERS_AFRESH);
        EXPECT_EXIT(runGameInLimitedMemory(folder, steps), ExitedWithCode(kStatusOk), "players\\.xml cannot be read");
        if (child) continue;
        EXPECT_EQ(fs::file_size(user / "players.xml.corrupt"), size);
    }
}

// players.xml whose players are all in a form the game does not read (another case, a namespace,
// a player inside another element) is kept aside as damaged and told with the notice of a fresh
// start; the close's save writes beside it, and the original stays byte for byte.
TEST_F(ProgressSurvivesFaultsTest, APlayersFileWithNoPlayerTheGameReadsIsKeptAndTold) {
    const std::string anna = playerXml("Anna", "121");
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"capital", playersFile(std::string("<Player") + anna.substr(7, anna.size() - 7 - 9) + "</Player>", "Anna")},
        {"namespace", "<?xml version=\"1.0\"?>\n<Players current=\"Anna\" xmlns:x=\"urn:x\"><x:player" +
                          anna.substr(7, anna.size() - 7 - 9) + "</x:player></Players>\n"},
        {"nested", playersFile("<group>" + anna + "</group>", "Anna")},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("progress-no-player-") + c.name;
        SCOPED_TRACE(name);
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        const fs::path user = folder.userFolder();
        if (!child) writeUserFile(folder, "players.xml", c.text);
        Steps steps;
        steps.waitUntil("the title", [] { return windowShown("Title"); }, 60 * 60)
            .waitForShown(gcGame::PLAYERS_AFRESH)
            .shot(name, [](const Frame&) {
                // The notice "Progress could not be read", naming the kept file; no player.
                CHILD_CHECK(noticeOf(gcGame::PLAYERS_AFRESH).find(L"players.xml.corrupt") != std::wstring::npos);
                CHILD_CHECK(app().playerManager.players.empty());
            })
            .then([] { click(kNoticeOkX, kNoticeOkY); })
            .waitForClosed(gcGame::PLAYERS_AFRESH);
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "players\\.xml cannot be read; it was kept as");
        if (child) continue;
        EXPECT_EQ(readFile(user / "players.xml.corrupt"), c.text);
    }
}

// The disk full from the start, with the files the game wrote at its last run: a close at the
// title with nothing new ends the game at once, with no warning, for there is nothing to lose.
// Progress then (a win) makes the close warn; once that text was seen, a win more makes the
// next close warn again, and only a close with nothing new since leaves.
TEST_F(ProgressSurvivesFaultsTest, ACloseWarnsOfALossOnlyWhenThereIsOne) {
    const std::string name = "progress-full-from-the-start";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    std::string skipped;
    const auto disk = userDisk(child, folder, skipped);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    const fs::path user = folder.userFolder();
    if (!child) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "40"), "Anna"));
    // The last run: its close writes the game's own files.
    Steps last;
    last.waitForGame();
    EXPECT_EXIT(runGame(folder, last), ExitedWithCode(kStatusOk), "");
    const std::string saved = child ? "" : readFile(user / "players.xml");

    const fs::path closedAt = folder.dir / "closed-at";
    Steps nothingNew;
    nothingNew.waitForGame()
        .then([user] { fillTheDisk(user); })
        .shot(name + "-title")
        .then([closedAt] {
            markClose(closedAt);
            requestClose();
        })
        .waitFrames(kFrameLimit);
    EXPECT_EXIT(
        {
            ztest::withoutShaderCacheThread();
            runGame(folder, nothingNew);
        },
        ExitedWithCode(kStatusOk), "");
    if (!child) {
        checkEndedSoonAfterClose(closedAt, name, kCloseWithASave);
        EXPECT_EQ(readFile(user / "players.xml"), saved);
    }

    // Wins one level after another, each from the level's start.
    const auto win = [](Steps& steps, const char* level) {
        steps.then([level] {
                for (ZCWindow* open : windows().openWindows) open->hide(true);
                CHILD_CHECK(game().startLevel(level));
            })
            .waitUntil("the level's start", [] {
                if (windowShown("GP_Tutorial_Question")) click(512 + 88, 384 + 60);  // no lessons
                return windowShown("GP_Start");
            })
            .then([] { click(512, 384 + 92); })  // play
            .waitForClosed("GP_Start")
            .waitUntil("the level won", solvedByClicks, 1200)
            // The level's end settled: its failed save's notice and its trophies closed, the
            // finish window up.
            .waitUntil("the finish window", [] {
                static int frames = 0;
                if (++frames % 10 == 0) {
                    if (windowShown(gcGame::SAVE_FAILED))
                        click(kNoticeOkX, kNoticeOkY);
                    else if (windowShown("Trophy_Get"))
                        click(512, 384 + 148);
                }
                return windowShown("GP_Finish") && !windowOpen(gcGame::SAVE_FAILED) && !windowOpen("Trophy_Get");
            }, 1200);
    };
    const auto closeIsTold = [](Steps& steps, const std::string& shot) {
        steps.then([] { requestClose(); })
            .waitUntil("the close's text", [] { return windowShown(gcGame::SAVE_FAILED); }, 120)
            .shot(shot, [](const Frame&) {
                CHILD_CHECK(gAppState->running);
                CHILD_CHECK(noticeSays(L"close again to leave"));
            })
            .then([] { click(kNoticeOkX, kNoticeOkY); })
            .waitForClosed(gcGame::SAVE_FAILED);
    };
    Steps progress;
    progress.waitForGame().then([user] { fillTheDisk(user); });
    win(progress, "pack_1.level01");
    closeIsTold(progress, name + "-first-win-close");
    win(progress, "pack_1.level02");
    closeIsTold(progress, name + "-second-win-close");
    // Nothing new since the text was seen: this close leaves.
    progress.then([] { requestClose(); }).waitFrames(kFrameLimit);
    EXPECT_EXIT(runGame(folder, progress), ExitedWithCode(kStatusOk), "without its progress since the last good save");
    if (!child) {
        EXPECT_EQ(readFile(user / "players.xml"), saved);
    }
}

namespace {

// The address space this process holds now, in bytes.
rlim_t addressSpaceNow() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Lowers the address space's soft limit to what the game holds now and `room` more (the hard
// limit stays, so it can be given back), or gives back the limit the game started with (0).
void limitAddressSpace(rlim_t room) {
    const rlim_t soft = room == 0 ? kAddressSpaceLimit : addressSpaceNow() + room;
    const struct rlimit limit = {soft, kAddressSpaceLimit};
    CHILD_CHECK(::setrlimit(RLIMIT_AS, &limit) == 0);
}

// `count` players, the first Anna with 40 coins, the rest with one each.
std::string manyPlayers(int count) {
    std::string players = playerXml("Anna", "40");
    for (int i = 1; i < count; ++i) players += playerXml("P" + std::to_string(i), "1");
    return playersFile(players, "Anna");
}

}  // namespace

// A players.xml whose text is tens of megabytes, under an address-space limit in which the game
// starts. At the title the options' OK with a change saves, and so does a close. With the limit
// lowered at the title to little more than the game holds, neither save can make its text: each
// writes nothing, the first is told as memory that ran out, the close is refused saying so, and
// players.xml stays byte for byte; once memory is there again the close writes the whole text.
// Under the limit the game started with, the saves are whole, or fail told with the file as it
// was.
TEST_F(ProgressSurvivesFaultsTest, ASaveThatRunsOutOfMemoryWritesNothingAndIsTold) {
    if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
    constexpr int kPlayers = 50000;
    for (const bool lowered : {true, false}) {
        const std::string name = std::string("progress-save-out-of-memory-") + (lowered ? "lowered" : "as-started");
        SCOPED_TRACE(name);
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        const fs::path file = folder.userFolder() / "players.xml";
        if (!child) {
            // A run of its own, also when the test is repeated.
            fs::remove_all(folder.userFolder());
            const std::string text = manyPlayers(kPlayers);
            ASSERT_GT(text.size(), std::size_t{20} << 20);
            writeUserFile(folder, "players.xml", text);
        }
        // What players.xml holds before the saves, as a hash: the child keeps no copy of the text.
        const std::size_t before = std::hash<std::string>{}(readFile(file));
        const auto unchanged = [file, before] { return std::hash<std::string>{}(readFile(file)) == before; };
        Steps steps;
        steps.waitForGame()
            .then([] {
                CHILD_CHECK(app().playerManager.players.size() == kPlayers);
                CHILD_CHECK(game().openWindow("Options", false));
            })
            .waitForShown("Options")
            .shot(name + "-options", [lowered](const Frame&) {
                if (lowered) limitAddressSpace(rlim_t{24} << 20);
                player().addStatistic("money", 7);
                click(424, 584);  // OK
            })
            .waitForClosed("Options")
            .waitFrames(10);
        if (lowered) {
            steps.waitForShown(gcGame::SAVE_FAILED)
                .shot(name + "-told",
                      [unchanged](const Frame&) {
                          CHILD_CHECK(noticeSays(L"ran out of memory"));
                          CHILD_CHECK(noticeSays(L"kept while the game runs"));
                          limitAddressSpace(0);
                          CHILD_CHECK(unchanged());
                          limitAddressSpace(rlim_t{24} << 20);
                      })
                .then([] { click(kNoticeOkX, kNoticeOkY); })
                .waitForClosed(gcGame::SAVE_FAILED)
                .then([] { requestClose(); })
                .waitForShown(gcGame::SAVE_FAILED)
                .shot(name + "-close-refused",
                      [unchanged](const Frame&) {
                          CHILD_CHECK(gAppState->running);
                          CHILD_CHECK(noticeSays(L"ran out of memory"));
                          CHILD_CHECK(noticeSays(L"close again to leave"));
                          limitAddressSpace(0);
                          CHILD_CHECK(unchanged());
                      })
                .then([] { click(kNoticeOkX, kNoticeOkY); })
                .waitForClosed(gcGame::SAVE_FAILED);
        } else {
            steps.shot(name + "-saved", [unchanged, file](const Frame&) {
                // Whole, or failed and told with the file as it was.
                if (windowOpen(gcGame::SAVE_FAILED)) {
                    CHILD_CHECK(noticeSays(L"ran out of memory") && unchanged());
                } else {
                    CHILD_CHECK(savedPlayer(file, "Anna").money == "47");
                }
            });
        }
        // The close that ends the script saves once memory is there.
        EXPECT_EXIT(runGameInLimitedMemory(folder, steps), ExitedWithCode(kStatusOk),
                    lowered ? "Saving .*players\\.xml failed: memory ran out while its text was made" : "");
        if (child) continue;
        pugi::xml_document saved;
        ASSERT_TRUE(saved.load_file(file.c_str()));
        const pugi::xml_node root = saved.document_element();
        EXPECT_EQ(static_cast<int>(std::distance(root.children("player").begin(), root.children("player").end())),
                  kPlayers);
        EXPECT_EQ(savedPlayer(file, "Anna").money, "47");
    }
}

// A players.xml that the game cannot hold in the memory it is given (its address space limited
// as a desktop's might be): the start ends with the failed start's status, without a crash; the
// player is told in the game's box that the progress is too large to be read here, and stderr
// says so in one line; the file stays byte for byte, never kept aside as damaged nor saved over.
TEST_F(ProgressSurvivesFaultsTest, PlayersTooLargeForTheMemoryEndTheStartTold) {
    if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
    constexpr int kPlayers = 300000;
    const std::string name = "progress-players-too-large";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    const fs::path user = folder.userFolder();
    const fs::path boxText = folder.dir / "box-text";
    std::size_t size = 0, hash = 0;
    if (!child) {
        fs::remove_all(user);
        const std::string text = manyPlayers(kPlayers);
        // Read when memory allows it: not larger than the game reads.
        ASSERT_LT(text.size(), kSavedFileLimit);
        ASSERT_GT(text.size(), std::size_t{150} << 20);
        size = text.size();
        hash = std::hash<std::string>{}(text);
        writeUserFile(folder, "players.xml", text);
        fs::remove(boxText);
    }
    if (child) {
        // The box is a process of its own: its text is read from its environment, and it is
        // answered as its OK button would, which ends the start.
        setenv("ZEMVO_HEADLESS", "hold", 1);
        std::thread([boxText] {
            const auto start = std::chrono::steady_clock::now();
            while (secondsSince(start) < 120.0 * timeScale()) {
                for (pid_t pid : ztest::childrenOf(::getpid()))
                    if (ztest::commandOf(pid) == "zemvo-message-box") {
                        std::ofstream(boxText) << environmentOf(pid, "ZEMVO_BOX_TEXT");
                        kill(pid, SIGTERM);
                        return;
                    }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }).detach();
    }
    Steps steps;
    // The start ends by itself, before any screen of the game's but the loading one.
    steps.shot(name + "-loading").waitUntil("the start's end", [] { return false; }, kFrameLimit);
    EXPECT_EXIT(runGameInLimitedMemory(folder, steps), ExitedWithCode(kStatusFailed),
                "players\\.xml is too large to be read in the memory the game has; it is kept as it is");
    if (child) return;
    EXPECT_NE(readFile(boxText).find("too large to be read"), std::string::npos) << readFile(boxText);
    const std::string after = readFile(user / "players.xml");
    EXPECT_EQ(after.size(), size);
    EXPECT_EQ(std::hash<std::string>{}(after), hash);
    EXPECT_FALSE(fs::exists(user / "players.xml.corrupt"));
    EXPECT_FALSE(fs::exists(user / "players.xml.bak"));
    EXPECT_FALSE(fs::exists(user / "players.xml.tmp"));
}

// players.xml cut, beside a backup the game cannot read (a FIFO, a folder): the notice names the
// backup where it is kept and why it was not read; two saves later (a new player each time) the
// backup's bytes are still in the folder. Without a backup, the notice says there is none.
TEST_F(ProgressSurvivesFaultsTest, ABackupThatCannotBeReadIsNamedWithWhyAndKept) {
    enum class Backup { FIFO, FOLDER, NONE };
    struct Case {
        const char* name;
        Backup backup;
    };
    const Case cases[] = {{"fifo", Backup::FIFO}, {"folder", Backup::FOLDER}, {"none", Backup::NONE}};
    const std::string cut = "<?xml version=\"1.0\"?>\n<Players current=\"Anna\"><player name=\"Anna\" sound_vol";
    for (const Case& c : cases) {
        const std::string name = std::string("progress-unread-backup-") + c.name;
        SCOPED_TRACE(name);
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        const fs::path user = folder.userFolder();
        const fs::path kept = user / "players.xml.bak.corrupt";
        std::unique_ptr<ztest::WaitedFifo> fifo;
        if (!child) {
            fs::remove_all(user);
            writeUserFile(folder, "players.xml", cut);
            if (c.backup == Backup::FIFO) {
                fifo = std::make_unique<ztest::WaitedFifo>(user / "players.xml.bak", static_cast<unsigned>(20000 * timeScale()));
                ASSERT_TRUE(fifo->made());
            } else if (c.backup == Backup::FOLDER) {
                fs::create_directories(user / "players.xml.bak");
                writeUserFile(folder, "players.xml.bak/inside", "mine");
            }
        }
        const bool backup = c.backup != Backup::NONE;
        Steps steps;
        steps.waitUntil("the title", [] { return windowShown("Title"); }, 60 * 60)
            .waitForShown(gcGame::PLAYERS_AFRESH)
            .shot(name, [backup](const Frame&) {
                const std::wstring text = noticeOf(gcGame::PLAYERS_AFRESH);
                CHILD_CHECK(text.find(L"players.xml.corrupt") != std::wstring::npos);
                CHILD_CHECK((text.find(L"nor its backup") != std::wstring::npos) == backup);
                if (backup) {
                    CHILD_CHECK(text.find(L"players.xml.bak.corrupt") != std::wstring::npos);
                    CHILD_CHECK(text.find(L"(not a regular file)") != std::wstring::npos);
                } else {
                    CHILD_CHECK(text.find(L"has no backup") != std::wstring::npos);
                }
            })
            .then([] { click(kNoticeOkX, kNoticeOkY); })
            .waitForClosed(gcGame::PLAYERS_AFRESH)
            // Two saves that differ, then the close's.
            .then([] {
                CHILD_CHECK(game().createPlayer(L"Cleo"));
                ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            })
            .waitFrames(5)
            .then([] {
                CHILD_CHECK(game().createPlayer(L"Dora"));
                ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            })
            .waitFrames(5);
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "players\\.xml cannot be read; it was kept as");
        if (child) continue;
        EXPECT_EQ(readFile(user / "players.xml.corrupt"), cut);
        EXPECT_NE(readFile(user / "players.xml.bak").find("Cleo"), std::string::npos);
        EXPECT_NE(readFile(user / "players.xml").find("Dora"), std::string::npos);
        switch (c.backup) {
            case Backup::FIFO: EXPECT_TRUE(fs::is_fifo(kept)); break;
            case Backup::FOLDER: EXPECT_EQ(readFile(kept / "inside"), "mine"); break;
            case Backup::NONE: EXPECT_FALSE(fs::exists(fs::symlink_status(kept))); break;
        }
        if (fifo) {
            EXPECT_FALSE(fifo->releasedAReader()) << "the game waited in the backup's open";
        }
    }
}

// A folder put where game.xml goes (the full-screen choice alone) while the game runs: a win's
// save writes players.xml, the notice tells of the full-screen choice alone, a close after the win
// ends the game, and the line at its end names the choice, never lost progress.
TEST_F(ProgressSurvivesFaultsTest, AFolderAtGameXmlLosesTheFullScreenChoiceAlone) {
    const std::string name = "progress-game-xml-folder";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    const fs::path user = folder.userFolder();
    const fs::path errors = folder.dir / "stderr";
    if (!child) {
        fs::remove_all(user);
        writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "12"), "Anna"));
    }
    Steps steps;
    steps.waitForGame()
        .then([user] {
            std::error_code ec;
            fs::remove(user / "game.xml", ec);
            std::ofstream((fs::create_directories(user / "game.xml"), user / "game.xml" / "kept.txt")) << "mine";
            for (ZCWindow* open : windows().openWindows) open->hide(true);
            CHILD_CHECK(game().startLevel("pack_1.level01"));
        })
        .waitForShown("GP_Tutorial_Question")
        .then([] { click(512 + 88, 384 + 60); })
        .waitForShown("GP_Start")
        .then([] { click(512, 384 + 92); })
        .waitForClosed("GP_Start")
        .waitUntil("the level won", solvedByClicks, 1200)
        // The notice comes before the level's finish, which waits behind it.
        .waitForShown(gcGame::CHOICE_NOT_SAVED)
        .shot(name + "-told", [user](const Frame&) {
            CHILD_CHECK(!windowOpen(gcGame::SAVE_FAILED));
            CHILD_CHECK(savedStars(user / "players.xml", "pack_1.level01") == "3");
            const std::wstring text = noticeOf(gcGame::CHOICE_NOT_SAVED);
            CHILD_CHECK(text.find(L"full-screen choice") != std::wstring::npos);
            CHILD_CHECK(text.find(L"game.xml") != std::wstring::npos);
            CHILD_CHECK(text.find(L"Your progress is saved") != std::wstring::npos);
            CHILD_CHECK(text.find(L"lose") == std::wstring::npos);
        })
        .then([] { click(kNoticeOkX, kNoticeOkY); })
        .waitForClosed(gcGame::CHOICE_NOT_SAVED)
        .waitUntil("the win shown", [] { return windowShown("GP_Finish") || windowShown("Trophy_Get"); }, 1200)
        .shot(name + "-won", [](const Frame&) { CHILD_CHECK(!windowOpen(gcGame::SAVE_FAILED)); });
    if (child) {
        // What the game says on stderr, for the parent to read whole.
        const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        CHILD_CHECK(fd >= 0 && ::dup2(fd, 2) == 2);
        ::close(fd);
    }
    // The close that ends the script must end the game: a refused close would run past the limit.
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;
    EXPECT_EQ(savedStars(user / "players.xml", "pack_1.level01"), "3");
    EXPECT_NE(savedPlayer(user / "players.xml", "Anna").money, "12");
    EXPECT_EQ(readFile(user / "game.xml" / "kept.txt"), "mine");
    const std::string said = readFile(errors);
    EXPECT_NE(said.find("The game ends without its full-screen choice: it could not be written to"), std::string::npos)
        << said;
    EXPECT_EQ(said.find("without its progress"), std::string::npos) << said;
}
