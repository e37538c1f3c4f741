/*
 * Shows one store record as a shop page and keeps its buy button in step with the game. loadRecord
 * turns the record into texts, a picture and a state, fillGui puts them into the widgets, and
 * setState decides what is visible and whether buying is possible. Resources are loaded and
 * released separately by prepareGui and releaseGui, with guiPrepared keeping the two in balance. A
 * reload goes through the whole path again.
 */
#include "game/screens/shop/gcPagesItem_Shop.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gamedata/store/ZCStoreItem.h"
#include "engine/gui/base/GuiValueReaders.h"
#include "engine/gui/base/FindWidget.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/screens/ScreenWindowOps.h"
#include "game/screens/gcScreenQueries.h"

namespace {
const char* const kType = "type";
const char* const kGameplayOnly = "gameplayonly";
const char* const kAnnotation = "annotation";
const char* const kPrice = "price";
const char* const kImage = "image";
const char* const kInApp = "inapp";
const char* const kLoading = "loading";
const char* const kRefillHint = "refill_hint";
const char* const kLifeRefill = "life_refill";

// Disabled widgets draw at half strength: the button's frame 4 is drawn so, its caption follows.
constexpr float kDisabledAlpha = 0.5f;

ZCStringTable& strings() { return gcConfig::instance()->gApp->stringTable; }

ZEM::ZC_GUI_WLABEL* labelOf(ZEM::ZC_GUI_CONTAINER* gui, int id) {
    // Without a gui the search starts from a null root, so callers test the result and not the
    // gui.
    return ZEM::findWidgetOfKind<ZEM::ZC_GUI_WLABEL>(gui ? gui->root : nullptr, id, ZEM::GUI_KIND_WLABEL);
}

ZEM::ZC_GUI_IMAGE* imageOf(ZEM::ZC_GUI_CONTAINER* gui, int id) {
    return ZEM::findWidgetOfKind<ZEM::ZC_GUI_IMAGE>(gui ? gui->root : nullptr, id, ZEM::GUI_KIND_IMAGE);
}

}  // namespace

gcPagesItem_Shop::gcPagesItem_Shop(const pugi::xml_node& element, int index, ZCStringTable* table)
    : ZCPagesItem(element, index, table) {
    type = element.attribute(kType).value();
    gameplayOnly = readGuiBool(element.attribute(kGameplayOnly).value());
    if (gui) {
        // The defaults must be read before loadRecord, which overwrites the label and the picture.
        // They are what the page goes back to when a later reload finds no record.
        if (ZEM::ZC_GUI_WLABEL* label = labelOf(gui, DESCRIPTION_ID)) defaultDescription = label->text;
        if (ZEM::ZC_GUI_IMAGE* image = imageOf(gui, PICTURE_ID)) defaultPicture = image->animation->textureName();
    }
    loadRecord();
}

void gcPagesItem_Shop::loadRecord() {
    gcGame* game = gcConfig::instance()->gApp->game;
    // The lookup depends on the player, so the same type can give another record, or none, at the
    // next reload.
    ZCStoreItem* record = game ? game->findStoreItemForPlayer(type) : nullptr;
    int newState = STATE_NO_RECORD;
    if (record) {
        description = strings().lookupWide(record->textOf(kAnnotation));
        price = record->intOf(kPrice);
        priceText = std::to_string(price);
        picture = record->textOf(kImage);
        newState = STATE_READY;
        const std::string product = record->textOf(kInApp);
        // Only here does the store's own price text replace the number from the record. A record
        // without a product name keeps its number and stays ready, even in the in-app edition.
        if (inAppEdition() && !product.empty()) {
            ZCInAppProduct* found = ZCInAppStore::instance().findByName(product);
            if (found && found->available) {
                priceText = found->displayPrice;
            } else {
                priceText = strings().lookup(kLoading);
                // While the product has no price the page keeps its description and picture, and
                // the buy button is visible but disabled.
                newState = STATE_LOADING;
            }
        }
    } else {
        description = defaultDescription;
        price = 0;
        priceText.clear();
        picture = defaultPicture;
    }
    // Has to be set before setState, because updateBuyButton reads it.
    hasRecord = record != nullptr;
    fillGui();
    setState(newState);
}

void gcPagesItem_Shop::fillGui() {
    if (!gui) return;
    setLabelText(labelOf(gui, TITLE_ID), strings().lookupWide(type));
    // An empty description leaves the label's text alone, whereas the price below is written even
    // when empty, so that an old price disappears.
    if (!description.empty()) setLabelText(labelOf(gui, DESCRIPTION_ID), description);
    if (ZEM::ZC_GUI_WLABEL* label = labelOf(gui, PRICE_ID)) label->setText(priceText);
    if (ZEM::ZC_GUI_IMAGE* image = imageOf(gui, PICTURE_ID); image && !picture.empty()) image->setAnimationFile(picture);
}

void gcPagesItem_Shop::setState(int newState) {
    state = newState;
    setElementVisible(NO_OFFER_ID, state == STATE_NO_RECORD);
    setElementVisible(PICTURE_ID, true);
    setElementVisible(BUY_ID, state != STATE_NO_RECORD);
    // Only the ready state is passed on. The player's money is not compared with the price here;
    // buyStoreItem does that when the purchase is made.
    updateBuyButton(state == STATE_READY);
}

void gcPagesItem_Shop::updateBuyButton(bool affordable) {
    if (!gui) return;
    gcPlayer* player = screenPlayer();
    auto* button = ZEM::findWidgetOfKind<ZEM::ZC_GUI_BUTTON5>(gui->root, BUY_ID, ZEM::GUI_KIND_BUTTON5);
    if (!player || !button) return;
    // The conditions narrow step by step, and each later test runs only while the button is still
    // enabled. A gameplay-only item needs a running level, and the hint refill also needs a level
    // that has start hints.
    bool enabled = affordable && hasRecord && (!gameplayOnly || levelRunning());
    if (enabled && type == kRefillHint) enabled = levelHasStartHints();
    if (enabled && type == kLifeRefill) {
        // refresh may change the count as well as answer whether the refill can be bought, so the
        // count is noted first. If it goes from 2 to 3 the game is saved; if it stays at 2 nothing
        // is written.
        const int hearts = player->health.count;
        enabled = player->health.refresh();
        // Hearts that came back on the wall clock are saved at once.
        if (player->health.count != hearts)
            if (gcGame* game = screenGame()) game->save();
    }
    if (enabled)
        button->resetState();
    else
        button->setState(ZEM::ZC_GUI_BUTTON5::DISABLED);
    // The caption and other children do not follow the button's state by themselves, so their
    // strength is set each time, back to full as well as down to half.
    for (ZEM::ZC_GUI_OBJECT* child : button->children) child->setAlpha(enabled ? 1.0f : kDisabledAlpha);
}

void gcPagesItem_Shop::prepareGui() {
    if (!gui || guiPrepared) return;
    // The widgets are filled before the resources load, so that the picture named by the record is
    // the one loaded.
    fillGui();
    gui->loadResources();
    guiPrepared = true;
}

void gcPagesItem_Shop::releaseGui() {
    if (!gui || !guiPrepared) return;
    gui->unloadResources();
    guiPrepared = false;
}

int gcPagesItem_Shop::hitTest(int) {
    if (!gui) return 0;
    gui->lastEvent = gui->root->dispatchRelease();
    // Only a release on the buy button stops the search. Other widgets still leave their event in
    // lastEvent but answer 0.
    return gui->lastEvent && gui->lastEvent->id == BUY_ID ? ZEM::RESULT_STOP : 0;
}

void gcPagesItem_Shop::reload() {
    loadRecord();
    // The record may name another picture, so a prepared page gives up its resources and loads
    // them again. Calling prepareGui alone would do nothing, because guiPrepared is still set. A
    // page that was not prepared stays so.
    if (guiPrepared) {
        releaseGui();
        prepareGui();
    }
}
