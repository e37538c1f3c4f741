// The bonus coin: its description (values only where given, a missing font skipping its motion
// and text), the trail parked off screen until it starts at the coin, the value text formatted
// afresh for every coin (and never with a format that is not one integer), what it draws before
// and after its arrival, and a whole flight as the puzzle screen runs it in three stages.
#include "game/puzzle/effects/GG_EFFECT_BONUS.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR_ZS.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_ON.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_QUADBEZIER.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_SLEEP.h"
#include "engine/graphics/behaviours/second_generation/EffectVector.h"
#include "engine/graphics/behaviours/second_generation/G_EFFECT_T.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "tests/game/puzzle/PuzzleContent.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

using namespace ptest;

namespace {

const char* const kBonus = R"(<bonus_effect speed="600" deflection="-150.7" endpos="930 80">
  <font fntName="medium" fntColor="FFF2C94C" fntHotSpot="HS_MID">
    <motion time="1.0" start="930 100" endoffset="0 -40"/>
    <text value="gameplay_txt_bonus"/>
  </font>
  <particles_follow texture="data/share/image/fx particle_soft.png" multiply="1" maxCount="40" frequency="40" area="4">
    <lifetime>0.4</lifetime><velocity>0 -15</velocity><endColor>00F2C94C</endColor>
  </particles_follow>
</bonus_effect>)";

class BonusCoin : public ztest::RecordingRendererTest {
protected:
    void SetUp() override {
        RecordingRendererTest::SetUp();
        content = std::make_unique<PuzzleContent>(ztest::sourceDir());
        money.setSize(32, 32);
        money.setFrameCount(8);
        money.setFps(16.0f);
        ASSERT_TRUE(document.load_string(kBonus));
        GG_EFFECT_BONUS::speed = 0.0f;
        GG_EFFECT_BONUS::deflection = 0;
    }
    void TearDown() override {
        content.reset();
        gAppCallbacks.frameDelta = 0.0f;
        RecordingRendererTest::TearDown();
    }
    // The quads drawn since the last call (their centres), and the particle points.
    std::vector<std::pair<float, float>> drawnQuads(int* points = nullptr) {
        renderer->flush();
        std::vector<std::pair<float, float>> out;
        if (points) *points = 0;
        for (std::size_t i = 0; i < device->draws.size(); ++i) {
            if (device->draws[i].layout != plat::GpuLayout::Mesh) {
                if (points) *points += device->draws[i].vertexCount;
                continue;
            }
            const std::vector<ZEM::ZS_VERTEX> v = meshVertices(i);
            for (std::size_t q = 0; q + 3 < v.size(); q += 4) out.push_back({(v[q].x + v[q + 2].x) / 2, (v[q].y + v[q + 2].y) / 2});
        }
        device->clearLog();
        return out;
    }

    std::unique_ptr<PuzzleContent> content;
    ZEM::G_ANIMATION money;
    pugi::xml_document document;
};

TEST_F(BonusCoin, ReadsItsFlightItsTextAndItsTrail) {
    GG_EFFECT_BONUS coin;
    coin.load(document.first_child(), money);
    EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::speed, 600.0f);
    EXPECT_EQ(GG_EFFECT_BONUS::deflection, -150);  // truncated toward zero
    EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::endPosition.x, 930.0f);
    EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::motionTime, 1.0f);
    EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::motionEndOffset.y, -40.0f);
    EXPECT_FLOAT_EQ(coin.textTransform.position.x, 930.0f);
    EXPECT_FLOAT_EQ(coin.textTransform.position.y, 100.0f);
    EXPECT_EQ(coin.style.font, content->fonts.find("medium"));
    EXPECT_EQ(coin.style.color, 0xFFF2C94Cu);
    EXPECT_EQ(coin.valueText, L"+%i");
    EXPECT_EQ(coin.coin.frameCount(), 8);
    EXPECT_EQ(coin.trail.system().maxCount, 40);
    // The trail waits far off screen and emits nothing yet.
    EXPECT_FLOAT_EQ(coin.trail.system().areaX0, -500.0f);
    EXPECT_FALSE(coin.trail.system().emitting);
}

// A deflection beyond int is held at its ends (it was converted out of range); one that is no
// number, or beyond float, is 0.
TEST_F(BonusCoin, DeflectionsOutOfRangeAreHeldWithinInt) {
    const struct {
        const char* text;
        std::int32_t deflection;
    } cases[] = {{"-1214748364840", INT32_MIN}, {"3e38", INT32_MAX}, {"1e39", 0}, {"nan", 0}, {"-2.9", -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string((std::string("<bonus_effect deflection=\"") + c.text + "\"/>").c_str()));
        GG_EFFECT_BONUS coin;
        coin.load(document.first_child(), money);
        EXPECT_EQ(GG_EFFECT_BONUS::deflection, c.deflection);
    }
}

TEST_F(BonusCoin, ValuesAreReadOnlyWhereGivenAndNoFontMeansNoText) {
    GG_EFFECT_BONUS::speed = 123.0f;
    GG_EFFECT_BONUS::deflection = 7;
    pugi::xml_document bare;
    ASSERT_TRUE(bare.load_string(R"(<bonus_effect><motion time="9"/><text value="gameplay_txt_bonus"/></bonus_effect>)"));
    GG_EFFECT_BONUS coin;
    coin.load(bare.first_child(), money);
    EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::speed, 123.0f);
    EXPECT_EQ(GG_EFFECT_BONUS::deflection, 7);
    // "motion" and "text" belong inside "font": without it they are not read.
    EXPECT_TRUE(coin.valueText.empty());
    EXPECT_EQ(coin.style.font, nullptr);
    coin.setValue(10);
    coin.draw();
    EXPECT_TRUE(drawnQuads().empty());  // arrived, without a font: nothing
}

TEST_F(BonusCoin, EveryCoinFormatsItsOwnValueAndOnlyWithOneIntegerConversion) {
    GG_EFFECT_BONUS tmpl;
    tmpl.load(document.first_child(), money);
    GG_EFFECT_BONUS first(tmpl), second(tmpl);
    first.setValue(10);
    second.setValue(25);
    EXPECT_EQ(first.valueText, L"+10");
    EXPECT_EQ(second.valueText, L"+25");
    EXPECT_EQ(tmpl.valueText, L"+%i");
    EXPECT_TRUE(first.textShown);
    EXPECT_FALSE(tmpl.textShown);
    const struct {
        const wchar_t* format;
        const wchar_t* shown;
    } cases[] = {{L"%03d coins", L"010 coins"}, {L"100%% +%i", L"100% +10"}, {L"+%s", L"10"},
                 {L"%d and %d", L"10"},          {L"%f", L"10"},              {L"no number", L"10"},
                 {L"50%", L"10"}};
    for (const auto& c : cases) {
        GG_EFFECT_BONUS coin(tmpl);
        coin.valueText = c.format;
        coin.setValue(10);
        EXPECT_EQ(coin.valueText, c.shown) << std::wstring(c.format).size();
    }
}

TEST_F(BonusCoin, TheTrailFollowsTheCoinUntilTheTextTakesItsPlace) {
    GG_EFFECT_BONUS coin;
    coin.load(document.first_child(), money);
    coin.coin.transform()->position = {300.0f, 200.0f, 0.0f};
    coin.startTrail();
    EXPECT_TRUE(coin.trail.system().emitting);
    EXPECT_EQ(coin.trail.system().liveCount(), 1);
    EXPECT_FLOAT_EQ(coin.trail.system().areaX0, 300.0f);
    coin.coin.transform()->position = {320.0f, 190.0f, 0.0f};
    int points = 0;
    coin.draw();
    std::vector<std::pair<float, float>> quads = drawnQuads(&points);
    EXPECT_EQ(points, 1);
    ASSERT_EQ(quads.size(), 1u);  // the coin, at its place
    EXPECT_FLOAT_EQ(quads[0].first, 320.0f);
    EXPECT_FLOAT_EQ(coin.trail.system().areaX0, 320.0f);  // the trail moved along
    // Arrived: the value text at its own place, in the style's colour; no coin, no trail.
    coin.setValue(10);
    coin.textTransform.position = {930.0f, 100.0f, 0.0f};
    coin.draw();
    quads = drawnQuads(&points);
    EXPECT_EQ(points, 0);
    ASSERT_EQ(quads.size(), 3u);  // "+10"
    float left = 1e9f, right = -1e9f;
    for (const auto& q : quads) left = std::min(left, q.first), right = std::max(right, q.first);
    EXPECT_NEAR((left + right) / 2, 930.0f, 3.0f);
    EXPECT_EQ(coin.style.font->transform().parent, nullptr);  // the font's own frame is back
}

// A coin's flight as the puzzle screen builds it: one pass of its animation at the cell, the
// curve to the counter, then the text's drift and fade.
TEST_F(BonusCoin, AWholeFlightInThreeStages) {
    GG_EFFECT_BONUS::speed = 0.0f;
    GG_EFFECT_BONUS tmpl;
    tmpl.load(document.first_child(), money);
    auto* coin = new GG_EFFECT_BONUS(tmpl);
    coin->coin.transform()->position = {300.0f, 400.0f, 0.0f};
    static int arrived = 0, removed = 0;
    arrived = removed = 0;
    auto* flight = new ZEM::G_EFFECT_T<GG_EFFECT_BONUS*>();
    flight->addStage(coin, 0, [](std::uintptr_t, GG_EFFECT_BONUS* c) { c->startTrail(); });
    flight->lastStage().add(new ZEM::ZC_BOT_SLEEP(coin->coin.frameCount() / coin->coin.clock().fps, nullptr));
    flight->addStage(coin, 0, [](std::uintptr_t, GG_EFFECT_BONUS* c) {
        c->setValue(10);
        ++arrived;
    });
    flight->lastStage().add(new ZEM::ZC_BOT_MOVE_QUADBEZIER(coin->coin.transform(),
                                                           {300.0f, 400.0f + GG_EFFECT_BONUS::deflection, 0.0f},
                                                           {GG_EFFECT_BONUS::endPosition.x, GG_EFFECT_BONUS::endPosition.y, 0.0f},
                                                           1.0f, 0.0f, 0.0f));
    flight->addStage(coin, 0, [](std::uintptr_t, GG_EFFECT_BONUS* c) {
        delete c;
        ++removed;
    });
    flight->lastStage().add(new ZEM::ZC_BOT_MOVE_ON(GG_EFFECT_BONUS::motionTime, 0.0f, &coin->textTransform,
                                                    GG_EFFECT_BONUS::motionEndOffset.x, GG_EFFECT_BONUS::motionEndOffset.y));
    flight->lastStage().add(new ZEM::ZC_BOT_COLOR_ZS(GG_EFFECT_BONUS::motionTime, &coin->style.color, 0x00ffffffu, 0.0f));
    std::vector<ZEM::G_EFFECT_BASE*> effects{flight};
    gAppCallbacks.frameDelta = 1.0f / 64.0f;
    int frames = 0;
    float lastX = 300.0f;
    bool trailStartedAtTheCell = false;
    while (!effects.empty() && frames < 400) {
        updateEffects(effects);
        ++frames;
        if (frames == 33) trailStartedAtTheCell = coin->trail.system().emitting && coin->trail.system().areaX0 == 300.0f;
        if (!arrived && frames > 33) {
            EXPECT_GE(coin->coin.transform()->position.x, lastX);  // on its way to the counter
            lastX = coin->coin.transform()->position.x;
        }
        if (arrived && !removed) {
            EXPECT_NEAR(coin->coin.transform()->position.x, 930.0f, 0.01f);
        }
    }
    EXPECT_TRUE(trailStartedAtTheCell);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(removed, 1);
    // Half a second of animation, a second of flight, a second of drift.
    EXPECT_NEAR(frames / 64.0f, 2.5f, 0.1f);
}

}  // namespace
