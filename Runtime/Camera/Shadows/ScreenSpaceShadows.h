// Runtime/Camera/Shadows/ScreenSpaceShadows.h
#pragma once
// What shadows collected into a screen-space texture need: the cascade values the collecting
// shader picks from, and the soft-shadow blur of the collected texture.
#include <cstdint>

namespace Orvex {

class RenderTexture;
struct Matrix4x4f;
struct Vector4f;

// The eight blur taps, each used as (x, y, 0, 0).
extern const float kShadowBlurTaps[8][2];

// "_World2Shadow1" to 3, the split distances and spheres into the device's built-ins.
void SetCascadeShaderParams(const Matrix4x4f shadowMatrices[4], const float splitDistances[5],
                            const Vector4f splitSpheres[4]);
// 1 below 640 by 480 pixels of window, else the area's ratio to it, at most 2.
float CalculateShadowBlurScreenFactor(float windowWidth, float windowHeight);
// The blur materials, kept for the process once made, destroyed.
void CleanupShadowBlurMaterials();
// A new temporary texture the caller owns with the source blurred into it, the source given back
// to the pool; without a blur shader the source itself, untouched.
RenderTexture* BlurScreenSpaceShadows(RenderTexture* source, float farClip, float softness, float softnessFade);

} // namespace Orvex
