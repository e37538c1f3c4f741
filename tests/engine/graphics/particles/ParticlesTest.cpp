// Particle systems and emitters: emission clock, limits, lifetimes, areas, colours over life,
// sizes and accelerations, copies, and what is drawn.
#include "engine/graphics/particles/G_PARTICLES.h"

#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/text/gRandomState.h"
#include "tests/engine/graphics/DrawablesFixture.h"

using namespace ZEM;

namespace {

// Drives particle systems without a game loop: a test sets fields or loads a description, emits,
// advances time and then walks the list from liveHead(). Time reaches update() through the global
// gAppCallbacks.frameDelta, which steps() sets and leaves set. burst() calls emit() directly, so
// its particles can be checked before any ageing or motion. The random state is zeroed before each
// test, so random positions and directions do not depend on which tests ran earlier.
class ParticlesTest : public dtest::RecordingScene {
protected:
    void SetUp() override {
        RecordingScene::SetUp();
        gRandomState = 0;
        gAppCallbacks.frameDelta = 1.0f / 60;
    }
    void TearDown() override {
        // The frame time is global, so it is put back to zero here and cannot leak into a later
        // test.
        gAppCallbacks.frameDelta = 0;
        RecordingScene::TearDown();
    }
    static void steps(ZC_PARTICLE_SYSTEM& s, int n, float step) {
        gAppCallbacks.frameDelta = step;
        for (int i = 0; i < n; ++i) s.update();
    }
    // Emits `n` particles at once, as the owners do for a burst.
    static void burst(ZC_PARTICLE_SYSTEM& s, int n) {
        s.emitting = true;
        for (int i = 0; i < n; ++i) {
            // Makes an emission due on every pass, whatever the frequency, without time passing
            // between the particles.
            s.sinceLastEmission = s.interval;
            s.emit();
        }
        // Later steps() calls then only age and move the burst; with emission left on, the counts
        // that tests compare would grow.
        s.emitting = false;
    }
    bool load(G_PARTICLES& p, const char* xml) {
        // A typing error in the test's XML shows up here, apart from a description that load()
        // itself turns down.
        EXPECT_TRUE(doc.load_string(xml));
        return p.load(doc.first_child());
    }
    pugi::xml_document doc;
};

}  // namespace

TEST_F(ParticlesTest, EmitsAtMostOneParticlePerUpdate) {
    ZC_PARTICLE_SYSTEM s(renderer->defaultTexture());
    // The interval is 0.01 s, shorter than the 1/60 s frame, so an emission is due in every update
    // and the surplus is dropped instead of caught up.
    s.setFrequency(100);
    s.emitting = true;
    steps(s, 60, 1.0f / 60);
    EXPECT_EQ(s.liveCount(), 60);  // one second at 60 updates: 60, not 100

    ZC_PARTICLE_SYSTEM slow(renderer->defaultTexture());
    slow.setFrequency(10);
    slow.emitting = true;
    steps(slow, 60, 1.0f / 60);
    // An interval of 0.1 s is six updates, and 60 / 6 = 10. Rounding in the summed frame times may
    // shift an emission by one update, hence the tolerance of 1.
    EXPECT_NEAR(slow.liveCount(), 10, 1);
}

TEST_F(ParticlesTest, MaximumCountStopsEmissionUntilParticlesDie) {
    ZC_PARTICLE_SYSTEM s(renderer->defaultTexture());
    s.setFrequency(1000);
    s.maxCount = 5;
    // At 60 updates a second this is about six updates. With an emission due every update the
    // limit of five is reached before the first death, and 40 updates cover several generations.
    s.prototype.lifetime = 0.1f;
    s.emitting = true;
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        s.update();
        most = std::max(most, s.liveCount());
    }
    EXPECT_EQ(most, 5);
    // The first five lived 0.1 s (6 updates) long ago: the five alive were emitted since.
    EXPECT_EQ(s.liveCount(), 5);
    for (const ZS_PARTICLE* p = s.liveHead(); p; p = p->next) EXPECT_GT(p->life, 0);
}

TEST_F(ParticlesTest, ParticleIsRemovedInTheFirstUpdateAfterItsLifeEnds) {
    ZC_PARTICLE_SYSTEM s(renderer->defaultTexture());
    // Life runs from 1 down by step / lifetime. 0.25 / 2 = 0.125 is exact in binary, so eight
    // steps reach exactly 0; a step such as 0.1 would blur the boundary tested here.
    s.prototype.lifetime = 2.0f;
    burst(s, 1);
    ASSERT_EQ(s.liveCount(), 1);
    steps(s, 8, 0.25f);  // life 1 - 8 x 0.125 = 0: not below 0 yet
    EXPECT_EQ(s.liveCount(), 1);
    steps(s, 1, 0.25f);  // life below 0, still listed
    EXPECT_EQ(s.liveCount(), 1);
    // The update that takes life below zero leaves the particle in the list, so code walking the
    // list can meet a negative life; the following update unlinks it.
    EXPECT_LT(s.liveHead()->life, 0);
    steps(s, 1, 0.25f);
    EXPECT_EQ(s.liveCount(), 0);
}

TEST_F(ParticlesTest, LifetimeOfZeroOrLessDiesAtOnce) {
    for (float lifetime : {0.0f, -1.0f}) {
        ZC_PARTICLE_SYSTEM s(renderer->defaultTexture());
        s.prototype.lifetime = lifetime;
        s.setFrequency(1000);
        s.emitting = true;
        for (int i = 0; i < 10; ++i) {
            s.update();
            EXPECT_EQ(s.liveCount(), 0) << lifetime;
        }
        // No update follows these emissions, so a particle without a lifetime must already be gone
        // when emit() returns.
        burst(s, 3);
        EXPECT_EQ(s.liveCount(), 0) << lifetime;
    }
}

TEST_F(ParticlesTest, ColourRunsThroughTheThreeColours) {
    ZC_PARTICLE_SYSTEM s(renderer->defaultTexture());
    s.startColor = {1, 0, 0, 1};
    s.middleColor = {0, 1, 0, 1};
    s.endColor = {0, 0, 1, 0};
    s.gravityY = 0;
    s.prototype.lifetime = 1.0f;
    burst(s, 1);
    // The colour is set at emission, before any update. Components are floats in red, green, blue,
    // alpha order and are packed with alpha in the top byte.
    EXPECT_EQ(s.liveHead()->vertex.color, 0xffff0000u);
    steps(s, 1, 0.25f);  // life 0.75: half-way from start to middle
    EXPECT_EQ(s.liveHead()->vertex.color, 0xff808000u);
    steps(s, 1, 0.25f);  // life 0.5: the middle colour
    EXPECT_EQ(s.liveHead()->vertex.color, 0xff00ff00u);
    steps(s, 1, 0.25f);  // life 0.25: half-way to the end
    // Alpha is blended like the other channels: half-way between 1 and 0 gives 0.5, which is
    // packed as 0x80.
    EXPECT_EQ(s.liveHead()->vertex.color, 0x80008080u);
}

TEST_F(ParticlesTest, MotionUnderGravity) {
    ZC_PARTICLE_SYSTEM s(renderer->defaultTexture());
    // A radius of 0 puts the particle exactly on the centre, so its path can be computed.
    s.setDiscArea(100, 100, 0);
    burst(s, 1);  // velocity (0, 150), gravity (0, 140)
    steps(s, 1, 0.5f);
    EXPECT_FLOAT_EQ(s.liveHead()->vy, 150 + 70);
    // The new velocity moves the particle: 100 + 220 x 0.5 = 210. Moving before accelerating would
    // give 175.
    EXPECT_FLOAT_EQ(s.liveHead()->vertex.y, 100 + 220 * 0.5f);
    EXPECT_FLOAT_EQ(s.liveHead()->vertex.x, 100);
}

TEST_F(ParticlesTest, SpreadKeepsDirectionsWithinHalfTheAngle) {
    ZC_PARTICLE_SYSTEM s(renderer->defaultTexture());
    s.spreadAngle = 1.0f;
    burst(s, 200);
    // Both starting values lie outside the range of atan2, so the first particle replaces them.
    float least = 10, most = -10;
    for (const ZS_PARTICLE* p = s.liveHead(); p; p = p->next) {
        const float angle = std::atan2(p->vx, p->vy);  // 0 along the velocity (0, 150)
        least = std::min(least, angle);
        most = std::max(most, angle);
        // Spreading turns the velocity but must keep its length.
        EXPECT_NEAR(std::hypot(p->vx, p->vy), 150, 0.01);
    }
    EXPECT_GE(least, -0.5001f);
    EXPECT_LE(most, 0.5001f);
    // The limits above would also hold with no spread at all; these two show that both sides of
    // the angle are really used.
    EXPECT_LT(least, -0.4f);
    EXPECT_GT(most, 0.4f);
}

TEST_F(ParticlesTest, EmitterDescriptionSetsTheSystem) {
    G_PARTICLES p;
    ASSERT_TRUE(load(p, R"(<particles_finish texture="data/share/image/fx particle_soft.png" multiply="0"
        maxCount="5" spreadAngle="0.5" frequency="20" gravity="1 -2" area="200 100">
        <lifetime>2.5</lifetime><velocity>3 4</velocity><tangent>6</tangent><radial>-7</radial>
        <startSize>16</startSize><endSize>2</endSize><startColor>ffff0000</startColor>
        <averColor>8000ff00</averColor><endColor>000000ff</endColor></particles_finish>)"));
    const ZC_PARTICLE_SYSTEM_EX& s = p.system();
    EXPECT_EQ(p.textureName(), "data/share/image/fx particle_soft.png");
    // Differs from the default word 0x3416 only in bit 0x4.
    EXPECT_EQ(s.flags, 0x3412u);
    EXPECT_EQ(s.maxCount, 5);
    EXPECT_FLOAT_EQ(s.spreadAngle, 0.5f);
    // The frequency is stored as its reciprocal: 1 / 20 = 0.05 s.
    EXPECT_FLOAT_EQ(s.interval, 0.05f);
    EXPECT_FLOAT_EQ(s.gravityX, 1);
    EXPECT_FLOAT_EQ(s.gravityY, -2);
    // Two numbers make a rectangle of that width and height centred on (512, 384): x from 512 -
    // 100 to 512 + 100, y from 384 - 50 to 384 + 50.
    EXPECT_FLOAT_EQ(s.areaX0, 412);
    EXPECT_FLOAT_EQ(s.areaY0, 334);
    EXPECT_FLOAT_EQ(s.areaX1, 612);
    EXPECT_FLOAT_EQ(s.areaY1, 434);
    EXPECT_FLOAT_EQ(s.prototype.lifetime, 2.5f);
    EXPECT_FLOAT_EQ(s.velocityX, 3);
    EXPECT_FLOAT_EQ(s.tangentialAcceleration, 6);
    EXPECT_FLOAT_EQ(s.radialAcceleration, -7);
    EXPECT_FLOAT_EQ(s.startSize, 16);
    EXPECT_FLOAT_EQ(s.endSize, 2);
    EXPECT_EQ(s.startColor.toArgb(), 0xffff0000u);
    EXPECT_EQ(s.middleColor.toArgb(), 0x8000ff00u);
    EXPECT_EQ(s.endColor.toArgb(), 0x000000ffu);
}

TEST_F(ParticlesTest, EmitterDescriptionDefaultsAndMissingItems) {
    G_PARTICLES p;
    EXPECT_EQ(p.system().flags, 0x3416u);
    EXPECT_EQ(p.system().maxCount, 8096);
    // No "endColor": what came before is kept, the end colour stays the default.
    EXPECT_FALSE(load(p, R"(<e texture="t.png" maxCount="7" area="50"><lifetime>1</lifetime></e>)"));
    EXPECT_EQ(p.system().maxCount, 7);
    // A single number makes a disc: it becomes the radius, areaX0 holds the centre's x, and areaX1
    // is 0.
    EXPECT_FLOAT_EQ(p.system().areaRadius, 50);
    EXPECT_FLOAT_EQ(p.system().areaX0, 512);
    EXPECT_FLOAT_EQ(p.system().areaX1, 0);
    EXPECT_EQ(p.system().endColor.toArgb(), 0x88fff700u);
    EXPECT_EQ(p.textureName(), "t.png");
    // No "texture": nothing is read and the name is emptied.
    G_PARTICLES q;
    EXPECT_FALSE(load(q, R"(<e maxCount="7"><endColor>ff000000</endColor></e>)"));
    EXPECT_EQ(q.system().maxCount, 8096);
    EXPECT_EQ(q.textureName(), "");
}

TEST_F(ParticlesTest, RectangleAndDiscAreas) {
    G_PARTICLES rect;
    load(rect, R"(<e texture="t.png" area="200 100"><endColor>ff000000</endColor></e>)");
    burst(rect.system(), 300);
    for (const ZS_PARTICLE* p = rect.system().liveHead(); p; p = p->next) {
        // Rectangle positions are whole numbers and the far edge is excluded, so x runs from 412
        // to 611.
        EXPECT_EQ(p->vertex.x, std::floor(p->vertex.x));
        EXPECT_GE(p->vertex.x, 412);
        EXPECT_LT(p->vertex.x, 612);
        EXPECT_GE(p->vertex.y, 334);
        EXPECT_LT(p->vertex.y, 434);
    }
    G_PARTICLES disc;
    load(disc, R"(<e texture="t.png" area="50"><endColor>ff000000</endColor></e>)");
    burst(disc.system(), 300);
    int inner = 0;
    for (const ZS_PARTICLE* p = disc.system().liveHead(); p; p = p->next) {
        const float d = std::hypot(p->vertex.x - 512, p->vertex.y - 384);
        EXPECT_LE(d, 50.01f);
        if (d < 25) ++inner;
    }
    // The distance is not square-rooted: half of the points lie within half the radius.
    EXPECT_GT(inner, 120);
}

TEST_F(ParticlesTest, SizeAndAccelerationsOfTheExSystem) {
    ZC_PARTICLE_SYSTEM_EX s(renderer->defaultTexture());
    s.startSize = 20;
    s.endSize = 4;
    s.gravityY = 0;
    s.velocityX = 100;
    s.velocityY = 0;
    s.prototype.lifetime = 2;
    burst(s, 1);
    ZS_PARTICLE* p = s.liveHead();
    EXPECT_FLOAT_EQ(p->vertex.size, 20);
    steps(s, 1, 0.5f);
    // Size follows the share of life used: 0.5 / 2 is a quarter, so 20 - 16 / 4 = 16.
    EXPECT_FLOAT_EQ(p->vertex.size, 20 - 16 * 0.5f / 2);

    s.radialAcceleration = 10;
    s.tangentialAcceleration = 4;
    // The particle is still alive after both steps, so p stays usable. With vy at 0 the motion is
    // along x, which separates the two accelerations: radial changes only vx, tangential only vy.
    const float vx = p->vx;
    steps(s, 1, 0.5f);
    EXPECT_FLOAT_EQ(p->vx, vx + 10 * 0.5f);  // along the motion
    EXPECT_FLOAT_EQ(p->vy, 4 * 0.5f);        // across it
}

TEST_F(ParticlesTest, CopyKeepsSettingsButNoParticlesNorTexture) {
    ZS_TEXTURE* page = renderer->createTexture(16, 16);
    G_PARTICLES original;
    load(original, R"(<e texture="t.png" maxCount="9"><startSize>5</startSize><endColor>ff000000</endColor></e>)");
    // Loading set the texture's name; a page other than the default is set here so that the copy's
    // fall-back to the default can be seen.
    original.system().setTexture(page);
    burst(original.system(), 4);
    ASSERT_EQ(original.system().liveCount(), 4);
    {
        // The copy is destroyed at the end of this block, so the checks after it also show that
        // its destruction leaves the original's list intact.
        G_PARTICLES copy(original);
        EXPECT_EQ(copy.system().liveCount(), 0);
        EXPECT_EQ(copy.system().liveHead(), nullptr);
        EXPECT_EQ(copy.system().texture(), renderer->defaultTexture());
        EXPECT_EQ(copy.system().maxCount, 9);
        EXPECT_FLOAT_EQ(copy.system().startSize, 5);
        EXPECT_EQ(copy.textureName(), "t.png");
        burst(copy.system(), 2);
        steps(copy.system(), 3, 0.1f);
        EXPECT_EQ(copy.system().liveCount(), 2);
    }
    // The original's particles are its own and live on.
    EXPECT_EQ(original.system().liveCount(), 4);
    steps(original.system(), 1, 0.1f);
    EXPECT_EQ(original.system().liveCount(), 4);
    original.system().setTexture(renderer->defaultTexture());
}

TEST_F(ParticlesTest, DrawsLiveParticlesAsAdditivePointSprites) {
    ZS_TEXTURE* page = renderer->createTexture(16, 16);
    ZC_PARTICLE_SYSTEM s(page);
    // With radius 0 all three particles share one position, so the check on points[0] does not
    // depend on list order.
    s.setDiscArea(300, 200, 0);
    s.draw();  // nothing alive: nothing drawn
    EXPECT_TRUE(device->draws.empty());
    burst(s, 3);
    s.draw();
    // All live particles go out in one draw, with one vertex each.
    ASSERT_EQ(device->draws.size(), 1u);
    const plat::RecordedDraw& d = device->draws[0];
    EXPECT_EQ(d.layout, plat::GpuLayout::Point);
    EXPECT_EQ(d.vertexCount, 3);
    EXPECT_TRUE(d.pointSprites);
    EXPECT_TRUE(d.additive);
    EXPECT_EQ(d.texture, page->deviceTexture);
    const auto points = pointVertices(0);
    EXPECT_FLOAT_EQ(points[0].x, 300);
    EXPECT_FLOAT_EQ(points[0].size, 16);  // the base system's particles are as high as the texture
    EXPECT_EQ(points[0].color, 0xffffffffu);
}

TEST_F(ParticlesTest, ExtremeDescriptionsStayDefined) {
    // Run under the sanitizers: none of these may overflow a conversion or divide by zero.
    const char* cases[] = {
        R"(<e texture="t" area="1e30 1e30" frequency="1000"><endColor>ff000000</endColor></e>)",
        R"(<e texture="t" area="-1e30 5" frequency="1000"><endColor>ff000000</endColor></e>)",
        R"(<e texture="t" frequency="1000"><lifetime>1e-45</lifetime><endSize>9</endSize><endColor>ff000000</endColor></e>)",
        R"(<e texture="t" frequency="0" maxCount="-3"><lifetime>-2</lifetime><endColor>ff000000</endColor></e>)",
        R"(<e texture="t" frequency="1000" gravity="1e38 1e38"><radial>1e38</radial><tangent>-1e38</tangent><endColor>ff000000</endColor></e>)",
    };
    for (const char* xml : cases) {
        G_PARTICLES p;
        load(p, xml);
        p.system().emitting = true;
        steps(p.system(), 20, 1.0f / 60);
        burst(p.system(), 5);
        steps(p.system(), 5, 1.0f / 60);
        // The count depends on the case, so only its sign is checked; running both the timed and
        // the burst path is the main purpose.
        EXPECT_GE(p.system().liveCount(), 0) << xml;
    }
}
