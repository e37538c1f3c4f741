#pragma once
// Bounds how far the CPU may run ahead of the GPU: after every presented frame a fence goes into
// the command stream, and once more than `depth` frames are queued the oldest one is waited for.
// Without it a driver that never blocks at the buffer swap (Mesa's software rasteriser off
// screen) queues frames without end: memory grows and the CPU's figures stop meaning anything.
// The GL context the fences were made in must be current for every call.
#include <deque>

namespace plat {

class GlFrameQueue {
public:
    // Frames that may wait on the GPU, as Direct3D 9 allows by default.
    static constexpr int kFrameLatency = 3;

    explicit GlFrameQueue(int depth = kFrameLatency) : m_depth(depth) {}
    // Deletes the fences still held; the context must still be current.
    void clear();

    // Called right after the buffer swap.
    void framePresented();
    // Waits until the GPU has finished every command given so far.
    void drain();

    int queuedFrames() const { return static_cast<int>(m_fences.size()); }

private:
    int m_depth;
    std::deque<void*> m_fences;  // GLsync objects, oldest first
};

}  // namespace plat
