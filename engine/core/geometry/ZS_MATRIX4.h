#pragma once
// A 4x4 float matrix, row-major, for row vectors: a point p becomes p x M and the translation
// sits in the fourth row. Every building step puts the new matrix in front (M = step x M), so
// the step applied last to M is the first one a point meets.
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR3.h"

namespace ZEM {

struct ZS_MATRIX4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};  // m[row][column]

    void setIdentity();
    // out = other x this. `out` may be either operand.
    void multiply(ZS_MATRIX4& out, const ZS_MATRIX4& other) const;
    // For each angle that is not 0, in the order x, y, z: M = R x M, with the rotation about that
    // axis for row vectors (about z: rows (c s 0), (-s c 0), (0 0 1)).
    void rotateXYZ(float rx, float ry, float rz);
    // M = T(-pivot x, -pivot y, 0) x S(scale) x Rz x Ry x Rx x T(position) x M: a point of the
    // drawable has its pivot moved to the origin, is scaled, rotated and moved to the position.
    void fromTransform(const ZS_TRANSFORM3& transform);
    // M = the matrix of `transform` alone: the identity, then fromTransform. A transform turned
    // about z only (the 2D case every drawable uses) is built directly, with the same bits as
    // the four products would give, at a tenth of their cost.
    void setFromTransform(const ZS_TRANSFORM3& transform);
    // p x M with w = 1 (no perspective divide).
    ZS_VECTOR3 transformPoint(const ZS_VECTOR3& p) const;
};

}  // namespace ZEM
