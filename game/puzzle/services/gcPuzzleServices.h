#pragma once
// What the puzzle reads of the running application: the edition's gameplay map, which names one
// settings file per key ("numbers", "ambient", the controls' files...), the font registry, the
// sound bank and the string table. The game's start-up fills the one record, gPuzzleServices,
// before the puzzle screen loads anything; tests fill it with their own. A service left null is
// simply not there: no font is found, no sound plays, every text key reads as itself.
class ZCPropertyMap;
class ZCFontRegistry;
class ZCSoundBank;
class ZCStringTable;

struct gcPuzzleServices {
    const ZCPropertyMap* gameplayFiles = nullptr;  // key -> resource reference of the file
    const ZCFontRegistry* fonts = nullptr;
    ZCSoundBank* sounds = nullptr;
    const ZCStringTable* strings = nullptr;
};

extern gcPuzzleServices gPuzzleServices;
