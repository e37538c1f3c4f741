#pragma once
// Process-wide services: immediate exit, message boxes and opening a file with the desktop.
#include <cstddef>
#include <string>

namespace plat {

// Ends the process at once with `code` (Linux shows its low 8 bits), without waiting for other
// threads or running static destructors. Any thread.
[[noreturn]] void exitProcess(int code);
// While the video layer opens the display, what libraries say on stderr is held in `heldFd` (a
// file), stderr's own descriptor kept as `savedFd`; -1, -1 when nothing is held.
void noteHeldStderr(int savedFd, int heldFd);
// Stderr back as it was, with what was held written out first: called by every way the process
// ends, so that no line of the game's is lost. Async-signal-safe; nothing when nothing is held.
void giveBackHeldStderr();

// How a message box ended.
enum class BoxEnd {
    // Its OK button, Return, Escape or its own close box; also when no box could be shown.
    Answered,
    // A close request of the game's: the game window's close box, SIGTERM or SIGINT.
    CloseRequested,
    // The box's connection to its X server went (the server ended, the connection was cut).
    DisplayLost,
};

// A modal box with an OK button that blocks the caller until dismissed. It also writes
// "caption: text" to stderr. The box is shown by a child process that never outlives this one;
// on the main thread a close request (the window's close box, SIGTERM, SIGINT) ends the box and
// stays queued for the engine, so the game then ends as it would on that request. With no window
// (before the game made one) the box stands by itself, and SIGTERM or SIGINT on the main thread
// ends it just the same (CloseRequested; nothing is queued then). A lost display ends the box
// without a line of the box's own. Returns at once when no display can show it, or when the
// environment variable ZEMVO_HEADLESS is set (tests); ZEMVO_HEADLESS=hold starts the child but
// shows nothing: the box stays "up" until it is ended. Any thread.
BoxEnd messageBox(const std::string& textUtf8, const std::string& captionUtf8);
// The same box without the line on stderr, for a caller that has said it there in its own words.
BoxEnd showMessageBox(const std::string& textUtf8, const std::string& captionUtf8);

// The box of a fault the program cannot go on from, then the process's end with `exitCode`,
// however the box ends: its OK button, Return or Escape (in the box or in the game's window),
// the window's close box, or SIGTERM, SIGINT or SIGHUP to the process. It writes "caption:
// text" to stderr first. Any thread: on another thread than the main one, the main thread's
// event reading (pollEvent) ends the process when the player answers the box from the game's
// window. ZEMVO_HEADLESS behaves as for messageBox: set, the process ends at once; "hold", the
// box stays up, showing nothing, until it is answered as above.
// While the process is ending (processEnding), it shows and writes nothing: the thread waits
// for the end, and only when that has not come within five seconds ends the process itself.
[[noreturn]] void fatalMessageBox(const std::string& textUtf8, const std::string& captionUtf8, int exitCode);
// From now on, a process that ends through exit() (returning from main, a library's fatal
// handler on any thread) is known to be ending as soon as the exit begins, before the statics go
// that other threads may still read. Call when a worker starts that may then still run.
void watchProcessEnd();
// Whether the process is ending so (see watchProcessEnd): what a worker fails to do now is the
// end's doing, not a fault to report. Any thread.
bool processEnding();

// Runs `stop` (which stops and joins a thread of ours) when the process ends through exit(),
// before anything that thread may use is taken down; a later registration's runs first. On the
// main thread (main returning, a script's or a library's exit there) it runs before every exit
// handler and static destructor, also those registered later: the destructors of statics that
// a library makes on first use (Mesa's shader compiler while the drawing thread compiles) would
// otherwise go first. On any other thread it runs as an exit handler registered now. `stop` may
// run twice and must then do nothing the second time. Any thread; each function once.
void stopAtExit(void (*stop)());

// True while a fatalMessageBox is up.
bool fatalBoxShowing();
// Ends the box that fatalMessageBox shows, and the process with its code. Only while it shows.
[[noreturn]] void endFatalBox();

// Opens a file with its associated program (xdg-open, the path as its one argument, no shell),
// without waiting. False when it could not be started.
bool shellOpen(const std::string& path);

// Every thread allocates from the one heap of the process's first thread from now on, rather
// than each from a heap of its own. A thread's own heap grows a page at a time, one system call
// each (loading a large players file spent a fifth of its time there), and keeps what its thread
// freed apart from the others. Call before threads start.
// glibc's threshold for blocks of their own mapping is left to grow as it does: fixed at 128 KB,
// a large block freed (a texture's storage in the rasteriser) would go back to the system at
// once, but the level's clicks took a fifth more CPU for blocks mapped and faulted in anew each
// frame, and releaseFreedMemory gives the same pages back (GpuDevice calls it after releasing
// textures).
void shareOneHeap();

// Hands the memory that was freed but is still held by the allocator (the free pages of every
// thread's heap) back to the system. Worth a call after a burst of short-lived allocations,
// such as loading, or after large blocks were freed. Any thread; a few milliseconds.
void releaseFreedMemory();

// Names the calling thread (at most 15 characters) as ps, top, gdb and /proc show it.
void nameThisThread(const char* name);

// The address space the process may still take before its limit (RLIMIT_AS, as `prlimit --as`
// or a desktop's session sets it): the soft limit less what the process holds now. SIZE_MAX when
// there is no limit (or it cannot be read). Any thread; reads /proc once.
std::size_t addressSpaceLeft();

}  // namespace plat
