/*
 * Builds a small widget tree from its gameplay file and keeps a pointer to the switch in it.
 * Presses, the tool command and level starts all end in the same notification, which carries only
 * an id, so a delegate has to ask isChecked for the state. load has to come before update and
 * onMouseDown, which go straight through gui.root.
 */
#include "game/puzzle/controls/gcControl_CheckMode.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/factory/GuiFactory.h"
#include "game/puzzle/controls/GEControl.h"
#include "game/puzzle/services/gcGameplayFile.h"
#include "game/puzzle/services/gcPuzzleServices.h"

bool gcControl_CheckMode::load() {
    if (loaded) return false;
    const gcGameplayFile file("check_mode");
    gui.loadFromXml(file.root());
    localizeGuiLabels(gui.root, gPuzzleServices.strings);
    // Null when widget 0 is absent or of another type; setTool then does nothing and isChecked
    // answers true.
    checkBox = dynamic_cast<ZEM::ZC_GUI_CHECKBOX_INTERFACE*>(gui.root->findById(0));
    loaded = true;
    return true;
}

void gcControl_CheckMode::draw() { gui.draw(); }

int gcControl_CheckMode::update() {
    gui.lastEvent = gui.root->dispatchUpdate();
    return 0;
}

int gcControl_CheckMode::onMouseDown(int) {
    if (blocked) return 0;
    gui.lastEvent = gui.root->dispatchPress();
    // A press that lands elsewhere returns 0, not RESULT_STOP.
    if (!gui.lastEvent || gui.lastEvent->id != 0) return 0;
    notifyDelegates(GEControl::CHECK_MODE);
    return ZEM::RESULT_STOP;
}

void gcControl_CheckMode::show() {
    if (guiShown) return;
    gui.loadResources();
    guiShown = true;
}

void gcControl_CheckMode::hide() {
    gui.unloadResources();
    guiShown = false;
}

void gcControl_CheckMode::onCommandTokens(const std::vector<std::string>& tokens) {
    gcControl_Base::onCommandTokens(tokens);
    if (tokens.size() >= 2 && tokens[0] == name && tokens[1] == "tool")
        setTool(parseBool(tokens.size() > 2 ? tokens[2] : std::string()), false);
}

void gcControl_CheckMode::setTool(bool checked, bool immediate) {
    if (!checkBox) return;
    checkBox->setChecked(checked, immediate);
    // Sent even when the value was already set.
    notifyDelegates(GEControl::CHECK_MODE);
}

void gcControl_CheckMode::onLevelStarted() { setTool(true, true); }

bool gcControl_CheckMode::isChecked() const { return checkBox ? checkBox->isChecked() : true; }
