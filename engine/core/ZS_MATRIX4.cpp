/*
 * Composes 4x4 matrices for row vectors, with translation in the fourth row. Each new step is
 * multiplied in front of the matrix built so far, so the step added last acts on a point first.
 * The transform and rotation builders extend the current matrix instead of resetting it, which
 * lets a child's transform be added to its parent's.
 */
#include "engine/core/ZS_MATRIX4.h"

#include <cmath>

namespace ZEM {

namespace {

void putInFront(ZS_MATRIX4& target, const ZS_MATRIX4& step) { target.multiply(target, step); }

ZS_MATRIX4 translation(float x, float y, float z) {
    ZS_MATRIX4 t;
    t.m[3][0] = x;
    t.m[3][1] = y;
    t.m[3][2] = z;
    return t;
}

}  // namespace

void ZS_MATRIX4::setIdentity() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
}

// Computes other * this, so a point goes through other first and then this matrix. The local
// product allows out to be either operand, as putInFront needs.
void ZS_MATRIX4::multiply(ZS_MATRIX4& out, const ZS_MATRIX4& other) const {
    ZS_MATRIX4 product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += other.m[r][k] * m[k][c];
            product.m[r][c] = sum;
        }
    out = product;
}

// Angles are in radians. Points turn about z first, then y, then x; a zero angle skips its
// multiplication.
void ZS_MATRIX4::rotateXYZ(float rx, float ry, float rz) {
    if (rx != 0.0f) {
        const float c = std::cos(rx), s = std::sin(rx);
        ZS_MATRIX4 r;
        r.m[1][1] = c;
        r.m[1][2] = s;
        r.m[2][1] = -s;
        r.m[2][2] = c;
        putInFront(*this, r);
    }
    if (ry != 0.0f) {
        const float c = std::cos(ry), s = std::sin(ry);
        ZS_MATRIX4 r;
        r.m[0][0] = c;
        r.m[0][2] = -s;
        r.m[2][0] = s;
        r.m[2][2] = c;
        putInFront(*this, r);
    }
    if (rz != 0.0f) {
        const float c = std::cos(rz), s = std::sin(rz);
        ZS_MATRIX4 r;
        r.m[0][0] = c;
        r.m[0][1] = s;
        r.m[1][0] = -s;
        r.m[1][1] = c;
        putInFront(*this, r);
    }
}

// A point is moved by minus the pivot, scaled, rotated, then translated. With x = 3, pivot 1,
// scale 2, no rotation and position 10, an identity start gives (3 - 1) * 2 + 10 = 14. Reordering
// the calls changes the result.
void ZS_MATRIX4::fromTransform(const ZS_TRANSFORM3& t) {
    putInFront(*this, translation(t.position.x, t.position.y, t.position.z));
    rotateXYZ(t.rotation.x, t.rotation.y, t.rotation.z);
    ZS_MATRIX4 s;
    s.m[0][0] = t.scale.x;
    s.m[1][1] = t.scale.y;
    s.m[2][2] = t.scale.z;
    putInFront(*this, s);
    putInFront(*this, translation(-t.pivot.x, -t.pivot.y, 0.0f));
}

ZS_VECTOR3 ZS_MATRIX4::transformPoint(const ZS_VECTOR3& p) const {
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

}  // namespace ZEM
