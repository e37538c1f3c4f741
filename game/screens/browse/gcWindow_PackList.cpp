#include "game/screens/browse/gcWindow_PackList.h"

#include <deque>
#include <utility>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/graphics/objects/ZC_BASE.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/screens/ScreenWindowOps.h"
#include "game/screens/browse/BrowseItems.h"

namespace {
const char* const kPages = "pages";
const char* const kFile = "file";
const char* const kGui = "gui";
}  // namespace

gcWindow_PackList::gcWindow_PackList(int category, std::string titleWindow)
    : category(category), titleWindow(std::move(titleWindow)) {
    contentObjects.add(&packs);
    packs.delegate = this;
}

gcWindow_PackList::~gcWindow_PackList() {
    // Every item is a registry pack; the registry may be gone already at shutdown, so the
    // items are only forgotten, never looked at.
    packs.items.clear();
    packs.gui.root->children.clear();
    contentObjects.detach(&packs);
}

void gcWindow_PackList::onLoad(const pugi::xml_node& element) {
    if (pugi::xml_node pages = element.child(kPages)) {
        packs.loadFromFile(pages.attribute(kFile).value());
        packs.transform.parent = liveTransform;
        packs.slideEffect.enabled = gcConfig::instance()->isMobilePlatform() && packs.followPager;
    }
    gcAppContext* context = screenApp();
    if (!context) return;
    std::deque<ZCPack>& registered = context->packRegistry.category(category);
    for (ZCPack& pack : registered) {
        pack.handleMessage(ZEM::MSG_SET_PARENT, 0, 0, 0, &packs.transform);
        packs.items.push_back(&pack);
    }
    // Counted and gathered once for all the packs: after each one, the time would grow with the
    // square of their number.
    if (registered.empty()) return;
    packs.updatePageCount();
    packs.updateVisibleItems();
}

void gcWindow_PackList::onGuiLoaded(const pugi::xml_node& element) {
    const int id = parseInt(element.parent().child(kPages).attribute(kGui).value());
    packs.setPageNumber(dynamic_cast<ZCGUI_PageNumber*>(gui->root->findById(id)));
}

void gcWindow_PackList::onBeforeShow() { openScreenWindow(manager, titleWindow); }

void gcWindow_PackList::onShown() { browse::showWholeList(packs); }

void gcWindow_PackList::onBeforeHide() {
    browse::showCurrentPage(packs);
    hideOpenWindow(manager, titleWindow, false);
}
