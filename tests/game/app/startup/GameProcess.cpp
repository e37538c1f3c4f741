#include "tests/game/app/startup/GameProcess.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/frame/AppFrame.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/GpuDevice.h"
#include "platform/GpuImage.h"
#include "platform/PlatformFiles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestPaths.h"

namespace gametest {

namespace {

std::string variableFor(const std::string& name) { return "ZEMVO_TEST_DIR_game-" + name; }

FrameScript gScript;
ZCCallback::Function gGameFrame = nullptr;
int gFrame = 0;

int scriptedFrame(ZCCallback::Word word) {
    const int result = gGameFrame ? gGameFrame(word) : 1;
    if (gScript) gScript(++gFrame);
    return result;
}

// Called once by the main loop before its first step, after the game filled its slots: the
// game's frame hook gets the script after it.
int wrapFrameHook(ZCCallback::Word) {
    ZCCallback* frame = gAppCallbacks.slot(ZEM::SLOT_FRAME);
    if (frame && frame->function != scriptedFrame) {
        gGameFrame = frame->function;
        frame->function = scriptedFrame;
    }
    return 1;
}

}  // namespace

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void GameFolder::write(const std::string& relative, const std::string& text) const {
    const fs::path path = resources() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void GameFolder::remove(const std::string& relative) const { fs::remove(resources() / relative); }

void GameFolder::replace(const std::string& relative, const std::string& from, const std::string& to) const {
    std::string text = readFile(resources() / relative);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << relative;
    text.replace(at, from.size(), to);
    write(relative, text);
}

bool inGameChild(const std::string& name) { return std::getenv(variableFor(name).c_str()) != nullptr; }

GameFolder gameFolder(const std::string& name) {
    GameFolder folder;
    if (const char* inherited = std::getenv(variableFor(name).c_str())) {
        folder.dir = inherited;
        return folder;
    }
    folder.dir = ztest::freshTempDir("game-" + name);
    setenv(variableFor(name).c_str(), folder.dir.c_str(), 1);
    fs::copy(ztest::sourceDir() / "Resources", folder.resources(), fs::copy_options::recursive);
    return folder;
}

std::uint32_t Frame::rgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xff000000;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

Frame screenshot(const std::string& name) {
    Frame frame;
    CHILD_CHECK(gRenderer && gRenderer->device());
    // What is still batched belongs to the frame too.
    gRenderer->flush();
    CHILD_CHECK(gRenderer->device()->readPixels(frame.rgba, frame.width, frame.height));
    const fs::path dir = ztest::binaryDir() / "test-output";
    fs::create_directories(dir);
    plat::writePng((dir / (name + ".png")).string(), frame.rgba.data(), frame.width, frame.height);
    return frame;
}

void runGame(const GameFolder& folder, FrameScript script, const std::vector<std::string>& arguments) {
    setenv("XDG_DATA_HOME", folder.userData().c_str(), 1);
    CHILD_CHECK(plat::setCurrentDir(folder.dir.string()));
    gScript = std::move(script);
    delete gAppCallbacks.slot(ZEM::SLOT_LOOP_START);
    gAppCallbacks.slot(ZEM::SLOT_LOOP_START) = ZCCallback::create(wrapFrameHook);

    std::vector<std::string> words = {"nonogram"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int result = engineMain(static_cast<int>(words.size()), argv.data());
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(processExitStatus(result));
}

void click(int x, int y) {
    ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
}

void requestClose() { ztest::pushWindowEvent(SDL_WINDOWEVENT_CLOSE); }

}  // namespace gametest
