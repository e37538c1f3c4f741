// What the puzzle state draws, on the recording device: opened cells with their own art in three
// passes (square, cross, effect; the cells' art a cell large), the selection with the mark of its
// action and, from two cells on, the selection's numbers, then the effect list.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/RecordingDevice.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace ptest;

namespace {

// One drawn rectangle: its texture and centre.
struct Quad {
    ZEM::ZS_TEXTURE* texture;
    float x, y, width;
    std::uint32_t color;
};

class ProcessDrawing : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        auto owned = std::make_unique<plat::RecordingDevice>();
        device = owned.get();
        renderer = std::make_unique<ZCRenderer>(std::move(owned));
        ASSERT_EQ(renderer->init(nullptr, 0.1f, 0.0f), 1);
        ASSERT_EQ(renderer->beginFrame(), 1);
        for (ZEM::ZS_TEXTURE** t : {&square, &cross, &effect, &yes, &no, &page}) *t = renderer->createTexture(8, 8);
        art("square", square, 20);
        art("cross", cross, 10);
        ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
        // The level's sprites, as the puzzle screen shows them before the puzzle state.
        layout.selectionYesSprite.setTexture(yes);
        layout.selectionYesSprite.setSize(30, 30);
        layout.selectionNoSprite.setTexture(no);
        layout.selectionNoSprite.setSize(26, 26);
        process->show();
        device->clearLog();
    }
    void TearDown() override {
        PuzzleTest::TearDown();
        layout.animations.clear();
        layout.selectionYesSprite = ZEM::G_SPRITE();
        layout.selectionNoSprite = ZEM::G_SPRITE();
        renderer.reset();
    }
    void art(const char* name, ZEM::ZS_TEXTURE* texture, float size) {
        ZEM::G_ANIMATION& a = layout.animations[name];
        a.setTexture(texture);
        a.setSize(size, size);
    }
    // Every rectangle drawn since the last call, in drawing order.
    std::vector<Quad> drawn() {
        renderer->flush();
        std::vector<Quad> out;
        for (const plat::RecordedDraw& d : device->draws) {
            const auto* v = reinterpret_cast<const ZEM::ZS_VERTEX*>(d.vertices.data());
            for (int q = 0; q + 3 < d.vertexCount; q += 4)
                out.push_back({textureOf(d), (v[q].x + v[q + 2].x) / 2, (v[q].y + v[q + 2].y) / 2, v[q + 2].x - v[q].x,
                               v[q].color});
        }
        device->clearLog();
        return out;
    }
    ZEM::ZS_TEXTURE* textureOf(const plat::RecordedDraw& d) {
        for (ZEM::ZS_TEXTURE* t : {square, cross, effect, yes, no, page})
            if (t->deviceTexture == d.texture) return t;
        return nullptr;
    }
    void expectAt(const Quad& q, ZEM::ZS_TEXTURE* texture, int column, int row, float width) {
        EXPECT_EQ(q.texture, texture);
        EXPECT_FLOAT_EQ(q.x, cell(column, row)->transform.position.x) << column << "," << row;
        EXPECT_FLOAT_EQ(q.y, cell(column, row)->transform.position.y) << column << "," << row;
        EXPECT_FLOAT_EQ(q.width, width);
    }

    plat::RecordingDevice* device = nullptr;
    std::unique_ptr<ZCRenderer> renderer;
    ZEM::ZS_TEXTURE *square = nullptr, *cross = nullptr, *effect = nullptr, *yes = nullptr, *no = nullptr, *page = nullptr;
};

TEST_F(ProcessDrawing, OpenedCellsSquaresThenCrossesThenEffects) {
    // Row 0: ###..#.....####
    cell(5, 0)->opened = true;
    cell(3, 0)->opened = true;
    cell(0, 0)->opened = true;
    ZEM::G_ANIMATION sparkle;
    sparkle.setTexture(effect);
    sparkle.setSize(6, 6);
    sparkle.setFrameCount(2);
    cell(2, 2)->playEffect(sparkle);
    process->drawCells();
    const std::vector<Quad> quads = drawn();
    ASSERT_EQ(quads.size(), 4u);
    // The cells' art (20 and 10 pixels in the effects file) is drawn a cell large (30 pixels);
    // an effect keeps its own size.
    expectAt(quads[0], square, 0, 0, 30);
    expectAt(quads[1], square, 5, 0, 30);
    expectAt(quads[2], cross, 3, 0, 30);
    expectAt(quads[3], effect, 2, 2, 6);
    // Closed cells draw nothing; an effect that stopped draws nothing.
    cell(2, 2)->effectArt.setPlaying(false);
    cell(0, 0)->opened = cell(5, 0)->opened = cell(3, 0)->opened = false;
    process->drawCells();
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ProcessDrawing, TheSelectionShowsTheMarkOfItsActionAndItsNumbersFromTwoCellsOn) {
    pugi::xml_document description;
    ASSERT_TRUE(description.load_file((ztest::sourceDir() / "Resources/data/share/font/numbers.xml").c_str()));
    ZCFont font;
    ASSERT_TRUE(font.load(description.child("font"), page, 64));
    layout.selectionFont.font = &font;
    layout.selectionFont.color = 0xff112233u;
    layout.selectionFont.hotSpot = 4;

    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 2, 5, false));
    process->drawSelection();
    std::vector<Quad> quads = drawn();
    ASSERT_EQ(quads.size(), 1u);  // one cell: its mark, no number
    expectAt(quads[0], yes, 2, 5, 30);

    ASSERT_TRUE(process->extendSelection(GEElement::CROSS, 4, 5, false));
    process->drawSelection();
    quads = drawn();
    ASSERT_EQ(quads.size(), 6u);
    for (int i = 0; i < 3; ++i) expectAt(quads[i], no, 2 + i, 5, 26);
    for (int i = 0; i < 3; ++i) {
        // "1", "2", "3", each one glyph centred on its cell, in the style's colour.
        EXPECT_EQ(quads[3 + i].texture, page);
        EXPECT_NEAR(quads[3 + i].x, cell(2 + i, 5)->transform.position.x, 2.0f) << i;
        EXPECT_NEAR(quads[3 + i].y, cell(2 + i, 5)->transform.position.y, 12.0f) << i;
        EXPECT_EQ(quads[3 + i].color, 0xff112233u);
    }

    // Without a font the numbers are left out.
    layout.selectionFont.font = nullptr;
    process->drawSelection();
    EXPECT_EQ(drawn().size(), 3u);
}

// An effect-list object that draws a sprite.
class DrawingEffect : public ZEM::ZC_BASE {
public:
    explicit DrawingEffect(ZEM::ZS_TEXTURE* texture) {
        sprite.setTexture(texture);
        sprite.setSize(4, 4);
    }
    int handleMessage(int message, float, float, float, void*) override {
        if (message == ZEM::MSG_DRAW) sprite.draw();
        return 0;
    }
    ZEM::G_SPRITE sprite;
};

TEST_F(ProcessDrawing, CellsThenTheSelectionThenTheEffectList) {
    cell(0, 0)->opened = true;
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 1, 1, false));
    process->effects.add(new DrawingEffect(effect));
    process->draw();
    const std::vector<Quad> quads = drawn();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].texture, square);
    EXPECT_EQ(quads[1].texture, yes);
    EXPECT_EQ(quads[2].texture, effect);
    process->effects.clear();
}

TEST_F(ProcessDrawing, HiddenCellsGiveTheirSquareAndCrossTexturesBack) {
    process->hide();
    EXPECT_FALSE(cell(0, 0)->squareArt.hasRealTexture());
    EXPECT_FALSE(cell(0, 0)->crossArt.hasRealTexture());
    EXPECT_TRUE(cell(0, 0)->selectionYes.hasRealTexture());
    process->show();
    EXPECT_TRUE(cell(0, 0)->squareArt.hasRealTexture());
}

}  // namespace

TEST_F(ProcessDrawing, CluesDrawAfterTheSelectionAndTurnTheirColourInTheFrameTheyAreCrossed) {
    pugi::xml_document description;
    ASSERT_TRUE(description.load_file((ztest::sourceDir() / "Resources/data/share/font/numbers.xml").c_str()));
    ZCFont font;
    ASSERT_TRUE(font.load(description.child("font"), page, 64));
    process->rowClues.font = process->columnClues.font = &font;
    process->rowClues.marker.setTexture(effect);
    process->rowClues.layout(process->numbers.rowClues());  // every clue copies the marker again
    const std::uint32_t normal = process->rowClues.normalColor, crossed = process->rowClues.crossedColor;
    ASSERT_NE(normal, crossed);
    // Row 0 is ###..#.....#### (clues 3 1 4): its last clue stands nearest the field.
    const auto rowZero = [&](const std::vector<Quad>& quads) {
        std::vector<std::uint32_t> colours;
        const float y = static_cast<float>(process->rowClues.numberPlace(true, 0, 0).y);
        for (const Quad& q : quads)
            if (q.texture == page && std::abs(q.y - y) < 12.0f && q.x < layout.topLeft.x) colours.push_back(q.color);
        return colours;
    };
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 1, 1, false));
    process->draw();
    std::vector<Quad> quads = drawn();
    EXPECT_EQ(quads.front().texture, yes);  // the selection first, then the numbers
    EXPECT_EQ(rowZero(quads), (std::vector<std::uint32_t>{normal, normal, normal}));
    ASSERT_TRUE(process->resetSelection(true));

    // The whole row opens in one frame: every clue of it is crossed and drawn crossed at once,
    // each with its marker over it after the numbers.
    setOpenDelay(0.0f);
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 0, 0, false));
    ASSERT_TRUE(process->extendSelection(GEElement::SQUARE, 14, 0, false));
    ASSERT_TRUE(process->applySelection(GEElement::SQUARE, false));
    frames(2);
    process->draw();
    quads = drawn();
    EXPECT_EQ(rowZero(quads), (std::vector<std::uint32_t>{crossed, crossed, crossed}));
    std::size_t markers = 0, lastNumber = 0, firstMarker = quads.size();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        if (quads[i].texture == page) lastNumber = i;
        if (quads[i].texture == effect) firstMarker = std::min(firstMarker, i), ++markers;
    }
    EXPECT_EQ(markers, 3u);
    EXPECT_GT(firstMarker, lastNumber);

    // Undone: the normal colour again and no marker.
    process->onCommand({"undo"});
    process->draw();
    quads = drawn();
    EXPECT_EQ(rowZero(quads), (std::vector<std::uint32_t>{normal, normal, normal}));
    for (const Quad& q : quads) EXPECT_NE(q.texture, effect);
}
