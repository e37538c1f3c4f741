#pragma once
// The name prompt of the title and profile screens: the engine's text dialog "Players_EditBox",
// opened with the localised default name ("title_txt_hello_default_name") in its line box, a
// limit of 20 characters, and a check that refuses a name a player already has. The screen that
// opens it hears the answer and decides what follows a valid name.
#include <string>

#include "engine/core/events/Closure.h"

class ZCWindowManager;
class ZCWindow_Editbox;
class gcPlayer;

namespace gcNamePrompt {

constexpr const char* WINDOW = "Players_EditBox";
constexpr const char* DEFAULT_NAME_KEY = "title_txt_hello_default_name";
constexpr unsigned NAME_LIMIT = 20;

// The validation closure of the prompt: true when no player has exactly this name.
bool isPlayerNameFree(void* user, const std::wstring& name);
// Opens the prompt of `manager` and hooks `result` (user, accepted, text) to its answer. With the default
// name free, OK is enabled and cancel shows disabled until the next release over the dialog;
// with the default name taken, OK is disabled and cancel enabled. Null, with nothing opened,
// when the window list has no text dialog of that name.
ZCWindow_Editbox* open(ZCWindowManager& manager, Closure<bool, const std::wstring&> result);
// What the title screens do with a valid name: a new player of that name (gcGame::createPlayer)
// made current and saved. Null, with nothing changed, when the name is taken.
gcPlayer* createCurrentPlayer(const std::wstring& name);

}  // namespace gcNamePrompt
