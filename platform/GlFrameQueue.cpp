#include "platform/GlFrameQueue.h"

#include <epoxy/gl.h>

namespace plat {

namespace {

void waitAndDelete(void* fence) {
    GLsync sync = static_cast<GLsync>(fence);
    // One second per wait, again until signalled: the flush bit makes sure the fence is on its
    // way to the GPU, so the wait cannot hang on commands that were never sent.
    while (glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(sync);
}

}  // namespace

void GlFrameQueue::clear() {
    for (void* fence : m_fences) glDeleteSync(static_cast<GLsync>(fence));
    m_fences.clear();
}

void GlFrameQueue::framePresented() {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (fence != nullptr) m_fences.push_back(fence);
    while (static_cast<int>(m_fences.size()) > m_depth) {
        waitAndDelete(m_fences.front());
        m_fences.pop_front();
    }
}

void GlFrameQueue::drain() {
    while (!m_fences.empty()) {
        waitAndDelete(m_fences.front());
        m_fences.pop_front();
    }
    glFinish();
}

}  // namespace plat
