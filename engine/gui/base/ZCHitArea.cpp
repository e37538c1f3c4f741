#include "engine/gui/base/ZCHitArea.h"

#include "engine/core/geometry/ZGeometry.h"
#include "engine/gui/base/GuiMechanics.h"

bool ZCHitArea::contains(float x, float y) const {
    if (transform == nullptr) return false;
    ZEM::ZS_TRANSFORM3 world;
    transform->toWorld(world);
    if (kind == CIRCLE) {
        const float px = world.position.x, py = world.position.y, r = first;
        if (x > px + r || x < px - r || y > py + r || y < py - r) return false;
        const float dx = x - px, dy = y - py;
        return r > sqrtFloat(dx * dx + dy * dy);
    }
    if (kind != RECTANGLE) return false;
    // A scale of 0 collapses the quad: nothing to hit.
    if (world.scale.x == 0.0f || world.scale.y == 0.0f) return false;
    // A quad's vertex p lands at position + rotate(scale * (p - pivot)); undo it step by step.
    float u = x, v = y;
    pointToLocal(u, v, *transform);  // rotated back, plus the pivot
    u = (u - world.pivot.x) / world.scale.x + world.pivot.x;
    v = (v - world.pivot.y) / world.scale.y + world.pivot.y;
    return 0.0f < u && u < first && 0.0f < v && v < second;
}
