#pragma once
// What the resource repository needs of the renderer to hold textures: the default texture,
// a texture made from an image held in memory, and giving a texture back. The renderer (or an
// adapter over it) installs itself at start-up; until then texture look-ups answer null.
#include <cstddef>

namespace ZEM {
struct ZS_TEXTURE;
}

class ZITextureMaker {
public:
    virtual ~ZITextureMaker() = default;

    // The texture every failed look-up answers with.
    virtual ZEM::ZS_TEXTURE* defaultTexture() = 0;
    // A texture decoded from `size` bytes of an image file; the default texture when the bytes
    // are no image.
    virtual ZEM::ZS_TEXTURE* textureFromMemory(const void* data, std::size_t size) = 0;
    // Frees a texture made by textureFromMemory; the default texture is kept.
    virtual void releaseTexture(ZEM::ZS_TEXTURE* texture) = 0;

    // The maker the repository uses; null when none is installed.
    static ZITextureMaker* installed();
    static void install(ZITextureMaker* maker);
};
