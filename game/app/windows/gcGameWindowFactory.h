#pragma once
// The game's window factory: the window manager's fallback creator, asked for every window file
// whose "_type" the window-type registry does not answer. It knows twelve types, tested in this
// order and compared exactly (case-sensitive, whole text):
//   GG_WINDOW_OPTIONS  WindowSidebar  G_WINDOW_EDITBOX  GG_WINDOW_LEVEL  GG_WINDOW_HELP
//   GG_WINDOW_TROPHY  G_WINDOW_SIMPLE  GG_WINDOW_TROPHY_GET  GG_WINDOW_SUNIME  GG_WINDOW_SHOP
//   GG_WINDOW_HEALTH  GG_WINDOW_OFFERWALL
// The two engine types (the text entry and the simple window) are made here. The game's screens
// live in a layer above the application and enter their classes into the registry themselves;
// for their types the factory makes what the registry makes, so a window file of the table finds
// its class whichever way the manager asks.
//
// A document whose first element lacks "_type" or "_name", or whose type is not in the table,
// gives no window (null); the manager treats that as a broken window file.
#include <pugixml.hpp>

class ZCWindow;

namespace gcGameWindowTypes {
inline constexpr const char* OPTIONS = "GG_WINDOW_OPTIONS";
inline constexpr const char* SIDEBAR = "WindowSidebar";
inline constexpr const char* EDITBOX = "G_WINDOW_EDITBOX";
inline constexpr const char* LEVEL = "GG_WINDOW_LEVEL";
inline constexpr const char* HELP = "GG_WINDOW_HELP";
inline constexpr const char* TROPHY = "GG_WINDOW_TROPHY";
inline constexpr const char* SIMPLE = "G_WINDOW_SIMPLE";
inline constexpr const char* TROPHY_GET = "GG_WINDOW_TROPHY_GET";
inline constexpr const char* MONEY_BAR = "GG_WINDOW_SUNIME";
inline constexpr const char* SHOP = "GG_WINDOW_SHOP";
inline constexpr const char* HEALTH_BAR = "GG_WINDOW_HEALTH";
inline constexpr const char* OFFERWALL = "GG_WINDOW_OFFERWALL";
}  // namespace gcGameWindowTypes

// The window of the document's first element, loaded and placed; null as said above.
ZCWindow* createGameWindow(const pugi::xml_document& document);
