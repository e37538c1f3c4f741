// The sound device opened elsewhere and handed to the sound system (OpenAL's null back-end, the
// test environment's): taken when it has opened, given up on when it has not by the bound, a
// stream made on another thread waits for the main thread's answer (or the game's end), and a
// device that opens after it was given up on is closed by the opening itself.
#include "engine/core/sound/ZCSoundDeviceOpening.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/app/gMainThread.h"
#include "engine/core/sound/ZCSoundStream.h"
#include "engine/core/sound/ZCSoundSystem.h"
#include "tests/support/OggFixtures.h"

namespace {

using Settled = ZCSoundSystem::Settled;
using State = ZCSoundDeviceOpening::State;

// Longer than any test runs: the bound never passes while it waits.
constexpr std::uint32_t kNeverMs = 600000;

class ZCSoundDeviceOpeningTest : public ::testing::Test {
protected:
    void SetUp() override { markMainThread(); }
};

}  // namespace

TEST_F(ZCSoundDeviceOpeningTest, ADeviceThatOpensIsTakenAtTheNextSettle) {
    ZCSoundSystem system;
    auto opening = std::make_shared<ZCSoundDeviceOpening>();
    system.awaitDevice(opening, kNeverMs);
    // The opening has not answered yet: no device, nothing to tell.
    EXPECT_EQ(system.settle(false), Settled::WAITING);
    EXPECT_FALSE(system.hasDevice());
    EXPECT_FALSE(system.takeNoDeviceNotice());
    opening->open();
    EXPECT_EQ(system.settle(false), Settled::DEVICE);
    EXPECT_TRUE(system.hasDevice());
    EXPECT_FALSE(system.takeNoDeviceNotice());
    // Settled once: later settles only say so.
    EXPECT_EQ(system.settle(false), Settled::DEVICE);
}

TEST_F(ZCSoundDeviceOpeningTest, ADeviceNotThereByTheBoundIsGivenUpOnAndToldOnce) {
    ZCSoundSystem system;
    auto opening = std::make_shared<ZCSoundDeviceOpening>();
    system.awaitDevice(opening, 0);
    EXPECT_EQ(system.settle(false), Settled::NO_DEVICE);
    EXPECT_FALSE(system.hasDevice());
    EXPECT_TRUE(system.takeNoDeviceNotice());
    EXPECT_FALSE(system.takeNoDeviceNotice());
    // The device that opens afterwards is nobody's: the opening closes it again.
    opening->open();
    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    EXPECT_EQ(opening->take(0, device, context), State::ABANDONED);
    EXPECT_EQ(device, nullptr);
}

TEST_F(ZCSoundDeviceOpeningTest, AStreamOnAnotherThreadWaitsForTheSettleAndIsMadeSilentAtTheEnd) {
    ZCSoundSystem system;
    auto opening = std::make_shared<ZCSoundDeviceOpening>();
    system.awaitDevice(opening, kNeverMs);
    const auto bytes = ztest::sineOgg(440, 0.1);
    ZCSoundStream* stream = nullptr;
    std::thread loader([&] { stream = system.createSoundStream(bytes.data(), bytes.size(), 2, true); });
    // The game ends before the device came: the stream is made at once, without a device.
    system.stopAwaiting();
    loader.join();
    ASSERT_NE(stream, nullptr);
    stream->play();
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_FALSE(system.hasDevice());
    EXPECT_FALSE(system.takeNoDeviceNotice());
    EXPECT_EQ(system.removeStream(stream), 1);
}

TEST_F(ZCSoundDeviceOpeningTest, AStreamOnAnotherThreadPlaysOnTheDeviceTheMainThreadTook) {
    ZCSoundSystem system;
    auto opening = std::make_shared<ZCSoundDeviceOpening>();
    system.awaitDevice(opening, kNeverMs);
    const auto bytes = ztest::sineOgg(440, 0.5);
    ZCSoundStream* stream = nullptr;
    std::thread loader([&] { stream = system.createSoundStream(bytes.data(), bytes.size(), 2, true); });
    opening->open();
    EXPECT_EQ(system.settle(true), Settled::DEVICE);
    loader.join();
    ASSERT_NE(stream, nullptr);
    stream->play();
    EXPECT_TRUE(stream->isPlaying());
    EXPECT_EQ(system.removeStream(stream), 1);
}

TEST_F(ZCSoundDeviceOpeningTest, AnOpeningGivenUpOnClosesWhatItOpensAndHandsNothingOver) {
    auto opening = std::make_shared<ZCSoundDeviceOpening>();
    opening->abandon();
    opening->open();
    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    EXPECT_EQ(opening->take(0, device, context), State::ABANDONED);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(context, nullptr);
}
