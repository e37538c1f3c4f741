#pragma once
// The whole game in a child process of the test, as the executable runs it: the engine's entry,
// the game's start-up from a Resources folder of the test's own (a copy of the project's, which
// a test may change), SDL's offscreen video driver and a user data folder of the test's own.
// A script runs after every drawn frame of the game, between its drawing and the presenting:
// it may look at the game's state, save the frame as a screenshot and push real input into
// SDL's event queue, which the game's next update takes as the desktop's.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "tests/support/XServer.h"

class ZCWindow;
class ZCWindowManager;
class gcGame;

namespace gametest {

namespace fs = std::filesystem;

// A test's game folder: Resources (the project's, copied) and user-data below it.
struct GameFolder {
    fs::path dir;
    fs::path resources() const { return dir / "Resources"; }
    fs::path userData() const { return dir / "user-data"; }
    // The game's user folder for the shipped game.xml's company and product.
    fs::path userFolder() const { return userData() / "Zemvo" / "Nonogram"; }
    void write(const std::string& relative, const std::string& text) const;
    void remove(const std::string& relative) const;
    // Replaces the first `from` in a Resources file by `to`.
    void replace(const std::string& relative, const std::string& from, const std::string& to) const;
};

// True in the child process that runs the game of the folder `name` (the parent made the folder
// and handed it down; the child must not prepare it again). Ask before gameFolder.
bool inGameChild(const std::string& name);
// The parent's fresh folder with a copy of the project's Resources; the child's same folder.
GameFolder gameFolder(const std::string& name);

// The bytes of a file; empty when it cannot be read.
std::string readFile(const fs::path& path);
// A text's lines, without their ends.
std::vector<std::string> linesOf(const std::string& text);
// The whole number a file holds and nothing else; none when it cannot be read or holds no such
// number (a child that never wrote it), so a test can say so instead of throwing.
std::optional<long long> numberInFile(const fs::path& path);

// The steady clock in microseconds, the same in a game child and in its parent: a time the child
// writes to a file, the parent compares with its own.
long long steadyMicroseconds();
// In a game child, as it makes its close (a close request, a signal): writes the time and the
// machine's time scale now to `closedAt`, a file in the game's folder, for the parent's check.
void markClose(const fs::path& closedAt);
// Seconds since the close that markClose wrote to `closedAt`; none when it holds none.
std::optional<double> secondsSinceClose(const fs::path& closedAt);
// In the parent, right after its game child ended: the game ended within `limitSeconds` of the
// close that markClose wrote to `closedAt`. The game's end is its own last step (runGame's, as
// the child ends; the child's end seen from here when that is not written): what the kernel and
// the scheduler take afterwards to tear the process down and tell the parent is not the game's
// response, and is said beside it. The limit is scaled by the larger of the machine's time scale
// at the close and now, so a load that came or went meanwhile counts. Says how long it took,
// named `name`. False, with a failure, when the file holds no time: the game ended before it
// made its close, and nothing else of the run is worth checking.
bool checkEndedSoonAfterClose(const fs::path& closedAt, const std::string& name, double limitSeconds = 0.5);

// A frame of the game: the back buffer as RGBA bytes, top row first.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // 0xRRGGBB of a design pixel (the window is at the design size).
    std::uint32_t rgb(int x, int y) const;
};

// The frame being drawn, read back; also written to build/test-output/<name>.png.
Frame screenshot(const std::string& name);
// Ends the child with status 1, saying so on stderr, unless the design pixel's red, green and
// blue are each within `tolerance` of 0xRRGGBB `expected`.
void checkColour(const Frame& frame, int x, int y, std::uint32_t expected, int tolerance = 6);

// Called after the game's own work of every drawn frame, with the frame's number from 1.
using FrameScript = std::function<void(int frame)>;

// Runs the game from `folder` in this (child) process with `script` and ends the process with
// the status the executable would give. Arguments go to the game's command line after its name.
[[noreturn]] void runGame(const GameFolder& folder, FrameScript script, const std::vector<std::string>& arguments = {});

// The same, but the process then ends as the executable's does when main returns: through
// exit(), with the libraries' and the statics' destructors.
[[noreturn]] void runGameAsMain(const GameFolder& folder, FrameScript script);

// From now on every frame of the game advances its time (its windows' transitions, the field's
// effects, the level's clock) by exactly `seconds`, however long the machine takes to make it;
// 0 gives the time back to the clock. A script whose premise is an order of things in the game's
// time (an effect still playing when another starts, a window still fading) holds the step, so
// that its frame counts are the game's time on a loaded machine as on a quiet one.
void holdFrameStep(float seconds);
// The game's time in seconds over the frames drawn so far: what its frame steps added up to.
double gameSeconds();

// Moves the pointer to a design pixel, then presses and releases the left mouse button there,
// all in one frame (a quick hand, a tap after a flick); asks the window to close.
void click(int x, int y);
// Presses and releases the left button at a design pixel with no move before them: the pointer
// reaches the place only with the button's own events (a tablet's tap, a remote desktop).
void clickWithoutMotion(int x, int y);
// Two clicks, each moved, pressed and released, at two design pixels in the same frame.
void clickTwice(int x1, int y1, int x2, int y2);
void requestClose();
// The pointer moves to a design pixel.
void moveMouse(int x, int y);
// Types letters, digits and spaces as the keyboard would: a key press and release each, with
// Shift held for a capital (the engine reads typed text from the key presses).
void typeText(const std::string& text);

// The game's own window as the X server names it (its XID); ends the child with status 1 when
// the game's window is not on X.
unsigned long gameXWindow();
// The X display the game is on, as DISPLAY names it; ends the child with status 1 when unset.
std::string xDisplay();
// The game's window as the X server has it: its place and size; ends the child with status 1
// when the server cannot tell.
ztest::XGeometry gameXGeometry();
// The window pixel that shows a design pixel, in a window of w x h that shows the design picture
// (1024 x 768) fitted, centred, with bars.
struct WindowPoint {
    int x, y;
};
WindowPoint designPoint(int w, int h, double x, double y);
// A hand's click (XTest) on a design pixel, in the game's window at its size now.
void xClickDesign(double x, double y);

// The running game of this child (from gameInit on) and its window manager.
gcGame& game();
ZCWindowManager& windows();
// The loaded window of that name; null when none is.
ZCWindow* loadedWindow(const std::string& name);
// In the open list and not hiding (a window in its show transition counts).
bool windowOpen(const std::string& name);
// Open and fully shown: its show transition is over.
bool windowShown(const std::string& name);

// The longest a script lets the game run before it gives up (frames at 60 a second).
constexpr int kFrameLimit = 60 * 60;

// A frame script made of steps run one after another, each from the frame after the step before
// it ended. After the last step the window is asked to close (so the game saves and ends with
// kStatusOk). A step that waits too long, and a script that runs past kFrameLimit, end the child
// with status 1 and say which step it was on stderr. Copies share their steps.
//   runGame(folder, Steps().waitForGame().then([] { game().openWindow("Options", false); })
//                          .waitForShown("Options").shot("options"));
class Steps {
public:
    Steps();
    // Runs once.
    Steps& then(std::function<void()> action);
    // Until `condition` holds, checked once a frame; at most `limit` frames.
    Steps& waitUntil(const std::string& what, std::function<bool()> condition, int limit = 600);
    Steps& waitFrames(int frames);
    // The splashes clicked away, the loading done and the fade over the first screen gone.
    Steps& waitForGame();
    Steps& waitForShown(const std::string& window);
    // Until the window has left the open list.
    Steps& waitForClosed(const std::string& window);
    // A screenshot of this frame as build/test-output/<name>.png, handed to `check`.
    Steps& shot(const std::string& name, std::function<void(const Frame&)> check = nullptr);

    void operator()(int frame);

private:
    struct Step {
        std::string what;
        // Answers true when the step is done; called with the frames spent on it so far.
        std::function<bool(int spent)> run;
        int limit = 0;
    };
    struct State {
        std::vector<Step> steps;
        std::size_t current = 0;
        int spent = 0;
        bool closing = false;
    };
    std::shared_ptr<State> m_state;
};

// The status of the executable after a successful run (RESULT_EXIT_OK: 0), after a failed start
// or load (RESULT_EXIT_FAILED as Linux shows it) and after a content file that is fatal (-1).
constexpr int kStatusOk = 0;
constexpr int kStatusFailed = -100500 & 0xff;
constexpr int kStatusFatal = 255;

}  // namespace gametest
