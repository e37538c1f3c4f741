#pragma once
// Command strings: texts that windows, behaviours, tutorial steps and the game itself send to
// make the game act without knowing who carries the action out. A command is parts joined by
// "::", read as target, verb, then the verb's arguments ("windows::open::Shop"); it is split at
// every "::" and its parts are compared exactly, letter case included ("Gameplay::pause" names
// no target). The game's command entry takes the first part as the target and hands the rest on:
//   "gameplay"    the puzzle screen's own commands (verbs below)
//   "windows"     "open" or "close" followed by a window name
//   "focus_lost"  the ad placement "focus_lost"; the parts after the target are not read
//   anything else nothing
// An unknown verb or a missing argument does nothing either; numbers and booleans in arguments
// are read by their receivers.
#include <string>
#include <vector>

struct GECommand {
    static constexpr const char* SEPARATOR = "::";

    // Targets.
    enum Target : int { TARGET_NONE = 0, TARGET_GAMEPLAY = 1, TARGET_WINDOWS = 2, TARGET_FOCUS_LOST = 3 };
    static constexpr const char* GAMEPLAY = "gameplay";
    static constexpr const char* WINDOWS = "windows";
    static constexpr const char* FOCUS_LOST = "focus_lost";

    // Verbs of "windows" ("close" also closes the running level under "gameplay").
    static constexpr const char* OPEN = "open";
    static constexpr const char* CLOSE = "close";
    // Verbs of "gameplay", each followed by its receiver's arguments.
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* RESUME = "resume";
    static constexpr const char* RESTART = "restart";
    static constexpr const char* BUY = "buy";              // item name
    static constexpr const char* ADD_MONEY = "add_money";  // integer
    static constexpr const char* MAX_HINT = "max_hint";    // integer
    static constexpr const char* CONTROL = "control";      // control name and its verbs, or "is_block" and a boolean
    static constexpr const char* AMBIENT = "ambient";      // "errors", "is_visible" and a boolean
    static constexpr const char* PROCESS = "process";      // the puzzle state's verbs
    static constexpr const char* TUTORIAL = "tutorial";    // "next_step"

    // Commands the program sends itself.
    static constexpr const char* GAMEPLAY_PAUSE = "gameplay::pause";
    static constexpr const char* GAMEPLAY_RESUME = "gameplay::resume";
    static constexpr const char* GAMEPLAY_RESTART = "gameplay::restart";
    static constexpr const char* GAMEPLAY_CLOSE = "gameplay::close";
    static constexpr const char* GAMEPLAY_BUY = "gameplay::buy::";  // followed by the item name
    static constexpr const char* GAMEPLAY_BUY_SECOND_CHANCE = "gameplay::buy::secondchance";
    static constexpr const char* GAMEPLAY_UNDO = "gameplay::process::undo";
    static constexpr const char* FOCUS_LOST_SHOW_AD = "focus_lost::show_ad";
    // Run by the puzzle screen on itself when a level loads, without the "gameplay" target.
    static constexpr const char* SHOW_HINT_CONTROL = "control::hint::visible::true";
    static constexpr const char* SHOW_STORE_CONTROL = "control::store::visible::true";
    static constexpr const char* SHOW_RESET_SELECTION_CONTROL = "control::reset_selection::visible::true";
    static constexpr const char* BLOCK_PROCESS = "process::is_block::true";

    // The parts of `text` split at every "::", spelled as written; an empty text has none,
    // "a::::b" gives "a", "" and "b", and a trailing "::" adds no empty part.
    static std::vector<std::string> split(const std::string& text);
    // The target a first part names exactly; TARGET_NONE for any other text.
    static Target targetOf(const std::string& part);

    // A command taken apart: the target of its first part and every part after it.
    struct Parsed {
        Target target = TARGET_NONE;
        std::vector<std::string> rest;
    };
    // An empty text gives TARGET_NONE without parts.
    static Parsed parse(const std::string& text);

    // What a "windows" command asks, from the parts after the target: "open" or "close" with a
    // non-empty window name (parts after the name are not read); anything else asks nothing.
    enum WindowsVerb : int { WINDOWS_NONE = 0, WINDOWS_OPEN = 1, WINDOWS_CLOSE = 2 };
    struct WindowsRequest {
        WindowsVerb verb = WINDOWS_NONE;
        std::string window;
    };
    static WindowsRequest parseWindows(const std::vector<std::string>& rest);

    // "gameplay::buy::" followed by `item`.
    static std::string buy(const std::string& item);
};
