#pragma once
// A slider along a straight track between two points in any direction: a minus button at the
// start, a plus button at the end and a thumb between them, each hit in a circle. The value
// runs from the minimum (the thumb a button distance from the minus button) to the maximum (as
// far from the plus button); the buttons move it by one step and dragging the thumb sets it in
// whole steps. The slider is focused while the cursor is near the track (inside an ellipse
// around it), and only then takes hover, presses and its per-frame poll; a held button or
// thumb ends the update walk, so the widgets after the slider get no update while it is held.
#include <cstdint>

#include "engine/core/app/ZCCallback.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/gui/base/ZCHitArea.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"

namespace ZEM {

class ZC_BASESLIDER : public ZC_GUI_OBJECT {
public:
    // Part states.
    enum State : int { IDLE = 0, HOVERED = 1, HELD = 2 };

    // The track from (startX, startY) to (endX, endY), relative to the parent; each end is moved
    // inward by half a frame and the widget goes to the middle of the track.
    ZC_BASESLIDER(int id, float buttonDistanceFactor, float minimum, float maximum, float step, float value,
                  float startX, float startY, float endX, float endY, float frameWidth, float hitRadius);
    ~ZC_BASESLIDER() override;

    ZS_GUI_EVENT* update() override;
    ZS_GUI_EVENT* onRelease() override;
    ZS_GUI_EVENT* onPress() override;
    ZS_GUI_EVENT* onMove() override;

    // The value, held within the range, with the thumb at its place; then the change closure.
    virtual void setValue(float value);
    // The buttons at the track's ends a and b (relative to the widget), then the range again.
    void setEnds(float ax, float ay, float bx, float by);
    // The range, with the pixels per value unit along the track; then the value again.
    void setRange(float minimum, float maximum);

    float buttonDistance = 0.0f;  // from each button's centre to the end of the thumb's travel
    float minimum, maximum, step, value;
    // The track's ends relative to the widget once laid out (the buttons' centres).
    float startX = 0.0f, startY = 0.0f, endX = 0.0f, endY = 0.0f;
    int minusState = IDLE, plusState = IDLE, thumbState = IDLE;
    bool dragging = false;
    float stepVectorX = 0.0f, stepVectorY = 0.0f;  // the direction times the pixels per unit
    float directionX = 0.0f, directionY = 0.0f;    // unit vector from the minus to the plus button
    float originOffsetX = 0.0f, originOffsetY = 0.0f;  // minus button to the minimum's place
    ZCHitArea* minusHit;
    ZCHitArea* plusHit;
    ZCHitArea* thumbHit;
    ZS_TRANSFORM3* minusTransform;  // children of the widget's transform
    ZS_TRANSFORM3* plusTransform;
    ZS_TRANSFORM3* thumbTransform;
    ZCCallback* changeClosure = nullptr;  // owned; a description may give it a script text
    float buttonDistanceFactor;

protected:
    // Lays the track out for frames `frameWidth` wide from the points given at construction:
    // the ends moved inward by half a frame, the widget at their middle, the ends stored
    // relative to it.
    void layOut(float frameWidth);

private:
    bool nearTrack() const;
    // Hover or leave of one part; true when it set a code.
    bool hoverCheck(int& state, const ZCHitArea* hit, float x, float y);
    // The thumb follows the cursor along the track and the value follows the thumb.
    void drag(float cursorX, float cursorY);
    float m_givenStartX, m_givenStartY, m_givenEndX, m_givenEndY;
};

}  // namespace ZEM
