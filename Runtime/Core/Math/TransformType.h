// Runtime/Core/Math/TransformType.h
#pragma once
#include <cstdint>

namespace Orvex {

struct Matrix4x4f;

// How the device must treat a world matrix, judged from the lengths of its three axis columns:
// 0 without scale (scale 1), 1 with a uniform scale (scale = the shortest axis), 2 with a
// non-uniform one (scale 1). Mirroring is not detected.
int32_t ComputeTransformType(const Matrix4x4f& matrix, float& outUniformScale, float tolerance);

} // namespace Orvex
