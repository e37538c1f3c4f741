// The game object's use of its windows. The application has no window manager yet, so no
// window is ever loaded: every operation here finds none and does nothing.
#include "game/app/game/gcGame.h"

bool gcGame::openWindow(const std::string& name, bool instant) { return false; }

bool gcGame::hideOpenWindow(const std::string& name, bool instant) { return false; }

bool gcGame::isWindowLoaded(const std::string& name) const { return false; }

void gcGame::setWindowShownClosure(const std::string& name, void* user, void (*function)(void*)) {}

void gcGame::updateWindows() {}

void gcGame::drawWindows() {}

void gcGame::refreshWindows() {}

bool gcGame::loadWindowList(const std::string& file) { return true; }

bool gcGame::prepareWindow(const std::string& name) { return false; }

void gcGame::unloadWindow(const std::string& name) {}

void gcGame::unloadPreparedWindows() {}

void gcGame::releaseAllWindows() {}

bool gcGame::windowsMouseDown(int button) { return false; }

bool gcGame::windowsMouseUp(int button) { return false; }

bool gcGame::windowsMouseMove() { return false; }
