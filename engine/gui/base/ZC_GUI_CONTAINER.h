#pragma once
// Holds one widget tree (windows, paged views and their items, the on-field controls each own
// one) and draws it layer by layer: one list per tree depth, depth 0 (the root's children)
// first, so deeper widgets always draw over shallower ones whatever their branch. Within a
// depth, widgets that share a texture are moved next to each other, so the renderer's batch,
// which breaks whenever the texture changes, breaks less often. The holder runs the input walks
// on the root and keeps the latest result in lastEvent.
#include <pugixml.hpp>

#include <vector>

#include "engine/gui/base/ZC_GUI_OBJECT.h"

namespace ZEM {

class ZC_GUI_CONTAINER {
public:
    // Builds one widget from one element of a GUI description; null skips the element.
    using WidgetFactory = ZC_GUI_OBJECT* (*)(pugi::xml_node element);
    // The widget factory loadFromXml builds with: createGuiObject unless replaced; without one
    // it builds an empty tree.
    static WidgetFactory widgetFactory;

    ZC_GUI_CONTAINER();
    // Deletes the root and so the whole tree.
    ~ZC_GUI_CONTAINER();
    ZC_GUI_CONTAINER(const ZC_GUI_CONTAINER&) = delete;
    ZC_GUI_CONTAINER& operator=(const ZC_GUI_CONTAINER&) = delete;

    // Builds the tree from a GUI element: the root's old children are deleted, each child
    // element goes through the widget factory and lands under the root, and the depth lists
    // are built and grouped by texture.
    void loadFromXml(pugi::xml_node element);
    // The layering steps, public for holders that move trees under the root themselves:
    // appends every descendant of `widget` to the list of its depth (start with -1 and the root
    // after clearing the lists), leaving one empty list after the deepest level.
    void buildDepthLists(int depth, ZC_GUI_OBJECT* widget);
    // Within each depth, widgets with equal texture keys become adjacent, first-seen key first.
    void groupByTexture();
    // Empties the lists, builds them from the root and groups them.
    void rebuildLayers();

    // Every depth list in order, each widget's draw in list order. Widgets added since the last
    // rebuild are not drawn; each widget's draw decides about its visible flag itself.
    void draw();
    // The root's loadResources (unloadResources), then each of its children's subtrees. After
    // loading, the depths are grouped again by the textures the widgets now hold.
    void loadResources();
    void unloadResources();

    ZS_GUI_EVENT* lastEvent = nullptr;  // the holder's latest walk result, not owned
    ZC_GUI_OBJECT* root;
    std::vector<std::vector<ZC_GUI_OBJECT*>> depthLists;  // not owning

private:
    std::vector<ZC_GUI_OBJECT*> drawList_;  // the list being drawn, copied so draws may rebuild
};

}  // namespace ZEM
