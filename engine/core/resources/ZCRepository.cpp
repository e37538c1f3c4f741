/*
 * Turns a text reference into an entry, mounts and unloads the maps of entries it searches, and
 * counts the users of loaded content. Mounting creates entries without data; acquireXml and
 * getResourceTexture bring content in on first use through ZCResource. Releasing only lowers an
 * entry's count, and collectResources later frees what nobody holds. A group that still holds data
 * therefore needs its users gone, a collection and then another unload before it disappears.
 * lastFound points into the same maps, so unloading and collecting clear it before they delete the
 * entry it names.
 */
#include "engine/core/resources/ZCRepository.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

#include <pugixml.hpp>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/LastError.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZipArchive.h"
#include "engine/core/resources/ZITextureMaker.h"
#include "engine/core/text/ZTextUtils.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformProcess.h"

ZCRepository* gRepository = nullptr;

ZCRepository::~ZCRepository() {
    for (ZCResourceGroup* group : groups) delete group;
    for (auto& [name, entry] : mainEntries) delete entry;
}

ZCResource* ZCRepository::find(const std::string& reference) {
    if (reference.empty()) return nullptr;
    // Consecutive spaces give empty parts; a trailing space adds no part.
    std::vector<std::string> parts = splitByChar(reference, ' ', true);
    if (parts.size() == 1) return findByName(reference);
    if (parts.size() != 2) return nullptr;
    // Once the group is mounted its answer is final: a missing member gives null and no other
    // folder is searched. With "ui" mounted, "ui a.xml" looks for a.xml in that group alone.
    if (ZCResourceGroup* group = findGroup(parts[0])) return group->find(parts[1]);
    return findByName(reference);
}

ZCResource* ZCRepository::findByName(const std::string& name) {
    auto it = mainEntries.find(name);
    // A hit is remembered in lastFound; a search that finds nothing leaves the earlier value in
    // place.
    if (it != mainEntries.end()) return lastFound = it->second;
    for (ZCResourceGroup* group : groups)
        if (ZCResource* entry = group->find(name)) return lastFound = entry;
    return nullptr;
}

ZCResourceGroup* ZCRepository::findGroup(const std::string& name) const {
    for (ZCResourceGroup* group : groups)
        if (group->name == name) return group;
    return nullptr;
}

ZCResource* ZCRepository::findByData(const void* object) const {
    // Entries without data have a null pointer, so a null object would otherwise match the first
    // of them.
    if (!object) return nullptr;
    for (const auto& [name, entry] : mainEntries)
        if (entry->data == object) return entry;
    for (ZCResourceGroup* group : groups)
        if (ZCResource* entry = group->findByData(object)) return entry;
    return nullptr;
}

int ZCRepository::loadMain() {
    std::vector<std::string> names = listFiles(ZCFolders::instance().resourceFolder());
    if (names.empty()) return 0;
    // The search covers mounted groups too, so a name that a group already has gets no main entry.
    // Existing entries are not replaced, which keeps pointers to them valid when this runs again.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (!findByName(*it)) mainEntries[*it] = createResource(*it);
    // Reached when the folder has files but mounted groups already hold all their names; the
    // result is still 1.
    if (mainEntries.empty()) gLastError = "Main repository is empty";
    gAppCallbacks.call(ZEM::SLOT_RESOURCES_CHECKED);
    return 1;
}

int ZCRepository::loadGroup(const std::string& name) {
    std::string path = ZCFolders::instance().resourceFolder() + name;
    if (!plat::exists(path)) return ZEM::RESULT_ERROR;
    std::vector<std::string> names;
    // Where each member's record lies, so a load need not walk the archive's directory again.
    // A name listed twice keeps its first member, the one a walk by name would find.
    std::map<std::string, ZipMemberPosition> positions;
    if (plat::isFolder(path)) {
        names = listFiles(path);
    } else if (sniffFileType(path) == ZIP_SIGNATURE) {
        std::vector<ZipMemberListing> members;
        listZipMembers(path, members);
        for (ZipMemberListing& member : members) {
            // The position is stored under the name before the next line moves that name away.
            positions.emplace(member.name, member.position);
            names.push_back(std::move(member.name));
        }
    }
    if (names.empty()) return ZEM::RESULT_ERROR;

    ZCResourceGroup* group = findGroup(name);
    // Only the counts are compared. An archive listing a, a and b gives 3 names but 2 entries, so
    // mounting it again runs the loop below, adds nothing and returns 1.
    if (group && group->entries.size() == names.size()) return ZEM::RESULT_ALREADY_LOADED;
    if (!group) {
        group = new ZCResourceGroup(name, password);
        groups.push_back(group);
    }
    // A group mounted again keeps the entries it has: they may hold documents or textures
    // that are still in use. Only names it lacks get new entries.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        std::optional<ZipMemberPosition> position;
        if (auto found = positions.find(*it); found != positions.end()) position = found->second;
        if (ZCResource* kept = group->find(*it)) {
            // The archive may have been rewritten since the last mount, so a kept entry takes its
            // new place. For a folder the position is empty, which sends a later load to the file.
            kept->zipPosition = position;
            continue;
        }
        ZCResource* entry = createResource(*it);
        // ZCResource::load builds its path from groupPath and unpacks with password, so both are
        // set before anyone can reach the entry through the group.
        entry->groupPath = name;
        entry->password = password;
        entry->zipPosition = position;
        group->entries[*it] = entry;
    }
    return 1;
}

bool ZCRepository::unloadGroup(const std::string& name) {
    auto it = std::find_if(groups.begin(), groups.end(), [&](ZCResourceGroup* g) { return g->name == name; });
    if (it == groups.end()) return true;
    ZCResourceGroup* group = *it;
    group->unloadRequested = 1;
    // Deleting the group deletes its entries, so it has to stay while one of them holds data that
    // may be in use.
    if (group->holdsData()) return true;
    // The pointers are compared because another group or the main folder may have an entry of the
    // same name, and that one must stay remembered.
    if (lastFound && group->find(lastFound->name) == lastFound) lastFound = nullptr;
    groups.erase(it);
    delete group;
    return true;
}

bool ZCRepository::unloadMain() {
    for (auto it = mainEntries.begin(); it != mainEntries.end();) {
        ZCResource* entry = it->second;
        entry->unloadRequested = 1;
        // Raw bytes leave loaded at 0 with data set, so both are tested. An entry kept here
        // carries the mark that lets collectResources delete it later.
        if (entry->loaded || entry->data) {
            ++it;
            continue;
        }
        if (lastFound == entry) lastFound = nullptr;
        delete entry;
        it = mainEntries.erase(it);
    }
    return mainEntries.empty();
}

int loadResources(const char* name) {
    if (!name || !gRepository) return ZEM::RESULT_ERROR;
    if (!*name) return gRepository->loadMain();
    return gRepository->loadGroup(name);
}

bool unloadResources(const char* name) {
    if (!name || !gRepository) return true;
    if (!*name) return gRepository->unloadMain();
    return gRepository->unloadGroup(name);
}

pugi::xml_document* acquireXml(const std::string& reference) {
    if (!gRepository) return nullptr;
    ZCResource* entry = gRepository->find(reference);
    if (!entry) return nullptr;
    pugi::xml_document* document = entry->getXml();
    if (!document) return nullptr;
    // Counted only after getXml, which sets the count to 0 when it parses a new document; raising
    // it earlier would lose this reference.
    ++entry->refCount;
    return document;
}

namespace {

bool dropReference(const void* object) {
    ZCResource* entry = gRepository ? gRepository->findByData(object) : nullptr;
    if (!entry) return false;
    // Nothing is freed here. With two holders the first release gives 1 and false, the second
    // gives 0 and true, and the document or texture stays in memory until collectResources runs.
    --entry->refCount;
    return entry->refCount < 1;
}

}  // namespace

bool releaseXml(const pugi::xml_document* document) { return dropReference(document); }

bool releaseTexture(const ZEM::ZS_TEXTURE* texture) {
    ZITextureMaker* maker = ZITextureMaker::installed();
    // An entry whose bytes are no image stores the default texture as its data, so without this
    // test a release could lower the count of an entry the caller never held.
    if (maker && texture == maker->defaultTexture()) return false;
    return dropReference(texture);
}

int collectResources() {
    if (!gRepository) return 0;
    int count = 0;
    // Group entries lose their data but stay in the map, ready to load again; only unloadGroup
    // removes them, together with their group.
    for (ZCResourceGroup* group : gRepository->groups)
        for (auto& [name, entry] : group->entries)
            if (entry->releaseData()) ++count;
    for (auto it = gRepository->mainEntries.begin(); it != gRepository->mainEntries.end();) {
        ZCResource* entry = it->second;
        if (!entry->releaseData()) {
            ++it;
            continue;
        }
        // releaseData also answers true for an entry that held nothing, so three unreferenced
        // entries of which one had data count as 3.
        ++count;
        if (!entry->unloadRequested) {
            ++it;
            continue;
        }
        if (gRepository->lastFound == entry) gRepository->lastFound = nullptr;
        delete entry;
        // erase returns the following entry, so this path must not advance the iterator itself.
        it = gRepository->mainEntries.erase(it);
    }
    return count;
}

ZEM::ZS_TEXTURE* getResourceTexture(ZCResource* entry) {
    ZITextureMaker* maker = ZITextureMaker::installed();
    if (!maker) return nullptr;
    if (!entry) return maker->defaultTexture();
    if (entry->loaded && entry->kind == ZCResource::KIND_TEXTURE) return static_cast<ZEM::ZS_TEXTURE*>(entry->data);
    // An object of another kind has to go first, because load overwrites the data pointer. While
    // that object is still referenced, the caller gets the default texture and the entry stays
    // unchanged.
    if (!entry->releaseOtherKind(ZCResource::KIND_TEXTURE) || ZCResource::load(ZCFolders::instance(), *entry) != 1)
        return maker->defaultTexture();
    ZEM::ZS_TEXTURE* texture = maker->textureFromMemory(entry->data, static_cast<size_t>(entry->dataSize));
    // The bytes are freed after the texture is made from them and before data is replaced, since
    // freeRawData deletes whatever data points to while the kind is raw.
    entry->freeRawData();
    // Bytes that are no image leave the default texture here, so later calls return it at once
    // instead of reading and decoding again.
    entry->data = texture;
    entry->kind = ZCResource::KIND_TEXTURE;
    entry->loaded = 1;
    return texture;
}

namespace {

bool holdsDocumentOf(const ZCResource& entry, const pugi::xml_node& node) {
    // data is an untyped pointer, so the kind and loaded flag must confirm a document before the
    // cast below.
    if (entry.kind != ZCResource::KIND_XML || !entry.loaded || entry.data == nullptr) return false;
    // A node's root is its document, so comparing the underlying objects recognises a node at any
    // depth.
    return static_cast<const pugi::xml_document*>(entry.data)->internal_object() == node.root().internal_object();
}

}  // namespace

std::string xmlReferenceOf(const pugi::xml_node& node) {
    if (!gRepository || !node) return "";
    for (const auto& [name, entry] : gRepository->mainEntries)
        if (holdsDocumentOf(*entry, node)) return name;
    // The group form joins both names with one space, the form that find splits again.
    for (ZCResourceGroup* group : gRepository->groups)
        for (const auto& [name, entry] : group->entries)
            if (holdsDocumentOf(*entry, node)) return group->name + " " + name;
    return "";
}

std::string describeResource(const std::string& reference) {
    ZCResource* entry = gRepository ? gRepository->find(reference) : nullptr;
    if (entry) {
        if (entry->zipPosition) return entry->name + " in the archive Resources/" + entry->groupPath;
        return "Resources/" + (entry->groupPath.empty() ? "" : entry->groupPath + "/") + entry->name;
    }
    // Only the first space splits the reference: "ui a b" becomes group "ui" and name "a b".
    const std::size_t space = reference.find(' ');
    if (space == std::string::npos) return "Resources/" + reference;
    const std::string group = reference.substr(0, space), name = reference.substr(space + 1);
    // A mounted archive's members know their places in it; a folder's files do not.
    if (ZCResourceGroup* mounted = gRepository ? gRepository->findGroup(group) : nullptr)
        for (const auto& [member, memberEntry] : mounted->entries)
            if (memberEntry->zipPosition) return name + " in the archive Resources/" + group;
    return "Resources/" + group + "/" + name;
}

void reportMissingContent(const std::string& reference, const std::string& what) {
    // A process that is ending takes its files away under the threads still reading them.
    if (plat::processEnding()) return;
    // Never destroyed: a thread still loading when the process ends may use it after exit() began.
    static std::mutex& lock = *new std::mutex();
    static std::set<std::string>& told = *new std::set<std::string>();
    const std::string place = describeResource(reference);
    {
        // The lock covers only the set, so other threads do not wait while a line is printed.
        const std::lock_guard<std::mutex> guard(lock);
        // The key is the reference alone, so a second problem with the same content is not
        // printed, even when its text differs.
        if (!told.insert(reference).second) return;
    }
    std::fprintf(stderr, "%s: %s\n", place.c_str(), what.c_str());
    std::fflush(stderr);
}
