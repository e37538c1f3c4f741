#pragma once
// Who asked the window to close: the argument of SLOT_CLOSE_REQUEST. A close by the player may be
// answered in the game (a save that failed keeps the game open to say so); a close the system
// asks for ends the game.

namespace ZEM {

enum ZE_CLOSE_REASON : int {
    CLOSE_BY_PLAYER = 0,  // the window's close box, Alt+F4, the game's own Exit
    CLOSE_BY_SYSTEM = 1,  // a termination signal (SIGTERM, SIGINT), the window or display gone
};

}  // namespace ZEM
