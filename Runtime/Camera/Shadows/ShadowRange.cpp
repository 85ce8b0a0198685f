/*
 * Derives from camera and quality level how far shadows reach, and uses that distance both for the
 * fade values given to shaders and for the range test on boxes. Under stable fit the range is a
 * sphere ahead of the camera, otherwise it is bounded by the far plane of the shadow frustum.
 */
#include "Runtime/Camera/Shadows/ShadowRange.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/QualityLevel.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Sphere.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// Receivers fade out over the last fifth of the range.
constexpr float kFadeFraction = 0.2f;

} // namespace

float GetShadowRange(const Camera& camera) {
    const float distance = GetCurrentQualityLevel().shadowDistance;
    return camera.GetFar() < distance ? camera.GetFar() : distance;
}

float GetShadowSphereOffset(const Camera& camera) {
    return 0.4f * std::clamp(1.0f - camera.GetFieldOfView() / 180.0f, 0.0f, 1.0f);
}

bool CalculateShadowSphere(Camera& camera, Vector3f& centre, float& radius) {
    if (GetCurrentQualityLevel().shadowProjection == 0)
        return false;
    const float range = GetShadowRange(camera);
    const float offset = GetShadowSphereOffset(camera);
    Matrix4x4f cameraToWorld;
    camera.GetCameraToWorldMatrix(cameraToWorld);
    // The camera looks along its local -Z. Centre offset and radius add up to the range: at a 60
    // degree field of view and a range of 150 the centre lies 40 ahead and the radius is 110.
    centre = camera.GetPosition() + cameraToWorld.MultiplyVector3(Vector3f(0.0f, 0.0f, -offset * range));
    radius = (1.0f - offset) * range;
    return true;
}

bool CalculateShadowFadeParams(Camera& camera, float strength, Vector4f& lightShadowData,
                               Vector4f& fadeCentreAndType) {
    const float range = GetShadowRange(camera);
    Vector3f centre = camera.GetPosition();
    float radius = range;
    // Centre and radius are preset because close fit leaves them untouched.
    const bool stable = CalculateShadowSphere(camera, centre, radius);
    lightShadowData.x = 1.0f - strength;
    if (radius > 0.0f) {
        const float fadeLength = kFadeFraction * range;
        lightShadowData.y = camera.GetFar() / range;
        lightShadowData.z = 1.0f / fadeLength;
        // Distance times z plus w runs from 0 to 1 over the fade. With a range and radius of 150,
        // z is 1/30 and w is -4: 120 gives 0 and 150 gives 1.
        lightShadowData.w = -(radius - fadeLength) / fadeLength;
    } else {
        lightShadowData.y = HUGE_VALF;
        lightShadowData.z = 0.0f;
        lightShadowData.w = 1.0f;
    }
    fadeCentreAndType = Vector4f{centre.x, centre.y, centre.z, stable ? 1.0f : 0.0f};
    return stable;
}

bool IsInShadowRange(const ShadowCullData& data, const AABB& box) {
    if (data.useSphere) {
        // A centre inside the sphere settles it without the full box test.
        if (SqrMagnitude(box.m_Center - data.sphereCentre) < data.sphereRadiusSquared)
            return true;
        return IntersectAABBSphere(box, Sphere{data.sphereCentre, data.sphereRadius});
    }
    return IntersectAABBPlanes(box, &data.shadowFrustumPlanes[kPlaneFar], 1);
}

} // namespace Orvex
