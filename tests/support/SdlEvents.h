#pragma once
// Real SDL events pushed into the queue, as the desktop would send them, for the tests of the
// event layer, the pump and the main loop. The video layer must be up (plat::init).
#include <SDL.h>

namespace ztest {

// A key event; it names the application window when there is one.
void pushKey(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false);
// The text event the desktop sends after a key-down that typed `utf8` (at most 31 bytes).
void pushText(const char* utf8);
void pushMotion(int x, int y);
void pushButton(Uint32 type, Uint8 button, int x = 5, int y = 6);
// A window event such as SDL_WINDOWEVENT_CLOSE or SDL_WINDOWEVENT_FOCUS_LOST.
void pushWindowEvent(Uint8 event);

}  // namespace ztest
