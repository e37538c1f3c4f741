// What every widget shares: the alpha byte, textures taken and given back by name, and the
// strip quad.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/gMainThread.h"
#include "engine/gui/base/GuiMechanics.h"
#include "tests/engine/gui/GuiFixture.h"

using namespace ZEM;

TEST(GuiMechanics, AlphaByte) {
    const struct {
        float alpha;
        unsigned byte;
    } cases[] = {{1.0f, 255}, {7.0f, 255}, {0.5f, 128}, {0.25f, 64}, {0.001f, 0}, {0.002f, 1},
                 {0.0f, 0},   {-3.0f, 0},  {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(alphaByte(c.alpha), c.byte) << c.alpha;
    EXPECT_FLOAT_EQ(sqrtFloat(2.25f), 1.5f);
}

namespace {
class GuiTextureTest : public guitest::GuiScene {};
}  // namespace

TEST_F(GuiTextureTest, TexturesAreCountedOnlyWhenRealAndGivenBackOnce) {
    ZCResource* strip = resources.entry(guitest::kCheckbox);
    ZS_TEXTURE* t = acquireGuiTexture(guitest::kCheckbox);
    EXPECT_NE(t, defaultTexture());
    EXPECT_EQ(strip->refCount, 1);
    EXPECT_EQ(acquireGuiTexture("nowhere.png"), defaultTexture());
    EXPECT_EQ(acquireGuiTexture(""), defaultTexture());

    ZC_QUAD* quad = createGuiQuad(t, nullptr);
    EXPECT_NE(quad->transform, nullptr);
    rebindGuiTexture(quad, guitest::kCheckbox);  // holds its texture already: no new reference
    EXPECT_EQ(strip->refCount, 1);
    unbindGuiTexture(quad);
    EXPECT_EQ(strip->refCount, 0);
    EXPECT_EQ(quad->texture, defaultTexture());
    unbindGuiTexture(quad);  // the default texture is never given back
    EXPECT_EQ(strip->refCount, 0);
    rebindGuiTexture(quad, guitest::kCheckbox);
    EXPECT_EQ(strip->refCount, 1);
    EXPECT_EQ(quad->texture, t);
    unbindGuiTexture(quad);
    delete quad;
}

// The line box's font: without its description there is none, told once per file.
TEST_F(GuiTextureTest, ABitmapFontWithoutItsDescriptionIsNullAndToldOnce) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(createGuiBitmapFont("data/share/font box-told-once.xml", guitest::kFontPage, 0xffffffffu), nullptr);
    EXPECT_EQ(createGuiBitmapFont("data/share/font box-told-once.xml", guitest::kFontPage, 0xffffffffu), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Resources/data/share/font/box-told-once.xml: font description missing or unreadable; its boxes draw "
              "no text\n");
}

TEST_F(GuiTextureTest, AStripQuadShowsOneFrameCentredOnItsTransform) {
    ZS_TRANSFORM3 where;
    ZC_QUAD* quad = createStripQuad(guitest::kButton, &where, 5, 2);
    EXPECT_EQ(quad->transform, &where);
    EXPECT_FLOAT_EQ(quad->width(), 160);
    EXPECT_FLOAT_EQ(quad->height(), 48);
    EXPECT_FLOAT_EQ(where.pivot.x, 80);
    EXPECT_FLOAT_EQ(quad->vertices[0].u, 0.4f);
    EXPECT_FLOAT_EQ(quad->vertices[1].u, 0.6f);
    applyAlphaByte(quad, 0.5f);
    EXPECT_EQ(quad->vertices[3].color, 0x80ffffffu);
    unbindGuiTexture(quad);
    delete quad;
}

// Windows are built on the loading thread while the main thread writes the pointer: there the
// cursor is not read, and the widget keeps what it had.
TEST(GuiMechanics, ThePointerIsReadOnlyOnTheMainThread) {
    ZCInput input;
    input.mouse = {40, 30};
    ZCInput* saved = gGuiInput;
    gGuiInput = &input;
    markMainThread();
    float x = -1, y = -1;
    EXPECT_TRUE(readGuiCursor(x, y));
    EXPECT_EQ(x, 40.0f);
    EXPECT_EQ(y, 30.0f);
    bool read = true;
    float ox = -1, oy = -1;
    std::thread([&] { read = readGuiCursor(ox, oy); }).join();
    EXPECT_FALSE(read);
    EXPECT_EQ(ox, -1.0f);
    gGuiInput = saved;
}
