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
#include <vector>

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

// Called after the game's own work of every drawn frame, with the frame's number from 1.
using FrameScript = std::function<void(int frame)>;

// Runs the game from `folder` in this (child) process with `script` and ends the process with
// the status the executable would give. Arguments go to the game's command line after its name.
[[noreturn]] void runGame(const GameFolder& folder, FrameScript script, const std::vector<std::string>& arguments = {});

// Presses and releases the left mouse button at a design pixel; asks the window to close.
void click(int x, int y);
void requestClose();

// The status of the executable after a successful run (RESULT_EXIT_OK: 0), after a failed start
// or load (RESULT_EXIT_FAILED as Linux shows it) and after a content file that is fatal (-1).
constexpr int kStatusOk = 0;
constexpr int kStatusFailed = -100500 & 0xff;
constexpr int kStatusFatal = 255;

}  // namespace gametest
