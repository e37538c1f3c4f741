#include "engine/gui/base/ZC_GUI_CONTAINER.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/gui/factory/GuiFactory.h"

namespace ZEM {

ZC_GUI_CONTAINER::WidgetFactory ZC_GUI_CONTAINER::widgetFactory = createGuiObject;

ZC_GUI_CONTAINER::ZC_GUI_CONTAINER() : root(new ZC_GUI_OBJECT(0)) {}

ZC_GUI_CONTAINER::~ZC_GUI_CONTAINER() { delete root; }

void ZC_GUI_CONTAINER::loadFromXml(pugi::xml_node element) {
    for (ZC_GUI_OBJECT* child : root->children) delete child;
    root->children.clear();
    const GuiBuildScope scope;
    if (widgetFactory != nullptr)
        for (pugi::xml_node node : element.children())
            if (node.type() == pugi::node_element) root->addChild(widgetFactory(node));
    rebuildLayers();
}

void ZC_GUI_CONTAINER::buildDepthLists(int depth, ZC_GUI_OBJECT* widget) {
    if (static_cast<int>(depthLists.size()) == depth + 1) depthLists.emplace_back();
    for (ZC_GUI_OBJECT* child : widget->children) {
        depthLists[depth + 1].push_back(child);
        buildDepthLists(depth + 1, child);
    }
}

void ZC_GUI_CONTAINER::groupByTexture() {
    // One pass per key, in the order the keys are first met: each pass swaps the widgets of
    // its key, in their order, to the front of the widgets not yet grouped, and the widget then
    // at the front gives the next key. Widgets before the front are grouped already, so a pass
    // never starts from them; the keys are read once per widget. The cost is the widgets times
    // the number of different keys, not the square of the widgets (a page of a thousand items).
    std::vector<std::uintptr_t> keys;
    for (std::vector<ZC_GUI_OBJECT*>& list : depthLists) {
        const std::size_t n = list.size();
        keys.resize(n);
        for (std::size_t p = 0; p < n; ++p) keys[p] = list[p]->textureKey();
        for (std::size_t i = 0; i < n;) {
            const std::uintptr_t key = keys[i];
            for (std::size_t p = i; p < n; ++p)
                if (keys[p] == key) {
                    std::swap(list[i], list[p]);
                    std::swap(keys[i], keys[p]);
                    ++i;
                }
        }
    }
}

void ZC_GUI_CONTAINER::rebuildLayers() {
    depthLists.clear();
    buildDepthLists(-1, root);
    groupByTexture();
}

void ZC_GUI_CONTAINER::draw() {
    for (std::size_t d = 0; d < depthLists.size(); ++d) {
        drawList_ = depthLists[d];
        for (ZC_GUI_OBJECT* widget : drawList_) widget->draw();
    }
}

void ZC_GUI_CONTAINER::loadResources() {
    root->loadResources();
    for (std::size_t i = 0; i < root->children.size(); ++i) root->children[i]->loadTree();
    // Images only know their textures once loaded (until then they all hold the default one),
    // so the grouping done when the tree was built is done again.
    groupByTexture();
}

void ZC_GUI_CONTAINER::unloadResources() {
    root->unloadResources();
    for (std::size_t i = 0; i < root->children.size(); ++i) root->children[i]->unloadTree();
}

}  // namespace ZEM
