#include "engine/core/sound/ZCSoundDeviceOpening.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <chrono>
#include <memory>

namespace {

void closeDevice(ALCdevice* device, ALCcontext* context) {
    if (context != nullptr) alcDestroyContext(context);
    if (device != nullptr) alcCloseDevice(device);
}

}  // namespace

int ZCSoundDeviceOpening::run(void* holder) {
    std::unique_ptr<std::shared_ptr<ZCSoundDeviceOpening>> opening(static_cast<std::shared_ptr<ZCSoundDeviceOpening>*>(holder));
    (*opening)->open();
    return 0;
}

void ZCSoundDeviceOpening::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = nullptr;
    if (device != nullptr) {
        // No source feeds an effect slot, so no voice needs the sends' state (about 0.7 MB of
        // it, set up for every voice with the context).
        const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
        context = alcCreateContext(device, attributes);
        // A device without a context plays nothing: it counts as no device at all.
        if (context == nullptr) {
            alcCloseDevice(device);
            device = nullptr;
        }
    }
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_state == State::OPENING) {
            m_device = device;
            m_context = context;
            m_state = device != nullptr ? State::OPENED : State::FAILED;
            m_changed.notify_all();
            return;
        }
    }
    // Given up on while the library had it: what came is nobody's.
    closeDevice(device, context);
}

ZCSoundDeviceOpening::State ZCSoundDeviceOpening::take(std::uint32_t waitMs, ALCdevice*& device,
                                                       ALCcontext*& context) {
    std::unique_lock<std::mutex> hold(m_lock);
    if (waitMs > 0)
        m_changed.wait_for(hold, std::chrono::milliseconds(waitMs), [this] { return m_state != State::OPENING; });
    if (m_state == State::OPENED) {
        device = m_device;
        context = m_context;
        m_device = nullptr;
        m_context = nullptr;
        m_state = State::TAKEN;
        return State::OPENED;
    }
    return m_state;
}

void ZCSoundDeviceOpening::abandon() {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        device = m_device;
        context = m_context;
        m_device = nullptr;
        m_context = nullptr;
        if (m_state == State::OPENING || m_state == State::OPENED) m_state = State::ABANDONED;
        m_changed.notify_all();
    }
    closeDevice(device, context);
}
