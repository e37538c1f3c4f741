/*
 * Ties a control to the event dispatcher for its whole lifetime and supplies the default handling
 * of textures, commands, settings and delegates. Overrides of show, hide and draw replace these
 * defaults entirely, so they have to deal with the background themselves.
 */
#include "game/puzzle/controls/gcControl_Base.h"

#include <algorithm>

#include "engine/core/app/gScreenSize.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/text/ZTextUtils.h"
#include "game/puzzle/controls/gcControl_Delegate.h"

namespace {

// Registered as a plain function, so the control comes back as the untyped pointer given to
// registerHandler. Unblocking comes last: a block set inside onLevelStarted doesn't last.
void onLevelStartedEvent(void* self) {
    auto* control = static_cast<gcControl_Base*>(self);
    control->onLevelStarted();
    control->setBlocked(false);
}

}  // namespace

gcControl_Base::gcControl_Base(std::string name, ZEM::gDispatcher& dispatcher)
    : name(std::move(name)), m_dispatcher(&dispatcher) {
    registerHandler(EVENT_LEVEL_STARTED, this, &onLevelStartedEvent);
    m_dispatcher->addListener(this);
}

// The dispatcher is held by plain pointer and used here, so it must outlive the control.
gcControl_Base::~gcControl_Base() { m_dispatcher->removeListener(this); }

void gcControl_Base::draw() {
    if (background) background->draw();
}

void gcControl_Base::relayout() {
    // With auto_x 0.5 on a screen 1024 wide, x becomes 512.
    transform.position.x = static_cast<float>(gScreenWidth) * transform.autoX;
    transform.position.y = static_cast<float>(gScreenHeight) * transform.autoY;
}

void gcControl_Base::show() {
    if (shown) return;
    if (background) background->acquireTexture();
    shown = true;
}

void gcControl_Base::hide() {
    if (background) background->releaseTexture();
    shown = false;
}

void gcControl_Base::onCommandTokens(const std::vector<std::string>& tokens) {
    // Needs the name and a verb; "hint::visible::false" passes only in the control named "hint".
    if (tokens.size() < 2 || tokens[0] != name) return;
    const std::string value = tokens.size() > 2 ? tokens[2] : std::string();
    if (tokens[1] == "is_block") setBlocked(parseBool(value));
    else if (tokens[1] == "visible") visible = parseBool(value);
}

void gcControl_Base::onCommand(const std::string& text) { onCommandTokens(splitByString(text, "::")); }

void gcControl_Base::loadBackground(pugi::xml_node root) {
    background.reset();
    if (pugi::xml_node b = root.child("background")) {
        background = std::make_unique<ZEM::G_SPRITE>(b);
        // The sprite keeps the address of this control's transform, so the control has to stay
        // where it was built.
        background->transform()->parent = &transform;
    }
    if (pugi::xml_node t = root.child("TRANSFORM")) transform.load(t, gScreenWidth, gScreenHeight);
}

void gcControl_Base::addDelegate(gcControl_Delegate* delegate) {
    // Null and repeated delegates are ignored, so none is told twice. The pointers are not owned.
    if (delegate && std::find(delegates.begin(), delegates.end(), delegate) == delegates.end())
        delegates.push_back(delegate);
}

void gcControl_Base::notifyDelegates(int id) {
    // An onControl that adds a delegate to this control would invalidate the loop.
    for (gcControl_Delegate* delegate : delegates) delegate->onControl(id);
}
