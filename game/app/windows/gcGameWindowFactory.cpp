/*
 * Builds the window that a parsed window file describes, picking its maker from a table by the
 * type text. A static initialiser installs createGameWindow as the window managers' default
 * fallback, so no set-up call is needed. Two makers construct engine windows directly; the others
 * ask the window-type registry and may come back with null.
 */
#include "game/app/windows/gcGameWindowFactory.h"

#include <cstring>

#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/dialogs/ZCWindow_Simple.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"

namespace {

const char* const kType = "_type";
const char* const kName = "_name";

ZCWindow* makeEditbox(const char*) { return new ZCWindow_Editbox; }
ZCWindow* makeSimple(const char*) { return new ZCWindow_Simple; }
// A screen's class, as its own registrar entered it; null while no screen entered the type.
ZCWindow* makeScreen(const char* type) { return gWindowTypes().create(type); }

struct WindowType {
    const char* name;
    ZCWindow* (*make)(const char* type);
};

const WindowType kTypes[] = {
    {gcGameWindowTypes::OPTIONS, &makeScreen},    {gcGameWindowTypes::SIDEBAR, &makeScreen},
    {gcGameWindowTypes::EDITBOX, &makeEditbox},   {gcGameWindowTypes::LEVEL, &makeScreen},
    {gcGameWindowTypes::HELP, &makeScreen},       {gcGameWindowTypes::TROPHY, &makeScreen},
    {gcGameWindowTypes::SIMPLE, &makeSimple},     {gcGameWindowTypes::TROPHY_GET, &makeScreen},
    {gcGameWindowTypes::MONEY_BAR, &makeScreen},  {gcGameWindowTypes::SHOP, &makeScreen},
    {gcGameWindowTypes::HEALTH_BAR, &makeScreen}, {gcGameWindowTypes::OFFERWALL, &makeScreen},
};

// Every window manager made from now on falls back on the game's factory.
const bool kFactoryInstalled = (ZCWindowManager::defaultFallbackCreator = &createGameWindow, true);

}  // namespace

ZCWindow* createGameWindow(const pugi::xml_document& document) {
    // Nodes before the first element, such as a declaration or a comment, are passed over. An
    // empty document ends in a null node, whose attributes are null too, so the test below returns
    // null.
    pugi::xml_node element = document.first_child();
    while (element && element.type() != pugi::node_element) element = element.next_sibling();
    const pugi::xml_attribute type = element.attribute(kType);
    if (!type || !element.attribute(kName)) return nullptr;
    for (const WindowType& known : kTypes) {
        if (std::strcmp(known.name, type.value()) != 0) continue;
        ZCWindow* window = known.make(known.name);
        if (!window) return nullptr;
        // Loaded first, then placed; the caller receives the raw pointer with both steps done.
        window->load(element);
        window->computePlacement();
        return window;
    }
    return nullptr;
}
