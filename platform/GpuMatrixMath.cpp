/*
 * Composes row-vector transforms: the rotation chains three axis matrices through the shared
 * multiply, while the projection is filled in directly.
 */
#include "platform/GpuMatrixMath.h"

#include <cmath>

namespace plat {

GpuMatrix matrixMultiply(const GpuMatrix& a, const GpuMatrix& b) {
    GpuMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[i * 4 + k] * b.m[k * 4 + j];
            r.m[i * 4 + j] = s;
        }
    return r;
}

GpuMatrix matrixYawPitchRoll(float yaw, float pitch, float roll) {
    float cy = std::cos(yaw), sy = std::sin(yaw);
    float cp = std::cos(pitch), sp = std::sin(pitch);
    float cr = std::cos(roll), sr = std::sin(roll);
    // The 1 on each rotation's own axis is not set below, so it must come from a default
    // GpuMatrix.
    GpuMatrix rz, rx, ry;
    rz.m[0] = cr;  rz.m[1] = sr;  rz.m[4] = -sr; rz.m[5] = cr;
    rx.m[5] = cp;  rx.m[6] = sp;  rx.m[9] = -sp; rx.m[10] = cp;
    ry.m[0] = cy;  ry.m[2] = -sy; ry.m[8] = sy;  ry.m[10] = cy;
    return matrixMultiply(matrixMultiply(rz, rx), ry);
}

GpuMatrix matrixPerspectiveFovLH(float fovY, float aspect, float zn, float zf) {
    float ys = 1.0f / std::tan(fovY / 2.0f);
    float xs = ys / aspect;
    GpuMatrix p;
    p.m[0] = xs;
    p.m[5] = ys;
    // With zn 1 and zf 2 this is 2 and m[14] is -2, so z 2 gives (4 - 2) / 2 = 1.
    p.m[10] = zf / (zf - zn);
    p.m[11] = 1.0f;
    p.m[14] = -zn * zf / (zf - zn);
    p.m[15] = 0.0f;
    return p;
}

}  // namespace plat
