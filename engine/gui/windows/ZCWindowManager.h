#pragma once
// Owns every window of the application. It loads them all from a window list, opens them by
// name, keeps the open ones ordered by layer (the highest first, and among equal layers the one
// opened last), ticks and draws them, and walks mouse input through them from the top, stopping
// at the first window that takes it or at a modal window. Closing is the caller's: findOpen,
// then ZCWindow::hide; a window leaves the open list in the update in which its tick reports it
// closed (one window per frame).
//
// A window list is an XML document whose root (any name) has one child per window file:
//   <windows> <w file="data/share/windows confirm_exit.xml"/> ... </windows>
// Children without "file" are skipped; every file listed must load, or the game stops
// (fatalLoadError). A window file's "_type" picks its class from gWindowTypes, else the
// fallback creator makes the window.
//
// Windows opened while a pass over the open list runs (from a widget's onControl, a hook run by
// a tick, a hover handler) show at once but join the list only after the pass. The show queue
// shows windows one after another, each once the one before has finished hiding.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/events/Closure.h"

class ZCStringTable;
class ZCWindow;

class ZCWindowManager {
public:
    // Makes, loads and places the window of a window document whose type the registry does not
    // know; null when it knows none either.
    using FallbackCreator = ZCWindow* (*)(const pugi::xml_document& document);
    // The creator every new manager starts with: the game's window factory, which the game puts
    // here from a static initialiser; null until then.
    static FallbackCreator defaultFallbackCreator;

    explicit ZCWindowManager(ZCStringTable* strings);
    ~ZCWindowManager();
    ZCWindowManager(const ZCWindowManager&) = delete;
    ZCWindowManager& operator=(const ZCWindowManager&) = delete;

    // Loads every window the list names; 1. Without a fallback creator nothing is loaded and
    // the answer is 0. A list or window file that is missing or broken is fatal. Once
    // gLoadingStop is set (a close request while the content loads) no further window is read.
    int loadList(const std::string& fileName);
    // Loads one window file into the loaded windows and answers the window; a file that is
    // missing or broken, or whose type no creator knows, is fatal.
    ZCWindow* loadWindow(const std::string& fileName);
    // The registry's part: the window of the document's "_type", loaded and placed; null for a
    // type not entered.
    ZCWindow* createWindow(const pugi::xml_document& document);

    // The first window in list order whose name is exactly `name`, or null.
    ZCWindow* findLoaded(const std::string& name) const;
    ZCWindow* findOpen(const std::string& name) const;
    // Prepares and shows a loaded window (nothing for one that is showing, hiding included);
    // the window, or null for an unknown name.
    ZCWindow* open(const std::string& name, bool instant);
    // Opens a confirm window (with its transition) and hooks its integer answer.
    ZCWindow* openConfirm(const std::string& name, Closure<int> result);
    // Queues a window: opened at once when the queue is empty, else after the ones before it.
    ZCWindow* enqueue(const std::string& name);
    // Opens a window now (with its transition), whatever the queue shows: one waiting in the
    // queue leaves its place there, and one still hiding opens again as soon as its hide has
    // ended. Its layer decides where it stands. The window, or null for an unknown name.
    ZCWindow* openNow(const std::string& name);
    // Drops the queue's front and opens the next one.
    void advanceQueue();
    // Forgets every queued window (the one the queue showed stays open).
    void clearQueue();
    // Gives a window's resources back now, or once its running transition has ended.
    ZCWindow* unload(const std::string& name);
    // Into the open list by layer; a modal window makes every window below it inactive.
    void insertOpen(ZCWindow* window);
    // a above b: a's layer is higher.
    static bool compareWindowLayer(const ZCWindow* a, const ZCWindow* b);
    // Every window down to the first modal one is active (its hover state refreshed), every
    // window below it inactive.
    void updateActivation();
    // Ticks the open windows from the top; the first one that reports closed leaves the list,
    // and the pass ends there.
    void update();
    // From the bottom up, so the highest layer is drawn last.
    void draw();
    // Whether draw paints this window: it is open and no window above it covers the screen.
    bool isDrawn(const ZCWindow* window) const;
    // The input walks: true when a window took the input.
    bool onMouseDown(int button);
    bool onMouseUp(int button);
    bool onMouseMove();
    // Deletes every window and empties every list.
    void clear();
    // Replaces the label texts of a window's tree by the string table's texts.
    void localizeGui(ZCWindow* window);

    ZCStringTable* strings;
    std::vector<ZCWindow*> openWindows;    // not owned, the highest layer first
    std::vector<ZCWindow*> loadedWindows;  // owned, in load order
    std::deque<ZCWindow*> showQueue;       // the front is the queued window shown now
    FallbackCreator fallbackCreator;
    // Hears "open.<name>", "close.<name>" and "click.<name>.<id>" while set.
    Closure<const std::string&> windowEventClosure;
    bool busy = false;  // a pass over the open list runs
    std::vector<ZCWindow*> pendingOpens;
    // Copied into every window loaded from now on; the game plays the sound it names.
    Closure<const std::string&> clickSoundClosure;

private:
    // Prepares, shows and (after a pass) inserts a loaded window; nothing when it is showing.
    void openWindow(ZCWindow* window, bool instant);
    // Opens the queue's front; a window still hiding is opened once it has left the open list.
    void openQueued(ZCWindow* window);
    void insertPending();
    // How many open windows, from the top, draw paints: down to the topmost one that covers
    // the screen with an opaque picture (everything beneath it would be painted over).
    std::size_t drawnCount() const;
    void tellWindowEvent(const std::string& text);

    ZCWindow* m_frontToReopen = nullptr;  // the queue's front, which was hiding when its turn came
    std::vector<ZCWindow*> m_openAfterHide;  // asked to open now while still hiding
};
