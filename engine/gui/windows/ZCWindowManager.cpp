/*
 * Loads windows into loadedWindows, the one owning list, and moves them through openWindows, which
 * the frame and input passes walk by index. While busy is set, openWindow still shows a window but
 * parks it in pendingOpens; insertPending lists it after the pass, so the running loop does not
 * see the list grow. Closing arrives through update: a tick answering 0 removes the window, and at
 * that moment the show queue advances and windows asked for while they were hiding open again.
 */
#include "engine/gui/windows/ZCWindowManager.h"

#include <algorithm>

#include "engine/core/app/gLoadingStop.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/factory/GuiFactory.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"

namespace {
const char* const kFile = "file";
const char* const kType = "_type";
}  // namespace

// A null pointer is constant initialisation, done before any dynamic initialiser runs, so a
// creator stored from another source file's static initialiser is not overwritten.
ZCWindowManager::FallbackCreator ZCWindowManager::defaultFallbackCreator = nullptr;

ZCWindowManager::ZCWindowManager(ZCStringTable* strings) : strings(strings), fallbackCreator(defaultFallbackCreator) {}

ZCWindowManager::~ZCWindowManager() { clear(); }

// --- loading ----------------------------------------------------------------------------------

int ZCWindowManager::loadList(const std::string& fileName) {
    if (!fallbackCreator) return 0;
    pugi::xml_document* list = acquireXml(fileName);
    if (!list) fatalLoadError(fileName);
    for (pugi::xml_node entry : list->document_element().children()) {
        // A close request while the content loads: no more windows are read.
        if (gLoadingStop.load(std::memory_order_relaxed)) break;
        if (pugi::xml_attribute file = entry.attribute(kFile)) loadWindow(file.value());
    }
    releaseXml(list);
    return 1;
}

ZCWindow* ZCWindowManager::createWindow(const pugi::xml_document& document) {
    const pugi::xml_node element = document.document_element();
    ZCWindow* window = gWindowTypes().create(element.attribute(kType).value());
    if (window) {
        window->load(element);
        // Placement comes after load because it depends on the position, show and close types read
        // there.
        window->computePlacement();
    }
    return window;
}

ZCWindow* ZCWindowManager::loadWindow(const std::string& fileName) {
    pugi::xml_document* document = acquireXml(fileName);
    if (!document) fatalLoadError(fileName);
    ZCWindow* window = createWindow(*document);
    if (!window && fallbackCreator) window = fallbackCreator(*document);
    // Windows are found by name later: a file no creator can make is as broken as a missing one.
    if (!window) fatalLoadError(fileName);
    // Set only after creation, so a window's load hooks run before this assignment and before the
    // click sound closure is copied.
    window->manager = this;
    window->clickSoundClosure = clickSoundClosure;
    localizeGui(window);
    loadedWindows.push_back(window);
    releaseXml(document);
    return window;
}

void ZCWindowManager::localizeGui(ZCWindow* window) { localizeGuiLabels(window->gui->root, strings); }

// --- finding and opening ----------------------------------------------------------------------

namespace {
ZCWindow* findByName(const std::vector<ZCWindow*>& windows, const std::string& name) {
    for (ZCWindow* window : windows)
        if (window->name == name) return window;
    return nullptr;
}
}  // namespace

ZCWindow* ZCWindowManager::findLoaded(const std::string& name) const { return findByName(loadedWindows, name); }

// A window still waiting in pendingOpens is not found here, although it is already showing.
ZCWindow* ZCWindowManager::findOpen(const std::string& name) const { return findByName(openWindows, name); }

void ZCWindowManager::openWindow(ZCWindow* window, bool instant) {
    if (window->showing) return;
    if (!window->prepared) window->prepare();
    window->show(instant);
    if (busy)
        pendingOpens.push_back(window);
    else
        insertOpen(window);
}

ZCWindow* ZCWindowManager::open(const std::string& name, bool instant) {
    ZCWindow* window = findLoaded(name);
    if (window) openWindow(window, instant);
    return window;
}

ZCWindow* ZCWindowManager::openConfirm(const std::string& name, Closure<int> result) {
    ZCWindow* window = open(name, false);
    // The cast gives null for an unknown name as well as for a window of another class, and the
    // closure is then dropped. It is hooked after open, so the show hooks run before it is in
    // place.
    if (auto* confirm = dynamic_cast<ZCWindow_Confirm*>(window)) confirm->intResultClosure = result;
    return window;
}

// One pointer is enough for the waiting window, since the queue opens nothing but its front.
void ZCWindowManager::openQueued(ZCWindow* window) {
    // A window still hiding cannot show again before its hide has ended; it is opened when it
    // leaves the open list, so its turn in the queue is not lost.
    if (window->hiding)
        m_frontToReopen = window;
    else
        openWindow(window, false);
}

ZCWindow* ZCWindowManager::enqueue(const std::string& name) {
    ZCWindow* window = findLoaded(name);
    if (!window) return nullptr;
    // Tested before the push: an empty queue means this window becomes the front and has to be
    // opened here, as no earlier window's close will do it.
    if (showQueue.empty()) openQueued(window);
    showQueue.push_back(window);
    return window;
}

ZCWindow* ZCWindowManager::openNow(const std::string& name) {
    ZCWindow* window = findLoaded(name);
    if (!window) return nullptr;
    // The queue's front is the queue's to show; a window further back would come a second time.
    const auto queued = std::find(showQueue.begin(), showQueue.end(), window);
    // With A, B, C queued, openNow of C leaves A, B. A itself must stay: update advances the queue
    // only when the closing window is the front, so without A its close would not bring up B.
    if (queued != showQueue.end() && queued != showQueue.begin()) showQueue.erase(queued);
    if (!window->hiding)
        openWindow(window, false);
    else if (std::find(m_openAfterHide.begin(), m_openAfterHide.end(), window) == m_openAfterHide.end())
        m_openAfterHide.push_back(window);
    return window;
}

void ZCWindowManager::advanceQueue() {
    if (showQueue.empty()) return;
    showQueue.pop_front();
    m_frontToReopen = nullptr;
    if (!showQueue.empty()) openQueued(showQueue.front());
}

// Leaves m_openAfterHide alone, so windows asked for through openNow still reopen after their
// hide.
void ZCWindowManager::clearQueue() {
    showQueue.clear();
    m_frontToReopen = nullptr;
}

ZCWindow* ZCWindowManager::unload(const std::string& name) {
    ZCWindow* window = findLoaded(name);
    if (!window || !window->prepared) return window;
    // A window in transition is still drawn and needs its resources, so the request is only noted.
    if (window->inTransition)
        window->unloadRequested = true;
    else
        window->unloadNow();
    return window;
}

// --- the open list ----------------------------------------------------------------------------

bool ZCWindowManager::compareWindowLayer(const ZCWindow* a, const ZCWindow* b) { return a->layer > b->layer; }

void ZCWindowManager::insertOpen(ZCWindow* window) {
    // Entering at the front and sorting stably puts the newest window first among equals: with A
    // (layer 50) and B (10) open, a new C (50) gives C, A, B.
    openWindows.insert(openWindows.begin(), window);
    if (window->modal) updateActivation();
    std::stable_sort(openWindows.begin(), openWindows.end(), &ZCWindowManager::compareWindowLayer);
    tellWindowEvent("open." + window->name);
}

void ZCWindowManager::insertPending() {
    while (!pendingOpens.empty()) {
        ZCWindow* window = pendingOpens.front();
        // Taken out before insertOpen, because a modal window's activation pass may call
        // insertPending again and would otherwise insert the same window twice.
        pendingOpens.erase(pendingOpens.begin());
        insertOpen(window);
    }
}

void ZCWindowManager::updateActivation() {
    // The hooks run here may open windows: they wait until the pass is over.
    const bool wasBusy = busy;
    busy = true;
    bool active = true;
    for (std::size_t i = 0; i < openWindows.size(); ++i) {
        ZCWindow* window = openWindows[i];
        if (active) {
            window->onMouseMove();
            window->onActivated();
            if (window->activatedClosure.function) window->activatedClosure.function(window->activatedClosure.user);
            // Cleared after the modal window's own hooks, so that window stays active: A, modal B,
            // C gives A and B active, C inactive. The hooks report a state rather than a change,
            // so they must bear being called repeatedly.
            if (window->modal) active = false;
        } else {
            window->onDeactivated();
            if (window->deactivatedClosure.function) window->deactivatedClosure.function(window->deactivatedClosure.user);
        }
    }
    busy = wasBusy;
    if (!busy) insertPending();
}

void ZCWindowManager::tellWindowEvent(const std::string& text) {
    if (windowEventClosure.function) windowEventClosure.function(windowEventClosure.user, text);
}

// --- the frame --------------------------------------------------------------------------------

void ZCWindowManager::update() {
    busy = true;
    for (std::size_t i = 0; i < openWindows.size(); ++i) {
        ZCWindow* window = openWindows[i];
        const int answer = window->tick();
        if (answer == 0) {
            // Removed before anything below can reopen it, so it cannot be listed twice, and
            // before updateActivation, so the windows a modal one blocked become active again.
            openWindows.erase(openWindows.begin() + static_cast<std::ptrdiff_t>(i));
            tellWindowEvent("close." + window->name);
            if (window->modal) updateActivation();
            // Closing a window that is not the queue's front does not advance the queue.
            if (!showQueue.empty() && showQueue.front() == window) {
                if (m_frontToReopen == window) {
                    m_frontToReopen = nullptr;
                    // The window keeps its place at the front, so its next close advances the
                    // queue.
                    openWindow(window, false);
                } else {
                    advanceQueue();
                }
            }
            const auto waiting = std::find(m_openAfterHide.begin(), m_openAfterHide.end(), window);
            if (waiting != m_openAfterHide.end()) {
                m_openAfterHide.erase(waiting);
                // Does nothing if the queue has already made this window show again.
                openWindow(window, false);
            }
            break;  // one window leaves per frame
        }
        if (answer == 1) break;
    }
    busy = false;
    insertPending();
}

// If the third of five windows covers the screen, i is 2 and the answer is 3.
std::size_t ZCWindowManager::drawnCount() const {
    for (std::size_t i = 0; i < openWindows.size(); ++i)
        if (openWindows[i]->coversScreen()) return i + 1;
    return openWindows.size();
}

void ZCWindowManager::draw() {
    // Drawing starts at the topmost window that covers the screen.
    for (std::size_t i = drawnCount(); i-- > 0;) openWindows[i]->draw();
}

bool ZCWindowManager::isDrawn(const ZCWindow* window) const {
    const auto end = openWindows.begin() + static_cast<std::ptrdiff_t>(drawnCount());
    // The search ends at the drawn part, so an open but covered window and a window that is not
    // open both give false.
    return std::find(openWindows.begin(), end, window) != end;
}

// --- input ------------------------------------------------------------------------------------

bool ZCWindowManager::onMouseDown(int button) {
    busy = true;
    bool taken = false;
    for (std::size_t i = 0; i < openWindows.size() && !taken; ++i) {
        ZCWindow* window = openWindows[i];
        // A modal window takes the press even when no widget reported, which keeps it from the
        // windows below.
        taken = window->onMouseDown(button) != 0 || window->modal;
    }
    busy = false;
    insertPending();
    return taken;
}

bool ZCWindowManager::onMouseUp(int button) {
    busy = true;
    bool taken = false;
    for (std::size_t i = 0; i < openWindows.size() && !taken; ++i) {
        ZCWindow* window = openWindows[i];
        if (ZEM::ZS_GUI_EVENT* event = window->onMouseUp(button)) {
            // Sent while busy is still set, so a listener may open windows; for widget 3 of
            // Confirm_Exit the text is "click.Confirm_Exit.3".
            tellWindowEvent("click." + window->name + "." + intToString(event->id));
            taken = true;
        } else {
            taken = window->modal;
        }
    }
    busy = false;
    insertPending();
    return taken;
}

bool ZCWindowManager::onMouseMove() {
    busy = true;
    bool taken = false;
    for (std::size_t i = 0; i < openWindows.size() && !taken; ++i) {
        ZCWindow* window = openWindows[i];
        taken = window->onMouseMove() != nullptr || window->modal;
    }
    busy = false;
    insertPending();
    return taken;
}

// Deletes through loadedWindows alone, since the other containers hold the same pointers and are
// emptied so that none dangles. It must not be called from a window's hook, where the running pass
// would go on using a deleted window.
void ZCWindowManager::clear() {
    for (ZCWindow* window : loadedWindows) delete window;
    loadedWindows.clear();
    openWindows.clear();
    showQueue.clear();
    pendingOpens.clear();
    m_frontToReopen = nullptr;
    m_openAfterHide.clear();
}
