/*
 * Builds the fonts named by an XML list and owns them through raw pointers in a map. Each complete
 * list entry becomes one font, which holds a counted reference to its page texture unless that is
 * the default one. The destructor deletes the fonts but gives no texture back, so releaseTextures
 * has to run first, while the renderer still exists.
 */
#include "engine/graphics/fonts/ZCFontRegistry.h"

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/rendering/ZCRenderer.h"

ZCFontRegistry::~ZCFontRegistry() {
    for (auto& entry : m_fonts) delete entry.second;
}

bool ZCFontRegistry::load(const std::string& reference) {
    if (!gRepository || !gActiveRenderer) return false;
    pugi::xml_document* doc = acquireXml(reference);
    if (!doc) return false;
    bool ok = false;
    if (pugi::xml_node fonts = doc->child("fonts")) {
        for (pugi::xml_node f = fonts.first_child(); f; f = f.next_sibling()) {
            if (f.type() != pugi::node_element) continue;
            const pugi::xml_attribute name = f.attribute("name");
            const pugi::xml_attribute texture = f.attribute("texture");
            const pugi::xml_attribute xml = f.attribute("xml");
            if (!name || !texture || !xml) continue;
            // The first font of a name wins. Registering it again would overwrite the only owning
            // pointer and leak the earlier font.
            if (m_fonts.count(name.value())) continue;
            registerFont(name.value(), texture.value(), xml.value());
        }
        ok = true;
    }
    releaseXml(doc);
    return ok;
}

void ZCFontRegistry::registerFont(const std::string& name, const std::string& texture, const std::string& xml) {
    pugi::xml_document* description = acquireXml(xml);
    // This call does not return, so the description is not null below.
    if (!description) fatalLoadError(xml.c_str());
    ZCResource* entry = gRepository->find(texture);
    ZEM::ZS_TEXTURE* page = getResourceTexture(entry);
    // Counted once per font: two fonts on one page hold two references. The default texture is not
    // counted, and releaseTextures skips it in the same way.
    if (entry && page != gActiveRenderer->defaultTexture()) ++entry->refCount;
    else reportMissingContent(texture, "font texture of \"" + name + "\" missing or unreadable; its labels draw with the default texture");
    ZCFont* font = new ZCFont();
    font->load(description->document_element(), page, 600);
    // The font has copied its glyphs and metrics by now and keeps no node of the document.
    releaseXml(description);
    m_fonts[name] = font;
}

void ZCFontRegistry::releaseTextures() {
    for (auto& entry : m_fonts) {
        ZEM::ZS_TEXTURE* texture = entry.second->texture();
        if (!texture || texture == gActiveRenderer->defaultTexture()) continue;
        if (gRepository) ::releaseTexture(texture);
        // The font no longer holds the texture: it would draw with the default one.
        entry.second->setTexture(gActiveRenderer->defaultTexture());
    }
    collectResources();
}

ZCFont* ZCFontRegistry::find(const std::string& name) const {
    const auto it = m_fonts.find(name);
    return it == m_fonts.end() ? nullptr : it->second;
}
