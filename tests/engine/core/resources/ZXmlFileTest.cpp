// Saving a player's file: the text is whole before anything is written. A writer that fails part
// way (memory running out while the text grows), a document whose making runs out of memory, and
// a real address-space limit under which a large document is saved: the file and its backup are
// either the whole new text or byte for byte what they were, never cut.
#include "engine/core/resources/ZXmlFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <string>

#include "engine/core/resources/ZCXmlTextWriter.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A document of `count` elements, each with a name and a number.
ZXmlBuilder elements(int count) {
    return [count](pugi::xml_document& document) {
        pugi::xml_node root = document.append_child("Players");
        for (int i = 0; i < count; ++i) {
            pugi::xml_node player = root.append_child("player");
            player.append_attribute("name").set_value(("P" + std::to_string(i)).c_str());
            player.append_attribute("count").set_value(i);
        }
    };
}

// Memory runs out once `limit` bytes of the text are made.
class FailingWriter : public ZCXmlTextWriter {
public:
    explicit FailingWriter(std::size_t limit) : m_limit(limit) {}

protected:
    void append(std::string& text, const char* data, std::size_t size) override {
        if (text.size() + size > m_limit) {
            text.append(data, m_limit - text.size());
            throw std::bad_alloc();
        }
        text.append(data, size);
    }

private:
    std::size_t m_limit;
};

class XmlFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = ztest::freshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        file = folder / "players.xml";
        backup = folder / "players.xml.bak";
        writeText(file, "<Players><player name='Old'/></Players>\n");
        writeText(backup, "<Players><player name='Older'/></Players>\n");
    }

    // The file and its backup hold what they held before the save.
    void expectUnchanged() {
        EXPECT_EQ(readText(file), "<Players><player name='Old'/></Players>\n");
        EXPECT_EQ(readText(backup), "<Players><player name='Older'/></Players>\n");
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "players.xml.tmp")));
    }

    fs::path folder, file, backup;
};

}  // namespace

// The writer's text fails at its first byte, in its first piece, on a piece's edge and at its
// last byte: nothing is written, the failure is memory (ENOMEM) and said on stderr, and what the
// save meant to write is not known.
TEST_F(XmlFileTest, AWriterThatFailsPartWayWritesNothing) {
    std::string whole;
    {
        ZCXmlTextWriter writer;
        ASSERT_TRUE(saveXmlFile(elements(2000), writer, (folder / "whole.xml").string()));
        whole = writer.text();
    }
    ASSERT_GT(whole.size(), 20000u);
    for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{10240}, whole.size() - 1}) {
        SCOPED_TRACE(limit);
        FailingWriter writer(limit);
        int error = -1;
        ZSWrittenText written{1, 2, true};
        testing::internal::CaptureStderr();
        EXPECT_FALSE(saveXmlFile(elements(2000), writer, file.string(), &error, &written));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("memory ran out"), std::string::npos) << said;
        EXPECT_EQ(error, ENOMEM);
        EXPECT_FALSE(written.known);
        EXPECT_FALSE(writer.whole());
        EXPECT_TRUE(writer.text().empty());
        expectUnchanged();
    }
    // The whole text, one byte more than the last limit, is written.
    FailingWriter enough(whole.size());
    EXPECT_TRUE(saveXmlFile(elements(2000), enough, file.string()));
    EXPECT_EQ(readText(file), whole);
    EXPECT_EQ(readText(backup), "<Players><player name='Old'/></Players>\n");
}

// Memory running out while the document is made (a profile's own strings) fails the save the same.
TEST_F(XmlFileTest, ADocumentWhoseMakingRunsOutOfMemoryWritesNothing) {
    const ZXmlBuilder failing = [](pugi::xml_document& document) {
        elements(100)(document);
        throw std::bad_alloc();
    };
    int error = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveXmlFile(failing, file.string(), &error));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, ENOMEM);
    expectUnchanged();
}

// A folder where the backup goes: the save writes the file, and stderr says that no backup is kept.
TEST_F(XmlFileTest, ABackupThatCannotBeKeptIsTold) {
    fs::remove(backup);
    fs::create_directories(backup / "inside");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveXmlFile(elements(3), file.string()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("No backup of " + file.string() + " is kept"), std::string::npos) << said;
    EXPECT_NE(said.find("Is a directory"), std::string::npos) << said;
    EXPECT_NE(readText(file).find("P2"), std::string::npos);
    EXPECT_TRUE(fs::exists(backup / "inside"));
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {

// The process's address space now, in bytes.
std::size_t addressSpace() {
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// In a child process: the address space limited to what it holds and `room` more, a save of
// `count` elements to `file`; "saved" or "failed" into `outcome`.
[[noreturn]] void saveUnderLimit(std::size_t room, int count, const fs::path& file, const fs::path& outcome) {
    const rlim_t limit = addressSpace() + room;
    const struct rlimit bound = {limit, limit};
    if (::setrlimit(RLIMIT_AS, &bound) != 0) std::_Exit(2);
    const bool saved = saveXmlFile(elements(count), file.string());
    std::ofstream(outcome) << (saved ? "saved" : "failed");
    std::_Exit(0);
}

}  // namespace

// A document of 400,000 elements saved under address-space limits a little above what the process
// holds: from too tight for the document to room for all. Each save either writes the whole text
// (the file parses to every element) or fails with the file and backup as they were; the tightest
// fails. Each limit in a child process of its own.
TEST_F(XmlFileTest, UnderAnAddressSpaceLimitASaveIsWholeOrNothing) {
    constexpr int kElements = 400000;
    const std::string before = readText(file);
    bool failedOnce = false, wroteOnce = false;
    for (const std::size_t room : {std::size_t{8} << 20, std::size_t{32} << 20, std::size_t{96} << 20,
                                   std::size_t{512} << 20}) {
        SCOPED_TRACE(room);
        const fs::path outcome = folder / "outcome";
        fs::remove(outcome);
        writeText(file, before);
        EXPECT_EXIT(saveUnderLimit(room, kElements, file, outcome), ::testing::ExitedWithCode(0), "");
        const std::string result = readText(outcome);
        if (result == "saved") {
            wroteOnce = true;
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file(file.c_str()));
            const pugi::xml_node root = document.document_element();
            EXPECT_EQ(static_cast<int>(std::distance(root.begin(), root.end())), kElements);
            EXPECT_STREQ(root.last_child().attribute("name").value(), ("P" + std::to_string(kElements - 1)).c_str());
            EXPECT_EQ(readText(backup), before);
        } else {
            EXPECT_EQ(result, "failed");
            failedOnce = true;
            EXPECT_EQ(readText(file), before);
            EXPECT_EQ(readText(backup), "<Players><player name='Older'/></Players>\n");
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "players.xml.tmp")));
        if (result == "saved") writeText(backup, "<Players><player name='Older'/></Players>\n");
    }
    EXPECT_TRUE(failedOnce) << "no limit was tight enough to fail the save";
    EXPECT_TRUE(wroteOnce) << "no limit left room for the save";
}
#endif
