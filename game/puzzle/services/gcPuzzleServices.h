#pragma once
// What the puzzle reads of the running application: the edition's gameplay map, which names one
// settings file per key ("numbers", "ambient", the controls' files...), the font registry, the
// sound bank, the string table, the game's command dispatch (the "target::verb::argument"
// texts of tutorial scripts) and the opening of a window by name (the pause menu, the shop,
// the reset feedback), which the window manager answers. The game's start-up fills the one record, gPuzzleServices,
// before the puzzle screen loads anything; tests fill it with their own. A service left null is
// simply not there: no font is found, no sound plays, every text key reads as itself. The puzzle
// screen fills it from its configuration when it is built.
#include <functional>
#include <string>

class ZCPropertyMap;
class ZCFontRegistry;
class ZCSoundBank;
class ZCStringTable;

struct gcPuzzleServices {
    const ZCPropertyMap* gameplayFiles = nullptr;  // key -> resource reference of the file
    const ZCFontRegistry* fonts = nullptr;
    ZCSoundBank* sounds = nullptr;
    const ZCStringTable* strings = nullptr;
    std::function<void(const std::string& command)> runCommand;
    // Opens the window of that name with its transition; true when it is open. Hides it with
    // its transition. Sets the closure that runs when its show has finished (empty: none).
    std::function<bool(const std::string& name)> openWindow;
    std::function<void(const std::string& name)> hideWindow;
    std::function<void(const std::string& name, std::function<void()> closure)> setShownClosure;
};

extern gcPuzzleServices gPuzzleServices;
