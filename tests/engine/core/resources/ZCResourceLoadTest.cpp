// ZCResource::load: files of the Resources folder and of sub-folders (plain and "zemlzo"), and
// members of zip archives made by the zip tool, with and without the archive password.
#include "engine/core/resources/ZCResource.h"

#include <gtest/gtest.h>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/resources/ZCFolders.h"
#include "tests/engine/core/ContentFixtures.h"

using namespace contentfix;

namespace {

struct Loaded {
    int result;
    std::string text;  // the data, without a trailing 0 the size counts
    int size;
};

Loaded loadEntry(const std::string& group, const std::string& name, const std::string& password = "") {
    ZCResource entry;
    entry.groupPath = group;
    entry.name = name;
    entry.password = password;
    int result = ZCResource::load(ZCFolders::instance(), entry);
    Loaded loaded{result, "", entry.dataSize};
    if (result == 1) {
        EXPECT_EQ(entry.kind, ZCResource::KIND_RAW);
        const char* data = static_cast<const char*>(entry.data);
        loaded.text = textOf(data, entry.dataSize);
    } else {
        EXPECT_EQ(entry.data, nullptr);
        EXPECT_EQ(entry.kind, ZCResource::KIND_NONE);
    }
    return loaded;
}

const std::string kLong = std::string(3000, 'a') + "deflate me " + std::string(3000, 'b');

}  // namespace

TEST(ZCResourceLoad, FolderFilesCountTheTrailingZero) {
    fs::path resources = freshResources("load-folder");
    writeFile(resources / "main.xml", "<main/>");
    writeFile(resources / "data/en/strings.xml", "<s/>");
    writeFile(resources / "data/packed.xml", zemlzoOf(bytesOf("<packed>x</packed>")));
    writeFile(resources / "data/tiny", "ab");

    Loaded main = loadEntry("", "main.xml");
    EXPECT_EQ(main.result, 1);
    EXPECT_EQ(main.size, 8);
    EXPECT_EQ(main.text, std::string("<main/>\0", 8));
    EXPECT_EQ(loadEntry("data/en", "strings.xml").text, std::string("<s/>\0", 5));
    EXPECT_EQ(loadEntry("data", "packed.xml").text, std::string("<packed>x</packed>\0", 19));
    EXPECT_EQ(loadEntry("data", "tiny").text, std::string("ab\0", 3));
}

TEST(ZCResourceLoad, FolderFailures) {
    fs::path resources = freshResources("load-folder-bad");
    Bytes packed = zemlzoOf(bytesOf(std::string(400, 'q')));
    Bytes wrongSize = packed;
    wrongSize[6] ^= 1;
    writeFile(resources / "data/wrong-size", wrongSize);
    writeFile(resources / "data/truncated", Bytes(packed.begin(), packed.end() - 3));
    Bytes huge = packed;
    huge[6] = huge[7] = huge[8] = huge[9] = 0xff;
    writeFile(resources / "data/huge", huge);
    writeFile(resources / "data/no-size", std::string("zemlzo"));
    writeFile(resources / "data/Case.xml", "x");

    struct Case {
        std::string group, name;
        int expected;
    } cases[] = {
        {"nowhere", "a.xml", ZEM::RESULT_ERROR},
        {"data", "missing.xml", ZEM::RESULT_OPEN_FAILED},
        {"data", "case.xml", ZEM::RESULT_OPEN_FAILED},
        {"data", "no-size", ZEM::RESULT_OPEN_FAILED},
        {"data", "wrong-size", ZEM::RESULT_READ_FAILED},
        {"data", "truncated", ZEM::RESULT_READ_FAILED},
        {"data", "huge", ZEM::RESULT_READ_FAILED},
    };
    for (const Case& c : cases) EXPECT_EQ(loadEntry(c.group, c.name).result, c.expected) << c.group << " " << c.name;
}

TEST(ZCResourceLoad, ZipMembersStoredDeflatedAndNested) {
    fs::path resources = freshResources("load-zip");
    makeZip(resources / "pack.zip", {{"a.txt", "alpha"}, {"sub/deep/b.xml", kLong}, {"Name.txt", "upper"}});
    makeZip(resources / "stored.zip", {{"s.txt", kLong}}, "", true);
    // Zip members are read as they are: a "zemlzo" member is not unpacked.
    writeFile(resources / "packed-member", zemlzoOf(bytesOf("inner")));
    std::string packedMember = textOf(readFile(resources / "packed-member").data(), readFile(resources / "packed-member").size());
    makeZip(resources / "z.zip", {{"p.bin", packedMember}});

    Loaded a = loadEntry("pack.zip", "a.txt");
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.size, 5);  // the member's own size; the buffer still ends in a 0
    EXPECT_EQ(a.text, "alpha");
    EXPECT_EQ(loadEntry("pack.zip", "sub/deep/b.xml").text, kLong);
    EXPECT_EQ(loadEntry("stored.zip", "s.txt").text, kLong);
    EXPECT_EQ(loadEntry("z.zip", "p.bin").text, packedMember);

    for (const char* name : {"name.txt", "NAME.TXT", "b.xml", "/a.txt", "a.tx"})
        EXPECT_EQ(loadEntry("pack.zip", name).result, ZEM::RESULT_OPEN_FAILED) << name;

    // Two members whose names differ only in letter case: each name finds its own member.
    makeZip(resources / "case.zip", {{"Name.txt", "upper"}, {"name.txt", "lower"}, {"NAME.TXT", "shout"}});
    EXPECT_EQ(loadEntry("case.zip", "Name.txt").text, "upper");
    EXPECT_EQ(loadEntry("case.zip", "name.txt").text, "lower");
    EXPECT_EQ(loadEntry("case.zip", "NAME.TXT").text, "shout");
    EXPECT_EQ(loadEntry("case.zip", "nAme.txt").result, ZEM::RESULT_OPEN_FAILED);
}

TEST(ZCResourceLoad, EncryptedMembersNeedTheRightPassword) {
    fs::path resources = freshResources("load-zip-password");
    makeZip(resources / "secret.zip", {{"stored.txt", "tiny"}, {"deflated.xml", kLong}}, "s3cret");

    for (const std::string member : {"stored.txt", "deflated.xml"}) {
        Loaded right = loadEntry("secret.zip", member, "s3cret");
        EXPECT_EQ(right.result, 1) << member;
        EXPECT_EQ(right.text, member == "stored.txt" ? "tiny" : kLong);
        // The zip tool's random header decides which wrong passwords the check byte catches
        // (255 in 256, RESULT_OPEN_FAILED); the inflate or the CRC-32 catches the rest
        // (RESULT_READ_FAILED). None of them may come back as data.
        for (const std::string wrong : {"wrong", "S3cret", "s3cret ", "x"}) {
            int result = loadEntry("secret.zip", member, wrong).result;
            EXPECT_TRUE(result == ZEM::RESULT_OPEN_FAILED || result == ZEM::RESULT_READ_FAILED)
                << member << " " << wrong << ": " << result;
        }
        EXPECT_EQ(loadEntry("secret.zip", member, "").result, ZEM::RESULT_OPEN_FAILED) << member;
    }
}

TEST(ZCResourceLoad, CheckByteFromTheCrcWithoutDataDescriptor) {
    fs::path resources = freshResources("load-zip-crc-check");
    makeEncryptedZipWithoutDescriptor(resources / "old.zip", {"old.txt", "written without descriptor"}, "key");
    EXPECT_EQ(loadEntry("old.zip", "old.txt", "key").text, "written without descriptor");
    EXPECT_EQ(loadEntry("old.zip", "old.txt", "nope").result, ZEM::RESULT_OPEN_FAILED);
    EXPECT_EQ(loadEntry("old.zip", "old.txt").result, ZEM::RESULT_OPEN_FAILED);

    // About one wrong password in 256 passes the check byte; the CRC-32 then refuses the
    // garbage it decrypts to.
    int caughtByCheckByte = 0, caughtByCrc = 0;
    for (int i = 0; i < 1500; ++i) {
        int result = loadEntry("old.zip", "old.txt", "guess" + std::to_string(i)).result;
        ASSERT_TRUE(result == ZEM::RESULT_OPEN_FAILED || result == ZEM::RESULT_READ_FAILED)
            << i << ": " << result;
        (result == ZEM::RESULT_OPEN_FAILED ? caughtByCheckByte : caughtByCrc)++;
    }
    EXPECT_GT(caughtByCrc, 0);
    EXPECT_GT(caughtByCheckByte, 1400);
}

TEST(ZCResourceLoad, CorruptArchivesAndMembers) {
    fs::path resources = freshResources("load-zip-corrupt");
    writeFile(resources / "junk.zip", std::string("PK\3\4 this is no archive"));
    makeZip(resources / "empty-source.zip", {{"a", "a"}});
    makeZip(resources / "plain.zip", {{"big.txt", kLong}});
    makeZip(resources / "locked.zip", {{"big.txt", kLong}}, "pw");
    makeEncryptedZipWithoutDescriptor(resources / "flipped.zip", {"f.txt", "some stored bytes"}, "pw");

    // Damage the data of each member after its local header (30 bytes + the name "big.txt" or
    // "f.txt"), keeping the encryption header intact for the check byte.
    auto damage = [&](const std::string& archive, size_t offset) {
        Bytes bytes = readFile(resources / archive);
        bytes[offset] ^= 0x21;
        bytes[offset + 5] ^= 0x42;
        writeFile(resources / archive, bytes);
    };
    damage("plain.zip", 30 + 7 + 10);
    damage("locked.zip", 30 + 7 + 12 + 10);
    damage("flipped.zip", 30 + 5 + 12 + 2);

    EXPECT_EQ(loadEntry("junk.zip", "a").result, -1);
    EXPECT_EQ(loadEntry("plain.zip", "big.txt").result, ZEM::RESULT_READ_FAILED);
    EXPECT_EQ(loadEntry("locked.zip", "big.txt", "pw").result, ZEM::RESULT_READ_FAILED);
    // Stored and encrypted: the check byte passes, the CRC-32 does not.
    EXPECT_EQ(loadEntry("flipped.zip", "f.txt", "pw").result, ZEM::RESULT_READ_FAILED);

    Bytes cut = readFile(resources / "empty-source.zip");
    cut.resize(cut.size() / 2);
    writeFile(resources / "cut.zip", cut);
    EXPECT_EQ(loadEntry("cut.zip", "a").result, -1);
}
