// The puzzle screen's hints and money: the sounds and the money of every opened cell, the free
// hints that progress earns, the hint's flight to a hidden filled cell, and the bonus coins.
//
// Money is earned per filled cell opened (a wrongly marked one too, outside tutorial packs) and
// per bonus cell; the level's sum is shown on the field's money counter and paid to the player
// only when the level is won. The hint is the field record's animation "hint": invisible except
// while it flies, from its home (where the effects file puts it) along a curve to the cell.
#include <algorithm>

#include "engine/core/events/GEEvent.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/geometry/ZS_VECTOR3.h"
#include "engine/gamedata/trophies/ZCTrophyList.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR_ZS.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_CUBEBEZIER.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_ON.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_QUADBEZIER.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_SLEEP.h"
#include "engine/graphics/behaviours/second_generation/EffectVector.h"
#include "engine/graphics/behaviours/second_generation/G_EFFECT_T.h"
#include "engine/graphics/behaviours/second_generation/ZIBotAnimation.h"
#include "game/puzzle/cells/GEElement.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/screen/gcGameplay.h"
#include "game/puzzle/screen/gcGameplayHost.h"
#include "game/puzzle/services/gcPuzzlePlayer.h"

namespace {

const char* const kHintTrophy = "achievements_txt_hints01_name";
const char* const kHintUse = "hint_use";
// Seconds of the burst where the hint lands.
const float kLandingBurst = 0.5f;
// Where a trail waits until its first draw places it.
const float kOffScreen = -500.0f;

// The hint's home, taken from the first flight in the process; every later flight starts there.
struct HintHome {
    float x = 0.0f, y = 0.0f;
    bool taken = false;
};
HintHome gHintHome;

// Moves an emitter's area onto a point, keeping its shape: a disc's centre, a rectangle's middle.
void followPoint(ZEM::ZC_PARTICLE_SYSTEM& system, float x, float y) { system.moveAreaTo(x, y); }

void hintLanded(std::uintptr_t screen, gcElement* cell) { reinterpret_cast<gcGameplay*>(screen)->onHintLanded(cell); }

void coinPaused(std::uintptr_t, gcGameplayParts::Coin* coin) { coin->startTrail(); }
void coinArrived(std::uintptr_t screen, gcGameplayParts::Coin* coin) {
    reinterpret_cast<gcGameplay*>(screen)->onBonusCoinArrived(coin);
}
void coinDone(std::uintptr_t screen, gcGameplayParts::Coin* coin) {
    std::vector<gcGameplayParts::Coin*>& coins = reinterpret_cast<gcGameplay*>(screen)->coins;
    coins.erase(std::find(coins.begin(), coins.end(), coin));
    delete coin;
}

}  // namespace

void gcGameplay::onCellOpened(gcElement* cell) {
    if (!cell) return;
    if (cell->type != GEElement::SQUARE) {
        playSound("emptytileclick");
        return;
    }
    playSound("fulltileclick");
    results.money += levelMoneyPerCell;
    m_parts->setMoneyShown(m_parts->moneyShown() + levelMoneyPerCell);
    if (cell->bonus) spawnBonusCoin(cell);
    // One free hint per opened cell at most, each time the progress passes the next of
    // levelMaxHints evenly spaced thresholds, while fewer than levelMaxHints hints are in hand.
    if (results.hintsAvailable < levelMaxHints) {
        const float threshold = 1.0f / (static_cast<float>(levelMaxHints) + 1.0f) *
                                static_cast<float>(results.hintsAwarded + 1);
        if (process.progress() > threshold) {
            if (!results.inappEdition) {
                ++results.hintsAwarded;
                ++results.hintsAvailable;
            }
            m_parts->setHintCount(results.hintsAvailable);
        }
    }
}

void gcGameplay::onCellMistake(gcElement* cell) {
    playSound("errorclick");
    // A wrong mark still reveals a filled cell, and pays for it outside the tutorial.
    if (cell && cell->type == GEElement::SQUARE && !inTutorialPack()) {
        results.money += levelMoneyPerCell;
        m_parts->setMoneyShown(m_parts->moneyShown() + levelMoneyPerCell);
    }
}

void gcGameplay::useHint() {
    gcElement* cell = process.pickHintCell();
    if (!cell) {
        // Nothing to hint: no hint is spent, and the hint button, which slid away when it was
        // clicked, comes back for the hints still in hand.
        m_parts->setHintCount(results.hintsAvailable);
        return;
    }
    m_dispatcher.post(ZEM::gEvent(EVENT_HINT_STARTED));
    inputBlocked = true;

    ZEM::G_ANIMATION& hint = hintArt();
    ZEM::ZS_TRANSFORM3& place = *hint.transform();
    if (!gHintHome.taken) {
        gHintHome.x = place.position.x;
        gHintHome.y = place.position.y;
        gHintHome.taken = true;
    }
    hint.setColor(0xffffffffu);
    place.position = ZEM::ZS_VECTOR3{gHintHome.x, gHintHome.y, 0.0f};

    const float cx = cell->transform.position.x, cy = cell->transform.position.y;
    const float dx = cx - gHintHome.x, dy = cy - gHintHome.y;
    const ZEM::ZS_VECTOR3 control1{gHintHome.x + 0.33f * dx, gHintHome.y + 0.33f * dy + static_cast<float>(hintDeflection1),
                                   0.0f};
    const ZEM::ZS_VECTOR3 control2{gHintHome.x + 0.66f * dx, gHintHome.y + 0.66f * dy + static_cast<float>(hintDeflection2),
                                   0.0f};
    auto* flight = new ZEM::G_EFFECT_T<gcElement*>;
    flight->addStage(cell, reinterpret_cast<std::uintptr_t>(this), &hintLanded);
    flight->lastStage().add(new ZEM::ZC_BOT_MOVE_CUBEBEZIER(&place, control1, control2, ZEM::ZS_VECTOR3{cx, cy, 0.0f},
                                                            0.0f, hintSpeed, 0.0f));

    // The trail waits off screen until the first draw puts it behind the hint.
    ZEM::ZC_PARTICLE_SYSTEM& trail = hintParticlesFollow.system();
    followPoint(trail, kOffScreen, kOffScreen);
    trail.emitting = true;
    trail.sinceLastEmission = trail.interval;
    trail.emit();

    effects.push_back(flight);
    startAnimationOnce(hint);
    if (!results.inappEdition && results.hintsAvailable >= 1) {
        --results.hintsAvailable;
        ++results.hintsUsed;
    }
    m_parts->setHintCount(results.hintsAvailable);
}

void gcGameplay::onHintLanded(gcElement* cell) {
    if (!cell) return;
    // A level that ended while the hint flew stays blocked.
    if (!endDecided) inputBlocked = false;
    ZEM::G_ANIMATION& hint = hintArt();
    ZEM::ZC_PARTICLE_SYSTEM& burst = hintParticlesFinish.system();
    followPoint(burst, hint.transform()->position.x, hint.transform()->position.y);
    burst.emissionTime = kLandingBurst;
    burst.emitting = true;
    hintParticlesFollow.system().emitting = false;
    hint.setColor(0x00ffffffu);

    process.openCell(cell);
    gcPuzzlePlayer* player = currentPlayer();
    if (player) player->addStatistic(kHintUse, 1);
    m_dispatcher.post(ZEM::gEvent(EVENT_HINT_OPENED));
    if (player) {
        const ZCProperty* used = player->statistics().find(kHintUse);
        ZS_TROPHY_VALUE value;
        value.intValue = used ? used->intValue : 0;
        value.uintValue = static_cast<std::uint32_t>(value.intValue);
        value.floatValue = static_cast<float>(value.intValue);
        ZCTrophyList& trophies = m_trophies;
        if (trophies.update(kHintTrophy, value)) m_host.awardTrophy(trophies.find(kHintTrophy));
    }
    std::vector<gcElement*>& selected = process.set(GEElementSet::SELECTED);
    if (!selected.empty()) {
        selected.clear();
        process.selecting = false;
    }
}

void gcGameplay::spawnBonusCoin(gcElement* cell) {
    gcGameplayParts::Coin* coin = m_parts->newCoin().release();
    if (!coin) {
        // Without a coin to fly, the counter shows the bonus at once.
        results.money += levelMoneyPerBonus;
        m_parts->setMoneyShown(m_parts->moneyShown() + levelMoneyPerBonus);
        return;
    }
    auto* sequence = new ZEM::G_EFFECT_T<gcGameplayParts::Coin*>;
    effects.push_back(sequence);
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    coin->acquireTextures();
    ZEM::G_ANIMATION& art = coin->animation();
    const float cx = cell->transform.position.x, cy = cell->transform.position.y;
    art.transform()->position = ZEM::ZS_VECTOR3{cx, cy, 0.0f};
    startAnimationOnce(art);
    coins.push_back(coin);

    const gcGameplayParts::CoinFlight flight = m_parts->coinFlight();
    // A pause of one pass of the coin's animation, then the trail starts.
    const float fps = art.clock().fps;
    const float onePass = fps > 0.0f ? static_cast<float>(art.frameCount()) / fps : 0.0f;
    sequence->addStage(coin, self, &coinPaused);
    sequence->lastStage().add(new ZEM::ZC_BOT_SLEEP(onePass, nullptr));
    // The flight to the money counter.
    sequence->addStage(coin, self, &coinArrived);
    sequence->lastStage().add(new ZEM::ZC_BOT_MOVE_QUADBEZIER(
        art.transform(), ZEM::ZS_VECTOR3{cx, cy + static_cast<float>(flight.deflection), 0.0f},
        ZEM::ZS_VECTOR3{flight.endPosition.x, flight.endPosition.y, 0.0f}, 0.0f, flight.speed, 0.0f));
    // The value text drifts away and fades; then the coin is done.
    sequence->addStage(coin, self, &coinDone);
    ZCObjectList& fade = sequence->lastStage();
    fade.add(new ZEM::ZC_BOT_MOVE_ON(flight.motionTime, 0.0f, &coin->textTransform(), flight.motionOffset.x,
                                     flight.motionOffset.y));
    fade.add(new ZEM::ZC_BOT_COLOR_ZS(flight.motionTime, &coin->textColor(), 0x00ffffffu, 0.0f));
    // The money counts at once; the counter shows the bonus when the coin arrives.
    results.money += levelMoneyPerBonus;
}

void gcGameplay::onBonusCoinArrived(gcGameplayParts::Coin* coin) {
    coin->setValue(levelMoneyPerBonus);
    m_parts->setMoneyShown(m_parts->moneyShown() + levelMoneyPerBonus);
}

void gcGameplay::updateEffects() {
    ::updateEffects(effects);
    hintParticlesFinish.system().update();
    hintParticlesFollow.system().update();
    hintArt().update();
    for (std::size_t i = 0; i < coins.size(); ++i) coins[i]->update();
}

void gcGameplay::drawEffects() {
    ZEM::G_ANIMATION& hint = hintArt();
    if (hint.playing()) {
        hint.draw();
        hintParticlesFinish.system().draw();
        followPoint(hintParticlesFollow.system(), hint.transform()->position.x, hint.transform()->position.y);
        hintParticlesFollow.system().draw();
    }
    for (gcGameplayParts::Coin* coin : coins) coin->draw();
}
