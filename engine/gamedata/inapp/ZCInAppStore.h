#pragma once
// The products an "inapp" edition sells, from the edition's in-app products file, with the
// purchase back-end that talks to the platform's store and the delegate (the game) that hears
// about purchases. The file:
//   <inapp app_key="(optional)"> <item name="..." product_id="..." type="consumable"/> ... </inapp>
// Children other than "item" are ignored.
#include <deque>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gamedata/inapp/ZCInAppProduct.h"
#include "engine/gamedata/inapp/ZC_IGP_DELEGATE.h"
#include "engine/gamedata/inapp/ZC_IGP_WRAPPER_I.h"

class ZCInAppStore {
public:
    // The process's store, built on first use and destroyed at exit.
    static ZCInAppStore& instance();

    // The back-end is the test back-end (the only one there is).
    ZCInAppStore();
    ZCInAppStore(const ZCInAppStore&) = delete;
    ZCInAppStore& operator=(const ZCInAppStore&) = delete;

    // Appends one product per "item" child of `root` (not available, no price). With a
    // back-end: starts it with the root's "app_key" when the attribute exists (empty when it
    // has no value), else with `applicationKey` (the build setting, inAppApplicationKey()),
    // and when that succeeds asks it to price the products; answers whether it started.
    // Without a back-end: true.
    bool load(const pugi::xml_node& root, const std::string& applicationKey, void* windowHandle);

    // The first product whose name, or product id, is exactly `text`; null when none.
    ZCInAppProduct* findByName(const std::string& text);
    ZCInAppProduct* findByProductId(const std::string& text);

    // A deque, so the back-end's pointer to a pending product stays valid as products are added.
    std::deque<ZCInAppProduct> products;
    ZEM::ZC_IGP_DELEGATE* delegate = nullptr;       // the game, set after loading; not owned
    // Declared last, so it is deleted first: it may point into the products.
    std::unique_ptr<ZEM::ZC_IGP_WRAPPER_I> backEnd;  // may be null
};
