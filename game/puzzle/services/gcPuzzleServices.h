#pragma once
// What the puzzle reads of the running application: the edition's gameplay map, which names one
// settings file per key ("numbers", "ambient", the controls' files...), the font registry, the
// sound bank, the string table, the game's command dispatch (the "target::verb::argument"
// texts of tutorial scripts) and the opening of a window by name (the pause menu, the shop,
// the reset feedback), which the window manager answers; and for the puzzle screen the
// application's dispatcher, pack registry, trophy list and the edition's values. The game's
// start-up fills the one record, gPuzzleServices, before the puzzle screen loads anything; tests
// fill it with their own. A service left null is simply not there: no font is found, no sound
// plays, every text key reads as itself. The puzzle screen is given a record by the application
// (the configuration's gcConfig::puzzleServices) and fills gPuzzleServices from it, with its
// host's window operations, when it is built.
#include <functional>
#include <string>

class ZCPropertyMap;
class ZCFontRegistry;
class ZCPackRegistry;
class ZCTrophyList;
class ZCSoundBank;
class ZCStringTable;
namespace ZEM {
class gDispatcher;
}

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
    // The application's records the puzzle screen works with, and the edition's values ("inapp",
    // "free", "pack_logic_stars", ...): the screen needs all four, and the sound bank.
    ZEM::gDispatcher* dispatcher = nullptr;
    ZCPackRegistry* packs = nullptr;
    ZCTrophyList* trophies = nullptr;
    const ZCPropertyMap* edition = nullptr;
};

// The record of an application's services: `app` holds them as the members fontRegistry,
// soundBank, stringTable, dispatcher, packRegistry and trophyList (the game's context, or a
// test's stand-in for it). The window operations and the command are left to the caller.
template <class App>
gcPuzzleServices puzzleServicesOf(const ZCPropertyMap& gameplayFiles, const ZCPropertyMap& edition, App& app) {
    gcPuzzleServices services;
    services.gameplayFiles = &gameplayFiles;
    services.edition = &edition;
    services.fonts = &app.fontRegistry;
    services.sounds = &app.soundBank;
    services.strings = &app.stringTable;
    services.dispatcher = &app.dispatcher;
    services.packs = &app.packRegistry;
    services.trophies = &app.trophyList;
    return services;
}

extern gcPuzzleServices gPuzzleServices;
