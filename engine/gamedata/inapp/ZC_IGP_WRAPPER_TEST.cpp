/*
 * Simulates a store: pricing answers within the call, while buying is spread over frames.
 * purchase() remembers the product and queues a sleep, update() advances that sleep, and its
 * callback reports the outcome through the store's delegate.
 */
#include "engine/gamedata/inapp/ZC_IGP_WRAPPER_TEST.h"

#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_SLEEP.h"

namespace ZEM {

namespace {

const char* const kTestPrice = "TEST";

}  // namespace

ZC_IGP_WRAPPER_TEST::ZC_IGP_WRAPPER_TEST() {
    // The callback is a plain static function, so the object's address travels as a word that
    // completePurchase() casts back.
    m_completion.userWord = reinterpret_cast<ZCCallback::Word>(this);
    m_completion.function = &ZC_IGP_WRAPPER_TEST::completePurchase;
}

// m_completion is declared last and so destroyed first; clearing here drops the sleeps that point
// to it while it still exists.
ZC_IGP_WRAPPER_TEST::~ZC_IGP_WRAPPER_TEST() { m_behaviours.clear(); }

void ZC_IGP_WRAPPER_TEST::requestProducts() {
    if (store == nullptr) return;
    for (ZCInAppProduct& product : store->products) {
        product.available = true;
        product.price = 0.0;
        product.priceText = floatToString(0.0f);
        product.displayPrice = kTestPrice;
    }
    if (store->delegate != nullptr) store->delegate->onProductsUpdated();
}

void ZC_IGP_WRAPPER_TEST::purchase(const std::string& productId) {
    if (store == nullptr) return;
    m_pending = store->findByProductId(productId);
    if (m_pending == nullptr || store->delegate == nullptr) return;
    store->delegate->onPurchaseStarted();
    m_behaviours.add(new ZC_BOT_SLEEP(PURCHASE_TIME, &m_completion));
}

void ZC_IGP_WRAPPER_TEST::update() { m_behaviours.update(); }

int ZC_IGP_WRAPPER_TEST::completePurchase(ZCCallback::Word word) {
    auto* self = reinterpret_cast<ZC_IGP_WRAPPER_TEST*>(word);
    // Taken and cleared before the delegate is called, so pending() already reads null inside both
    // callbacks.
    ZCInAppProduct* product = self->m_pending;
    self->m_pending = nullptr;
    if (self->store != nullptr && self->store->delegate != nullptr) {
        self->store->delegate->onPurchaseSucceeded(product);
        self->store->delegate->onPurchaseFinished(nullptr, true);
    }
    return 1;
}

}  // namespace ZEM
