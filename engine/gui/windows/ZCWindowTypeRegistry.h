#pragma once
// The window types by the "_type" text of their window files: each maps to a creator of a new,
// unloaded window of its class. Window classes enter their types from static initialisers of
// their own source files (ZCWindow_Confirm enters "G_WINDOW_CONFIRM"); types the registry does
// not know go to the window manager's fallback creator (the game's window factory).
#include <map>
#include <string>

class ZCWindow;

using ZCWindowCreator = ZCWindow* (*)();

class ZCWindowTypeRegistry {
public:
    // A later entry of the same text replaces the earlier one.
    void add(const std::string& type, ZCWindowCreator creator);
    // A new window of the type (exact, case-sensitive text); null for a type not entered.
    ZCWindow* create(const std::string& type) const;

    std::map<std::string, ZCWindowCreator> creators;
};

// The process's registry, built on first use, so static initialisers anywhere may fill it.
ZCWindowTypeRegistry& gWindowTypes();
