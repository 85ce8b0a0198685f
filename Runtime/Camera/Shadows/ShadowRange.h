// Runtime/Camera/Shadows/ShadowRange.h
#pragma once
// How far shadows reach for a camera: the stable-fit sphere, the fade the receiving shaders get
// and whether a box lies within the range.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Meshes/Vector4f.h"

namespace Orvex {

class Camera;
struct AABB;
struct ShadowCullData;

// min(far clip, the quality level's shadow distance).
float GetShadowRange(const Camera& camera);
// 0.4 × clamp(1 − field of view / 180, 0, 1): how far ahead of the camera the sphere sits.
float GetShadowSphereOffset(const Camera& camera);
// Under stable fit, the sphere around the shadowed part of the view; under close fit false with
// centre and radius left as they were.
bool CalculateShadowSphere(Camera& camera, Vector3f& centre, float& radius);
// (1 − strength, far / range, fade scale, fade offset) and (fade centre, 1 under stable fit);
// true under stable fit.
bool CalculateShadowFadeParams(Camera& camera, float strength, Vector4f& lightShadowData,
                               Vector4f& fadeCentreAndType);
bool IsInShadowRange(const ShadowCullData& data, const AABB& box);

} // namespace Orvex
