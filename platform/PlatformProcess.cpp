#include "platform/PlatformProcess.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "platform/PlatformEvents.h"
#include "platform/PlatformTime.h"
#include "platform/PlatformWindow.h"

extern char** environ;

namespace plat {

// A message box is shown by a child process of ours: this executable started again with the box
// in its environment. The child takes the parent's death as its own end (PR_SET_PDEATHSIG) and
// leads a process group of its own, which it ends as a whole, so the helper process SDL's own
// box may start for itself (its X11 box forks one) goes with it. The parent waits for the child
// and meanwhile watches for a close request, which ends the box; so no box outlives the game,
// and the game never sits behind a box it cannot be asked to leave.
namespace {

const char* const kBoxParent = "ZEMVO_BOX_PARENT";
const char* const kBoxText = "ZEMVO_BOX_TEXT";
const char* const kBoxCaption = "ZEMVO_BOX_CAPTION";
const char* const kBoxHold = "ZEMVO_BOX_HOLD";
const char* const kBoxOwner = "ZEMVO_BOX_OWNER";
// The box's status when its connection to the X server went.
constexpr int kBoxDisplayLost = 75;

// --- the child -------------------------------------------------------------------------------

pid_t gBoxGroup = 0;
// Set by whichever process of the box met the lost connection (SDL's box runs in a process it
// forks for itself), read by the box's own process once SDL's box has returned: a page shared
// across that fork.
std::atomic<int>* gBoxDisplayGone = nullptr;

#if defined(SDL_VIDEO_DRIVER_X11)
// In place of libX11's own answer, which prints its line and ends the process through exit():
// the box ends at once and without a word, and the game says what became of it.
int onBoxConnectionLost(Display*) {
    if (gBoxDisplayGone) gBoxDisplayGone->store(1);
    _exit(kBoxDisplayLost);
}
#endif

// Any ending signal ends the whole group: this process and whatever SDL started for the box.
void endBoxGroup(int) { kill(-gBoxGroup, SIGKILL); }

// The window of the game, for the box to stay in front of; null when there is none.
SDL_Window* ownerWindow() {
    const char* owner = std::getenv(kBoxOwner);
    if (owner == nullptr || *owner == '\0') return nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    unsigned long xid = std::strtoul(owner, nullptr, 10);
    return SDL_CreateWindowFrom(reinterpret_cast<void*>(static_cast<std::uintptr_t>(xid)));
}

[[noreturn]] void runBoxChild(const char* parent) {
    // Ends with the thread that started it, and never outlives a parent already gone.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (std::strtol(parent, nullptr, 10) != static_cast<long>(getppid())) _exit(0);
    if (getpgrp() != getpid()) setpgid(0, 0);
    gBoxGroup = getpid();
    struct sigaction end {};
    end.sa_handler = endBoxGroup;
    sigemptyset(&end.sa_mask);
    // Installed before SDL starts, which then keeps them (it only replaces default handlers).
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &end, nullptr);
    const std::string text = std::getenv(kBoxText) ? std::getenv(kBoxText) : "";
    const std::string caption = std::getenv(kBoxCaption) ? std::getenv(kBoxCaption) : "";
    if (std::getenv(kBoxHold) != nullptr) {
        // A box nobody answers (tests): it stays until it is ended.
        for (;;) pause();
    }
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared != MAP_FAILED) gBoxDisplayGone = new (shared) std::atomic<int>(0);
#if defined(SDL_VIDEO_DRIVER_X11)
    XSetIOErrorHandler(&onBoxConnectionLost);
#endif
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), ownerWindow());
    _exit(gBoxDisplayGone && gBoxDisplayGone->load() != 0 ? kBoxDisplayLost : 0);
}

// Runs before main in every program that can show a box, and turns the program into the box's
// process when it was started as one.
struct BoxChildEntry {
    BoxChildEntry() {
        if (const char* parent = std::getenv(kBoxParent)) runBoxChild(parent);
    }
} gBoxChildEntry;

// --- the parent ------------------------------------------------------------------------------

bool onMainThread() { return gettid() == getpid(); }

// The game window's X11 id, when the box can be made to stay in front of it.
std::string ownerId() {
    auto* window = static_cast<SDL_Window*>(nativeWindowHandle());
    if (window == nullptr || !onMainThread()) return "";
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return "";
    return std::to_string(static_cast<unsigned long>(info.info.x11.window));
}

bool isBoxVariable(const char* entry) {
    return std::strncmp(entry, "ZEMVO_BOX_", 10) == 0;
}

// Starts the box's process; -1 when it could not be started.
pid_t startBox(const std::string& text, const std::string& caption, bool hold) {
    std::vector<std::string> extra = {std::string(kBoxParent) + "=" + std::to_string(getpid()),
                                      std::string(kBoxText) + "=" + text,
                                      std::string(kBoxCaption) + "=" + caption};
    if (hold) extra.push_back(std::string(kBoxHold) + "=1");
    const std::string owner = ownerId();
    if (!owner.empty()) extra.push_back(std::string(kBoxOwner) + "=" + owner);
    std::vector<char*> env;
    for (char** e = environ; e && *e; ++e)
        if (!isBoxVariable(*e)) env.push_back(*e);
    for (std::string& e : extra) env.push_back(e.data());
    env.push_back(nullptr);
    char name[] = "zemvo-message-box";
    char* argv[] = {name, nullptr};

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigemptyset(&defaults);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, &attributes, argv, env.data()) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    return pid;
}

void reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// SIGTERM and SIGINT taken while a box stands before the video layer is up: no event queue is
// there yet to turn them into a close request. Only signals that would end the process are
// taken (one ignored stays ignored), and their handling from before comes back when it goes.
std::atomic<bool> gBoxSignalled{false};

void noteBoxSignal(int) { gBoxSignalled.store(true); }

class BoxSignals {
public:
    explicit BoxSignals(bool take) {
        gBoxSignalled = false;
        if (!take) return;
        struct sigaction note {};
        note.sa_handler = noteBoxSignal;
        sigemptyset(&note.sa_mask);
        for (int i = 0; i < 2; ++i) {
            struct sigaction before {};
            if (sigaction(kSignals[i], nullptr, &before) != 0 || before.sa_handler != SIG_DFL) continue;
            m_before[i] = before;
            m_taken[i] = sigaction(kSignals[i], &note, nullptr) == 0;
        }
    }
    ~BoxSignals() {
        for (int i = 0; i < 2; ++i)
            if (m_taken[i]) sigaction(kSignals[i], &m_before[i], nullptr);
    }
    BoxSignals(const BoxSignals&) = delete;
    BoxSignals& operator=(const BoxSignals&) = delete;

    bool signalled() const { return gBoxSignalled.load(); }

private:
    static constexpr int kSignals[2] = {SIGTERM, SIGINT};
    struct sigaction m_before[2] {};
    bool m_taken[2] = {false, false};
};

}  // namespace

namespace {

std::atomic<int> gHeldStderrSaved{-1};
std::atomic<int> gHeldStderrFile{-1};

}  // namespace

void noteHeldStderr(int savedFd, int heldFd) {
    gHeldStderrFile.store(heldFd);
    gHeldStderrSaved.store(savedFd);
}

void giveBackHeldStderr() {
    const int saved = gHeldStderrSaved.exchange(-1);
    const int held = gHeldStderrFile.exchange(-1);
    if (saved < 0) return;
    dup2(saved, STDERR_FILENO);
    if (held >= 0 && lseek(held, 0, SEEK_SET) == 0) {
        char buffer[512];
        ssize_t got = 0;
        while ((got = read(held, buffer, sizeof buffer)) > 0)
            if (write(STDERR_FILENO, buffer, static_cast<std::size_t>(got)) != got) break;
    }
}

void exitProcess(int code) {
    std::fflush(nullptr);
    giveBackHeldStderr();
    std::_Exit(code);
}

BoxEnd messageBox(const std::string& textUtf8, const std::string& captionUtf8) {
    std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
    std::fflush(stderr);
    return showMessageBox(textUtf8, captionUtf8);
}

BoxEnd showMessageBox(const std::string& textUtf8, const std::string& captionUtf8) {
    const char* headless = std::getenv("ZEMVO_HEADLESS");
    const bool hold = headless && std::strcmp(headless, "hold") == 0;
    if (headless && *headless && !hold) return BoxEnd::Answered;
    // Only the main thread may read the window's events; on another thread a close request
    // reaches the game's own loop, which ends the process and with it the box.
    const bool watch = onMainThread();
    // Taken before the box's process starts: a signal sent as soon as the box is there finds
    // them in place (the box's process starts with the default handling of its own).
    const BoxSignals signals(watch && SDL_WasInit(SDL_INIT_VIDEO) == 0);
    const pid_t box = startBox(textUtf8, captionUtf8, hold);
    if (box < 0) return signals.signalled() ? BoxEnd::CloseRequested : BoxEnd::Answered;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(box, &status, WNOHANG);
        if (done == box) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == kBoxDisplayLost) return BoxEnd::DisplayLost;
            // A signal that came as the box was answered is still the close it asked for.
            return signals.signalled() ? BoxEnd::CloseRequested : BoxEnd::Answered;
        }
        if (done < 0 && errno != EINTR) return signals.signalled() ? BoxEnd::CloseRequested : BoxEnd::Answered;
        if (signals.signalled() || (watch && pumpWhileModal())) {
            kill(box, SIGTERM);
            reap(box);
            return BoxEnd::CloseRequested;
        }
        sleepMs(10);
    }
}

namespace {

std::atomic<bool> gFatalShowing{false};
std::atomic<pid_t> gFatalBox{-1};
std::atomic<int> gFatalCode{1};
// Set by the signal handler, read by the thread that holds the box: a lock-free atomic is
// safe in a handler and between threads alike.
std::atomic<bool> gFatalSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void noteFatalSignal(int) { gFatalSignalled.store(true); }

}  // namespace

bool fatalBoxShowing() { return gFatalShowing.load(); }

void endFatalBox() {
    const pid_t box = gFatalBox.load();
    if (box > 0) {
        kill(box, SIGTERM);
        reap(box);
    }
    exitProcess(gFatalCode.load());
}

namespace {

std::atomic<bool> gEnding{false};

void noteProcessEnding() { gEnding.store(true); }

}  // namespace

void watchProcessEnd() {
    // Handlers run in the reverse order of their registration, and the statics' destructors
    // among them: registered now, it runs before those of everything made so far.
    std::atexit(noteProcessEnding);
}

bool processEnding() { return gEnding.load(); }

namespace {

// The functions stopAtExit was given, in their order. Never destroyed: read while the process ends.
std::mutex& firstAtExitLock() {
    static std::mutex& lock = *new std::mutex();
    return lock;
}
std::vector<void (*)()>& firstAtExit() {
    static std::vector<void (*)()>& stops = *new std::vector<void (*)()>();
    return stops;
}

// The main thread's thread_local destructors are the first thing exit() does on that thread,
// before any handler registered with atexit and any static's destructor.
struct FirstAtExit {
    ~FirstAtExit() {
        gEnding.store(true);
        std::vector<void (*)()> stops;
        {
            std::lock_guard<std::mutex> hold(firstAtExitLock());
            stops = firstAtExit();
        }
        for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop) (*stop)();
    }
};

}  // namespace

void stopAtExit(void (*stop)()) {
    // Made on the main thread's first call, whichever function that call brings: one given first
    // on another thread then runs first on the main thread's exit too.
    if (onMainThread()) {
        thread_local FirstAtExit first;
        (void)first;
    }
    {
        std::lock_guard<std::mutex> hold(firstAtExitLock());
        std::vector<void (*)()>& stops = firstAtExit();
        if (std::find(stops.begin(), stops.end(), stop) != stops.end()) return;
        stops.push_back(stop);
    }
    std::atexit(stop);
}

void fatalMessageBox(const std::string& textUtf8, const std::string& captionUtf8, int exitCode) {
    if (processEnding()) {
        // The fault is the end's: the files and services the thread read are going away.
        for (int waited = 0; waited < 500; ++waited) sleepMs(10);
        exitProcess(exitCode);
    }
    std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
    std::fflush(stderr);
    gFatalCode = exitCode;
    // Only one box of this kind: a second fault, on another thread, waits for the first to end
    // the process.
    if (gFatalShowing.exchange(true)) {
        for (;;) sleepMs(1000);
    }
    // From now on an ending signal ends the box and the process with the box's code, on
    // whichever thread it arrives; SDL's own handlers, which would only queue a close request,
    // are replaced.
    struct sigaction note {};
    note.sa_handler = noteFatalSignal;
    sigemptyset(&note.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &note, nullptr);

    const char* headless = std::getenv("ZEMVO_HEADLESS");
    const bool hold = headless && std::strcmp(headless, "hold") == 0;
    if (headless && *headless && !hold) exitProcess(exitCode);
    const pid_t box = startBox(textUtf8, captionUtf8, hold);
    if (box < 0) exitProcess(exitCode);
    gFatalBox = box;
    const bool watch = onMainThread();
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(box, &status, WNOHANG);
        if (done == box || (done < 0 && errno != EINTR)) {
            gFatalBox = -1;
            exitProcess(exitCode);
        }
        if (gFatalSignalled || (watch && pumpWhileFatal())) endFatalBox();
        sleepMs(10);
    }
}

bool shellOpen(const std::string& path) {
    // A detached waiter reaps the child, so no zombie stays behind and the caller never blocks.
    pid_t pid = 0;
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(path.c_str()), nullptr};
    // The game ignores SIGPIPE (for its X connection); the desktop's program starts with the default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    const int spawned = posix_spawnp(&pid, "xdg-open", nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return false;
    std::thread([pid] { int status = 0; waitpid(pid, &status, 0); }).detach();
    return true;
}

void shareOneHeap() { mallopt(M_ARENA_MAX, 1); }

void releaseFreedMemory() { malloc_trim(0); }

void nameThisThread(const char* name) { prctl(PR_SET_NAME, name); }

std::size_t addressSpaceLeft() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    if (!statm) return SIZE_MAX;
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    if (!read) return SIZE_MAX;
    const unsigned long long held = pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
    return held >= limit.rlim_cur ? 0 : static_cast<std::size_t>(limit.rlim_cur - held);
}

}  // namespace plat
