// Grid animations as sprites: cell size from the grid, the shown cell on the vertices, the
// animation element, timing by the frame step and copies.
#include "engine/graphics/drawables/G_ANIMATION.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <vector>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/graphics/behaviours/second_generation/BotFactories.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Animation.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"
#include "tests/engine/graphics/DrawablesFixture.h"

using namespace ZEM;

namespace {

// Checks grid animations from the outside: the XML element, the texture and the setters go in, and
// cell size, vertices and play state are read back. The shared strip is 256 x 64, so a 4 x 1 grid
// gives cells of 64 x 64 that are 0.25 wide in u. Time reaches an animation through the global
// gAppCallbacks.frameDelta, which a test sets before it calls update. The last test lets a bot in
// an object list drive the animation instead of calling update on it.
class AnimationTest : public dtest::RecordingScene {
protected:
    void SetUp() override {
        RecordingScene::SetUp();
        strip = renderer->createTexture(256, 64);
    }
    void TearDown() override {
        // The frame step is global, so it is put back to 0 here; otherwise the next test would
        // start with this one's step.
        gAppCallbacks.frameDelta = 0;
        RecordingScene::TearDown();
    }
    bool load(G_ANIMATION& a, const char* xml) {
        EXPECT_TRUE(doc.load_string(xml));
        return a.load(doc.first_child());
    }
    ZS_TEXTURE* strip = nullptr;
    pugi::xml_document doc;
};

}  // namespace

TEST_F(AnimationTest, GridGivesTheCellSize) {
    G_ANIMATION a;
    a.setTexture(strip);
    a.setGrid(4, 1);
    EXPECT_EQ(a.width(), 64);
    EXPECT_EQ(a.height(), 64);
    EXPECT_FLOAT_EQ(a.transform()->pivot.x, 32);
    EXPECT_EQ(a.mesh().flags & RF_ADDRESS_MASK, 0u);
}

TEST_F(AnimationTest, ShownCellIsOnTheVertices) {
    G_ANIMATION a;
    ASSERT_TRUE(load(a, R"(<s><SIZE>10 10</SIZE><TEXEL>0 0 0.5 0.5</TEXEL><ANIMATION grid="4 2" frames="8" flip="1"/></s>)"));
    a.setFrame(5);
    // The pointer is taken once and read again after the second setFrame, so the mesh has to
    // change its vertices in place. The expected values are fractions of the whole texture: the
    // cell replaces the TEXEL rectangle and is not scaled by it.
    const ZS_VERTEX* v = a.mesh().vertices;
    // Column 1 of row 1, mirrored: the top left vertex takes the right edge.
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[1].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);
    a.clock().flip = false;
    a.setFrame(0);
    EXPECT_FLOAT_EQ(v[0].u, 0);
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
    EXPECT_FLOAT_EQ(v[2].v, 0.5f);
}

TEST_F(AnimationTest, ElementWithoutAnimationLoadsAsASprite) {
    G_ANIMATION a;
    // The answer is false for want of an ANIMATION element, yet the name and size have been read
    // by then and the frame count is 1.
    EXPECT_FALSE(load(a, R"(<s><FILE>x.png</FILE><SIZE>8 8</SIZE></s>)"));
    EXPECT_EQ(a.textureName(), "x.png");
    EXPECT_EQ(a.width(), 8);
    EXPECT_EQ(a.frameCount(), 1);
}

TEST_F(AnimationTest, AcquiringAppliesTheGridAgainAndUpdatesByTheFrameStep) {
    G_ANIMATION a;
    ASSERT_TRUE(load(a, R"(<s><ANIMATION grid="4 1" frames="4" fps="10" loop="0"/></s>)"));
    a.setTexture(strip);  // as acquiring would
    a.acquireTexture();
    EXPECT_EQ(a.width(), 64);
    a.setPlaying(true);
    gAppCallbacks.frameDelta = 0.11f;
    std::vector<float> lefts;
    // At 10 fps a step of 0.11 s is 1.1 frames, so the first four updates each show a cell. With
    // loop off the other two return 0 and add nothing to the list.
    for (int i = 0; i < 6; ++i)
        if (a.update()) lefts.push_back(a.mesh().vertices[0].u);
    EXPECT_EQ(lefts, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    EXPECT_FALSE(a.playing());
}

TEST_F(AnimationTest, CopyStartsWithoutTheStartDelay) {
    G_ANIMATION a;
    a.setTexture(strip);
    a.setGrid(4, 1);
    a.setFrameCount(4);
    a.setFps(10);
    a.setStartDelay(5);
    a.setFrame(2);
    G_ANIMATION b(a);
    // Copy construction drops the delay of 5 but takes over the frame, the cell size and the grid.
    EXPECT_EQ(b.clock().startDelay, 0);
    EXPECT_EQ(b.frame(), 2);
    EXPECT_EQ(b.width(), 64);
    EXPECT_EQ(b.clock().columns, 4);
    G_ANIMATION c;
    c.setStartDelay(1);
    c = a;
    EXPECT_EQ(c.clock().startDelay, 1);  // assignment keeps the target's own delay
    EXPECT_EQ(c.frameCount(), 4);
}

TEST_F(AnimationTest, AnimationBotPlaysARealAnimationOnceBackwardsAndFinishes) {
    G_ANIMATION a;
    // "reverese" off: the bot plays it backwards from the last cell; loop off: once.
    ASSERT_TRUE(load(a, R"(<s><ANIMATION grid="4 1" frames="4" fps="4" loop="0" reverese="0"/></s>)"));
    a.setTexture(strip);
    a.setGrid(4, 1);
    a.setStartDelay(9);  // the bot plays without the animation's own delay

    pugi::xml_document botDoc;
    ASSERT_TRUE(botDoc.load_string(R"(<bot><param key="delay" value="0.5"/></bot>)"));
    ZCPropertyMap description;
    description.load(botDoc.first_child());
    ZCObjectList list;
    list.add(createAnimationBot(description, &a));

    // The cell on the vertices after each frame of 0.5 s (4 fps: one cell per frame).
    std::vector<int> cells;
    int answer = 0, frames = 0;
    // The limit of 20 ends the loop if the bot never reports that it is done.
    while (answer != RESULT_DONE && frames < 20) {
        gAppCallbacks.frameDelta = 0.5f;
        answer = list.update();
        ++frames;
        // Turns the left edge back into a cell number; adding 0.5 rounds, so 0.75 * 4 + 0.5 = 3.5
        // gives 3.
        const int cell = static_cast<int>(a.mesh().vertices[0].u * 4 + 0.5f);
        // Only changes are stored, so frames spent waiting or finishing do not repeat a cell. As 3
        // comes first, the last cell must be on the vertices by the end of the first update.
        if (cells.empty() || cells.back() != cell) cells.push_back(cell);
    }
    EXPECT_EQ(answer, RESULT_DONE);
    EXPECT_EQ(cells, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_FALSE(a.playing());
    EXPECT_EQ(a.clock().startDelay, 0);
    // Waiting out the animation's own delay of 9 s would take 18 frames of 0.5 s, so fewer than 8
    // shows that it was not waited for.
    EXPECT_LT(frames, 8);
    EXPECT_TRUE(list.empty());
    list.clear();
}
