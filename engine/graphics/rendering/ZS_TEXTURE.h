#pragma once
// A texture of the renderer: the device texture and its size. Made and destroyed only by the
// renderer; width and height are the size it was created with, or a loaded image's own size.
namespace plat {
struct GpuTexture;
}

namespace ZEM {

struct ZS_TEXTURE {
    plat::GpuTexture* deviceTexture = nullptr;
    int width = 0;
    int height = 0;
};

}  // namespace ZEM
