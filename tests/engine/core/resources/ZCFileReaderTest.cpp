/*
 * Runs the file reader over plain files, packed files and things that are no files at all. A
 * packed file here is the tag "zemlzo", the content's size in four bytes, then the stream from
 * byte 10. Opening judges the tag and that the size field is there, while the stream is judged by
 * read(). So a damaged stream opens and then fails to read, and the tests check the two answers
 * separately.
 */
#include "engine/core/resources/ZCFileReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "tests/engine/core/ContentFixtures.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WaitedFifo.h"
#include "tests/support/TimeLimits.h"

using namespace contentfix;

namespace {

// Opens and reads `path` whole; `ok` tells whether both steps worked.
Bytes readAll(const fs::path& path, bool& opened, bool& read) {
    ZCFileReader reader;
    opened = reader.open(path.string());
    read = false;
    if (!opened) return {};
    Bytes out(reader.contentSize());
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[reader.contentSize() + 1]);
    read = reader.read(buffer.get());
    out.assign(buffer.get(), buffer.get() + reader.contentSize());
    return out;
}

Bytes sample(size_t size) {
    Bytes bytes(size);
    // Repeats every 13 bytes within a hundred and shifts from one hundred to the next: byte 1 is 7
    // + 0 = 7, byte 100 is 11 + 1 = 12.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 7) % 13 + (i / 100) % 5);
    return bytes;
}

void setStatedSize(Bytes& packed, uint32_t size) {
    // Low byte first, at offsets 6 to 9: 5001 is 0x1389 and is stored as 89 13 00 00.
    for (int i = 0; i < 4; ++i) packed[6 + i] = static_cast<unsigned char>(size >> (8 * i));
}

}  // namespace

TEST(ZCFileReader, PlainAndPackedFilesReadBackTheirContent) {
    fs::path root = ztest::freshTempDir("reader-roundtrip");
    // The empty content matters most: its packed form still has a header, and both forms must read
    // back as nothing with success.
    const Bytes contents[] = {{}, bytesOf("x"), bytesOf("<root>hello</root>"), sample(100000)};
    int index = 0;
    for (const Bytes& content : contents) {
        fs::path plain = root / ("plain" + std::to_string(index));
        fs::path packed = root / ("packed" + std::to_string(index));
        writeFile(plain, content);
        writeFile(packed, zemlzoOf(content));
        bool opened, read;
        EXPECT_EQ(readAll(plain, opened, read), content) << index;
        EXPECT_TRUE(opened && read) << index;
        EXPECT_EQ(readAll(packed, opened, read), content) << index;
        EXPECT_TRUE(opened && read) << index;
        ++index;
    }
}

TEST(ZCFileReader, ShortFilesAndNearTagsArePlain) {
    fs::path root = ztest::freshTempDir("reader-short");
    // Two texts end inside the tag, one differs in case and one in its last letter; the size must
    // count their bytes as content.
    for (const std::string text : {"zeml", "zemlz", "Zemlzo1234", "zemlzp1234"}) {
        writeFile(root / "f", text);
        ZCFileReader reader;
        ASSERT_TRUE(reader.open((root / "f").string())) << text;
        EXPECT_FALSE(reader.compressed()) << text;
        EXPECT_EQ(reader.contentSize(), text.size()) << text;
    }
}

TEST(ZCFileReader, BadPackedFilesFailCleanly) {
    fs::path root = ztest::freshTempDir("reader-bad");
    const Bytes content = sample(5000);
    const Bytes good = zemlzoOf(content);

    Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    Bytes corrupt = good;
    // Starting at 12 leaves the tag, the size and the first two stream bytes as they were, so the
    // file still opens and the failure comes from read().
    for (size_t i = 12; i < corrupt.size(); i += 3) corrupt[i] ^= 0x5a;
    Bytes statedLarger = good;
    // The stream yields 5000 bytes, so a stated 5001 and a stated 4999 must both fail: the size
    // has to match exactly.
    setStatedSize(statedLarger, static_cast<uint32_t>(content.size() + 1));
    Bytes statedSmaller = good;
    setStatedSize(statedSmaller, static_cast<uint32_t>(content.size() - 1));
    Bytes trailing = good;
    // The stream must end where the file ends; one byte more is an error.
    trailing.push_back(0);
    Bytes noStream(good.begin(), good.begin() + 10);

    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {{"truncated", truncated},         {"corrupt", corrupt},   {"stated larger", statedLarger},
                 {"stated smaller", statedSmaller}, {"trailing", trailing}, {"no stream", noStream}};
    for (const Case& c : cases) {
        writeFile(root / "f", c.bytes);
        bool opened, read;
        readAll(root / "f", opened, read);
        EXPECT_TRUE(opened) << c.name;
        EXPECT_FALSE(read) << c.name;
    }
}

TEST(ZCFileReader, SizeFieldMissingOrImpossible) {
    fs::path root = ztest::freshTempDir("reader-size");
    // The literal is taken as a C string and ends at its zero, so seven bytes are written: the tag
    // and one of the four size bytes.
    writeFile(root / "cut", std::string("zemlzo\1\0"));
    ZCFileReader cut;
    EXPECT_FALSE(cut.open((root / "cut").string()));

    Bytes huge = zemlzoOf(bytesOf("tiny"));
    // open() takes the stated size as it stands, so sizeIsPossible() has to be asked before a
    // buffer of contentSize() is made.
    setStatedSize(huge, 0xFFFFFFFFu);
    writeFile(root / "huge", huge);
    ZCFileReader reader;
    ASSERT_TRUE(reader.open((root / "huge").string()));
    EXPECT_EQ(reader.contentSize(), 0xFFFFFFFFu);
    EXPECT_FALSE(reader.sizeIsPossible());

    ZCFileReader missing;
    EXPECT_FALSE(missing.open((root / "missing").string()));
}

TEST(ZCFileReader, OneFileAtATimeAndReadNeedsAnOpenFile) {
    fs::path root = ztest::freshTempDir("reader-state");
    writeFile(root / "f", "abc");
    ZCFileReader reader;
    unsigned char buffer[4];
    EXPECT_FALSE(reader.read(buffer));
    ASSERT_TRUE(reader.open((root / "f").string()));
    // A second open is refused even for the same file; close() brings the reader back to where it
    // can open again.
    EXPECT_FALSE(reader.open((root / "f").string()));
    EXPECT_FALSE(reader.read(nullptr));
    reader.close();
    EXPECT_FALSE(reader.read(buffer));
    EXPECT_TRUE(reader.open((root / "f").string()));
}

// Content that is no regular file (a FIFO nobody writes to, a folder) is refused at once: never
// waited on, and no size is taken from it.
TEST(ZCFileReader, OnlyRegularFilesOpen) {
    const fs::path root = ztest::freshTempDir("reader-not-regular");
    ztest::WaitedFifo fifo(root / "fifo.xml", 3000);
    ASSERT_TRUE(fifo.made());
    fs::create_directories(root / "folder.xml");
    for (const char* name : {"fifo.xml", "folder.xml"}) {
        SCOPED_TRACE(name);
        const auto start = std::chrono::steady_clock::now();
        ZCFileReader reader;
        EXPECT_FALSE(reader.open((root / name).string()));
        EXPECT_EQ(reader.contentSize(), 0u);
        // A plain open of a FIFO for reading blocks until a writer comes, so the limit tells a
        // refusal from a wait.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(ztest::scaledLimitMs(1000)));
    }
    EXPECT_FALSE(fifo.releasedAReader());
}
