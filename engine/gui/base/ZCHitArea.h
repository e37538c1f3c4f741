#pragma once
// The shape a widget is hit in: none, a circle about the attached transform's position, or a
// rectangle laid out like the quad drawn on that transform (pivot, rotation and scale). The
// transform is not owned: it is the widget's own or one the widget keeps for that part.
#include "engine/core/geometry/ZS_TRANSFORM3.h"

class ZCHitArea {
public:
    enum Kind : int { NONE = 0, CIRCLE = 1, RECTANGLE = 2 };

    ZCHitArea() = default;
    ZCHitArea(int kind, float first, float second, ZEM::ZS_TRANSFORM3* transform)
        : kind(kind), first(first), second(second), transform(transform) {}

    static ZCHitArea* circle(float radius, ZEM::ZS_TRANSFORM3* transform) {
        return new ZCHitArea(CIRCLE, radius, 0.0f, transform);
    }
    static ZCHitArea* rectangle(float width, float height, ZEM::ZS_TRANSFORM3* transform) {
        return new ZCHitArea(RECTANGLE, width, height, transform);
    }

    // Whether the screen point (x, y) lies strictly inside. A circle ignores the scale and the
    // rotation. A rectangle takes the point into the transform's frame (rotated back, scale
    // undone, plus the pivot) and tests it against 0..width x 0..height, so it covers exactly
    // the pixels of a quad of that size drawn on the transform. No shape or no transform: false.
    bool contains(float x, float y) const;

    void setSize(float width, float height) {
        first = width;
        second = height;
    }

    int kind = NONE;
    float first = 0.0f;   // radius of a circle, width of a rectangle
    float second = 0.0f;  // height of a rectangle
    ZEM::ZS_TRANSFORM3* transform = nullptr;
};
