// Every file the game reads on its way to the first screen, missing or broken: the message it
// gives and the status the process ends with (as Linux shows it), and that a start that fails
// never writes over the player's saved files. Each case runs the whole game in a child process.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/app/startup/GameStartup.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

const char* const kEditions = "data/share/main/other/editions.xml";

// A players.xml from an earlier session, which no failed start may touch.
const char* const kSavedPlayers =
    "<Players current=\"Anna\"><player name=\"Anna\" sound_volume=\"0.5\" music_volume=\"0.5\" "
    "passed_tutorial=\"false\" game_cursor=\"true\"/></Players>";

// Runs until the game has run a few frames, then closes it.
void closeOnceRunning(int frame) {
    static int gameFrames = 0;
    if (gGamePhase == 1 && ++gameFrames == 3) requestClose();
    if (frame >= kFrameLimit) {
        std::fprintf(stderr, "the game neither started nor stopped in %d frames\n", kFrameLimit);
        std::_Exit(1);
    }
}

void noSplashes(const GameFolder& f) { f.remove("data/share/main/other/screen_loading.xml"); }
void setEdition(const GameFolder& f, const char* key, const char* value) {
    f.replace(kEditions, std::string("key=\"") + key + "\" value=\"\"", std::string("key=\"") + key + "\" value=\"" + value + "\"");
}

struct StartupCase {
    const char* name;
    void (*change)(const GameFolder&);
    int status;
    const char* message;  // a regular expression the process's stderr must match
};

const StartupCase kCases[] = {
    {"GameXmlMissing", [](const GameFolder& f) { f.remove("game.xml"); }, kStatusFatal, "Resources/game\\.xml"},
    {"GameXmlBroken", [](const GameFolder& f) { f.write("game.xml", "<game><param key=\"lang\""); }, kStatusFatal,
     "Resources/game\\.xml"},
    {"EditionsMissing", [](const GameFolder& f) { f.remove(kEditions); }, kStatusFatal,
     "Resources/data/share/main/other/editions\\.xml"},
    {"GameplayFileMissing", [](const GameFolder& f) { f.remove("data/share/main/other/gameplay.xml"); },
     kStatusFatal, "Resources/data/share/main/other/gameplay\\.xml"},
    {"StringsMissing", [](const GameFolder& f) { f.remove("data/en/strings.xml"); }, kStatusFatal, "Resources/data/en/strings\\.xml"},
    // The edition's name is matched letter for letter; no match stops the start with a line on
    // stderr only.
    {"EditionOfAnotherCase", [](const GameFolder& f) { f.replace("game.xml", "value=\"pc\"", "value=\"PC\""); },
     kStatusFailed, "has no edition \"PC\""},
    {"DataXmlMissing", [](const GameFolder& f) { f.remove("data/data.xml"); }, kStatusFailed, "data data\\.xml"},
    {"CompanionFileMissing", [](const GameFolder& f) { setEdition(f, "url_file", "readme.url"); }, kStatusFailed,
     "Error: Some files are corrupt\\. The game may not run\\. Please reinstall the game"},
    // The loading thread's files: fatal ones end the process from there, the others after the
    // loading screen with the failure status.
    {"PlayerTemplateMissing", [](const GameFolder& f) { f.remove("data/share/main/other/player.xml"); },
     kStatusFatal, "Resources/data/share/main/other/player\\.xml"},
    {"SoundListMissing", [](const GameFolder& f) { f.remove("data/share/main/other/sound.xml"); }, kStatusFatal,
     "Resources/data/share/main/other/sound\\.xml"},
    {"TrophiesMissing", [](const GameFolder& f) { f.remove("data/share/main/other/trophies.xml"); }, kStatusFatal,
     "Resources/data/share/main/other/trophies\\.xml"},
    {"FontDescriptionMissing", [](const GameFolder& f) { f.remove("data/share/font/small.xml"); }, kStatusFatal,
     "Resources/data/share/font/small\\.xml"},
    {"StoreMissing", [](const GameFolder& f) { f.remove("data/share/main/other/store.xml"); }, kStatusFatal,
     "Resources/data/share/main/other/store\\.xml"},
    {"LeaderboardMissing", [](const GameFolder& f) { f.remove("data/share/main/other/leaderboard.xml"); },
     kStatusFatal, "Resources/data/share/main/other/leaderboard\\.xml"},
    {"FontListMissing",
     [](const GameFolder& f) {
         noSplashes(f);
         f.remove("data/share/font/fonts.xml");
     },
     kStatusFailed, "data/share/font fonts\\.xml could not be loaded"},
    {"CursorMissing",
     [](const GameFolder& f) {
         noSplashes(f);
         f.remove("data/share/main/other/gCursor.xml");
     },
     kStatusFailed, "data/share/main/other gCursor\\.xml could not be loaded"},
    // These start: a companion file the edition lets go, and no loading screen at all.
    {"CompanionFileMayBeMissing",
     [](const GameFolder& f) {
         noSplashes(f);
         setEdition(f, "url_file", "readme.url");
         f.replace(kEditions, "key=\"run_if_url_lost\" value=\"0\"", "key=\"run_if_url_lost\" value=\"1\"");
     },
     kStatusOk, ""},
    {"NoLoadingScreen", noSplashes, kStatusOk, ""},
};

void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }

class StartupFilesTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<StartupCase> {};

}  // namespace

TEST_P(StartupFilesTest, EndsWithItsMessageAndStatusAndLeavesTheSavedPlayersAlone) {
    const StartupCase& c = GetParam();
    const std::string name = std::string("startup-files-") + c.name;
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    if (!child) {
        c.change(folder);
        fs::create_directories(folder.userFolder());
        std::ofstream(folder.userFolder() / "players.xml", std::ios::binary) << kSavedPlayers;
    }
    EXPECT_EXIT(runGame(folder, closeOnceRunning), ExitedWithCode(c.status), c.message);
    if (child || c.status == kStatusOk) return;
    EXPECT_EQ(readFile(folder.userFolder() / "players.xml"), kSavedPlayers);
    EXPECT_FALSE(fs::exists(folder.userFolder() / "players.xml.bak"));
    EXPECT_FALSE(fs::exists(folder.userFolder() / "game.xml"));
}

INSTANTIATE_TEST_SUITE_P(StartupFiles, StartupFilesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });
