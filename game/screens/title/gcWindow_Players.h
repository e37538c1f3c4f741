#pragma once
// The profile list ("Players", _type "GG_WINDOW_PLAYERS"): the players' names in a list box
// (widget 4, whose MAX_ROW caps the names shown and the profiles that can be made), and the
// buttons new (5), delete (6, asks "Players_Confirm_Del" with the name) and select (8, makes the
// chosen row's player current, saves and leaves). Each change is saved at once. Select is the
// only way out; once hidden the window opens "Title" again. The list is rebuilt at every show and after every change; a deleted
// current player leaves no current player, and every loaded window reads its data again.
#include <string>

#include "engine/gui/windows/ZCWindow.h"

namespace ZEM {
class ZC_GUI_BUTTON5;
class ZC_GUI_LISTBOX;
}  // namespace ZEM

class gcWindow_Players : public ZCWindow {
public:
    static constexpr int LIST_ID = 4, NEW_ID = 5, DELETE_ID = 6, SELECT_ID = 8;
    static constexpr const char* NAME = "Players";
    static constexpr const char* CONFIRM_DELETE = "Players_Confirm_Del";
    static constexpr const char* TITLE = "Title";

    // Finds the list box and the buttons (each null when missing or of another kind).
    void onGuiLoaded(const pugi::xml_node& element) override;
    // Fills the list, selects the current player's row and sets the buttons.
    int onShowStarted() override;
    void onHidden() override;
    void onControl(int id) override;

    // The player names in list order, as many as the list box's limit.
    void fillList();
    // The current player's row, or the first row without a current player.
    void selectCurrentRow();
    // Delete and select need a selected row; new needs room in the list.
    void updateButtons();

    ZEM::ZC_GUI_LISTBOX* list = nullptr;
    ZEM::ZC_GUI_BUTTON5* newButton = nullptr;
    ZEM::ZC_GUI_BUTTON5* deleteButton = nullptr;
    ZEM::ZC_GUI_BUTTON5* selectButton = nullptr;

private:
    // The list again after a change, then save.
    void rebuildAndSave(const std::wstring* selectName);
    static void onNameEntered(void* self, bool accepted, const std::wstring& name);
    static void onDeleteAnswer(void* self, bool yes);
};

// The creator of "GG_WINDOW_PLAYERS".
ZCWindow* createPlayersWindow();
// Enters "GG_WINDOW_PLAYERS" into gWindowTypes (done by a static initialiser); true.
bool registerPlayersWindow();
