#pragma once
// The screen area a draw covers: the pixels of the back buffer its triangles fall on, each
// triangle counted whole (so overlapping triangles count twice), as the rasteriser fills them.
// Devices sum it per frame when asked, to show how often a frame paints the screen over.
#include <cstdint>

#include "platform/GpuDevice.h"

namespace plat {

// Pixels of a `width` x `height` back buffer covered by the triangles of one draw (Mesh layout,
// Triangles; any other draw covers nothing), positions taken through world x view x projection
// and clipped to the back buffer.
double coveredPixels(const GpuMatrix& world, const GpuMatrix& view, const GpuMatrix& projection, int width,
                     int height, GpuLayout layout, const void* vertices, int vertexCount,
                     const std::uint16_t* indices, int indexCount, GpuPrimitive primitive, int primitiveCount);

}  // namespace plat
