#pragma once
// Window events in the engine's terms: keys carry Windows virtual-key numbers (below 256),
// buttons are 1 (left), 2 (right) and 4 (middle), positions are client pixels. Main thread only.

namespace plat {

struct Event {
    enum Kind {
        KeyDown,         // vk, isRepeat, capsLock and shift as they were when the key went down
        KeyUp,           // vk
        MouseMove,       // x, y
        ButtonDown,      // button, x, y
        ButtonUp,        // button, x, y
        CloseRequested,  // the close box, Alt+F4 or a termination signal
        FocusLost,
        FocusGained,
        Resized,         // x, y: the window's new client size in pixels
        FullScreenChanged,  // x: 1 or 0, the window's manager put it in full screen or took it out
        Shown,           // the window came into sight: mapped, restored or uncovered
    };
    Kind kind = KeyDown;
    int vk = 0;
    bool isRepeat = false;
    bool capsLock = false;
    bool shift = false;
    int button = 0;
    int x = 0;
    int y = 0;
    // CloseRequested: asked by the system (a termination signal, the window gone), not by the
    // player's hand (the close box, Alt+F4).
    bool bySystem = false;
};

// Takes the next event without blocking; false when the queue is empty. Keys without a virtual
// key are dropped, and so are Alt and F10, which the engine never sees as ordinary keys. While
// another thread shows a fatalMessageBox, a close request, Return or Escape answers that box,
// which ends the process.
bool pollEvent(Event& out);

// For a modal box that blocks the main thread: reads the window system's events into the queue,
// drops the keys, buttons, moves and typed text among them (the window takes no input while the
// box is up), and answers whether a close request (the close box or a termination signal) now
// waits there. The request stays queued for the engine's next pump. False before video starts.
bool pumpWhileModal();

// For a wait of the main thread's on something else than the window (the drawing thread's frame):
// reads the window system's events into the queue and answers whether a close request (the
// close box or a termination signal) now waits there. Every event stays queued, in order, for
// the engine's next pump. False before video starts and on any other thread.
bool closeRequestWaiting();

// The same for the box of a fault the program cannot go on from (fatalMessageBox): true also
// for Return or Escape pressed in the window, which answer that box. Nothing stays queued.
bool pumpWhileFatal();

// True once after the window lost its picture or changed (shown, uncovered, resized, focus
// gained or lost), as the events that said so were taken from the queue: a device that keeps
// its own picture presents its next frame even when nothing in it changed.
bool takeWindowChanges();
// Marks the window as changed (the event pump does; tests may).
void noteWindowChange();
// Marks the window as resized under the picture (the device found a frame of another size than
// the window's): the next poll hands out a Resized event with the window's real size. Any thread.
void noteWindowResized();

struct Point {
    int x = 0;
    int y = 0;
};
// The pointer in client pixels now.
Point cursorClientPos();

bool capsLockOn();
bool shiftHeld();

// The Windows virtual key of a native key (an SDL scancode), 0 when it has none. Letters and
// digits follow the keyboard layout; left and right Shift give 16, both Ctrl keys 17, keypad
// Enter 13; keypad keys give the digit keys 96-105 with Num Lock on and the navigation keys off.
int toVirtualKey(int nativeKey, bool numLock);

// The character a key types in the current layout, unshifted, with letters upper-cased when
// `upperCase` is set; at most 6 wide characters. 0 for keys that type nothing and for buttons.
int typedText(int virtualKey, bool upperCase, wchar_t out[6]);

}  // namespace plat
