/*
 * Turns an XML document into a name-to-id map and answers lookups from it. load() acquires the
 * parsed document from the repository, hands its root to loadRoot() and releases it; the map holds
 * copies of the strings, so nothing points into the document afterwards. Loading again adds to the
 * map.
 */
#include "engine/gamedata/leaderboard/ZCLeaderboardIds.h"

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZTextUtils.h"

namespace {

const char* const kName = "name";
const char* const kLeaderboardId = "leaderboard_id";

}  // namespace

bool ZCLeaderboardIds::load(const std::string& resourceName) {
    pugi::xml_document* document = acquireXml(resourceName);
    if (document == nullptr) fatalLoadError(resourceName);
    loadRoot(document->document_element());
    releaseXml(document);
    return true;
}

void ZCLeaderboardIds::loadRoot(const pugi::xml_node& root) {
    for (pugi::xml_node child : root.children()) {
        const pugi::xml_attribute name = child.attribute(kName);
        const pugi::xml_attribute id = child.attribute(kLeaderboardId);
        if (name && id) ids.emplace(name.value(), id.value());  // emplace keeps the first
    }
}

std::string ZCLeaderboardIds::idFor(const std::string& name) const {
    auto it = ids.find(name);
    return it == ids.end() ? std::string() : it->second;
}
