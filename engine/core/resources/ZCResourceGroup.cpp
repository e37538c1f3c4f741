/*
 * Owns the entries of one mounted folder or archive and finds them by name, through the map, or by
 * data pointer, through a scan. The repository fills the map directly and asks holdsData before it
 * deletes a group.
 */
#include "engine/core/resources/ZCResourceGroup.h"

#include "engine/core/resources/ZCResource.h"

ZCResourceGroup::ZCResourceGroup(const std::string& groupName, const std::string& archivePassword)
    : name(groupName), password(archivePassword) {}

ZCResourceGroup::~ZCResourceGroup() {
    for (auto& [entryName, entry] : entries) delete entry;
}

ZCResource* ZCResourceGroup::find(const std::string& entryName) const {
    auto it = entries.find(entryName);
    return it == entries.end() ? nullptr : it->second;
}

ZCResource* ZCResourceGroup::findByData(const void* object) const {
    if (!object) return nullptr;
    for (const auto& [entryName, entry] : entries)
        if (entry->data == object) return entry;
    return nullptr;
}

bool ZCResourceGroup::holdsData() const {
    for (const auto& [entryName, entry] : entries)
        if (entry->loaded || entry->data) return true;
    return false;
}
