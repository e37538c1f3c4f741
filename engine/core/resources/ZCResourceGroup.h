#pragma once
// A mounted group of the repository: a sub-folder of Resources (its files, no deeper) or a zip
// archive (all its members), named by its path below Resources with "/" separators.
#include <cstdint>
#include <map>
#include <string>

class ZCResource;

class ZCResourceGroup {
public:
    ZCResourceGroup(const std::string& groupName, const std::string& archivePassword);
    // Deletes every entry.
    ~ZCResourceGroup();
    ZCResourceGroup(const ZCResourceGroup&) = delete;
    ZCResourceGroup& operator=(const ZCResourceGroup&) = delete;

    // The entry of exactly that name, or null.
    ZCResource* find(const std::string& entryName) const;
    // The entry whose data pointer is `object`; null for a null object.
    ZCResource* findByData(const void* object) const;
    // True when any entry holds data.
    bool holdsData() const;

    std::string name;
    std::string password;
    std::map<std::string, ZCResource*> entries;
    uint8_t unloadRequested = 0;
};
