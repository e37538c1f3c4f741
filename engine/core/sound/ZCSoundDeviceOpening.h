#pragma once
// OpenAL's default device being opened on a thread of its own, and handed to the sound system
// once it is there.
//
// Opening the default device can wait without end inside the sound library (a sound server that
// accepts the connection and never answers, an ALSA device whose open blocks on a pipe nobody
// reads), so nothing else ever waits on the opening thread: the sound system takes the device
// when it is there, and gives up on it when it has not come within its bound. A device that
// opens after the sound system gave up is closed again by the opening thread itself.
//
// Shared by the opening thread and the sound system; the last of them to let go frees it. A
// thread that never comes back from the library keeps it, unfreed, to the process's end.
#include <condition_variable>
#include <cstdint>
#include <mutex>

struct ALCdevice_struct;
struct ALCcontext_struct;

class ZCSoundDeviceOpening {
public:
    enum class State {
        OPENING,    // the thread is inside the library
        OPENED,     // device and context are there, not taken yet
        FAILED,     // no device (or no context on it)
        TAKEN,      // the sound system has them
        ABANDONED,  // nobody takes them any more: the thread closes what it opens
    };

    ZCSoundDeviceOpening() = default;
    ZCSoundDeviceOpening(const ZCSoundDeviceOpening&) = delete;
    ZCSoundDeviceOpening& operator=(const ZCSoundDeviceOpening&) = delete;

    // The opening thread's function. `holder` is a `new std::shared_ptr<ZCSoundDeviceOpening>`,
    // which it deletes when it is done. 0.
    static int run(void* holder);
    // Opens the default device and its context on the calling thread, then hands them over,
    // or closes them when the opening was abandoned meanwhile.
    void open();

    // The state, with the device and context handed over when it is OPENED (they are the
    // caller's then, and the state TAKEN). Waits at most `waitMs` for the thread's answer.
    State take(std::uint32_t waitMs, ALCdevice_struct*& device, ALCcontext_struct*& context);
    // Nobody will take the device any more: one handed over and not taken is closed now, one
    // that opens later is closed by the opening thread.
    void abandon();

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    State m_state = State::OPENING;
    ALCdevice_struct* m_device = nullptr;
    ALCcontext_struct* m_context = nullptr;
};
