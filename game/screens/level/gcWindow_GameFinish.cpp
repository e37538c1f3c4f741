/*
 * Presents a won level's results and leads on to the next level, a restart or a list. The settings
 * come first, since they name the star widgets that setResults hides and chooses among; onShown
 * then animates the stars that were won. The results block is kept as a pointer and read again at
 * later steps, so it must stay alive as long as the window uses it. Restart and the fade to the
 * packs come back through static functions that receive the window as an untyped pointer.
 */
#include "game/screens/level/gcWindow_GameFinish.h"

#include <algorithm>

#include "engine/core/events/ZCProperty.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/packs/ZCLevel.h"
#include "engine/gamedata/packs/ZCPack.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Blob.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiShow.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/game/gcGame.h"
#include "game/app/game/gcGameScreens.h"
#include "game/app/player/gcPlayer.h"
#include "game/puzzle/screen/gcLevelResult.h"
#include "game/screens/ScreenWindowOps.h"

namespace {
const char* const kType = "TWindow_GameFinish";
const char* const kStarImages[] = {"star_image_1", "star_image_2", "star_image_3"};
const char* const kStars[] = {"star_one", "star_two", "star_three"};
const char* const kAdFinish = "finish_window";
const char* const kConfirmRestart = "Confirm_Restart_In_Finish";

std::wstring decimal(long long value) { return std::to_wstring(value); }

// The player's money as its statistic's text; empty without a player.
std::wstring playerMoney() {
    const gcPlayer* player = screenPlayer();
    const ZCProperty* money = player ? player->statistic.find("money") : nullptr;
    return money ? utf8ToWide(money->text) : std::wstring();
}
}  // namespace

// An absent setting gives null without searching the tree, so callers must test the result.
ZEM::ZC_GUI_OBJECT* gcWindow_GameFinish::settingWidget(const char* key) {
    const ZCProperty* id = settings.find(key);
    return id ? gui->root->findById(id->intValue) : nullptr;
}

float gcWindow_GameFinish::settingFloat(const char* key) const {
    const ZCProperty* value = settings.find(key);
    return value ? value->floatValue : 0.0f;
}

// The settings are loaded before the loop because settingWidget reads the ids from them. The stars
// found are pointers into the GUI tree, not owned here.
void gcWindow_GameFinish::loadSettings(const pugi::xml_node& element) {
    settings.load(element);
    animatedStars.clear();
    for (const char* key : kStars) {
        ZEM::ZC_GUI_OBJECT* star = settingWidget(key);
        if (!star) {
            // All three or none: if only "star_three" is missing, the two already gathered are
            // dropped and onShown animates nothing.
            animatedStars.clear();
            return;
        }
        animatedStars.push_back(star);
    }
}

int gcWindow_GameFinish::starCount() const {
    if (!results) return 3;
    // The result stays within 1 to 3 whatever the number of mistakes, which setResults relies on
    // when it uses it as an index.
    return results->mistakes == 0 ? 3 : results->mistakes == 1 ? 2 : 1;
}

void gcWindow_GameFinish::setResults(const gcLevelResult* block) {
    // A null block leaves the time, hints and mistakes labels with their former text, and
    // starCount then gives 3.
    results = block;
    if (results) {
        setLabelText(findWindowLabel(*this, TIME_ID), formatTime(results->time));
        setLabelText(findWindowLabel(*this, HINTS_ID), decimal(results->hintsUsed));
        setLabelText(findWindowLabel(*this, MISTAKES_ID), decimal(results->mistakes));
    }
    const ZCLevel* level = screenLevel();
    const ZCProperty* best = level ? level->properties.find("time") : nullptr;
    // Without a level or a recorded time the label shows the time 0.
    setLabelText(findWindowLabel(*this, BEST_ID), formatTime(best ? best->floatValue : 0.0));
    setLabelNumber(findWindowLabel(*this, NUMBER_ID), numberFormat, currentLevelNumber());
    showMoney();

    // Hidden here so that onShown can bring the won ones in one by one; the others stay hidden.
    for (ZEM::ZC_GUI_OBJECT* star : animatedStars) star->setVisible(false);
    for (const char* key : kStarImages)
        if (ZEM::ZC_GUI_OBJECT* picture = settingWidget(key)) picture->setVisible(false);
    // All three pictures are hidden first, so one from an earlier result cannot remain. One
    // mistake gives two stars, hence index 1 and "star_image_2".
    if (ZEM::ZC_GUI_OBJECT* picture = settingWidget(kStarImages[starCount() - 1])) picture->setVisible(true);
}

void gcWindow_GameFinish::showMoney() {
    if (results) setLabelText(findWindowLabel(*this, EARNED_ID), decimal(results->money));
    if (screenPlayer()) setLabelText(findWindowLabel(*this, MONEY_ID), playerMoney());
}

void gcWindow_GameFinish::onBeforeShow() {
    runScreenAd(kAdFinish);
    runScreenCommand("gameplay::pause");
    // Drops the bots of an earlier showing, which would otherwise remain beside those that onShown
    // adds.
    contentBots.clear();
    // Filled again because the player's money can change between setResults and the showing.
    showMoney();
}

void gcWindow_GameFinish::onShown() {
    const float step = settingFloat("star_time");
    float delay = 0.0f;
    // Without a full set of stars the list is empty, which makes the count 0 and skips the loop.
    const int count = std::min<int>(starCount(), static_cast<int>(animatedStars.size()));
    for (int i = 0; i < count; ++i) {
        ZEM::ZC_GUI_OBJECT* star = animatedStars[i];
        // Moves the image to the right half of its texture, from 0.5 to 1 across. The kind test
        // guards the cast, and a star of another kind still pops in.
        if (star->kind == ZEM::GUI_KIND_IMAGE) static_cast<ZEM::ZC_GUI_IMAGE*>(star)->animation->setTexCoords(0.5f, 0.0f, 1.0f, 1.0f);
        contentBots.add(new ZCBot_Blob(step, settingFloat("star_amplitude"), star->transform, settingFloat("star_frequency"),
                                       settingFloat("star_decay"), 1.0f, 1.0f, delay));
        // Given the same delay as the wobble, so the hidden star appears as its wobble begins.
        // With a "star_time" of 0.35 the three stars start at 0, 0.35 and 0.7.
        contentBots.add(new ZCBot_GuiShow(0.0f, delay, star));
        delay += step;
    }
}

void gcWindow_GameFinish::onControl(int id) {
    gcGame* game = screenGame();
    switch (id) {
        case NEXT_ID: {
            const ZCPack* pack = screenPack();
            // Level numbers count from 1, so in a pack of 10 levels number 10 is the last one. The
            // window is not hidden here, as fadeToPacks does that.
            if (pack && static_cast<int>(currentLevelNumber()) == pack->levelCount()) {
                startScreenFade(this, &gcWindow_GameFinish::fadeToPacks);
                return;
            }
            // A next level that cannot start leaves the level list rather than a dead end.
            const ZCLevel* next = pack ? pack->nextLevel() : nullptr;
            // With no pack or no next level the name is empty, which leads to the level list.
            if (game) startLevelOrShowLevels(*game, next ? next->properties.textOf("name") : std::string());
            hideWindowItself(*this);
            return;
        }
        case RESTART_ID:
            if (ZCWindowManager* windows = screenWindows())
                windows->openConfirm(kConfirmRestart, {this, &gcWindow_GameFinish::restartAnswered});
            return;
        case BACK_ID:
            fadeToLevelList(*this);
            return;
        default:
            return;
    }
}

void gcWindow_GameFinish::onRestartAnswer(int answer) {
    // Any answer but 1 leaves the finish window standing with its other ways on.
    if (answer != 1) return;
    runScreenCommand("gameplay::restart");
    hideWindowItself(*this);
}

void gcWindow_GameFinish::restartAnswered(void* self, int answer) {
    static_cast<gcWindow_GameFinish*>(self)->onRestartAnswer(answer);
}

void gcWindow_GameFinish::fadeToPacks(void* self) {
    hideWindowItself(*static_cast<gcWindow_GameFinish*>(self));
    if (gcGame* game = screenGame()) {
        const ZCPack* pack = screenPack();
        // A pack of another category leads to the tutorial list; with no current pack the regular
        // list is shown.
        if (pack && pack->category != ZCPackRegistry::CATEGORY_PACK)
            game->showTutorial();
        else
            game->showPacks();
    }
    // Called on every path, with or without a game, so that the fade that was started is also
    // ended.
    endScreenFade();
}

ZCWindow* createGameFinishWindow() { return new gcWindow_GameFinish; }

bool registerGameFinishWindow() {
    gWindowTypes().add(kType, &createGameFinishWindow);
    return true;
}

namespace {
// Initialised at program start, which enters the window type before any window of it is needed.
const bool kRegistered = registerGameFinishWindow();
}  // namespace
