#pragma once
// One item of a paged view: a size, a property map and a small GUI tree of its own, read from one
// child element of a pages file:
//   <item size="120 120"> <GUI>...widgets...</GUI> <property><param key="k" value="v"/></property> </item>
// The item's index in its pages is kept in the object id (-1 for a default-constructed item);
// its transform hangs below the pages' transform, and its GUI root's transform below its own, so
// moving the pages moves every item. An item without a "GUI" child has no tree: it draws
// nothing and no release hits it.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/objects/ZC_BASE.h"

class ZCStringTable;

namespace ZEM {
class ZC_GUI_CONTAINER;
}

class ZCPagesItem : public ZEM::ZC_BASE {
public:
    ZCPagesItem();
    // Reads `element` (see above); with a string table every label of the GUI is translated.
    ZCPagesItem(const pugi::xml_node& element, int index, ZCStringTable* strings);
    // An item owns its GUI tree: items are made in place, never copied.
    ZCPagesItem(const ZCPagesItem&) = delete;
    ZCPagesItem& operator=(const ZCPagesItem&) = delete;
    // Deletes the GUI tree.
    ~ZCPagesItem() override;

    // MSG_TICK -> update, MSG_DRAW -> drawGui, MSG_SET_POSITION, MSG_GET_WIDTH/HEIGHT,
    // MSG_SET_PARENT (argument: the parent transform), MSG_POINTER_PRESSED/RELEASED (argument:
    // the button) -> onPress/hitTest, MSG_POINTER_MOVED -> onMove, MSG_PREPARE/MSG_RELEASE ->
    // prepareGui/releaseGui, MSG_RELOAD -> reload.
    int handleMessage(int message, float a, float b, float c, void* argument) override;

    virtual void unloadResources() {}
    // The property of `key`, null when the item has none.
    virtual ZCProperty* property(const std::string& key);
    virtual const ZCProperty* property(const std::string& key) const;
    // Load, unload and draw the GUI tree (nothing without one).
    virtual void prepareGui();
    virtual void releaseGui();
    virtual void drawGui();
    virtual void update() {}
    // RESULT_STOP when the release hit the item: one of its widgets reported, or the cursor lies
    // in the item's rectangle (borders included) centred on its GUI root; else 0. Without a GUI
    // tree 0.
    virtual int hitTest(int button);
    // The press (move) walk of the GUI tree into its last event; always 0.
    virtual int onPress(int button);
    virtual int onMove();
    virtual void reload() {}

    // Shows or hides the widget `id` of the GUI tree with its subtree; nothing when absent.
    void setElementVisible(int id, bool visible);

    int index() const { return static_cast<std::int32_t>(id); }

    int width = 0;
    int height = 0;
    ZCPropertyMap properties;
    ZEM::ZC_GUI_CONTAINER* gui = nullptr;  // null without a "GUI" child
    ZEM::ZS_TRANSFORM3 transform;

protected:
    // The reading of the constructor, for items that read their element later (a pack reads
    // its own description file).
    void readElement(const pugi::xml_node& element, ZCStringTable* strings);
};
