#pragma once
// The engine services every part of the game reaches through its configuration
// (gcConfig::instance()->gApp): one object per process, made with the configuration and deleted
// by gcConfig::shutdown at exit. The members are built in the order they stand and destroyed
// in reverse.
#include "engine/core/events/gDispatcher.h"
#include "engine/core/sound/ZCSoundBank.h"
#include "engine/core/text/ZCLanguageManager.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/gamedata/leaderboard/ZCLeaderboardIds.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gamedata/profiles/ZCPlayerManager.h"
#include "engine/gamedata/store/ZCStoreCatalogue.h"
#include "engine/gamedata/trophies/ZCTrophyList.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "engine/gui/windows/ZCWindowManager.h"

class gcGame;

class gcAppContext {
public:
    // Trophies announce their unlocking through the context's dispatcher; the player manager
    // makes the game's own profiles (gcPlayer).
    gcAppContext();
    // The window manager goes first, while every service its windows may reach still stands.
    ~gcAppContext();
    gcAppContext(const gcAppContext&) = delete;
    gcAppContext& operator=(const gcAppContext&) = delete;

    ZCStoreCatalogue storeCatalogue;
    ZCStringTable stringTable;
    // The screens' window manager, built on the string table with the game's window factory as
    // its fallback creator; owned by the context.
    ZCWindowManager* windowManager;
    ZCPackRegistry packRegistry;
    ZCSoundBank soundBank;
    ZCPlayerManager playerManager;
    ZCFontRegistry fontRegistry;
    ZCTrophyList trophyList;
    ZCLeaderboardIds leaderboardIds;
    // The game object, stored by the configuration's load; never deleted.
    gcGame* game = nullptr;
    ZEM::gDispatcher dispatcher;
    ZCLanguageManager languageManager;
};
