#include "engine/frame/AppFrame.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/app/DesignSize.h"
#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZCFrameTimer.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/app/gMainThread.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/app/ZE_CLOSE_REASON.h"
#include "engine/core/sound/ZCSoundDeviceOpening.h"
#include "engine/core/sound/ZCSoundSystem.h"
#include "engine/core/text/gRandomState.h"
#include "engine/frame/ZCPlatformWindow.h"
#include "engine/frame/ZS_THREAD.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/PlatformProcess.h"
#include "platform/GpuDevice.h"
#include "platform/PlatformTime.h"
#include "platform/PlatformWindow.h"
#include "platform/X11WindowWatch.h"

ZCPropertyMap* gCommandLine = nullptr;

ZCAppState* initAppState() {
    static ZCAppState record;
    record = ZCAppState{};
    gInput = nullptr;
    gPlatformWindow = nullptr;
    gFrameTimer = nullptr;
    gSoundSystem = nullptr;
    gRepository = nullptr;
    gRenderer = nullptr;
    return &record;
}

namespace {

// Asked by shutdownEngine, read by the audio thread between its rounds.
std::atomic<bool> gAudioStop{false};
// The latest frame step, for the audio thread (frameDelta itself belongs to the main thread).
std::atomic<float> gAudioFrameStep{0.0f};

// The audio thread while it runs, for the process's end through exit() (a library's fatal
// handler, a test's end) before shutdownEngine joined it: it is stopped and joined before the
// statics it reads (the sound system's library) are destroyed. Trivially destructible.
std::atomic<ZEM::ZS_THREAD*> gAudioWorker{nullptr};

ZCAppState& app();

// How long the start waits for the sound device before the game goes on silent: a device opens
// in well under a second, or it waits inside the sound library for as long as its server or
// driver keeps it (a server that never answers holds it for 30 s, a blocked ALSA device forever).
constexpr std::uint32_t kSoundDeviceBoundMs = 5000;

// The bound, or for tests ZEMVO_SOUND_BOUND_MS (1 ms to 10 minutes): a test that acts while the
// open still waits makes that certain with a longer bound, however slow a loaded machine makes
// the start.
std::uint32_t soundDeviceBoundMs() {
    const char* asked = std::getenv("ZEMVO_SOUND_BOUND_MS");
    if (asked == nullptr || *asked == '\0') return kSoundDeviceBoundMs;
    char* end = nullptr;
    const unsigned long ms = std::strtoul(asked, &end, 10);
    if (*end != '\0' || ms < 1 || ms > 600000) return kSoundDeviceBoundMs;
    return static_cast<std::uint32_t>(ms);
}

// The thread opening the sound device, while it may still run.
ZEM::ZS_THREAD* gSoundOpener = nullptr;
// A frame has been drawn since initEngine: the warning about the sound device may come over it.
bool gFrameDrawn = false;
// The opening thread for the process's end through exit(), and whether it has left the sound
// library (it then only returns, and is joined before the statics go).
std::atomic<ZEM::ZS_THREAD*> gSoundOpenerAtExit{nullptr};
std::atomic<bool> gSoundOpenerDone{false};

int openSoundDevice(void* holder) {
    ZCSoundDeviceOpening::run(holder);
    gSoundOpenerDone = true;
    return 0;
}

void joinSoundOpenerAtExit() {
    ZEM::ZS_THREAD* opener = gSoundOpenerAtExit.exchange(nullptr);
    if (opener && gSoundOpenerDone.load()) opener->join();
}

// Opens the default sound device on a thread of its own: its open may wait without end, and
// neither the window, nor the main loop, nor the end of the game waits for it.
void startSoundDeviceOpening() {
    auto opening = std::make_shared<ZCSoundDeviceOpening>();
    gSoundSystem->awaitDevice(opening, soundDeviceBoundMs());
    auto* holder = new std::shared_ptr<ZCSoundDeviceOpening>(opening);
    gSoundOpenerDone = false;
    plat::stopAtExit(joinSoundOpenerAtExit);
    gSoundOpener = startThread(openSoundDevice, holder);
    // No thread: no device, once the bound has passed.
    if (gSoundOpener->handle == nullptr) delete holder;
    else gSoundOpenerAtExit = gSoundOpener;
}

// The opening thread once the sound system is gone. Joined when it has returned. One still
// inside the sound library is left running, the one thread the engine never joins: nothing
// can make the library give it back (it waits on a server or a driver), and the game's end must
// not wait on it. It touches nothing of the game's (what it opens, it closes itself), and the
// process ends without the libraries' destructors while it runs (engineMain).
void releaseSoundOpener() {
    if (gSoundOpener == nullptr) return;
    gSoundOpenerAtExit = nullptr;
    if (gSoundOpener->finished()) gSoundOpener->remove();
    gSoundOpener = nullptr;
}

void warnNoSoundDevice() {
    const char* const text = "No sound device has been detected. The game will continue without audio.";
    std::fprintf(stderr, "Warning: %s\n", text);
    std::fflush(stderr);
    const std::string& title = app().title;
    const plat::BoxEnd end = plat::showMessageBox(text, title.empty() ? "Warning" : title);
    if (end == plat::BoxEnd::DisplayLost) plat::endX11StartUpOnLoss("the message box's connection to the X server was lost");
    // A close request (SIGTERM, SIGINT, the window's close) ended the box: the game ends.
    if (end != plat::BoxEnd::Answered) gAppCallbacks.call(ZEM::SLOT_CLOSE_REQUEST, ZEM::CLOSE_BY_SYSTEM);
}

void stopAudioAtExit() {
    ZEM::ZS_THREAD* worker = gAudioWorker.exchange(nullptr);
    if (!worker) return;
    gAudioStop = true;
    worker->join();
}

ZCAppState& app() {
    if (!gAppState) gAppState = initAppState();
    return *gAppState;
}

// One more update or draw in this second. Rates are counted, not timed: once the accumulator
// has reached a second, the count becomes the measured rate and both start again.
void countPerSecond(int& thisSecond, float& accumulator, int& measured) {
    thisSecond += 1;
    if (accumulator >= 1.0f) {
        measured = thisSecond;
        accumulator = 0.0f;
        thisSecond = 0;
    }
}

}  // namespace

void readCommandLine(int argc, const char* const* argv,
                     const std::function<void(const std::string& key, const std::string* value)>& store) {
    std::string pending;
    bool havePending = false;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        bool isKey = !arg.empty() && arg[0] == '-';
        if (isKey) {
            if (havePending) store(pending, nullptr);
            pending = arg.substr(1);
            havePending = true;
        } else if (havePending) {
            store(pending, &arg);
            havePending = false;
        }
    }
    if (havePending) store(pending, nullptr);
}

int engineMain(int argc, char** argv) {
    plat::shareOneHeap();
    delete gCommandLine;
    gCommandLine = new ZCPropertyMap;
    readCommandLine(argc, argv, [](const std::string& key, const std::string* value) {
        if (value) gCommandLine->setString(key, *value);
        else gCommandLine->setBool(key, true);
    });
    int result = gAppCallbacks.call(ZEM::SLOT_MAIN);
    // A start that ended before its main loop (a failed initialisation) closes a sound device
    // that opened meanwhile; one still opening is closed by its thread, if ever.
    if (gSoundSystem) gSoundSystem->stopAwaiting();
    // A worker still running (the game left while loading) must not meet the static
    // destructors; after a lost connection to the X server (the game has saved and joined its
    // threads) the libraries' own destructors, GLX's among them, would still call on the dead
    // display. Either way the process ends here, with the status main would give, its files
    // written and its output flushed.
    if (anyThreadRunning() || plat::x11ConnectionLost()) plat::exitProcess(processExitStatus(result));
    return result;
}

int processExitStatus(int result) {
    if (result == ZEM::RESULT_EXIT_OK) return 0;
    int low = static_cast<int>(static_cast<unsigned>(result) & 0xffu);
    return low != 0 ? low : 1;
}

void installDefaultHooks(ZCCallback::Function gameEntry) {
    ZCCallback*& main = gAppCallbacks.slot(ZEM::SLOT_MAIN);
    delete main;
    main = ZCCallback::create(gameEntry);
    ZCCallback*& close = gAppCallbacks.slot(ZEM::SLOT_CLOSE_REQUEST);
    delete close;
    close = ZCCallback::create(defaultCloseHook);
}

int defaultCloseHook(ZCCallback::Word) { plat::exitProcess(ZEM::RESULT_CLOSE_EXIT); }

void settleSoundDevice(bool wait) {
    if (!gSoundSystem) return;
    // Its thread answered: it is joined now (it only returns), not left for the end.
    if (gSoundSystem->settle(wait) != ZCSoundSystem::Settled::WAITING && gSoundOpener &&
        gSoundSystem->openingAnswered()) {
        gSoundOpener->join();
        releaseSoundOpener();
    }
    if (gSoundSystem->takeNoDeviceNotice()) warnNoSoundDevice();
}

int initEngine(const std::string& title) {
    ZCAppState& state = app();
    state.title = title;
    markMainThread();

    gInput = new ZCInput;

    gPlatformWindow = new ZCPlatformWindow;
    gPlatformWindow->width = state.windowWidth;
    gPlatformWindow->height = state.windowHeight;
    // Without a window nothing else is started: the game is told so by the negative result.
    if (gPlatformWindow->create(state.title) != 1) return ZEM::RESULT_ERROR;
    gFrameDrawn = false;
    // Once the display is known (a start that ends for want of one opens no device), and before
    // GL is set up, which takes a while of its own.
    if (!gSoundSystem) {
        gSoundSystem = new ZCSoundSystem;
        startSoundDeviceOpening();
    }
    state.desktopWidth = gDesktopWidth;
    state.desktopHeight = gDesktopHeight;

    gRenderer = new ZCRenderer;
    gRenderer->init(gPlatformWindow->handle, 0.1f, 0.0f);
    gRenderer->setDisplayMode(state.windowWidth, state.windowHeight, state.fullScreen != 0, state.stretch != 0);

    gFrameTimer = new ZCFrameTimer(&gAppCallbacks.frameDelta);

    // The game may have made it already, to read what it needs before there is a window.
    if (!gRepository) gRepository = new ZCRepository;

    delete gAppCallbacks.slot(ZEM::SLOT_RELEASE_RESOURCE);
    gAppCallbacks.slot(ZEM::SLOT_RELEASE_RESOURCE) = ZCCallback::create(releaseResourceHook);
    delete gAppCallbacks.slot(ZEM::SLOT_STEP);
    gAppCallbacks.slot(ZEM::SLOT_STEP) = ZCCallback::create(stepFrameHook);

    return gAppCallbacks.call(ZEM::SLOT_INIT);
}

void runMainLoop() {
    if (!gInput || !gRenderer) return;
    ZCAppState& state = app();
    static bool firstLoop = true;
    if (firstLoop) gRandomState = 0;
    firstLoop = false;
    gAudioStop = false;
    plat::stopAtExit(stopAudioAtExit);
    state.audioThread = startThread(audioThreadMain, nullptr);
    gAudioWorker = state.audioThread;
    state.running = 1;
    gAppCallbacks.call(ZEM::SLOT_LOOP_START);
    state.restartDrawClock();
    while (state.running) {
        updateStep();
        if (state.running) renderStep();
    }
    // A stream still waiting for the sound device is made at once (silent): the loading
    // thread, which the game's end joins, must not wait for it.
    if (gSoundSystem) gSoundSystem->stopAwaiting();
    gAppCallbacks.call(ZEM::SLOT_EXIT);
}

int updateStep() {
    ZCAppState& state = app();
    if (!state.updateDue()) return 0;
    countPerSecond(state.updatesThisSecond, state.updateAccumulator, state.updatesPerSecond);
    if (gFrameTimer) gFrameTimer->tick();
    gAudioFrameStep.store(gAppCallbacks.frameDelta);
    gAppCallbacks.call(ZEM::SLOT_UPDATE);
    if (gInput) gInput->update();
    pumpMessages();
    return 0;
}

void renderStep() {
    ZCAppState& state = app();
    // The sound device, once it opened, or the warning that the game goes on without one: over
    // a frame of the game's, and before the next one, so that loading (whose sounds wait for
    // the device) cannot end under the warning's box.
    if (gFrameDrawn) {
        const bool running = state.running != 0;
        settleSoundDevice(false);
        // Closed while the warning was up: no frame more.
        if (running && !state.running) return;
    }
    if (!state.drawDue()) return;
    if (!gRenderer || gRenderer->beginFrame() != 1) return;
    countPerSecond(state.drawsThisSecond, state.drawAccumulator, state.drawsPerSecond);
    gAppCallbacks.call(ZEM::SLOT_FRAME);
    gRenderer->endFrame();
    gFrameDrawn = true;
    // The window shows first with its first frame in it, never black.
    if (plat::windowShowHeld()) {
        std::vector<std::uint8_t> picture;
        int width = 0, height = 0;
        plat::GpuDevice* device = gRenderer->device();
        if (!device || !device->readPixels(picture, width, height)) picture.clear();
        plat::showWindowFirst(picture, width, height);
    }
}

int stepFrameHook(ZCCallback::Word) {
    ZCAppState& state = app();
    if (!state.running) return ZEM::RESULT_NOT_RUNNING;
    updateStep();
    if (!state.running) return ZEM::RESULT_NOT_RUNNING;
    renderStep();
    return 1;
}

void wrapFrameSlot(ZCCallback::Function wrapper, ZCCallback::Function& wrapped) {
    ZCCallback* frame = gAppCallbacks.slot(ZEM::SLOT_FRAME);
    if (frame && frame->function != wrapper) {
        wrapped = frame->function;
        frame->function = wrapper;
    }
}

int releaseResourceHook(ZCCallback::Word object) {
    const void* data = reinterpret_cast<const void*>(object);
    ZCResource* entry = gRepository ? gRepository->findByData(data) : nullptr;
    if (!entry) return 0;
    if (entry->kind == ZCResource::KIND_TEXTURE) releaseTexture(static_cast<const ZEM::ZS_TEXTURE*>(data));
    else if (entry->kind == ZCResource::KIND_XML) releaseXml(static_cast<const pugi::xml_document*>(data));
    return 0;
}

int audioThreadMain(void*) {
    while (!gAudioStop.load()) {
        // The sound system exists from start-up until shutdown has joined this thread.
        if (gSoundSystem) gSoundSystem->updateStreams(gAudioFrameStep.load());
        plat::sleepMs(10);
    }
    return 0;
}

int shutdownEngine() {
    ZCAppState& state = app();
    if (state.audioThread) {
        // Asked to stop and joined, never killed: a thread killed inside OpenAL or holding the
        // sound lock could hang the audio device's close below.
        gAudioWorker = nullptr;
        gAudioStop = true;
        state.audioThread->join();
        state.audioThread->remove();
        state.audioThread = nullptr;
        gAudioStop = false;
    }
    gGuiInput = nullptr;
    delete gInput;
    gInput = nullptr;
    delete gRenderer;
    gRenderer = nullptr;
    delete gPlatformWindow;
    gPlatformWindow = nullptr;
    delete gFrameTimer;
    gFrameTimer = nullptr;
    delete gSoundSystem;
    gSoundSystem = nullptr;
    releaseSoundOpener();
    delete gRepository;
    gRepository = nullptr;
    delete gCommandLine;
    gCommandLine = nullptr;
    delete gAppCallbacks.slot(ZEM::SLOT_RELEASE_RESOURCE);
    gAppCallbacks.slot(ZEM::SLOT_RELEASE_RESOURCE) = nullptr;
    delete gAppCallbacks.slot(ZEM::SLOT_STEP);
    gAppCallbacks.slot(ZEM::SLOT_STEP) = nullptr;
    return 1;
}

void setDisplayMode(bool fullScreen) {
    ZCAppState& state = app();
    std::uint8_t flag = fullScreen ? 1 : 0;
    // Nothing to do only when the window and the renderer already have the mode too: the record
    // may say stretch before they were ever switched to it (a windowed start), and without it
    // neither the picture nor the pointer would follow a window sized from outside. A window
    // still waiting to be shown for its full screen is not in any mode asked for: the window
    // asked for now cancels the wait.
    const bool windowHasIt = !gPlatformWindow || (gPlatformWindow->stretch && gPlatformWindow->fullScreen == flag &&
                                                  !gPlatformWindow->fullScreenOnShow);
    const bool rendererHasIt = !gRenderer || (gRenderer->stretch() && gRenderer->fullScreen() == fullScreen);
    if (state.windowWidth == ZEM::DESIGN_WIDTH && state.windowHeight == ZEM::DESIGN_HEIGHT &&
        state.fullScreen == flag && state.stretch && windowHasIt && rendererHasIt)
        return;
    // The size is written only when it changes: the loading thread reads it (a page turn's
    // default offset is the screen's size) while the window manager may change the mode here.
    if (state.windowWidth != ZEM::DESIGN_WIDTH) state.windowWidth = ZEM::DESIGN_WIDTH;
    if (state.windowHeight != ZEM::DESIGN_HEIGHT) state.windowHeight = ZEM::DESIGN_HEIGHT;
    state.fullScreen = flag;
    state.stretch = 1;
    if (gPlatformWindow) {
        gPlatformWindow->setMode(ZEM::DESIGN_WIDTH, ZEM::DESIGN_HEIGHT, fullScreen, true);
        // What the window became: a full screen it could not enter leaves it a window.
        state.fullScreen = gPlatformWindow->fullScreen;
    }
    if (gRenderer) gRenderer->setDisplayMode(ZEM::DESIGN_WIDTH, ZEM::DESIGN_HEIGHT, state.fullScreen != 0, true);
}
