/*
 * Drives the repository from mounting to unloading. loadResources() mounts a folder or archive as
 * a group, or with "" the files directly in Resources as main entries; a mount notes names and
 * reads no content into the entries. Getters then turn an entry's bytes into a document, a texture
 * or a sound stream. The entry's refCount keeps that data through collectResources(), which drops
 * what nobody holds, and unloading waits for data still loaded. The repository, folders, sound
 * system and callbacks are reached through globals, so a test that changes one puts it back.
 */
#include "engine/core/resources/ZCRepository.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/LastError.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/sound/ZCSoundStream.h"
#include "engine/core/sound/ZCSoundSystem.h"
#include "platform/PlatformTime.h"
#include "tests/engine/core/resources/RepositoryFixture.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/TestPaths.h"

using namespace contentfix;
using namespace std::string_literals;

namespace {

// Main files, three folder groups and an archive, two files named screen_loading.xml.
void makeLayout(const fs::path& resources) {
    // Copies of one name differ in their root element, so the root tells which copy a reference
    // reached.
    writeFile(resources / "game.xml", "<game/>");
    writeFile(resources / "shared.xml", "<main/>");
    writeFile(resources / "odd name.xml", "<odd/>");
    writeFile(resources / "data/share/main/other/screen_loading.xml", "<other/>");
    writeFile(resources / "data/share/main/other/shared.xml", "<group/>");
    writeFile(resources / "data/share/image/gui/screen_loading.xml", "<gui/>");
    writeFile(resources / "data/share/image/gui/button.png", "IMGbutton");
    // An empty folder and a file that is no archive: neither can be mounted.
    fs::create_directories(resources / "data/empty");
    writeFile(resources / "data/plain.bin", "not an archive");
    makeZip(resources / "data/pack.zip", {{"screen_loading.xml", "<zip/>"}, {"sub/level.xml", "<level><row/></level>"}});
}

// Keeps a reference that finds no entry apart from an entry whose content does not parse.
std::string rootName(ZCResource* entry) {
    if (!entry) return "(none)";
    pugi::xml_document* document = entry->getXml();
    return document ? document->document_element().name() : "(unparsed)";
}

}  // namespace

TEST_F(RepositoryTest, ReferencesResolveMainFolderFirstThenGroupsInMountOrder) {
    makeLayout(resources);
    // The order of these mounts decides the bare names below: screen_loading.xml is in three
    // groups, and mounting gui before other would make it answer "gui".
    EXPECT_EQ(loadResources(""), 1);
    EXPECT_EQ(loadResources("data/share/main/other"), 1);
    EXPECT_EQ(loadResources("data/share/image/gui"), 1);
    EXPECT_EQ(loadResources("data/pack.zip"), 1);

    struct Case {
        // A group and a name with one space between them. A doubled space, or the three parts of
        // "a b c", finds nothing, and upper and lower case differ.
        std::string reference;
        std::string root;
    } cases[] = {
        {"data/share/main/other screen_loading.xml", "other"},
        {"data/share/image/gui screen_loading.xml", "gui"},
        {"data/pack.zip screen_loading.xml", "zip"},
        {"data/pack.zip sub/level.xml", "level"},
        {"screen_loading.xml", "other"},  // the first group mounted
        {"shared.xml", "main"},           // the main folder before any group
        {"game.xml", "game"},
        {"odd name.xml", "odd"},          // no group "odd": one name with a space
        {"data/share/main/other  screen_loading.xml", "(none)"},
        {"a b c", "(none)"},
        {"", "(none)"},
        {"data/share/main/other missing.xml", "(none)"},
        {"Game.xml", "(none)"},
        {"game.xml ", "(none)"},  // one part, but looked up with its space
    };
    for (const Case& c : cases) EXPECT_EQ(rootName(repository.find(c.reference)), c.root) << '"' << c.reference << '"';
    // The lookup leaves its hit in lastFound; both sides are the same entry, not merely equal
    // content.
    EXPECT_EQ(repository.findByName("screen_loading.xml"), repository.lastFound);
    collectResources();
}

// What the player is told: the file below Resources, or the member and its archive; and which
// entry holds a parsed document.
TEST_F(RepositoryTest, ReferencesAreToldByTheirFileOrTheirMemberAndArchive) {
    makeLayout(resources);
    ASSERT_EQ(loadResources(""), 1);
    ASSERT_EQ(loadResources("data/share/main/other"), 1);
    ASSERT_EQ(loadResources("data/pack.zip"), 1);
    const struct {
        const char* reference;
        const char* place;
    } cases[] = {
        {"game.xml", "Resources/game.xml"},
        {"data/share/main/other shared.xml", "Resources/data/share/main/other/shared.xml"},
        {"data/pack.zip sub/level.xml", "sub/level.xml in the archive Resources/data/pack.zip"},
        // Not there: read as a group and a name all the same.
        {"data/share/main/other missing.xml", "Resources/data/share/main/other/missing.xml"},
        {"absent.xml", "Resources/absent.xml"},
        {"data/pack.zip absent.xml", "absent.xml in the archive Resources/data/pack.zip"},
    };
    for (const auto& c : cases) EXPECT_EQ(describeResource(c.reference), c.place) << c.reference;

    for (const char* reference : {"game.xml", "data/share/main/other shared.xml", "data/pack.zip sub/level.xml"}) {
        pugi::xml_document* document = acquireXml(reference);
        ASSERT_NE(document, nullptr) << reference;
        // Goes the other way, from a node back to the reference that loaded it; this works while
        // the entry holds the document.
        EXPECT_EQ(xmlReferenceOf(document->document_element()), reference);
        releaseXml(document);
    }
    // Any node of the document answers, not only its root.
    pugi::xml_document* level = acquireXml("data/pack.zip sub/level.xml");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(xmlReferenceOf(level->document_element().child("row")), "data/pack.zip sub/level.xml");
    releaseXml(level);
    pugi::xml_document own;
    own.load_string("<own/>");
    // A document the repository did not load, and a null node, both answer an empty reference.
    EXPECT_EQ(xmlReferenceOf(own.document_element()), "");
    EXPECT_EQ(xmlReferenceOf(pugi::xml_node()), "");
    collectResources();
}

// Content the program goes on without is told once per file, however often it is asked for.
TEST_F(RepositoryTest, MissingContentIsToldOncePerFile) {
    makeLayout(resources);
    // Only the archive is mounted. The report on the gui folder, which is not, still names its
    // file below Resources.
    ASSERT_EQ(loadResources("data/pack.zip"), 1);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        // No other test here reports these names, so an earlier report cannot have used up their
        // one line. Six calls must give two lines.
        reportMissingContent("data/share/image/gui told-once.png", "picture missing");
        reportMissingContent("data/pack.zip told-once.xml", "level missing");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Resources/data/share/image/gui/told-once.png: picture missing\n"
              "told-once.xml in the archive Resources/data/pack.zip: level missing\n");
}

// A mount answers 1 when it made a group, RESULT_ALREADY_LOADED when the same names are mounted
// already, and -1 when there is nothing to mount.
TEST_F(RepositoryTest, MountResults) {
    makeLayout(resources);
    EXPECT_EQ(loadResources(nullptr), -1);
    EXPECT_EQ(loadResources("data/share/main/other"), 1);
    EXPECT_EQ(loadResources("data/share/main/other"), ZEM::RESULT_ALREADY_LOADED);
    EXPECT_EQ(loadResources("data/pack.zip"), 1);
    EXPECT_EQ(loadResources("data/pack.zip"), ZEM::RESULT_ALREADY_LOADED);
    EXPECT_EQ(loadResources("data/missing"), -1);
    // A folder without files is a failure for a group, whereas the main folder answers 0 in that
    // case.
    EXPECT_EQ(loadResources("data/empty"), -1);
    EXPECT_EQ(loadResources("data/plain.bin"), -1);
    EXPECT_EQ(loadResources("Data/share/main/other"), -1);
    // Has the signature of a zip but no readable directory, so the mount has to fail after the
    // first bytes were accepted.
    writeFile(resources / "data/junk.zip", std::string("PK\3\4 not really"));
    EXPECT_EQ(loadResources("data/junk.zip"), -1);
    // The failed mounts left no group behind.
    ASSERT_EQ(repository.groups.size(), 2u);
    EXPECT_EQ(repository.groups[0]->name, "data/share/main/other");
    ZCResource* entry = repository.find("data/share/main/other shared.xml");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->groupPath, "data/share/main/other");
    // Mounting alone neither loads the entry nor counts a reference to it.
    EXPECT_EQ(entry->refCount, 0);
    EXPECT_EQ(entry->kind, ZCResource::KIND_NONE);
}

namespace {
int gResourcesChecked = 0;
int countResourcesChecked(ZCCallback::Word) { return ++gResourcesChecked; }
}  // namespace

TEST_F(RepositoryTest, ResourcesCheckedSlotAfterAMainFolderWithFiles) {
    // The test owns the record and the slot only points at it, so the slot must get its old value
    // back before the record is destroyed.
    std::unique_ptr<ZCCallback> record(ZCCallback::create(countResourcesChecked));
    ZCCallback*& slot = gAppCallbacks.slot(ZEM::SLOT_RESOURCES_CHECKED);
    ZCCallback* saved = slot;
    slot = record.get();
    gResourcesChecked = 0;
    // The folder is still empty: the answer is 0 and the slot is not called.
    EXPECT_EQ(loadResources(""), 0);
    EXPECT_EQ(gResourcesChecked, 0);
    writeFile(resources / "game.xml", "<game/>");
    EXPECT_EQ(loadResources(""), 1);
    EXPECT_EQ(gResourcesChecked, 1);
    // A start without a Resources folder makes it and calls the slot too.
    fs::path bare = ztest::freshTempDir("resources-checked");
    fs::current_path(bare);
    buildFoldersHere();
    EXPECT_EQ(gResourcesChecked, 2);
    slot = saved;
}

TEST_F(RepositoryTest, MainFolderSkipsNamesAGroupHasAndMayBeEmpty) {
    EXPECT_EQ(loadResources(""), 0);  // no files at all
    writeFile(resources / "shared.xml", "<main/>");
    writeFile(resources / "data/shared.xml", "<group/>");
    // Mounted before the main folder, which then skips names a group already has: its one file is
    // left out and mainEntries stays empty, though the call answers 1. With the main folder
    // mounted first, both copies are kept and the bare name finds the main one.
    ASSERT_EQ(loadResources("data"), 1);
    gLastError = "Created with Zemvo2";
    EXPECT_EQ(loadResources(""), 1);
    EXPECT_TRUE(repository.mainEntries.empty());
    EXPECT_EQ(gLastError, "Main repository is empty");
}

TEST_F(RepositoryTest, RemountWithOtherNamesKeepsEntriesInUse) {
    writeFile(resources / "lang/a.xml", "<a/>");
    ASSERT_EQ(loadResources("lang"), 1);
    pugi::xml_document* a = acquireXml("lang a.xml");
    ASSERT_NE(a, nullptr);
    ZCResource* entry = repository.find("lang a.xml");

    writeFile(resources / "lang/b.xml", "<b/>");
    // The folder now lists a name the group lacks, so this is no repeat of the first mount and
    // answers 1. b.xml is added, while a.xml keeps its entry, its document and its count, so
    // pointers taken before the remount stay valid.
    EXPECT_EQ(loadResources("lang"), 1);
    EXPECT_EQ(repository.groups.size(), 1u);
    EXPECT_EQ(repository.find("lang a.xml"), entry);
    EXPECT_EQ(entry->data, a);
    EXPECT_EQ(entry->refCount, 1);
    EXPECT_EQ(rootName(repository.find("lang b.xml")), "b");
    EXPECT_TRUE(releaseXml(a));
}

TEST_F(RepositoryTest, ZipMembersLoadFromTheirMountedPlaces) {
    std::vector<Member> members;
    for (int i = 0; i < 40; ++i) members.push_back({"m/" + std::to_string(i) + ".txt", "member " + std::to_string(i)});
    makeZip(resources / "many.zip", members);
    ASSERT_EQ(loadResources("many.zip"), 1);
    ZCResourceGroup* group = repository.findGroup("many.zip");
    ASSERT_EQ(group->entries.size(), members.size());
    // The mount noted where each member's record lies: the k-th listed member has index k.
    std::vector<std::string> listed;
    listZipEntries((resources / "many.zip").string(), listed);
    for (size_t k = 0; k < listed.size(); ++k) {
        ZCResource* entry = group->find(listed[k]);
        ASSERT_TRUE(entry && entry->zipPosition) << listed[k];
        EXPECT_EQ(entry->zipPosition->index, k);
    }
    for (const Member& m : members) {
        ZCResource* entry = group->find(m.name);
        ASSERT_EQ(ZCResource::load(ZCFolders::instance(), *entry), 1);
        EXPECT_EQ(textOf(entry->data, entry->dataSize), m.content);
        // load() put raw bytes in the entry, with no document or texture made of them; they are
        // given back before the same entry is loaded again below.
        entry->freeRawData();
    }

    // The archive made again with the members in the other order and new contents: the noted
    // places now hold other members, so each load finds its own member by name.
    fs::remove(resources / "many.zip");
    // With 40 members, number i moves from index i to 39 - i. These are never equal, so every
    // noted place is wrong now: index 0, noted for m/0.txt, holds m/39.txt.
    std::vector<Member> reversed(members.rbegin(), members.rend());
    // The changed text proves that the second load read the new archive and not bytes kept from
    // the first.
    for (Member& m : reversed) m.content += " again";
    makeZip(resources / "many.zip", reversed);
    for (const Member& m : reversed) {
        ZCResource* entry = group->find(m.name);
        ASSERT_EQ(ZCResource::load(ZCFolders::instance(), *entry), 1) << m.name;
        EXPECT_EQ(textOf(entry->data, entry->dataSize), m.content);
        entry->freeRawData();
    }
    // Folder files have no place in a directory.
    writeFile(resources / "folder/a.txt", "a");
    ASSERT_EQ(loadResources("folder"), 1);
    EXPECT_FALSE(repository.find("folder a.txt")->zipPosition);
}

TEST_F(RepositoryTest, OneFileAskedForAsTwoKindsLosesNothing) {
    writeFile(resources / "both.xml", "<both/>");
    writeFile(resources / "picture.png", "IMGpicture");
    ASSERT_EQ(loadResources(""), 1);

    // Held as XML, a file asked for as a texture answers the default texture and keeps its
    // document; once given back, the document goes and the file loads as the other kind.
    ZCResource* both = repository.find("both.xml");
    pugi::xml_document* document = acquireXml("both.xml");
    ASSERT_NE(document, nullptr);
    // Refused because the count is 1: making a texture would destroy the document under its
    // holder.
    EXPECT_EQ(getResourceTexture(both), textures.defaultTexture());
    EXPECT_EQ(both->data, document);
    EXPECT_EQ(both->kind, ZCResource::KIND_XML);
    EXPECT_TRUE(releaseXml(document));
    EXPECT_EQ(getResourceTexture(both), textures.defaultTexture());  // its bytes are no image
    EXPECT_EQ(both->kind, ZCResource::KIND_TEXTURE);

    // The same the other way round: a texture in use is not replaced by a document.
    ZCResource* picture = repository.find("picture.png");
    ZEM::ZS_TEXTURE* texture = getResourceTexture(picture);
    ASSERT_NE(texture, textures.defaultTexture());
    // getResourceTexture() does not count its users, so the test raises the count itself to mark
    // the texture as in use.
    ++picture->refCount;
    EXPECT_EQ(picture->getXml(), nullptr);
    EXPECT_EQ(picture->data, texture);
    EXPECT_EQ(textures.released, 0);
    EXPECT_TRUE(releaseTexture(texture));
    EXPECT_EQ(picture->getXml(), nullptr);  // its bytes are no XML
    // With the count back at 0 the texture could go, and it went to the maker exactly once. The
    // failed parse leaves the entry empty, not with its old texture.
    EXPECT_EQ(textures.released, 1);
    EXPECT_EQ(picture->kind, ZCResource::KIND_NONE);
}

TEST_F(RepositoryTest, XmlReferencesAreCountedAndCollected) {
    writeFile(resources / "doc.xml", "<doc/>");
    writeFile(resources / "other.xml", "<other/>");
    ASSERT_EQ(loadResources(""), 1);
    pugi::xml_document* first = acquireXml("doc.xml");
    ASSERT_NE(first, nullptr);
    // The second request gets the same document and only raises the count, so each acquireXml()
    // needs its own releaseXml().
    EXPECT_EQ(acquireXml("doc.xml"), first);
    ZCResource* entry = repository.find("doc.xml");
    EXPECT_EQ(entry->refCount, 2);
    EXPECT_EQ(entry->kind, ZCResource::KIND_XML);
    EXPECT_TRUE(entry->loaded);

    // True is answered just for the release that gives up the last reference: 2 to 1 is false, 1
    // to 0 is true.
    EXPECT_FALSE(releaseXml(first));
    EXPECT_EQ(entry->refCount, 1);
    collectResources();
    EXPECT_EQ(entry->data, first);  // still held

    EXPECT_TRUE(releaseXml(first));
    // The result counts unreferenced entries, loaded or not: other.xml was never asked for and
    // still makes it 2.
    EXPECT_EQ(collectResources(), 2);  // both entries are unreferenced now
    EXPECT_EQ(entry->data, nullptr);
    EXPECT_FALSE(entry->loaded);
    EXPECT_EQ(entry->kind, ZCResource::KIND_NONE);
    EXPECT_FALSE(releaseXml(first));  // no entry holds it any more
    EXPECT_FALSE(releaseXml(nullptr));

    // A later getter loads it again.
    EXPECT_NE(acquireXml("doc.xml"), nullptr);
    EXPECT_EQ(entry->refCount, 1);
    // An entry with a count of 1 would outlast the collection in TearDown.
    releaseXml(static_cast<pugi::xml_document*>(entry->data));
}

TEST_F(RepositoryTest, XmlThatDoesNotParseGivesNull) {
    writeFile(resources / "broken.xml", "<open><unclosed></open>");
    // Packed content is unpacked on loading, before the parser sees it, so the reference needs no
    // sign of the packing.
    writeFile(resources / "packed.xml", zemlzoOf(bytesOf("<packed/>")));
    ASSERT_EQ(loadResources(""), 1);
    EXPECT_EQ(acquireXml("broken.xml"), nullptr);
    ZCResource* entry = repository.find("broken.xml");
    EXPECT_EQ(entry->data, nullptr);
    EXPECT_EQ(entry->kind, ZCResource::KIND_NONE);
    // A failed request leaves no count behind, so the caller has nothing to give back.
    EXPECT_EQ(entry->refCount, 0);
    EXPECT_EQ(acquireXml("missing.xml"), nullptr);
    EXPECT_EQ(rootName(repository.find("packed.xml")), "packed");
}

TEST_F(RepositoryTest, TexturesComeFromTheMakerAndFallBackToTheDefault) {
    makeLayout(resources);
    // Written before the mount so that it gets an entry; it is removed later to make that entry's
    // load fail.
    writeFile(resources / "data/share/image/gui/gone.png", "IMGgone");
    ASSERT_EQ(loadResources("data/share/image/gui"), 1);
    ZCResource* button = repository.find("data/share/image/gui button.png");
    ZEM::ZS_TEXTURE* texture = getResourceTexture(button);
    ASSERT_NE(texture, textures.defaultTexture());
    // The maker is given ten bytes: the nine of the file and a closing zero that loading adds. The
    // s suffix keeps that zero in the expected string.
    EXPECT_EQ(FakeTextureMaker::fromTexture(texture)->bytes, "IMGbutton\0"s);
    EXPECT_EQ(getResourceTexture(button), texture);  // made once
    EXPECT_EQ(textures.made, 1);
    EXPECT_EQ(button->kind, ZCResource::KIND_TEXTURE);

    EXPECT_EQ(getResourceTexture(nullptr), textures.defaultTexture());
    // An entry whose file went away, and bytes that are no image, give the default texture.
    fs::remove(resources / "data/share/image/gui/gone.png");
    EXPECT_EQ(getResourceTexture(repository.find("gone.png")), textures.defaultTexture());
    EXPECT_EQ(getResourceTexture(repository.find("screen_loading.xml")), textures.defaultTexture());

    button->refCount = 2;  // texture users raise the count themselves
    // The default texture stands in for several entries, so giving it back lowers no entry's
    // count.
    EXPECT_FALSE(releaseTexture(textures.defaultTexture()));
    EXPECT_EQ(button->refCount, 2);
    EXPECT_FALSE(releaseTexture(texture));
    EXPECT_TRUE(releaseTexture(texture));
    collectResources();
    // Just the button's texture. The double ignores pointers it did not make, and its default
    // texture is not among the live ones.
    EXPECT_EQ(textures.released, 1);
    EXPECT_TRUE(textures.live.empty());
    EXPECT_EQ(button->data, nullptr);
}

namespace {

// Sound entries through the real sound system on OpenAL Soft's loopback device.
class RepositorySoundTest : public RepositoryTest {
protected:
    void SetUp() override {
        // The base goes first, since it mounts nothing yet but installs the repository that the
        // sound tests use.
        RepositoryTest::SetUp();
        ASSERT_EQ(system.openLoopback(22050), 1);
        gSoundSystem = &system;
    }
    void TearDown() override {
        RepositoryTest::TearDown();  // collects, so the streams go before the system
        gSoundSystem = nullptr;
    }
    // Renders the next `frames` of sound, one sample to a frame, and gives the largest absolute
    // value. Each call moves playback on: at 22050 frames a second, 2205 are a tenth of a second.
    int peak(int frames) {
        std::vector<std::int16_t> samples(frames);
        system.renderLoopback(samples.data(), frames);
        int best = 0;
        for (std::int16_t s : samples) best = std::max(best, std::abs(int(s)));
        return best;
    }
    // As a member of the derived class it is destroyed before the base's repository, so no entry
    // may still hold a stream by then.
    ZCSoundSystem system;
};

}  // namespace

TEST_F(RepositorySoundTest, StreamsPlayFromEntriesAndGoWithCollection) {
    writeFile(resources / "sounds/music.ogg", ztest::sineOgg(440, 0.5));
    // Begins like an Ogg file and then breaks off, so the failure comes from opening the stream.
    writeFile(resources / "sounds/bad.ogg", "OggS but nothing more");
    ASSERT_EQ(loadResources("sounds"), 1);
    ZCResource* music = repository.find("sounds music.ogg");
    ZCSoundStream* stream = music->getSoundStream(2, true);
    ASSERT_NE(stream, nullptr);
    // Asking again gives the stream the entry already holds; a second one would raise
    // streamCount() to 2.
    EXPECT_EQ(music->getSoundStream(2, true), stream);
    EXPECT_EQ(music->kind, ZCResource::KIND_SOUND);
    EXPECT_EQ(system.streamCount(), 1u);
    stream->play();
    EXPECT_GT(peak(2205), 5000);

    ZCResource* bad = repository.find("sounds bad.ogg");
    EXPECT_EQ(bad->getSoundStream(2, false), nullptr);
    // A stream that could not be opened leaves the entry as empty as one never loaded.
    EXPECT_EQ(bad->data, nullptr);
    EXPECT_EQ(bad->kind, ZCResource::KIND_NONE);

    music->refCount = 1;  // the sound bank holds it
    collectResources();
    EXPECT_EQ(system.streamCount(), 1u);
    music->refCount = 0;
    collectResources();
    EXPECT_EQ(system.streamCount(), 0u);
    EXPECT_EQ(music->data, nullptr);
    peak(4410);  // what the mixer had under way
    EXPECT_LT(peak(2205), 100);  // silence, give or take dither

    // The entry was emptied above, so this asks for a new stream, which cannot be made without a
    // sound system.
    gSoundSystem = nullptr;  // no sound system: no streams
    EXPECT_EQ(music->getSoundStream(2, true), nullptr);
    gSoundSystem = &system;
}

// Entries collected while the audio thread's round and the mixer keep running over their
// streams: the stream must leave the list before its bytes are freed. The sanitizer build
// judges.
TEST_F(RepositorySoundTest, CollectionWhileTheAudioThreadDecodes) {
    writeFile(resources / "sounds/a.ogg", ztest::sineOgg(440, 0.4));
    writeFile(resources / "sounds/b.ogg", ztest::sineOgg(660, 0.4));
    ASSERT_EQ(loadResources("sounds"), 1);
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        // 220 frames at 22050 a second are about 0.01 s, the same step that updateStreams() is
        // told has passed.
        std::vector<std::int16_t> block(220);
        while (!stop) {
            system.updateStreams(0.01f);
            system.renderLoopback(block.data(), 220);
        }
    });
    // Many short rounds give the two threads many chances to meet at different points; the second
    // argument changes from round to round.
    for (int round = 0; round < 40; ++round) {
        for (const char* name : {"sounds a.ogg", "sounds b.ogg"}) {
            ZCSoundStream* stream = repository.find(name)->getSoundStream(2, round % 2 == 0);
            ASSERT_NE(stream, nullptr);
            stream->play();
        }
        // Lets the audio thread get into the new streams before they are taken away.
        plat::sleepMs(1);
        // Nobody raised a count, so both streams go each time and the next round has to make new
        // ones.
        collectResources();
    }
    // The thread uses the sound system, so it must have ended before the count is read and before
    // TearDown takes the system away.
    stop = true;
    audio.join();
    EXPECT_EQ(system.streamCount(), 0u);
}

TEST_F(RepositoryTest, UnloadedGroupsStayWhileTheirDataIsLoaded) {
    writeFile(resources / "level/a.xml", "<a/>");
    writeFile(resources / "level/b.xml", "<b/>");
    ASSERT_EQ(loadResources("level"), 1);
    pugi::xml_document* a = acquireXml("level a.xml");
    ASSERT_NE(a, nullptr);
    // True does not mean the group is gone: a.xml is in use, so the group stays, marked
    // unloadRequested, and its references still resolve.
    EXPECT_TRUE(unloadResources("level"));
    ASSERT_NE(repository.findGroup("level"), nullptr);
    EXPECT_TRUE(repository.findGroup("level")->unloadRequested);
    EXPECT_EQ(repository.find("level a.xml")->data, a);

    releaseXml(a);
    collectResources();
    EXPECT_NE(repository.findGroup("level"), nullptr);  // deleted only by a later unload
    // Collection emptied the entries but left the group mounted; asking again finds nothing loaded
    // and deletes it.
    EXPECT_TRUE(unloadResources("level"));
    EXPECT_EQ(repository.findGroup("level"), nullptr);
    EXPECT_EQ(repository.find("level a.xml"), nullptr);
    // Nothing to unload counts as success, for an unknown name as for null.
    EXPECT_TRUE(unloadResources("never mounted"));
    EXPECT_TRUE(unloadResources(nullptr));
}

TEST_F(RepositoryTest, UnloadedMainEntriesGoOnceCollected) {
    writeFile(resources / "a.xml", "<a/>");
    writeFile(resources / "b.xml", "<b/>");
    ASSERT_EQ(loadResources(""), 1);
    pugi::xml_document* a = acquireXml("a.xml");
    // Main entries go one by one, not as a whole like a group. The answer is false because a.xml,
    // still held, had to stay.
    EXPECT_FALSE(unloadResources(""));
    EXPECT_EQ(repository.mainEntries.size(), 1u);  // b.xml went at once
    EXPECT_TRUE(repository.mainEntries.at("a.xml")->unloadRequested);
    collectResources();
    EXPECT_EQ(repository.mainEntries.size(), 1u);
    releaseXml(a);
    // Unlike a group, a main entry marked for unloading is deleted by the collection itself once
    // its count is 0; no second unload is needed.
    EXPECT_EQ(collectResources(), 1);
    EXPECT_TRUE(repository.mainEntries.empty());
    EXPECT_EQ(repository.find("a.xml"), nullptr);
}

TEST_F(RepositoryTest, ArchivePasswordSetAtRunTime) {
    makeZip(resources / "secret.zip", {{"config.xml", "<config>" + std::string(500, 'x') + "</config>"}}, "s3cret-pass");
    makeZip(resources / "open.zip", {{"open.xml", "<open/>"}});

    // The build's password is empty: every open is a plain open and encrypted members fail.
    ASSERT_EQ(loadResources("secret.zip"), 1);
    EXPECT_EQ(acquireXml("secret.zip config.xml"), nullptr);
    // The group takes its password when it is mounted, so the archive is unmounted and mounted
    // again to try the next one.
    unloadResources("secret.zip");

    repository.password = "wrong";
    ASSERT_EQ(loadResources("secret.zip"), 1);
    EXPECT_EQ(acquireXml("secret.zip config.xml"), nullptr);
    unloadResources("secret.zip");

    repository.password = "s3cret-pass";
    ASSERT_EQ(loadResources("secret.zip"), 1);
    ASSERT_EQ(loadResources("open.zip"), 1);
    EXPECT_EQ(repository.findGroup("secret.zip")->password, "s3cret-pass");
    pugi::xml_document* config = acquireXml("secret.zip config.xml");
    ASSERT_NE(config, nullptr);
    EXPECT_STREQ(config->document_element().name(), "config");
    // A plain member of another archive reads as well with a password set.
    EXPECT_NE(acquireXml("open.xml"), nullptr);
}

// Each free function has an answer for a missing repository: failure for loading, null for
// documents, and success for unloading, since nothing is mounted. No fixture is used, so the test
// saves and restores the global itself.
TEST(Repository, FreeFunctionsWithoutARepository) {
    ZCRepository* saved = gRepository;
    gRepository = nullptr;
    EXPECT_EQ(loadResources(""), -1);
    EXPECT_TRUE(unloadResources("x"));
    EXPECT_EQ(acquireXml("x"), nullptr);
    EXPECT_FALSE(releaseXml(nullptr));
    EXPECT_EQ(collectResources(), 0);
    gRepository = saved;
}
