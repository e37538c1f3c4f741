// The sound generator is reproducible, and sound.xml names only sounds it makes.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that audio bytes are not translated. An unreadable file gives an empty
// string, which is why existence is asserted before the comparison.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A relative path, because the same layout is found below the generator's output folder and below
// Resources.
const fs::path kMain = fs::path("data") / "share" / "main";

}  // namespace

TEST(SoundGenerator, FreshRunWritesExactlyTheCommittedSounds) {
    const fs::path out = ztest::freshTempDir("soundgen");
    const fs::path script = ztest::sourceDir() / "tools" / "soundgen" / "generate.sh";
    // The script is started by its path, so it needs to be executable.
    ASSERT_EQ(std::system(("\"" + script.string() + "\" \"" + out.string() + "\"").c_str()), 0);
    int files = 0;
    for (const char* folder : {"sounds", "music"}) {
        const fs::path fresh = out / kMain / folder, committed = ztest::sourceDir() / "Resources" / kMain / folder;
        for (const auto& entry : fs::directory_iterator(fresh)) {
            ++files;
            const fs::path mine = committed / entry.path().filename();
            // Here the assertion sits in the test body, so the first uncommitted sound ends the
            // whole test.
            ASSERT_TRUE(fs::exists(mine)) << mine << " is generated but not committed";
            EXPECT_TRUE(bytesOf(entry.path()) == bytesOf(mine)) << mine << " differs";
        }
        // The way back catches committed files that the script has stopped writing.
        for (const auto& entry : fs::directory_iterator(committed))
            EXPECT_TRUE(fs::exists(fresh / entry.path().filename())) << entry.path() << " is no longer generated";
    }
    // Counted over both folders together, so that a run with little or no output cannot pass.
    EXPECT_GE(files, 10);
}

TEST(SoundGenerator, SoundListNamesEverySoundTheGamePlays) {
    const fs::path resources = ztest::sourceDir() / "Resources";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((resources / kMain / "other" / "sound.xml").c_str()));
    const pugi::xml_node root = doc.child("sound");
    ASSERT_TRUE(root);
    std::set<std::string> effects, music;
    for (pugi::xml_node group : root.children()) {
        const std::string name = group.attribute("name").value();
        for (pugi::xml_node snd : group.children()) {
            const std::string path = snd.attribute("path").value();
            // A path is a folder and a file name parted by the first space:
            // "data/share/main/sounds a.wav" splits at index 22. Without a space, the split below
            // would yield a meaningless path, hence the fatal check.
            const auto space = path.find(' ');
            ASSERT_NE(space, std::string::npos) << path;
            EXPECT_TRUE(fs::exists(resources / path.substr(0, space) / path.substr(space + 1))) << path;
            // Effects are decoded whole, music piece by piece ("streamed" reads the other way).
            EXPECT_EQ(snd.attribute("streamed").as_string()[0], name == "music" ? '0' : '1') << path;
            (name == "music" ? music : effects).insert(snd.attribute("name").value());
        }
    }
    // These names must be present among the effects; further effects in the list are allowed.
    for (const char* needed : {"fulltileclick", "emptytileclick", "errorclick", "levelwin",
                               "levelloose", "hint", "levelshow", "click"})
        EXPECT_TRUE(effects.count(needed)) << needed;
    // The set holds distinct names, so one track listed twice does not count as two.
    EXPECT_GE(music.size(), 2u);
}
