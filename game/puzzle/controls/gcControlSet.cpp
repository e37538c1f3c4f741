/*
 * Owns the controls in one map keyed by GEControl::Id and passes each call of the puzzle screen on
 * to them, so the screen handles a single object. The constructor fills the map once, and the
 * typed accessors at the end depend on which class it stored under which key. The hint count is
 * the one value shared out here: it reaches both the hint and the store button, which react to it
 * in opposite ways.
 */
#include "game/puzzle/controls/gcControlSet.h"

#include "engine/core/text/ZTextUtils.h"
#include "game/puzzle/controls/gcControl_ButtonPause.h"
#include "game/puzzle/controls/gcControl_ButtonResetSelection.h"
#include "game/puzzle/controls/gcControl_ButtonStore.h"
#include "game/puzzle/controls/gcControl_CheckMode.h"

gcControlSet::gcControlSet(gcGameplay* gameplay, gcControl_ButtonHint::HintFunction hintFunction,
                           ZEM::gDispatcher& dispatcher) {
    controls[GEControl::CHECK_MODE] = std::make_unique<gcControl_CheckMode>(dispatcher);
    controls[GEControl::HINT] = std::make_unique<gcControl_ButtonHint>(gameplay, hintFunction, dispatcher);
    controls[GEControl::PAUSE] = std::make_unique<gcControl_ButtonPause>(dispatcher);
    controls[GEControl::STORE] = std::make_unique<gcControl_ButtonStore>(dispatcher);
    controls[GEControl::RESET_SELECTION] = std::make_unique<gcControl_ButtonResetSelection>(dispatcher);
}

void gcControlSet::addDelegate(gcControl_Delegate* delegate) {
    for (auto& [key, c] : controls) c->addDelegate(delegate);
}

bool gcControlSet::load() {
    for (auto& [key, c] : controls)
        if (!c->load()) return false;
    return true;
}

int gcControlSet::update() {
    // A non-zero answer ends the walk, so the controls with higher keys miss that update.
    for (auto& [key, c] : controls)
        if (const int answer = c->update()) return answer;
    return 0;
}

int gcControlSet::onMouseDown(int button) {
    for (auto& [key, c] : controls)
        if (const int answer = c->onMouseDown(button)) return answer;
    return 0;
}

int gcControlSet::onMouseUp(int button) {
    for (auto& [key, c] : controls)
        if (const int answer = c->onMouseUp(button)) return answer;
    return 0;
}

int gcControlSet::onMouseMove() {
    // The answers are dropped so that a control under the cursor can't keep the others from
    // noticing that it left them.
    for (auto& [key, c] : controls) c->onMouseMove();
    return 0;
}

void gcControlSet::show() {
    for (auto& [key, c] : controls) c->show();
}

void gcControlSet::hide() {
    for (auto& [key, c] : controls) c->hide();
}

void gcControlSet::onCommand(const std::vector<std::string>& tokens) {
    if (!tokens.empty() && tokens[0] == "is_block") {
        // A missing value is parsed as empty text. The return below keeps this command from also
        // being offered to the controls by name, whereas {"hint", "is_block", "true"} takes the
        // loop at the end and blocks the hint button alone.
        const bool value = parseBool(tokens.size() > 1 ? tokens[1] : std::string());
        for (auto& [key, c] : controls) c->setBlocked(value);
        return;
    }
    for (auto& [key, c] : controls) c->onCommandTokens(tokens);
}

bool gcControlSet::checkMode() const { return checkModeControl()->isChecked(); }

void gcControlSet::setHintCount(int n) {
    // At 3 the hint button slides in and the store button out; at 0 they swap. A negative count
    // draws neither, since one needs more than 0 and the other exactly 0.
    hintControl()->setCount(n);
    storeControl()->setCount(n);
}

void gcControlSet::draw() {
    // Later keys are painted over earlier ones. at() throws for a key the map lacks.
    for (int key : {GEControl::HINT, GEControl::STORE, GEControl::RESET_SELECTION, GEControl::CHECK_MODE, GEControl::PAUSE})
        controls.at(key)->draw();
}

gcControl_Base* gcControlSet::control(int key) const {
    // find() adds no entry for an unknown key; an empty one would be dereferenced by the
    // broadcasts.
    auto it = controls.find(key);
    return it != controls.end() ? it->second.get() : nullptr;
}

gcControl_CheckMode* gcControlSet::checkModeControl() const {
    // The cast is unchecked, here and in the two accessors below: a key must keep the class the
    // constructor gave it.
    return static_cast<gcControl_CheckMode*>(control(GEControl::CHECK_MODE));
}

gcControl_ButtonHint* gcControlSet::hintControl() const {
    return static_cast<gcControl_ButtonHint*>(control(GEControl::HINT));
}

gcControl_ButtonStore* gcControlSet::storeControl() const {
    return static_cast<gcControl_ButtonStore*>(control(GEControl::STORE));
}
