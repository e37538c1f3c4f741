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
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/RecursiveLock.h"

struct ALCdevice_struct;
struct ALCcontext_struct;
class ZCSoundStream;
class ZCSoundDeviceOpening;

class ZCSoundSystem {
public:
    // At most this many OpenAL sources exist at once; a play beyond it is dropped.
    static constexpr int MAX_SOURCES = 16;

    // Also installs the repository's sound maker (ZCSoundStreamMaker).
    ZCSoundSystem();
    // Gives up the OpenAL objects of every stream still listed, then closes the device (and
    // gives up on one still being opened).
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

    // The device being opened on another thread becomes this system's when settle finds it
    // there. Until then the system has no device, and a stream is made only once that is
    // settled: the main thread settles it itself (waiting up to the bound, `boundMs` from now),
    // any other thread waits for the main thread's settle (a little longer than the bound at
    // most; a stream made after that stays silent).
    void awaitDevice(std::shared_ptr<ZCSoundDeviceOpening> opening, std::uint32_t boundMs);
    enum class Settled { WAITING, DEVICE, NO_DEVICE };
    // Main thread. Takes the awaited device into use when it has opened; gives up on it when it
    // failed or the bound has passed (then it is NO_DEVICE, and takeNoDeviceNotice answers true
    // once). WAITING while neither happened. `wait`: waits for the answer up to the bound.
    // Without an awaited device: DEVICE or NO_DEVICE as the system is.
    Settled settle(bool wait);
    // True once after settle gave up on the awaited device: the player is to be told.
    bool takeNoDeviceNotice() { return m_noDeviceNotice.exchange(false); }
    // Whether the opening answered (a device or none) before it was settled: its thread is
    // done with the library and only returns, so it may be joined.
    bool openingAnswered() const { return m_openingAnswered.load(); }
    // Gives up on the awaited device without a notice (the game is ending); a stream waiting
    // for it is made at once, silent.
    void stopAwaiting();

    bool hasDevice() const { return m_hasDevice.load(std::memory_order_acquire); }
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
    // The main thread's settle has come (or the wait for it is over).
    void waitUntilSettled();
    // Ends the awaiting (m_settleLock held): the waiting threads go on.
    void endAwaiting();

    ALCdevice_struct* m_device = nullptr;
    ALCcontext_struct* m_context = nullptr;
    float m_listenerPosition[3] = {0, 0, 0};
    float m_listenerVelocity[3] = {0, 0, 0};
    float m_listenerOrientation[6] = {0, 0, 0, 0, 0, 0};
    int m_lastError = 0;
    std::vector<ZCSoundStream*> m_streams;
    std::atomic<std::size_t> m_streamCount{0};
    // Set once the device and context are in use (under gSoundLock).
    std::atomic<bool> m_hasDevice{false};

    // The device being opened elsewhere, until settled; guarded by m_settleLock.
    std::mutex m_settleLock;
    std::condition_variable m_settledChanged;
    std::shared_ptr<ZCSoundDeviceOpening> m_opening;
    std::uint32_t m_openingSince = 0;
    std::uint32_t m_openingBound = 0;
    std::atomic<bool> m_noDeviceNotice{false};
    std::atomic<bool> m_openingAnswered{false};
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
