// Sprites: size and pivot from the texture, hot spots, the sprite element, copies, and what a
// sprite submits.
#include "engine/graphics/drawables/G_SPRITE.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>

#include "engine/core/app/ZCInput.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "tests/engine/graphics/DrawablesFixture.h"

using namespace ZEM;

namespace {

class SpriteTest : public dtest::RecordingScene {
protected:
    void SetUp() override {
        RecordingScene::SetUp();
        texture = renderer->createTexture(64, 32);
    }
    // The rectangle of the sprite's one draw: left, top, right, bottom.
    std::array<float, 4> drawnRect(G_SPRITE& s) {
        device->clearLog();
        s.draw();
        renderer->flush();
        if (device->draws.size() != 1) return {};
        const auto v = meshVertices(0);
        return {v[0].x, v[0].y, v[2].x, v[2].y};
    }
    bool load(G_SPRITE& s, const char* xml) {
        EXPECT_TRUE(doc.load_string(xml));
        return s.load(doc.first_child());
    }
    ZS_TEXTURE* texture = nullptr;
    pugi::xml_document doc;
};

}  // namespace

TEST_F(SpriteTest, TakesSizeAndPivotFromTheTexture) {
    G_SPRITE s;
    EXPECT_FALSE(s.hasRealTexture());
    EXPECT_EQ(s.width(), -1);
    EXPECT_FLOAT_EQ(s.mesh().vertices[2].x, -1);  // before a texture the vertices span -1, -1
    s.setTexture(texture);
    EXPECT_EQ(s.width(), 64);
    EXPECT_EQ(s.height(), 32);
    EXPECT_FLOAT_EQ(s.transform()->pivot.x, 32);
    EXPECT_FLOAT_EQ(s.transform()->pivot.y, 16);
    EXPECT_EQ(s.mesh().flags, 0x2432u);
}

TEST_F(SpriteTest, HotSpotLandsOnThePosition) {
    struct Case {
        int hotSpot;
        float left, top;
    } cases[] = {{HS_UL, 100, 100}, {HS_MU, 68, 100}, {HS_UR, 36, 100}, {HS_ML, 100, 84}, {HS_MID, 68, 84},
                 {HS_MR, 36, 84},   {HS_DL, 100, 68}, {HS_MD, 68, 68},  {HS_DR, 36, 68}};
    for (const Case& c : cases) {
        G_SPRITE s;
        s.setTexture(texture);
        s.setHotSpot(0, 0, c.hotSpot);
        s.transform()->position = {100, 100, 0};
        const auto r = drawnRect(s);
        EXPECT_FLOAT_EQ(r[0], c.left) << c.hotSpot;
        EXPECT_FLOAT_EQ(r[1], c.top) << c.hotSpot;
        EXPECT_FLOAT_EQ(r[2], c.left + 64) << c.hotSpot;
        EXPECT_FLOAT_EQ(r[3], c.top + 32) << c.hotSpot;
    }
    // A hot spot outside 0 to 8 keeps the pivot.
    G_SPRITE s;
    s.setTexture(texture);
    s.setHotSpot(5, 5, 9);
    EXPECT_FLOAT_EQ(s.transform()->pivot.x, 32);
}

TEST_F(SpriteTest, ContainsCursorByItsRectangle) {
    ZCInput input;
    ZCInput* saved = gInput;
    gInput = &input;
    G_SPRITE s;
    s.setTexture(texture);
    s.transform()->position = {100, 100, 0};
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{68, 84, true}, {132, 116, true}, {100, 100, true}, {67, 100, false},
                 {133, 100, false}, {100, 83, false}, {100, 117, false}};
    for (const Case& c : cases) {
        input.mouse = {c.x, c.y};
        EXPECT_EQ(s.containsCursor(), c.inside) << c.x << "," << c.y;
    }
    gInput = saved;
}

TEST_F(SpriteTest, ReadsTheSpriteElement) {
    G_SPRITE s;
    ASSERT_TRUE(load(s, R"(<sprite TEXTURE="unused"><FILE>data/share/image/gui button.png</FILE>
        <HOT_SPOT>HS_UL</HOT_SPOT><POS>10 20</POS><SIZE>40 30</SIZE><COLOR>128 255 0 0</COLOR>
        <TEXEL>0 0.5 0.25 1</TEXEL></sprite>)"));
    EXPECT_EQ(s.textureName(), "data/share/image/gui button.png");
    EXPECT_FALSE(s.hasRealTexture());  // loading sets only the name
    EXPECT_EQ(s.hotSpot(), HS_UL);
    EXPECT_FLOAT_EQ(s.transform()->position.x, 10);
    EXPECT_FLOAT_EQ(s.transform()->position.y, 20);
    EXPECT_FLOAT_EQ(s.transform()->pivot.x, 0);
    EXPECT_EQ(s.width(), 40);
    const ZS_VERTEX* v = s.mesh().vertices;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i].color, 0x80ff0000u);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
    // A given size is kept when the texture comes.
    s.setTexture(texture);
    EXPECT_EQ(s.width(), 40);
    EXPECT_EQ(s.height(), 30);
}

TEST_F(SpriteTest, TransformWinsOverPositionAndPivotFollowsTheHotSpot) {
    G_SPRITE s;
    ASSERT_TRUE(load(s, R"(<s TEXTURE="a.png"><POS>10 20</POS>
        <TRANSFORM>100 200 0 7 7 0 0 0 0.5 2 2 1</TRANSFORM><SIZE>20 10</SIZE><COLOR>1 2 3</COLOR></s>)"));
    EXPECT_EQ(s.textureName(), "a.png");
    EXPECT_FLOAT_EQ(s.transform()->position.x, 100);
    EXPECT_FLOAT_EQ(s.transform()->rotation.z, 0.5f);
    EXPECT_FLOAT_EQ(s.transform()->scale.x, 2);
    EXPECT_FLOAT_EQ(s.transform()->pivot.x, 10);  // set again from HS_MID by SIZE
    EXPECT_EQ(s.mesh().vertices[0].color, 0xffffffffu);  // fewer than four numbers: white
    EXPECT_FALSE(s.load(pugi::xml_node()));
}

TEST_F(SpriteTest, CopiesAndSelfAssignment) {
    G_SPRITE a;
    a.setTexture(texture);
    a.transform()->position = {5, 6, 0};
    a.setColor(0xff112233);
    G_SPRITE b(a);
    EXPECT_NE(b.transform(), a.transform());  // an owned transform is copied
    EXPECT_FLOAT_EQ(b.transform()->position.y, 6);
    EXPECT_EQ(b.width(), 64);
    EXPECT_TRUE(b.hasRealTexture());
    EXPECT_EQ(b.mesh().vertices[1].color, 0xff112233u);
    G_SPRITE& same = b;
    b = same;
    EXPECT_EQ(b.width(), 64);
    EXPECT_FLOAT_EQ(b.transform()->position.y, 6);
    G_SPRITE c;
    c = a;
    EXPECT_FLOAT_EQ(c.transform()->pivot.x, 32);
}

TEST_F(SpriteTest, TilesTheTextureOverItsSize) {
    G_SPRITE s;
    s.setTexture(texture);
    s.setSize(160.7f, 80);
    s.tileTexCoords();
    EXPECT_FLOAT_EQ(s.mesh().vertices[2].u, 160.0f / 64);
    EXPECT_FLOAT_EQ(s.mesh().vertices[2].v, 80.0f / 32);

    // A description's size beyond the int range tiles as often as the largest int allows,
    // and one that is no number at all not at all.
    s.setSize(1e30f, std::nanf(""));
    s.tileTexCoords();
    EXPECT_FLOAT_EQ(s.mesh().vertices[2].u, 2147483520.0f / 64);
    EXPECT_FLOAT_EQ(s.mesh().vertices[2].v, 0);
}

// A tiled sprite (a <TILE/> in its element) measures the repeat again when its texture comes
// and when its size changes, and draws with wrap addressing both ways.
TEST_F(SpriteTest, ATiledSpriteRepeatsWhateverTextureAndSizeItGets) {
    G_SPRITE s;
    ASSERT_TRUE(load(s, R"(<s><FILE>tile.png</FILE><SIZE>1024 768</SIZE><TILE/></s>)"));
    EXPECT_TRUE(s.tiled());
    EXPECT_EQ(s.mesh().flags & RF_ADDRESS_MASK, 3u << RF_ADDRESS_SHIFT);
    s.setTexture(texture);  // 64 x 32
    EXPECT_EQ(s.width(), 1024);
    EXPECT_FLOAT_EQ(s.mesh().vertices[2].u, 1024.0f / 64);
    EXPECT_FLOAT_EQ(s.mesh().vertices[2].v, 768.0f / 32);
    s.setSize(128, 64);
    EXPECT_FLOAT_EQ(s.mesh().vertices[2].u, 2);
    EXPECT_FLOAT_EQ(s.mesh().vertices[2].v, 2);
    // A copy tiles too; a sprite without the element stretches its texture once.
    G_SPRITE copy(s);
    copy.setSize(256, 32);
    EXPECT_FLOAT_EQ(copy.mesh().vertices[2].u, 4);
    G_SPRITE plain;
    ASSERT_TRUE(load(plain, R"(<s><FILE>tile.png</FILE><SIZE>1024 768</SIZE></s>)"));
    plain.setTexture(texture);
    EXPECT_FALSE(plain.tiled());
    EXPECT_FLOAT_EQ(plain.mesh().vertices[2].u, 1);
    EXPECT_EQ(plain.mesh().flags & RF_ADDRESS_MASK, 0u);
}
