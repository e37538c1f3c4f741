#pragma once
// The configuration over a Resources folder of the test's own: a small, complete set of the
// files the configuration reads (game.xml, one edition, its gameplay file, English strings,
// data.xml with the screen-bar pictures), a repository over it, the renderer on the recording
// device making its textures, and a user data folder of the test's own. Tests change or remove
// files before they load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/gDesktopSize.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/frame/AppFrame.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "platform/PlatformFiles.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace cfgtest {

namespace fs = std::filesystem;

inline const char* const kStrings = R"(<?xml version="1.0" encoding="UTF-8"?>
<Workbook><Worksheet><Table>
<Row><Cell><Data>windowname_txt_premium</Data></Cell><Cell><Data>%s</Data></Cell></Row>
</Table></Worksheet></Workbook>)";

// strings.xml whose one text is `caption`.
inline std::string stringsWith(const std::string& caption) {
    std::string text = kStrings;
    return text.replace(text.find("%s"), 2, caption);
}

// game.xml with these values (a key whose value is null is left out).
inline std::string gameXml(const char* lang, const char* edition, const char* company = "Test",
                           const char* product = "Config", const char* fullscreen = "false") {
    std::string xml = "<game>";
    auto param = [&](const char* key, const char* value) {
        if (value) xml += std::string("<param key=\"") + key + "\" value=\"" + value + "\"/>";
    };
    param("lang", lang);
    param("edition", edition);
    param("company", company);
    param("product", product);
    param("fullscreen", fullscreen);
    return xml + "</game>";
}

// The machine as the game's start-up sees it, for one test: the current directory (Resources
// below it), a fresh application record, the test's repository as the engine's, the user data
// home and the desktop's size; leave() puts everything back.
class StartScope {
public:
    bool enter(const fs::path& dir, const fs::path& userData, ZCRepository& repository, int desktopWidth,
               int desktopHeight) {
        if (const char* previous = std::getenv("XDG_DATA_HOME")) m_savedUserData = previous;
        setenv("XDG_DATA_HOME", userData.c_str(), 1);
        m_savedDir = plat::currentDir();
        if (!plat::setCurrentDir(dir.string())) return false;
        // The folders are built once per process; later tests build them again from here.
        const bool first = gFolders == nullptr;
        ZCFolders& folders = ZCFolders::instance();
        if (!first) folders.build();
        gAppState = initAppState();
        gRepository = &repository;
        m_savedDesktop = {gDesktopWidth, gDesktopHeight};
        gDesktopWidth = desktopWidth;
        gDesktopHeight = desktopHeight;
        return true;
    }
    void leave() {
        collectResources();
        gRepository = nullptr;
        gDesktopWidth = m_savedDesktop.first;
        gDesktopHeight = m_savedDesktop.second;
        plat::setCurrentDir(m_savedDir);
        if (m_savedUserData)
            setenv("XDG_DATA_HOME", m_savedUserData->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

private:
    std::string m_savedDir;
    std::optional<std::string> m_savedUserData;
    std::pair<int, int> m_savedDesktop;
};

class ConfigTest : public ztest::RecordingRendererTest {
protected:
    void SetUp() override {
        ztest::RecordingRendererTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = ztest::freshTempDir(std::string("config-") + info->test_suite_name() + "-" + info->name());
        fs::create_directories(base / "Resources");
        writeDefaultContent();
        userData = base / "user-data";
        ASSERT_TRUE(scope.enter(base, userData, repository, 1280, 1024));
        config = std::make_unique<gcConfig>();
    }
    void TearDown() override {
        config->shutdown();
        config.reset();
        scope.leave();
        ztest::RecordingRendererTest::TearDown();
    }

    // Writes a file below the test's Resources folder.
    void write(const std::string& relative, const std::string& text) {
        const fs::path path = base / "Resources" / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void remove(const std::string& relative) { fs::remove(base / "Resources" / relative); }
    // The one edition "pc" on the desktop, with a gameplay file naming one settings file.
    void writeDefaultContent() {
        write("game.xml", gameXml("en", "pc"));
        write("data/share/main/other/editions.xml",
              "<editions><edition><param key=\"type\" value=\"pc\"/><param key=\"platform\" value=\"O\"/>"
              "<param key=\"gameplay\" value=\"data/share/main/other gameplay.xml\"/></edition></editions>");
        write("data/share/main/other/gameplay.xml",
              "<gameplay><param key=\"settings\" value=\"data/share/main/gameplay settings.xml\"/></gameplay>");
        write("data/en/strings.xml", stringsWith("English"));
        write("data/data.xml",
              "<data><ear><ear_tile><FILE>data/share/image/gui ear_tile.png</FILE></ear_tile>"
              "<ear_line><FILE>data/share/image/gui ear_line.png</FILE></ear_line></ear></data>");
        const fs::path gui = ztest::sourceDir() / "Resources/data/share/image/gui";
        fs::create_directories(base / "Resources/data/share/image/gui");
        for (const char* picture : {"ear_tile.png", "ear_line.png"})
            fs::copy_file(gui / picture, base / "Resources/data/share/image/gui" / picture,
                          fs::copy_options::overwrite_existing);
    }
    // The user copy of game.xml that the configuration reads and writes.
    fs::path userCopy() const { return userData / "Test" / "Config" / "game.xml"; }
    std::string gameText(const char* key) const {
        const ZCProperty* property = config->gameMap.find(key);
        return property ? property->text : "(missing)";
    }

    fs::path base;
    fs::path userData;
    std::unique_ptr<gcConfig> config;
    ZCRepository repository;

private:
    StartScope scope;
};

}  // namespace cfgtest
