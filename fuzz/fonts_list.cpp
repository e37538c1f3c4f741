// Fonts lists as the game loads them: the list is a file of a folder or zip group naming fonts
// of the shipped content (or nothing that exists); the registry loads it, and every element of
// the list is read as a font style and, when it finds a font, draws a text. A list naming a
// description that does not exist stops the game by design (fatalLoadError), so such lists end
// before the registry.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/resources/ZCRepository.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "engine/graphics/fonts/ZCFontStyle.h"
#include "fuzz/FuzzResources.h"

namespace {

// Whether every font the list would register has a description that parses.
bool descriptionsExist(const pugi::xml_document& list) {
    for (pugi::xml_node font : list.child("fonts").children()) {
        if (!font.attribute("name") || !font.attribute("texture") || !font.attribute("xml")) continue;
        pugi::xml_document* description = acquireXml(font.attribute("xml").value());
        if (!description) return false;
        releaseXml(description);
    }
    return true;
}

void styleEveryElement(pugi::xml_node node, const ZCFontRegistry& registry, int& budget) {
    for (pugi::xml_node element : node.children()) {
        if (element.type() != pugi::node_element || --budget < 0) return;
        ZCFontStyle style;
        if (style.load(element, &registry)) {
            style.font->setAlignment(style.hotSpot);
            style.font->drawText(100, 50, L"%s", L"Fonts 0123 \u00e9");
        }
        styleEveryElement(element, registry, budget);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument("fonts.xml", data, size, [](pugi::xml_document& list) {
        if (!descriptionsExist(list)) return;
        ZCFontRegistry registry;
        registry.load("in fonts.xml");
        int budget = 64;
        styleEveryElement(list, registry, budget);
        registry.releaseTextures();
    });
    return 0;
}
