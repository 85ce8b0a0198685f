// Runtime/Renderers/SceneCullingParameters.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Plane.h"

#include <cstdint>

namespace Orvex {

class OcclusionQuery;
class OcclusionTome;
class PortalStates;
struct SceneNode;
struct VisibleIndexLists;

// One source of renderers a camera culls: parallel bounds and nodes.
struct CullingSet {
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    int32_t count = 0;
};

enum CullingSetIndex : int32_t {
    kCullStaticRenderers,
    kCullDynamicRenderers,
    kCullSceneIntermediateRenderers,
    kCullCameraIntermediateRenderers,
    kCullTerrainRenderers,
    kCullingSetCount,
};

// What a camera or a light's shadow pass hands the scene culling: frustum planes, layer mask and
// distances, the sets of renderers to test, the LOD levels each group shows, the scene's occlusion
// data and query, and the switches the later culling steps read.
struct SceneCullingParameters {
    static constexpr int32_t kMaxCullingPlanes = 10;
    static constexpr int32_t kLayerCount = 32;
    enum LayerCull : int32_t { kLayerCullNone = 0, kLayerCullPlanar = 1, kLayerCullSpherical = 2 };

    Vector3f lodPosition;
    float lodFieldOfView = 0.0f;
    float lodOrthographicSize = 0.0f;
    float cameraPixelHeight = 0.0f;
    Plane cullingPlanes[kMaxCullingPlanes];
    int32_t cullingPlaneCount = 0;
    uint32_t cullingMask = 0;
    float layerFarCullDistances[kLayerCount] = {};
    int32_t layerCull = kLayerCullNone;
    bool isOrthographic = false;
    // Shadow-caster culling of a directional light.
    Vector3f lightDirection;
    Matrix4x4f worldToClipMatrix;
    Vector3f position;
    CullingSet cullingSets[kCullingSetCount];
    // Per LOD group index, the levels shown (bit i for level i) and the cross-fade; null without groups.
    const uint8_t* lodMasks = nullptr;
    const float* lodFades = nullptr;
    bool useOcclusionCulling = false;
    bool useShadowOcclusionCulling = false;
    // The camera's own results, which shadow-caster culling takes the receivers from.
    const VisibleIndexLists* cameraCullResults = nullptr;
    const OcclusionTome* occlusionData = nullptr;
    const PortalStates* portalStates = nullptr;
    OcclusionQuery* occlusionQuery = nullptr;
    int32_t occlusionQueryFlags = 0;
    bool forwardWithoutDualLightmaps = false;
    bool needsPerObjectLights = false;
    bool cullLights = false;
    int32_t renderingPath = 0;
};

} // namespace Orvex
