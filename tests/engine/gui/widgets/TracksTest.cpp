// The progress bar and the simple slider: the runner's geometry and texture for a fraction,
// and the slider's thumb driven by the input state, its value at and beyond the ends, and
// what survives an unload.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/gui/base/GuiMechanics.h"
#include "engine/gui/widgets/ZC_GUI_PROGRESS_BAR.h"
#include "engine/gui/widgets/ZC_GUI_SIMPLE_SLIDER.h"
#include "tests/engine/gui/GuiFixture.h"

using namespace ZEM;

namespace {

int code(const ZS_GUI_EVENT* e) { return e ? e->code : -1; }

// A bar on the 200 x 10 test strip (left half red, right half green) at (400, 300).
class ProgressBarTest : public guitest::GuiScene {
protected:
    void SetUp() override {
        GuiScene::SetUp();
        ASSERT_TRUE(doc.load_string("<PROGRESS_BAR ID='31' TEXTURE='data/share/image/test bar200.png'>"
                                    "<POS>400 300</POS></PROGRESS_BAR>"));
        bar = new ZC_GUI_PROGRESS_BAR();
        root.addChild(bar);
        ASSERT_TRUE(bar->load(doc.first_child()));
    }
    // The screen x of the left and right edges of a sprite.
    std::pair<float, float> edges(G_SPRITE& s) {
        ZS_TRANSFORM3 world;
        s.transform()->toWorld(world);
        const float left = world.position.x - world.pivot.x;
        return {left, left + s.width()};
    }
    pugi::xml_document doc;
    ZC_GUI_OBJECT root{0};
    ZC_GUI_PROGRESS_BAR* bar = nullptr;
};

}  // namespace

TEST_F(ProgressBarTest, LoadsItsIdAndBothSpritesFromOneElement) {
    EXPECT_EQ(bar->event.id, 31);
    EXPECT_EQ(bar->kind, GUI_KIND_PROGRESS_BAR);
    EXPECT_FLOAT_EQ(bar->transform->position.x, 400);
    EXPECT_EQ(bar->background.transform(), bar->transform);
    EXPECT_EQ(bar->runner.transform(), bar->transform);
    EXPECT_EQ(bar->background.textureName(), bar->runner.textureName());
    ZC_GUI_PROGRESS_BAR nameless;
    EXPECT_EQ(nameless.event.id, -1);
    pugi::xml_document other;
    ASSERT_TRUE(other.load_string("<PROGRESS_BAR TEXTURE='x.png'/>"));
    EXPECT_FALSE(nameless.load(other.first_child()));
}

TEST_F(ProgressBarTest, AHalfFullBarOfAWideTextureShowsHalfOfItsRightHalf) {
    bar->fraction = 0.5f;
    root.loadTree();
    EXPECT_FLOAT_EQ(bar->fullWidth, 100);
    EXPECT_FLOAT_EQ(bar->barHeight, 10);
    EXPECT_EQ(edges(bar->background), std::make_pair(350.0f, 450.0f));
    EXPECT_EQ(edges(bar->runner), std::make_pair(350.0f, 400.0f));
    const ZS_VERTEX* bg = bar->background.mesh().vertices;
    EXPECT_FLOAT_EQ(bg[0].u, 0.0f);
    EXPECT_FLOAT_EQ(bg[1].u, 0.5f);
    const ZS_VERTEX* run = bar->runner.mesh().vertices;
    EXPECT_FLOAT_EQ(run[0].u, 0.5f);
    EXPECT_FLOAT_EQ(run[1].u, 0.75f);
    EXPECT_FLOAT_EQ(run[2].v, 1.0f);
}

TEST_F(ProgressBarTest, EmptyAndFullBarsAndFractionsOutsideTheRange) {
    root.loadTree();
    EXPECT_FLOAT_EQ(bar->runner.width(), 0);
    const struct {
        float set, shown;
    } cases[] = {{1.0f, 1.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        bar->setFraction(c.set);
        EXPECT_FLOAT_EQ(bar->fraction, c.shown) << c.set;
        EXPECT_FLOAT_EQ(bar->runner.width(), 100 * c.shown) << c.set;
        EXPECT_FLOAT_EQ(edges(bar->runner).first, 350) << c.set;
        EXPECT_FLOAT_EQ(bar->runner.mesh().vertices[1].u, 0.5f + 0.5f * c.shown) << c.set;
    }
}

TEST_F(ProgressBarTest, DrawsBothPartsEvenWhenInvisibleAndKeepsItsSizeOverReloads) {
    bar->setFraction(0.5f);  // before the load: taken when it comes
    root.loadTree();
    bar->setVisible(false);
    bar->setAlpha(0.5f);
    device->clearLog();
    bar->draw();
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 1u);
    const std::vector<ZS_VERTEX> v = meshVertices(0);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[4].x, 350);
    EXPECT_FLOAT_EQ(v[5].x, 400);
    EXPECT_EQ(v[4].color >> 24, alphaByte(0.5f));
    ZCResource* strip = resources.entry("data/share/image/test bar200.png");
    EXPECT_EQ(strip->refCount, 2);  // one for each sprite
    root.unloadTree();
    EXPECT_EQ(strip->refCount, 0);
    root.loadTree();
    EXPECT_FLOAT_EQ(bar->fullWidth, 100);
    EXPECT_FLOAT_EQ(bar->runner.width(), 50);
}

namespace {

// A slider at (512, 400): the track is 240 x 8 (half its texture), the thumb 24 x 24, so the
// thumb's centre travels 216 pixels, from x 404 to 620.
class SliderTest : public guitest::GuiScene {
protected:
    void SetUp() override {
        GuiScene::SetUp();
        slider = guitest::put(&root, new ZC_GUI_SIMPLE_SLIDER(8, guitest::kSliderTrack, guitest::kSliderThumb), 512, 400);
    }
    float thumbX() const { return guitest::worldX(slider->thumb->transform); }
    ZC_GUI_OBJECT root{0};
    ZC_GUI_SIMPLE_SLIDER* slider = nullptr;
};

}  // namespace

TEST_F(SliderTest, BuildsItsTrackAndThumbOnTheFirstLoad) {
    EXPECT_EQ(moveTo(root, 404, 400), nullptr);
    EXPECT_EQ(pressLeft(root), nullptr);  // nothing to hit before the first load
    slider->value = 0.25f;
    root.loadTree();
    EXPECT_EQ(slider->kind, GUI_KIND_NONE);
    EXPECT_FLOAT_EQ(slider->trackWidth, 240);
    EXPECT_FLOAT_EQ(slider->trackHeight, 8);
    EXPECT_FLOAT_EQ(slider->thumbWidth, 24);
    EXPECT_FLOAT_EQ(slider->travel, 216);
    EXPECT_FLOAT_EQ(thumbX(), 458);
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
}

TEST_F(SliderTest, DraggingTheThumbPastEitherEndGivesExactlyZeroOrOne) {
    root.loadTree();
    moveTo(root, 404, 400);
    EXPECT_EQ(code(pressLeft(root)), GUI_EVENT_PRESS);
    EXPECT_EQ(code(moveTo(root, 458, 420)), GUI_EVENT_DRAG);
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    EXPECT_FLOAT_EQ(thumbX(), 458);
    moveTo(root, 900, 400);
    EXPECT_EQ(slider->value, 1.0f);
    EXPECT_FLOAT_EQ(thumbX(), 620);
    moveTo(root, -50, 400);
    EXPECT_EQ(slider->value, 0.0f);
    EXPECT_FLOAT_EQ(thumbX(), 404);
    EXPECT_EQ(code(releaseLeft(root)), GUI_EVENT_CLICK);
    EXPECT_EQ(moveTo(root, 500, 400), nullptr);  // no longer dragged
    EXPECT_EQ(slider->value, 0.0f);
}

TEST_F(SliderTest, EndsAreExactAlsoWhenTheTravelStartsBetweenPixels) {
    slider->setPosition(512.5f, 400, 0);  // the travel runs from 404.5 to 620.5
    root.loadTree();
    const int saved0 = static_cast<int>(404.5f + 0.0f * 216);  // how the game places a saved volume
    slider->setThumbX(saved0);
    EXPECT_EQ(slider->value, 0.0f);
    slider->setThumbX(700);
    EXPECT_EQ(slider->value, 1.0f);
    slider->setThumbX(512);
    EXPECT_FLOAT_EQ(slider->value, 107.5f / 216);
}

TEST_F(SliderTest, APressBesideTheThumbDoesNotMoveIt) {
    root.loadTree();
    moveTo(root, 500, 400);  // on the track, right of the thumb at 404
    EXPECT_EQ(pressLeft(root), nullptr);
    EXPECT_EQ(moveTo(root, 510, 400), nullptr);
    EXPECT_FLOAT_EQ(thumbX(), 404);
    EXPECT_EQ(releaseLeft(root), nullptr);
}

TEST_F(SliderTest, UnloadingAndLoadingKeepsTheValueAndTheThumb) {
    root.loadTree();
    slider->setThumbX(566);
    const float value = slider->value;
    ZCResource* track = resources.entry(guitest::kSliderTrack);
    EXPECT_EQ(track->refCount, 1);
    root.unloadTree();
    EXPECT_EQ(track->refCount, 0);
    EXPECT_EQ(slider->track->texture, defaultTexture());
    root.loadTree();
    EXPECT_EQ(track->refCount, 1);
    EXPECT_EQ(slider->value, value);
    EXPECT_FLOAT_EQ(thumbX(), 566);
}

TEST_F(SliderTest, ATrackNoWiderThanTheThumbKeepsTheValueAndCentresTheThumb) {
    // The thumb (24 wide) on a track of two 24-pixel halves: no room to travel.
    auto* tight = guitest::put(&root, new ZC_GUI_SIMPLE_SLIDER(9, guitest::kSliderThumb, guitest::kSliderThumb), 100, 100);
    tight->value = 0.7f;  // a saved volume
    root.loadTree();
    EXPECT_FLOAT_EQ(tight->travel, -12);
    EXPECT_EQ(tight->value, 0.7f);
    tight->setThumbX(300);
    EXPECT_EQ(tight->value, 0.7f);
    ZS_TRANSFORM3 world;
    tight->thumb->transform->toWorld(world);
    EXPECT_FLOAT_EQ(world.position.x, 100);
}

TEST_F(SliderTest, DrawsTheWholeTrackThenItsFilledPartUpToTheThumbThenTheThumb) {
    device->clearLog();
    slider->draw();  // no track yet: nothing
    renderer->flush();
    EXPECT_TRUE(device->draws.empty());
    root.loadTree();
    slider->setThumbX(458);  // a quarter
    slider->visible = false;  // drawn all the same
    device->clearLog();
    slider->draw();
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 2u);  // the track twice in one batch, then the thumb
    const std::vector<ZS_VERTEX> track = meshVertices(0);
    ASSERT_EQ(track.size(), 8u);
    EXPECT_FLOAT_EQ(track[0].x, 392);
    EXPECT_FLOAT_EQ(track[1].x, 632);
    EXPECT_FLOAT_EQ(track[1].u, 0.5f);  // the empty half
    EXPECT_FLOAT_EQ(track[4].x, 392);  // the filled part from the left end to the thumb's centre
    EXPECT_FLOAT_EQ(track[5].x, 458);
    EXPECT_FLOAT_EQ(track[4].u, 0.5f);
    EXPECT_FLOAT_EQ(track[5].u, 0.5f + 0.5f * 66 / 240);
    const std::vector<ZS_VERTEX> thumb = meshVertices(1);
    EXPECT_FLOAT_EQ(thumb[0].x, 446);
}
