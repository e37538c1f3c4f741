/*
 * Lets the user drag a thumb along a track and turns its place into a value from 0 to 1. A press
 * on the thumb starts the drag, moves pass the cursor's x to setThumbX, and a release ends it. The
 * thumb's transform is a child of the track's, so its position is local while the cursor is in
 * screen coordinates; trackWorldX() links the two.
 */
#include "engine/gui/widgets/ZC_GUI_SIMPLE_SLIDER.h"

#include <cmath>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

ZC_GUI_SIMPLE_SLIDER::ZC_GUI_SIMPLE_SLIDER(int id, const std::string& trackTexture, const std::string& thumbTexture)
    : ZC_GUI_OBJECT(id), trackName(trackTexture), thumbName(thumbTexture) {}

ZC_GUI_SIMPLE_SLIDER::~ZC_GUI_SIMPLE_SLIDER() { destroyParts(); }

// The pointers are cleared so that create() can start afresh and a second call deletes nothing
// twice.
void ZC_GUI_SIMPLE_SLIDER::destroyParts() {
    delete hitArea;
    delete thumb;
    delete track;
    hitArea = nullptr;
    thumb = nullptr;
    track = nullptr;
}

float ZC_GUI_SIMPLE_SLIDER::trackWorldX() const {
    ZS_TRANSFORM3 world;
    track->transform->toWorld(world);
    return world.position.x;
}

void ZC_GUI_SIMPLE_SLIDER::create() {
    destroyParts();
    track = createGuiQuad(acquireGuiTexture(trackName), nullptr);
    track->transform->parent = transform;
    // The texture holds two tracks side by side, so one is half its width.
    trackWidth = track->width() * 0.5f;
    trackHeight = track->height();
    track->setSize(trackWidth, trackHeight);
    track->setHotSpot(0.0f, 0.0f, HS_MID);

    thumb = createGuiQuad(acquireGuiTexture(thumbName), nullptr);
    thumb->transform->parent = track->transform;
    thumb->setHotSpot(0.0f, 0.0f, HS_MID);
    thumbWidth = thumb->width();
    thumbHeight = thumb->height();
    travel = trackWidth - thumbWidth;

    hitArea = ZCHitArea::rectangle(thumbWidth, thumbHeight, thumb->transform);
    // Turns the stored value back into a screen x, so a value set before the load places the
    // thumb. The cut to whole pixels can shift the value slightly.
    setThumbX(static_cast<int>(trackWorldX() - travel * 0.5f + travel * value));
}

void ZC_GUI_SIMPLE_SLIDER::loadResources() {
    if (track != nullptr && thumb != nullptr && hitArea != nullptr) {
        rebindGuiTexture(track, trackName);
        rebindGuiTexture(thumb, thumbName);
    } else {
        create();
    }
    onAlphaChanged(alpha);
}

void ZC_GUI_SIMPLE_SLIDER::unloadResources() {
    unbindGuiTexture(track);
    unbindGuiTexture(thumb);
}

void ZC_GUI_SIMPLE_SLIDER::onAlphaChanged(float value) {
    applyAlphaByte(track, value);
    applyAlphaByte(thumb, value);
}

void ZC_GUI_SIMPLE_SLIDER::setThumbX(int x) {
    if (track == nullptr || thumb == nullptr) return;
    if (!(travel > 0.0f)) {
        // 0 / 0 would wipe the value (a saved volume, say): keep it and centre the thumb.
        thumb->transform->position = {0.0f, 0.0f, 0.0f};
        return;
    }
    const float left = trackWorldX() - travel * 0.5f;
    // Whole pixels within the travel, so both ends give exactly 0 and 1.
    float at = std::trunc(static_cast<float>(x));
    if (at < left) at = left;
    if (at > left + travel) at = left + travel;
    // With a travel of 180 and the track's centre at x 400, left is 310; x 355 gives 0.25 and a
    // local thumb position of -45.
    value = (at - left) / travel;
    thumb->transform->position = {value * travel - travel * 0.5f, 0.0f, 0.0f};
}

ZS_GUI_EVENT* ZC_GUI_SIMPLE_SLIDER::onPress() {
    clearEvent();
    if (hitArea == nullptr || !hitArea->contains(cursorX, cursorY)) return nullptr;
    dragging = true;
    return report(GUI_EVENT_PRESS);
}

// The thumb's centre jumps to the cursor on the first move, as the press keeps no grab offset.
ZS_GUI_EVENT* ZC_GUI_SIMPLE_SLIDER::onMove() {
    clearEvent();
    if (!dragging) return nullptr;
    setThumbX(static_cast<int>(cursorX));
    return report(GUI_EVENT_DRAG);
}

// Reports a click wherever the cursor is, provided a drag was under way.
ZS_GUI_EVENT* ZC_GUI_SIMPLE_SLIDER::onRelease() {
    clearEvent();
    if (!dragging) return nullptr;
    dragging = false;
    return report(GUI_EVENT_CLICK);
}

// One quad draws both track passes. The second leaves it shortened, so each call has to restore
// the full size first.
void ZC_GUI_SIMPLE_SLIDER::draw() {
    if (track == nullptr) return;
    // The whole track from the empty half.
    track->setSize(trackWidth, trackHeight);
    track->setRegion(0.0f, 0.0f, 0.5f, 1.0f);
    track->draw();
    // The filled half up to the thumb's centre; the pivot, kept at the whole track's centre,
    // makes the shorter quad start at the track's left end.
    ZS_TRANSFORM3 thumbWorld;
    thumb->transform->toWorld(thumbWorld);
    // The share is of the whole track, not of the travel. For a track 200 wide centred at x 400
    // and the thumb at 355 it is 55 / 200 = 0.275, and the fill's u runs from 0.5 to 0.6375.
    const float f = trackWidth > 0.0f ? (thumbWorld.position.x - (trackWorldX() - trackWidth * 0.5f)) / trackWidth : 0.0f;
    track->setSize(trackWidth * f, trackHeight);
    track->setRegion(0.5f, 0.0f, f * 0.5f + 0.5f, 1.0f);
    track->draw();
    thumb->draw();
}

}  // namespace ZEM
