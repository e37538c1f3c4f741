// The renderer as the repository's texture maker.
#include "engine/graphics/rendering/ZCRendererTextureMaker.h"

#include <gtest/gtest.h>

#include "engine/core/resources/ZCRepository.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/GpuImage.h"
#include "platform/RecordingDevice.h"
#include "tests/support/TestPaths.h"

// Initialising a renderer installs it as the maker through which the repository gets textures, and
// destroying it removes the maker again. The inner block ends the renderer's life before the last
// check.
TEST(ZCRendererTextureMaker, InitInstallsTheRendererForTheRepository) {
    {
        ZCRenderer renderer(std::make_unique<plat::RecordingDevice>());
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        ZITextureMaker* maker = ZITextureMaker::installed();
        ASSERT_NE(maker, nullptr);
        EXPECT_EQ(maker->defaultTexture(), renderer.defaultTexture());
        EXPECT_EQ(getResourceTexture(nullptr), renderer.defaultTexture());

        std::vector<std::uint8_t> rgba(3 * 5 * 4, 128);
        auto dir = ztest::freshTempDir("texture_maker");
        std::string path = (dir / "t.png").string();
        ASSERT_TRUE(plat::writePng(path, rgba.data(), 3, 5));
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(plat::readFileBytes(path, bytes));
        // The valid texture is released later and the undecodable bytes yield the default without
        // a new record, so the count must come back to this number.
        int before = renderer.textureCount();
        ZEM::ZS_TEXTURE* t = maker->textureFromMemory(bytes.data(), bytes.size());
        ASSERT_NE(t, renderer.defaultTexture());
        EXPECT_EQ(t->width, 3);
        EXPECT_EQ(t->height, 5);
        EXPECT_EQ(maker->textureFromMemory("junk", 4), renderer.defaultTexture());
        maker->releaseTexture(t);
        // Code that releases whatever it was given may pass the default as well. The renderer
        // still needs it, so the call leaves it in place.
        maker->releaseTexture(renderer.defaultTexture());  // kept
        EXPECT_EQ(renderer.textureCount(), before);
        EXPECT_NE(renderer.defaultTexture(), nullptr);
    }
    EXPECT_EQ(ZITextureMaker::installed(), nullptr);  // gone with its renderer
}
