// The user folder and the user copy of game.xml, which keeps the player's full-screen choice.
#include "game/app/config/gcConfig.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/app/config/ConfigFixture.h"

namespace {

namespace fs = std::filesystem;

class UserCopy : public cfgtest::ConfigTest {
protected:
    static std::string readAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeCopy(const std::string& text) {
        fs::create_directories(userCopy().parent_path());
        std::ofstream(userCopy(), std::ios::binary) << text;
    }
};

}  // namespace

TEST_F(UserCopy, UserFolderIsTheCompanyAndProductBelowTheDataHome) {
    struct Case {
        const char* company;  // null: game.xml has no such key
        const char* product;
        const char* folder;   // below the data home
    } cases[] = {
        {"Zemvo", "Nonogram", "Zemvo/Nonogram/"},
        {"a..b", "Ünï code", "a..b/Ünï code/"},
        // Names that would leave the data home, or write into it directly, are replaced.
        {"", "P", "Zemvo/P/"},
        {nullptr, nullptr, "Zemvo/Nonogram/"},
        {"..", "..", "Zemvo/Nonogram/"},
        {".", "x", "Zemvo/x/"},
        {"../../etc", "x", "Zemvo/x/"},
        {"a/b", "x", "Zemvo/x/"},
        {"C", "\\evil", "C/Nonogram/"},
        {"tab\there", "x", "Zemvo/x/"},
        {"C", "line\nbreak", "C/Nonogram/"},
    };
    for (const Case& c : cases) {
        gcConfig fresh;
        if (c.company) fresh.gameMap.setString(gcConfig::KEY_COMPANY, c.company);
        if (c.product) fresh.gameMap.setString(gcConfig::KEY_PRODUCT, c.product);
        EXPECT_EQ(fresh.getUserFolder(), userData.string() + "/" + c.folder) << (c.company ? c.company : "(none)");
        fresh.shutdown();
    }
}

TEST_F(UserCopy, WithoutUsableVariablesTheUserFolderIsStillAFullPath) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    // A relative data home is no data home; the account's home folder is used then.
    setenv("XDG_DATA_HOME", "relative/folder", 1);
    unsetenv("HOME");
    const std::string folder = config->getUserFolder();
    if (home) setenv("HOME", savedHome.c_str(), 1);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/') << folder;
    EXPECT_NE(folder.find("/.local/share/Zemvo/Nonogram/"), std::string::npos) << folder;
}

TEST_F(UserCopy, SavesEveryGameKeyAndReadsBackOnlyTheFullScreenChoice) {
    write("game.xml", cfgtest::gameXml("en", "pc", "Test", "Config", "true"));
    ASSERT_TRUE(config->load());
    ASSERT_TRUE(config->saveUserGameXml());

    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file(userCopy().c_str()));
    const pugi::xml_node root = saved.document_element();
    EXPECT_STREQ(root.name(), "game");
    std::vector<std::pair<std::string, std::string>> params;
    for (pugi::xml_node param : root.children()) {
        EXPECT_STREQ(param.name(), "param");
        params.emplace_back(param.attribute("key").value(), param.attribute("value").value());
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"company", "Test"}, {"edition", "pc"}, {"fullscreen", "1"}, {"lang", "en"}, {"product", "Config"}};
    EXPECT_EQ(params, expected);
    EXPECT_NE(readAll(userCopy()).find("\n\t<param"), std::string::npos);  // indented with tabs
    EXPECT_FALSE(fs::exists(userCopy().string() + ".tmp"));

    // The next start takes the choice from the copy and nothing else.
    writeCopy("<game><param key=\"fullscreen\" value=\"0\"/><param key=\"lang\" value=\"xx\"/>"
              "<param key=\"edition\" value=\"other\"/></game>");
    gcConfig next;
    next.gameMap.setString(gcConfig::KEY_COMPANY, "Test");
    next.gameMap.setString(gcConfig::KEY_PRODUCT, "Config");
    next.gameMap.setBool(gcConfig::KEY_FULLSCREEN, true);
    next.gameMap.setString(gcConfig::KEY_LANG, "en");
    EXPECT_TRUE(next.readUserGameXml());
    EXPECT_EQ(next.gameMap.find(gcConfig::KEY_FULLSCREEN)->intValue, 0);
    EXPECT_EQ(next.gameMap.find(gcConfig::KEY_LANG)->text, "en");
    EXPECT_EQ(next.gameMap.find(gcConfig::KEY_EDITION), nullptr);
    next.shutdown();
}

TEST_F(UserCopy, ACopyWithoutTheChoiceOrThatDoesNotParseChangesNothing) {
    struct Case {
        const char* name;
        const char* copy;  // null: no copy
        bool exists;
    } cases[] = {
        {"none", nullptr, false},
        {"broken", "<game><param key=\"fullscreen\" value=\"1\"", true},
        {"other keys only", "<game><param key=\"lang\" value=\"de\"/></game>", true},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        fs::remove(userCopy());
        if (c.copy) writeCopy(c.copy);
        config->gameMap.setString(gcConfig::KEY_COMPANY, "Test");
        config->gameMap.setString(gcConfig::KEY_PRODUCT, "Config");
        config->gameMap.setBool(gcConfig::KEY_FULLSCREEN, false);
        EXPECT_EQ(config->readUserGameXml(), c.exists) << c.name;
        EXPECT_EQ(gameText(gcConfig::KEY_FULLSCREEN), "0") << c.name;
    }
    // The next start reads "true" and numbers alike.
    writeCopy("<game><param key=\"fullscreen\" value=\"true\"/></game>");
    EXPECT_TRUE(config->readUserGameXml());
    EXPECT_EQ(config->gameMap.find(gcConfig::KEY_FULLSCREEN)->intValue, 1);
}

// A copy that does not parse is set aside as it is and never written over; its backup, when
// that parses, gives the choice instead.
// A user copy far larger than any the game writes is kept aside as a broken one without being
// read: the bytes this process reads stay far below its size.
TEST_F(UserCopy, ACopyPastTheLargestSizeReadIsKeptAsideUnread) {
    ASSERT_TRUE(config->load());
    const auto bytesRead = [] {
        std::ifstream io("/proc/self/io");
        std::string key;
        long long value = 0;
        while (io >> key >> value)
            if (key == "rchar:") return value;
        return -1LL;
    };
    writeCopy("");
    fs::resize_file(userCopy(), kSavedFileLimit + 1);
    testing::internal::CaptureStderr();
    const long long before = bytesRead();
    config->readUserGameXml();
    EXPECT_LT(bytesRead() - before, 1 << 20);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("game.xml.corrupt"), std::string::npos) << said;
    EXPECT_EQ(fs::file_size(userCopy().string() + ".corrupt"), kSavedFileLimit + 1);
}

TEST_F(UserCopy, ABrokenCopyIsKeptAsideAndTheBackupRead) {
    ASSERT_TRUE(config->load());
    const std::string broken = "<game><param key=\"fullscreen\" value=\"1\"";
    const fs::path kept = userCopy().string() + ".corrupt";
    const fs::path backup = userCopy().string() + ".bak";
    struct Case {
        const char* what;
        const char* backup;  // null: none
        const char* fullScreen;
    };
    const Case cases[] = {
        {"no backup", nullptr, "0"},
        {"a good backup", "<game><param key=\"fullscreen\" value=\"1\"/></game>", "1"},
        {"a broken backup", "<game", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(userCopy().parent_path());
        writeCopy(broken);
        if (c.backup) std::ofstream(backup, std::ios::binary) << c.backup;
        config->gameMap.setBool(gcConfig::KEY_FULLSCREEN, false);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(config->readUserGameXml());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("game.xml.corrupt"), std::string::npos) << said;
        EXPECT_EQ(gameText(gcConfig::KEY_FULLSCREEN), c.fullScreen);
        EXPECT_EQ(readAll(kept), broken);
        EXPECT_FALSE(fs::exists(userCopy()));

        ASSERT_TRUE(config->saveUserGameXml());
        EXPECT_EQ(readAll(kept), broken);
        pugi::xml_document saved;
        EXPECT_TRUE(saved.load_file(userCopy().c_str()));
        // The first save after setting the copy aside keeps the backup as it was.
        if (c.backup) {
            EXPECT_EQ(readAll(backup), c.backup);
        }
    }
}

TEST_F(UserCopy, ACopyThatCannotBeWrittenLeavesTheOldOneWhole) {
    ASSERT_TRUE(config->load());
    writeCopy("<game><param key=\"fullscreen\" value=\"1\"/></game>");
    const std::string old = readAll(userCopy());
    // The new copy goes to a file beside the old one first; here that name is taken by a folder
    // that holds something, which the save leaves alone and names as what is in the way.
    fs::create_directories(userCopy().string() + ".tmp/kept");
    testing::internal::CaptureStderr();
    int code = 0;
    std::string inTheWay;
    EXPECT_FALSE(config->saveUserGameXml(&code, &inTheWay));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("game.xml"), std::string::npos) << said;
    EXPECT_EQ(readAll(userCopy()), old);
    EXPECT_EQ(code, EISDIR);
    EXPECT_EQ(inTheWay, userCopy().string() + ".tmp");
    EXPECT_TRUE(fs::is_directory(userCopy().string() + ".tmp/kept"));

    // A user folder that cannot be made: a file stands where it would be.
    fs::remove_all(userData / "Test");
    std::ofstream(userData / "Test") << "in the way";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(config->saveUserGameXml());
    testing::internal::GetCapturedStderr();
}

// A copy cut or replaced after the last save is written again by a save with nothing new; one
// left alone is not.
TEST_F(UserCopy, ASaveWithNothingNewWritesAgainACopyChangedSinceTheLastSave) {
    ASSERT_TRUE(config->load());
    ASSERT_TRUE(config->saveUserGameXml());
    const std::string saved = readAll(userCopy());
    ASSERT_TRUE(config->saveUserGameXml());
    EXPECT_FALSE(fs::exists(userCopy().string() + ".bak"));  // nothing written
    fs::resize_file(userCopy(), saved.size() / 2);
    ASSERT_TRUE(config->saveUserGameXml());
    EXPECT_EQ(readAll(userCopy()), saved);
    writeCopy("<game><param key=\"fullscreen\" value=\"0\"/></game>");
    ASSERT_TRUE(config->saveUserGameXml());
    EXPECT_EQ(readAll(userCopy()), saved);
}

TEST_F(UserCopy, ADesktopSmallerThanThePictureForcesFullScreenAndTheCopyKeepsIt) {
    gDesktopWidth = 800;
    gDesktopHeight = 600;
    ASSERT_TRUE(config->load());
    EXPECT_EQ(config->gameMap.find(gcConfig::KEY_FULLSCREEN)->intValue, 1);
    EXPECT_EQ(gAppState->fullScreen, 1);
    ASSERT_TRUE(config->saveUserGameXml());
    EXPECT_NE(readAll(userCopy()).find("<param key=\"fullscreen\" value=\"1\" />"), std::string::npos)
        << readAll(userCopy());
}
