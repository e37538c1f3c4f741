#pragma once
// The pointer and the buttons of an X server moved and pressed as a hand does, through the XTEST
// extension (what xdotool sends): the events go to the server, which hands them to the window
// under the pointer as it would a real mouse's. Places are pixels of a window given by its
// top-left corner on the screen.
#include <X11/Xlib.h>

namespace ztest {

class XTestPointer {
public:
    // Opens the display of the DISPLAY variable; `ready` says whether it and XTEST are there.
    XTestPointer();
    ~XTestPointer();
    XTestPointer(const XTestPointer&) = delete;
    XTestPointer& operator=(const XTestPointer&) = delete;

    bool ready() const { return m_display != nullptr; }
    // Where the window's client area begins on the screen.
    void setOrigin(int x, int y) {
        m_originX = x;
        m_originY = y;
    }
    // The pointer moves to the window pixel, the left button goes down and up there, all sent
    // at once (xdotool mousemove X Y click 1).
    void quickClick(int x, int y);
    // Only the move.
    void moveTo(int x, int y);
    // A press and a release of the left button where the pointer rests.
    void clickHere();

private:
    Display* m_display = nullptr;
    int m_originX = 0, m_originY = 0;
};

}  // namespace ztest
