// The puzzle screen's mistakes and the end of a level. The win is tested only when a command has
// finished opening its cells, never in the middle of one; a move that completes the picture but
// reaches the mistakes allowance is lost. In a tutorial pack mistakes are not counted and a move
// with a wrong cell neither counts nor wins (the tutorial's steps undo such moves).
//
// Win: input stays blocked, the filled cells sweep, the streaks, the money, the level's stars and
// best time, the next level and packs are settled, the trophies the win earned are paid, the
// profile is saved, and the finish window follows "end_level_time" + 3 s later, after the
// windows of those trophies. Loss: a heart goes, and 2 s later a dialog offers a
// second chance (or a restart, or the way out when no heart is left) and pauses the level.
#include <algorithm>

#include "engine/core/events/GEEvent.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/sound/ZCSound.h"
#include "engine/core/sound/ZCSoundBank.h"
#include "engine/core/sound/ZCSoundStream.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/inapp/ZCInAppProduct.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gamedata/inapp/ZC_IGP_WRAPPER_I.h"
#include "engine/gamedata/packs/ZCPack.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Tick.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/screen/gcGameplay.h"
#include "game/puzzle/screen/gcGameplayHost.h"
#include "game/puzzle/services/gcPuzzlePlayer.h"

namespace {

// The edition's values read at a win.
const char* const kEditionFree = "free";
const char* const kEditionPackLogicStars = "pack_logic_stars";

// Windows.
const char* const kFinish = "GP_Finish";
const char* const kTutorialFinish = "Tutorial_Finish";
const char* const kSecondChance = "Confirm_SecondChance";
const char* const kSecondChanceBuy = "Confirm_SecondChanceBuy";
const char* const kRestartFinish = "Confirm_Restart_Finish";
const char* const kHealthEmpty = "confirm_restart_health_is_empty";
// The in-app product of the second chance.
const char* const kSecondChanceProduct = "second_chance";

// Seconds between the last cell of a won level and its finish window, after the sweep.
const float kFinishPause = 3.0f;
// Seconds before a loss dialog shows.
const float kLossDialogDelay = 2.0f;
// The music's volume while the win sounds, when the player's is louder.
const float kWinMusicVolume = 10.0f;

int wrongCells(const std::vector<gcElement*>& cells) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const gcElement* c) { return !c->right; }));
}

float effectSetting(const gcFieldLayout& layout, const char* key) {
    const ZCProperty* p = layout.settings.find(key);
    return p ? p->floatValue : 0.0f;
}

}  // namespace

// --- counting -----------------------------------------------------------------------------------

void gcGameplay::onCommandDone(const CellList&) {
    if (process.progress() >= 1.0f) endLevel(true);
}

void gcGameplay::onCommandMistakes(const CellList& cells) {
    const bool tutorial = inTutorialPack();
    if (!tutorial) results.mistakes += wrongCells(cells);
    if (results.mistakes >= levelAllowedMistakes) endLevel(false);
    else if (!tutorial && process.progress() >= 1.0f) endLevel(true);
}

void gcGameplay::onUndo(const CellList& cells) {
    if (!inTutorialPack()) results.mistakes -= wrongCells(cells);
}

void gcGameplay::endLevel(bool won) {
    if (endDecided) return;
    endDecided = true;
    m_dispatcher.post(ZEM::gEvent(EVENT_LEVEL_ENDED));
    if (won) winLevel();
    else loseLevel();
}

// --- the win ------------------------------------------------------------------------------------

void gcGameplay::winLevel() {
    inputBlocked = true;
    const float sweepTime = effectSetting(layout, "end_level_time");
    auto it = layout.animations.find("end_level");
    const ZEM::G_ANIMATION* sweep = it != layout.animations.end() ? &it->second : nullptr;
    if (ZEM::ZC_BASE* bot = m_parts->makeLineSweep(process.set(GEElementSet::FILLED), sweep, sweepTime, 0.0f))
        process.effects.add(bot);

    auto* finish = new ZCBot_Tick(sweepTime + kFinishPause, 0.0f);
    finish->setDoneCallback(reinterpret_cast<uintptr_t>(this), &gcGameplay::onFinishTimer);
    bots.add(finish);

    gcPuzzlePlayer* player = currentPlayer();
    ZCSoundBank& sounds = m_sounds;
    ZCSoundGroup* music = sounds.findGroup("music");
    if (player && music && player->musicVolumeSetting() > kWinMusicVolume) {
        music->setVolume(kWinMusicVolume);
        double length = 0.0;
        if (const ZCSoundGroup* effectsGroup = sounds.findGroup("sounds"))
            if (const ZCSound* win = effectsGroup->find("levelwin"))
                if (win->stream) length = win->stream->totalTime();
        auto* restore = new ZCBot_Tick(static_cast<float>(length), 0.0f);
        restore->setDoneCallback(reinterpret_cast<uintptr_t>(this), &gcGameplay::onMusicTimer);
        bots.add(restore);
    }
    playSound("levelwin");

    const bool tutorial = inTutorialPack();
    if (player) {
        if (!tutorial) {
            if (results.hintsUsed == 0) player->addStatistic("without_hint_in_row", 1);
            else player->resetStatistic("without_hint_in_row");
            if (results.mistakes == 0) player->addStatistic("without_error_in_row", 1);
            else player->resetStatistic("without_error_in_row");
            player->resetStatistic("fail_level_in_row");
            const ZCProperty* fastest = player->statistics().find("level_time_min");
            if (fastest && fastest->floatValue > results.time) player->statistics().setFloat("level_time_min", results.time);
        }
        player->addStatistic("money", results.money);
    }

    ZCPack* pack = currentPack();
    ZCLevel* level = currentLevel();
    if (level) {
        const int stars = results.mistakes == 0 ? 3 : results.mistakes == 1 ? 2 : 1;
        const ZCProperty* stored = level->properties.find("stars");
        if (!stored || stars > stored->intValue) level->properties.setInt("stars", stars);
        const ZCProperty* best = level->properties.find("time");
        if (!best || best->floatValue > results.time) level->properties.setFloat("time", results.time);
    }
    if (pack && level) {
        const ZCProperty* number = level->properties.find("number");
        const bool lastLevel = number && number->intValue == pack->levelCount();
        if (!lastLevel) {
            ZCLevel* next = pack->nextLevel();
            if (next != &gEmptyLevel) next->properties.setBool("is_open", true);
        }
        const bool free = m_edition.intOf(kEditionFree) != 0;
        ZCPackRegistry& registry = m_packs;
        if (m_edition.intOf(kEditionPackLogicStars) != 0) {
            const int total = registry.totalStars();
            for (ZCPack& regular : registry.category(ZCPackRegistry::CATEGORY_PACK))
                if (regular.tryUnlock(total) && !free) regular.properties.setBool("is_lock", false);
        } else if (lastLevel && registry.hasNextPack()) {
            ZCPack* next = registry.nextPack();
            next->properties.setBool("is_open", true);
            if (!free) next->properties.setBool("is_lock", false);
            ZCLevel* first = next->firstLevel();
            if (first != &gEmptyLevel) first->properties.setBool("is_open", true);
        }
    }

    // What the win earned is paid now, in the same save as the win: a game that ends before the
    // finish window must not keep the win without its rewards.
    m_host.payLevelTrophies();
    m_host.setFinishResults(tutorial ? kTutorialFinish : kFinish, &results);
    m_host.save();
}

void gcGameplay::showFinishWindow() {
    m_host.showLevelTrophies();
    m_dispatcher.post(ZEM::gEvent(EVENT_LEVEL_COMPLETED));
    const char* name = inTutorialPack() ? kTutorialFinish : kFinish;
    if (m_host.isWindowLoaded(name)) m_host.enqueueWindow(name);
}

int gcGameplay::onFinishTimer(uintptr_t self) {
    reinterpret_cast<gcGameplay*>(self)->showFinishWindow();
    return 0;
}

int gcGameplay::onMusicTimer(uintptr_t self) {
    auto* screen = reinterpret_cast<gcGameplay*>(self);
    const gcPuzzlePlayer* player = screen->currentPlayer();
    ZCSoundGroup* music = screen->m_sounds.findGroup("music");
    if (player && music) music->setVolume(player->musicVolumeSetting());
    return 0;
}

// --- the loss -----------------------------------------------------------------------------------

void gcGameplay::loseLevel() {
    playSound("levelloose");
    if (gcPuzzlePlayer* player = currentPlayer()) {
        player->addStatistic("fail_level_in_row", 1);
        player->resetStatistic("without_error_in_row");
        player->resetStatistic("without_hint_in_row");
    }
    m_host.loseHeart();
    if (offerSecondChance()) return;
    const gcPuzzlePlayer* player = currentPlayer();
    if (player && player->heartCount() >= 1) {
        if (m_host.isConfirmWindow(kRestartFinish))
            m_host.setConfirmBoolAnswer(kRestartFinish, [this](bool yes) { onRestartAnswer(yes); });
        openLossDialog(kRestartFinish);
    } else {
        openHealthDialog();
    }
}

void gcGameplay::openHealthDialog() {
    if (m_host.isConfirmWindow(kHealthEmpty))
        m_host.setConfirmBoolAnswer(kHealthEmpty, [this](bool yes) { onHealthEmptyAnswer(yes); });
    openLossDialog(kHealthEmpty);
}

void gcGameplay::openLossDialog(const std::string& name) {
    if (!m_host.isWindowLoaded(name)) return;
    m_host.setShownClosure(name, [this] { pause(); });
    m_host.setShowDelay(name, kLossDialogDelay);
    inputBlocked = true;
    m_host.openWindow(name, false);
}

bool gcGameplay::offerSecondChance() {
    if (!m_host.isConfirmWindow(kSecondChance)) return false;
    m_host.setConfirmAnswer(kSecondChance, [this](int answer) { onSecondChanceAnswer(answer); });
    openLossDialog(kSecondChance);
    return true;
}

void gcGameplay::grantSecondChance() {
    endDecided = false;
    inputBlocked = false;
    m_parts->clearMistakes();
    resume();
    results.mistakes = 0;
    if (process.progress() >= 1.0f) endLevel(true);
}

void gcGameplay::onSecondChanceAnswer(int answer) {
    if (answer == 1) {
        const gcPuzzlePlayer* player = currentPlayer();
        if (player && player->heartCount() >= 1) restart();
        else openHealthDialog();
    } else if (answer == -1) {
        m_host.openWindow(kSecondChanceBuy, false);
        if (!m_host.isConfirmWindow(kSecondChanceBuy)) return;
        if (const ZCInAppProduct* product = ZCInAppStore::instance().findByName(kSecondChanceProduct))
            m_host.setConfirmMessage(kSecondChanceBuy, utf8ToWide(product->priceText));
        m_host.setConfirmAnswer(kSecondChanceBuy, [this](int buy) { onSecondChanceBuyAnswer(buy); });
    } else if (answer == 0) {
        leave(false, false);
    }
}

void gcGameplay::onSecondChanceBuyAnswer(int answer) {
    ZCInAppStore& store = ZCInAppStore::instance();
    const ZCInAppProduct* product = store.findByName(kSecondChanceProduct);
    if (answer == 1 && product) {
        // Success comes back as "gameplay::buy::secondchance".
        if (store.backEnd) store.backEnd->purchase(product->productId);
        return;
    }
    offerSecondChance();
}

void gcGameplay::onRestartAnswer(bool yes) {
    // The heart was taken when the level was lost.
    if (yes) restart();
    else leave(false, false);
}

void gcGameplay::onHealthEmptyAnswer(bool yes) { leave(false, yes); }
