#pragma once
// A GL buffer that draws stream through, the way a dynamic Direct3D buffer is locked: each
// write is appended behind the frame's earlier ones without waiting for the GPU, and a part is
// written again only when the GPU is done with it. The buffer holds one region per frame that
// may be queued (see GlFrameQueue) plus the one being built, used in turn from frame to frame;
// a region is only reused after the frame queue has waited for the frame that used it last.
// When a frame needs more than its region holds, the buffer starts over in new storage twice
// the size (the old one stays alive for the draws that read it), so after the first frames
// no write allocates. The GL context must be current for every call.
#include <cstddef>

namespace plat {

class GlStreamBuffer {
public:
    // `regions`: the frames the queue may hold plus one. `regionBytes`: the first size.
    GlStreamBuffer(std::size_t regionBytes, int regions) : m_regionBytes(regionBytes), m_regions(regions) {}
    // Makes the GL buffer (0 until then).
    void create();
    void destroy();
    unsigned name() const { return m_buffer; }

    // Copies `bytes` to the current region, at an offset that is a multiple of `alignment`, and
    // answers the offset in the buffer.
    std::size_t write(const void* data, std::size_t bytes, std::size_t alignment);
    // The next frame writes to the next region.
    void nextFrame();

    std::size_t regionBytes() const { return m_regionBytes; }
    // How many times storage was made (creation included).
    int allocations() const { return m_allocations; }

private:
    void allocate();

    unsigned m_buffer = 0;
    std::size_t m_regionBytes;
    int m_regions;
    int m_region = 0;
    std::size_t m_used = 0;  // bytes of the current region written this frame
    int m_allocations = 0;
};

}  // namespace plat
