/*
 * Feeds fake pointer and button events to the X server over one connection held for the object's
 * life; when that connection is null, every call does nothing.
 */
#include "tests/support/XTestPointer.h"

#include <X11/extensions/XTest.h>

namespace ztest {

XTestPointer::XTestPointer() {
    m_display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    // A server without XTEST is treated like no server, so the null display alone tells the other
    // methods.
    if (m_display && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

XTestPointer::~XTestPointer() {
    if (m_display) XCloseDisplay(m_display);
}

void XTestPointer::moveTo(int x, int y) {
    if (!m_display) return;
    // With origin (100, 50), pixel (20, 10) goes to (120, 60); screen -1 means the one the pointer
    // is on.
    XTestFakeMotionEvent(m_display, -1, m_originX + x, m_originY + y, CurrentTime);
    XFlush(m_display);
}

void XTestPointer::clickHere() {
    if (!m_display) return;
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    // Xlib buffers requests, so without the flush the click could stay unsent; no reply is
    // awaited.
    XFlush(m_display);
}

void XTestPointer::quickClick(int x, int y) {
    if (!m_display) return;
    XTestFakeMotionEvent(m_display, -1, m_originX + x, m_originY + y, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

}  // namespace ztest
