// Runtime/Camera/Shadows/ShadowCascades.h
#pragma once
// A directional light's map: slices of the view by distance, each with its own orthographic light
// camera fitted closely around the receivers or stably around a sphere, side by side in one map.
#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"

namespace Orvex {

class RenderTexture;

struct ShadowCascade {
    bool enabled = false;
    Matrix4x4f lightToWorld;
    Matrix4x4f view;
    Matrix4x4f projection;
    Matrix4x4f projectionView;
    Matrix4x4f textureMatrix;
    Vector3f sphereCentre;
    float sphereRadius = -1e9f;
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    float orthoNear = 0.0f;
    float orthoFar = 0.0f;
};

constexpr int32_t kMaxShadowCascades = 4;

// The boundaries double in width: fractions (2^i - 1) / (2^count - 1) for two and four.
void CalculateShadowSplits(float nearDistance, float farDistance, int32_t count, float distances[5],
                           float fractions[5]);
// Clears the bit of every cascade a caster cannot reach; disabled cascades keep theirs.
void CalculateCascadeMasks(ShadowCasterList& casters, const ShadowCascade cascades[kMaxShadowCascades], int32_t count,
                           const Quaternionf& lightRotation, const Vector3f& lightDirection,
                           const ShadowCullData& data);

struct DirectionalShadowInput {
    RenderTexture* texture;
    ShadowCasterList* casters;
    const ShadowCasterPartList* parts;
    Quaternionf lightRotation;
    Vector3f lightDirection;
    float bias;
    MinMaxAABB visibleCasterBounds;
    MinMaxAABB receiverBounds;
};

// Fits, masks and draws every cascade; matrices of disabled cascades are the identity.
void RenderDirectionalShadowMap(ShadowCullData& data, const DirectionalShadowInput& input,
                                Matrix4x4f outMatrices[kMaxShadowCascades]);

} // namespace Orvex
