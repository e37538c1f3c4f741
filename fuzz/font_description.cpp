// BMFont-style font descriptions: parsed as the repository parses XML, loaded by both font
// classes against a page texture record, and a text laid out with them (no renderer: the
// layout runs, nothing is submitted).
#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/fonts/ZCBitmapFont.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/fonts/ZS_FONT_DESCRIPTION.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZEM::ZS_FONT_DESCRIPTION description;
    description.read(document.document_element());

    ZEM::ZS_TEXTURE page;
    page.width = 64;
    page.height = 32;
    const wchar_t* text = L"AVA? |x\n\u00e9\u4e2d\n";
    ZCFont font;
    font.load(document.child("font"), &page, 40);
    for (int hotSpot = ZEM::HS_UL; hotSpot <= ZEM::HS_DR; hotSpot += 4) {
        font.setAlignment(hotSpot);
        font.measureLine(text);
        font.drawText(10, 20, L"%s", text);
    }
    ZCBitmapFont bitmap(document.child("font"), &page);
    bitmap.setAlignment(ZEM::HS_MID);
    bitmap.measureLine(text);
    bitmap.drawFormat(10, 20, L"%s", text);
    return 0;
}
