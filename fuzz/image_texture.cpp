// Image files as the game loads textures: a file of a folder group or a zip member made into a
// texture by the renderer on the recording device (the header read first and its size checked,
// then decoded), drawn by a sprite naming it, and given back; and the same file loaded by path.
// A texture that loads must fit the device and the decoder's pixel budget.
#include <cstdint>

#include "engine/core/resources/ZCRepository.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "fuzz/FuzzResources.h"
#include "platform/GpuImage.h"

namespace {

void checkSize(const ZEM::ZS_TEXTURE* texture) {
    if (texture == gActiveRenderer->defaultTexture()) return;
    if (texture->width < 1 || texture->height < 1 || texture->width > 16384 || texture->height > 16384 ||
        int64_t(texture->width) * texture->height > plat::MAX_IMAGE_PIXELS)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources& world = zfuzz::FuzzResources::get();
    for (zfuzz::Carrier carrier : {zfuzz::Carrier::FILE, zfuzz::Carrier::ZIP_MEMBER}) {
        world.place(carrier, "in", {{"in.png", data, size}});
        checkSize(getResourceTexture(gRepository->find("in in.png")));
        {
            ZEM::G_SPRITE sprite("in in.png");
            sprite.acquireTexture();
            sprite.draw();
        }
        if (carrier == zfuzz::Carrier::FILE) {
            ZEM::ZS_TEXTURE* byPath = world.renderer().loadTexture(world.folder() + "in/in.png");
            checkSize(byPath);
            world.renderer().releaseTexture(byPath);
        }
        world.clear();
    }
    return 0;
}
