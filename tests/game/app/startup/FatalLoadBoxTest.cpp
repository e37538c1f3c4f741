// The box of a content file the game cannot do without, in the whole game with the box held up
// (ZEMVO_HEADLESS=hold: its process runs, showing nothing, until it is answered): its text in
// the game's language naming the file, and every way of answering it ending the game with
// status 255, whether the box came up on the loading thread, behind the loading screen, or on
// the main thread before the game made its window (the box then stands alone).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/PlatformProcess.h"
#include "platform/PlatformWindow.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProcessTree.h"
#include "tests/support/SdlEvents.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

const char* const kBoxProcess = "zemvo-message-box";

// How the player (or the desktop) answers the box.
enum class Answer { RETURN, ESCAPE, CLOSE_BOX, SIGTERM_SIGNAL };

void answer(Answer how) {
    switch (how) {
    case Answer::RETURN:
        ztest::pushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
        ztest::pushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
        break;
    case Answer::ESCAPE:
        ztest::pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        ztest::pushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
        break;
    case Answer::CLOSE_BOX: requestClose(); break;
    case Answer::SIGTERM_SIGNAL: kill(getpid(), SIGTERM); break;
    }
}

struct BoxCase {
    const char* name;
    Answer how;
};

const BoxCase kAnswers[] = {
    {"Return", Answer::RETURN},
    {"Escape", Answer::ESCAPE},
    {"CloseBox", Answer::CLOSE_BOX},
    {"Sigterm", Answer::SIGTERM_SIGNAL},
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class FatalLoadBoxTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<BoxCase> {};

}  // namespace

// The store file is read on the loading thread: the loading screen goes on behind the box, and
// the player answers from the game's window. The text is the string table's (changed here, so
// that it cannot be the built-in English).
TEST_P(FatalLoadBoxTest, ABoxOnTheLoadingThreadEndsTheGameWith255HoweverItIsAnswered) {
    const BoxCase& c = GetParam();
    const std::string name = std::string("fatal-box-loading-") + c.name;
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    if (!child) {
        folder.remove("data/share/main/other/store.xml");
        folder.replace("data/en/strings.xml", "The game could not load \"%s\".", "Cannot read &quot;%s&quot; now.");
    }
    EXPECT_EXIT(
        {
            setenv("ZEMVO_HEADLESS", "hold", 1);
            runGame(folder, Steps()
                                .waitUntil("the box is up",
                                           [] { return ztest::waitForChild(getpid(), kBoxProcess, 0) > 0; })
                                .waitFrames(2)
                                .shot(name)
                                .then([how = c.how] { answer(how); })
                                .waitFrames(120)
                                .then([] {
                                    std::fprintf(stderr, "the game went on after its box was answered\n");
                                    std::_Exit(1);
                                }));
        },
        ExitedWithCode(kStatusFatal),
        "Resources/data/share/main/other/store\\.xml: Cannot read \"Resources/data/share/main/other/store\\.xml\" "
        "now\\.\nThe file is missing or broken\\. Installing the game again may mend it\\.");
}

namespace {

// How a box that stands alone is answered: in the box itself (its OK, Return, Escape or its
// close box end the box's process, as ending it here does), or by a signal to the game.
struct StartBoxCase {
    const char* name;
    int signal;  // to the game; 0: the box's process ends
};

const StartBoxCase kStartAnswers[] = {{"InTheBox", 0}, {"Sigterm", SIGTERM}, {"Sigint", SIGINT}};

void PrintTo(const StartBoxCase& c, std::ostream* out) { *out << c.name; }

class FatalStartBoxTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<StartBoxCase> {};

}  // namespace

// game.xml is read on the main thread at the start, before the game makes its window and before
// any string table: the box is in English and stands alone, and the game ends with 255 once it is
// answered (here from a helper thread of the test, once the box's process is up).
TEST_P(FatalStartBoxTest, ABoxBeforeTheWindowStandsAloneAndEndsTheGameWith255HoweverItIsAnswered) {
    const StartBoxCase& c = GetParam();
    const std::string name = std::string("fatal-box-start-") + c.name;
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    if (!child) folder.write("game.xml", "<game><param key=\"lang\"");
    EXPECT_EXIT(
        {
            setenv("ZEMVO_HEADLESS", "hold", 1);
            std::thread([signal = c.signal] {
                const pid_t box = ztest::waitForChild(getpid(), kBoxProcess, 20000);
                if (box == 0) {
                    std::fprintf(stderr, "no box came up\n");
                    std::_Exit(1);
                }
                if (plat::nativeWindowHandle() != nullptr) {
                    std::fprintf(stderr, "the game made its window before the box\n");
                    std::_Exit(1);
                }
                kill(signal ? getpid() : box, signal ? signal : SIGTERM);
            }).detach();
            runGame(folder, [](int frame) {
                std::fprintf(stderr, "the game drew frame %d past a broken game.xml\n", frame);
                std::_Exit(1);
            });
        },
        ExitedWithCode(kStatusFatal),
        "Resources/game\\.xml: The game could not load \"Resources/game\\.xml\"\\.\nThe file is missing or broken");
}

INSTANTIATE_TEST_SUITE_P(FatalStartBox, FatalStartBoxTest, ::testing::ValuesIn(kStartAnswers),
                         [](const ::testing::TestParamInfo<StartBoxCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(FatalLoadBox, FatalLoadBoxTest, ::testing::ValuesIn(kAnswers),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });
