#pragma once
// The pause menu (window "GP_Menu", _type "TWindow_GameMenu"), shown over a running level by
// the pause control and when the game loses focus. Buttons: 1 resume; 2 restart and 3 close the
// level, each after a question ("Confirm_Restart_Level" and "Confirm_Close_Lvl", their "_Tutor"
// forms in a tutorial pack) and at the price of a heart outside the tutorial; 4 options; 5 shop.
// Restart is disabled while the player has no heart left (outside the tutorial); closing the
// level stays possible, so a player without hearts is never stuck in a level.
#include "engine/gui/windows/ZCWindow.h"

namespace ZEM {
class ZC_GUI_BUTTON5;
}

class gcWindow_GameMenu : public ZCWindow {
public:
    static constexpr int RESUME_ID = 1, RESTART_ID = 2, CLOSE_ID = 3, OPTIONS_ID = 4, SHOP_ID = 5;

    ~gcWindow_GameMenu() override = default;

    void onBeforeShow() override;
    // Restart's state from the player's hearts.
    int onShowStarted() override;
    void onShown() override;
    void onControl(int id) override;

    // The questions' answers (1 yes).
    void onRestartAnswer(int answer);
    void onCloseAnswer(int answer);

private:
    ZEM::ZC_GUI_BUTTON5* restartButton();
    void dimRestartCaption();
    static void restartAnswered(void* self, int answer);
    static void closeAnswered(void* self, int answer);
};

ZCWindow* createGameMenuWindow();
// Enters "TWindow_GameMenu" into gWindowTypes (done by a static initialiser); true.
bool registerGameMenuWindow();
