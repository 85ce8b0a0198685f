// Runtime/Renderers/TransformInfo.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>

namespace Orvex {

// A renderer's placement as culling and drawing read it: world matrix, world and local bounds,
// the inverse of its uniform scale and the transform type handed to the device.
struct TransformInfo {
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    float invScale = 1.0f;
    int32_t transformType = 0;

    TransformInfo() { worldMatrix.SetIdentity(); }
};

} // namespace Orvex
