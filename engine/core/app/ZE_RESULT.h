#pragma once
// Status codes of engine and game functions and message handlers. Besides these, 1 means
// success and 0 means nothing done, go on.

namespace ZEM {

enum ZE_RESULT : int {
    RESULT_EXIT_OK = 100500,       // gameMain after the main loop ended; main passes it on
    RESULT_EXIT_FAILED = -100500,  // initEngine failed; also the exit code of the default close hook
    RESULT_ERROR = -1,             // generic failure or not found
    RESULT_MISSING = -108,         // no callback to call; a file that cannot be opened
    RESULT_STOP = -109,            // input consumed / engine not running / a file read failure
    RESULT_SKIPPED = -110,         // frame skipped after a device reset; group already loaded
    RESULT_LOAD_FAILED = -112,     // data rejected by a decoder; the game's initialisation failed
    RESULT_DONE = -113,            // a behaviour finished (its list deletes it)
};

}  // namespace ZEM
