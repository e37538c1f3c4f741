// Streams played for real through OpenAL Soft's loopback device: the mix is rendered into
// memory, one 10 ms audio round at a time, and measured.
#include "engine/core/sound/ZCSoundStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/sound/ZCSoundSystem.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/SoundProbe.h"

namespace {

// Opens generated Ogg sounds as streams, plays them and judges the rendered samples by level and
// pitch. A test gets its streams from make(), which keeps bytes and stream in the fixture until
// TearDown(), and lets sound time pass with render(), which returns what was mixed meanwhile. Many
// tests run for both ways of decoding: the whole file at once, or pieces that are refilled during
// play. The global gAlSourceCount shows which streams hold an OpenAL source, and it must be back
// at zero after each fixture test. The last test needs no device and calls the decoder's data
// callbacks directly.
constexpr int RATE = 24000;  // 240 samples per 10 ms round

using Bytes = std::vector<unsigned char>;
using Samples = std::vector<std::int16_t>;

// Takes the stretch between two times in seconds: 0.05 to 0.45 gives samples 1200 up to 10800. An
// end past the recording is cut to its length, and a start past it gives an empty result.
Samples slice(const Samples& all, double from, double to) {
    const std::size_t a = std::size_t(from * RATE), b = std::min(all.size(), std::size_t(to * RATE));
    return a < b ? Samples(all.begin() + a, all.begin() + b) : Samples();
}

// OpenAL Soft dithers its 16-bit output, so silence is within one step of zero.
bool silent(const Samples& samples) { return ztest::peak(samples) <= 1; }

class SoundStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(system.openLoopback(RATE), 1);
        gSoundSystem = &system;
    }
    void TearDown() override {
        // Removing a stream must also give back its source, playing or not, or the count below is
        // not zero. It has to happen here, because the bytes in data are destroyed before the
        // system.
        for (ZCSoundStream* stream : streams) system.removeStream(stream);
        gSoundSystem = nullptr;
        EXPECT_EQ(gAlSourceCount, 0);
    }
    // A stream over bytes the fixture keeps alive.
    ZCSoundStream* make(Bytes bytes, bool wholeFile) {
        // Each sound's bytes get an allocation of their own, so their address holds while data
        // grows; the stream reads from that memory.
        data.push_back(std::make_unique<Bytes>(std::move(bytes)));
        ZCSoundStream* stream = system.createSoundStream(data.back()->data(), data.back()->size(), 2, wholeFile);
        // A null answer goes back to the test but is not recorded, so TearDown() removes only real
        // streams.
        if (stream != nullptr) streams.push_back(stream);
        return stream;
    }
    Samples render(double seconds) { return ztest::renderRounds(system, seconds, RATE); }

    ZCSoundSystem system;
    std::vector<std::unique_ptr<Bytes>> data;
    std::vector<ZCSoundStream*> streams;
};

TEST_F(SoundStreamTest, WholeFileStreamPlaysItsToneThenStopsByItself) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        ZCSoundStream* stream = make(ztest::sineOgg(440, 0.5, 22050, channels), true);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->channels(), channels);
        // Four bytes per sample frame, mono or not.
        EXPECT_EQ(stream->pcmSize(), 11025u * 4);
        // Half a second at 22050 Hz is 11025 frames. The 16-bit samples really decoded take 22050
        // bytes in mono and 44100 in stereo, while pcmSize() says 44100 for both.
        EXPECT_EQ(stream->decodedBytes(), 11025u * 2 * channels);

        stream->play();
        EXPECT_TRUE(stream->isPlaying());
        EXPECT_EQ(gAlSourceCount, 1);
        Samples out = render(0.8);
        // The edges of the 0.5 s tone are left out, and the silence is measured from 0.6 s, well
        // after its end.
        Samples tone = slice(out, 0.05, 0.45);
        EXPECT_NEAR(ztest::frequency(tone, RATE), 440.0, 5.0);
        EXPECT_GT(ztest::rms(tone), 2000.0);
        EXPECT_TRUE(silent(slice(out, 0.6, 0.8)));
        // The audio round noticed the end and gave the source back.
        EXPECT_FALSE(stream->isPlaying());
        EXPECT_FALSE(stream->hasSource());
        EXPECT_EQ(gAlSourceCount, 0);
    }
}

TEST_F(SoundStreamTest, GainScalesTheLevelAndZeroGainOrStopIsSilent) {
    ZCSoundStream* stream = make(ztest::sineOgg(440, 2.0), true);
    ASSERT_NE(stream, nullptr);
    stream->play();
    const double full = ztest::rms(render(0.3));
    stream->setGain(0.5f);
    // Rendered and thrown away, so that the change of gain is not part of the measured level.
    render(0.05);
    const double half = ztest::rms(render(0.3));
    EXPECT_NEAR(half / full, 0.5, 0.05);
    stream->setGain(0.0f);
    render(0.05);
    EXPECT_TRUE(silent(render(0.2)));
    // The gain goes up again before the stop, so the silence that follows can come only from
    // stop(). Just 0.9 s of the 2 s sound has been rendered by then, so it is not the natural end
    // either.
    stream->setGain(1.0f);
    stream->stop();
    EXPECT_FALSE(stream->hasSource());
    EXPECT_TRUE(silent(render(0.2)));
}

TEST_F(SoundStreamTest, ChunkedStreamPlaysPastItsFirstPiecesToTheEnd) {
    // 3 s of 22050 Hz mono is 132300 bytes: almost three 48000-byte pieces.
    ZCSoundStream* stream = make(ztest::sineOgg(660, 3.0), false);
    ASSERT_NE(stream, nullptr);
    // A chunked stream reports the size of one piece, not of the whole sound.
    EXPECT_EQ(stream->pcmSize(), ZCSoundStream::CHUNK_BYTES);
    stream->play();
    Samples out = render(3.4);
    // One piece lasts 48000 / 2 / 22050, about 1.09 s. The first three points therefore fall into
    // the first, second and third piece, and the last lies shortly before the end, so a lost or
    // repeated refill would show.
    for (double at : {0.1, 1.2, 2.3, 2.85}) {
        SCOPED_TRACE(at);
        Samples part = slice(out, at, at + 0.1);
        EXPECT_NEAR(ztest::frequency(part, RATE), 660.0, 8.0);
        EXPECT_GT(ztest::rms(part), 2000.0);
    }
    EXPECT_TRUE(silent(slice(out, 3.15, 3.4)));
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_FALSE(stream->hasSource());
    // More than the 1.09 s of one piece, so the play time has to count on across pieces.
    EXPECT_GT(stream->playTime(), 2.0f);
}

// 0.4 s of mono at 22050 Hz is 17640 bytes, so the data ends inside the first piece.
TEST_F(SoundStreamTest, ChunkedStreamShorterThanOnePiecePlaysWhole) {
    ZCSoundStream* stream = make(ztest::sineOgg(440, 0.4), false);
    ASSERT_NE(stream, nullptr);
    stream->play();
    Samples out = render(0.7);
    EXPECT_GT(ztest::rms(slice(out, 0.05, 0.35)), 2000.0);
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_EQ(gAlSourceCount, 0);
}

TEST_F(SoundStreamTest, StreamThatEndedOrStoppedPlaysAgainFromTheStart) {
    // 1.5 s at 440 Hz, then 1.5 s at 880 Hz: the pitch says where in the sound we are.
    Samples first = ztest::sineWave(440, 1.5, 22050, 1, 12000);
    Samples second = ztest::sineWave(880, 1.5, 22050, 1, 12000);
    first.insert(first.end(), second.begin(), second.end());
    for (bool wholeFile : {true, false}) {
        SCOPED_TRACE(wholeFile);
        ZCSoundStream* stream = make(ztest::encodeOgg(first, 1, 22050), wholeFile);
        ASSERT_NE(stream, nullptr);
        stream->play();
        // Runs past the 3 s of sound, so the next play() starts a stream that ended by itself.
        render(3.3);
        EXPECT_FALSE(stream->isPlaying());
        stream->play();
        EXPECT_NEAR(ztest::frequency(slice(render(0.3), 0.05, 0.3), RATE), 440.0, 6.0);
        // With the 0.3 s before, this stops at 1.9 s, in the high half. Hearing 440 Hz after the
        // next play() shows that stop() does not keep the position.
        render(1.6);  // into the 880 Hz half
        stream->stop();
        stream->play();
        EXPECT_NEAR(ztest::frequency(slice(render(0.3), 0.05, 0.3), RATE), 440.0, 6.0);
        stream->stop();
    }
}

TEST_F(SoundStreamTest, SeventeenthPlayIsDroppedUntilASourceIsFree) {
    std::vector<ZCSoundStream*> many;
    for (int i = 0; i < 17; ++i) {
        // Seventeen streams of 300 to 460 Hz, one more than there are sources.
        many.push_back(make(ztest::sineOgg(300 + 10 * i, 1.0), true));
        ASSERT_NE(many.back(), nullptr);
    }
    // Nothing is rendered between these calls, so no stream can end and free its source. The first
    // sixteen take them all, and the last play() does nothing.
    for (ZCSoundStream* stream : many) stream->play();
    EXPECT_EQ(gAlSourceCount, 16);
    EXPECT_FALSE(many[16]->isPlaying());
    EXPECT_FALSE(many[16]->hasSource());
    EXPECT_TRUE(many[15]->isPlaying());

    many[0]->stop();
    EXPECT_EQ(gAlSourceCount, 15);
    // A dropped play is not kept for later: the count stayed at 15 after the stop, and the stream
    // has to be played again.
    many[16]->play();
    EXPECT_TRUE(many[16]->isPlaying());
    EXPECT_EQ(gAlSourceCount, 16);
    // Stopping a stream without a source changes nothing.
    many[0]->stop();
    EXPECT_EQ(gAlSourceCount, 16);
    for (ZCSoundStream* stream : many) stream->stop();
    EXPECT_EQ(gAlSourceCount, 0);
}

TEST_F(SoundStreamTest, PlayingAStreamThatPlaysLeavesItAlone) {
    ZCSoundStream* stream = make(ztest::sineOgg(440, 1.0), true);
    ASSERT_NE(stream, nullptr);
    stream->play();
    // The second call must not take another source.
    stream->play();
    EXPECT_EQ(gAlSourceCount, 1);
}

// The old fault: a gain set on a source the audio thread had just deleted left an OpenAL error
// behind, and the next error check of any other stream stopped that stream.
TEST_F(SoundStreamTest, GainOnAFinishedStreamDoesNotStopAnother) {
    ZCSoundStream* music = make(ztest::sineOgg(330, 3.0), false);
    ZCSoundStream* click = make(ztest::sineOgg(880, 0.1), true);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(click, nullptr);
    music->play();
    click->play();
    // The click lasts 0.1 s, so its source is gone by now, while the music has most of its 3 s
    // left.
    render(0.3);
    ASSERT_FALSE(click->hasSource());
    click->setGain(0.5f);
    music->setGain(-1.0f);  // refused by OpenAL
    // Gives the music enough audio rounds to run into an error left behind by either gain call.
    // The level measured afterwards shows that the refused gain did not silence it.
    render(0.5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(ztest::rms(render(0.2)), 1000.0);
}

TEST_F(SoundStreamTest, TotalTimeIsTheSoundsLength) {
    ZCSoundStream* wholeFile = make(ztest::sineOgg(440, 2.0), true);
    // Another rate and stereo, so the length has to come out right for both.
    ZCSoundStream* chunked = make(ztest::sineOgg(440, 1.25, 44100, 2), false);
    ASSERT_NE(wholeFile, nullptr);
    ASSERT_NE(chunked, nullptr);
    EXPECT_NEAR(wholeFile->totalTime(), 2.0, 0.001);
    EXPECT_NEAR(chunked->totalTime(), 1.25, 0.001);
    // Playing moves the decoder through the data; the total must not change with its position.
    chunked->play();
    render(0.5);
    EXPECT_NEAR(chunked->totalTime(), 1.25, 0.001);
}

TEST_F(SoundStreamTest, DataTheDecoderRejectsGivesNoStream) {
    const Bytes good = ztest::sineOgg(440, 1.0);
    // A Vorbis file begins with a page of 58 bytes that holds only the identification header. A
    // cut at 40 falls inside that page, and a cut at 58 leaves out the comment and setup headers,
    // without which nothing can be decoded.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"junk", Bytes(200, 0x5a)},
        {"capture pattern only", {'O', 'g', 'g', 'S'}},
        {"cut inside the headers", Bytes(good.begin(), good.begin() + 40)},
        {"first page only", Bytes(good.begin(), good.begin() + 58)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool wholeFile : {true, false}) {
            EXPECT_EQ(make(c.bytes, wholeFile), nullptr);
            // A stream that failed to open must not stay in the system's list.
            EXPECT_EQ(system.streamCount(), 0u);
        }
        // Opened without the system to see the error code itself, which createSoundStream() turns
        // into null.
        ZCSoundStream bare;
        EXPECT_EQ(bare.open(c.bytes.data(), c.bytes.size(), 2, true), ZEM::RESULT_LOAD_FAILED);
    }
    // No data with a size that claims some is refused as well.
    EXPECT_EQ(system.createSoundStream(nullptr, 100, 2, true), nullptr);
}

TEST_F(SoundStreamTest, FileCutAfterItsHeadersPlaysWhatItHas) {
    const Bytes full = ztest::sineOgg(440, 12.0);
    for (bool wholeFile : {true, false}) {
        SCOPED_TRACE(wholeFile);
        ZCSoundStream* stream = make(Bytes(full.begin(), full.begin() + full.size() / 2), wholeFile);
        ASSERT_NE(stream, nullptr);
        stream->play();
        // Longer than half of the 12 s file can last, so the stream has to reach the cut and stop
        // by itself.
        Samples out = render(8.0);
        EXPECT_FALSE(stream->isPlaying());
        // What the intact pages hold is heard (the headers take a good part of the bytes).
        std::size_t last = 0;
        // Finds the last sample that is clearly louder than the dither, which is where the sound
        // ends.
        for (std::size_t i = 0; i < out.size(); ++i)
            if (std::abs(out[i]) > 100) last = i;
        EXPECT_GT(double(last) / RATE, 3.0);
        EXPECT_LT(double(last) / RATE, 6.5);
        EXPECT_GT(ztest::rms(slice(out, 0.1, 2.9)), 2000.0);
        stream->stop();
    }
}

// Valid headers with no audio behind them are not an error: a stream is made, and it has nothing
// to play.
TEST_F(SoundStreamTest, SoundWithoutSamplesGivesAnEmptyWholeFileBuffer) {
    for (bool wholeFile : {true, false}) {
        SCOPED_TRACE(wholeFile);
        ZCSoundStream* stream = make(ztest::encodeOgg({}, 1, 22050), wholeFile);
        ASSERT_NE(stream, nullptr);
        // Only asked of the whole-file stream, since a chunked one reports the size of a piece.
        if (wholeFile) {
            EXPECT_EQ(stream->pcmSize(), 0u);
        }
        EXPECT_EQ(stream->totalTime(), 0.0);
        stream->play();
        EXPECT_TRUE(silent(render(0.1)));
        EXPECT_FALSE(stream->isPlaying());
    }
}

TEST(SoundStreamReader, ReadsSeeksAndTellsInsideTheData) {
    const Bytes bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ZCSoundStream stream;
    // Not Ogg, but kept.
    ASSERT_EQ(stream.open(bytes.data(), bytes.size(), 2, false), ZEM::RESULT_LOAD_FAILED);
    void* self = &stream;
    // The failed open() may have moved the position, so reading starts from a known place.
    ASSERT_EQ(ZCSoundStream::seekCallback(self, 0, SEEK_SET), 0);
    unsigned char out[16] = {};
    // Two times three asks for 6 bytes, and the answer counts bytes, not items.
    EXPECT_EQ(ZCSoundStream::readCallback(out, 2, 3, self), 6u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[5], 6);
    EXPECT_EQ(ZCSoundStream::tellCallback(self), 6);
    // Never more than what is left.
    EXPECT_EQ(ZCSoundStream::readCallback(out, 1, 16, self), 4u);
    EXPECT_EQ(out[3], 10);
    // At the end of the data a read answers 0.
    EXPECT_EQ(ZCSoundStream::readCallback(out, 1, 16, self), 0u);

    // A seek may land anywhere from 0 to 10, the end included; from position 4, a step of 7 would
    // give 11 and is refused. A refused seek answers -1 and leaves the position alone. The low 32
    // bits of the huge offset are zero, so cutting it to an int would wrongly let it pass. The
    // last case has an unknown origin.
    const struct {
        std::int64_t offset;
        int whence;
        int answer;
        long position;  // after the seek, from position 4
    } seeks[] = {
        {7, SEEK_SET, 0, 7},     {10, SEEK_SET, 0, 10}, {11, SEEK_SET, -1, 4}, {-1, SEEK_SET, -1, 4},
        {3, SEEK_CUR, 0, 7},     {-4, SEEK_CUR, 0, 0},  {-5, SEEK_CUR, -1, 4}, {7, SEEK_CUR, -1, 4},
        {0, SEEK_END, 0, 10},    {-10, SEEK_END, 0, 0}, {1, SEEK_END, -1, 4},  {-11, SEEK_END, -1, 4},
        {std::int64_t(1) << 62, SEEK_CUR, -1, 4}, {0, 99, -1, 4},
    };
    for (const auto& s : seeks) {
        SCOPED_TRACE(std::to_string(s.offset) + " " + std::to_string(s.whence));
        // Each case starts again from position 4, whatever the one before did.
        ASSERT_EQ(ZCSoundStream::seekCallback(self, 4, SEEK_SET), 0);
        EXPECT_EQ(ZCSoundStream::seekCallback(self, s.offset, s.whence), s.answer);
        EXPECT_EQ(ZCSoundStream::tellCallback(self), s.position);
    }
}

}  // namespace
