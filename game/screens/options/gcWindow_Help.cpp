/*
 * Shows paged text inside a window. The constructor ties the pages to the window, onLoad reads the
 * pages file and the pager's id, and onGuiLoaded uses that id to find the page-number widget, so
 * onLoad has to run first. The window is also the pages' delegate and builds their items in
 * createItem.
 */
#include "game/screens/options/gcWindow_Help.h"

#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/screens/ScreenWindowOps.h"

namespace {

const char* const kType = "GG_WINDOW_HELP";
const char* const kPages = "pages";
const char* const kFile = "file";
const char* const kGui = "gui";

}  // namespace

gcWindow_Help::gcWindow_Help() {
    pages.delegate = this;
    pages.transform.parent = liveTransform;
    contentObjects.add(&pages);
}

// Members are destroyed before the base class, so the base's list must drop its pointer to the
// pages while they still exist.
gcWindow_Help::~gcWindow_Help() { contentObjects.detach(&pages); }

void gcWindow_Help::onLoad(const pugi::xml_node& element) {
    const pugi::xml_node node = element.child(kPages);
    if (!node) return;
    pagerId = parseInt(node.attribute(kGui).value());
    pages.loadFromFile(node.attribute(kFile).value());
    pages.slideEffect.enabled = gcConfig::instance()->isMobilePlatform() && pages.followPager;
}

void gcWindow_Help::onGuiLoaded(const pugi::xml_node&) {
    // An id that is not found, or a widget of another kind, attaches a null pager.
    pages.setPageNumber(dynamic_cast<ZCGUI_PageNumber*>(gui->root->findById(pagerId)));
}

void gcWindow_Help::onControl(int id) {
    if (id == CLOSE) hideOpenWindow(manager, name, false);
}

ZCPagesItem* gcWindow_Help::createItem(const pugi::xml_node& element, int index) {
    gcAppContext* context = screenApp();
    return new ZCPagesItem(element, index, context ? &context->stringTable : nullptr);
}

ZCWindow* createHelpWindow() { return new gcWindow_Help; }

namespace {
const bool kRegistered = (gWindowTypes().add(kType, &createHelpWindow), true);
}  // namespace
