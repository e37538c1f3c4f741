#include "engine/gamedata/cursor/ZCCursor.h"

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZE_HOT_SPOT.h"

namespace {

const char* const kFile = "file";

}  // namespace

bool ZCCursor::load(const std::string& resourceName) {
    pugi::xml_document* document = acquireXml(resourceName);
    if (document == nullptr) return false;
    loadRoot(document->document_element());
    releaseXml(document);
    return true;
}

void ZCCursor::loadRoot(const pugi::xml_node& root) {
    const std::string textureName = root.child(kFile).text().get();
    if (sprite)
        sprite->setTextureName(textureName);
    else
        sprite = std::make_unique<ZEM::G_SPRITE>(textureName);
    // The anchor is kept by the sprite, so the pivot stays at the top-left corner when the game
    // takes the texture later (a plain setHotSpot would give way to the centre then).
    sprite->setAnchor(ZEM::HS_UL);
}
