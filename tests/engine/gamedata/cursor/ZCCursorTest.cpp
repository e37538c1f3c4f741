// The custom cursor: its file read through the repository, its sprite and anchor.
#include "engine/gamedata/cursor/ZCCursor.h"

#include <gtest/gtest.h>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "tests/engine/graphics/DrawablesFixture.h"

namespace {

// Writes small cursor files, loads them through the resource repository and follows what ZCCursor
// makes of each: the texture its sprite names, the anchor and the references held. SetUp loads the
// folder of cursor files and the image folder, after which a file is addressed by its folder and
// name with a space between them. Each test declares its own cursor, which is destroyed before
// TearDown unloads those folders.
class CursorFileTest : public dtest::RepositoryScene {
protected:
    void SetUp() override {
        // The base scene is set up first and torn down last, because the work in between goes
        // through it.
        RepositoryScene::SetUp();
        write("data/share/main/other/gCursor.xml",
              "<?xml version=\"1.0\"?><cursor><file>data/share/image/test quad_swatch.png</file></cursor>");
        write("data/share/main/other/plain.xml",
              "<cursor><file>data/share/image/test anim_row4.png</file></cursor>");
        write("data/share/main/other/nofile.xml", "<cursor><texture>x.png</texture></cursor>");
        // The elements are never closed. Loading the folder still succeeds below; the error
        // appears only when a cursor is loaded from this file.
        write("data/share/main/other/broken.xml", "<cursor><file>");
        ASSERT_EQ(loadResources("data/share/main/other"), 1);
        ASSERT_EQ(loadResources("data/share/image/test"), 1);
    }
    void TearDown() override {
        collectResources();
        unloadResources("data/share/image/test");
        unloadResources("data/share/main/other");
        RepositoryScene::TearDown();
    }
};

}  // namespace

TEST_F(CursorFileTest, SpriteFromTheFileAnchoredAtItsTopLeft) {
    ZCCursor cursor;
    EXPECT_EQ(cursor.shown, 1);
    EXPECT_EQ(cursor.sprite, nullptr);
    ASSERT_TRUE(cursor.load("data/share/main/other gCursor.xml"));
    ASSERT_NE(cursor.sprite, nullptr);
    EXPECT_EQ(cursor.sprite->textureName(), "data/share/image/test quad_swatch.png");
    EXPECT_EQ(cursor.sprite->hotSpot(), ZEM::HS_UL);
    EXPECT_FALSE(cursor.sprite->hasRealTexture());  // taken later, by the game
    // load() keeps no reference to the cursor file once it has been read.
    EXPECT_EQ(entry("data/share/main/other gCursor.xml")->refCount, 0);

    // The texture's top-left pixel lands on the mouse position.
    cursor.sprite->acquireTexture();
    ASSERT_TRUE(cursor.sprite->hasRealTexture());
    EXPECT_EQ(cursor.sprite->width(), 64);
    EXPECT_FLOAT_EQ(cursor.sprite->transform()->pivot.x, 0);
    EXPECT_FLOAT_EQ(cursor.sprite->transform()->pivot.y, 0);
    // Balances the acquireTexture() above, so the sprite holds no texture when the cursor is
    // destroyed.
    cursor.sprite->releaseTexture();
}

TEST_F(CursorFileTest, LoadingAgainReTexturesTheSameSprite) {
    ZCCursor cursor;
    ASSERT_TRUE(cursor.load("data/share/main/other gCursor.xml"));
    // Kept to show after the second load that the sprite object was reused and not replaced, so
    // pointers to it stay valid.
    ZEM::G_SPRITE* first = cursor.sprite.get();
    first->acquireTexture();
    ZCResource* swatch = entry("data/share/image/test quad_swatch.png");
    EXPECT_EQ(swatch->refCount, 1);
    // The sprite holds a texture at this moment, so load() has to swap it: the swatch count falls
    // from 1 to 0 and the new image's count becomes 1.
    ASSERT_TRUE(cursor.load("data/share/main/other plain.xml"));
    EXPECT_EQ(cursor.sprite.get(), first);
    EXPECT_EQ(first->textureName(), "data/share/image/test anim_row4.png");
    // The held texture was given back and the new one taken.
    EXPECT_EQ(swatch->refCount, 0);
    EXPECT_EQ(entry("data/share/image/test anim_row4.png")->refCount, 1);
    EXPECT_TRUE(first->hasRealTexture());
    first->releaseTexture();
}

TEST_F(CursorFileTest, FileWithoutTextureDrawsTheDefaultTexture) {
    ZCCursor cursor;
    ASSERT_TRUE(cursor.load("data/share/main/other nofile.xml"));
    ASSERT_NE(cursor.sprite, nullptr);
    EXPECT_EQ(cursor.sprite->textureName(), "");
    cursor.sprite->acquireTexture();
    EXPECT_FALSE(cursor.sprite->hasRealTexture());
    EXPECT_EQ(cursor.sprite->mesh().texture, renderer->defaultTexture());
}

// Tries an absent entry, XML that does not parse and an empty name on the same cursor. None of the
// three may leave a sprite behind.
TEST_F(CursorFileTest, MissingOrBrokenFileFails) {
    ZCCursor cursor;
    EXPECT_FALSE(cursor.load("data/share/main/other missing.xml"));
    EXPECT_FALSE(cursor.load("data/share/main/other broken.xml"));
    EXPECT_FALSE(cursor.load(""));
    EXPECT_EQ(cursor.sprite, nullptr);
}
