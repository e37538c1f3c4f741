#pragma once
// The button that cancels the selection being dragged: a picture whose colour tells its state,
// fading in "time" seconds between three colours. It is dim (the begin colour) until a
// selection starts, then active (mid colour), and lights up (end colour) while the cursor is on
// it; a release over it while so lit tells the delegates GEControl::RESET_SELECTION (the puzzle
// screen cancels the selection before the release would commit it) and dims it again. A release
// anywhere else commits the selection, and a selection cancelled otherwise
// (EVENT_SELECTION_RESET) is gone too: either dims it, and every level starts with it dim. A release
// over it without a selection opens the feedback window "GP_FeedBack_Reset". Without a picture
// it disables itself: nothing of it works.
//
// Settings file "reset_selection": root attributes "time" and "begin_color", "mid_color",
// "end_color" (four decimals, alpha red green blue), children "background", "TRANSFORM" and
// "sprite" (an animation, which must have its "ANIMATION" child).
//
// Commands: reset_selection::focus::<bool> lights it or not; reset_selection::reset fires it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "game/puzzle/controls/gcControl_Base.h"

class gcControl_ButtonResetSelection : public gcControl_Base {
public:
    // Also hears EVENT_SELECTION_STARTED (activate) and EVENT_SELECTION_RESET (deactivate).
    explicit gcControl_ButtonResetSelection(ZEM::gDispatcher& dispatcher);
    ~gcControl_ButtonResetSelection() override;

    bool load() override;
    void show() override;
    void hide() override;
    int update() override;
    void draw() override;
    int onMouseMove() override;
    int onMouseUp(int button) override;
    void onCommandTokens(const std::vector<std::string>& tokens) override;
    // Commands come only as tokens.
    void onCommand(const std::string&) override {}

    void activate();
    // Back to dim when it was active: the selection was committed or cancelled.
    void deactivate();
    void onLevelStarted() override;
    void setHover(bool on);
    void fireReset();
    // The feedback window's shown closure: it hides the window again.
    static void closeFeedback();

    bool enabled = true;
    bool active = false;
    bool hovered = false;
    ZEM::G_ANIMATION sprite;
    float time = 0.0f;
    std::uint32_t beginColor = 0xFFFFFFFFu, midColor = 0xFFFFFFFFu, endColor = 0xFFFFFFFFu;
    ZCObjectList bots;

private:
    void fadeTo(std::uint32_t colour);
};
