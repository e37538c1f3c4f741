/*
 * Sets up the text dialog for a new player's name and turns a valid name into the current, saved
 * player. isPlayerNameFree() is used twice, for the first state of the buttons and as the dialog's
 * own check afterwards. The opener's result closure gets the answer and can pass the name to
 * createCurrentPlayer().
 */
#include "game/screens/title/gcNamePrompt.h"

#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"

namespace gcNamePrompt {

bool isPlayerNameFree(void*, const std::wstring& name) {
    return gcConfig::instance()->gApp->playerManager.findPlayer(name) == nullptr;
}

ZCWindow_Editbox* open(ZCWindowManager& manager, Closure<bool, const std::wstring&> result) {
    auto* prompt = dynamic_cast<ZCWindow_Editbox*>(manager.findLoaded(WINDOW));
    if (!prompt) return nullptr;
    manager.open(WINDOW, false);
    prompt->resultClosure = result;
    // The user pointer can be null because the check reads only the application's player manager.
    prompt->validationClosure = {nullptr, &isPlayerNameFree};
    if (prompt->lineBox) prompt->lineBox->characterLimit = NAME_LIMIT;
    const std::wstring defaultName = gcConfig::instance()->gApp->stringTable.lookupWide(DEFAULT_NAME_KEY);
    prompt->setText(defaultName);
    // A free default name can be taken at once; the player may only leave with a name then,
    // until the dialog's own check after the next release enables cancel again.
    const bool free = isPlayerNameFree(nullptr, defaultName);
    prompt->setOkEnabled(free);
    if (prompt->cancelButton)
        prompt->cancelButton->setState(free ? ZEM::ZC_GUI_BUTTON5::DISABLED : ZEM::ZC_GUI_BUTTON5::NORMAL);
    return prompt;
}

gcPlayer* createCurrentPlayer(const std::wstring& name) {
    gcAppContext& app = *gcConfig::instance()->gApp;
    if (!app.game) return nullptr;
    gcPlayer* player = app.game->createPlayer(name);
    if (!player) return nullptr;
    // Selected before the save, so that the new player is already the current one when the game is
    // saved.
    app.playerManager.selectPlayer(player);
    app.game->save();
    return player;
}

}  // namespace gcNamePrompt
