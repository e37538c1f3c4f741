#include "engine/core/sound/ZCSoundSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/gMainThread.h"
#include "engine/core/sound/ZCSoundDeviceOpening.h"
#include "engine/core/sound/ZCSoundStream.h"
#include "engine/core/sound/ZCSoundStreamMaker.h"
#include "platform/PlatformTime.h"

ZCSoundSystem* gSoundSystem = nullptr;
plat::RecursiveLock gSoundLock;
int gAlSourceCount = 0;

ZCSoundSystem::ZCSoundSystem() {
    // From now on the repository makes its sound entries' streams through the sound output.
    ZISoundMaker::install(&ZCSoundStreamMaker::instance());
}

namespace {

// How much longer than the bound a thread other than the main one waits for the main thread's
// settle before it makes its stream silent (the main thread settles between its frames).
constexpr std::uint32_t kSettleGraceMs = 2000;

}  // namespace

ZCSoundSystem::~ZCSoundSystem() {
    stopAwaiting();
    {
        std::lock_guard<plat::RecursiveLock> hold(gSoundLock);
        // The streams outlive us (their repository entries free them); they must not touch
        // the context once it is gone.
        for (ZCSoundStream* stream : m_streams) {
            stream->detach();
            stream->m_system = nullptr;
        }
        m_streams.clear();
        m_streamCount.store(0, std::memory_order_release);
    }
    if (m_context != nullptr) {
        if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        m_context = nullptr;
    }
    if (m_device != nullptr) {
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
}

int ZCSoundSystem::open() {
    if (m_device != nullptr) return 1;
    m_device = alcOpenDevice(nullptr);
    if (m_device == nullptr) return ZEM::RESULT_ERROR;
    // No source feeds an effect slot, so no voice needs the sends' state (about 0.7 MB of it,
    // set up for every voice with the context).
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    m_context = alcCreateContext(m_device, attributes);
    return finishOpen();
}

int ZCSoundSystem::openLoopback(int frequency) {
    if (m_device != nullptr) return 1;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return ZEM::RESULT_ERROR;
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (openDevice == nullptr) return ZEM::RESULT_ERROR;
    m_device = openDevice(nullptr);
    if (m_device == nullptr) return ZEM::RESULT_ERROR;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT, ALC_FREQUENCY, frequency, 0};
    m_context = alcCreateContext(m_device, attributes);
    return finishOpen();
}

void ZCSoundSystem::awaitDevice(std::shared_ptr<ZCSoundDeviceOpening> opening, std::uint32_t boundMs) {
    std::lock_guard<std::mutex> hold(m_settleLock);
    if (m_opening) m_opening->abandon();
    m_opening = std::move(opening);
    m_openingAnswered = false;
    m_openingSince = plat::millis();
    m_openingBound = boundMs;
}

ZCSoundSystem::Settled ZCSoundSystem::settle(bool wait) {
    std::lock_guard<std::mutex> hold(m_settleLock);
    if (!m_opening) return hasDevice() ? Settled::DEVICE : Settled::NO_DEVICE;
    const std::uint32_t waited = plat::millis() - m_openingSince;
    const std::uint32_t left = waited < m_openingBound ? m_openingBound - waited : 0;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    const ZCSoundDeviceOpening::State state = m_opening->take(wait ? left : 0, device, context);
    if (state == ZCSoundDeviceOpening::State::OPENING && left > 0 && !wait) return Settled::WAITING;
    if (state == ZCSoundDeviceOpening::State::OPENED || state == ZCSoundDeviceOpening::State::FAILED)
        m_openingAnswered = true;
    Settled result = hasDevice() ? Settled::DEVICE : Settled::NO_DEVICE;
    if (state == ZCSoundDeviceOpening::State::OPENED && m_device == nullptr) {
        {
            std::lock_guard<plat::RecursiveLock> sound(gSoundLock);
            m_device = device;
            m_context = context;
        }
        if (finishOpen() == 1) result = Settled::DEVICE;
    } else {
        if (context != nullptr) alcDestroyContext(context);
        if (device != nullptr) alcCloseDevice(device);
    }
    if (result == Settled::NO_DEVICE) m_noDeviceNotice = true;
    endAwaiting();
    return result;
}

void ZCSoundSystem::stopAwaiting() {
    std::lock_guard<std::mutex> hold(m_settleLock);
    endAwaiting();
}

void ZCSoundSystem::endAwaiting() {
    // A device still on its way is closed by its opening thread when it comes.
    if (m_opening) m_opening->abandon();
    m_opening.reset();
    m_settledChanged.notify_all();
}

void ZCSoundSystem::waitUntilSettled() {
    std::unique_lock<std::mutex> hold(m_settleLock);
    if (!m_opening) return;
    if (onMainThread()) {
        hold.unlock();
        settle(true);
        return;
    }
    const std::uint32_t waited = plat::millis() - m_openingSince;
    const std::uint32_t limit = m_openingBound + kSettleGraceMs;
    if (waited >= limit) return;
    m_settledChanged.wait_for(hold, std::chrono::milliseconds(limit - waited), [this] { return !m_opening; });
}

int ZCSoundSystem::finishOpen() {
    m_lastError = alcGetError(m_device);
    if (m_context == nullptr) {
        // A device without a context plays nothing: treat it as no device at all.
        alcCloseDevice(m_device);
        m_device = nullptr;
        return ZEM::RESULT_ERROR;
    }
    {
        // Under the lock: a stream being opened on another thread takes the current context
        // there.
        std::lock_guard<plat::RecursiveLock> hold(gSoundLock);
        alcMakeContextCurrent(m_context);
    }

    const float position[3] = {1.0f, 1.0f, 1.0f};
    const float velocity[3] = {0.0f, 0.0f, 0.0f};
    const float orientation[6] = {1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f};
    std::copy(position, position + 3, m_listenerPosition);
    std::copy(velocity, velocity + 3, m_listenerVelocity);
    std::copy(orientation, orientation + 6, m_listenerOrientation);
    {
        std::lock_guard<plat::RecursiveLock> hold(gSoundLock);
        alListenerfv(AL_POSITION, m_listenerPosition);
        alListenerfv(AL_VELOCITY, m_listenerVelocity);
        alListenerfv(AL_ORIENTATION, m_listenerOrientation);
        // Clear whatever the listener calls left, so the first stream does not take it for
        // an error of its own.
        alGetError();
    }
    m_lastError = alcGetError(m_device);
    m_hasDevice.store(true, std::memory_order_release);
    return 1;
}

bool ZCSoundSystem::renderLoopback(std::int16_t* out, int frames) {
    if (m_device == nullptr) return false;
    static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (render == nullptr) return false;
    render(m_device, out, frames);
    return alcGetError(m_device) == ALC_NO_ERROR;
}

ZCSoundStream* ZCSoundSystem::createSoundStream(const void* data, std::size_t size,
                                                int bufferCount, bool wholeFile) {
    // A stream takes the context that is current when it opens: the device on its way comes
    // first (or is given up on), so that no stream stays silent beside a device that came.
    waitUntilSettled();
    auto* stream = new ZCSoundStream();
    if (stream->open(data, size, bufferCount, wholeFile) != 1) {
        delete stream;
        return nullptr;
    }
    std::lock_guard<plat::RecursiveLock> hold(gSoundLock);
    stream->m_system = this;
    m_streams.push_back(stream);
    m_streamCount.store(m_streams.size(), std::memory_order_release);
    return stream;
}

bool ZCSoundSystem::unlist(ZCSoundStream* stream) {
    auto found = std::find(m_streams.begin(), m_streams.end(), stream);
    if (found == m_streams.end()) return false;
    m_streams.erase(found);
    m_streamCount.store(m_streams.size(), std::memory_order_release);
    stream->m_system = nullptr;
    return true;
}

int ZCSoundSystem::removeStream(ZCSoundStream* stream) {
    std::lock_guard<plat::RecursiveLock> hold(gSoundLock);
    if (stream == nullptr || !unlist(stream)) return ZEM::RESULT_ERROR;
    // Still under the lock, so the audio thread cannot be inside this stream.
    delete stream;
    return 1;
}

void ZCSoundSystem::updateStreams(float frameStep) {
    // Cheap test first, so an idle audio thread does not contend for the lock; the real test
    // is repeated under it.
    if (!hasDevice() || m_streamCount.load(std::memory_order_acquire) == 0) return;
    std::lock_guard<plat::RecursiveLock> hold(gSoundLock);
    // A stream's update may stop it but never takes it out of the list, so indexing is safe.
    for (std::size_t i = 0; i < m_streams.size(); ++i) m_streams[i]->update(frameStep);
}

ZCSoundStream* createSoundStream(const void* data, std::size_t size, int bufferCount, bool wholeFile) {
    if (gSoundSystem == nullptr) return nullptr;
    return gSoundSystem->createSoundStream(data, size, bufferCount, wholeFile);
}
