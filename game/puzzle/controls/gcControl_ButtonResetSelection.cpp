/*
 * Keeps two flags, active for a running selection and hovered for the cursor on the button, and
 * fades the picture whenever one of them changes. Selection events from the dispatcher switch
 * active, mouse moves switch hovered, and a release reads both to choose between cancelling,
 * dimming and showing the feedback window. Cancelling goes out through the delegates, and the
 * event it may cause comes back into deactivate(), which therefore has to bear being called twice.
 */
#include "game/puzzle/controls/gcControl_ButtonResetSelection.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/geometry/ZS_COLOR.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR.h"
#include "game/puzzle/cells/GEElement.h"
#include "game/puzzle/controls/GEControl.h"
#include "game/puzzle/services/gcGameplayFile.h"
#include "game/puzzle/services/gcPuzzleServices.h"

class gcElement;

namespace {

const char* const kFeedback = "GP_FeedBack_Reset";

void onSelectionStarted(void* self, gcElement*, GEElement::Type) {
    static_cast<gcControl_ButtonResetSelection*>(self)->activate();
}

void onSelectionEnded(void* self) { static_cast<gcControl_ButtonResetSelection*>(self)->deactivate(); }

// A missing attribute leaves the colour as it was.
void readColour(pugi::xml_node root, const char* name, std::uint32_t& colour) {
    if (pugi::xml_attribute a = root.attribute(name)) {
        ZEM::ZS_COLOR c = ZEM::ZS_COLOR::fromU32(colour);
        c.parse(a.value());
        colour = c.toU32();
    }
}

}  // namespace

gcControl_ButtonResetSelection::gcControl_ButtonResetSelection(ZEM::gDispatcher& dispatcher)
    : gcControl_Base("reset_selection", dispatcher) {
    registerHandler(EVENT_SELECTION_STARTED, this, &onSelectionStarted);
    registerHandler(EVENT_SELECTION_RESET, this, &onSelectionEnded);
    sprite.transform()->parent = &transform;
}

// The fades point at the sprite's mesh, so they are dropped before it.
gcControl_ButtonResetSelection::~gcControl_ButtonResetSelection() { bots.clear(); }

bool gcControl_ButtonResetSelection::load() {
    const gcGameplayFile file("reset_selection");
    const pugi::xml_node root = file.root();
    loadBackground(root);
    if (pugi::xml_attribute a = root.attribute("time")) {
        float value = 0.0f;
        time = tryParseFloat(a.value(), value) ? value : 0.0f;
    }
    readColour(root, "begin_color", beginColor);
    readColour(root, "mid_color", midColor);
    readColour(root, "end_color", endColor);
    // Loading still succeeds without the picture, so a missing one costs this button alone and not
    // the whole control set.
    if (!sprite.load(root.child("sprite"))) enabled = false;
    // Set again after the load, so that the sprite follows the control whatever the load did to
    // the link.
    sprite.transform()->parent = &transform;
    return true;
}

void gcControl_ButtonResetSelection::show() {
    if (!enabled) return;
    if (!shown) {
        if (background) background->acquireTexture();
        shown = true;
    }
    sprite.acquireTexture();
    sprite.setColor(beginColor);
}

void gcControl_ButtonResetSelection::hide() {
    if (!enabled) return;
    if (background) background->releaseTexture();
    shown = false;
    sprite.releaseTexture();
}

void gcControl_ButtonResetSelection::fadeTo(std::uint32_t colour) {
    bots.add(new ZEM::ZC_BOT_COLOR(time, &sprite.mesh(), colour, 0.0f));
}

void gcControl_ButtonResetSelection::activate() {
    if (!enabled) return;
    fadeTo(midColor);
    active = true;
}

void gcControl_ButtonResetSelection::setHover(bool on) {
    // Mouse moves call this constantly; without the comparison each would add another fade.
    if (!enabled || on == hovered) return;
    fadeTo(on ? endColor : midColor);
    hovered = on;
}

void gcControl_ButtonResetSelection::deactivate() {
    // A selection can end by a release and by the reset event as well; only the first call fades.
    if (!enabled || !active) return;
    fadeTo(beginColor);
    active = false;
    hovered = false;
}

void gcControl_ButtonResetSelection::fireReset() {
    if (!enabled) return;
    // The delegates are told while the button is still active. If their cancel sends
    // EVENT_SELECTION_RESET, deactivate() has already run when this call returns, and the else
    // branch merely fades to the same begin colour. The reset command without a selection takes
    // that branch too.
    notifyDelegates(GEControl::RESET_SELECTION);
    // The delegate's cancel usually dims it already (EVENT_SELECTION_RESET).
    if (active) deactivate();
    else fadeTo(beginColor);
    hovered = false;
}

int gcControl_ButtonResetSelection::onMouseMove() {
    if (enabled && active && !blocked) setHover(sprite.containsCursor());
    return 0;
}

int gcControl_ButtonResetSelection::onMouseUp(int) {
    if (!enabled || blocked) return 0;
    // The choice rests on hovered, as left by the last move or focus command, and not on where the
    // cursor is now. The 0 for a release elsewhere leaves it to the screen as an ordinary one.
    if (active) {
        // A release anywhere else commits the selection: nothing is left to cancel.
        if (!hovered) {
            deactivate();
            return 0;
        }
        fireReset();
        return ZEM::RESULT_STOP;
    }
    // Without a selection the feedback window tells the player what the button is for, and
    // hides again as soon as its show has finished.
    if (sprite.containsCursor() && gPuzzleServices.openWindow && gPuzzleServices.openWindow(kFeedback) &&
        gPuzzleServices.setShownClosure)
        gPuzzleServices.setShownClosure(kFeedback, [] { closeFeedback(); });
    // The release isn't claimed, even if the feedback window has opened.
    return 0;
}

// Touches only the global services, so the closure can still run after the control is gone.
// Clearing it makes it work once: a later show of the window by other code isn't cut short.
void gcControl_ButtonResetSelection::closeFeedback() {
    if (gPuzzleServices.hideWindow) gPuzzleServices.hideWindow(kFeedback);
    if (gPuzzleServices.setShownClosure) gPuzzleServices.setShownClosure(kFeedback, nullptr);
}

void gcControl_ButtonResetSelection::onCommandTokens(const std::vector<std::string>& tokens) {
    if (!enabled) return;
    // The base answers is_block and visible first; the verbs below are this button's own. Focus
    // doesn't ask for a running selection, so it can light an inactive button.
    gcControl_Base::onCommandTokens(tokens);
    if (tokens.size() < 2 || tokens[0] != name) return;
    if (tokens[1] == "focus") setHover(parseBool(tokens.size() > 2 ? tokens[2] : std::string()));
    else if (tokens[1] == "reset") fireReset();
}

void gcControl_ButtonResetSelection::onLevelStarted() {
    if (!enabled) return;
    // Running fades go first, or they would paint over the begin colour set below.
    bots.clear();
    active = hovered = false;
    sprite.setColor(beginColor);
}

int gcControl_ButtonResetSelection::update() {
    if (enabled) bots.update();
    return 0;
}

void gcControl_ButtonResetSelection::draw() {
    if (!enabled || !visible) return;
    if (background) background->draw();
    sprite.draw();
}
