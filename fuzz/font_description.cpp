// BMFont-style font descriptions as the game loads them: the description is a file of a folder
// or zip group, named with a shipped page texture by a fonts list beside it; the registry loads
// the list, a style element finds the font, which draws a text through the renderer at several
// alignments; the older bitmap font reads the same description.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/fonts/ZCBitmapFont.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "engine/graphics/fonts/ZCFontStyle.h"
#include "engine/graphics/fonts/ZS_FONT_DESCRIPTION.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "fuzz/FuzzResources.h"

namespace {

const char kList[] = "<fonts><font name=\"f\" texture=\"data/share/font small.png\" xml=\"in in.xml\"/></fonts>";
const wchar_t kText[] = L"AVA? |x\n\u00e9\u4e2d\n";

void drawWithTheRegistry() {
    ZCFontRegistry registry;
    registry.load("in fonts.xml");
    pugi::xml_document styles;
    styles.load_string("<s fntName=\"f\" fntColor=\"ff80ff00\" fntHotSpot=\"HS_DR\"/>");
    ZCFontStyle style;
    if (style.load(styles.first_child(), &registry)) {
        for (int hotSpot = ZEM::HS_UL; hotSpot <= ZEM::HS_DR; hotSpot += 4) {
            style.font->setAlignment(hotSpot);
            style.font->measureLine(kText);
            style.font->drawText(10, 20, L"%s", kText);
        }
    }
    registry.releaseTextures();
}

void drawWithTheBitmapFont(const pugi::xml_document& description) {
    ZCResource* page = gRepository->find("data/share/font small.png");
    ZEM::ZS_TEXTURE* texture = getResourceTexture(page);
    if (texture != gActiveRenderer->defaultTexture()) ++page->refCount;
    {
        ZCBitmapFont bitmap(description.child("font"), texture);
        bitmap.setAlignment(ZEM::HS_MID);
        bitmap.measureLine(kText);
        bitmap.drawFormat(10, 20, L"%s", kText);
    }
    releaseTexture(texture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources& world = zfuzz::FuzzResources::get();
    for (zfuzz::Carrier carrier : zfuzz::ALL_CARRIERS) {
        world.place(carrier, "in",
                    {{"in.xml", data, size}, {"fonts.xml", reinterpret_cast<const uint8_t*>(kList), sizeof kList - 1}});
        // A description that cannot be read stops the game by design (fatalLoadError): the
        // registry sees only those that parse.
        if (pugi::xml_document* description = acquireXml("in in.xml")) {
            ZEM::ZS_FONT_DESCRIPTION read;
            read.read(description->document_element());
            drawWithTheBitmapFont(*description);
            releaseXml(description);
            drawWithTheRegistry();
        }
        world.clear();
    }
    return 0;
}
