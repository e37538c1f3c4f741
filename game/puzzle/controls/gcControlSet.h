#pragma once
// The five on-field controls of the puzzle screen, by key (GEControl): the marking tool switch,
// the hint button, the pause button, the store button and the reset-selection button. Every
// broadcast walks them in key order; the input broadcasts stop at the first control that took
// the press or release, but the puzzle screen goes on with it either way (a press still starts
// a selection, a release still commits one).
//
// Commands (the tokens after "gameplay::control"): is_block::<bool> blocks or frees all five;
// anything else goes to every control, which answers the tokens that begin with its name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events/gDispatcher.h"
#include "game/puzzle/controls/GEControl.h"
#include "game/puzzle/controls/gcControl_Base.h"
#include "game/puzzle/controls/gcControl_ButtonHint.h"

class gcControl_CheckMode;
class gcControl_ButtonStore;
class gcControl_Delegate;

class gcControlSet {
public:
    // Builds the five controls; the hint button calls `hintFunction` with `gameplay`. Every
    // control joins `dispatcher`.
    gcControlSet(gcGameplay* gameplay, gcControl_ButtonHint::HintFunction hintFunction, ZEM::gDispatcher& dispatcher);
    gcControlSet(const gcControlSet&) = delete;
    gcControlSet& operator=(const gcControlSet&) = delete;

    // Every control's, unless it is there already.
    void addDelegate(gcControl_Delegate* delegate);
    // Loads the controls in key order; false at the first that fails (the ones after it are not
    // loaded).
    bool load();
    // The first non-zero answer of the controls' updates, else 0.
    int update();
    int onMouseDown(int button);
    int onMouseUp(int button);
    int onMouseMove();
    void show();
    void hide();
    void onCommand(const std::vector<std::string>& tokens);
    // The switch's state: true (the left button fills) when checked or without a switch.
    bool checkMode() const;
    // The hint button shows the count; the store button comes in at 0 and goes above it.
    void setHintCount(int n);
    // The controls in the screen's drawing order: hint, store, reset selection, check mode,
    // pause.
    void draw();

    gcControl_Base* control(int key) const;
    gcControl_CheckMode* checkModeControl() const;
    gcControl_ButtonHint* hintControl() const;
    gcControl_ButtonStore* storeControl() const;

    std::map<int, std::unique_ptr<gcControl_Base>> controls;
};
