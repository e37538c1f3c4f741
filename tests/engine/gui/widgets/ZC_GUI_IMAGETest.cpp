// The image widget: built from its element, anchored by its hot spot, animated by the update
// walk, silent to input, and grouped by its texture.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/gui/base/GuiMechanics.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "tests/engine/gui/GuiFixture.h"

using namespace ZEM;

namespace {

// Fixture for images that are built from XML text and hung under one root, so the tests reach them
// through the same load, input and update walks as a real tree.
class ImageTest : public guitest::GuiScene {
protected:
    // Parses the text, builds the image from its first element and adds it to the root without
    // loading it; the caller loads it by a walk or by itself. A parse that fails is recorded but
    // does not stop the build. Each call replaces the document, so an element of an earlier build
    // is no longer valid after it.
    ZC_GUI_IMAGE* build(const char* xml) {
        EXPECT_TRUE(doc.load_string(xml));
        auto* image = new ZC_GUI_IMAGE(doc.first_child());
        root.addChild(image);
        return image;
    }
    pugi::xml_document doc;
    ZC_GUI_OBJECT root{0};
};

}  // namespace

TEST_F(ImageTest, ReadsItsIdAndSpriteAndIsAnchoredByItsHotSpot) {
    ZC_GUI_IMAGE* image = build("<IMAGE ID='12' TEXTURE='data/share/image/test quad_swatch.png' HOT_SPOT='HS_UL'>"
                                "<POS>100 50</POS></IMAGE>");
    EXPECT_EQ(image->event.id, 12);
    EXPECT_EQ(image->kind, GUI_KIND_IMAGE);
    // The sprite draws on the widget's own transform.
    EXPECT_EQ(image->animation->transform(), image->transform);
    EXPECT_FLOAT_EQ(image->transform->position.x, 100);
    // Until the load the key is the default texture's address, so a key read earlier does not
    // match the one read afterwards.
    EXPECT_EQ(image->textureKey(), reinterpret_cast<std::uintptr_t>(defaultTexture()));
    root.loadTree();
    EXPECT_FLOAT_EQ(image->width(), 64);
    EXPECT_FLOAT_EQ(image->height(), 32);
    EXPECT_FLOAT_EQ(image->transform->pivot.x, 0);  // upper left corner on the position
    EXPECT_FLOAT_EQ(image->transform->pivot.y, 0);
    EXPECT_EQ(image->textureKey(), reinterpret_cast<std::uintptr_t>(image->animation->mesh().texture));
    EXPECT_NE(image->textureKey(), reinterpret_cast<std::uintptr_t>(defaultTexture()));

    ZC_GUI_IMAGE* centred = build("<IMAGE ID='13' TEXTURE='data/share/image/test quad_swatch.png'/>");
    // The root was loaded before this image joined it, so the image is loaded on its own.
    centred->loadResources();
    // With no HOT_SPOT the pivot is the middle: half of the 64 pixel width is 32.
    EXPECT_FLOAT_EQ(centred->transform->pivot.x, 32);
    // Two images of one texture share its key.
    EXPECT_EQ(centred->textureKey(), image->textureKey());
}

TEST_F(ImageTest, TakesNoInput) {
    ZC_GUI_IMAGE* image = build("<IMAGE ID='1' TEXTURE='data/share/image/test quad_swatch.png'/>");
    root.loadTree();
    // The pointer below lands right on the image's centre, so the null answers don't come from
    // missing it.
    image->setPosition(200, 200, 0);
    EXPECT_EQ(moveTo(root, 200, 200), nullptr);
    EXPECT_EQ(pressLeft(root), nullptr);
    EXPECT_EQ(releaseLeft(root), nullptr);
}

TEST_F(ImageTest, TheUpdateWalkPlaysItsAnimation) {
    ZC_GUI_IMAGE* image = build("<IMAGE ID='1' TEXTURE='data/share/image/test anim_row4.png'>"
                                "<ANIMATION grid='4 1' frames='4' fps='10' loop='1'/></IMAGE>");
    root.loadTree();
    image->animation->setPlaying(true);
    const float firstU = image->animation->mesh().vertices[0].u;
    // At 10 fps a cell lasts 0.1 s, so each step of 0.11 s is just longer than one cell.
    tick(root, 0.11f);  // shows the first cell again
    tick(root, 0.11f);
    // Four cells in a row each span a quarter of the texture, so the second starts 0.25 further
    // along u.
    EXPECT_FLOAT_EQ(image->animation->mesh().vertices[0].u, firstU + 0.25f);
}

TEST_F(ImageTest, ANewFileSwapsTheTextureOfALoadedImageAtOnce) {
    ZC_GUI_IMAGE* image = build("<IMAGE ID='1' TEXTURE='data/share/image/test quad_swatch.png'/>");
    ZCResource* swatch = resources.entry(guitest::kSwatch);
    ZCResource* square = resources.entry(guitest::kCellSquare);
    image->setAnimationFile(guitest::kCellSquare);  // not loaded: only the name changes
    EXPECT_EQ(image->animation->mesh().texture, defaultTexture());
    root.loadTree();
    // The load takes a reference on the new name only; the file named in the element is never
    // counted.
    EXPECT_EQ(square->refCount, 1);
    EXPECT_EQ(swatch->refCount, 0);
    // Once loaded, the call itself gives back the old reference and takes the new one, with no
    // walk between.
    image->setAnimationFile(guitest::kSwatch);
    EXPECT_EQ(square->refCount, 0);
    EXPECT_EQ(swatch->refCount, 1);
    image->setAlpha(0.5f);
    EXPECT_EQ(image->animation->mesh().vertices[0].color >> 24, alphaByte(0.5f));
    root.unloadTree();
    EXPECT_EQ(swatch->refCount, 0);
}

TEST_F(ImageTest, DrawsOnlyWhenVisible) {
    ZC_GUI_IMAGE* image = build("<IMAGE ID='1' TEXTURE='data/share/image/test quad_swatch.png'/>");
    root.loadTree();
    device->clearLog();
    // Called on the image rather than through the root, so it is the image's own check of its flag
    // that is tested.
    image->draw();
    image->visible = false;
    image->draw();
    renderer->flush();
    EXPECT_EQ(device->draws.size(), 1u);
}
