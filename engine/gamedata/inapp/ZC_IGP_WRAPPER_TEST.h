#pragma once
// The only purchase back-end: a stand-in for a platform store that sells nothing for real. It
// prices every product at 0 with the display price "TEST" and completes every purchase
// successfully 2.0 s of frame time after it was asked for, without any payment. It must never
// be linked into a build that sells anything.
#include "engine/core/app/ZCCallback.h"
#include "engine/gamedata/inapp/ZC_IGP_WRAPPER_I.h"
#include "engine/graphics/objects/ZCObjectList.h"

class ZCInAppProduct;

namespace ZEM {

class ZC_IGP_WRAPPER_TEST : public ZC_IGP_WRAPPER_I {
public:
    // How long a purchase takes, in seconds of frame time.
    static constexpr float PURCHASE_TIME = 2.0f;

    ZC_IGP_WRAPPER_TEST();
    ~ZC_IGP_WRAPPER_TEST() override;

    // Every product becomes available at 0.0 ("0", "TEST"); then the delegate, when set, hears
    // that the products were updated.
    void requestProducts() override;
    void extraAction() override {}
    // The product of that id becomes the pending one. When there is one and the store has a
    // delegate: purchase started at once, and a sleep of PURCHASE_TIME that completes it.
    // An unknown id sends nothing.
    void purchase(const std::string& productId) override;
    void drawOverlay() override {}
    // Ticks the purchase's sleep.
    void update() override;

    ZCInAppProduct* pending() const { return m_pending; }

private:
    // The sleep's end: succeeded with the pending product, then finished without one.
    static int completePurchase(ZCCallback::Word self);

    ZCInAppProduct* m_pending = nullptr;
    ZCObjectList m_behaviours;
    ZCCallback m_completion;
};

}  // namespace ZEM
