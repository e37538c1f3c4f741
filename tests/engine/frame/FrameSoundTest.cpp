// The application frame with sound: start-up on a machine without a sound device, and the main
// loop's audio thread feeding a chunked stream to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/sound/ZCSoundStream.h"
#include "engine/core/sound/ZCSoundSystem.h"
#include "engine/frame/AppFrame.h"
#include "platform/PlatformTime.h"
#include "tests/engine/frame/AppFrameFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/TimeLimits.h"

namespace {

using Bytes = std::vector<unsigned char>;
using ztest::sharedTempDir;

// OpenAL reads its configuration once per process, so tests that pick a back-end run in a
// child process of their own.
class SoundDeviceTest : public ztest::ChildProcessTest {};

int initSucceeds(ZCCallback::Word) { return 1; }

void startWithoutDevice(const std::string& config) {
    setenv("ALSOFT_CONF", config.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    gAppState = initAppState();
    gAppCallbacks.slot(ZEM::SLOT_INIT) = ZCCallback::create(initSucceeds);
    CHILD_CHECK(initEngine("") == 1);
    settleSoundDevice(true);
    CHILD_CHECK(gSoundSystem != nullptr && !gSoundSystem->hasDevice());
    const Bytes bytes = ztest::sineOgg(440, 0.2);
    ZCSoundStream* stream = createSoundStream(bytes.data(), bytes.size(), 2, true);
    CHILD_CHECK(stream != nullptr);
    stream->play();
    CHILD_CHECK(gSoundSystem->removeStream(stream) == 1);
    CHILD_CHECK(shutdownEngine() == 1);
    CHILD_CHECK(gSoundSystem == nullptr);
    std::_Exit(0);
}

TEST_F(SoundDeviceTest, StartUpWithoutADeviceWarnsAndGoesOn) {
    const auto dir = sharedTempDir("sound_start_no_device");
    std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = "
                                       << (dir / "not-a-folder.txt" / "out.wav").string() << "\n";
    std::ofstream(dir / "not-a-folder.txt") << "x";
    EXPECT_EXIT(startWithoutDevice((dir / "alsoft.conf").string()), ::testing::ExitedWithCode(0),
                "Warning: No sound device has been detected\\. The game will continue without audio\\.");
}

// The main loop's audio thread keeps a chunked stream fed to its end (OpenAL's null back-end
// plays in real time). A round of the audio thread that comes late leaves the source without a
// piece for that long, and the stream plays on from where it stopped once it is fed: so the
// stream never ends sooner than its length, and later by the rounds the machine delayed.

struct LoopProbe {
    Bytes bytes;
    ZCSoundStream* stream = nullptr;
    std::uint32_t start = 0;
    std::uint32_t ended = 0;
    std::uint32_t giveUpMs = 0;
    bool endedByItself = false;
};
LoopProbe gLoopProbe;

int playAndWatch(ZCCallback::Word) {
    LoopProbe& p = gLoopProbe;
    if (p.stream == nullptr) {
        p.stream = createSoundStream(p.bytes.data(), p.bytes.size(), 2, false);
        if (p.stream == nullptr) {
            gAppState->running = 0;
            return 1;
        }
        p.stream->play();
        p.start = plat::millis();
    } else {
        // Asked once: the audio thread may end the stream between two questions.
        const bool gone = !p.stream->hasSource();
        if (gone || plat::millis() - p.start > p.giveUpMs) {
            p.ended = plat::millis() - p.start;
            p.endedByItself = gone;
            gAppState->running = 0;
        }
    }
    return 1;
}

class SoundMainLoopTest : public apptest::AppFrameTest {};

}  // namespace

TEST_F(SoundMainLoopTest, AudioThreadPlaysAChunkedStreamToItsEnd) {
    gLoopProbe = LoopProbe{};
    gLoopProbe.bytes = ztest::sineOgg(440, 1.5, 44100, 2);  // about five and a half pieces
    // 2.5 s for the 1.5 s stream on a machine with room; under a sanitizer or beside other work
    // the audio thread's rounds come later, and the stream's end with them.
    const std::uint32_t endedWithinMs = ztest::scaledLimitMs(2500);
    // Given up later than that, so that a stream that never ends is told from one that is late.
    gLoopProbe.giveUpMs = endedWithinMs + 2500;
    apptest::fill(ZEM::SLOT_INIT, initSucceeds);
    apptest::fill(ZEM::SLOT_UPDATE, playAndWatch);
    ASSERT_EQ(initEngine(""), 1);
    settleSoundDevice(true);
    ASSERT_TRUE(gSoundSystem->hasDevice());
    runMainLoop();
    ASSERT_NE(gLoopProbe.stream, nullptr);
    EXPECT_TRUE(gLoopProbe.endedByItself) << "still playing after " << gLoopProbe.ended << " ms";
    EXPECT_GE(gLoopProbe.ended, 1400u);
    EXPECT_LE(gLoopProbe.ended, endedWithinMs);
    EXPECT_EQ(gSoundSystem->removeStream(gLoopProbe.stream), 1);
}
