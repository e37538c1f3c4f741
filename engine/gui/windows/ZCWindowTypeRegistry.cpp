/*
 * Keeps a map from type text to creator and answers null both for a text never added and for a
 * null creator.
 */
#include "engine/gui/windows/ZCWindowTypeRegistry.h"

void ZCWindowTypeRegistry::add(const std::string& type, ZCWindowCreator creator) { creators[type] = creator; }

ZCWindow* ZCWindowTypeRegistry::create(const std::string& type) const {
    auto found = creators.find(type);
    return found != creators.end() && found->second ? found->second() : nullptr;
}

ZCWindowTypeRegistry& gWindowTypes() {
    static ZCWindowTypeRegistry registry;
    return registry;
}
