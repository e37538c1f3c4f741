// The textured panel and the nine-part panel: hover, press, click and drag with real input,
// their geometry and sizes, and the nine parts' layout, addressing and hit area.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"
#include "engine/gui/base/GuiMechanics.h"
#include "engine/gui/widgets/ZC_GUI_PANEL.h"
#include "engine/gui/widgets/ZC_GUI_PANEL9.h"
#include "tests/engine/gui/GuiFixture.h"

using namespace ZEM;

namespace {

// A panel on the 64 x 32 swatch at (400, 300): it spans 368..432 x 284..316.
class PanelTest : public guitest::GuiScene {
protected:
    void SetUp() override {
        GuiScene::SetUp();
        panel = guitest::put(&root, new ZC_GUI_PANEL(3, guitest::kSwatch), 400, 300);
    }
    ZC_GUI_OBJECT root{0};
    ZC_GUI_PANEL* panel = nullptr;
};

int code(const ZS_GUI_EVENT* e) { return e ? e->code : -1; }

}  // namespace

TEST_F(PanelTest, TakesItsTexturesSizeCentredOnItsPosition) {
    panel->setSize(10, 10);  // before the first load: replaced by the texture's size
    EXPECT_EQ(moveTo(root, 400, 300), nullptr);  // no hit area yet
    root.loadTree();
    EXPECT_FLOAT_EQ(panel->panelWidth, 64);
    EXPECT_FLOAT_EQ(panel->panelHeight, 32);
    EXPECT_FLOAT_EQ(panel->transform->pivot.x, 32);
    EXPECT_EQ(code(moveTo(root, 369, 285)), GUI_EVENT_HOVER);
    EXPECT_EQ(code(moveTo(root, 367, 285)), GUI_EVENT_LEAVE);
    panel->setSize(100, 50);
    EXPECT_FLOAT_EQ(panel->quad->width(), 100);
    EXPECT_FLOAT_EQ(panel->transform->pivot.y, 25);
    EXPECT_EQ(code(moveTo(root, 351, 276)), GUI_EVENT_HOVER);
}

TEST_F(PanelTest, AMovablePanelFollowsTheCursorAtItsGrabOffset) {
    root.loadTree();
    moveTo(root, 410, 300);  // 10 pixels right of its position
    EXPECT_EQ(code(pressLeft(root)), GUI_EVENT_PRESS);
    EXPECT_TRUE(panel->focused);
    EXPECT_EQ(panel->input.grabX, 10);
    for (int step = 1; step <= 10; ++step) EXPECT_EQ(code(moveTo(root, 410 + 10 * step, 300 + 5 * step)), GUI_EVENT_DRAG);
    EXPECT_FLOAT_EQ(panel->transform->position.x, 500);
    EXPECT_FLOAT_EQ(panel->transform->position.y, 350);
    EXPECT_EQ(code(releaseLeft(root)), GUI_EVENT_CLICK);
    EXPECT_FALSE(panel->input.dragging);
    EXPECT_EQ(code(moveTo(root, 520, 350)), -1);  // no longer dragged
    EXPECT_FLOAT_EQ(panel->transform->position.x, 500);
}

TEST_F(PanelTest, AReleaseOutsideLeavesThePanelDraggingUntilAReleaseOverIt) {
    root.loadTree();
    moveTo(root, 400, 300);
    pressLeft(root);
    // A jump farther than the panel reaches: the move tests the cursor against the panel where
    // it was, so the cursor has left it, and the panel jumps after it.
    EXPECT_EQ(code(moveTo(root, 900, 700)), GUI_EVENT_DRAG);
    EXPECT_FALSE(panel->input.hovering);
    EXPECT_EQ(releaseLeft(root), nullptr);
    EXPECT_TRUE(panel->input.dragging);
    EXPECT_EQ(code(moveTo(root, 901, 700)), GUI_EVENT_DRAG);  // over it again: hover, then the drag
    EXPECT_TRUE(panel->input.hovering);
    EXPECT_FLOAT_EQ(panel->transform->position.x, 901);
    EXPECT_EQ(code(releaseLeft(root)), GUI_EVENT_CLICK);
    EXPECT_FALSE(panel->input.dragging);
}

TEST_F(PanelTest, AFixedPanelReportsPressAndClickButStays) {
    panel->input.movable = false;
    root.loadTree();
    moveTo(root, 400, 300);
    EXPECT_EQ(code(pressLeft(root)), GUI_EVENT_PRESS);
    EXPECT_EQ(moveTo(root, 401, 301), nullptr);
    EXPECT_FLOAT_EQ(panel->transform->position.x, 400);
    EXPECT_EQ(code(releaseLeft(root)), GUI_EVENT_CLICK);
}

TEST_F(PanelTest, APressAwayFromThePanelDropsItsFocusAndReportsNothing) {
    root.loadTree();
    panel->focused = true;
    moveTo(root, 100, 100);
    EXPECT_EQ(pressLeft(root), nullptr);
    EXPECT_FALSE(panel->focused);
    // Other buttons than the left one do nothing at all.
    moveTo(root, 400, 300);
    input.update();
    input.buttonDown(2);
    EXPECT_EQ(root.dispatchPress(), nullptr);
}

TEST_F(PanelTest, TheDragClosureRunsOnEveryDraggingMove) {
    static int drags = 0;
    drags = 0;
    panel->input.dragClosure = ZCCallback::create([](ZCCallback::Word) {
        ++drags;
        return 0;
    });
    root.loadTree();
    moveTo(root, 400, 300);
    pressLeft(root);
    moveTo(root, 405, 300);
    moveTo(root, 410, 300);
    EXPECT_EQ(drags, 2);
}

namespace {

// A nine-part panel on the 10 x 10 test parts at (500, 400).
class Panel9Test : public guitest::GuiScene {
protected:
    void SetUp() override {
        GuiScene::SetUp();
        panel = guitest::put(&root, new ZC_GUI_PANEL9(4, guitest::testFrameParts()), 500, 400);
    }
    // The screen rectangle a part covers: left, top, right, bottom.
    std::array<float, 4> bounds(int part) {
        ZC_QUAD* q = panel->parts[part];
        ZS_TRANSFORM3 world;
        q->transform->toWorld(world);
        const float left = world.position.x - world.pivot.x, top = world.position.y - world.pivot.y;
        return {left, top, left + q->width(), top + q->height()};
    }
    ZC_GUI_OBJECT root{0};
    ZC_GUI_PANEL9* panel = nullptr;
};

}  // namespace

TEST_F(Panel9Test, PartsSurroundAMiddleStretchedToTheSizeCentredOnThePosition) {
    panel->setSize(100, 60);
    root.loadTree();
    EXPECT_FLOAT_EQ(panel->minimumWidth, 20);
    EXPECT_FLOAT_EQ(panel->minimumHeight, 20);
    EXPECT_FLOAT_EQ(panel->parts[ZC_GUI_PANEL9::TX_2_2]->width(), 80);
    EXPECT_FLOAT_EQ(panel->parts[ZC_GUI_PANEL9::TX_2_2]->height(), 40);
    using A = std::array<float, 4>;
    EXPECT_EQ(bounds(ZC_GUI_PANEL9::TX_2_2), (A{460, 380, 540, 420}));
    EXPECT_EQ(bounds(ZC_GUI_PANEL9::TX_1_1), (A{450, 370, 460, 380}));
    EXPECT_EQ(bounds(ZC_GUI_PANEL9::TX_1_2), (A{460, 370, 540, 380}));
    EXPECT_EQ(bounds(ZC_GUI_PANEL9::TX_1_3), (A{540, 370, 550, 380}));
    EXPECT_EQ(bounds(ZC_GUI_PANEL9::TX_2_1), (A{450, 380, 460, 420}));
    EXPECT_EQ(bounds(ZC_GUI_PANEL9::TX_2_3), (A{540, 380, 550, 420}));
    EXPECT_EQ(bounds(ZC_GUI_PANEL9::TX_3_1), (A{450, 420, 460, 430}));
    EXPECT_EQ(bounds(ZC_GUI_PANEL9::TX_3_2), (A{460, 420, 540, 430}));
    EXPECT_EQ(bounds(ZC_GUI_PANEL9::TX_3_3), (A{540, 420, 550, 430}));
    // The edges and the middle repeat their 10-pixel textures.
    EXPECT_FLOAT_EQ(panel->parts[ZC_GUI_PANEL9::TX_1_2]->vertices[1].u, 8.0f);
    EXPECT_FLOAT_EQ(panel->parts[ZC_GUI_PANEL9::TX_2_1]->vertices[3].v, 4.0f);
    EXPECT_FLOAT_EQ(panel->parts[ZC_GUI_PANEL9::TX_1_1]->vertices[2].u, 1.0f);
}

TEST_F(Panel9Test, CornersClampEdgesWrapAlongThemAndTheMiddleWrapsBoth) {
    root.loadTree();
    auto address = [&](int part) { return (panel->parts[part]->flags & RF_ADDRESS_MASK) >> RF_ADDRESS_SHIFT; };
    for (int corner : {ZC_GUI_PANEL9::TX_1_1, ZC_GUI_PANEL9::TX_1_3, ZC_GUI_PANEL9::TX_3_1, ZC_GUI_PANEL9::TX_3_3})
        EXPECT_EQ(address(corner), 0u) << corner;
    EXPECT_EQ(address(ZC_GUI_PANEL9::TX_1_2), 1u);
    EXPECT_EQ(address(ZC_GUI_PANEL9::TX_3_2), 1u);
    EXPECT_EQ(address(ZC_GUI_PANEL9::TX_2_1), 2u);
    EXPECT_EQ(address(ZC_GUI_PANEL9::TX_2_3), 2u);
    EXPECT_EQ(address(ZC_GUI_PANEL9::TX_2_2), 3u);
}

TEST_F(Panel9Test, ASizeBelowTheCornersGivesTheMinimumAndNoSizeToo) {
    root.loadTree();
    EXPECT_FLOAT_EQ(panel->frameWidth, 20);  // no size: the minimum
    panel->setSize(100, 60);
    panel->setSize(5, 8);
    EXPECT_FLOAT_EQ(panel->frameWidth, 20);
    EXPECT_FLOAT_EQ(panel->frameHeight, 20);
    EXPECT_FLOAT_EQ(panel->parts[ZC_GUI_PANEL9::TX_2_2]->width(), 0);
}

TEST_F(Panel9Test, ItsHitAreaLiesOverTheDrawnFrameAndFollowsItsSize) {
    panel->setSize(100, 60);
    root.loadTree();
    EXPECT_EQ(code(moveTo(root, 452, 372)), GUI_EVENT_HOVER);  // in the upper left corner part
    EXPECT_EQ(code(moveTo(root, 449, 372)), GUI_EVENT_LEAVE);
    EXPECT_EQ(code(moveTo(root, 548, 428)), GUI_EVENT_HOVER);
    EXPECT_EQ(code(moveTo(root, 551, 428)), GUI_EVENT_LEAVE);
    panel->setSize(200, 60);
    EXPECT_EQ(code(moveTo(root, 598, 428)), GUI_EVENT_HOVER);
    // Pressed and dragged like a panel once movable.
    panel->input.movable = true;
    EXPECT_EQ(code(pressLeft(root)), GUI_EVENT_PRESS);
    EXPECT_EQ(code(moveTo(root, 398, 428)), GUI_EVENT_DRAG);
    EXPECT_FLOAT_EQ(panel->transform->position.x, 300);
    EXPECT_EQ(code(moveTo(root, 298, 428)), GUI_EVENT_DRAG);
    EXPECT_EQ(code(releaseLeft(root)), GUI_EVENT_CLICK);
}

TEST_F(Panel9Test, DrawsItsNinePartsEvenWhenInvisibleAndGivesItsTexturesBack) {
    EXPECT_FALSE(panel->input.movable);
    device->clearLog();
    panel->draw();  // nothing before the first load
    renderer->flush();
    EXPECT_TRUE(device->draws.empty());
    root.loadTree();
    panel->setVisible(false);
    panel->setAlpha(0.25f);
    device->clearLog();
    panel->draw();
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 9u);  // nine textures
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(meshVertices(i)[0].color >> 24, alphaByte(0.25f));
    ZCResource* mid = resources.entry("data/share/image/test frame_mid.png");
    EXPECT_EQ(mid->refCount, 1);
    root.unloadTree();
    EXPECT_EQ(mid->refCount, 0);
    for (ZC_QUAD* part : panel->parts) EXPECT_EQ(part->texture, defaultTexture());
    root.loadTree();
    EXPECT_EQ(mid->refCount, 1);
}
