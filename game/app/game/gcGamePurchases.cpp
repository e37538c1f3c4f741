// The game's side of purchases and ads: the purchase back-end's notifications, the effect of a
// bought product, the ad networks' notifications, the banners and the game service's answer.
//
// A purchase takes effect when the player confirms "purchase_success" (a confirm window), so a
// second chance resumes its level only once the dialog is gone. It takes effect at once when
// that window is missing or of another kind, and at exit when it was never confirmed: a paid
// product is never lost, and each takes effect once.
#include "engine/core/text/ZE_PLATFORM.h"
#include "engine/core/text/gStdRandomState.h"
#include "engine/gamedata/ads/ZCAdManager.h"
#include "engine/gamedata/inapp/ZCInAppProduct.h"
#include "engine/gamedata/store/ZCStoreCatalogue.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/game/gcHeartPurchase.h"
#include "game/app/game/gcPendingOffers.h"

namespace {

const char* const kShop = "Shop";
const char* const kPacks = "Packs";
const char* const kOfferwall = "Offerwall";
const char* const kPurchaseSuccess = "purchase_success";
const char* const kPurchaseFail = "purchase_fail";
const char* const kSecondChance = "second_chance";
const char* const kLifeRefill = "life_refill";
const char* const kPackPrefix = "pack";
const char* const kLife = "life";
const char* const kError = "error";
const char* const kInapp = "inapp";
const char* const kIsLock = "is_lock";
const char* const kIsOpen = "is_open";
const char* const kMoney = "money";
const char* const kBuyError = "gameplay::buy::error";
const char* const kBuySecondChance = "gameplay::buy::secondchance";
const char* const kResume = "resume";
const char* const kStartGame = "start_game";

constexpr int kBanner = 0;
constexpr int kFullscreenAd = 2;

// The closure stores the game as a plain pointer, so this function casts it back before calling
// the method.
void onPurchaseAnswer(void* game, int answer) { static_cast<gcGame*>(game)->onPurchaseConfirmed(answer); }

}  // namespace

// --- windows --------------------------------------------------------------------------------

void gcGame::refreshWindow(const std::string& name) {
    if (ZCWindow* window = findLoadedWindow(name)) window->refresh();
}

// --- purchases ------------------------------------------------------------------------------

void gcGame::offerSecondChanceAgain() { gameplay.offerSecondChance(); }

bool gcGame::levelRuns() const { return gameplay.running; }

void gcGame::onProductsUpdated() { refreshWindow(kShop); }

// Clearing the success flag matters: one left from an earlier purchase would keep the failure
// window from opening for this one.
void gcGame::onPurchaseStarted() {
    purchaseRunning = 1;
    purchaseSucceeded = 0;
    startAnimationOnce(purchaseAnimation);
}

// The failure window depends on the flag set by onPurchaseSucceeded, not on the success argument,
// so that notification has to arrive before this one for a purchase that went through.
void gcGame::onPurchaseFinished(ZCInAppProduct* product, bool success) {
    purchaseRunning = 0;
    purchaseAnimation.setPlaying(false);
    // Only a failed second chance is offered again; other products just get the failure window.
    if (product && !success && product->name == kSecondChance) offerSecondChanceAgain();
    if (!purchaseSucceeded) openWindow(kPurchaseFail, false);
}

// Records the product, then either hooks the success dialog or applies the product at once. Only
// one product can wait at a time, which is why an earlier one is settled before lastProduct is
// overwritten.
void gcGame::onPurchaseSucceeded(ZCInAppProduct* product) {
    // A product still waiting for its dialog's answer takes effect before the next one.
    if (productPending) onPurchaseConfirmed(0);
    // Only the pointer is kept, so the product object has to outlive the wait for the player's
    // answer.
    lastProduct = product;
    productPending = product != nullptr;
    purchaseSucceeded = 1;

    ZCWindowManager* manager = windowManager();
    ZCWindow* dialog = manager ? manager->open(kPurchaseSuccess, false) : nullptr;
    // The cast gives null both for a missing dialog and for one of another kind, so both cases
    // reach the fallback.
    if (auto* confirm = dynamic_cast<ZCWindow_Confirm*>(dialog))
        confirm->intResultClosure = {this, &onPurchaseAnswer};
    else if (productPending) {
        // Nothing would ever confirm it.
        productPending = false;
        applyProduct(product->name, false);
        refreshWindow(kShop);
    }
    refreshWindows();
    gcPlayer* player = currentPlayer();
    // Banners are hidden only at the player's first purchase; the flag then stays set and
    // boughtInApp reports it.
    if (player && !player->inappBought) {
        player->inappBought = true;
        hideBanners();
    }
    save();
}

// The answer's value is not looked at: any answer applies the product. With nothing pending the
// call has no effect, so a repeated answer does no harm.
void gcGame::onPurchaseConfirmed(int answer) {
    if (!productPending || !lastProduct) return;
    // Cleared before the product is applied, so a call that comes back here meanwhile finds
    // nothing to apply twice.
    productPending = false;
    applyProduct(lastProduct->name, false);
    refreshWindow(kShop);
    save();
}

// The variant for closing: it passes levelClosing as true, and neither refreshes the shop nor
// saves by itself.
void gcGame::applyUnconfirmedPurchase() {
    if (!productPending || !lastProduct) return;
    productPending = false;
    applyProduct(lastProduct->name, true);
}

// Chooses the effect by the product's name, by prefix for packs, lives and errors and by the full
// name for the rest. The order of the tests matters where one name begins with another. An unknown
// name changes nothing.
void gcGame::applyProduct(const std::string& productName, bool levelClosing) {
    gcAppContext& app = *m_config.gApp;
    gcPlayer* player = currentPlayer();
    if (productName.starts_with(kPackPrefix)) {
        const bool openAtOnce = m_config.editionInt(gcConfig::EDITION_UNLOCK_PACK_IMMEDIATELY) != 0;
        // The loop goes on after a match, so every pack that names this product is unlocked.
        for (ZCPack& pack : app.packRegistry.category(ZCPackRegistry::CATEGORY_PACK)) {
            const ZCProperty* inapp = pack.properties.find(kInapp);
            if (!inapp || inapp->text != productName) continue;
            pack.properties.setBool(kIsLock, false);
            // Without the edition's setting the pack is only unlocked; its open state and that of
            // its first level stay as they were.
            if (!openAtOnce) continue;
            pack.properties.setBool(kIsOpen, true);
            if (pack.levelCount() > 0) pack.firstLevel()->properties.setBool(kIsOpen, true);
        }
        refreshWindow(kPacks);
    } else if (productName == kLifeRefill) {
        // The full name is tested before the prefix "life", which "life_refill" also matches; in
        // the other order a refill would be handled as a raised maximum.
        if (player) applyHeartPurchase(*this, *player, productName);
    } else if (productName.starts_with(kLife)) {
        // The product raises the heart maximum to its offer's value; the hearts follow.
        const ZCStoreItem* offer = findStoreItemForPlayer(kLife);
        if (!player || !offer) return;
        // The value replaces the count and is not added to it: an offer of 8 gives 8, whatever the
        // player had. A negative value leaves the count alone.
        if (offer->value() >= 0) player->items[kLife] = offer->value();
        applyHeartPurchase(*this, *player, productName);
    } else if (productName.starts_with(kError)) {
        const ZCStoreItem* offer = findStoreItemForPlayer(kError);
        if (!player || !offer) return;
        if (offer->value() >= 0) player->items[kError] = offer->value();
        // Sent as a command string, so it takes the same way through the parser as other commands.
        onCommand(kBuyError);
    } else if (productName == kSecondChance) {
        // While the game closes, the level goes with it: only the heart is kept.
        if (!levelClosing) onCommand(kBuySecondChance);
        if (player) player->health.gain();
    }
}

// The search takes the player's present count of the item, so it has to run before a purchase
// changes that count. Without a player there is no offer.
ZCStoreItem* gcGame::findStoreItemForPlayer(const std::string& name) const {
    const gcPlayer* player = currentPlayer();
    if (!player) return nullptr;
    return m_config.gApp->storeCatalogue.findOffer(name, player->itemCount(name));
}

// --- ads ------------------------------------------------------------------------------------

bool gcGame::boughtInApp() const {
    const gcPlayer* player = currentPlayer();
    return player && player->inappBought;
}

// Takes ids from the back until one belongs to a registered network, and asks only that one. Each
// id is removed whether or not its network is found, and false means the queue ran out.
bool gcGame::requestAdFromQueue(std::vector<int>& queue, int kind, const std::string& placement) {
    ZCAdManager& registry = ZCAdManager::instance();
    while (!queue.empty()) {
        ZIAdWrapper* network = registry.find(queue.back());
        queue.pop_back();
        if (network) {
            network->requestAd(kind, placement);
            return true;
        }
    }
    return false;
}

// Does nothing until the game service has answered. The start placement adds its network on every
// call, while other placements refill the queue only when it is empty, so ids left over are used
// up by later calls.
void gcGame::runAdPlacement(const std::string& name) {
    if (!gameServiceAnswered) return;
    ZCAdManager& registry = ZCAdManager::instance();
    if (name == kStartGame) {
        if (registry.find(ZEM::AD_NETWORK_CHARTBOOST)) interstitialQueue.push_back(ZEM::AD_NETWORK_CHARTBOOST);
    } else if (m_config.editionInt(gcConfig::EDITION_FREE) != 0 && !boughtInApp() && interstitialQueue.empty()) {
        for (int id : {ZEM::AD_NETWORK_CHARTBOOST, ZEM::AD_NETWORK_ADMOB, ZEM::AD_NETWORK_IAD_FS})
            if (registry.find(id)) interstitialQueue.push_back(id);
    }
    if (interstitialQueue.empty()) return;
    // The request takes the last id, so the shuffle decides which network is asked.
    shuffleStdRandom(interstitialQueue);
    requestAdFromQueue(interstitialQueue, kFullscreenAd, name);
}

void gcGame::showBanner() {
    if (boughtInApp()) return;
    hideBanners();
    // Refilled only when used up, so repeated calls go through the networks in turn. With both
    // registered on the platform tested below, the first call asks AD_NETWORK_IAD and the next
    // AD_NETWORK_ADMOB.
    if (bannerQueue.empty()) {
        if (ZCAdManager::instance().find(ZEM::AD_NETWORK_ADMOB)) bannerQueue.push_back(ZEM::AD_NETWORK_ADMOB);
        shuffleStdRandom(bannerQueue);
        // Last, so it is tried first.
        if (m_config.platformCode() == ZEM::PLATFORM_I) bannerQueue.push_back(ZEM::AD_NETWORK_IAD);
    }
    requestAdFromQueue(bannerQueue, kBanner, "");
}

void gcGame::hideBanners() {
    ZCAdManager& registry = ZCAdManager::instance();
    for (int id : {ZEM::AD_NETWORK_ADMOB, ZEM::AD_NETWORK_IAD})
        if (ZIAdWrapper* network = registry.find(id)) network->hideAd(kBanner, "");
}

void gcGame::prepareAdColony() {
    if (ZIAdWrapper* network = ZCAdManager::instance().find(ZEM::AD_NETWORK_ADCOLONY)) network->prepare("");
}

void gcGame::onAdReward(int amount, int extra) {
    if (gcPlayer* player = currentPlayer()) player->addStatistic(kMoney, amount);
    save();
}

// Channels muted here get their volumes back in onFullscreenAdClosed.
void gcGame::onFullscreenAdShown(int value) {
    hideBanners();
    m_config.muteChannels();
}

void gcGame::onAdHideBanners(int value) { hideBanners(); }

void gcGame::onFullscreenAdClosed(ZEM::ZE_AD_NETWORK network) {
    // Passed straight to the gameplay as ready parts, without going through the command parser.
    runGameplayCommand({kResume});
    if (ZIAdWrapper* wrapper = ZCAdManager::instance().find(network)) wrapper->onFullscreenClosed();
    showBanner();
    prepareAdColony();
    m_config.restoreVolumes();
}

// An ad is requested earlier and shown only here, so the conditions are tested again: a purchase
// or a level may have started since the request.
void gcGame::onAdReady(ZEM::ZE_AD_NETWORK network, int kind, int extra) {
    ZIAdWrapper* wrapper = ZCAdManager::instance().find(network);
    if (!wrapper) return;
    if (kind == kFullscreenAd) {
        // This network's interstitials show even to players who bought in-app.
        if (!boughtInApp() || network == ZEM::AD_NETWORK_CHARTBOOST) wrapper->showAd(kFullscreenAd, "");
    } else if (kind == kBanner) {
        if (boughtInApp()) return;
        // During a level a banner appears only if the edition allows ads in gameplay.
        if (levelRuns() && m_config.editionInt(gcConfig::EDITION_GAMEPLAY_AD) == 0) return;
        wrapper->showAd(kBanner, "");
    }
}

void gcGame::onOfferwallAvailability(ZEM::ZE_AD_NETWORK network, int extra) {
    if (auto* offers = dynamic_cast<gcPendingOffers*>(findLoadedWindow(kOfferwall))) offers->addPendingOffer(network);
}

// --- the game service -----------------------------------------------------------------------

void gcGame::onGameCenterAnswer() {
    // Set before the placement runs, because runAdPlacement returns at once while it is unset.
    gameServiceAnswered = 1;
    runAdPlacement(kStartGame);
}

void gcGame::onGameCenterAnswer2() { onGameCenterAnswer(); }
