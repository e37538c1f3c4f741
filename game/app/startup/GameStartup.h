#pragma once
// The game's side of the engine's callback table: the entry that fills the table and starts the
// engine, the initialisation, the loading thread's work, the frame, the switch from the loading
// screen to the game, the input, close and focus hooks, and the exit.
//
// Start-up: gameMain fills the slots, reads the configuration that needs no window (folders,
// game.xml, edition, language, the user folder's lock: a game refused the folder shows its box
// alone and ends there) and starts the engine, whose last step is gameInit: the rest of the
// configuration (screen bars, display mode, the game object), the companion files the edition
// names, then the loading screen, whose worker runs runLoading while
// the main thread shows the splashes. When the loading screen has finished, gameFrame joins the
// worker, reads its result (a failed load ends the game after that frame, with the failure
// result) and switches to the game (onLoadingDone).
//
// Exit: the edition's companion files are opened (each only when named and present); a game
// closed while still loading ends there, saving nothing (gameMain then waits for the loading
// thread before it returns); otherwise the configuration's shutdown
// saves and takes the content down, the folders are unmounted and the engine shuts down.
#include "engine/core/app/ZCCallback.h"

class gcLoaderScreen;

// 0 while the loading screen runs, 1 once the game runs (set once, by gameFrame).
extern int gGamePhase;
// The one loading screen; null before gameInit and once loading has finished.
extern gcLoaderScreen* gLoaderScreen;

// SLOT_MAIN: RESULT_EXIT_OK once the main loop ended after a successful load; RESULT_EXIT_FAILED
// when another game holds the user folder, the engine could not start or the content did not
// load.
int gameMain(ZCCallback::Word);
// SLOT_INIT: 1, or RESULT_INIT_FAILED when the configuration or a companion file is missing.
int gameInit(ZCCallback::Word);
// The loading thread (argument: the loading screen): the game's content, then its windows.
// 1, or RESULT_LOAD_FAILED; the progress always ends at 100.
int runLoading(void* loader);
// Once loading has finished: cursor, windows, the first screen, music and the window caption.
void onLoadingDone();
// SLOT_FRAME: the loading screen or the game, then the screen bars. 1.
int gameFrame(ZCCallback::Word);
// SLOT_INPUT_PRESSED: skips a splash while loading, else the game's press. 1.
int gameButtonDown(ZCCallback::Word button);
// SLOT_INPUT_RELEASED and SLOT_POINTER_MOVED: the game's, once it runs. 1.
int gameButtonUp(ZCCallback::Word button);
int gameMouseMove(ZCCallback::Word);
// SLOT_CLOSE_REQUEST (argument: ZE_CLOSE_REASON): the main loop ends (then gameExit runs), but
// for a close by the player in the game whose save fails: the game stays open and says so
// (gcGame::allowPlayerClose). 1.
int gameCloseRequest(ZCCallback::Word);
// SLOT_FOCUS_LOST: an unfinished level pauses under its menu, the game saves and falls silent.
int gameFocusLost(ZCCallback::Word);
// SLOT_FOCUS_GAINED: the player's volumes and hearts countdown come back.
int gameFocusGained(ZCCallback::Word);
// SLOT_EXIT. 1.
int gameExit(ZCCallback::Word);

// Whether the last loading ended with a negative result (gameMain then reports the failure).
bool loadingFailed();
