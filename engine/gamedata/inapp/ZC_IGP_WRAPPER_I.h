#pragma once
// The purchase back-end: the bridge to the platform's in-app store, reached through
// ZCInAppStore's back-end pointer. It prices the store's products, buys one by its product id
// and tells the store's delegate how it went.
#include <string>

class ZCInAppStore;

namespace ZEM {

class ZC_IGP_WRAPPER_I {
public:
    virtual ~ZC_IGP_WRAPPER_I() = default;
    // Keeps the application key and the store; true. The platform window handle is for
    // back-ends that show the platform's own dialogs (none does).
    virtual bool init(const std::string& applicationKey, void* windowHandle, ZCInAppStore* store);
    // Prices the store's products, then tells the delegate.
    virtual void requestProducts() = 0;
    // Asked for by the shop's in-app button and a pack's in-app dialog; back-end specific.
    virtual void extraAction() = 0;
    virtual void purchase(const std::string& productId) = 0;
    // Drawn by the game every frame while a purchase runs.
    virtual void drawOverlay() = 0;
    // Called every frame while there is a current player.
    virtual void update() = 0;

    ZCInAppStore* store = nullptr;  // not owned

protected:
    // Never shown or logged.
    std::string applicationKey;
};

}  // namespace ZEM
