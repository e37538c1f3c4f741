// The sound system with a real OpenAL device: none at all, the wave-file back-end (what a
// player would hear, end to end, with an audio thread), and many threads at once.
#include "engine/core/sound/ZCSoundSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/sound/ZCSoundStream.h"
#include "platform/PlatformTime.h"
#include "platform/ThreadRecord.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/SoundProbe.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TimeLimits.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The audio thread as the engine runs it: a round every 10 ms until asked to stop.
struct AudioThread {
    explicit AudioThread(ZCSoundSystem& system) : system(system), record(run, this) {}
    ~AudioThread() {
        stop = true;
        record.join();
    }
    static int run(void* self) {
        auto* me = static_cast<AudioThread*>(self);
        while (!me->stop) {
            me->system.updateStreams(0.01f);
            plat::sleepMs(10);
        }
        return 0;
    }
    ZCSoundSystem& system;
    std::atomic<bool> stop{false};
    plat::ThreadRecord record;
};

// OpenAL reads its configuration once per process, so tests that pick a back-end run in a
// child process of their own.
class SoundDeviceTest : public ztest::ChildProcessTest {};

using ztest::sharedTempDir;

void runWithoutDevice(const std::string& config) {
    setenv("ALSOFT_CONF", config.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    ZCSoundSystem system;
    gSoundSystem = &system;
    CHILD_CHECK(system.open() == -1);
    CHILD_CHECK(!system.hasDevice());
    const Bytes bytes = ztest::sineOgg(440, 0.5);
    for (bool wholeFile : {true, false}) {
        ZCSoundStream* stream = createSoundStream(bytes.data(), bytes.size(), 2, wholeFile);
        CHILD_CHECK(stream != nullptr);
        CHILD_CHECK(system.streamCount() == 1);
        stream->play();
        CHILD_CHECK(!stream->hasSource());
        CHILD_CHECK(!stream->isPlaying());
        stream->setGain(0.5f);
        system.updateStreams(0.01f);
        stream->stop();
        CHILD_CHECK(stream->totalTime() > 0.49);
        CHILD_CHECK(system.removeStream(stream) == 1);
    }
    CHILD_CHECK(createSoundStream("junk", 4, 2, true) == nullptr);
    CHILD_CHECK(gAlSourceCount == 0);
    gSoundSystem = nullptr;
    std::_Exit(0);
}

TEST_F(SoundDeviceTest, WithoutADeviceEverythingIsHarmless) {
    // The wave back-end cannot write below a file: the device does not open, as on a machine
    // without a sound card.
    const auto dir = sharedTempDir("sound_no_device");
    std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = "
                                       << (dir / "not-a-folder.txt" / "out.wav").string() << "\n";
    std::ofstream(dir / "not-a-folder.txt") << "x";
    EXPECT_EXIT(runWithoutDevice((dir / "alsoft.conf").string()), ::testing::ExitedWithCode(0), "");
}

// Waits, up to `seconds` (scaled), for `done`; true once it holds.
bool waitFor(double seconds, const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (ztest::secondsSince(start) > seconds * ztest::timeScale()) return false;
        plat::sleepMs(10);
    }
    return true;
}

void playThroughWaveFile(const std::string& config, const std::string& wav) {
    setenv("ALSOFT_CONF", config.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    auto system = std::make_unique<ZCSoundSystem>();
    CHILD_CHECK(system->open() == 1);
    // Silence first, then a 0.3 s whole-file tone, then a chunked one of 1.5 s.
    const Bytes effect = ztest::sineOgg(440, 0.3);
    const Bytes music = ztest::sineOgg(660, 1.5);
    ZCSoundStream* first = system->createSoundStream(effect.data(), effect.size(), 2, true);
    ZCSoundStream* second = system->createSoundStream(music.data(), music.size(), 2, false);
    CHILD_CHECK(first != nullptr && second != nullptr);
    {
        AudioThread audio(*system);
        // A fifth of a second of silence is in the file before the first tone plays (the
        // back-end writes what it mixed as it goes: 16-bit mono after a 44-byte header).
        const auto silenceWritten = [&] {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(wav, error);
            return !error && size >= 44 + 2 * 22050 / 5;
        };
        if (!waitFor(10.0, silenceWritten)) {
            std::fprintf(stderr, "the wave back-end wrote no fifth of a second of silence in time\n");
            std::_Exit(1);
        }
        first->play();
        CHILD_CHECK(first->isPlaying());
        CHILD_CHECK(waitFor(2.0, [&] { return !first->hasSource(); }));  // the audio thread stopped it at its end
        second->play();
        CHILD_CHECK(waitFor(4.0, [&] { return !second->hasSource(); }));
    }
    system.reset();  // closing the device completes the file
    std::_Exit(0);
}

TEST_F(SoundDeviceTest, SoundsReallyPlayThroughTheWaveBackEnd) {
    const auto dir = sharedTempDir("sound_wave");
    const auto wav = dir / "out.wav";
    std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers = wave\nchannels = mono\n"
                                          "sample-type = int16\nfrequency = 22050\n[wave]\nfile = "
                                       << wav.string() << "\n";
    EXPECT_EXIT(playThroughWaveFile((dir / "alsoft.conf").string(), wav.string()), ::testing::ExitedWithCode(0), "");

    int rate = 0;
    const std::vector<std::int16_t> samples = ztest::readWavMono16(wav, &rate);
    ASSERT_EQ(rate, 22050);
    ASSERT_GT(samples.size(), std::size_t(rate * 2));
    // Find the two tones by their pitch wherever the real-time mixer put them.
    int at440 = 0, at660 = 0, quiet = 0;
    const std::size_t window = rate / 20;
    for (std::size_t i = 0; i + window <= samples.size(); i += window) {
        std::vector<std::int16_t> part(samples.begin() + i, samples.begin() + i + window);
        const double f = ztest::frequency(part, rate);
        if (ztest::peak(part) <= 1) ++quiet;
        else if (std::abs(f - 440) < 10 && ztest::rms(part) > 1000) ++at440;
        else if (std::abs(f - 660) < 10 && ztest::rms(part) > 1000) ++at660;
    }
    EXPECT_GE(at440, 4);   // 0.3 s: six windows, edges aside
    EXPECT_GE(at660, 26);  // 1.5 s: thirty windows
    EXPECT_GE(quiet, 3);   // the silence before the first tone
}

// Streams made, played, stopped and removed on two threads while the audio thread updates
// them and a third thread keeps the loopback mixer running. The sanitizer build judges.
TEST(SoundSystemStress, StreamsComeAndGoWhileTheAudioThreadRuns) {
    ZCSoundSystem system;
    ASSERT_EQ(system.openLoopback(22050), 1);
    gSoundSystem = &system;
    const Bytes shortSound = ztest::sineOgg(440, 0.05);
    const Bytes longSound = ztest::sineOgg(550, 0.6);

    std::atomic<bool> stop{false};
    struct Mixer {
        ZCSoundSystem* system;
        std::atomic<bool>* stop;
        static int run(void* self) {
            auto* me = static_cast<Mixer*>(self);
            std::vector<std::int16_t> block(220);
            while (!*me->stop) {
                me->system->renderLoopback(block.data(), 220);
                plat::sleepMs(2);
            }
            return 0;
        }
    } mixer{&system, &stop};
    struct Worker {
        const Bytes* sounds[2];
        int seed;
        static int run(void* self) {
            auto* me = static_cast<Worker*>(self);
            std::uint32_t state = me->seed;
            std::vector<ZCSoundStream*> live;
            for (int i = 0; i < 300; ++i) {
                state = state * 1664525u + 1013904223u;
                const Bytes& data = *me->sounds[(state >> 8) & 1];
                const bool wholeFile = (state >> 9) & 1;
                switch ((state >> 12) % 5) {
                    case 0:
                    case 1:
                        if (ZCSoundStream* s = createSoundStream(data.data(), data.size(), 2, wholeFile))
                            live.push_back(s);
                        break;
                    case 2:
                        for (ZCSoundStream* s : live) s->play();
                        break;
                    case 3:
                        if (!live.empty()) {
                            live[(state >> 16) % live.size()]->stop();
                            live[(state >> 20) % live.size()]->setGain(0.5f);
                        }
                        break;
                    default:
                        if (!live.empty()) {
                            const std::size_t k = (state >> 16) % live.size();
                            if (gSoundSystem->removeStream(live[k]) != 1) return 1;
                            live.erase(live.begin() + long(k));
                        }
                }
                if (i % 16 == 0) plat::sleepMs(1);
            }
            for (ZCSoundStream* s : live)
                if (gSoundSystem->removeStream(s) != 1) return 1;
            return 0;
        }
    };
    Worker a{{&shortSound, &longSound}, 1}, b{{&shortSound, &longSound}, 2};
    {
        AudioThread audio(system);
        plat::ThreadRecord mixing(Mixer::run, &mixer);
        plat::ThreadRecord first(Worker::run, &a);
        plat::ThreadRecord second(Worker::run, &b);
        first.join();
        second.join();
        stop = true;
        mixing.join();
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_EQ(second.exitCode(), 0);
    }
    EXPECT_EQ(system.streamCount(), 0u);
    EXPECT_EQ(gAlSourceCount, 0);
    gSoundSystem = nullptr;
}

// Streams still listed when the system closes lose their OpenAL objects; deleting them later
// (as the repository does at shutdown) is safe.
TEST(SoundSystemLifetime, StreamsOutlivingTheSystemAreSafeToDelete) {
    const Bytes bytes = ztest::sineOgg(440, 1.0);
    std::vector<ZCSoundStream*> left;
    {
        ZCSoundSystem system;
        ASSERT_EQ(system.openLoopback(22050), 1);
        for (bool wholeFile : {true, false}) {
            left.push_back(system.createSoundStream(bytes.data(), bytes.size(), 2, wholeFile));
            ASSERT_NE(left.back(), nullptr);
            left.back()->play();
        }
        EXPECT_EQ(gAlSourceCount, 2);
    }
    EXPECT_EQ(gAlSourceCount, 0);
    for (ZCSoundStream* stream : left) {
        EXPECT_FALSE(stream->isPlaying());
        stream->play();  // no context any more: nothing happens
        EXPECT_FALSE(stream->hasSource());
        delete stream;
    }
}

TEST(SoundSystemLifetime, RemoveStreamAnswersMinusOneForAStreamItDoesNotList) {
    ZCSoundSystem system;
    ZCSoundStream stranger;
    EXPECT_EQ(system.removeStream(&stranger), -1);
    EXPECT_EQ(system.removeStream(nullptr), -1);
    EXPECT_EQ(createSoundStream("x", 1, 2, true), nullptr);  // no gSoundSystem
}

}  // namespace
