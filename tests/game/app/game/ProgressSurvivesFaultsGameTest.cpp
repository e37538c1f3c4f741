// The player's progress in the real game through the faults a desktop has: a kill right after a
// trophy, a damaged players.xml beside its backup, a user folder the game cannot write to, a full
// disk, a players.xml of a hundred thousand profiles, a close request during a slow load, numbers
// edited out of range and item counts edited to words. Each run is the whole game in a child process with real input through
// SDL's event queue; every screen visited is kept in build/test-output/progress-*.png.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL.h>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/profiles/ZCPlayerManager.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "game/app/startup/GameStartup.h"
#include "game/puzzle/cells/gcElement.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TimeLimits.h"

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

// The processor time of this process's busiest thread besides the main one that carries the
// process's own name (the loading thread; the renderer's and the sound's threads have names of
// their own), in seconds.
double loadingThreadSeconds() {
    const std::string own = readFile("/proc/self/comm");
    double busiest = 0.0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == std::to_string(::getpid())) continue;
        if (readFile(task.path() / "comm") != own) continue;
        // After the name in parentheses: state is field 3; utime and stime are fields 14 and 15.
        const std::string stat = readFile(task.path() / "stat");
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        double ticks = 0.0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14) ticks += std::stod(field);
        busiest = std::max(busiest, ticks / static_cast<double>(::sysconf(_SC_CLK_TCK)));
    }
    return busiest;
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
        .shot("progress-read-only-second-save", [](const Frame&) { CHILD_CHECK(!windowOpen(gcGame::SAVE_FAILED)); });
    if (child) {
        obeyFilePermissions();
        // The folder really refuses this process now.
        const std::string probe = (folder.userFolder() / "probe").string();
        CHILD_CHECK(::open(probe.c_str(), O_CREAT | O_WRONLY, 0644) < 0 && errno == EACCES);
    }
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "Saving .*players\\.xml failed");
    if (child) return;
    fs::permissions(folder.userFolder(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(readFile(folder.userFolder() / "players.xml"), saved);
    EXPECT_FALSE(fs::exists(folder.userFolder() / "players.xml.bak"));
}

// A disk that is full (the files' new bytes go to /dev/full) is told as a full disk, with the
// folder, and the progress made is kept: the next save, once writing works again, writes it.
TEST_F(ProgressSurvivesFaultsTest, AFullDiskIsToldAsSuchAndTheNextSaveWritesTheProgress) {
    const std::string name = "progress-disk-full";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    if (!child) writeUserFile(folder, "players.xml", playersFile(playerXml("Anna", "40"), "Anna"));
    const fs::path user = folder.userFolder();
    Steps steps;
    steps.waitForGame()
        .then([user] {
            // Progress, then a save whose every write finds the disk full.
            player().addStatistic("money", 5);
            for (const char* file : {"players.xml.tmp", "game.xml.tmp"}) fs::create_symlink("/dev/full", user / file);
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
        .then([] {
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

// A close request a second into a load that takes longer ends the game within half a second,
// with status 0 and nothing saved: by the window's close, SIGTERM and SIGINT.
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
    // So many profiles that reading them goes on past the second before the close, while the
    // document itself (the one step that cannot stop) is parsed well before it. Most repeat a
    // name, so each is read whole and then dropped: the process does not grow by all of them,
    // and its end measures the stop rather than the freeing of its memory.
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
        auto start = std::make_shared<std::chrono::steady_clock::time_point>();
        auto close = c.close;
        Steps steps;
        steps.then([start] { *start = std::chrono::steady_clock::now(); })
            .waitUntil("a second of loading", [start] { return secondsSince(*start) >= 1.0; })
            .then([closedAt, close, shot = std::string("progress-close-while-loading-") + c.name] {
                // Still loading (on this machine, reading the players).
                CHILD_CHECK(gGamePhase == 0 && gLoaderScreen && gLoaderScreen->progress.load() < 40);
                screenshot(shot);
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::ofstream(closedAt) << std::chrono::duration_cast<std::chrono::microseconds>(now).count();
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
        const auto ended = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
        const long long closed = std::stoll(readFile(closedAt));
        const double scale = timeScale();
        EXPECT_LT(ended - closed, 500000 * scale) << "microseconds from the close to the end";
        std::printf("%s: the game ended %.3f s after the close (limit 0.5 s scaled by %.2f)\n", c.name,
                    (ended - closed) / 1e6, scale);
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
