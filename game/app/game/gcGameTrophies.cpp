// The trophies earned from the game's statistics: which value each trophy is tested with, what
// an unlock pays and shows, and the silent resynchronisation when another player becomes current.
// A won level's trophies are paid at the win, so that the win's save holds their rewards with
// it; their windows still come when the finish window is about to be queued.
//
// One value record is filled step by step; each step writes only the form its trophies compare
// (the condition's type), so the other forms keep what earlier steps wrote.
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gamedata/trophies/ZCTrophyList.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/game/gcPendingTrophies.h"

namespace {

const char* const kTrophyGet = "Trophy_Get";
const char* const kMoney = "money";
const char* const kLife = "life";
const char* const kTraining = "achievements_txt_training01_name";
const char* const kNoHints = "achievements_txt_hints01_no_name";
const char* const kNoErrors = "achievements_txt_noerrors01_name";
const char* const kHints = "achievements_txt_hints01_name";
const char* const kInTime = "achievements_txt_intime01_name";
const char* const kLivesBought = "achievements_txt_lives01_buy_name";
const char* const kAllTrophies = "achievements_txt_alltrophies_name";
const char* const kStars[] = {"achievements_txt_stars01_name", "achievements_txt_stars02_name",
                              "achievements_txt_stars03_name"};
const char* const kCurrency[] = {"achievements_txt_currency01_name", "achievements_txt_currency02_name",
                                 "achievements_txt_currency03_name"};
const char* const kWithoutHintMax = "without_hint_in_row_max";
const char* const kWithoutErrorMax = "without_error_in_row_max";
const char* const kHintUse = "hint_use";
const char* const kLevelTimeMin = "level_time_min";
const char* const kMoneyMax = "money_max";

// The trophy of a regular pack: "achievements_txt_" + the pack's "name" + "_name".
std::string packTrophyName(const ZCPack& pack) {
    return "achievements_txt_" + pack.properties.textOf("name") + "_name";
}

// A statistic of the player; a missing one reads as 0.
const ZCProperty& statistic(const gcPlayer& player, const char* key) {
    // Never destroyed: a thread still loading when the process ends may use it after exit() began.
    static const ZCProperty& zero = *new ZCProperty();
    const ZCProperty* found = player.statistic.find(key);
    return found ? *found : zero;
}

bool tutorialsComplete(ZCPackRegistry& packs) {
    for (const ZCPack& pack : packs.category(ZCPackRegistry::CATEGORY_TUTORIAL))
        if (pack.progress() < 1.0f) return false;
    return true;
}

// One pass over the trophies of a finished level, in the order the game tests them.
void evaluateTrophies(gcGame& game, gcPlayer& player) {
    gcAppContext& app = *game.config().gApp;
    ZCTrophyList& trophies = app.trophyList;
    ZS_TROPHY_VALUE value;
    auto test = [&](const std::string& name) {
        if (trophies.update(name, value)) game.awardTrophy(name);
    };

    if (tutorialsComplete(app.packRegistry)) {
        value.boolValue = true;
        test(kTraining);
        player.passedTutorial = true;
    }
    for (const ZCPack& pack : app.packRegistry.category(ZCPackRegistry::CATEGORY_PACK)) {
        value.floatValue = pack.progress();
        test(packTrophyName(pack));
    }
    value.uintValue = statistic(player, kWithoutHintMax).uintValue;
    test(kNoHints);
    value.uintValue = statistic(player, kWithoutErrorMax).uintValue;
    test(kNoErrors);
    value.floatValue = statistic(player, kLevelTimeMin).floatValue;
    test(kInTime);
    value.uintValue = static_cast<std::uint32_t>(app.packRegistry.perfectLevelCount());
    for (const char* name : kStars) test(name);
    value.uintValue = statistic(player, kMoneyMax).uintValue;
    for (const char* name : kCurrency) test(name);
}

// The trophy waits in the announcing window, which is queued to show it.
void announce(gcPendingTrophies& announcer, ZCWindowManager& windows, ZEM::G_TROPHY* trophy) {
    announcer.pushPendingTrophy(trophy);
    windows.enqueue(kTrophyGet);
}

std::size_t unlockedCount(const ZCTrophyList& trophies) {
    std::size_t count = 0;
    for (const auto& trophy : trophies.trophies) count += trophy->unlocked ? 1 : 0;
    return count;
}

}  // namespace

void gcGame::checkTrophies() {
    gcPlayer* player = currentPlayer();
    if (!player) return;
    // A trophy's reward raises the money, which may reach a trophy tested before it in the pass
    // or a higher one of the money trophies read with the same value: the passes repeat until
    // one unlocks nothing. A trophy unlocks once, so each is awarded and paid once, and the
    // passes end after at most one per trophy.
    const ZCTrophyList& trophies = m_config.gApp->trophyList;
    std::size_t unlocked = 0;
    do {
        unlocked = unlockedCount(trophies);
        evaluateTrophies(*this, *player);
    } while (unlockedCount(trophies) != unlocked);
}

void gcGame::awardTrophy(const std::string& trophyName) {
    gcAppContext& app = *m_config.gApp;
    ZEM::G_TROPHY* trophy = app.trophyList.find(trophyName);
    if (!trophy) return;
    if (gcPlayer* player = currentPlayer()) player->addStatistic(kMoney, trophy->bonus);
    // The reward is saved at once: a trophy pays only when earned, so a reward lost to a crash
    // would never come again. A won level's trophies go into the win's own save, which follows.
    if (!m_holdTrophyWindows) save();

    auto* announcer = dynamic_cast<gcPendingTrophies*>(findLoadedWindow(kTrophyGet));
    if (!announcer) return;
    if (m_holdTrophyWindows) m_heldTrophies.push_back(trophy);
    else announce(*announcer, *windowManager(), trophy);
    const ZEM::G_TROPHY* all = app.trophyList.find(kAllTrophies);
    if (!all || all->unlocked) return;
    ZS_TROPHY_VALUE done;
    done.boolValue = allTrophiesDone();
    if (app.trophyList.update(kAllTrophies, done)) awardTrophy(kAllTrophies);
}

void gcGame::payLevelTrophies() {
    m_holdTrophyWindows = true;
    checkTrophies();
    m_holdTrophyWindows = false;
}

void gcGame::showLevelTrophies() {
    std::vector<ZEM::G_TROPHY*> held;
    held.swap(m_heldTrophies);
    auto* announcer = dynamic_cast<gcPendingTrophies*>(findLoadedWindow(kTrophyGet));
    if (!announcer) return;
    for (ZEM::G_TROPHY* trophy : held) announce(*announcer, *windowManager(), trophy);
}

bool gcGame::allTrophiesDone() const {
    for (const auto& trophy : m_config.gApp->trophyList.trophies)
        if (trophy->name != kAllTrophies && !trophy->unlocked) return false;
    return true;
}

void gcGame::resyncTrophies(const gcPlayer* player) {
    if (!player || player->serial == resyncedPlayer) return;
    resyncedPlayer = player->serial;
    // Trophies still waiting for a finish window were another player's.
    m_heldTrophies.clear();
    gcAppContext& app = *m_config.gApp;
    ZCTrophyList& trophies = app.trophyList;
    for (const auto& trophy : trophies.trophies) trophy->unlocked = false;

    ZS_TROPHY_VALUE value;
    for (const ZCPack& pack : app.packRegistry.category(ZCPackRegistry::CATEGORY_PACK)) {
        value.floatValue = pack.progress();
        trophies.update(packTrophyName(pack), value);
    }
    value.boolValue = player->passedTutorial;
    trophies.update(kTraining, value);
    value.uintValue = statistic(*player, kWithoutHintMax).uintValue;
    trophies.update(kNoHints, value);
    value.uintValue = statistic(*player, kWithoutErrorMax).uintValue;
    trophies.update(kNoErrors, value);
    value.uintValue = statistic(*player, kHintUse).uintValue;
    trophies.update(kHints, value);
    value.floatValue = statistic(*player, kLevelTimeMin).floatValue;
    trophies.update(kInTime, value);
    value.intValue = player->itemCount(kLife);
    trophies.update(kLivesBought, value);
    value.uintValue = static_cast<std::uint32_t>(app.packRegistry.perfectLevelCount());
    for (const char* name : kStars) trophies.update(name, value);
    value.uintValue = statistic(*player, kMoneyMax).uintValue;
    for (const char* name : kCurrency) trophies.update(name, value);
    value.boolValue = allTrophiesDone();
    trophies.update(kAllTrophies, value);
}
