// Runtime/Camera/ShadowCullData.h
#pragma once
#include "Runtime/Core/Math/FrustumPlanes.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Meshes/Vector4f.h"

#include <cstdint>

namespace Orvex {

class Camera;
class Shader;
struct SceneCullingParameters;

// Everything the shadow code of one cull reads of the camera, filled once per cull; the shadow map
// rendering adds the cascade splits of each shadowed light.
struct ShadowCullData {
    static constexpr int32_t kLayerCount = 32;
    static constexpr int32_t kMaxCascades = 4;
    // Radius of "no sphere": everything is within it.
    static constexpr float kNoSphereRadius = 1e15f;

    Camera* camera = nullptr;
    Matrix4x4f shadowClipToWorld;
    // The camera's world-to-clip matrix, or its plain projection's when its own is custom.
    Matrix4x4f shadowWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f cameraPosition;
    // Unit forward direction, zero when degenerate.
    Vector3f viewDirection;
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    // 0 is no limit.
    float layerCullDistances[kLayerCount] = {};
    bool layerCullSpherical = false;
    // The view axis's distance term: the plane at distance s ahead has distance s + baseDistance.
    float baseDistance = 0.0f;
    // Left, right, bottom, top, near, far; facing inwards.
    Plane cameraFrustumPlanes[kPlaneCount];
    // The same with the far plane at the shadow range.
    Plane shadowFrustumPlanes[kPlaneCount];
    Vector3f sphereCentre;
    float sphereRadius = kNoSphereRadius;
    float sphereRadiusSquared = kNoSphereRadius * kNoSphereRadius;
    bool useSphere = false;
    // Up to where shadows are cast and received: min(far clip, shadow distance).
    float shadowRange = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    float shadowRangeRatio = 0.0f;
    const SceneCullingParameters* sceneParameters = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = 0;
    bool hasReplacementTag = false;
    int32_t splitCount = 1;
    float splitDistances[kMaxCascades + 1] = {};
    float splitFractions[kMaxCascades + 1] = {};
    // Centre and squared radius of each cascade.
    Vector4f splitSpheres[kMaxCascades];
    // 3 minus the light's shadow resolution.
    int32_t resolutionShift = 0;
};

// The replacement rendering of the current cull.
struct ShadowReplacement {
    Shader* shader = nullptr;
    int32_t tagID = 0;
    bool hasTag = false;
};

// Fills the record from the camera as it is now.
void SetupShadowCullData(Camera& camera, const Vector3f& cameraPosition, const ShadowReplacement& replacement,
                         const SceneCullingParameters* sceneParameters, ShadowCullData& out);

} // namespace Orvex
