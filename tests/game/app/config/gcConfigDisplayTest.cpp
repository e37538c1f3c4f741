// The display mode, the screen bars that a desktop of another shape leaves beside or above and
// below the picture, and the volumes of the music and the sounds.
#include "game/app/config/gcConfig.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <array>
#include <vector>

#include "engine/core/app/gScreenSize.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "game/app/player/gcPlayer.h"
#include "tests/game/app/config/ConfigFixture.h"

namespace {

using Rect = std::array<float, 4>;  // left, top, right, bottom

class Display : public cfgtest::ConfigTest {
protected:
    // Loads at the given desktop size, full screen or not, on the given platform letter.
    void start(int width, int height, bool fullScreen, const char* platform = "O") {
        gDesktopWidth = width;
        gDesktopHeight = height;
        write("game.xml", cfgtest::gameXml("en", "pc", "Test", "Config", fullScreen ? "true" : "false"));
        write("data/share/main/other/editions.xml",
              std::string("<editions><edition><param key=\"type\" value=\"pc\"/><param key=\"platform\" value=\"") +
                  platform + "\"/><param key=\"gameplay\" value=\"data/share/main/other gameplay.xml\"/></edition></editions>");
        ASSERT_TRUE(config->load());
    }
    // Every quad the bars drew, in drawing order, with the texture it was drawn with.
    struct Quad {
        Rect rect;
        float u1, v1;
        plat::GpuTexture* texture;
        bool wraps;
    };
    std::vector<Quad> drawBars() {
        device->clearLog();
        config->placeEars();
        renderer->flush();
        std::vector<Quad> quads;
        for (std::size_t d = 0; d < device->draws.size(); ++d) {
            const auto v = meshVertices(d);
            const plat::RecordedDraw& draw = device->draws[d];
            const bool wraps = draw.addressU == plat::GpuAddress::Wrap && draw.addressV == plat::GpuAddress::Wrap;
            for (std::size_t i = 0; i + 3 < v.size(); i += 4)
                quads.push_back({{v[i].x, v[i].y, v[i + 2].x, v[i + 2].y}, v[i + 2].u, v[i + 2].v, draw.texture, wraps});
        }
        return quads;
    }
};

}  // namespace

TEST_F(Display, BarsFollowTheDesktopsShape) {
    struct Case {
        int width, height;
        bool leftRight, topBottom;
    } cases[] = {
        {1920, 1080, true, false},  // 16:9
        {1280, 1024, false, true},  // 5:4
        {1024, 768, true, false},   // 4:3: side bars of no width
        {1680, 1050, true, false},  // 16:10
        {1080, 1920, false, true},  // portrait
        {800, 600, true, false},
    };
    for (const Case& c : cases) {
        gDesktopWidth = c.width;
        gDesktopHeight = c.height;
        config->applyDisplayMode();
        EXPECT_EQ(gBarsLeftRight, c.leftRight) << c.width << "x" << c.height;
        EXPECT_EQ(gBarsTopBottom, c.topBottom) << c.width << "x" << c.height;
        EXPECT_EQ(gScreenWidth, 1024);
        EXPECT_EQ(gScreenHeight, 768);
    }
}

TEST_F(Display, FullScreenFollowsTheChoiceAndTheDesktopsSize) {
    struct Case {
        int width, height;
        bool chosen, fullScreen;
    } cases[] = {
        {1920, 1080, false, false}, {1920, 1080, true, true}, {1024, 768, false, false},
        {1023, 768, false, true},   {1024, 767, false, true}, {800, 600, false, true},
    };
    for (const Case& c : cases) {
        gDesktopWidth = c.width;
        gDesktopHeight = c.height;
        config->setFullscreen(c.chosen);
        config->applyDisplayMode();
        EXPECT_EQ(gAppState->fullScreen, c.fullScreen) << c.width << "x" << c.height << " " << c.chosen;
        EXPECT_EQ(config->gameMap.find(gcConfig::KEY_FULLSCREEN)->intValue, c.fullScreen ? 1 : 0);
        EXPECT_EQ(gAppState->stretch, 1);
        EXPECT_EQ(gAppState->windowWidth, 1024);
    }
}

TEST_F(Display, NoBarsAreDrawnInAWindowOnTheDesktop) {
    start(1920, 1080, false);
    EXPECT_TRUE(drawBars().empty());
}

TEST_F(Display, SideBarsStartAtThePicturesEdgesAndReachOutwards) {
    start(1920, 1080, true);
    const auto quads = drawBars();
    ASSERT_EQ(quads.size(), 4u);
    // 1920 / 1080 x 768 = 1365.33: the tile is 3 x (1365 - 1024) / 2 = 511 wide; the edge line is
    // as wide as its picture.
    const Rect expected[] = {{1024, 0, 1535, 768}, {-511, 0, 0, 768}, {1024, 0, 1026, 768}, {-2, 0, 0, 768}};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(quads[i].rect[k], expected[i][k]) << "quad " << i << " " << k;
        EXPECT_TRUE(quads[i].wraps) << i;
    }
    // The tile repeats its 32 x 32 picture; tile and line have pictures of their own.
    EXPECT_FLOAT_EQ(quads[0].u1, 511.0f / 32);
    EXPECT_FLOAT_EQ(quads[0].v1, 768.0f / 32);
    EXPECT_EQ(quads[0].texture, quads[1].texture);
    EXPECT_NE(quads[0].texture, quads[2].texture);
    EXPECT_FLOAT_EQ(quads[2].v1, 768.0f / 2);
}

TEST_F(Display, BarsAboveAndBelowOnATallerDesktop) {
    start(1280, 1024, true);
    const auto quads = drawBars();
    ASSERT_EQ(quads.size(), 4u);
    // Tile: the picture's width by (1024 - 768) / 2; line: the desktop's width by its picture's height.
    const Rect expected[] = {{0, 768, 1024, 896}, {0, -128, 1024, 0}, {0, 768, 1280, 770}, {0, -2, 1280, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(quads[i].rect[k], expected[i][k]) << "quad " << i << " " << k;
}

TEST_F(Display, AMobilePlatformDrawsItsBarsInAWindowToo) {
    for (const char* platform : {"I", "a"}) {
        start(1920, 1080, false, platform);
        EXPECT_TRUE(config->isMobilePlatform()) << platform;
        EXPECT_EQ(drawBars().size(), 4u) << platform;
        config->shutdown();
        config = std::make_unique<gcConfig>();
    }
    // A 4:3 desktop in full screen: side bars of no width, drawn all the same.
    start(1024, 768, true);
    const auto quads = drawBars();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[0].rect[2] - quads[0].rect[0], 0);
}

TEST_F(Display, MusicAndSoundsFallSilentAndComeBackAtThePlayersVolumes) {
    pugi::xml_document sound;
    ASSERT_TRUE(sound.load_string("<sound><group name=\"music\"/><group name=\"sounds\"/><group name=\"voices\"/></sound>"));
    ZCSoundBank& bank = config->gApp->soundBank;
    bank.load(sound.document_element());
    auto volume = [&](const char* group) { return bank.findGroup(group)->volume(); };

    config->muteChannels();
    EXPECT_EQ(volume("music"), 0.0f);
    EXPECT_EQ(volume("sounds"), 0.0f);
    EXPECT_EQ(volume("voices"), 1.0f);  // only the two channels
    config->restoreVolumes();
    EXPECT_FLOAT_EQ(volume("music"), 0.8f);  // no player yet
    EXPECT_FLOAT_EQ(volume("sounds"), 0.8f);

    auto* player = new gcPlayer;
    player->musicVolume = 0.6f;
    player->soundVolume = 0.3f;
    ZCPlayerManager& players = config->gApp->playerManager;
    players.players.push_back(player);
    players.current = player;
    config->muteChannels();
    config->restoreVolumes();
    EXPECT_FLOAT_EQ(volume("music"), 0.6f);
    EXPECT_FLOAT_EQ(volume("sounds"), 0.3f);

    // Without the groups nothing happens; a click sound that is not there plays nothing.
    bank.clear();
    config->muteChannels();
    config->restoreVolumes();
    playSoundCallback(config.get(), "click");
    playSoundCallback(config.get(), "");
}
