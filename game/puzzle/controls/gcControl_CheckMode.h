#pragma once
// The marking tool switch: a GUI description ("check_mode") whose widget with id 0 is the
// switch; checked (the knob at the left) means the left button fills and the right one crosses,
// unchecked the other way round. Only presses reach its widgets, so the switch must be one that
// toggles on a press (a CHECKBOX_IOS). Labels in the description show their texts' localised
// strings. Every level starts checked. A change notifies the
// delegates with GEControl::CHECK_MODE.
//
// Command: check_mode::tool::<bool> sets the switch (with its slide).
#include <string>
#include <vector>

#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "game/puzzle/controls/gcControl_Base.h"

class gcControl_CheckMode : public gcControl_Base {
public:
    explicit gcControl_CheckMode(ZEM::gDispatcher& dispatcher) : gcControl_Base("check_mode", dispatcher) {}

    // Builds the widgets from the "check_mode" file; false when already loaded.
    bool load() override;
    // The widgets (no background, whatever the visible flag says).
    void draw() override;
    int update() override;
    // A press through the widgets; RESULT_STOP when the switch took it.
    int onMouseDown(int button) override;
    void show() override;
    void hide() override;
    void onCommandTokens(const std::vector<std::string>& tokens) override;
    void onLevelStarted() override;

    void setTool(bool checked, bool immediate);
    // The switch's state; true without a switch (the left button always fills).
    bool isChecked() const;

    bool loaded = false;
    bool guiShown = false;
    ZEM::ZC_GUI_CONTAINER gui;
    ZEM::ZC_GUI_CHECKBOX_INTERFACE* checkBox = nullptr;  // the widget with id 0 when a check box
};
