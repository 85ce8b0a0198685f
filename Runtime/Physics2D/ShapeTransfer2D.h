// Runtime/Physics2D/ShapeTransfer2D.h
#pragma once
#include "Runtime/Meshes/Vector2f.h"

#include <cmath>

namespace Orvex {

// Stored vector fields of the 2D shapes carry this type-tree flag.
constexpr uint32_t kShapeVectorMetaFlags = 0x200000;

inline bool IsFinite(const Vector2f& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace Orvex
