// Game/DemoLevelLayout.h
#pragma once
// Where the demo level's cubes and particle stand, from the cubes' camera: shared by the level's
// writer and the tests that read the program's frames back.

namespace Orvex {

// In the strip below the demo's quads, kCubesDepth in front of the camera.
constexpr float kCubesHeight = -2.1f;
constexpr float kCubesDepth = 5.0f;
constexpr float kCubesSpacing = 1.0f;
// The particle sits between the tall cube and the right one, a square this wide facing the camera.
constexpr float kParticlesX = 0.5f * kCubesSpacing;
constexpr float kParticleSize = 0.3f;

} // namespace Orvex
