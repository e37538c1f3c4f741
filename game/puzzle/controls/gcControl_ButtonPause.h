#pragma once
// The pause button: a five-frame button widget (the "BUTTON5" child of the "pause_button" file,
// on the control's transform) whose click opens the pause menu, the window "GP_Menu". It looks
// at neither the blocked nor the visible flag: the menu is always at hand.
#include <memory>

#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "game/puzzle/controls/gcControl_Base.h"

class gcControl_ButtonPause : public gcControl_Base {
public:
    explicit gcControl_ButtonPause(ZEM::gDispatcher& dispatcher) : gcControl_Base("pause", dispatcher) {}

    // False when the file has no button the widget factory builds.
    bool load() override;
    // The button only (the background is read but not drawn).
    void draw() override;
    int update() override;
    int onMouseMove() override;
    int onMouseDown(int button) override;
    // A click opens "GP_Menu".
    int onMouseUp(int button) override;
    void show() override;
    void hide() override;

    std::unique_ptr<ZEM::ZC_GUI_OBJECT> button;
};
