// What a player sees: sprites, nine-part frames, animation frames, particles and text drawn
// by the OpenGL back-end at the design size, read back as pixels.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/text/gRandomState.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/drawables/ZCSpriteFrame.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/particles/G_PARTICLES.h"
#include "tests/engine/graphics/DrawablesFixture.h"

using namespace ZEM;

namespace {

constexpr uint32_t kBlack = 0xff000000, kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff,
                   kYellow = 0xffffff00;

class DrawablesPixelTest : public dtest::PixelScene {
protected:
    ZS_TEXTURE* load(const std::string& relative) {
        ZS_TEXTURE* t = renderer->loadTexture(dtest::resource(relative));
        EXPECT_NE(t, renderer->defaultTexture()) << relative;
        return t;
    }
    // The bounding box of the pixels that are not black: left, top, right, bottom (inclusive).
    std::array<int, 4> litBounds() const {
        std::array<int, 4> b{width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixel(x, y) != kBlack) {
                    b[0] = std::min(b[0], x);
                    b[1] = std::min(b[1], y);
                    b[2] = std::max(b[2], x);
                    b[3] = std::max(b[3], y);
                }
        return b;
    }
};

}  // namespace

TEST_F(DrawablesPixelTest, SpriteAtEachHotSpot) {
    ZS_TEXTURE* swatch = load("data/share/image/test/quad_swatch.png");
    // Nine 64 x 32 swatches, each anchored by another hot spot at the centre of its own cell.
    struct Placed {
        int hotSpot, x, y;
    };
    std::vector<Placed> placed;
    std::vector<std::unique_ptr<G_SPRITE>> sprites;
    for (int h = 0; h <= 8; ++h) {
        const int x = 150 + (h % 3) * 300, y = 150 + (h / 3) * 200;
        auto s = std::make_unique<G_SPRITE>();
        s->setTexture(swatch);
        s->setHotSpot(0, 0, h);
        s->transform()->position = {static_cast<float>(x), static_cast<float>(y), 0};
        s->draw();
        placed.push_back({h, x, y});
        sprites.push_back(std::move(s));
    }
    capture();
    for (const Placed& p : placed) {
        const int left = p.x - (p.hotSpot % 3) * 32, top = p.y - (p.hotSpot / 3) * 16;
        EXPECT_EQ(pixel(left + 1, top + 1), kRed) << p.hotSpot;
        EXPECT_EQ(pixel(left + 62, top + 1), kGreen) << p.hotSpot;
        EXPECT_EQ(pixel(left + 1, top + 30), kBlue) << p.hotSpot;
        EXPECT_EQ(pixel(left + 62, top + 30), kYellow) << p.hotSpot;
        EXPECT_EQ(pixel(left - 1, top - 1), kBlack) << p.hotSpot;
        EXPECT_EQ(pixel(left + 64, top + 32), kBlack) << p.hotSpot;
    }
}

TEST_F(DrawablesPixelTest, NinePartFrameAtTwoSizes) {
    static const char* names[] = {"ul", "up", "ur", "rt", "dr", "dn", "dl", "lt", "mid"};
    std::vector<ZS_TEXTURE*> parts;
    for (const char* n : names) parts.push_back(load(std::string("data/share/image/test/frame_") + n + ".png"));
    auto frameAt = [&](float x, float y, float w, float h) {
        auto f = std::make_unique<ZCSpriteFrame>();
        for (int i = 0; i < ZCSpriteFrame::PART_COUNT; ++i)
            f->part(static_cast<ZCSpriteFrame::Part>(i)).setTexture(parts[i]);
        f->setSize(w, h);
        f->transform().position = {x, y, 0};
        f->prepare();
        f->draw();
        return f;
    };
    auto small = frameAt(200, 200, 40, 30);
    auto large = frameAt(600, 400, 200, 120);
    capture();
    // The small frame spans 180..219 x 185..214; its corners keep their 10 pixels.
    EXPECT_EQ(pixel(180, 185), kRed);        // ul
    EXPECT_EQ(pixel(189, 194), kRed);
    EXPECT_EQ(pixel(219, 185), kBlue);       // ur
    EXPECT_EQ(pixel(180, 214), 0xff00ffffu);  // dl
    EXPECT_EQ(pixel(219, 214), 0xff8000ffu);  // dr
    EXPECT_EQ(pixel(179, 185), kBlack);
    EXPECT_EQ(pixel(220, 214), kBlack);
    // The large frame spans 500..699 x 340..459: corners unstretched; edges and middle repeat
    // their 10-pixel tiles (each tile starts with a darker line), where stretching would show
    // one line only.
    EXPECT_EQ(pixel(509, 349), kRed);
    EXPECT_EQ(pixel(690, 459), 0xff8000ffu);
    auto green = [&](int x, int y) { return (pixel(x, y) >> 8) & 0xff; };
    auto white = [&](int x, int y) { return pixel(x, y) & 0xff; };
    int upLines = 0, midLines = 0;
    for (int x = 512; x < 688; x += 10) {
        EXPECT_EQ(green(x + 4, 345), 255u) << x;  // inside a tile of the upper edge
        if (green(x - 2, 345) < 255 || green(x - 1, 345) < 255 || green(x, 345) < 255) ++upLines;
        EXPECT_EQ(white(x + 4, 355), 255u) << x;  // inside a tile of the middle
        if (white(x - 2, 355) < 255 || white(x - 1, 355) < 255 || white(x, 355) < 255) ++midLines;
    }
    EXPECT_GE(upLines, 17);
    EXPECT_GE(midLines, 17);
    EXPECT_EQ(pixel(499, 400), kBlack);
    EXPECT_EQ(pixel(700, 400), kBlack);
}

TEST_F(DrawablesPixelTest, AnimationFrameAtChosenTimes) {
    ZS_TEXTURE* strip = load("data/share/image/test/anim_row4.png");
    G_ANIMATION a;
    a.setTexture(strip);
    a.setGrid(4, 1);
    a.setFrameCount(4);
    a.setFps(10);
    a.setPlaying(true);
    a.transform()->position = {512, 384, 0};
    const uint32_t colours[] = {kRed, kGreen, kBlue, kYellow};
    gAppCallbacks.frameDelta = 0.11f;
    for (int shown = 0; shown < 6; ++shown) {
        ASSERT_EQ(a.update(), 1);
        ASSERT_EQ(renderer->endFrame(), 0);
        ASSERT_EQ(renderer->beginFrame(), 1);
        a.draw();
        capture();
        EXPECT_EQ(pixel(512 + 20, 384 + 20), colours[shown % 4]) << shown;
        EXPECT_EQ(pixel(480 - 1, 384), kBlack);
    }
    gAppCallbacks.frameDelta = 0;
}

TEST_F(DrawablesPixelTest, ParticleBurstAfterFixedSteps) {
    gRandomState = 0;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<particles_finish texture="unused" multiply="1" spreadAngle="6.2831853"
        area="40" gravity="0 0"><lifetime>1</lifetime><velocity>0 60</velocity>
        <startSize>8</startSize><endSize>8</endSize><startColor>ffff0000</startColor>
        <averColor>ffff0000</averColor><endColor>ffff0000</endColor></particles_finish>)"));
    G_PARTICLES p;
    ASSERT_TRUE(p.load(doc.first_child()));
    p.system().setTexture(load("data/share/image/fx/particle_soft.png"));
    ZC_PARTICLE_SYSTEM_EX& s = p.system();
    s.emitting = true;
    for (int i = 0; i < 100; ++i) {
        s.sinceLastEmission = s.interval;
        s.emit();
    }
    s.emitting = false;
    gAppCallbacks.frameDelta = 0.1f;
    for (int i = 0; i < 5; ++i) s.update();  // half a second: 30 pixels out at most
    gAppCallbacks.frameDelta = 0;
    s.draw();
    capture();
    const auto b = litBounds();
    // Start disc of radius 40 + 30 pixels of motion + half a point: within 75 of the centre.
    EXPECT_GE(b[0], 512 - 75);
    EXPECT_LE(b[2], 512 + 75);
    EXPECT_GE(b[1], 384 - 75);
    EXPECT_LE(b[3], 384 + 75);
    EXPECT_LT(b[0], 512 - 40);  // and it did spread
    // Red particles added onto black: every lit pixel is a shade of red.
    int lit = 0, notRed = 0;
    for (int y = b[1]; y <= b[3]; ++y)
        for (int x = b[0]; x <= b[2]; ++x) {
            const uint32_t c = pixel(x, y);
            if (c == kBlack) continue;
            ++lit;
            if ((c & 0x00ffff) != 0) ++notRed;
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(notRed, 0);
    s.setTexture(renderer->defaultTexture());
}

TEST_F(DrawablesPixelTest, LinesOfTextInAGeneratedFont) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(dtest::resource("data/share/font/medium.xml").c_str()));
    ZCFont font;
    ASSERT_TRUE(font.load(doc.child("font"), load("data/share/font/medium.png"), 600));
    font.setAlignment(HS_UL);
    font.drawText(100, 100, L"%s", L"Hello |?");
    capture();
    auto b = litBounds();
    const int w = font.measureLine(L"Hello |?");
    EXPECT_GE(b[0], 100);
    EXPECT_LE(b[2], 100 + w);
    EXPECT_GE(b[1], 100);
    EXPECT_LE(b[3], 100 + font.lineHeight());
    EXPECT_LT(b[0], 104);
    EXPECT_GT(b[2], 100 + w - 6);

    // Two centred lines: each centred on x, the block centred on y.
    ASSERT_EQ(renderer->endFrame(), 0);
    ASSERT_EQ(renderer->beginFrame(), 1);
    font.setAlignment(HS_MID);
    font.drawText(512, 384, L"%s", L"AVA\nWide line of text");
    capture();
    b = litBounds();
    const int wide = font.measureLine(L"Wide line of text");
    EXPECT_NEAR((b[0] + b[2]) / 2.0, 512, 3);
    EXPECT_NEAR(b[2] - b[0], wide, 4);
    EXPECT_GE(b[1], 384 - font.lineHeight());
    EXPECT_LE(b[3], 384 + font.lineHeight());
}

TEST_F(DrawablesPixelTest, KerningAndAlignmentPlaceGlyphsToThePixel) {
    // The hand-made font over a white page: every glyph is a solid rectangle.
    ZS_TEXTURE* page = renderer->createTexture(64, 32);
    std::vector<uint32_t> white(64 * 32, 0xffffffffu);
    ASSERT_TRUE(renderer->fillTexture(page, white.data()));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((ztest::sourceDir() / "tests/fixtures/fonts/tiny.xml").c_str()));
    ZCFont font;
    ASSERT_TRUE(font.load(doc.child("font"), page, 100));
    font.setAlignment(HS_UL);
    font.drawText(100, 100, L"%s", L"AVA");
    font.setAlignment(HS_MR);
    font.drawText(600, 300, L"%s", L"ab\ncde");
    capture();
    const uint32_t kWhite = 0xffffffff;
    // A covers 101..106, V (kerned 2 to the left) 105..110, the second A 115..120 (rows 102..109).
    EXPECT_EQ(pixel(102, 105), kWhite);
    EXPECT_EQ(pixel(109, 105), kWhite);
    EXPECT_EQ(pixel(112, 105), kBlack);  // without the kerning V would reach 112
    EXPECT_EQ(pixel(113, 105), kBlack);
    EXPECT_EQ(pixel(116, 105), kWhite);
    EXPECT_EQ(pixel(99, 105), kBlack);
    // Right-aligned, centred on the block's middle: "ab" (12 wide) ends at 600, "cde" (17) too;
    // the two lines of 10 start 10 above the anchor.
    EXPECT_EQ(pixel(589, 296), kWhite);   // a: 588..592, rows 294..299
    EXPECT_EQ(pixel(586, 296), kBlack);
    EXPECT_EQ(pixel(584, 306), kWhite);   // c: 583..587, rows 304..309
    EXPECT_EQ(pixel(581, 306), kBlack);
    EXPECT_EQ(pixel(597, 306), kWhite);   // e: 594..598
    EXPECT_EQ(pixel(601, 306), kBlack);
    renderer->releaseTexture(page);
}
