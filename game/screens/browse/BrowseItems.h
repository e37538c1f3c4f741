#pragma once
// What the pack and level lists share: reading an item's properties, the open, closed and
// "newest" marks of their items, the two ways a list stands in its window (every page while
// shown, so that pages can slide; the current page only while the window moves out), and
// opening and hiding windows by name through the window's own manager.
//
// Item properties that hold GUI ids ("gui_open", "gui_close", "gui_active") name widgets of
// the item's own GUI; showing or hiding one shows or hides its whole subtree, and an id the
// item's GUI lacks is skipped.
#include <string>
#include <vector>

#include "engine/gui/base/ZE_GUI_KIND.h"

namespace ZEM {
class ZC_GUI_OBJECT;
}

class ZCPack;
class ZCPages;
class ZCPagesItem;

namespace browse {

// Keys of the items' property maps.
inline constexpr const char* KEY_NAME = "name";
inline constexpr const char* KEY_IS_OPEN = "is_open";
inline constexpr const char* KEY_IS_LOCK = "is_lock";
inline constexpr const char* KEY_GUI_ACTIVE = "gui_active";
inline constexpr const char* KEY_GUI_OPEN = "gui_open";
inline constexpr const char* KEY_GUI_CLOSE = "gui_close";

// The int form of an item's property, 0 when the item has none.
int itemInt(const ZCPagesItem& item, const char* key);
// The text form, empty when the item has none.
std::string itemText(const ZCPagesItem& item, const char* key);

// The widget `id` of the item's GUI when it is of `kind`, else null.
ZEM::ZC_GUI_OBJECT* itemWidget(ZCPagesItem& item, int id, ZEM::ZE_GUI_KIND kind);
// The same for the id the item's property `key` holds; null without the property.
ZEM::ZC_GUI_OBJECT* itemWidget(ZCPagesItem& item, const char* key, ZEM::ZE_GUI_KIND kind);

// Shows or hides the element whose id the item's property `key` holds (nothing when the item
// has no such property: id 0 would be the item's root).
void setElementShown(ZCPagesItem& item, const char* key, bool shown);

// Marks a row of items in order: each shows "gui_open" when open ("is_open" non-zero) and
// "gui_close" when not, and hides its own "gui_active"; the item before the first closed one
// shows its "gui_active" element (the id read from the closed item), so the marker lands on
// the newest item the player may enter. With every item open, or the first one closed, no
// marker shows.
void markOpenItems(const std::vector<ZCPagesItem*>& items);

// Every item of the list in its container (after the window's show), or only the current
// page's (before the window's hide, so that only they move out with it).
void showWholeList(ZCPages& list);
void showCurrentPage(ZCPages& list);

// The registry's pack of that name: a regular pack before a tutorial one; null when none has it.
ZCPack* findPack(const std::string& name);

}  // namespace browse
