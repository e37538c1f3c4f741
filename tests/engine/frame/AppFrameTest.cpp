#include "engine/frame/AppFrame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <pugixml.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/app/ZCFrameTimer.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/sound/ZCSoundSystem.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/gui/pages/ZCPages.h"
#include "engine/frame/ZCPlatformWindow.h"
#include "engine/frame/ZS_THREAD.h"
#include "platform/PlatformTime.h"
#include "platform/PlatformWindow.h"
#include "tests/engine/frame/AppFrameFixture.h"
#include "tests/support/TimeLimits.h"

using apptest::AppFrameTest;
using apptest::calls;
using apptest::SlotCall;

namespace {

using Switches = std::map<std::string, std::optional<std::string>>;

Switches read(std::vector<const char*> args) {
    Switches out;
    readCommandLine(static_cast<int>(args.size()), args.data(), [&](const std::string& key, const std::string* value) {
        out[key] = value ? std::optional<std::string>(*value) : std::nullopt;
    });
    return out;
}

int returns(ZCCallback::Word word) { return static_cast<int>(word); }

}  // namespace

TEST(CommandLine, SwitchesTakeTheirValueOrBecomeTrue) {
    const std::optional<std::string> yes;  // a bool true
    struct Case {
        std::vector<const char*> args;
        Switches expected;
    };
    const Case cases[] = {
        {{"nonogram", "-a", "1", "-b"}, {{"a", "1"}, {"b", yes}}},
        {{"nonogram", "-a", "-b", "2"}, {{"a", yes}, {"b", "2"}}},
        {{"nonogram", "bare", "-k", "v", "stray"}, {{"k", "v"}}},
        {{"nonogram", "-last"}, {{"last", yes}}},
        {{"nonogram"}, {}},
        {{"-first", "x"}, {{"first", "x"}}},
        {{"nonogram", "-", "v"}, {{"", "v"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.args), c.expected) << c.args.size();
}

TEST_F(AppFrameTest, MainReadsTheCommandLineIntoItsMapAndShutdownDeletesIt) {
    const char* args[] = {"nonogram", "-a", "x y", "-b", "word", "-c"};
    char* argv[6];
    std::vector<std::string> storage(args, args + 6);
    for (int i = 0; i < 6; ++i) argv[i] = storage[i].data();
    engineMain(6, argv);
    ASSERT_NE(gCommandLine, nullptr);
    EXPECT_EQ(gCommandLine->entries().size(), 3u);
    ASSERT_NE(gCommandLine->find("a"), nullptr);
    EXPECT_EQ(gCommandLine->find("a")->text, "x y");
    ASSERT_NE(gCommandLine->find("b"), nullptr);
    EXPECT_EQ(gCommandLine->find("b")->text, "word");
    ASSERT_NE(gCommandLine->find("c"), nullptr);
    EXPECT_EQ(gCommandLine->find("c")->intValue, 1);  // a bool true
    EXPECT_EQ(gCommandLine->find("nonogram"), nullptr);
    shutdownEngine();
    EXPECT_EQ(gCommandLine, nullptr);
}

TEST_F(AppFrameTest, MainAnswersTheMainSlotsResult) {
    char arg0[] = "nonogram";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(engineMain(1, argv), ZEM::RESULT_MISSING);
    gAppCallbacks.slot(ZEM::SLOT_MAIN) = new ZCCallback;  // a record without a function
    EXPECT_EQ(engineMain(1, argv), 0);
    apptest::fill(ZEM::SLOT_MAIN, returns, 4242);
    EXPECT_EQ(engineMain(1, argv), 4242);
}

TEST_F(AppFrameTest, InitEngineAnswersTheInitSlotsResult) {
    EXPECT_EQ(initEngine(""), ZEM::RESULT_MISSING);
    shutdownEngine();
    gAppCallbacks.slot(ZEM::SLOT_INIT) = new ZCCallback;
    EXPECT_EQ(initEngine(""), 0);
    shutdownEngine();
    apptest::fill(ZEM::SLOT_INIT, returns, static_cast<ZCCallback::Word>(ZEM::RESULT_INIT_FAILED));
    EXPECT_EQ(initEngine(""), ZEM::RESULT_INIT_FAILED);
}

TEST_F(AppFrameTest, InitEngineCreatesTheEngineAndShutdownDeletesIt) {
    apptest::fill(ZEM::SLOT_INIT, returns, 1);
    ASSERT_EQ(initEngine("T"), 1);
    EXPECT_EQ(gAppState->title, "T");
    ASSERT_NE(gInput, nullptr);
    ASSERT_NE(gPlatformWindow, nullptr);
    EXPECT_NE(gPlatformWindow->handle, nullptr);
    EXPECT_EQ(plat::windowTitle(), "T");
    EXPECT_EQ(gPlatformWindow->width, 1024);
    EXPECT_EQ(gPlatformWindow->height, 768);
    EXPECT_EQ(gAppState->desktopWidth, gDesktopWidth);
    EXPECT_GT(gAppState->desktopWidth, 0);
    ASSERT_NE(gFrameTimer, nullptr);
    EXPECT_EQ(gFrameTimer->output, &gAppCallbacks.frameDelta);
    ASSERT_NE(gAppCallbacks.slot(ZEM::SLOT_STEP), nullptr);
    EXPECT_EQ(gAppCallbacks.slot(ZEM::SLOT_STEP)->function, stepFrameHook);
    ASSERT_NE(gAppCallbacks.slot(ZEM::SLOT_RELEASE_RESOURCE), nullptr);
    EXPECT_EQ(gAppCallbacks.call(ZEM::SLOT_RELEASE_RESOURCE, 1234), 0);  // no such entry
    ASSERT_NE(gSoundSystem, nullptr);
    // The device opens on a thread of its own; the engine takes it when it is there.
    settleSoundDevice(true);
    EXPECT_TRUE(gSoundSystem->hasDevice());  // OpenAL's null back-end
    ASSERT_NE(gRepository, nullptr);

    EXPECT_EQ(shutdownEngine(), 1);
    EXPECT_EQ(gInput, nullptr);
    EXPECT_EQ(gGuiInput, nullptr);
    EXPECT_EQ(gPlatformWindow, nullptr);
    EXPECT_EQ(gFrameTimer, nullptr);
    EXPECT_EQ(gSoundSystem, nullptr);
    EXPECT_EQ(gRepository, nullptr);
    EXPECT_EQ(gCommandLine, nullptr);
    EXPECT_EQ(gAppCallbacks.slot(ZEM::SLOT_STEP), nullptr);
    EXPECT_EQ(gAppCallbacks.slot(ZEM::SLOT_RELEASE_RESOURCE), nullptr);
    EXPECT_FALSE(plat::windowExists());
}

TEST_F(AppFrameTest, TheReleaseHookDropsAReferenceOfTexturesAndDocumentsOnly) {
    apptest::fill(ZEM::SLOT_INIT, returns, 1);
    ASSERT_EQ(initEngine(""), 1);
    auto* document = new pugi::xml_document;
    ZCResource* xml = createResource("a.xml");
    xml->kind = ZCResource::KIND_XML;
    xml->loaded = 1;
    xml->data = document;
    xml->refCount = 2;
    gRepository->mainEntries["a.xml"] = xml;
    char bytes[4] = {1, 2, 3, 4};
    ZCResource* raw = createResource("b.bin");
    raw->kind = ZCResource::KIND_RAW;
    raw->loaded = 1;
    raw->data = new char[4];
    raw->dataSize = 4;
    raw->refCount = 2;
    gRepository->mainEntries["b.bin"] = raw;

    auto release = [](const void* object) {
        return gAppCallbacks.call(ZEM::SLOT_RELEASE_RESOURCE, reinterpret_cast<ZCCallback::Word>(object));
    };
    EXPECT_EQ(release(document), 0);
    EXPECT_EQ(xml->refCount, 1);
    EXPECT_EQ(release(raw->data), 0);
    EXPECT_EQ(raw->refCount, 2);
    EXPECT_EQ(release(bytes), 0);
}

TEST(SoundWarning, WithoutASoundDeviceStartUpWarnsAndGoesOnSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto startWithoutDevice = [] {
        // No back-end of that name exists, so no device opens.
        setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
        apptest::clearSlots();
        apptest::fill(ZEM::SLOT_INIT, returns, 7);
        gAppState = initAppState();
        int result = initEngine("");
        settleSoundDevice(true);
        bool silent = gSoundSystem && !gSoundSystem->hasDevice();
        std::exit(result == 7 && silent ? 0 : 1);
    };
    EXPECT_EXIT(startWithoutDevice(), ::testing::ExitedWithCode(0),
                "Warning: No sound device has been detected\\. The game will continue without audio\\.");
}

TEST_F(AppFrameTest, AppStateStartsAtItsDefaults) {
    gAppState->running = 1;
    gAppState->updateCap = 5;
    ZCAppState* state = initAppState();
    EXPECT_EQ(state, gAppState);
    EXPECT_EQ(state->running, 0);
    EXPECT_EQ(state->fullScreen, 0);
    EXPECT_EQ(state->title, "Zemvo Game");
    EXPECT_EQ(state->appName, "Zemvo");
    EXPECT_EQ(state->windowWidth, 1024);
    EXPECT_EQ(state->windowHeight, 768);
    EXPECT_EQ(state->drawCap, 60);
    EXPECT_EQ(state->updateCap, 0);
    EXPECT_EQ(state->timer.output, nullptr);
    EXPECT_EQ(state->audioThread, nullptr);
}

TEST(UpdateCap, SleepsAwayTheRestOfTheDueTime) {
    struct Case {
        int done;
        int cap;
        float accumulator;
        bool due;
        std::uint32_t sleepMs;
    };
    const Case cases[] = {
        {0, 60, 0.010f, false, 6},  // a sixtieth less 10 ms, truncated
        {0, 60, 0.017f, true, 0},
        {0, 0, 0.0f, true, 0},      // no cap
        {1, 4, 0.25f, false, 250},
        {29, 30, 1.0f, true, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t sleepMs = 99;
        EXPECT_EQ(ZCAppState::capAllows(c.done, c.cap, c.accumulator, sleepMs), c.due) << c.done << " " << c.cap;
        EXPECT_EQ(sleepMs, c.sleepMs) << c.done << " " << c.cap;
    }
}

TEST(UpdateCap, AWaitingLoopWakesForTheNextDrawOrUpdateWhicheverComesFirst) {
    struct Case {
        std::uint32_t updateSleepMs;
        int drawCap;
        float drawLeft;
        std::uint32_t sleepMs;
    };
    const Case cases[] = {
        {6, 0, 0.0f, 6},       // no draw cap: the update's time alone
        {0, 0, 0.0f, 1},       // less than a millisecond early still sleeps one
        {6, 60, 0.100f, 6},    // the update comes first
        {6, 60, 0.0035f, 3},   // the draw comes first (truncated)
        {6, 60, 0.0004f, 1},   // ...but never less than a millisecond
        {6, 60, 0.0f, 0},      // a draw is due: this loop's draw step draws it at once
        {6, 60, -0.02f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZCAppState::sleepBeforeNextStep(c.updateSleepMs, c.drawCap, c.drawLeft), c.sleepMs)
            << c.updateSleepMs << " " << c.drawCap << " " << c.drawLeft;
}

TEST_F(AppFrameTest, AnEarlyUpdateSleepsAndIsSkipped) {
    gAppState->updateCap = 60;
    gAppState->updateAccumulator = 0.010f;
    gAppState->timer.referenceStamp = plat::millis();
    // The update timer's step held to a millisecond: however long this thread waits for a core
    // before the tick, the update is early by more than 4 ms.
    gAppState->timer.maxStep = 0.001f;
    // No draw due before the update.
    gAppState->drawWait = 1000.0f;
    gAppState->drawTimer.latestStamp = plat::millis();
    std::uint32_t start = plat::millis();
    EXPECT_FALSE(gAppState->updateDue());
    std::uint32_t slept = plat::millis() - start;
    EXPECT_GE(slept, 4u);
    // The sleep ends when its time is up; on a busy machine the wake-up itself comes later.
    EXPECT_LT(slept, ztest::scaledLimitMs(100));
}

TEST_F(AppFrameTest, StepHookRefusesWhenTheEngineIsNotRunning) {
    apptest::fill(ZEM::SLOT_INIT, returns, 1);
    apptest::logInto<ZEM::SLOT_UPDATE>();
    apptest::logInto<ZEM::SLOT_FRAME>();
    ASSERT_EQ(initEngine(""), 1);
    gAppState->running = 0;
    EXPECT_EQ(gAppCallbacks.call(ZEM::SLOT_STEP), ZEM::RESULT_NOT_RUNNING);
    EXPECT_TRUE(calls().empty());
    gAppState->running = 1;
    gAppState->drawCap = 0;
    EXPECT_EQ(gAppCallbacks.call(ZEM::SLOT_STEP), 1);
    EXPECT_EQ(calls(), (std::vector<SlotCall>{{ZEM::SLOT_UPDATE, 1007}, {ZEM::SLOT_FRAME, 1008}}));
}

TEST(DrawCap, DrawsKeepToAGridOfRealTimeWithoutCatchingUp) {
    // Elapsed real time between draw steps, and whether each step draws, at a cap of 8 (times
    // in binary fractions, so the sums are exact).
    struct Step {
        float elapsed;
        bool due;
    };
    const Step steps[] = {
        {0.0f, true},      // the first step after a restart draws
        {0.0625f, false},  // half a period
        {0.0625f, true},   // a period
        {0.03125f, false},
        {0.125f, true},    // a quarter period late: the grid holds, the next draw is due sooner
        {0.0625f, false},
        {0.03125f, true},
        {0.5f, true},      // far behind: one draw, and the grid starts afresh...
        {0.0f, false},     // ...rather than drawing the missed frames in a burst
        {0.0625f, false},
        {0.0625f, true},
    };
    ZCAppState state;
    state.drawCap = 8;
    float total = 0.0f;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(state.drawDueAfter(steps[i].elapsed), steps[i].due) << "step " << i;
        total += steps[i].elapsed;
    }
    // The accumulator measures real time, drawn or not.
    EXPECT_FLOAT_EQ(state.drawAccumulator, total);
    state.drawCap = 0;  // no cap: every step draws
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(state.drawDueAfter(0.0f));
}

TEST_F(AppFrameTest, RenderStepHonoursTheDrawCapAndCountsDraws) {
    apptest::fill(ZEM::SLOT_INIT, returns, 1);
    apptest::logInto<ZEM::SLOT_FRAME>();
    ASSERT_EQ(initEngine(""), 1);
    // One draw a second, and the draw timer's step held to a millisecond, so that however long
    // a draw takes on a loaded machine, no step reaches the next second: the steps below are
    // the cap's, never the clock's.
    gAppState->drawCap = 1;
    gAppState->restartDrawClock();
    gAppState->drawTimer.maxStep = 0.001f;
    // The update's frame step plays no part: the draw cap follows the real clock.
    gAppCallbacks.frameDelta = 1.0f;
    renderStep();  // the first draw after a restart
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_EQ(gAppState->drawsThisSecond, 1);
    renderStep();  // at once again: a second has not passed
    EXPECT_EQ(calls().size(), 1u);
    gAppState->drawCap = 0;
    gAppState->drawAccumulator = 1.5f;
    renderStep();  // passes a second: the count is measured and restarts
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_EQ(gAppState->drawsPerSecond, 2);
    EXPECT_EQ(gAppState->drawsThisSecond, 0);
    EXPECT_EQ(gAppState->drawAccumulator, 0.0f);
}

TEST_F(AppFrameTest, DisplayModeSwitchesWindowToTheDesignSizeWithStretch) {
    apptest::fill(ZEM::SLOT_INIT, returns, 1);
    ASSERT_EQ(initEngine(""), 1);
    // Shown, as it is once its first frame is drawn: out of sight it would wait to be shown.
    plat::showWindowFirst({}, 0, 0);
    setDisplayMode(true);
    EXPECT_EQ(gAppState->fullScreen, 1);
    EXPECT_EQ(gAppState->stretch, 1);
    EXPECT_EQ(gPlatformWindow->fullScreen, 1);
    EXPECT_EQ(gPlatformWindow->stretch, 1);
    EXPECT_EQ(plat::windowClientSize().w, gDesktopWidth);
    setDisplayMode(false);
    EXPECT_EQ(gPlatformWindow->fullScreen, 0);
    EXPECT_EQ(plat::windowClientSize().w, 1024);
    EXPECT_EQ(plat::windowClientSize().h, 768);
}

// The windows load on the loading thread while the window manager may switch the mode on the
// main thread (the full screen it gives a window just shown): a page set without a turn offset of
// its own takes the screen's size as it loads, and the switch must not write that size under it.
// Under ThreadSanitizer such a write ends the process; the atomics here are relaxed, so they
// order nothing between the two threads.
TEST_F(AppFrameTest, PagesLoadOnAnotherThreadWhileTheModeSwitches) {
    apptest::fill(ZEM::SLOT_INIT, returns, 1);
    ASSERT_EQ(initEngine(""), 1);
    plat::showWindowFirst({}, 0, 0);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<pages cols='2' rows='2'/>"));
    std::atomic<int> loads{0};
    std::atomic<bool> stop{false};
    std::thread loader([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            ZCPages pages;
            pages.loadFromNode(document.document_element(), nullptr);
            EXPECT_EQ(pages.turnOffset.x, float(ZEM::DESIGN_WIDTH));
            EXPECT_EQ(pages.turnOffset.y, float(ZEM::DESIGN_HEIGHT));
            loads.fetch_add(1, std::memory_order_relaxed);
        }
    });
    // The switches come between the thread's loads: after its first, before its last.
    const auto start = std::chrono::steady_clock::now();
    const double limit = ztest::scaledLimitMs(10000) / 1000.0;
    while (loads.load(std::memory_order_relaxed) == 0 && ztest::secondsSince(start) < limit) std::this_thread::yield();
    for (int i = 0; i < 4; ++i) setDisplayMode(i % 2 == 0);
    const int before = loads.load(std::memory_order_relaxed);
    while (loads.load(std::memory_order_relaxed) == before && ztest::secondsSince(start) < limit) std::this_thread::yield();
    stop.store(true, std::memory_order_relaxed);
    loader.join();
    EXPECT_GT(before, 0);
    EXPECT_GT(loads.load(), before);
    EXPECT_EQ(gAppState->windowWidth, ZEM::DESIGN_WIDTH);
    EXPECT_EQ(gAppState->fullScreen, 0);
}

// Full screen asked for while the window is out of sight (hidden: minimised, or not shown yet by
// its manager) is entered when it shows, through the event pump; until then the window, the
// record and the renderer are windowed. The player's windowed choice meanwhile wins.
TEST_F(AppFrameTest, FullScreenAskedForOutOfSightIsEnteredWhenTheWindowShows) {
    apptest::fill(ZEM::SLOT_INIT, returns, 1);
    ASSERT_EQ(initEngine(""), 1);
    auto* window = static_cast<SDL_Window*>(plat::nativeWindowHandle());
    ASSERT_NE(window, nullptr);
    for (const bool windowedMeanwhile : {false, true}) {
        SCOPED_TRACE(windowedMeanwhile ? "windowed chosen meanwhile" : "full screen kept");
        SDL_HideWindow(window);
        ASSERT_TRUE(plat::windowHidden());
        setDisplayMode(true);
        EXPECT_EQ(gAppState->fullScreen, 0);
        EXPECT_EQ(gPlatformWindow->fullScreen, 0);
        EXPECT_EQ(gPlatformWindow->fullScreenOnShow, 1);
        EXPECT_FALSE(gRenderer->fullScreen());
        EXPECT_EQ(plat::windowClientSize().w, 1024);
        // Asked again while still out of sight (another player's display applied): still waiting.
        setDisplayMode(true);
        EXPECT_EQ(gPlatformWindow->fullScreenOnShow, 1);
        if (windowedMeanwhile) setDisplayMode(false);
        SDL_ShowWindow(window);
        ASSERT_FALSE(plat::windowHidden());
        pumpMessages();
        const std::uint8_t full = windowedMeanwhile ? 0 : 1;
        EXPECT_EQ(gAppState->fullScreen, full);
        EXPECT_EQ(gPlatformWindow->fullScreen, full);
        EXPECT_EQ(gPlatformWindow->fullScreenOnShow, 0);
        EXPECT_EQ(gRenderer->fullScreen(), full != 0);
        EXPECT_EQ(plat::windowClientSize().w, windowedMeanwhile ? 1024 : gDesktopWidth);
        setDisplayMode(false);
    }
}

// Exit statuses as Linux shows them: 0 for the success result, else the low 8 bits of what the
// process ends with (1 where those are 0).
namespace {

int mainReturning(ZCCallback::Word word) { return static_cast<int>(static_cast<std::intptr_t>(word)); }

// The process entry with only SLOT_MAIN filled, ending as the executable's main does.
[[noreturn]] void exitWithMain(ZCCallback::Function gameMain, ZCCallback::Word userWord = 0) {
    apptest::clearSlots();
    apptest::fill(ZEM::SLOT_MAIN, gameMain, userWord);
    char arg0[] = "nonogram";
    char* argv[] = {arg0, nullptr};
    std::exit(processExitStatus(engineMain(1, argv)));
}

[[noreturn]] void runMainAndExit(int slotResult) {
    exitWithMain(mainReturning, static_cast<ZCCallback::Word>(static_cast<std::intptr_t>(slotResult)));
}

}  // namespace

TEST(ExitStatus, SuccessIsZeroAndEveryFailureNonZero) {
    struct Case {
        int result;
        int status;
    };
    const Case cases[] = {
        {ZEM::RESULT_EXIT_OK, 0},
        {ZEM::RESULT_EXIT_FAILED, 108},  // -100500's low 8 bits
        {ZEM::RESULT_MISSING, 148},
        {-1, 255},
        {0, 1},  // low bits 0: still a failure
        {256, 1},
        {-256, 1},
        {7, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(processExitStatus(c.result), c.status) << c.result;
}

TEST(ExitStatus, TheProcessEndsWithTheStatusOfMainsResult) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runMainAndExit(ZEM::RESULT_EXIT_OK), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(runMainAndExit(ZEM::RESULT_EXIT_FAILED), ::testing::ExitedWithCode(108), "");
    EXPECT_EXIT(runMainAndExit(ZEM::RESULT_MISSING), ::testing::ExitedWithCode(148), "");
    EXPECT_EXIT(runMainAndExit(-1), ::testing::ExitedWithCode(255), "");
}

TEST(ExitStatus, TheDefaultCloseHookEndsTheProcessWithMinus100500) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(defaultCloseHook(0), ::testing::ExitedWithCode(108), "");
}

namespace {

std::atomic<bool> gWorkerRelease{false};

int blockedWorker(void*) {
    while (!gWorkerRelease.load()) plat::sleepMs(5);
    return 0;
}

// The game leaves while its loader's worker still runs (it returns without shutting down).
int leaveWhileLoading(ZCCallback::Word) {
    startThread(blockedWorker, nullptr);
    return ZEM::RESULT_EXIT_OK;
}

[[noreturn]] void runMainThatLeavesAWorker() {
    std::atexit([] { std::fputs("static destructors ran\n", stderr); });
    exitWithMain(leaveWhileLoading);
}

}  // namespace

TEST(ExitStatus, LeavingWhileAWorkerRunsEndsAtOnceWithoutStaticDestructors) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runMainThatLeavesAWorker(), ::testing::ExitedWithCode(0),
                ::testing::Not(::testing::HasSubstr("static destructors ran")));
}
