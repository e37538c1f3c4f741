#include "engine/core/geometry/ZS_MATRIX4.h"

#include <cmath>

namespace ZEM {

namespace {

void putInFront(ZS_MATRIX4& target, const ZS_MATRIX4& step) { target.multiply(target, step); }

// M = R x M for the rotation by `angle` in the plane of the axes a and b; nothing for 0.
void putRotationInFront(ZS_MATRIX4& target, float angle, int a, int b) {
    if (angle == 0.0f) return;
    const float c = std::cos(angle), s = std::sin(angle);
    ZS_MATRIX4 r;
    r.m[a][a] = c;
    r.m[a][b] = s;
    r.m[b][a] = -s;
    r.m[b][b] = c;
    putInFront(target, r);
}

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

void ZS_MATRIX4::rotateXYZ(float rx, float ry, float rz) {
    // Each rotation for row vectors has c on the diagonal at rows a and b, s at (a, b) and -s at
    // (b, a): about x a = 1, b = 2; about y a = 2, b = 0; about z a = 0, b = 1.
    putRotationInFront(*this, rx, 1, 2);
    putRotationInFront(*this, ry, 2, 0);
    putRotationInFront(*this, rz, 0, 1);
}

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

void ZS_MATRIX4::setFromTransform(const ZS_TRANSFORM3& t) {
    const bool flat = t.rotation.x == 0.0f && t.rotation.y == 0.0f;
    const bool finite = std::isfinite(t.rotation.z) && std::isfinite(t.pivot.x) && std::isfinite(t.pivot.y) &&
                        std::isfinite(t.scale.x) && std::isfinite(t.scale.y) && std::isfinite(t.scale.z) &&
                        std::isfinite(t.position.x) && std::isfinite(t.position.y) && std::isfinite(t.position.z);
    if (!flat || !finite) {
        setIdentity();
        fromTransform(t);
        return;
    }
    // The products of T(-pivot) S Rz T(position) worked out. Every entry keeps the operations
    // the multiplications perform on it in their order; the terms they add that are exact zeros
    // are left out, which changes nothing but the sign of a zero, and the leading "0.0f +" (each
    // product's sum starts at +0) puts that sign back.
    float c = 1.0f, s = 0.0f, ms = 0.0f;
    if (t.rotation.z != 0.0f) {
        c = 0.0f + std::cos(t.rotation.z);
        s = 0.0f + std::sin(t.rotation.z);
        ms = 0.0f + -std::sin(t.rotation.z);
    }
    const float a00 = 0.0f + t.scale.x * c, a01 = 0.0f + t.scale.x * s;
    const float a10 = 0.0f + t.scale.y * ms, a11 = 0.0f + t.scale.y * c;
    const float nx = -t.pivot.x, ny = -t.pivot.y;
    m[0][0] = a00, m[0][1] = a01, m[0][2] = 0.0f, m[0][3] = 0.0f;
    m[1][0] = a10, m[1][1] = a11, m[1][2] = 0.0f, m[1][3] = 0.0f;
    m[2][0] = 0.0f, m[2][1] = 0.0f, m[2][2] = 0.0f + t.scale.z, m[2][3] = 0.0f;
    m[3][0] = ((0.0f + nx * a00) + ny * a10) + (0.0f + t.position.x);
    m[3][1] = ((0.0f + nx * a01) + ny * a11) + (0.0f + t.position.y);
    m[3][2] = 0.0f + t.position.z;
    m[3][3] = 1.0f;
}

ZS_VECTOR3 ZS_MATRIX4::transformPoint(const ZS_VECTOR3& p) const {
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

}  // namespace ZEM
