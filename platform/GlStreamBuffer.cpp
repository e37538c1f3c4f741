#include "platform/GlStreamBuffer.h"

#include <epoxy/gl.h>

#include <cstring>

namespace plat {

namespace {
// Beyond this a region stops growing and only starts over (a caller that never presents).
constexpr std::size_t kLargestRegion = std::size_t{64} << 20;
}  // namespace

void GlStreamBuffer::create() {
    glGenBuffers(1, &m_buffer);
    allocate();
}

void GlStreamBuffer::destroy() {
    if (m_buffer != 0) glDeleteBuffers(1, &m_buffer);
    m_buffer = 0;
}

void GlStreamBuffer::allocate() {
    // Bound to a target no vertex array records, so that no draw state changes.
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_buffer);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(m_regionBytes * m_regions), nullptr, GL_STREAM_DRAW);
    m_used = 0;
    ++m_allocations;
}

std::size_t GlStreamBuffer::write(const void* data, std::size_t bytes, std::size_t alignment) {
    // Aligned in the buffer, not in the region: draws find their records by index from 0.
    auto alignedAt = [&] {
        const std::size_t base = static_cast<std::size_t>(m_region) * m_regionBytes;
        return (base + m_used + alignment - 1) / alignment * alignment;
    };
    std::size_t at = alignedAt();
    if (at + bytes > static_cast<std::size_t>(m_region + 1) * m_regionBytes) {
        // Full: new storage, large enough for this frame from now on. Nothing in it is in use;
        // the draws made so far keep reading the old storage.
        const std::size_t needed = m_used + bytes + alignment;
        while ((m_regionBytes < bytes * 2 || m_regionBytes < needed) && m_regionBytes < kLargestRegion)
            m_regionBytes *= 2;
        if (m_regionBytes < bytes + alignment) m_regionBytes = bytes + alignment;
        allocate();
        at = alignedAt();
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_buffer);
    // Unsynchronised: the region was last read by a frame the queue has already waited for,
    // and this frame's earlier draws read only what lies before `at`.
    void* target = glMapBufferRange(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (target != nullptr) {
        std::memcpy(target, data, bytes);
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    } else {
        glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), data);
    }
    m_used = at + bytes - static_cast<std::size_t>(m_region) * m_regionBytes;
    return at;
}

void GlStreamBuffer::nextFrame() {
    m_region = (m_region + 1) % m_regions;
    m_used = 0;
}

}  // namespace plat
