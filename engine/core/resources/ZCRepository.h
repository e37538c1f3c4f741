#pragma once
// The resource repository: an index of the Resources folder that loads content on demand.
// The files directly in Resources form the main folder; a sub-folder or zip archive mounted by
// name forms a group. A resource reference is an entry name ("screen_loading.xml") or a group
// name, one space and an entry name ("data/share/main/other screen_loading.xml"), so no file,
// folder or member name may contain a space. Entries count references; collection frees the
// data of entries nobody holds.
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/resources/ZCResource.h"
#include "engine/core/resources/ZCResourceGroup.h"

namespace ZEM {
struct ZS_TEXTURE;
}

class ZCRepository {
public:
    ZCRepository() = default;
    // Deletes every group and entry (see ZCResource's destructor for what is freed).
    ~ZCRepository();
    ZCRepository(const ZCRepository&) = delete;
    ZCRepository& operator=(const ZCRepository&) = delete;

    // null for an empty reference, two spaces in a row or more than two parts. A two-part
    // reference whose group is not mounted is looked up as one name, space included.
    ZCResource* find(const std::string& reference);
    // The first entry of that name: the main folder first, then the groups in mount order.
    ZCResource* findByName(const std::string& name);
    ZCResourceGroup* findGroup(const std::string& name) const;
    // The entry whose data pointer is `object` (main entries, then groups in mount order).
    ZCResource* findByData(const void* object) const;

    // Indexes the files directly in Resources that no mounted entry has already: 0 when the
    // folder holds no file, else 1.
    int loadMain();
    // Mounts a sub-folder or zip archive of Resources: 1; -1 when it is missing, empty or
    // neither; -110 when mounted already with as many names. A group mounted with another
    // number of names keeps its entries (they may be in use) and gains the new names.
    int loadGroup(const std::string& name);
    // Always true. A group without loaded data is deleted at once; one with loaded data stays
    // usable, is marked, and goes with a later call once collection freed its data.
    bool unloadGroup(const std::string& name);
    // Marks every main entry; deletes those without data. True when the main folder is empty.
    bool unloadMain();

    // The archive password for groups mounted from now on; empty until the game sets it.
    std::string password;
    std::map<std::string, ZCResource*> mainEntries;
    std::vector<ZCResourceGroup*> groups;  // in mount order
    ZCResource* lastFound = nullptr;
};

// The engine's repository; made by the engine at start-up.
extern ZCRepository* gRepository;

// The functions below work on gRepository and answer as for a missing entry without it.

// null name: -1; "" mounts the main folder (loadMain); any other name a group (loadGroup).
int loadResources(const char* name);
// null name: true; "" unloadMain; any other name unloadGroup.
bool unloadResources(const char* name);
// The entry's XML document with one more reference; null when missing or unparsable.
pugi::xml_document* acquireXml(const std::string& reference);
// Drops one reference from the entry holding `document`: true when it reached 0 or less,
// false when no entry holds it.
bool releaseXml(const pugi::xml_document* document);
// The same for a texture; the default texture answers false and counts nothing.
bool releaseTexture(const ZEM::ZS_TEXTURE* texture);
// Frees the data of every entry nobody holds, and deletes main entries marked for unload
// once freed. The number of entries found unreferenced.
int collectResources();
// The reference ("group name", or a main entry's name) of the entry whose XML document holds
// `node`; empty when no entry of the repository holds that document.
std::string xmlReferenceOf(const pugi::xml_node& node);
// Where the content of a reference lives, for messages to the player: "Resources/GROUP/NAME"
// for a file, "NAME in the archive Resources/GROUP" for a member of a zip archive. A reference
// the repository does not know is read as a group and a name all the same.
std::string describeResource(const std::string& reference);
// One line on stderr, "PLACE: what", for content that is missing or cannot be read and that the
// program goes on without (PLACE as describeResource gives it); said once per reference and run,
// however often the content is asked for. Any thread.
void reportMissingContent(const std::string& reference, const std::string& what);
// The entry as a texture (kind 2), made when it is not yet; the default texture for a null
// entry or one that cannot be loaded. Null only when no texture maker is installed. Texture
// users raise the entry's count themselves.
ZEM::ZS_TEXTURE* getResourceTexture(ZCResource* entry);
