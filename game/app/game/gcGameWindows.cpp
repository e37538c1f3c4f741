// The game object's use of its windows: every operation goes to the application's window
// manager, and finds nothing (does nothing, answers false) for a name that is not loaded.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"

ZCWindowManager* gcGame::windowManager() const { return m_config.gApp ? m_config.gApp->windowManager : nullptr; }

ZCWindow* gcGame::findLoadedWindow(const std::string& name) const {
    ZCWindowManager* windows = windowManager();
    return windows ? windows->findLoaded(name) : nullptr;
}

ZCWindow* gcGame::findOpenWindow(const std::string& name) const {
    ZCWindowManager* windows = windowManager();
    return windows ? windows->findOpen(name) : nullptr;
}

bool gcGame::openWindow(const std::string& name, bool instant) {
    ZCWindowManager* windows = windowManager();
    return windows && windows->open(name, instant);
}

bool gcGame::hideOpenWindow(const std::string& name, bool instant) {
    ZCWindow* window = findOpenWindow(name);
    if (!window) return false;
    // A window already hiding goes on with the hide it has.
    if (!window->hiding) window->hide(instant);
    return true;
}

bool gcGame::isWindowLoaded(const std::string& name) const { return findLoadedWindow(name) != nullptr; }

void gcGame::setWindowShownClosure(const std::string& name, void* user, void (*function)(void*)) {
    if (ZCWindow* window = findLoadedWindow(name)) window->shownClosure = {user, function};
}

void gcGame::updateWindows() {
    if (ZCWindowManager* windows = windowManager()) windows->update();
}

void gcGame::drawWindows() {
    if (ZCWindowManager* windows = windowManager()) windows->draw();
}

void gcGame::refreshWindows() {
    if (ZCWindowManager* windows = windowManager())
        for (ZCWindow* window : windows->loadedWindows) window->refresh();
}

bool gcGame::loadWindowList(const std::string& file) {
    ZCWindowManager* windows = windowManager();
    return windows && windows->loadList(file) == 1;
}

bool gcGame::prepareWindow(const std::string& name) {
    ZCWindow* window = findLoadedWindow(name);
    if (!window) return false;
    if (!window->prepared) window->prepare();
    return true;
}

void gcGame::unloadWindow(const std::string& name) {
    if (ZCWindowManager* windows = windowManager()) windows->unload(name);
}

void gcGame::unloadPreparedWindows() {
    if (ZCWindowManager* windows = windowManager())
        for (ZCWindow* window : windows->loadedWindows)
            if (window->prepared) windows->unload(window->name);
}

void gcGame::releaseAllWindows() {
    if (ZCWindowManager* windows = windowManager())
        for (ZCWindow* window : windows->loadedWindows)
            if (window->prepared) window->unloadNow();
}

bool gcGame::windowsMouseDown(int button) {
    ZCWindowManager* windows = windowManager();
    return windows && windows->onMouseDown(button);
}

bool gcGame::windowsMouseUp(int button) {
    ZCWindowManager* windows = windowManager();
    return windows && windows->onMouseUp(button);
}

bool gcGame::windowsMouseMove() {
    ZCWindowManager* windows = windowManager();
    return windows && windows->onMouseMove();
}

namespace {

// A path as a notice shows it: the home folder as "~", and a path too long for the notice's
// line cut at a folder boundary after "...", so its file or folder name stays readable.
std::wstring noticePath(const std::string& path) {
    constexpr std::size_t kLongest = 52;
    std::string shown = path;
    const char* home = std::getenv("HOME");
    if (home && *home && shown.rfind(std::string(home) + "/", 0) == 0) shown = "~" + shown.substr(std::strlen(home));
    if (shown.size() > kLongest) {
        std::size_t cut = shown.size() - (kLongest - 3);
        const std::size_t slash = shown.find('/', cut);
        if (slash != std::string::npos && slash + 1 < shown.size()) cut = slash;
        shown = "..." + shown.substr(cut);
    }
    return utf8ToWide(shown);
}

}  // namespace

void gcGame::queueNotice(const char* name, const std::string& path, const char* formatKey, bool atOnce) {
    auto* notice = dynamic_cast<ZCWindow_Confirm*>(findLoadedWindow(name));
    if (!notice) return;
    if (formatKey) notice->messageFormat = m_config.gApp->stringTable.lookupWide(formatKey);
    notice->setMessage(noticePath(path));
    showNotice(name, atOnce);
}

void gcGame::queueNotice(const char* name, const char* formatKey, const std::wstring& why,
                         const std::vector<std::string>& paths) {
    auto* notice = dynamic_cast<ZCWindow_Confirm*>(findLoadedWindow(name));
    if (!notice) return;
    notice->messageFormat = m_config.gApp->stringTable.lookupWide(formatKey);
    std::vector<std::wstring> texts{why};
    for (const std::string& path : paths) texts.push_back(noticePath(path));
    std::vector<ZEM::ZS_FORMAT_ARG> args(texts.begin(), texts.end());
    notice->setMessageArgs(args.data(), args.size());
    showNotice(name, false);
}

void gcGame::showNotice(const char* name, bool atOnce) {
    const ZCWindow* notice = findLoadedWindow(name);
    ZCWindowManager* windows = windowManager();
    if (!windows) return;
    const ZCWindow* open = findOpenWindow(name);
    if (open && !open->hiding) return;
    if (!atOnce) {
        const bool waiting = std::find(windows->showQueue.begin(), windows->showQueue.end(), notice) != windows->showQueue.end();
        if (!waiting) windows->enqueue(name);
        return;
    }
    // While the queue is free the notice goes through it, so windows queued after it (the finish
    // window of a level just won) wait until it is read. When the queue shows another window
    // (the finish window, a trophy, a lesson step) the notice does not wait its turn behind it:
    // it opens now, above it.
    if (windows->showQueue.empty())
        windows->enqueue(name);
    else
        windows->openNow(name);
}

void gcGame::noteCloseNoticeSeen() {
    if (!m_closeRefused || m_closeNoticeSeen || purchaseRunning) return;
    const ZCWindowManager* windows = windowManager();
    const ZCWindow* notice = findOpenWindow(SAVE_FAILED);
    // Fully shown (its fade-in over) and painted in this frame, under no window covering it.
    m_closeNoticeSeen = windows && notice && notice->showing && !notice->hiding && !notice->inTransition &&
                        windows->isDrawn(notice);
}
