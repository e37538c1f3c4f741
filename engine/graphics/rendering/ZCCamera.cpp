/*
 * Turns an eye point and two direction vectors into a row-vector look-at matrix. setup() resets
 * all three for a screen size and ends in updateMatrix(), which rewrites all 16 floats, so a
 * change to eye, forward or up shows in the matrix after the next updateMatrix().
 */
#include "engine/graphics/rendering/ZCCamera.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>

namespace {

using ZEM::ZS_VECTOR3;

static_assert(sizeof(ZEM::ZS_MATRIX4) == 16 * sizeof(float) &&
                  std::is_trivially_copyable_v<ZEM::ZS_MATRIX4>,
              "the camera writes the matrix as 16 row-major floats");

ZS_VECTOR3 cross(const ZS_VECTOR3& a, const ZS_VECTOR3& b) {
    ZS_VECTOR3 r;
    r.x = a.y * b.z - a.z * b.y;
    r.y = a.z * b.x - a.x * b.z;
    r.z = a.x * b.y - a.y * b.x;
    return r;
}

float dot(const ZS_VECTOR3& a, const ZS_VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void normalise(ZS_VECTOR3& v) {
    float length = std::sqrt(dot(v, v));
    // A zero vector stays zero, as when up and forward are parallel, instead of becoming NaN.
    if (length == 0.0f) return;
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

}  // namespace

ZCCamera::ZCCamera(int width, int height) {
    matrix.setIdentity();
    setup(width, height);
}

void ZCCamera::setup(int width, int height) {
    eye.x = width / 2.0f;
    eye.y = height / 2.0f;
    // For height 600 this is 300 / 0.4142, about 724.3.
    eye.z = (height / 2.0f) / std::tan(std::numbers::pi_v<float> / 8.0f);
    forward.x = 0, forward.y = 0, forward.z = 1;
    up.x = 0, up.y = 1, up.z = 0;
    float m[16];
    std::memcpy(m, &matrix, sizeof m);
    m[3] = m[7] = m[11] = 0.0f;
    std::memcpy(&matrix, m, sizeof m);
    updateMatrix();
}

void ZCCamera::updateMatrix() {
    normalise(forward);
    // The operand order fixes the handedness: up (0,1,0) and forward (0,0,1) give right (1,0,0).
    right = cross(up, forward);
    normalise(right);
    up = cross(forward, right);
    normalise(up);
    const float m[16] = {right.x,         up.x,         forward.x,         0.0f,
                         right.y,         up.y,         forward.y,         0.0f,
                         right.z,         up.z,         forward.z,         0.0f,
                         -dot(right, eye), -dot(up, eye), -dot(forward, eye), 1.0f};
    std::memcpy(&matrix, m, sizeof m);
}
