#pragma once
// A 2D camera: a left-handed look-at from straight in front of the design screen, at the
// distance where a vertical field of view of pi/4 spans exactly the screen's height, so the
// plane z = 0 shows one unit as one pixel. The renderer hands its matrix to the device as the
// world transform of every draw (vertices arrive already in world space).
#include "engine/core/geometry/ZS_MATRIX4.h"
#include "engine/core/geometry/ZS_VECTOR3.h"

class ZCCamera {
public:
    ZCCamera(int width, int height);

    // Eye at the screen's centre, (height / 2) / tan(pi / 8) in front of it, looking along +z.
    void setup(int width, int height);
    // Rebuilds the look-at matrix from eye, forward and up (right and up re-orthogonalised).
    void updateMatrix();

    ZEM::ZS_MATRIX4 matrix;
    ZEM::ZS_VECTOR3 eye;
    ZEM::ZS_VECTOR3 forward;
    ZEM::ZS_VECTOR3 up;
    ZEM::ZS_VECTOR3 right;
};
