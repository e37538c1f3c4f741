#pragma once
// The options window ("Options", _type "GG_WINDOW_OPTIONS"): the current player's sound and
// music volume and game-cursor choice and the game's full-screen setting, with OK (keep and
// save) and cancel (put back what was there when the window opened); it also leads to help and
// credits.
//
// Widget ids: 3 OK, 4 cancel, 5 help, 6 credits, 7 the full-screen check box, 8 the game-cursor
// check box (both check-box widgets), 9 the sound and 10 the music slider (SIMPLESLIDER),
// 11 the full-screen caption, hidden with box 7 on a desktop smaller than 1024 x 768.
//
// Every change applies at once: the player's value changes and the option event goes to the
// application's dispatcher, which the game answers (the sound groups' volumes, the display mode,
// the cursor). A drag on a slider applies the volume at every step. Cancel puts the values of
// the show back and posts the four events again, so that what is heard and seen matches what is
// stored. Without a current player the window changes nothing.
#include <memory>

#include "engine/gui/windows/ZCWindow.h"

namespace ZEM {
class ZC_GUI_CHECKBOX_INTERFACE;
class ZC_GUI_SIMPLE_SLIDER;
}  // namespace ZEM
class gcPlayer;

class gcWindow_Options : public ZCWindow {
public:
    enum Control : int {
        OK = 3,
        CANCEL = 4,
        HELP = 5,
        CREDITS = 6,
        FULLSCREEN = 7,
        GAME_CURSOR = 8,
        SOUND = 9,
        MUSIC = 10,
        FULLSCREEN_CAPTION = 11,
    };

    gcWindow_Options();
    ~gcWindow_Options() override;

    // Both sliders at the middle, full screen off and the game cursor on.
    void onGuiLoaded(const pugi::xml_node& element) override;
    // Takes the current player and keeps a copy of it and of the full-screen setting; the
    // widgets show the player's values.
    void onBeforeShow() override;
    // A slider moved by a drag sets its volume at once.
    ZEM::ZS_GUI_EVENT* onMouseMove() override;
    // The full-screen box follows a display mode changed from outside while the window is open
    // (the window's manager quit or took the window out of full screen, another client sized
    // it); cancel then keeps that change, which was not made here.
    void update() override;
    void onControl(int id) override;

    // The slider's value, with its thumb at that place of its travel; nothing without a slider.
    void setSlider(int id, float value);
    // The slider's value; 0 without a slider of that id.
    float sliderValue(int id);

    // Not owned; null without a current player at the last show.
    gcPlayer* player = nullptr;
    // The player as it was at the last show.
    std::unique_ptr<gcPlayer> backup;
    bool fullscreenAtOpen = false;

private:
    // The full-screen setting as this window last showed it.
    bool m_fullscreenShown = false;
    ZEM::ZC_GUI_SIMPLE_SLIDER* slider(int id);
    ZEM::ZC_GUI_CHECKBOX_INTERFACE* checkBox(int id);
    // Cancel: the values of the show back in the player and the configuration, applied again.
    void restore();
    // The click closure of "Credits": its control 1 hides it.
    static void onCreditsClick(void* credits, int id);
};

ZCWindow* createOptionsWindow();
