// The sound bank over real files, decoded and mixed by OpenAL Soft's loopback device.
#include "engine/core/sound/ZCSoundBank.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/sound/ZCSoundStream.h"
#include "engine/core/sound/ZCSoundSystem.h"
#include "platform/PlatformTime.h"
#include "platform/ThreadRecord.h"
#include "tests/engine/core/ContentFixtures.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/SoundProbe.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Plays sounds named in small XML documents through a real bank and measures the mixed samples, so
// pitch and level tell what was heard. A test writes its Ogg files with addSound(), then load()
// reads them into the repository, fills the bank and gives the groups "music" and "sounds" their
// streams. From there run() does the work of both the audio thread and the frame loop, so sound
// time passes only as samples are rendered. The fixture's repository and sound system stand in the
// globals gRepository and gSoundSystem while a test runs. One test replaces run() with two real
// threads.
constexpr int RATE = 24000;
using Samples = std::vector<std::int16_t>;

// A Resources folder of its own with a repository over it, a loopback sound system, and a
// bank. The test's sounds go into the group "snd".
class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that TearDown() can put the working directory back; the test over the game's own
        // sounds moves it.
        previous = fs::current_path();
        resources = contentfix::freshResources("soundbank");
        gRepository = &repository;
        // A failure here skips the test body, but TearDown() still runs.
        ASSERT_EQ(system.openLoopback(RATE), 1);
        gSoundSystem = &system;
    }
    void TearDown() override {
        // Streams are released before collectResources(), which takes away only what nobody holds.
        // A test may have loaded just one of the two groups or neither, hence the null check.
        for (const char* name : {"music", "sounds"})
            if (ZCSoundGroup* group = bank.findGroup(name)) group->releaseStreams();
        bank.clear();
        collectResources();
        // Checked while both globals are still set: a stream left here means that some sound kept
        // its hold after the release.
        EXPECT_EQ(system.streamCount(), 0u);
        gRepository = nullptr;
        gSoundSystem = nullptr;
        fs::current_path(previous);
    }
    // The file lands in the folder snd, and the XML names it with a space between group and file:
    // "snd a.ogg". Call this before load(), which is where the group is read.
    void addSound(const std::string& file, const std::vector<unsigned char>& bytes) {
        contentfix::writeFile(resources / "snd" / file, bytes);
    }
    void load(const char* xml) {
        repository.loadGroup("snd");
        // A failed ASSERT leaves only load(), not the test that called it.
        ASSERT_TRUE(doc.load_string(xml));
        EXPECT_EQ(bank.load(doc.child("sound")), 1);
        // Groups with other names, such as "twice" below, are parsed but get no streams here.
        for (const char* name : {"music", "sounds"})
            if (ZCSoundGroup* group = bank.findGroup(name)) group->acquireStreams();
    }
    // Mixes in 10 ms rounds: the audio thread's update, then the bank's frame update.
    Samples run(double seconds) {
        // A round is 24000 / 100 = 240 samples, so run(0.3) gives 30 rounds and 7200 samples.
        // Adding 0.5 rounds to the nearest count: 2.3 * 100 falls just under 230 in doubles and
        // would otherwise lose a round.
        const int perRound = RATE / 100, rounds = int(seconds * 100 + 0.5);
        Samples out(std::size_t(perRound) * rounds);
        for (int i = 0; i < rounds; ++i) {
            // Rendering comes first, so what the two updates change is heard from the next round
            // on. Both get 0.01 s, the length of the block just mixed, which keeps the bank's
            // timer in step with the sound.
            system.renderLoopback(out.data() + std::size_t(i) * perRound, perRound);
            system.updateStreams(0.01f);
            bank.update(0.01f);
        }
        return out;
    }
    // Gives the last part of a recording, or all of it when it is shorter. With 0.2 s that is the
    // last 4800 samples.
    static Samples tail(const Samples& all, double seconds) {
        const std::size_t n = std::min(all.size(), std::size_t(seconds * RATE));
        return Samples(all.end() - long(n), all.end());
    }

    fs::path previous;
    fs::path resources;
    // Members are destroyed from the bottom up, so the bank goes before the sound system and the
    // sound system before the repository.
    ZCRepository repository;
    ZCSoundSystem system;
    ZCSoundBank bank;
    pugi::xml_document doc;
};

// Only the parsing counts here: no sound file is written, so no sound can get a stream.
TEST_F(SoundBankTest, ReadsGroupsAndSoundAttributes) {
    load(R"(<sound>
        <group name="sounds">
          <snd name="a" path="snd a.ogg" streamed="1" cnt_buffers="3" looped="1"/>
          <snd name="t" streamed="t"/> <snd name="T" streamed="True"/> <snd name="y" streamed="yes"/>
          <snd name="Y" streamed="Y"/> <snd name="zero" streamed="0" cnt_buffers="x"/>
          <snd name="false" streamed="false" looped="no"/> <snd name="hex" cnt_buffers="0x10"/>
          <snd/>
          <snd name="dup" path="first"/> <snd name="dup" path="second"/>
        </group>
        <anything name="music"><track name="m"/></anything>
        <group name="twice"><snd name="old"/></group>
        <group name="twice"><snd name="new"/></group>
      </sound>)");
    ZCSoundGroup* sounds = bank.findGroup("sounds");
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->volume(), 1.0f);
    EXPECT_FALSE(sounds->isPlaylist());
    const ZCSound* a = sounds->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->path, "snd a.ogg");
    EXPECT_TRUE(a->streamed);
    EXPECT_EQ(a->bufferCount, 3);
    EXPECT_TRUE(a->looped);
    // Of these words the first letter is enough, t or y in either case; "0", "false", "no" and an
    // absent attribute all read as false.
    for (const char* name : {"t", "T", "y", "Y"}) EXPECT_TRUE(sounds->find(name)->streamed) << name;
    // The empty name belongs to the bare <snd/>, which is kept rather than skipped. A buffer count
    // of "x" gives 0, and "0x10" gives 0 as well, not 16.
    for (const char* name : {"zero", "false", "hex", ""}) {
        SCOPED_TRACE(name);
        ASSERT_NE(sounds->find(name), nullptr);
        EXPECT_FALSE(sounds->find(name)->streamed);
        EXPECT_FALSE(sounds->find(name)->looped);
        EXPECT_EQ(sounds->find(name)->bufferCount, 0);
        EXPECT_EQ(sounds->find(name)->stream, nullptr);  // no file
    }
    EXPECT_EQ(sounds->find("")->path, "");
    // Within a group the later sound of the same name wins.
    EXPECT_EQ(sounds->find("dup")->path, "second");
    // Element names do not matter: <anything> is taken as a group and <track> as a sound, by their
    // name attributes.
    ASSERT_NE(bank.findGroup("music"), nullptr);
    EXPECT_NE(bank.findGroup("music")->find("m"), nullptr);
    // A second group of the same name replaces the first as a whole; the two are not merged, so
    // "old" is gone.
    EXPECT_EQ(bank.findGroup("twice")->find("old"), nullptr);
    EXPECT_NE(bank.findGroup("twice")->find("new"), nullptr);
    EXPECT_EQ(bank.findGroup("none"), nullptr);
}

TEST_F(SoundBankTest, PlaySoundAnswersMinusOneForWhatCannotPlay) {
    addSound("beep.ogg", ztest::sineOgg(440, 0.3));
    // 300 equal bytes are no Ogg data, so the file exists but yields no stream.
    addSound("junk.ogg", std::vector<unsigned char>(300, 7));
    load(R"(<sound>
        <group name="music"><snd name="tune" path="snd beep.ogg" streamed="0"/></group>
        <group name="sounds">
          <snd name="beep" path="snd beep.ogg" streamed="1"/>
          <snd name="missing" path="snd nothing.ogg" streamed="1"/>
          <snd name="junk" path="snd junk.ogg" streamed="1"/>
        </group></sound>)");
    EXPECT_EQ(bank.playSound("beep"), 1);
    EXPECT_EQ(bank.playSound("tune"), -1);  // only in "music"
    // "missing" and "junk" have an entry in the group but no stream, "nobody" has no entry at all;
    // the answer is the same.
    EXPECT_EQ(bank.playSound("missing"), -1);
    EXPECT_EQ(bank.playSound("junk"), -1);
    EXPECT_EQ(bank.playSound("nobody"), -1);
    // The four refused calls must not have disturbed the beep, which lasts 0.3 s and so fills the
    // whole run.
    EXPECT_GT(ztest::rms(run(0.2)), 1000.0);

    ZCSoundBank empty;
    EXPECT_EQ(empty.playSound("beep"), -1);  // no group "sounds"
}

// The file holds one second at 440 Hz and then one at 880 Hz, so the pitch tells the position in
// the sound.
TEST_F(SoundBankTest, PlayingASoundThatPlaysStartsItAgain) {
    Samples tones = ztest::sineWave(440, 1.0, 22050, 1, 12000);
    Samples high = ztest::sineWave(880, 1.0, 22050, 1, 12000);
    tones.insert(tones.end(), high.begin(), high.end());
    addSound("two.ogg", ztest::encodeOgg(tones, 1, 22050));
    load(R"(<sound><group name="sounds"><snd name="two" path="snd two.ogg" streamed="1"/></group></sound>)");
    ASSERT_EQ(bank.playSound("two"), 1);
    // The last 0.2 s of 1.3 s lie at 1.1 to 1.3 s, inside the high half.
    EXPECT_NEAR(ztest::frequency(tail(run(1.3), 0.2), RATE), 880.0, 10.0);
    ASSERT_EQ(bank.playSound("two"), 1);
    // Had the second call let the sound go on, this stretch would lie at 1.4 to 1.6 s and still be
    // at 880 Hz.
    EXPECT_NEAR(ztest::frequency(tail(run(0.3), 0.2), RATE), 440.0, 6.0);
    // Starting again must not leave the first source behind beside a new one.
    EXPECT_EQ(gAlSourceCount, 1);
}

// Both the files and the XML name b before a, so the order heard can come only from the names.
TEST_F(SoundBankTest, PlaylistPlaysInNameOrderAndWrapsAround) {
    addSound("b.ogg", ztest::sineOgg(880, 0.3));
    addSound("a.ogg", ztest::sineOgg(440, 0.3));
    load(R"(<sound><group name="music">
        <snd name="b" path="snd b.ogg" streamed="0"/>
        <snd name="a" path="snd a.ogg" streamed="0"/>
      </group></sound>)");
    ZCSoundGroup* music = bank.findGroup("music");
    bank.setTimerEnabled(true);
    bank.setCheckInterval(0.49f);  // just under the 0.5 s steps below, whatever the rounding
    ASSERT_EQ(music->play(), 1);
    EXPECT_TRUE(music->isPlaylist());
    // A check falls in every 0.5 s step, each sound (0.3 s) has ended by then.
    for (const auto& [name, pitch] : {std::pair{"a", 440.0}, {"b", 880.0}, {"a", 440.0}}) {
        SCOPED_TRACE(name);
        // The check near the end of the previous step has already moved the playlist on, so the
        // name is right before anything is rendered. The third entry, "a" again, shows the wrap.
        ASSERT_EQ(music->current()->name, name);
        Samples out = run(0.5);
        // Samples 1200 to 6000, that is 0.05 to 0.25 s, lie well inside the 0.3 s sound, away from
        // its start and end.
        EXPECT_NEAR(ztest::frequency(Samples(out.begin() + RATE / 20, out.begin() + RATE / 4), RATE), pitch, 6.0);
    }
}

TEST_F(SoundBankTest, NextTrackWaitsForTheNextCheck) {
    addSound("one.ogg", ztest::sineOgg(440, 2.6));
    addSound("two.ogg", ztest::sineOgg(660, 1.0));
    load(R"(<sound><group name="music">
        <snd name="one" path="snd one.ogg" streamed="0"/>
        <snd name="two" path="snd two.ogg" streamed="0"/>
      </group></sound>)");
    ZCSoundGroup* music = bank.findGroup("music");
    bank.setTimerEnabled(true);
    // Checks fall at 2.5 s and 5.0 s. The first sound is 2.6 s long, so it just outlasts the first
    // check and its end goes unnoticed until the second.
    bank.setCheckInterval(2.5f);
    music->play();
    run(2.8);  // the check at 2.5 s found "one" still playing; it ended at 2.6 s
    EXPECT_EQ(music->current()->name, "one");
    EXPECT_LE(ztest::peak(run(2.1)), 1);  // silence up to the check at 5.0 s
    EXPECT_EQ(music->current()->name, "one");
    // This covers 4.9 to 5.2 s. The check at 5.0 s starts "two", and the last 0.15 s, from 5.05 s
    // on, hold nothing but its tone.
    Samples out = run(0.3);
    EXPECT_EQ(music->current()->name, "two");
    EXPECT_NEAR(ztest::frequency(tail(out, 0.15), RATE), 660.0, 8.0);
}

// The timer is never switched on here, so the test also relies on it being off in a new bank.
TEST_F(SoundBankTest, TimerOffMeansNoAdvance) {
    addSound("a.ogg", ztest::sineOgg(440, 0.2));
    addSound("b.ogg", ztest::sineOgg(660, 0.2));
    load(R"(<sound><group name="music"><snd name="a" path="snd a.ogg"/><snd name="b" path="snd b.ogg"/></group></sound>)");
    ZCSoundGroup* music = bank.findGroup("music");
    music->play();
    run(1.5);
    EXPECT_EQ(music->current()->name, "a");
    // Playing the group again is accepted although its playlist was started before.
    EXPECT_EQ(bank.findGroup("music")->play(), 1);
    // With no sounds there is nothing to make current, so play() refuses and the group does not
    // become a playlist.
    ZCSoundGroup empty;
    EXPECT_EQ(empty.play(), -1);
    EXPECT_FALSE(empty.isPlaylist());
}

TEST_F(SoundBankTest, SoundsWithoutStreamsCountAsEndedAndTheFrameStepDrivesTheTimer) {
    load(R"(<sound><group name="music"><snd name="a" path="snd none.ogg"/><snd name="b"/></group></sound>)");
    ZCSoundGroup* music = bank.findGroup("music");
    ASSERT_EQ(music->play(), 1);  // the playlist runs even though nothing can sound
    bank.setTimerEnabled(true);
    bank.setCheckInterval(1.0f);
    // update() without an argument takes its step from this global. Two steps of 0.5 s add up to
    // exactly the 1.0 s interval, so every second call is a check: a, b, then a again.
    gAppCallbacks.frameDelta = 0.5f;
    bank.update();
    EXPECT_EQ(music->current()->name, "a");
    bank.update();
    EXPECT_EQ(music->current()->name, "b");
    bank.update();
    bank.update();
    EXPECT_EQ(music->current()->name, "a");
    // Two more steps would complete another interval, but with the timer off the current sound
    // stays.
    bank.setTimerEnabled(false);
    bank.update();
    bank.update();
    EXPECT_EQ(music->current()->name, "a");
    // The global outlives this test, so it is put back to zero for the others.
    gAppCallbacks.frameDelta = 0.0f;
}

TEST_F(SoundBankTest, VolumeZeroStartsNothingAndLaterVolumesReachPlayingSources) {
    addSound("long.ogg", ztest::sineOgg(440, 3.0));
    load(R"(<sound><group name="sounds"><snd name="long" path="snd long.ogg" streamed="1"/></group></sound>)");
    ZCSoundGroup* sounds = bank.findGroup("sounds");
    sounds->setVolume(0.0f);
    // At volume zero the call still answers 1, though the stream takes no source.
    EXPECT_EQ(bank.playSound("long"), 1);
    EXPECT_FALSE(sounds->find("long")->stream->hasSource());
    EXPECT_LE(ztest::peak(run(0.2)), 1);

    sounds->setVolume(1.0f);
    // Raising the volume does not start the sound that was held back; it has to be played again.
    bank.playSound("long");
    // The first 0.1 s is left out so that the start, and below the change of volume, does not
    // count in the level. The 3 s sound outlasts all the runs, so the final silence is not its
    // natural end.
    const double full = ztest::rms(tail(run(0.4), 0.3));
    sounds->setVolume(0.5f);
    const double half = ztest::rms(tail(run(0.4), 0.3));
    EXPECT_NEAR(half / full, 0.5, 0.05);
    sounds->setVolume(0.0f);  // silences what plays, as the game's mute does
    EXPECT_LE(ztest::peak(tail(run(0.2), 0.1)), 1);
}

TEST_F(SoundBankTest, SoundsOfOneFileShareAStreamCollectedAfterBothRelease) {
    addSound("same.ogg", ztest::sineOgg(440, 0.3));
    load(R"(<sound>
        <group name="music"><snd name="m" path="snd same.ogg" streamed="1"/></group>
        <group name="sounds"><snd name="s" path="snd same.ogg" streamed="1"/></group></sound>)");
    // Kept in a local because releaseStreams() sets the sound's own pointer to null.
    ZCSoundStream* stream = bank.findGroup("sounds")->find("s")->stream;
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(bank.findGroup("music")->find("m")->stream, stream);
    EXPECT_EQ(system.streamCount(), 1u);
    // Only the hold of "music" ends; the stream stays, and "s" can still play it.
    bank.findGroup("music")->releaseStreams();
    EXPECT_EQ(bank.findGroup("music")->find("m")->stream, nullptr);
    EXPECT_EQ(system.streamCount(), 1u);
    EXPECT_EQ(bank.playSound("s"), 1);
    run(0.1);
    // The sound loses its pointer at once and can no longer be played, while the sound system
    // keeps the stream until collection.
    bank.findGroup("sounds")->releaseStreams();
    EXPECT_EQ(bank.playSound("s"), -1);
    // Held by nobody now: collection takes the stream away, playing or not.
    EXPECT_EQ(system.streamCount(), 1u);
    collectResources();
    EXPECT_EQ(system.streamCount(), 0u);
    // Only 0.1 s of 0.3 s was rendered, so the stream was still playing when collected; its source
    // must have been given back too.
    EXPECT_EQ(gAlSourceCount, 0);
}

// Collection frees streams and their bytes while the audio thread decodes and a mixer plays:
// the stream leaves the audio thread's list before its bytes go (the sanitizer build judges).
TEST_F(SoundBankTest, CollectionWhileTheAudioThreadPlaysIsSafe) {
    addSound("music.ogg", ztest::sineOgg(330, 2.0));
    addSound("click.ogg", ztest::sineOgg(880, 0.2));
    load(R"(<sound>
        <group name="music"><snd name="m" path="snd music.ogg" streamed="0"/></group>
        <group name="sounds"><snd name="c" path="snd click.ogg" streamed="1"/></group></sound>)");
    std::atomic<bool> stop{false};
    // What both threads share, passed as the untyped argument of the static entry functions. It
    // points to locals of the test, so both threads must be joined before the test returns.
    struct Loop {
        ZCSoundSystem* system;
        std::atomic<bool>* stop;
        static int audio(void* self) {
            auto* me = static_cast<Loop*>(self);
            while (!*me->stop) {
                me->system->updateStreams(0.01f);
                plat::sleepMs(1);
            }
            return 0;
        }
        static int mix(void* self) {
            auto* me = static_cast<Loop*>(self);
            Samples block(240);
            while (!*me->stop) {
                // Each pass mixes 10 ms of sound after a sleep of about 1 ms, so the streams move
                // on faster than in real time.
                me->system->renderLoopback(block.data(), 240);
                plat::sleepMs(1);
            }
            return 0;
        }
    } loop{&system, &stop};
    plat::ThreadRecord audio(Loop::audio, &loop), mixer(Loop::mix, &loop);
    for (int round = 0; round < 40; ++round) {
        // In round 0 the groups already hold their streams from load(). A single release below
        // must still bring the count to zero, so acquiring twice may not add a second hold.
        for (const char* name : {"music", "sounds"}) bank.findGroup(name)->acquireStreams();
        ASSERT_EQ(bank.playSound("c"), 1);
        bank.findGroup("music")->play();
        // Waits 0 to 3 ms in turn, so that the release meets the two threads at different points
        // of their work.
        plat::sleepMs(round % 4);
        for (const char* name : {"music", "sounds"}) bank.findGroup(name)->releaseStreams();
        collectResources();
        EXPECT_EQ(system.streamCount(), 0u);
    }
    // Must be set before the joins, since both loops run until they see it.
    stop = true;
    audio.join();
    mixer.join();
    EXPECT_EQ(gAlSourceCount, 0);
}

// The game's own sound.xml and sounds, as the game loads them.
TEST_F(SoundBankTest, TheGamesSoundsAllLoadAndPlay) {
    // The group names below are relative paths, so the working directory has to be the source tree
    // first.
    fs::current_path(ztest::sourceDir());
    contentfix::buildFoldersHere();
    for (const char* group : {"data/share/main/other", "data/share/main/sounds", "data/share/main/music"})
        ASSERT_EQ(repository.loadGroup(group), 1) << group;
    pugi::xml_document* file = acquireXml("data/share/main/other sound.xml");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(bank.load(file->child("sound")), 1);
    // Given back before any stream is acquired, so the bank may not depend on the document after
    // load().
    releaseXml(file);
    for (const char* name : {"music", "sounds"}) {
        ZCSoundGroup* group = bank.findGroup(name);
        ASSERT_NE(group, nullptr) << name;
        group->acquireStreams();
    }
    for (const char* name : {"fulltileclick", "emptytileclick", "errorclick", "levelwin",
                             "levelloose", "hint", "levelshow", "click"}) {
        SCOPED_TRACE(name);
        const ZCSound* sound = bank.findGroup("sounds")->find(name);
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->stream, nullptr);
        // Effects are expected to be decoded whole, and the music further down in pieces.
        EXPECT_TRUE(sound->stream->isWholeFile());
        EXPECT_GT(sound->stream->totalTime(), 0.0);
        // Nothing is rendered between these calls, so the sounds start together and the run below
        // hears their mix.
        EXPECT_EQ(bank.playSound(name), 1);
    }
    EXPECT_GT(ztest::rms(run(0.3)), 300.0);
    ZCSoundGroup* music = bank.findGroup("music");
    ASSERT_GE(music->size(), 2u);
    bank.setTimerEnabled(true);
    // The check at 2.5 s falls inside the 3 s run. Whether it keeps the track or moves on, the
    // current one must be playing afterwards.
    bank.setCheckInterval(2.5f);
    ASSERT_EQ(music->play(), 1);
    EXPECT_FALSE(music->current()->stream->isWholeFile());
    EXPECT_GT(ztest::rms(run(3.0)), 300.0);
    EXPECT_TRUE(music->current()->stream->isPlaying());
}

}  // namespace
