// What a player sees of the puzzle screen, drawn by the OpenGL back-end at the design size: the
// first shipped level half played, with a hint in flight and a coin on its way. The frame is
// kept as build/test-output/puzzle-screen.png to look at.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/GpuDevice.h"
#include "platform/GpuTestWindow.h"
#include "tests/game/puzzle/screen/ScreenFixture.h"
#include "tests/support/PixelColours.h"

using namespace stest;

namespace {

// The palette of the design notes.
constexpr std::uint32_t kBackdrop = 0xff2b2d3a, kInk = 0xff343c5c, kCross = 0xffc83c3c;

class ScreenPixels : public ScreenTest {
protected:
    void addContent() override {
        for (const char* folder : {"data/share/image", "pack_1"}) copyShipped(folder);
    }
    void SetUp() override {
        window = std::make_unique<plat::GpuTestWindow>(1024, 768);
        ASSERT_NE(window->nativeWindow(), nullptr);
        auto owned = plat::createGlDevice(window->nativeWindow(), plat::GpuMode{false, 1024, 768});
        ASSERT_NE(owned, nullptr);
        device = owned.get();
        renderer = std::make_unique<ZCRenderer>(std::move(owned));
        ASSERT_EQ(renderer->init(window->nativeWindow(), 0.1f, 0.0f), 1);
        renderer->setClearColor(0xff000000);
        ScreenTest::SetUp();
        for (const char* group : {"data/share/image/gui", "data/share/image/field", "data/share/image/fx",
                                  "data/share/image/shop"})
            ASSERT_EQ(repository.loadGroup(group), 1) << group;
    }
    void TearDown() override {
        ScreenTest::TearDown();
        renderer.reset();
        window.reset();
    }
    void capture() {
        renderer->flush();
        ASSERT_TRUE(device->readPixels(pixels, width, height));
    }
    std::uint32_t pixel(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return 0xff000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    std::uint32_t pixelAt(const ZEM::ZS_VECTOR3& place) const {
        return pixel(static_cast<int>(place.x), static_cast<int>(place.y));
    }
    void keepFrame(const char* name) {
        const fs::path dir = ztest::binaryDir() / "test-output";
        fs::create_directories(dir);
        stbi_write_png((dir / name).string().c_str(), width, height, 4, pixels.data(), width * 4);
    }

    std::unique_ptr<plat::GpuTestWindow> window;
    plat::GpuDevice* device = nullptr;
    std::unique_ptr<ZCRenderer> renderer;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(ScreenPixels, AHalfPlayedLevelWithAHintInFlight) {
    player->items["hint_start"] = 1;
    ASSERT_TRUE(start("pack_1.level01"));  // .#.#. / ##### / ...
    screen->runCommand("process::make_bonus::1 1");
    mark(0, 1, 4, 1);  // the full second row, its bonus cell flies a coin
    click(0, 0, 2);    // an empty cell marked empty
    click(2, 0);       // an empty cell marked filled: a mistake, shown as a cross
    screen->useHint();
    // The game draws every frame: the trail follows the hint as it is drawn.
    for (int i = 0; i < 16; ++i) {
        frame();
        ASSERT_EQ(renderer->beginFrame(), 1);
        screen->draw();
        if (i < 15) renderer->endFrame();
    }
    ASSERT_FALSE(screen->effects.empty());
    capture();
    keepFrame("puzzle-screen.png");

    EXPECT_TRUE(ztest::nearColour(pixel(4, 4), kBackdrop, 6));
    EXPECT_TRUE(ztest::nearColour(pixelAt(cell(1, 1)->transform.position), kInk, 6));
    EXPECT_TRUE(ztest::nearColour(pixelAt(cell(2, 0)->transform.position), kCross, 6));
    EXPECT_TRUE(ztest::nearColour(pixelAt(cell(0, 0)->transform.position), kCross, 6));
    EXPECT_TRUE(ztest::nearColour(pixelAt(cell(0, 2)->transform.position), kBackdrop, 24));  // not opened: nothing drawn
    // The hint, a gold bulb, in the air between its home and the cell.
    const ZEM::ZS_VECTOR3 hint = screen->layout.animations.at("hint").transform()->position;
    const std::uint32_t bulb = pixel(static_cast<int>(hint.x), static_cast<int>(hint.y) - 6);
    EXPECT_GT((bulb >> 16) & 0xff, 150u) << std::hex << bulb;
    EXPECT_GT((bulb >> 8) & 0xff, 120u) << std::hex << bulb;
}

}  // namespace

namespace {

// The same screen with its real parts on the largest shipped level: the decoration, the clues
// and the controls around the field, over the pack's background. Kept as
// build/test-output/puzzle-screen-field.png.
class FieldScreenPixels : public ScreenPixels {
protected:
    void addContent() override {
        ScreenPixels::addContent();
        copyShipped("data/share/font");
    }
};

TEST_F(FieldScreenPixels, TheLargestLevelInPlayWithEverythingAroundIt) {
    useFieldParts();
    player->items["hint_start"] = 3;
    ASSERT_TRUE(start("pack_1.level04"));
    screen->layout.settings.setFloat("open_delay", 0.0f);
    for (int r = 0; r < 25; r += 4) commit(0, r, 24, r);
    commit(3, 1, 3, 24, 2);
    frames(90);
    screen->process.pressCell(GEElement::SQUARE, 12, 6, false);
    screen->process.extendSelection(GEElement::SQUARE, 12, 14, false);
    frame();
    ASSERT_EQ(renderer->beginFrame(), 1);
    screen->draw();
    capture();
    keepFrame("puzzle-screen-field.png");
    // The pack's background behind, the field's paper, the controls' column beside it.
    EXPECT_FALSE(ztest::nearColour(pixel(4, 760), kInk, 4));
    const gcElement* closed = cell(20, 2);
    ASSERT_FALSE(closed->opened);
    EXPECT_TRUE(ztest::nearColour(pixelAt(closed->transform.position), 0xffebe8dc, 10));
    // Hints in hand (the start's and one earned), the mistakes marked, the pause button drawn.
    EXPECT_GE(field().controls.hintControl()->count, 3);
    EXPECT_EQ(field().ambient.errorPanel.marks.size(), static_cast<std::size_t>(field().ambient.errorPanel.count));
    EXPECT_GT(field().ambient.errorPanel.count, 1);
    EXPECT_FALSE(ztest::nearColour(pixel(976, 48), pixel(976, 8), 4));
}

}  // namespace
