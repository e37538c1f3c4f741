/*
 * Looks at an X server from outside the game, over a connection of its own: finds windows by
 * process, reads their titles, states and pixels, and sends them the requests a desktop would. A
 * read of a window that has gone comes back empty, zero or false, so the waiting functions take it
 * as nothing to see yet and ask again. Those functions poll such reads until a box or window is up
 * and painted, and the pixels they keep go on to the colour checks and the PNG writer at the end.
 */
#include "tests/game/app/startup/Looker.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <filesystem>

#include "platform/GpuImage.h"
#include "tests/support/ProcessTree.h"
#include "tests/support/TestPaths.h"

namespace gametest {

namespace {

// A window may go while it is asked about.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// Runs `ask` with the server's errors ignored, and takes them in before the handler goes back.
template <typename Ask>
void ignoringErrors(Display* display, Ask ask) {
    XErrorHandler previous = XSetErrorHandler(&ignoreError);
    ask();
    // Xlib reports errors late and its handler is shared by the whole process. Without this sync
    // an error caused by `ask` could arrive after the old handler is back, and Xlib's default
    // handler ends the process.
    XSync(display, False);
    XSetErrorHandler(previous);
}

// `pid` and its descendants.
std::vector<pid_t> processTree(pid_t pid) {
    std::vector<pid_t> out = {pid};
    // The list grows while it is walked, so children of children are reached too. It goes by index
    // because push_back may move the elements.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (pid_t child : ztest::childrenOf(out[i])) out.push_back(child);
    return out;
}

}  // namespace

// A failed connection leaves m_display null. The destructor allows for that, but the other methods
// pass it straight to Xlib, so open() has to be checked first.
Looker::Looker(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}

Looker::~Looker() {
    if (m_display) XCloseDisplay(m_display);
}

// The windows the manager says it manages, read from the root window; empty when no manager has
// set the list.
std::set<Window> Looker::clients() {
    std::set<Window> out;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), atom("_NET_CLIENT_LIST"), 0, 4096, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands back format 32 items as longs, which are 8 bytes each on 64-bit Linux, so the
        // data can't be read as 32-bit integers.
        const auto* windows = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) out.insert(static_cast<Window>(windows[i]));
    }
    if (data) XFree(data);
    return out;
}

bool Looker::manages(pid_t pid) {
    for (Window client : clients())
        if (pidOf(client) == pid) return true;
    return false;
}

// Walks the whole tree from the root, since a manager may put a client inside a frame of its own,
// and windows the manager doesn't list are found as well.
std::vector<Window> Looker::windowsOf(pid_t pid) {
    std::vector<Window> out;
    collect(DefaultRootWindow(m_display), pid, out);
    return out;
}

// Prefers the UTF-8 name and falls back to the older WM_NAME when the first is missing or empty.
std::string Looker::title(Window window) {
    const std::string name = textProperty(window, atom("_NET_WM_NAME"));
    return name.empty() ? textProperty(window, XA_WM_NAME) : name;
}

std::string Looker::windowClass(Window window) {
    std::string out;
    ignoringErrors(m_display, [&] {
        XClassHint hint{};
        if (!XGetClassHint(m_display, window, &hint)) return;
        if (hint.res_class) out = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    });
    return out;
}

// True only when the manager has marked the window iconic and it is also unmapped. WM_STATE serves
// as both the property's name and its type.
bool Looker::iconic(Window window) {
    bool out = false;
    ignoringErrors(m_display, [&] {
        const Atom state = atom("WM_STATE");
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XWindowAttributes attributes{};
        if (XGetWindowProperty(m_display, window, state, 0, 2, False, state, &type, &format, &count, &after, &data) ==
                Success &&
            data && format == 32 && count >= 1)
            out = *reinterpret_cast<const unsigned long*>(data) == IconicState &&
                  XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsUnmapped;
        if (data) XFree(data);
    });
    return out;
}

bool Looker::viewable(Window window) {
    bool out = false;
    ignoringErrors(m_display, [&] {
        XWindowAttributes attributes{};
        out = XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
    });
    return out;
}

std::vector<unsigned long> Looker::pixels(Window window, int& width, int& height) {
    std::vector<unsigned long> out;
    ignoringErrors(m_display, [&] {
        XWindowAttributes attributes{};
        // XGetImage fails on a window that isn't viewable, so such a window gives an empty result,
        // with width and height left as they were.
        if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable) return;
        width = attributes.width;
        height = attributes.height;
        // The image is null when part of the window lies off the screen; the result is then empty
        // although width and height are already set.
        XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (!image) return;
        out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // Row by row, so (x, y) stands at y * width + x, cut to 0xRRGGBB to compare with plain
        // colour constants.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) out.push_back(XGetPixel(image, x, y) & 0xffffff);
        XDestroyImage(image);
    });
    return out;
}

namespace {

// A client message of `type` about `window`, its first item `first`, sent to `to` with `mask`.
void sendClientMessage(Display* display, Window to, long mask, Window window, Atom type, long first) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, to, False, mask, &event);
    XSync(display, False);
}

}  // namespace

// With no event mask the message goes to the client that created the window, which decides for
// itself whether to close.
void Looker::askToClose(Window window) {
    sendClientMessage(m_display, window, NoEventMask, window, atom("WM_PROTOCOLS"),
                      static_cast<long>(atom("WM_DELETE_WINDOW")));
}

// Sent to the root with the substructure masks, because that is where a window manager listens for
// such requests.
void Looker::activate(Window window) {
    // Source 2: from a pager or a task bar.
    sendClientMessage(m_display, DefaultRootWindow(m_display), SubstructureRedirectMask | SubstructureNotifyMask,
                      window, atom("_NET_ACTIVE_WINDOW"), 2);
}

// Only asks the manager; the sync doesn't wait for it to act, so poll iconic() for the outcome.
void Looker::minimise(Window window) {
    XIconifyWindow(m_display, window, DefaultScreen(m_display));
    XSync(m_display, False);
}

Atom Looker::atom(const char* name) { return XInternAtom(m_display, name, False); }

// Takes any 8-bit type, so both STRING and UTF8_STRING values pass. The length is in 4-byte units:
// at most 4096 bytes are read.
std::string Looker::textProperty(Window window, Atom property) {
    std::string out;
    ignoringErrors(m_display, [&] {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success &&
            data && format == 8)
            out.assign(reinterpret_cast<const char*>(data), count);
        if (data) XFree(data);
    });
    return out;
}

// Relies on the property a client sets on its own window; 0 when there is none.
pid_t Looker::pidOf(Window window) {
    pid_t out = 0;
    ignoringErrors(m_display, [&] {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, window, atom("_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data && format == 32 && count == 1)
            out = static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(data));
        if (data) XFree(data);
    });
    return out;
}

void Looker::collect(Window window, pid_t pid, std::vector<Window>& out) {
    if (pidOf(window) == pid) out.push_back(window);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    bool listed = false;
    ignoringErrors(m_display, [&] { listed = XQueryTree(m_display, window, &root, &parent, &children, &n) != 0; });
    // A window that went during the walk is skipped with its subtree, and the walk goes on with
    // its siblings.
    if (!listed) return;
    for (unsigned int i = 0; i < n; ++i) collect(children[i], pid, out);
    if (children) XFree(children);
}

// The box is the new client titled kGameName. `others` is never cleared between polls, so a window
// seen just once is still reported, even when no box comes up and `box` stays 0.
LoneBox waitForLoneBox(Looker& x, const std::set<Window>& before, pid_t pid, const std::function<bool()>& ended,
                       double seconds) {
    LoneBox out;
    Window box = 0;
    const bool up = waitFor(seconds, [&] {
        box = 0;
        std::vector<Window> own;
        for (pid_t process : processTree(pid))
            for (Window window : x.windowsOf(process)) own.push_back(window);
        for (Window client : x.clients()) {
            if (before.count(client)) continue;
            // Of two new clients both titled kGameName, the first becomes the box and the second
            // goes to `others`.
            if (box || x.title(client) != kGameName) out.others.insert("a new window \"" + x.title(client) + "\"");
            else box = client;
        }
        // Catches windows of the game or its descendants that the manager doesn't list.
        for (Window window : own)
            if (window != box) out.others.insert("a window of its own, \"" + x.title(window) + "\"");
        if (ended() || !box) return ended();
        out.pixels = x.pixels(box, out.width, out.height);
        // A mapped box may not be painted yet; its top left pixel having the background colour
        // shows that it is.
        return !out.pixels.empty() && out.pixels[0] == kBoxBackground;
    });
    // The wait also stops when the game ends, so `up` alone doesn't mean a box.
    if (up && !ended()) out.box = box;
    return out;
}

// `seen` belongs to the caller and builds up over the polls, and `done` judges it after each one.
// A game that ends stops the wait, but the answer is then false.
bool watchBoxOverWindow(Looker& x, const std::set<Window>& before, pid_t pid, const std::function<bool()>& ended,
                        double seconds, BoxOverWindow& seen, const std::function<bool(const BoxOverWindow&)>& done) {
    return waitFor(seconds, [&] {
        if (ended()) return true;
        for (Window own : x.windowsOf(pid)) {
            if (x.windowClass(own) != "ZEMVO") continue;
            seen.window = own;
            const bool viewable = x.viewable(own);
            // Named as the player (its manager, a task bar) first sees it: mapped, or minimised.
            if (viewable || x.iconic(own)) {
                const std::string title = x.title(own);
                // Keeps each distinct title once, in the order seen, so a changed title shows as a
                // second entry.
                if (std::find(seen.titles.begin(), seen.titles.end(), title) == seen.titles.end())
                    seen.titles.push_back(title);
            }
            if (viewable) {
                std::vector<unsigned long> pixels = x.pixels(own, seen.windowWidth, seen.windowHeight);
                // An empty read doesn't replace the last good picture.
                if (!pixels.empty()) seen.windowPixels = std::move(pixels);
            }
        }
        // Once found painted, the box and its picture stay fixed. The game's own window is left
        // out because it can carry the same title.
        if (!seen.box)
            for (Window client : x.clients())
                if (!before.count(client) && client != seen.window && x.title(client) == kGameName) {
                    std::vector<unsigned long> pixels = x.pixels(client, seen.boxWidth, seen.boxHeight);
                    if (!pixels.empty() && pixels[0] == kBoxBackground) {
                        seen.box = client;
                        seen.boxPixels = std::move(pixels);
                    }
                }
        return done(seen);
    }) && !ended();
}

// Judges by a single pixel of the play button, so the picture must be at least 451 by 481.
bool titleScreenShows(const std::vector<unsigned long>& pixels, int width, int height) {
    constexpr int kPlayButtonX = 450, kPlayButtonY = 480;
    constexpr std::uint32_t kPlayButtonBlue = 0x5f91d7;
    if (width <= kPlayButtonX || height <= kPlayButtonY ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    const auto colour = static_cast<std::uint32_t>(pixels[static_cast<std::size_t>(kPlayButtonY) * width + kPlayButtonX]);
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((colour >> shift) & 0xffu), b = static_cast<int>((kPlayButtonBlue >> shift) & 0xffu);
        // Each channel may differ by 6: the blue of 0xd7 is 215, so 209 to 221 passes and 222
        // doesn't.
        if (a - b > 6 || b - a > 6) return false;
    }
    return true;
}

// Takes the middle of the rectangle around all pixels of exactly the button colour. Columns 100 to
// 179 and rows 40 to 63 give (139, 51). With no such pixel `right` stays -1, and x and y are left
// alone.
bool boxButtonMiddle(const std::vector<unsigned long>& pixels, int width, int height, int& x, int& y) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (pixels[static_cast<std::size_t>(py) * width + px] == kButtonFace) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
    if (right < 0) return false;
    x = (left + right) / 2;
    y = (top + bottom) / 2;
    return true;
}

void savePixels(const std::string& name, const std::vector<unsigned long>& pixels, int width, int height) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.size() * 4);
    // Splits each pixel into red, green, blue and full opacity: 0x5f91d7 becomes the bytes 5f 91
    // d7 ff.
    for (unsigned long p : pixels)
        for (std::uint8_t channel : {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(255)})
            rgba.push_back(channel);
    const std::filesystem::path dir = ztest::binaryDir() / "test-output";
    std::filesystem::create_directories(dir);
    plat::writePng((dir / (name + ".png")).string(), rgba.data(), width, height);
}

}  // namespace gametest
