// Sprite elements as window, GUI and gameplay files hold them: the root of a file of a folder or
// zip group and its first children, each read as a sprite, an animated sprite, a nine-part frame
// and an automatic transform, with textures from the shipped images; drawn through the
// renderer, copied, and the animations stepped for two seconds of frames.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/geometry/ZS_TRANSFORM3_AUTO.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/drawables/ZCSpriteFrame.h"
#include "engine/graphics/drawables/ZS_ANIMATION_DESCRIPTION.h"
#include "engine/graphics/drawables/ZS_SPRITE_DESCRIPTION.h"
#include "fuzz/FuzzResources.h"

namespace {

constexpr int kElementsPerInput = 8;

void sprite(pugi::xml_node element) {
    ZEM::ZS_SPRITE_DESCRIPTION description;
    description.read(element);
    ZEM::G_SPRITE sprite(element);
    sprite.acquireTexture();
    sprite.draw();
    sprite.containsCursor();
    ZEM::G_SPRITE copy(sprite);
    copy.tileTexCoords();
    copy.draw();
    copy = sprite;
    copy.setTextureName("data/share/image/gui button.png");
    copy.draw();
}

void animation(pugi::xml_node element) {
    ZEM::ZS_ANIMATION_DESCRIPTION description;
    description.read(element);
    ZEM::G_ANIMATION animation;
    animation.load(element);
    animation.acquireTexture();
    animation.setPlaying(true);
    gAppCallbacks.frameDelta = 1.0f / 30;
    for (int i = 0; i < 60; ++i) {
        animation.update();
        animation.draw();
    }
    ZEM::G_ANIMATION copy(animation);
    copy.setFrame(-3);
    copy.setFrame(animation.frame() + 7);
    copy.update();
    copy.draw();
}

void frame(pugi::xml_node element, const ZEM::ZS_SPRITE_DESCRIPTION& size) {
    ZCSpriteFrame frame;
    frame.load(element);
    frame.attachParts();
    if (size.size) frame.setSize((*size.size)[0], (*size.size)[1]);
    frame.prepare();
    frame.draw();
}

void readAll(pugi::xml_node element) {
    sprite(element);
    animation(element);
    ZEM::ZS_SPRITE_DESCRIPTION description;
    description.read(element);
    frame(element, description);
    ZEM::ZS_TRANSFORM3_AUTO transform;
    transform.load(element, 1024, 768);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument("in.xml", data, size, [](pugi::xml_document& document) {
        pugi::xml_node root = document.document_element();
        readAll(root);
        int count = 0;
        for (pugi::xml_node child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            if (++count > kElementsPerInput) break;
            readAll(child);
        }
    });
    return 0;
}
