/*
 * Keeps the product list and brings up the purchase back-end over it. Loading fills the list first
 * and requests products only after init succeeded, so the items just read are already there when
 * the back-end is asked to price them. Lookups scan the list in order and return pointers into it.
 */
#include "engine/gamedata/inapp/ZCInAppStore.h"

#include "engine/gamedata/inapp/ZC_IGP_WRAPPER_TEST.h"

namespace {

const char* const kItem = "item";
const char* const kName = "name";
const char* const kProductId = "product_id";
const char* const kType = "type";
const char* const kAppKey = "app_key";

}  // namespace

ZCInAppStore& ZCInAppStore::instance() {
    // Never destroyed: a thread still loading when the process ends may use it after exit() began.
    static ZCInAppStore& store = *new ZCInAppStore();
    return store;
}

ZCInAppStore::ZCInAppStore() : backEnd(std::make_unique<ZEM::ZC_IGP_WRAPPER_TEST>()) {}

bool ZCInAppStore::load(const pugi::xml_node& root, const std::string& applicationKey, void* windowHandle) {
    for (pugi::xml_node item : root.children(kItem)) {
        ZCInAppProduct product;
        // A missing attribute reads as empty text, so an item without a type is still added, as
        // TYPE_OTHER.
        product.name = item.attribute(kName).value();
        product.productId = item.attribute(kProductId).value();
        product.type = ZCInAppProduct::typeFromText(item.attribute(kType).value());
        products.push_back(product);
    }
    if (!backEnd) return true;
    const pugi::xml_attribute fileKey = root.attribute(kAppKey);
    const std::string key = fileKey ? fileKey.value() : applicationKey;
    const bool started = backEnd->init(key, windowHandle, this);
    if (started) backEnd->requestProducts();
    return started;
}

// Among duplicate names the earliest item wins, also across repeated loads, which append without
// clearing the list.
ZCInAppProduct* ZCInAppStore::findByName(const std::string& text) {
    for (ZCInAppProduct& product : products)
        if (product.name == text) return &product;
    return nullptr;
}

ZCInAppProduct* ZCInAppStore::findByProductId(const std::string& text) {
    for (ZCInAppProduct& product : products)
        if (product.productId == text) return &product;
    return nullptr;
}
