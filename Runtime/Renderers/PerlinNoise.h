// Runtime/Renderers/PerlinNoise.h
#pragma once

namespace Orvex {

// Two-dimensional improved gradient noise in the plane z = 0, mirrored about both axes; about -1
// to 1, and 0 at every lattice point.
float PerlinNoise(float x, float y);

} // namespace Orvex
