#pragma once
// What the purchase back-end tells the game (which implements it). A purchase reports started,
// then succeeded with its product, then finished.
class ZCInAppProduct;

namespace ZEM {

class ZC_IGP_DELEGATE {
public:
    virtual ~ZC_IGP_DELEGATE() = default;
    // The products' availability and prices were filled in.
    virtual void onProductsUpdated() = 0;
    virtual void onPurchaseStarted() = 0;
    // The purchase is over; `product` may be null.
    virtual void onPurchaseFinished(ZCInAppProduct* product, bool success) = 0;
    virtual void onPurchaseSucceeded(ZCInAppProduct* product) = 0;
};

}  // namespace ZEM
