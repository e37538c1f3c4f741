#pragma once
// The sound output: the OpenAL device and context, the listener and the list of live streams.
//
// One instance, gSoundSystem, made by the engine at start-up. Without a sound device (open
// answers -1) everything still works and stays silent: streams are made and decoded, playing
// them does nothing. The audio thread calls updateStreams every 10 ms; every change of the
// stream list and every OpenAL call of a stream, on any thread, happens under gSoundLock.
//
// Ownership: the list holds the streams but does not free them when the system goes away;
// their repository entries do, through removeStream (or by deleting the stream, which takes it
// out of the list first).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/RecursiveLock.h"

struct ALCdevice_struct;
struct ALCcontext_struct;
class ZCSoundStream;

class ZCSoundSystem {
public:
    // At most this many OpenAL sources exist at once; a play beyond it is dropped.
    static constexpr int MAX_SOURCES = 16;

    // Also installs the repository's sound maker (ZCSoundStreamMaker).
    ZCSoundSystem();
    // Gives up the OpenAL objects of every stream still listed, then closes the device.
    ~ZCSoundSystem();
    ZCSoundSystem(const ZCSoundSystem&) = delete;
    ZCSoundSystem& operator=(const ZCSoundSystem&) = delete;

    // Opens the default device and makes its context current: 1, or -1 without a device.
    int open();
    // Opens OpenAL's loopback device instead, mixing 16-bit mono at `frequency` into memory
    // when renderLoopback asks for it (tests, offline rendering): 1, or -1 when unavailable.
    int openLoopback(int frequency);
    // Mixes `frames` samples of the loopback device into `out`. False without one.
    bool renderLoopback(std::int16_t* out, int frames);

    bool hasDevice() const { return m_device != nullptr; }
    int lastError() const { return m_lastError; }

    // A new stream over `data` (not copied): opened, then listed. Null when the decoder
    // rejects the data.
    ZCSoundStream* createSoundStream(const void* data, std::size_t size, int bufferCount,
                                     bool wholeFile);
    // 1 when the stream was listed (it is taken out of the list and deleted), -1 otherwise.
    int removeStream(ZCSoundStream* stream);
    // The audio thread's round: with a device and a non-empty list, every stream's update in
    // list order, under gSoundLock. `frameStep` is the main loop's step in seconds.
    void updateStreams(float frameStep);

    std::size_t streamCount() const { return m_streamCount.load(std::memory_order_acquire); }

private:
    friend class ZCSoundStream;
    // Takes a stream out of the list, if it is there (lock held by the caller).
    bool unlist(ZCSoundStream* stream);
    int finishOpen();

    ALCdevice_struct* m_device = nullptr;
    ALCcontext_struct* m_context = nullptr;
    float m_listenerPosition[3] = {0, 0, 0};
    float m_listenerVelocity[3] = {0, 0, 0};
    float m_listenerOrientation[6] = {0, 0, 0, 0, 0, 0};
    int m_lastError = 0;
    std::vector<ZCSoundStream*> m_streams;
    std::atomic<std::size_t> m_streamCount{0};
};

// The engine's sound system; null before start-up and after shutdown.
extern ZCSoundSystem* gSoundSystem;
// Guards the stream list and every OpenAL call of the sound output. Recursive: a stop inside an
// update or a play takes it again on the same thread.
extern plat::RecursiveLock gSoundLock;
// OpenAL sources that exist (under gSoundLock); at most ZCSoundSystem::MAX_SOURCES.
extern int gAlSourceCount;

// gSoundSystem's createSoundStream; null when there is no sound system.
ZCSoundStream* createSoundStream(const void* data, std::size_t size, int bufferCount, bool wholeFile);
