#pragma once
// The two matrix builders the renderer's camera needs, in the row-vector layout of GpuMatrix.
#include "platform/GpuDevice.h"

namespace plat {

// a x b (apply a, then b, to a row vector).
GpuMatrix matrixMultiply(const GpuMatrix& a, const GpuMatrix& b);
// Rotation by roll about z, then pitch about x, then yaw about y.
GpuMatrix matrixYawPitchRoll(float yaw, float pitch, float roll);
// Left-handed perspective: ys = cot(fovY / 2), xs = ys / aspect, depth from zn..zf to 0..1.
GpuMatrix matrixPerspectiveFovLH(float fovY, float aspect, float zn, float zf);

}  // namespace plat
