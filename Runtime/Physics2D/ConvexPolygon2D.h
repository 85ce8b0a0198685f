// Runtime/Physics2D/ConvexPolygon2D.h
#pragma once
#include "Runtime/Meshes/Vector2f.h"

namespace Orvex {

// True exactly when the world's polygon set-up would take the points: 3 to 8 of them, at least 3
// left after welding those closer than 0.05, a hull of 3 or more with no vanishing edge, and a
// finite area above single-precision epsilon.
bool ValidateConvexPolygon2D(const Vector2f* points, int count);

} // namespace Orvex
