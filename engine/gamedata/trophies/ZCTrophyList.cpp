/*
 * Owns the trophies and passes a value reported to update() on to the trophy of that name, then to
 * the dispatcher if it unlocked. Loading has to come first, as an empty list answers false to
 * every name.
 */
#include "engine/gamedata/trophies/ZCTrophyList.h"

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/core/events/gDispatcher.h"

namespace {

const char* const kTrophies = "trophies";

}  // namespace

bool ZCTrophyList::load(const std::string& fileName) {
    pugi::xml_document* document = acquireXml(fileName);
    if (document == nullptr) fatalLoadError(fileName);
    loadDocument(*document);
    releaseXml(document);
    return true;
}

void ZCTrophyList::loadDocument(const pugi::xml_node& document) {
    for (pugi::xml_node element : document.child(kTrophies).children()) {
        if (element.type() != pugi::node_element) continue;
        // Held by pointer, so a G_TROPHY* from find() or in a posted event stays valid when the
        // vector grows.
        trophies.push_back(std::make_unique<ZEM::G_TROPHY>());
        trophies.back()->load(element);
    }
}

ZEM::G_TROPHY* ZCTrophyList::find(const std::string& name) const {
    for (const std::unique_ptr<ZEM::G_TROPHY>& trophy : trophies)
        if (trophy->name == name) return trophy.get();
    return nullptr;
}

bool ZCTrophyList::update(const std::string& name, const ZS_TROPHY_VALUE& value) {
    ZEM::G_TROPHY* trophy = find(name);
    if (trophy == nullptr) return false;
    const bool unlockedNow = trophy->evaluate(value);
    // A trophy unlocked while no dispatcher is set is not posted later, since evaluate() answers
    // false from then on.
    if (unlockedNow && dispatcher != nullptr) dispatcher->postTrophy(trophy);
    return unlockedNow;
}
