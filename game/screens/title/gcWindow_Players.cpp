/*
 * Keeps the profile list box in step with the player manager and turns clicks into changes of the
 * profiles. New and delete take two steps: the click opens another window with a closure, and the
 * answer comes later to onNameEntered() or onDeleteAnswer(), with this window as the untyped self
 * pointer. A change that succeeds goes through rebuildAndSave(). Rows hold only names, so a player
 * is found again by the text of the row.
 */
#include "game/screens/title/gcWindow_Players.h"

#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/gui/base/FindWidget.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_LISTBOX.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/game/gcGame.h"
#include "game/screens/ScreenWindowOps.h"
#include "game/screens/title/gcNamePrompt.h"
#include "game/screens/title/gcWindow_ConfirmEx.h"

namespace {

const char* const kPlayersType = "GG_WINDOW_PLAYERS";

void setEnabled(ZEM::ZC_GUI_BUTTON5* button, bool enabled) {
    if (button) button->setState(enabled ? ZEM::ZC_GUI_BUTTON5::NORMAL : ZEM::ZC_GUI_BUTTON5::DISABLED);
}

}  // namespace

void gcWindow_Players::onGuiLoaded(const pugi::xml_node&) {
    list = ZEM::findWidgetOfKind<ZEM::ZC_GUI_LISTBOX>(gui->root, LIST_ID, ZEM::GUI_KIND_LISTBOX);
    newButton = ZEM::findWidgetOfKind<ZEM::ZC_GUI_BUTTON5>(gui->root, NEW_ID, ZEM::GUI_KIND_BUTTON5);
    deleteButton = ZEM::findWidgetOfKind<ZEM::ZC_GUI_BUTTON5>(gui->root, DELETE_ID, ZEM::GUI_KIND_BUTTON5);
    selectButton = ZEM::findWidgetOfKind<ZEM::ZC_GUI_BUTTON5>(gui->root, SELECT_ID, ZEM::GUI_KIND_BUTTON5);
}

void gcWindow_Players::fillList() {
    if (!list) return;
    list->rows.clear();
    // The old index goes with the old rows; kept, it could point past the end or at another name.
    list->selected = -1;
    for (const std::wstring& name : screenApp()->playerManager.playerNames()) {
        // With a limit of 8 and 10 players, the first 8 names are listed.
        if (list->rows.size() >= list->rowLimit) break;
        list->addRow(wideToUtf8(name));
    }
}

void gcWindow_Players::selectCurrentRow() {
    // Without players the selection stays at the -1 that fillList() has set.
    if (!list || screenApp()->playerManager.players.empty()) return;
    const ZCPlayer* current = screenApp()->playerManager.current;
    list->selectText(current ? current->name : list->firstText());
}

void gcWindow_Players::updateButtons() {
    const bool rowSelected = list && list->selectedText();
    setEnabled(deleteButton, rowSelected);
    setEnabled(selectButton, rowSelected);
    // With a limit of 8, a list of 7 rows still allows a new profile and one of 8 does not.
    setEnabled(newButton, !list || list->rows.size() < list->rowLimit);
}

int gcWindow_Players::onShowStarted() {
    fillList();
    selectCurrentRow();
    // Comes last because it reads the row count and the selection that the two calls before it
    // leave behind.
    updateButtons();
    return 0;
}

void gcWindow_Players::onHidden() {
    if (manager) manager->open(TITLE, false);
}

void gcWindow_Players::onControl(int id) {
    switch (id) {
        case NEW_ID:
            if (list && manager) gcNamePrompt::open(*manager, {this, &onNameEntered});
            break;
        case DELETE_ID: {
            const std::wstring* name = list ? list->selectedText() : nullptr;
            if (!name || !manager) break;
            auto* confirm = dynamic_cast<gcWindow_ConfirmEx*>(manager->open(CONFIRM_DELETE, false));
            if (!confirm) break;
            confirm->boolResultClosure = {this, &onDeleteAnswer};
            // The text is copied into the question window, so it does not depend on the row
            // staying in the list.
            confirm->setExtraText(*name);
            break;
        }
        case SELECT_ID: {
            // Leaving does not depend on the pick: the window hides even when no row is selected
            // or the name is not found.
            hide(false);
            const std::wstring* name = list ? list->selectedText() : nullptr;
            // The pick is saved at once, as a new or a deleted profile is: a game that ends
            // before its next save greets the player picked.
            if (name && screenApp()->playerManager.selectByName(*name) && screenApp()->game) screenApp()->game->save();
            break;
        }
        default:
            break;
    }
}

// Picks the row named by selectName, or the current player's row when it is null. The name must
// not point into the list's own rows, because fillList() clears them before it is read. The list
// must exist; both callers have made sure of that.
void gcWindow_Players::rebuildAndSave(const std::wstring* selectName) {
    fillList();
    if (selectName)
        list->selectText(*selectName);
    else
        selectCurrentRow();
    updateButtons();
    if (screenApp()->game) screenApp()->game->save();
}

void gcWindow_Players::onNameEntered(void* self, bool accepted, const std::wstring& name) {
    auto* players = static_cast<gcWindow_Players*>(self);
    if (!accepted || !players->list || !screenApp()->game) return;
    // A refused name leaves the list as it was and saves nothing. On success only the new row is
    // selected here; making that player current is left to the select button.
    if (!screenApp()->game->createPlayer(name)) return;
    players->rebuildAndSave(&name);
}

void gcWindow_Players::onDeleteAnswer(void* self, bool yes) {
    auto* players = static_cast<gcWindow_Players*>(self);
    // The answer carries no name, so the row selected at this moment decides which profile goes.
    const std::wstring* selected = players->list ? players->list->selectedText() : nullptr;
    if (!yes || !selected) return;
    ZCPlayerManager& manager = screenApp()->playerManager;
    // Has to be read before the removal, which clears the current player if it is the one deleted.
    const bool wasCurrent = manager.current && manager.current->name == *selected;
    // The row's text goes with the list's rebuild: keep a copy.
    const std::wstring name = *selected;
    if (!manager.removePlayer(name)) return;
    // Null picks the current player's row, or the first row when the current player was the one
    // deleted.
    players->rebuildAndSave(nullptr);
    // The manager clears its current player without telling anyone: the windows that show it
    // (the greeting above all) read their data again.
    if (wasCurrent && screenApp()->game) screenApp()->game->refreshWindows();
}

ZCWindow* createPlayersWindow() { return new gcWindow_Players; }

bool registerPlayersWindow() {
    gWindowTypes().add(kPlayersType, &createPlayersWindow);
    return true;
}

namespace {
const bool kPlayersRegistered = registerPlayersWindow();
}  // namespace
