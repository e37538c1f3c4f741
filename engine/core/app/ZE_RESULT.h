#pragma once
// Status codes of engine and game functions and message handlers. Besides these, 1 means
// success and 0 means nothing done, go on. Where one value carries several meanings, each
// meaning has its own name of that value, so a caller says which one it means.

namespace ZEM {

enum ZE_RESULT : int {
    RESULT_EXIT_OK = 100500,         // gameMain after the main loop ended; main passes it on
    RESULT_EXIT_FAILED = -100500,    // gameMain when initEngine gave a negative result
    RESULT_CLOSE_EXIT = -100500,     // the process exit code of the default close hook
    RESULT_ERROR = -1,               // generic failure or not found
    RESULT_MISSING = -108,           // no callback to call
    RESULT_OPEN_FAILED = -108,       // a file or archive member that cannot be opened
    RESULT_STOP = -109,              // input consumed: stop the current pass
    RESULT_NOT_RUNNING = -109,       // the engine is not running (stepFrameHook)
    RESULT_READ_FAILED = -109,       // a file or archive member that cannot be read whole
    RESULT_SKIPPED = -110,           // a frame skipped because the lost device was just reset
    RESULT_ALREADY_LOADED = -110,    // a resource group that is already loaded
    RESULT_LOAD_FAILED = -112,       // data rejected by a decoder
    RESULT_INIT_FAILED = -112,       // the game's initialisation failed
    RESULT_DONE = -113,              // a behaviour finished (its list deletes it)
};

}  // namespace ZEM
