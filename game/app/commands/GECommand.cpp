/*
 * Reads command texts in two stages: parse splits one and names its target, then parseWindows
 * interprets the parts left over, without carrying anything out.
 */
#include "game/app/commands/GECommand.h"

#include "engine/core/text/ZTextUtils.h"

std::vector<std::string> GECommand::split(const std::string& text) { return splitByString(text, SEPARATOR); }

GECommand::Target GECommand::targetOf(const std::string& part) {
    if (part == GAMEPLAY) return TARGET_GAMEPLAY;
    if (part == WINDOWS) return TARGET_WINDOWS;
    if (part == FOCUS_LOST) return TARGET_FOCUS_LOST;
    return TARGET_NONE;
}

GECommand::Parsed GECommand::parse(const std::string& text) {
    Parsed parsed;
    std::vector<std::string> parts = split(text);
    if (parts.empty()) return parsed;
    parsed.target = targetOf(parts.front());
    // At least one part exists here, so begin() + 1 is valid; a lone target leaves rest empty.
    parsed.rest.assign(parts.begin() + 1, parts.end());
    return parsed;
}

GECommand::WindowsRequest GECommand::parseWindows(const std::vector<std::string>& rest) {
    WindowsRequest request;
    // The size is tested first because rest[1] must exist before it is read.
    if (rest.size() < 2 || rest[1].empty()) return request;
    if (rest[0] == OPEN)
        request.verb = WINDOWS_OPEN;
    else if (rest[0] == CLOSE)
        request.verb = WINDOWS_CLOSE;
    else
        return request;
    // Reached only with a matched verb, so WINDOWS_NONE always comes with an empty name.
    request.window = rest[1];
    return request;
}

// For "hint", parse gives back TARGET_GAMEPLAY with "buy" and "hint" as the rest.
std::string GECommand::buy(const std::string& item) { return std::string(GAMEPLAY_BUY) + item; }
