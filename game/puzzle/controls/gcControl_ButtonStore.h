#pragma once
// The store button: shown only while no hint is left, in place of the hint button. A five-frame
// button widget (the "BUTTON5" child of the "store_button" file, on the control's transform) that
// slides in to its home when the hints run out and down by its own height when there are hints
// again; a press on it opens the shop, the window "Shop". Nothing of it works while hints are
// left.
//
// Settings file "store_button": root attributes "speed" (the slides' time, s) and "delay"
// (kept), children "background", "TRANSFORM" and "BUTTON5".
#include <memory>

#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "game/puzzle/controls/gcControl_Base.h"

class gcControl_ButtonStore : public gcControl_Base {
public:
    explicit gcControl_ButtonStore(ZEM::gDispatcher& dispatcher) : gcControl_Base("store", dispatcher) {}
    ~gcControl_ButtonStore() override;

    bool load() override;
    void show() override;
    void hide() override;
    int update() override;
    // While visible and no hint is left: the background, then the button.
    void draw() override;
    int onMouseDown(int button) override;
    int onMouseUp(int button) override;
    int onMouseMove() override;

    void setCount(int n);
    void slideIn();
    void slideOut();

    int count = 0;
    float speed = 1.0f;
    float delay = 2.0f;
    ZEM::ZS_VECTOR2 home, hidden;
    std::unique_ptr<ZEM::ZC_GUI_OBJECT> button;
    ZCObjectList bots;

private:
    bool available() const { return !blocked && count == 0 && button; }
};
