// Runtime/NavMesh/Carving/CarvingObstacle.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

namespace Orvex {

// What carving needs of an obstacle component, which lives in the area above it.
class CarvingObstacle {
public:
    virtual ~CarvingObstacle() = default;
    // Marked, or moved, turned or scaled beyond its threshold since its shape was last taken.
    virtual bool NeedsCarveUpdate() const = 0;
    // The box to cut (local-to-world matrix and half size); records the pose it was taken at.
    virtual void GetCarveShape(Matrix4x4f& transform, Vector3f& halfSize) = 0;
    // Where carving keeps its record; -1 when it keeps none.
    virtual void SetCarvingHandle(int32_t handle) = 0;
};

} // namespace Orvex
