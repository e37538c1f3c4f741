/*
 * Base set-up that back-ends inherit: it records its arguments and cannot fail.
 */
#include "engine/gamedata/inapp/ZC_IGP_WRAPPER_I.h"

namespace ZEM {

bool ZC_IGP_WRAPPER_I::init(const std::string& key, void* windowHandle, ZCInAppStore* inAppStore) {
    applicationKey = key;
    store = inAppStore;
    return true;
}

}  // namespace ZEM
