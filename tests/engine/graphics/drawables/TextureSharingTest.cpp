// Sprites, frames and emitters take their textures from the repository by name and give them
// back: shared pages, reference counts, collection, missing resources and copies.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/drawables/ZCSpriteFrame.h"
#include "engine/graphics/particles/G_PARTICLES.h"
#include "tests/engine/graphics/DrawablesFixture.h"

using namespace ZEM;

namespace {

// Follows the reference count of repository entries while sprites, animations, frames and emitters
// acquire, copy and release textures. A drawable starts with only a name; acquiring looks it up,
// takes one reference and puts the page on the mesh. Releasing gives the reference back and
// returns the drawable to the default texture, and collectResources then unloads entries that
// nobody holds. The tests look at the same entry through its pointer all along, since the entry
// itself outlasts the unloading of its picture.
const char* const kSwatch = "data/share/image/test quad_swatch.png";

// A resource name is the folder, a space and the file name: the file
// data/share/image/test/broken.png is asked for as "data/share/image/test broken.png". Both
// folders must be loaded before a test calls entry, because the tests use its result directly.
class TextureSharingTest : public dtest::RepositoryScene {
protected:
    void SetUp() override {
        RepositoryScene::SetUp();
        ASSERT_EQ(loadResources("data/share/image/test"), 1);
        ASSERT_EQ(loadResources("data/share/image/fx"), 1);
    }
};

}  // namespace

TEST_F(TextureSharingTest, TwoSpritesShareOnePageUntilBothReleaseIt) {
    G_SPRITE a(kSwatch), b(kSwatch);
    a.acquireTexture();
    b.acquireTexture();
    ZCResource* e = entry(kSwatch);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->refCount, 2);
    EXPECT_EQ(a.mesh().texture, b.mesh().texture);
    // The sprite had no size of its own, so it takes the page's 64 on acquiring, and the pivot
    // moves to the middle at 32.
    EXPECT_EQ(a.width(), 64);
    EXPECT_FLOAT_EQ(a.transform()->pivot.x, 32);
    a.acquireTexture();  // held already: no second reference
    EXPECT_EQ(e->refCount, 2);

    a.releaseTexture();
    EXPECT_EQ(e->refCount, 1);
    // One reference is still held by b, so collecting must leave the page loaded.
    collectResources();
    EXPECT_TRUE(e->loaded);
    b.releaseTexture();
    EXPECT_EQ(b.mesh().texture, renderer->defaultTexture());
    collectResources();
    EXPECT_FALSE(e->loaded);
}

TEST_F(TextureSharingTest, MissingResourceLeavesTheDefaultTexture) {
    G_SPRITE s("data/share/image/test nowhere.png");
    testing::internal::CaptureStderr();
    s.acquireTexture();
    // Asking again must not write a second line, although the first attempt left the sprite
    // without a page.
    s.acquireTexture();
    // A picture that does not decode is told like a missing one; each once however often asked.
    write("data/share/image/test/broken.png", "not a picture");
    // The folder is loaded again so that the file just written gets an entry.
    ASSERT_EQ(loadResources("data/share/image/test"), 1);
    // Each pass makes a new sprite, so what has been told already is remembered per resource and
    // not in the sprite.
    for (int i = 0; i < 2; ++i) {
        G_SPRITE broken("data/share/image/test broken.png");
        broken.acquireTexture();
        EXPECT_EQ(broken.mesh().texture, renderer->defaultTexture());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Resources/data/share/image/test/nowhere.png: picture missing or unreadable; drawn with the default "
              "texture\n"
              "Resources/data/share/image/test/broken.png: picture missing or unreadable; drawn with the default "
              "texture\n");
    EXPECT_EQ(s.mesh().texture, renderer->defaultTexture());
    EXPECT_EQ(s.width(), -1);  // no size: nothing to see
    // A size given beforehand survives the failed lookup, so this sprite does draw, with the
    // default texture.
    G_SPRITE sized("nowhere.png");
    sized.setSize(20, 10);
    sized.acquireTexture();
    EXPECT_EQ(sized.width(), 20);
    device->clearLog();
    sized.draw();
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, renderer->defaultTexture()->deviceTexture);
}

TEST_F(TextureSharingTest, CopiesHoldTheirOwnReference) {
    ZCResource* e = entry(kSwatch);
    {
        // The block makes the destructors part of the test: after it a, b, c and anim are gone and
        // both counts have to be back at 0 without any explicit release.
        G_SPRITE a(kSwatch);
        a.acquireTexture();
        G_SPRITE b(a);
        EXPECT_EQ(e->refCount, 2);
        G_SPRITE c;
        c = a;
        EXPECT_EQ(e->refCount, 3);
        // The count has to stay the same: a self-assignment that released first could let go of
        // the page it is about to take again.
        c = c;
        EXPECT_EQ(e->refCount, 3);
        G_ANIMATION anim;
        anim.setTextureName(kSwatch);  // not held yet: only the name changes
        EXPECT_EQ(e->refCount, 3);
        anim.acquireTexture();
        EXPECT_EQ(e->refCount, 4);
        anim.setTextureName("data/share/image/test anim_row4.png");  // held: released and the new one taken
        EXPECT_EQ(e->refCount, 3);
        EXPECT_EQ(entry("data/share/image/test anim_row4.png")->refCount, 1);
    }
    EXPECT_EQ(e->refCount, 0);
    EXPECT_EQ(entry("data/share/image/test anim_row4.png")->refCount, 0);
}

TEST_F(TextureSharingTest, FrameTakesItsPartsByName) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<frame ul="data/share/image/test frame_ul.png" up="data/share/image/test frame_up.png"
        ur="data/share/image/test frame_ur.png" lt="data/share/image/test frame_lt.png"
        mid="data/share/image/test frame_mid.png" rt="data/share/image/test frame_rt.png"
        dl="data/share/image/test frame_dl.png" dn="data/share/image/test frame_dn.png"
        dr="data/share/image/test frame_dr.png"/>)"));
    ZCSpriteFrame frame;
    ASSERT_TRUE(frame.load(doc.first_child()));
    frame.setSize(100, 60);
    frame.prepare();
    // The corners are 10 x 10, so a frame of 100 x 60 leaves 100 - 20 = 80 by 60 - 20 = 40 for the
    // middle.
    EXPECT_EQ(frame.part(ZCSpriteFrame::MID).width(), 80);
    EXPECT_EQ(frame.part(ZCSpriteFrame::MID).height(), 40);
    EXPECT_EQ(entry("data/share/image/test frame_ul.png")->refCount, 1);
    // setParts changes only the parts it names.
    frame.setParts("", "", "", "", "data/share/image/test frame_ul.png", "", "", "", "");
    EXPECT_EQ(entry("data/share/image/test frame_ul.png")->refCount, 2);
    EXPECT_EQ(entry("data/share/image/test frame_mid.png")->refCount, 0);
}

TEST_F(TextureSharingTest, EmitterCopiesTakeTheirOwnTexture) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<particles_follow texture="data/share/image/fx particle_soft.png">
        <startSize>12</startSize><endColor>ff000000</endColor></particles_follow>)"));
    const char* const soft = "data/share/image/fx particle_soft.png";
    {
        G_PARTICLES original;
        ASSERT_TRUE(original.load(doc.first_child()));
        original.acquireTexture();
        EXPECT_EQ(entry(soft)->refCount, 1);
        EXPECT_EQ(original.system().textureHeight, 32);
        G_PARTICLES copy(original);
        // Unlike a sprite, a copied emitter takes no reference at once. It has the default texture
        // until its own acquireTexture, so the count stays at 1.
        EXPECT_EQ(copy.system().texture(), renderer->defaultTexture());
        EXPECT_EQ(entry(soft)->refCount, 1);
        copy.acquireTexture();
        EXPECT_EQ(entry(soft)->refCount, 2);
        copy.releaseTexture();
        copy.releaseTexture();  // once only
        // The copy released twice but held only one reference; a second decrement would have taken
        // away the original's.
        EXPECT_EQ(entry(soft)->refCount, 1);
    }
    EXPECT_EQ(entry(soft)->refCount, 0);
    collectResources();
    EXPECT_FALSE(entry(soft)->loaded);
}
