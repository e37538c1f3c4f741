/*
 * Fills a paged grid with trophy cards and controls how much of it is drawn as the window comes
 * and goes. onLoad reads the pages and hooks the grid to the window's live transform, then
 * onGuiLoaded connects the pager whose id onLoad stored. As the grid's delegate, the window builds
 * each card in createItem and may refuse one by returning null.
 */
#include "game/screens/trophies/gcWindow_Trophy.h"

#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/screens/browse/BrowseItems.h"
#include "game/screens/trophies/gcPagesItem_Trophy.h"

namespace {
const char* const kPagesElement = "pages";
const char* const kFile = "file";
const char* const kGui = "gui";
const char* const kTitleWindow = "Trophy_Title";
}  // namespace

gcWindow_Trophy::gcWindow_Trophy() { pages.delegate = this; }

// `pages` is a member and dies before the base class, so the inherited contentObjects must let go
// of it first.
gcWindow_Trophy::~gcWindow_Trophy() { contentObjects.detach(&pages); }

void gcWindow_Trophy::onLoad(const pugi::xml_node& element) {
    pugi::xml_node list = element.child(kPagesElement);
    if (!list) return;
    pagerId = parseInt(list.attribute(kGui).value());
    pages.loadFromFile(list.attribute(kFile).value());
    pages.transform.parent = liveTransform;
    pages.slideEffect.enabled = gcConfig::instance()->isMobilePlatform() && pages.followPager;
    contentObjects.add(&pages);
}

void gcWindow_Trophy::onGuiLoaded(const pugi::xml_node&) {
    // A widget of another kind, or none with that id, gives null through the cast.
    pages.setPageNumber(dynamic_cast<ZCGUI_PageNumber*>(gui->root->findById(pagerId)));
}

ZCPagesItem* gcWindow_Trophy::createItem(const pugi::xml_node& element, int index) {
    auto* item = new gcPagesItem_Trophy(element, index, &gcConfig::instance()->gApp->stringTable);
    // A card for a trophy the edition's trophies file does not have would show nothing of it.
    if (!item->trophy()) {
        // The constructor already joined the dispatcher; deleting the card takes it out again.
        delete item;
        return nullptr;
    }
    return item;
}

void gcWindow_Trophy::onBeforeShow() {
    if (manager) manager->open(kTitleWindow, false);
    browse::showCurrentPage(pages);
}

void gcWindow_Trophy::onShown() { browse::showWholeList(pages); }

void gcWindow_Trophy::onBeforeHide() { browse::showCurrentPage(pages); }

void gcWindow_Trophy::onHidden() { browse::showWholeList(pages); }

void gcWindow_Trophy::refresh() { pages.reloadItems(); }

ZCWindow* createTrophyWindow() { return new gcWindow_Trophy; }

namespace {
// The comma expression drops what add returns and yields true to initialise the constant.
const bool kTrophyRegistered = (gWindowTypes().add(gcWindow_Trophy::TYPE, &createTrophyWindow), true);
}  // namespace
