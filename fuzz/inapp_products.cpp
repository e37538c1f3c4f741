// In-app products files: parsed as the repository parses XML, read into a store of its own with
// the test purchase back-end, every product bought by its id and the purchases run to their end.
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"

namespace {

struct Delegate : ZEM::ZC_IGP_DELEGATE {
    void onProductsUpdated() override {}
    void onPurchaseStarted() override {}
    void onPurchaseFinished(ZCInAppProduct*, bool) override {}
    void onPurchaseSucceeded(ZCInAppProduct* product) override {
        if (product) name = product->name;
    }
    std::string name;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZCInAppStore store;
    store.load(document.document_element(), "", nullptr);
    Delegate delegate;
    store.delegate = &delegate;
    std::vector<std::string> ids;
    for (const ZCInAppProduct& product : store.products) ids.push_back(product.productId);
    gAppCallbacks.frameDelta = 0.5f;
    for (const std::string& id : ids) {
        store.findByName(id);
        store.backEnd->purchase(id);
        for (int i = 0; i < 5; ++i) store.backEnd->update();
    }
    gAppCallbacks.frameDelta = 0;
    return 0;
}
