/*
 * Runs the whole game inside a test's child process and drives it from a script called once a
 * frame. gameFolder copies the Resources and hands the folder's path to the child through the
 * environment; runEngine then stores the script and installs a loop-start callback that wraps the
 * game's frame hook. From there the script reads pixels back, looks at windows and queues input
 * for a later update, and Steps builds such a script from actions and waits. The script, frame
 * count, held step and game time are globals that are not reset, so they serve one run per
 * process.
 */
#include "tests/game/app/startup/GameProcess.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/frame/AppFrame.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "game/app/startup/GameStartup.h"
#include "platform/GpuDevice.h"
#include "platform/GpuImage.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformWindow.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PixelColours.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TimeLimits.h"

namespace gametest {

namespace {

// The environment variable that carries a game folder's path to the child: "focus" gives
// "ZEMVO_TEST_DIR_game-focus". Each name has its own variable, so tests with different names do
// not pick up each other's folder.
std::string variableFor(const std::string& name) { return "ZEMVO_TEST_DIR_game-" + name; }

FrameScript gScript;
// The game's own frame hook, which scriptedFrame calls in its place; while it is null,
// scriptedFrame answers 1 itself.
ZCCallback::Function gGameFrame = nullptr;
// Counts only frames that have a script, and is raised before the call, so the script sees 1
// first.
int gFrame = 0;
// The step every frame of the game advances by while a script holds it (0: the clock's).
float gHeldStep = 0.0f;
double gGameSeconds = 0.0;

int scriptedFrame(ZCCallback::Word word) {
    // The game advances its windows, effects and level by the frame step as it draws the frame.
    if (gHeldStep > 0.0f) gAppCallbacks.frameDelta = gHeldStep;
    // Added before the script runs, so gameSeconds() called from a script already includes the
    // frame just drawn.
    gGameSeconds += gAppCallbacks.frameDelta;
    // The game draws first and the script follows, so a screenshot shows this frame. The game's
    // own result is passed on; the script cannot change it.
    const int result = gGameFrame ? gGameFrame(word) : 1;
    if (gScript) gScript(++gFrame);
    return result;
}

// Called once by the main loop before its first step, after the game filled its slots: the
// game's frame hook gets the script after it.
int wrapFrameHook(ZCCallback::Word) {
    wrapFrameSlot(scriptedFrame, gGameFrame);
    return 1;
}

}  // namespace

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A final line end adds no empty line, but empty lines between others are kept: "a\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::optional<long long> numberInFile(const fs::path& path) {
    const std::string text = readFile(path);
    long long value = 0;
    const char* const last = text.data() + text.size();
    // from_chars skips no leading blanks, and the whole text must be used up: "42" gives 42, while
    // "42\n" or " 42" gives none. A writer of such a file must therefore leave out the line end,
    // as runGame does.
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

long long steadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

// Where runGame writes the time of the game's last step, beside the test's other files.
const char* const kGameEndedFile = "game-ended-at";

// The time and the time scale markClose wrote.
struct CloseMark {
    long long microseconds = 0;
    double scale = 1.0;
};

std::optional<CloseMark> closeMark(const fs::path& closedAt) {
    std::istringstream in(readFile(closedAt));
    CloseMark mark;
    // Both numbers must be there. A file that cannot be read comes back as empty text, so the
    // first extraction fails and the caller gets none.
    if (!(in >> mark.microseconds >> mark.scale)) return std::nullopt;
    return mark;
}

}  // namespace

void markClose(const fs::path& closedAt) {
    // The temporary stream closes at the end of this statement, so the mark is in the file before
    // the game goes on to its close.
    std::ofstream(closedAt) << steadyMicroseconds() << " " << ztest::timeScale();
}

std::optional<double> secondsSinceClose(const fs::path& closedAt) {
    const std::optional<CloseMark> mark = closeMark(closedAt);
    if (!mark) return std::nullopt;
    return (steadyMicroseconds() - mark->microseconds) / 1e6;
}

bool checkEndedSoonAfterClose(const fs::path& closedAt, const std::string& name, double limitSeconds) {
    // Taken before any file is read, so that the reading does not count as the game's time.
    const long long gone = steadyMicroseconds();
    const std::optional<CloseMark> mark = closeMark(closedAt);
    if (!mark) {
        ADD_FAILURE() << "the game ended before its close was made (no time of the close in "
                      << closedAt << ")";
        return false;
    }
    const long long closed = mark->microseconds;
    // A time from an earlier game in the same folder, before this close, is not this game's end.
    const std::optional<long long> lastStep = numberInFile(closedAt.parent_path() / kGameEndedFile);
    // The recorded step counts only when it lies between the close and now; otherwise the time
    // seen here stands in. With the close at 10.0 s, the last step at 10.3 s and now at 10.9 s,
    // the game took 0.3 s and passes a 0.5 s limit, though the process was gone only after 0.9 s.
    const long long ended = lastStep && *lastStep >= closed && *lastStep <= gone ? *lastStep : gone;
    const double scale = std::max(mark->scale, ztest::timeScale());
    // Going over the limit records a failure but does not change the result: true means only that
    // the close was marked.
    EXPECT_LT(ended - closed, limitSeconds * 1e6 * scale) << "microseconds from the close to the game's end";
    std::printf("%s: the game ended %.3f s after the close (limit %.1f s scaled by %.2f), the process was gone "
                "after %.3f s\n",
                name.c_str(), (ended - closed) / 1e6, limitSeconds, scale, (gone - closed) / 1e6);
    return true;
}

void GameFolder::write(const std::string& relative, const std::string& text) const {
    const fs::path path = resources() / relative;
    // Lets a test add a file in a folder the project's Resources do not have; an existing file is
    // overwritten whole.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that is not there is no error, but a folder that still holds something makes fs::remove
// throw.
void GameFolder::remove(const std::string& relative) const { fs::remove(resources() / relative); }

void GameFolder::replace(const std::string& relative, const std::string& from, const std::string& to) const {
    std::string text = readFile(resources() / relative);
    const std::size_t at = text.find(from);
    // The assertion leaves only this function: the file stays as it was and the calling test runs
    // on with the failure recorded.
    ASSERT_NE(at, std::string::npos) << from << " not in " << relative;
    text.replace(at, from.size(), to);
    write(relative, text);
}

// gameFolder sets this variable in the parent as well, so after that call the answer would be true
// in both processes.
bool inGameChild(const std::string& name) { return std::getenv(variableFor(name).c_str()) != nullptr; }

GameFolder gameFolder(const std::string& name) {
    GameFolder folder;
    // Also taken when the same process asks again for a name: it gets the first folder back, with
    // the changes made to it, and not a new copy.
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
    // The set top byte tells a point outside the frame from a black pixel, which is 0x000000.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xff000000;
    // Four bytes a pixel, row after row: in a frame 1024 wide, (10, 2) starts at byte (2 * 1024 +
    // 10) * 4 = 8232. The alpha byte is left out of the result.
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

// A mismatch ends the process at once, so the parent test sees it as a wrong exit status, with the
// message on stderr.
void checkColour(const Frame& frame, int x, int y, std::uint32_t expected, int tolerance) {
    const std::uint32_t seen = frame.rgb(x, y);
    if (ztest::nearColour(seen, expected, tolerance)) return;
    std::fprintf(stderr, "pixel (%d, %d) is %06x, not %06x\n", x, y, unsigned(seen), unsigned(expected));
    std::_Exit(1);
}

namespace {

int runEngine(const GameFolder& folder, FrameScript script, const std::vector<std::string>& arguments) {
    // The ending signals take their default actions even where the test was started with them
    // ignored (a background job of a script starts with SIGINT ignored, and the video layer keeps
    // an ignored signal ignored), as ExecutableChild starts the executable: a test's SIGINT then
    // reaches the game as a desktop's or a terminal's does.
    for (int ending : {SIGINT, SIGTERM}) std::signal(ending, SIG_DFL);
    // The environment, the current folder and the loop-start slot must all be set before
    // engineMain, which does not return until the game has ended.
    setenv("XDG_DATA_HOME", folder.userData().c_str(), 1);
    CHILD_CHECK(plat::setCurrentDir(folder.dir.string()));
    gScript = std::move(script);
    // The slot holds a plain pointer, so the callback in it is deleted before the new one takes
    // its place; deleting null does nothing.
    delete gAppCallbacks.slot(ZEM::SLOT_LOOP_START);
    gAppCallbacks.slot(ZEM::SLOT_LOOP_START) = ZCCallback::create(wrapFrameHook);

    std::vector<std::string> words = {"nonogram"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of `words`, so `words` must not change from here on. Two
    // arguments give a count of 3 and four pointers, the last one null.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return engineMain(static_cast<int>(words.size()), argv.data());
}

}  // namespace

void runGame(const GameFolder& folder, FrameScript script, const std::vector<std::string>& arguments) {
    const int result = runEngine(folder, std::move(script), arguments);
    // The game's last step, for a parent that times its end (checkEndedSoonAfterClose).
    std::ofstream(folder.dir / kGameEndedFile) << steadyMicroseconds();
    // _Exit flushes no stdio buffers and runs no destructors, so whatever was printed has to be
    // written out first.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(processExitStatus(result));
}

void runGameAsMain(const GameFolder& folder, FrameScript script) {
    // Writes no end time, so checkEndedSoonAfterClose falls back to the moment the parent saw the
    // process gone.
    std::exit(processExitStatus(runEngine(folder, std::move(script), {})));
}

void click(int x, int y) {
    // The desktop tells the pointer's move before the press, as a player's hand makes it.
    ztest::pushMotion(x, y);
    ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
}

void clickWithoutMotion(int x, int y) {
    ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
}

void clickTwice(int x1, int y1, int x2, int y2) {
    click(x1, y1);
    click(x2, y2);
}

unsigned long gameXWindow() {
    auto* window = static_cast<SDL_Window*>(plat::nativeWindowHandle());
    CHILD_CHECK(window);
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to know its layout, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    // The subsystem is checked before the x11 member is read, since that member shares its storage
    // with those of other window systems.
    CHILD_CHECK(SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11);
    return info.info.x11.window;
}

std::string xDisplay() {
    const char* name = std::getenv("DISPLAY");
    CHILD_CHECK(name);
    return name;
}

ztest::XGeometry gameXGeometry() {
    ztest::XGeometry g;
    CHILD_CHECK(ztest::xWindowGeometry(xDisplay(), gameXWindow(), g));
    return g;
}

WindowPoint designPoint(int w, int h, double x, double y) {
    // The smaller ratio fits the whole picture and the rest becomes bars. At 1280 x 720 the scale
    // is min(1.25, 0.9375) = 0.9375, the picture is 960 wide with a bar of 160 on each side, and
    // (512, 384) lands on (640, 360).
    const double scale = std::min(w / 1024.0, h / 768.0);
    return {static_cast<int>(x * scale + (w - 1024 * scale) / 2), static_cast<int>(y * scale + (h - 768 * scale) / 2)};
}

void xClickDesign(double x, double y) {
    // The size is asked for at each click, so the point stays right after the window was resized.
    const ztest::XGeometry g = gameXGeometry();
    const WindowPoint p = designPoint(g.w, g.h, x, y);
    ztest::xClick(xDisplay(), gameXWindow(), p.x, p.y);
}

// Called from a script, it takes effect with the next frame, as the current one has already been
// drawn.
void holdFrameStep(float seconds) { gHeldStep = seconds; }

double gameSeconds() { return gGameSeconds; }

// Only queues the event: the script can still be called for further frames before the game ends.
void requestClose() { ztest::pushWindowEvent(SDL_WINDOWEVENT_CLOSE); }

void moveMouse(int x, int y) { ztest::pushMotion(x, y); }

void typeText(const std::string& text) {
    for (char c : text) {
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        Uint16 mod = KMOD_NONE;
        // SDL numbers the letter keys in a row, so 'c' is SDL_SCANCODE_A + 2. The digit keys run
        // from 1 to 9 with 0 after them, which is why '0' is handled by itself.
        if (c >= 'a' && c <= 'z') key = SDL_Scancode(SDL_SCANCODE_A + (c - 'a'));
        if (c >= 'A' && c <= 'Z') {
            key = SDL_Scancode(SDL_SCANCODE_A + (c - 'A'));
            mod = KMOD_LSHIFT;
        }
        if (c >= '1' && c <= '9') key = SDL_Scancode(SDL_SCANCODE_1 + (c - '1'));
        if (c == '0') key = SDL_SCANCODE_0;
        if (c == ' ') key = SDL_SCANCODE_SPACE;
        // Other characters, such as punctuation or a line end, have no key here and fail the
        // check.
        CHILD_CHECK(key != SDL_SCANCODE_UNKNOWN);
        // Shift goes down before the letter and comes up after it, and the letter's own events
        // carry the modifier too.
        if (mod) ztest::pushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, mod);
        ztest::pushKey(SDL_KEYDOWN, key, mod);
        ztest::pushKey(SDL_KEYUP, key, mod);
        if (mod) ztest::pushKey(SDL_KEYUP, SDL_SCANCODE_LSHIFT, KMOD_NONE);
    }
}

gcGame& game() {
    gcAppContext* app = gcConfig::instance()->gApp;
    CHILD_CHECK(app && app->game);
    return *app->game;
}

ZCWindowManager& windows() {
    gcAppContext* app = gcConfig::instance()->gApp;
    CHILD_CHECK(app && app->windowManager);
    return *app->windowManager;
}

ZCWindow* loadedWindow(const std::string& name) { return windows().findLoaded(name); }

bool windowOpen(const std::string& name) {
    const ZCWindow* window = windows().findOpen(name);
    // The open list still holds a window while it fades out, so being found there is not enough.
    return window && window->showing && !window->hiding;
}

bool windowShown(const std::string& name) {
    const ZCWindow* window = windows().findOpen(name);
    return window && window->showing && !window->hiding && !window->inTransition;
}

// --- scripts of steps -----------------------------------------------------------------------------

Steps::Steps() : m_state(std::make_shared<State>()) {}

Steps& Steps::then(std::function<void()> action) {
    // The step is done on its first call, so its limit of 1 is not reached.
    m_state->steps.push_back({"an action", [action](int) {
                                  action();
                                  return true;
                              },
                              1});
    return *this;
}

Steps& Steps::waitUntil(const std::string& what, std::function<bool()> condition, int limit) {
    // The limit counts checks: with a limit of 3 the condition is asked at 0, 1 and 2 frames
    // spent, and a third "no" ends the child.
    m_state->steps.push_back({what, [condition](int) { return condition(); }, limit});
    return *this;
}

Steps& Steps::waitFrames(int frames) {
    // `spent` starts at 0, so waitFrames(3) ends on its third frame and the next step runs on the
    // fourth. Zero still takes one frame, as a step needs at least one call.
    m_state->steps.push_back({"frames", [frames](int spent) { return spent + 1 >= frames; }, frames + 1});
    return *this;
}

Steps& Steps::waitForGame() {
    // While the phase is 0, a click goes out on every second frame as long as a splash is left.
    // After that the step waits for the fade to leave the open list, hidden or not.
    m_state->steps.push_back({"the game after loading", [](int spent) {
                                  if (gGamePhase == 0) {
                                      // A press skips the splash on screen.
                                      if (gLoaderScreen && gLoaderScreen->splashIndex < static_cast<int>(gLoaderScreen->splashes.size()) && spent % 2 == 0)
                                          click(1000, 750);
                                      return false;
                                  }
                                  return !windows().findOpen(gcLoaderScreen::FADE_TRANSITION);
                              },
                              kFrameLimit});
    return *this;
}

Steps& Steps::waitForShown(const std::string& window) {
    return waitUntil(window + " shown", [window] { return windowShown(window); });
}

Steps& Steps::waitForClosed(const std::string& window) {
    // A window that was not opened yet counts as closed, so wait for it to be shown first.
    return waitUntil(window + " closed", [window] { return !windows().findOpen(window); });
}

Steps& Steps::shot(const std::string& name, std::function<void(const Frame&)> check) {
    m_state->steps.push_back({"screenshot " + name, [name, check](int) {
                                  const Frame frame = screenshot(name);
                                  if (check) check(frame);
                                  return true;
                              },
                              1});
    return *this;
}

void Steps::operator()(int frame) {
    State& state = *m_state;
    // Comes before everything else, so it also catches a game that keeps running after its close
    // was requested.
    if (frame >= kFrameLimit) {
        std::fprintf(stderr, "the script ran past %d frames (step %zu)\n", kFrameLimit, state.current);
        std::_Exit(1);
    }
    if (state.current >= state.steps.size()) {
        // The flag keeps the close to one request, though frames may still follow it. A script
        // without steps closes the game on its first frame.
        if (!state.closing) requestClose();
        state.closing = true;
        return;
    }
    // A reference into the shared list: an action must not add steps to the same script while it
    // runs, as the list could move its elements.
    const Step& step = state.steps[state.current];
    // At most one step ends in a frame. The next one starts on the following frame with its count
    // back at 0, so input queued by one step can be taken by the game before the next step looks.
    if (step.run(state.spent)) {
        ++state.current;
        state.spent = 0;
        return;
    }
    if (++state.spent >= step.limit) {
        std::fprintf(stderr, "step %zu (%s) did not end in %d frames\n", state.current, step.what.c_str(), step.limit);
        std::_Exit(1);
    }
}

}  // namespace gametest
