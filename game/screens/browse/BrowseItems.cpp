/*
 * Helpers that read the property maps of list items and turn them into visible marks on the items'
 * GUI. One pass over a row of items sets their open and closed marks and places a single marker by
 * looking back one item. The others switch a list between one page and all pages, and look packs
 * up by name.
 */
#include "game/screens/browse/BrowseItems.h"

#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/base/FindWidget.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "game/app/config/gcAppContext.h"
#include "game/screens/ScreenWindowOps.h"

namespace browse {

int itemInt(const ZCPagesItem& item, const char* key) {
    const ZCProperty* property = item.property(key);
    // A 0 does not tell a missing property from a stored 0, so callers that use the value as a GUI
    // id test property() first.
    return property ? property->intValue : 0;
}

std::string itemText(const ZCPagesItem& item, const char* key) {
    const ZCProperty* property = item.property(key);
    return property ? property->text : std::string();
}

ZEM::ZC_GUI_OBJECT* itemWidget(ZCPagesItem& item, int id, ZEM::ZE_GUI_KIND kind) {
    return ZEM::findWidgetOfKind<ZEM::ZC_GUI_OBJECT>(item.gui ? item.gui->root : nullptr, id, kind);
}

ZEM::ZC_GUI_OBJECT* itemWidget(ZCPagesItem& item, const char* key, ZEM::ZE_GUI_KIND kind) {
    return item.property(key) ? itemWidget(item, itemInt(item, key), kind) : nullptr;
}

void setElementShown(ZCPagesItem& item, const char* key, bool shown) {
    if (item.property(key)) item.setElementVisible(itemInt(item, key), shown);
}

void markOpenItems(const std::vector<ZCPagesItem*>& items) {
    ZCPagesItem* previous = nullptr;
    bool markerPending = true;
    for (ZCPagesItem* item : items) {
        const bool open = itemInt(*item, KEY_IS_OPEN) != 0;
        // The first closed item settles the marker: on the item before it, which is open; when
        // the first item is closed already, no item gets it.
        if (!open && markerPending) {
            // The previous item has already hidden its own marker in its turn, so this show is the
            // one that lasts. For open, open, closed, closed it runs once, at the third item, and
            // lights the second.
            if (previous && item->property(KEY_GUI_ACTIVE))
                previous->setElementVisible(itemInt(*item, KEY_GUI_ACTIVE), true);
            markerPending = false;
        }
        setElementShown(*item, KEY_GUI_OPEN, open);
        setElementShown(*item, KEY_GUI_CLOSE, !open);
        setElementShown(*item, KEY_GUI_ACTIVE, false);
        previous = item;
    }
}

void showWholeList(ZCPages& list) {
    // The flag goes first, so that the update after it works with the new mode.
    list.onePage = false;
    list.updateVisibleItems();
}

void showCurrentPage(ZCPages& list) {
    list.onePage = true;
    list.updateVisibleItems();
}

ZCPack* findPack(const std::string& name) {
    gcAppContext* context = screenApp();
    if (!context) return nullptr;
    ZCPackRegistry& registry = context->packRegistry;
    if (ZCPack* pack = registry.findPack(name, ZCPackRegistry::CATEGORY_PACK)) return pack;
    // Reached only when no regular pack has the name, so a tutorial pack sharing a regular pack's
    // name is not found through here.
    return registry.findPack(name, ZCPackRegistry::CATEGORY_TUTORIAL);
}

}  // namespace browse
