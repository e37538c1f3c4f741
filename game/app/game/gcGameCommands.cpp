// The game object as the entry of the command strings.
#include "game/app/commands/GECommand.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"

// Routes a command string to the part of the game that carries it out. The text is parsed once
// into a target and the remaining parts, which go to the gameplay or to the window operations,
// while lost focus becomes an ad placement. Empty text and text that parses to no target do
// nothing.
void gcGame::onCommand(const std::string& text) {
    if (text.empty()) return;
    const GECommand::Parsed command = GECommand::parse(text);
    switch (command.target) {
        case GECommand::TARGET_GAMEPLAY: runGameplayCommand(command.rest); break;
        case GECommand::TARGET_WINDOWS: runWindowsCommand(command.rest); break;
        case GECommand::TARGET_FOCUS_LOST: runAdPlacement(PLACEMENT_FOCUS_LOST); break;
        case GECommand::TARGET_NONE: break;
    }
}

void gcGame::runWindowsCommand(const std::vector<std::string>& parts) {
    const GECommand::WindowsRequest request = GECommand::parseWindows(parts);
    switch (request.verb) {
        case GECommand::WINDOWS_OPEN: openWindow(request.window, false); break;
        case GECommand::WINDOWS_CLOSE: hideOpenWindow(request.window, false); break;
        case GECommand::WINDOWS_NONE: break;
    }
}

void gcGame::runGameplayCommand(const std::vector<std::string>& parts) { gameplay.onCommand(parts); }

// Progress of 1.0 ends this even while the running flag is still set: 0.99 gives true, 1.0 gives
// false.
bool gcGame::levelRunsUnpaused() const {
    return gameplay.running && !gameplay.paused && gameplay.process.progress() < 1.0f;
}
