/*
 * Keeps a slider's value and its thumb's place in step along a straight track. Layout is a chain
 * in which layOut fixes the ends, setEnds the direction, setRange the pixels per unit and setValue
 * the thumb, so a change at one stage recomputes those after it. Input comes through the event
 * slots or the per-frame update, and both work on the same three part states. During a drag the
 * value is read from the thumb; on release setValue puts the thumb back at the value's own place.
 */
#include "engine/gui/widgets/ZC_BASESLIDER.h"

#include <cmath>
#include <cstdint>

#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

namespace {

float length(float x, float y) { return sqrtFloat(x * x + y * y); }

// The unit vector of (x, y); the vector itself when it has no length.
void unit(float& x, float& y) {
    const float l = length(x, y);
    if (l > 0.0f) {
        x /= l;
        y /= l;
    }
}

ZS_TRANSFORM3 worldOf(const ZS_TRANSFORM3& transform) {
    ZS_TRANSFORM3 world;
    transform.toWorld(world);
    return world;
}

bool inputCursor(float& x, float& y) { return readGuiCursor(x, y); }

}  // namespace

ZC_BASESLIDER::ZC_BASESLIDER(int id, float factor, float minimumValue, float maximumValue, float stepValue,
                             float initialValue, float sx, float sy, float ex, float ey, float frameWidth,
                             float hitRadius)
    : ZC_GUI_OBJECT(id), minimum(minimumValue), maximum(maximumValue), step(stepValue), value(initialValue),
      minusTransform(new ZS_TRANSFORM3()), plusTransform(new ZS_TRANSFORM3()), thumbTransform(new ZS_TRANSFORM3()),
      buttonDistanceFactor(factor), m_givenStartX(sx), m_givenStartY(sy), m_givenEndX(ex), m_givenEndY(ey) {
    // The parts and their hit circles must exist before layOut, which ends in setValue and writes
    // their positions. The change closure is still null at that point, so construction reports no
    // change.
    for (ZS_TRANSFORM3* part : {minusTransform, plusTransform, thumbTransform}) part->parent = transform;
    minusHit = ZCHitArea::circle(hitRadius, minusTransform);
    plusHit = ZCHitArea::circle(hitRadius, plusTransform);
    thumbHit = ZCHitArea::circle(hitRadius, thumbTransform);
    layOut(frameWidth);
}

ZC_BASESLIDER::~ZC_BASESLIDER() {
    delete minusHit;
    delete plusHit;
    delete thumbHit;
    delete minusTransform;
    delete plusTransform;
    delete thumbTransform;
    delete changeClosure;
}

// For points (0, 0) and (200, 0) and a frame 20 wide, the ends move in to x 10 and 190, the widget
// goes to 100 and the stored ends are -90 and 90. A distance factor of 1.5 gives a button distance
// of 30.
void ZC_BASESLIDER::layOut(float frameWidth) {
    float dx = m_givenEndX - m_givenStartX, dy = m_givenEndY - m_givenStartY;
    unit(dx, dy);
    const float half = frameWidth / 2.0f;
    const float ax = m_givenStartX + dx * half, ay = m_givenStartY + dy * half;
    const float bx = m_givenEndX - dx * half, by = m_givenEndY - dy * half;
    const float mx = (ax + bx) / 2.0f, my = (ay + by) / 2.0f;
    transform->position.x = mx;
    transform->position.y = my;
    buttonDistance = std::trunc(buttonDistanceFactor * frameWidth);
    startX = ax - mx;
    startY = ay - my;
    endX = bx - mx;
    endY = by - my;
    setEnds(startX, startY, endX, endY);
}

void ZC_BASESLIDER::setEnds(float ax, float ay, float bx, float by) {
    minusTransform->position = {ax, ay, 0.0f};
    plusTransform->position = {bx, by, 0.0f};
    directionX = bx - ax;
    directionY = by - ay;
    unit(directionX, directionY);
    setRange(minimum, maximum);
}

void ZC_BASESLIDER::setRange(float low, float high) {
    minimum = low;
    maximum = high;
    const float span = length(plusTransform->position.x - minusTransform->position.x,
                              plusTransform->position.y - minusTransform->position.y);
    // Equal limits give 0 instead of a division by zero, which keeps the thumb at the minimum's
    // place. With a span of 180, a button distance of 30 and a range of 0 to 10, 120 px remain for
    // travel, or 12 px per unit.
    const float pixelsPerUnit = low == high ? 0.0f : (span - 2.0f * buttonDistance) / std::fabs(high - low);
    originOffsetX = directionX * buttonDistance;
    originOffsetY = directionY * buttonDistance;
    stepVectorX = directionX * pixelsPerUnit;
    stepVectorY = directionY * pixelsPerUnit;
    setValue(value);
}

// The closure runs on every call, even when the value stays the same, and therefore also after
// setRange and setEnds. The minimum is checked last, so it wins if the limits are reversed.
void ZC_BASESLIDER::setValue(float v) {
    value = v;
    if (value > maximum) value = maximum;
    if (value < minimum) value = minimum;
    const float along = value - minimum;
    thumbTransform->position = {minusTransform->position.x + originOffsetX + stepVectorX * along,
                                minusTransform->position.y + originOffsetY + stepVectorY * along, 0.0f};
    if (changeClosure != nullptr) ZCCallback::invoke(changeClosure);
}

bool ZC_BASESLIDER::nearTrack() const {
    float cx = 0.0f, cy = 0.0f;
    if (!inputCursor(cx, cy)) return false;
    const ZS_TRANSFORM3 world = worldOf(*transform);
    const float sx = startX + world.position.x, sy = startY + world.position.y;
    const float ex = endX + world.position.x, ey = endY + world.position.y;
    const float track = length(ex - sx, ey - sy);
    // The distances to both ends may add up to at most 5% more than the track. For a track of 180
    // that is 189, which reaches about 28 px to the side at the middle but only 4.5 px beyond
    // either end.
    return length(sx - cx, sy - cy) + length(ex - cx, ey - cy) - track <= 0.05f * track;
}

// A held part matches neither case, so it stays held even when the cursor slips off its circle.
bool ZC_BASESLIDER::hoverCheck(int& state, const ZCHitArea* hit, float x, float y) {
    if (state == IDLE && hit->contains(x, y)) {
        event.code = GUI_EVENT_HOVER;
        state = HOVERED;
        return true;
    }
    if (state == HOVERED && !hit->contains(x, y)) {
        event.code = GUI_EVENT_LEAVE;
        state = IDLE;
        dragging = false;
        return true;
    }
    return false;
}

void ZC_BASESLIDER::drag(float cx, float cy) {
    event.code = GUI_EVENT_CHANGED;
    const ZS_TRANSFORM3 minusWorld = worldOf(*minusTransform);
    const float px = cx - minusWorld.position.x, py = cy - minusWorld.position.y;
    const float sx = plusTransform->position.x - minusTransform->position.x;
    const float sy = plusTransform->position.y - minusTransform->position.y;
    const float pLength = length(px, py), sLength = length(sx, sy);
    // The cursor's offset from the minus button is projected onto the track, so movement across
    // the track has no effect. A cursor behind the minus button counts as 0.
    float projection = pLength > 0.0f && sLength > 0.0f ? (px * sx + py * sy) / sLength : 0.0f;
    if (projection < 0.0f) projection = 0.0f;
    ZS_VECTOR3& thumb = thumbTransform->position;
    thumb = {minusTransform->position.x + directionX * projection,
             minusTransform->position.y + directionY * projection, 0.0f};

    // A track with no room per unit (equal ends of the range, or no length) has only the
    // minimum; nothing is divided by its zero length.
    const float stepLength = length(stepVectorX, stepVectorY);
    float v = minimum;
    if (stepLength > 0.0f) {
        // With 12 px per unit, a button distance of 30, a minimum of 0 and a step of 2, a
        // projection of 97 leaves 67 px, which floors to 5 and then snaps to 4. The snap is to
        // multiples of the step counted from zero, not from the minimum.
        const float t = length(thumb.x - minusTransform->position.x, thumb.y - minusTransform->position.y) -
                        buttonDistance;
        v = std::floor(t / stepLength) + minimum;
        // Held to the range before the whole-number snap below, which the checks after it
        // would do anyway.
        if (!(v <= maximum)) v = maximum;
        if (!(v >= minimum)) v = minimum;
        // Whole steps: a step below 1 has no whole part to snap to, and numbers beyond the
        // 64-bit integers are whole already.
        constexpr float kWholeLimit = 9.0e18f;
        if (std::fabs(step) >= 1.0f && std::fabs(step) < kWholeLimit && std::fabs(v) < kWholeLimit)
            v -= static_cast<float>(static_cast<std::int64_t>(v) % static_cast<std::int64_t>(step));
    }
    // Within one step of a limit, the value and the thumb both go to that limit. With a positive
    // step this also stops the thumb at the end of its travel when the cursor goes further.
    if (v > maximum - step) {
        v = maximum;
        thumb = {plusTransform->position.x - originOffsetX, plusTransform->position.y - originOffsetY, 0.0f};
    } else if (v < minimum + step) {
        v = minimum;
        thumb = {minusTransform->position.x + originOffsetX, minusTransform->position.y + originOffsetY, 0.0f};
    }
    // Written directly, so the change closure does not run during the drag; the setValue call at
    // its end runs it.
    value = v;
}

ZS_GUI_EVENT* ZC_BASESLIDER::onMove() {
    clearEvent();
    focused = nearTrack();
    if (focused) {
        if (!hoverCheck(minusState, minusHit, cursorX, cursorY) && !hoverCheck(plusState, plusHit, cursorX, cursorY) &&
            !hoverCheck(thumbState, thumbHit, cursorX, cursorY) && thumbState == HELD && dragging)
            drag(cursorX, cursorY);
    } else if (thumbState == HELD) {
        // Leaving the track's surroundings ends a thumb drag without a release, and setValue moves
        // the thumb to the place of the last value.
        dragging = false;
        thumbState = HOVERED;
        setValue(value);
        event.code = GUI_EVENT_CHANGED;
    }
    return reported();
}

ZS_GUI_EVENT* ZC_BASESLIDER::onPress() {
    if (leftButtonIs(KEY_PRESSED)) {
        // Each part's hover as the press's place says: the move walk may have ended before
        // this slider in the step the pointer came.
        focused = nearTrack();
        if (focused) {
            hoverCheck(minusState, minusHit, cursorX, cursorY);
            hoverCheck(plusState, plusHit, cursorX, cursorY);
            hoverCheck(thumbState, thumbHit, cursorX, cursorY);
        }
    }
    // Drops the hover or leave codes set just above, so that a press reports only itself.
    clearEvent();
    if (focused && leftButtonIs(KEY_PRESSED)) {
        for (int* state : {&minusState, &plusState, &thumbState}) {
            // Only the first hovered part is taken, in the order minus, plus, thumb, so
            // overlapping circles never hold two parts through one press.
            if (*state != HOVERED) continue;
            *state = HELD;
            event.code = GUI_EVENT_PRESS;
            dragging = true;
            break;
        }
    }
    ZCCallback::invoke(pressClosure);
    return reported();
}

ZS_GUI_EVENT* ZC_BASESLIDER::onRelease() {
    clearEvent();
    if (leftButtonIs(KEY_RELEASED)) {
        int* held = nullptr;
        if (minusState == HELD) {
            held = &minusState;
            // Stepping past a limit is harmless because setValue holds the result: at a maximum of
            // 10, a step of 2 leaves 10.
            setValue(value - step);
        } else if (plusState == HELD) {
            held = &plusState;
            setValue(value + step);
        } else if (thumbState == HELD) {
            held = &thumbState;
            setValue(value);
        }
        if (held != nullptr) {
            *held = HOVERED;
            dragging = false;
            event.code = GUI_EVENT_CHANGED;
        }
    }
    ZCCallback::invoke(clickClosure);
    return reported();
}

ZS_GUI_EVENT* ZC_BASESLIDER::update() {
    clearEvent();
    if (!nearTrack()) return nullptr;
    float cx = 0.0f, cy = 0.0f;
    inputCursor(cx, cy);
    const bool released = leftButtonIs(KEY_RELEASED);
    struct Part {
        int& state;
        const ZCHitArea* hit;
        float direction;  // the buttons' step; 0 for the thumb
    };
    Part parts[] = {{minusState, minusHit, -1.0f}, {plusState, plusHit, 1.0f}, {thumbState, thumbHit, 0.0f}};
    for (Part& part : parts) {
        if (part.state == HELD) {
            if (part.direction != 0.0f) {
                // Returns the record even without a code, since a non-null result is what ends the
                // walk while the part is held.
                if (!released) return &event;
                if (part.hit->contains(cx, cy)) {
                    setValue(value + part.direction * step);
                    event.code = GUI_EVENT_CHANGED;
                }
            } else {
                if (dragging) drag(cx, cy);
                if (!released) return &event;
                // Moves the thumb from under the cursor to the exact place of its stepped value
                // and runs the change closure.
                setValue(value);
                event.code = GUI_EVENT_CHANGED;
            }
            dragging = false;
            part.state = HOVERED;
            return &event;
        }
        if (part.state == HOVERED) {
            if (!part.hit->contains(cx, cy)) {
                event.code = GUI_EVENT_LEAVE;
                part.state = IDLE;
                dragging = false;
            } else if (leftButtonIs(KEY_PRESSED)) {
                event.code = GUI_EVENT_PRESS;
                part.state = HELD;
                dragging = true;
                return &event;
            }
        } else if (part.state == IDLE && part.hit->contains(cx, cy)) {
            // Settles overlapping circles: minus takes the hover only while the other two are
            // idle, plus only while the thumb is idle, and the thumb regardless.
            const bool othersIdle = part.direction < 0.0f   ? plusState == IDLE && thumbState == IDLE
                                    : part.direction > 0.0f ? thumbState == IDLE
                                                            : true;
            if (othersIdle) {
                event.code = GUI_EVENT_HOVER;
                part.state = HOVERED;
            }
        }
    }
    return reported();
}

}  // namespace ZEM
