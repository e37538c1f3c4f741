/*
 * Ties widgets to the repository, the renderer and the input state. A widget acquires a texture by
 * name, draws it through a quad and gives it back by unbinding, which leaves the default texture
 * as the mark that a later rebind may acquire again. Font and strip builders go through the same
 * acquire step, so their textures are counted alike.
 */
#include "engine/gui/base/GuiMechanics.h"

#include <pugixml.hpp>

#include <cmath>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/gMainThread.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/rendering/ZCRenderer.h"

ZEM::ZS_TEXTURE* guiDefaultTexture() { return gActiveRenderer ? gActiveRenderer->defaultTexture() : nullptr; }

ZEM::ZS_TEXTURE* acquireGuiTexture(const std::string& name) { return ZEM::acquireNamedTexture(name); }

void rebindGuiTexture(ZEM::ZC_QUAD* quad, const std::string& name) {
    if (quad != nullptr && quad->texture == guiDefaultTexture()) quad->bindTexture(acquireGuiTexture(name));
}

void unbindGuiTexture(ZEM::ZC_QUAD* quad) {
    // The default texture carries no reference, so it must not reach releaseTexture; this also
    // makes a second unbind do nothing.
    if (quad == nullptr || quad->texture == nullptr || quad->texture == guiDefaultTexture()) return;
    releaseTexture(quad->texture);
    quad->bindTexture(guiDefaultTexture());
}

std::uint8_t alphaByte(float alpha) {
    if (alpha >= 1.0f) return 255;
    // Written as a negation because NaN fails both comparisons and must not reach the cast below.
    if (!(alpha > 0.0f)) return 0;
    return static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
}

void applyAlphaByte(ZEM::ZC_MESH* mesh, float alpha) {
    if (mesh == nullptr || mesh->vertices == nullptr) return;
    // Alpha 0.5 gives 127.5 + 0.5 = 128, so colour 0xFF112233 becomes 0x80112233 with its RGB
    // kept.
    const std::uint32_t top = static_cast<std::uint32_t>(alphaByte(alpha)) << 24;
    for (int i = 0; i < mesh->vertexCount; ++i)
        mesh->vertices[i].color = (mesh->vertices[i].color & 0x00ffffffu) | top;
}

float sqrtFloat(float value) { return static_cast<float>(std::sqrt(static_cast<double>(value))); }

bool leftButtonIs(std::uint8_t state) { return gGuiInput != nullptr && gGuiInput->keys[1] == state; }

bool readGuiCursor(float& x, float& y) {
    // Widgets built on the loading thread keep their last pointer position: the main thread is
    // writing the pointer while they are built.
    if (gGuiInput == nullptr || !onMainThread()) return false;
    x = static_cast<float>(gGuiInput->mouse.x);
    y = static_cast<float>(gGuiInput->mouse.y);
    return true;
}

ZEM::ZC_QUAD* createGuiQuad(ZEM::ZS_TEXTURE* texture, ZEM::ZS_TRANSFORM3* transform) {
    auto* quad = new ZEM::ZC_QUAD(texture, transform);
    // Construction can leave the transform unset, so it is attached here before anyone places the
    // quad.
    if (quad->transform == nullptr) quad->setTransform(transform);
    return quad;
}

ZCBitmapFont* createGuiBitmapFont(const std::string& descriptionName, const std::string& textureName, std::uint32_t argb) {
    pugi::xml_document* description = acquireXml(descriptionName);
    if (description == nullptr) {
        reportMissingContent(descriptionName, "font description missing or unreadable; its boxes draw no text");
        return nullptr;
    }
    auto* font = new ZCBitmapFont(description->child("font"), acquireGuiTexture(textureName));
    font->quad()->setColor(argb);
    // The description is needed only while the font is built; this pairs with the acquireXml
    // above.
    releaseXml(description);
    return font;
}

ZEM::ZC_QUAD* createStripQuad(const std::string& name, ZEM::ZS_TRANSFORM3* transform, int frames, int frame) {
    ZEM::ZS_TEXTURE* texture = acquireGuiTexture(name);
    ZEM::ZC_QUAD* quad = createGuiQuad(texture, transform);
    // A 256 x 32 strip of 4 frames gives a 64 x 32 quad; `frames` must not be 0.
    if (texture != nullptr) quad->setSize(static_cast<float>(texture->width) / frames, static_cast<float>(texture->height));
    quad->setHotSpot(0.0f, 0.0f, ZEM::HS_MID);
    quad->selectFrame(frames, frame);
    return quad;
}
