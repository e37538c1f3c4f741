/*
 * The code shows a string through a bitmap font that hangs on the widget's transform. The label
 * starts with the default texture; loadResources reads the glyph description once and fetches the
 * page texture, and unloadResources gives back only that texture. The loaded flag therefore stays
 * set across an unload, and the next load just swaps the texture in again.
 */
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"

#include <pugixml.hpp>

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

ZC_GUI_WLABEL::ZC_GUI_WLABEL(int id, const std::string& descriptionName, const std::string& textureName,
                             const std::wstring& value)
    : ZC_GUI_OBJECT(id), text(value), fontDescriptionName(descriptionName), fontTextureName(textureName) {
    kind = GUI_KIND_WLABEL;
    font.transform().parent = transform;
    font.setTexture(guiDefaultTexture());
}

ZC_GUI_WLABEL::~ZC_GUI_WLABEL() = default;

void ZC_GUI_WLABEL::draw() {
    if (!visible) return;
    if (maxWidth > 0.0f) {
        const int width = font.measureLine(text.c_str());
        const float scale = width > maxWidth ? maxWidth / static_cast<float>(width) : 1.0f;
        font.transform().scale = {scale, scale, 1.0f};
    }
    font.drawText(0.0f, 0.0f, L"%s", text);
}

void ZC_GUI_WLABEL::loadResources() {
    if (loaded) {
        // The glyph data survived the unload, so only a label back on the default texture needs
        // anything.
        if (font.texture() == guiDefaultTexture()) font.setTexture(acquireGuiTexture(fontTextureName));
        return;
    }
    pugi::xml_document* description = acquireXml(fontDescriptionName);
    if (description == nullptr) {
        // Tried again at every load, told once per file.
        reportMissingContent(fontDescriptionName, "font description missing or unreadable; its labels draw no text");
        return;
    }
    ZS_TEXTURE* texture = acquireGuiTexture(fontTextureName);
    loaded = true;
    // The font keeps the colour and the alignment the description of the label gave it.
    const std::uint32_t color = font.color();
    const int alignment = font.alignment();
    font.load(description->document_element(), texture, static_cast<int>(text.size()) + 1);
    font.setColor(color);
    font.setAlignment(alignment);
    // Applied after the font is loaded, so that the description's line height does not replace it.
    if (lineHeightOverride != 0) font.setLineHeight(static_cast<int>(lineHeightOverride));
    releaseXml(description);
}

void ZC_GUI_WLABEL::unloadResources() {
    ZS_TEXTURE* texture = font.texture();
    // Only a texture taken by a load is released; a second unload finds the default one and stops.
    if (texture == nullptr || texture == guiDefaultTexture()) return;
    releaseTexture(texture);
    font.setTexture(guiDefaultTexture());
}

void ZC_GUI_WLABEL::onAlphaChanged(float value) {
    // The low 24 bits are kept and the alpha byte goes into the top 8: colour 0xff336699 with
    // alpha byte 0x80 becomes 0x80336699.
    font.setColor((font.color() & 0x00ffffffu) | (static_cast<std::uint32_t>(alphaByte(value)) << 24));
}

void ZC_GUI_WLABEL::setText(const std::string& utf8) {
    text = utf8ToWide(utf8);
    font.reserve(static_cast<int>(text.size()));
}

}  // namespace ZEM
