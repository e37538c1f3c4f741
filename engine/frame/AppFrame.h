#pragma once
// The skeleton of the process: the entry with its command line, engine start-up, the main loop
// with its update and draw steps, the audio thread and shutdown. The engine owns the loop; the
// game plugs in through the callback slots of gAppCallbacks.
#include <functional>
#include <string>

#include "engine/core/app/ZCCallback.h"

class ZCAppState;
class ZCPropertyMap;

// The command line's "-key [value]" switches; made by engineMain, deleted by shutdownEngine.
extern ZCPropertyMap* gCommandLine;

// The process entry's work: the command line into gCommandLine, then SLOT_MAIN's result
// (RESULT_MISSING when the slot is empty, 0 when it has no function). The executable's main
// returns its processExitStatus.
int engineMain(int argc, char** argv);

// The exit status the shell sees for a result of SLOT_MAIN: 0 for RESULT_EXIT_OK, else the
// result's low 8 bits, or 1 where those are 0, so that every failure shows as one.
int processExitStatus(int result);

// Reads "-key [value]" switches in order, argument 0 included: a word after a key is its text
// value, a key followed by another key or by the end is the bool true (value null), a word
// after no key is ignored.
void readCommandLine(int argc, const char* const* argv,
                     const std::function<void(const std::string& key, const std::string* value)>& store);

// Resets the one application record to its defaults, clears the engine singletons' pointers and
// returns it. The game's entry calls it once and points gAppState at the result.
ZCAppState* initAppState();

// Run by a static initialiser of the game: SLOT_MAIN gets the game's entry, SLOT_CLOSE_REQUEST
// the default close hook (until the game puts its own there).
void installDefaultHooks(ZCCallback::Function gameEntry);
// Ends the process at once with RESULT_CLOSE_EXIT.
int defaultCloseHook(ZCCallback::Word);

// The sound device that initEngine began to open (on a thread of its own, with a bound of a few
// seconds) taken into use when it is there. When it failed, or has not opened within the bound,
// the engine goes on silent: a box says so, titled with the window's title, with the line
// "Warning: ..." on stderr; a close request (SIGTERM, SIGINT, the window's close) ending the box
// is handed to SLOT_CLOSE_REQUEST, and a display lost while it is up during the start ends the
// start. `wait`: waits for the device up to the bound. The main loop calls it before each draw
// once a frame was drawn.
void settleSoundDevice(bool wait);

// Creates input, window, sound system (its device opening on a thread of its own from then on),
// renderer, frame timer and repository (a repository or a sound system the game made before,
// ahead of the window, is kept), fills SLOT_STEP and
// SLOT_RELEASE_RESOURCE, and returns SLOT_INIT's result (RESULT_MISSING when empty, 0 without
// function).
int initEngine(const std::string& title);
// Starts the audio thread and runs update and draw steps until the running flag is cleared.
void runMainLoop();
// One update: the cap, the frame timer, SLOT_UPDATE, aging of the key counters, the pump. 0.
int updateStep();
// One draw, unless the draw cap or the renderer skips it.
void renderStep();
// One update and one draw; RESULT_NOT_RUNNING when the engine is not running before or after the update.
int stepFrameHook(ZCCallback::Word);
// Puts `wrapper` in SLOT_FRAME in place of the function there, kept in `wrapped` for the wrapper
// to call; nothing when the slot is empty or already holds `wrapper`. Scripts that drive the
// real game (tests, benchmarks) call it once the game has filled its slots.
void wrapFrameSlot(ZCCallback::Function wrapper, ZCCallback::Function& wrapped);
// Drops one reference from the repository entry whose loaded object is `object`. 0.
int releaseResourceHook(ZCCallback::Word object);
// The audio thread: updates the sound streams every 10 ms until shutdown asks it to stop.
int audioThreadMain(void*);
// Stops and joins the audio thread, then deletes the engine singletons. 1.
int shutdownEngine();
// Window and renderer to the design size with desktop stretch, windowed or full screen. A full
// screen the window could not enter leaves it windowed: the application record's full-screen
// flag says which mode took.
void setDisplayMode(bool fullScreen);
