#include "engine/gamedata/ads/ZCAdManager.h"

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/gamedata/ads/ZCAdWrapperTest.h"

namespace {

const char* const kName = "name";

}  // namespace

ZCAdManager& ZCAdManager::instance() {
    // Never destroyed: a thread still loading when the process ends may use it after exit() began.
    static ZCAdManager& registry = *new ZCAdManager();
    return registry;
}

bool ZCAdManager::load(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        // One map per child: the settings of one network never leak into the next.
        ZCPropertyMap settings;
        settings.load(child);
        registerNetwork(settings);
    }
    return true;
}

void ZCAdManager::registerNetwork(const ZCPropertyMap& settings) {
    const ZCProperty* name = settings.find(kName);
    if (name == nullptr) return;
    const int id = adNetworkIdFromName(name->text);
    if (m_networks.count(id) != 0) return;
    std::unique_ptr<ZIAdWrapper> wrapper(createWrapper(id));
    if (wrapper && wrapper->init(settings)) m_networks.emplace(id, std::move(wrapper));
}

ZIAdWrapper* ZCAdManager::find(int id) const {
    auto it = m_networks.find(id);
    return it == m_networks.end() ? nullptr : it->second.get();
}

ZIAdWrapper* ZCAdManager::createWrapper(int id) {
    if (id < ZEM::AD_NETWORK_IAD || id > ZEM::AD_NETWORK_UNITYADS) return nullptr;
    return new ZCAdWrapperTest(this);
}
