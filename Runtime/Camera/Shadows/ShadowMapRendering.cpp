/*
 * Takes one light from its shadow settings to a filled shadow map. RenderShadowMaps first writes
 * the resolution shift and the cascade splits into the shared ShadowCullData, then acquires a
 * pooled texture whose size depends on them, then culls and gathers the casters, and last hands
 * over to the directional, cube or spot path. The spot and cube paths set the device matrices and
 * shader values themselves before they draw. A texture that turns out not to be needed goes back
 * to the pool here; one that is returned is the caller's to release.
 */
#include "Runtime/Camera/Shadows/ShadowMapRendering.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/QualityLevel.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ShadowCascades.h"
#include "Runtime/Camera/Shadows/ShadowCasterDrawing.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowMapSize.h"
#include "Runtime/Camera/Shadows/ShadowShaderValues.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/RendererScene.h"

#include <cmath>

namespace Orvex {

namespace {

constexpr int32_t kReadWriteLinear = 1;
constexpr int32_t kShadowMapFilterPoint = 0;
constexpr int32_t kShadowMapFilterBilinear = 1;
constexpr size_t kReservedCasters = 64;
constexpr float kUnusedSplitGrowth = 1.1f;
constexpr float kSpotNearFraction = 0.04f;
constexpr int32_t kSoftShadows = 2;

// Rows of the view rotation of each cube face: +X, -X, +Y, -Y, +Z, -Z.
const Vector3f kCubeFaceRows[6][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

// An orthographic camera, and every light that is not directional, gets a single split from the
// near plane to shadowRange, so shadowRange has to be set before this runs.
void SetupSplits(ShadowCullData& data, int32_t lightType) {
    const Camera& camera = *data.camera;
    if (lightType == kLightDirectional && !camera.GetOrthographic()) {
        // Without screen-space shadows a directional light gets one cascade, whatever the quality
        // level asks for.
        const int32_t count = GetGfxDeviceCaps().hasScreenSpaceShadows ? GetCurrentQualityLevel().shadowCascades : 1;
        CalculateShadowSplits(camera.GetNear(), data.shadowRange, count, data.splitDistances, data.splitFractions);
        // Slots past the last cascade go on growing by a tenth each, which keeps the table
        // ascending: with two cascades ending at 50, entries 3 and 4 become 55 and 60.5.
        for (int32_t i = count + 1; i <= kMaxShadowCascades; ++i) {
            data.splitDistances[i] = kUnusedSplitGrowth * data.splitDistances[i - 1];
            data.splitFractions[i] = kUnusedSplitGrowth * data.splitFractions[i - 1];
        }
        data.splitCount = count;
    } else {
        data.splitDistances[0] = camera.GetNear();
        data.splitDistances[1] = data.shadowRange;
        data.splitFractions[0] = 0.0f;
        data.splitFractions[1] = 1.0f;
        data.splitCount = 1;
    }
    // Wipes the spheres of the light handled before. No distance is less than minus infinity, so
    // under such a test an unset sphere contains no point.
    for (Vector4f& sphere : data.splitSpheres)
        sphere = Vector4f{0, 0, 0, -HUGE_VALF};
}

// The pooled map for the light, made on the device; null when the light gets none.
RenderTexture* AcquireShadowMap(const ShadowCullData& data, const ActiveLight& active) {
    const Light& light = *active.light;
    const int32_t type = light.GetType();
    const bool cube = type == kLightPoint;
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    if (cube && !caps.hasRenderToCubemap)
        return nullptr;
    const int32_t size =
        CalculateShadowMapSize(type, data.viewportWidth, data.viewportHeight, active.screenRect, data.resolutionShift);
    int32_t width = size;
    // Two cascades get a map twice as wide as it is high, for example 2048 by 1024; any other
    // count gets a square one.
    int32_t height = type == kLightDirectional && data.splitCount == 2 ? size / 2 : size;
    const int32_t format = ChooseShadowMapFormat(type);
    // May shrink both edges, so from here on width and height, not size, describe the map.
    if (!FitShadowMapToBudget(width, height, format, cube,
                              CalculateShadowMapBudget(caps.videoMemoryMB, GetUsedVideoMemory())))
        return nullptr;
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* texture =
        pool != nullptr ? pool->GetTemporary(width, height, kShadowMapDepthBuffer, format,
                                             cube ? uint32_t(TemporaryRenderTexturePool::kCube) : 0u, kReadWriteLinear, 1)
                        : nullptr;
    if (texture == nullptr)
        return nullptr;
    // Bilinear filtering is kept to the native format, where the hardware compares before it
    // filters. Blending raw depths would give values that belong to no surface.
    const bool filtered = format == kShadowMapShadowmap && !caps.noNativeShadowMapFiltering &&
                          (caps.hasScreenSpaceShadows || light.GetShadows().m_Type == kSoftShadows);
    texture->GetSettings().m_FilterMode = filtered ? kShadowMapFilterBilinear : kShadowMapFilterPoint;
    texture->ApplySettings();
    // A pooled texture may already exist on the device. When creation fails it still has to go
    // back to the pool, which cannot be null here because it supplied the texture.
    if (!texture->IsCreated() && !texture->Create()) {
        pool->ReleaseTemporary(texture);
        return nullptr;
    }
    return texture;
}

void SetLightCamera(const Matrix4x4f& projection, const Matrix4x4f& view) {
    GfxDevice& device = GetGfxDevice();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
}

struct CasterSet {
    ShadowCasterList casters;
    ShadowCasterPartList parts;
};

void RenderSpotPass(const ShadowCullData& data, const Light& light, const Transform& transform, RenderTexture& texture,
                    const CasterSet& set, Matrix4x4f& out) {
    RenderTexture::SetActive(&texture, 0, -1, 0);
    ClearShadowMapTarget();
    Matrix4x4f view;
    // The light looks along its local +Z while the projection expects the view to look along -Z,
    // hence the flip.
    view.SetScale(Vector3f(1, 1, -1));
    view.MultiplyBy(transform.GetWorldToLocalMatrixNoScale());
    const float range = light.GetRange();
    // Tied to the range, so far over near is 25 for every spot light: a range of 10 gives a near
    // plane of 0.4.
    const float nearPlane = kSpotNearFraction * range;
    Matrix4x4f projection;
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), nearPlane, range);
    SetLightCamera(projection, view);
    SetShadowBuiltinVector("orvex_LightShadowBias", light.GetShadows().m_Bias, 0, 0, 0);
    // Applied to a point from right to left: world to light view, view to clip space, clip space
    // to the 0 to 1 texture space.
    out = GetShadowTextureSpaceBias();
    out.MultiplyBy(projection);
    out.MultiplyBy(view);
    SetShadowGlobalVector(GetShadowProjectionParamsID(), 0, nearPlane, range, 0);
    RenderShadowCasters(0, set.casters, set.parts, data);
}

// Draws the casters once for each face, all from the light's position. The set is not const
// because each face rewrites the cascade masks.
void RenderCubePasses(const ShadowCullData& data, const Light& light, const Vector3f& position,
                      RenderTexture& texture, CasterSet& set) {
    const float range = light.GetRange();
    SetShadowBuiltinVector("_LightPositionRange", position.x, position.y, position.z, 1.0f / range);
    // At most 0.01, and less for short ranges: a range of 0.5 gives 0.005. The far plane lies one
    // percent beyond the range so that casters right at the limit are not clipped.
    const float nearPlane = std::min(0.01f, 0.01f * range);
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, nearPlane, 1.01f * range);
    for (int32_t face = 0; face < 6; ++face) {
        RenderTexture::SetActive(&texture, 0, face, 0);
        ClearShadowMapTarget();
        Matrix4x4f view;
        view.SetBasisTransposed(kCubeFaceRows[face][0], kCubeFaceRows[face][1], kCubeFaceRows[face][2]);
        view.Translate(-position);
        SetLightCamera(projection, view);
        // The range, not the far plane: the receivers compare distances over it.
        SetShadowGlobalVector(GetShadowProjectionParamsID(), 0, nearPlane, range, 0);
        Matrix4x4f projectionView = projection;
        projectionView.MultiplyBy(view);
        Plane planes[kPlaneCount];
        ExtractProjectionPlanes(projectionView, planes);
        // The cascade mask serves as a per-face flag here, bit 0 going with the cascade 0 passed
        // to RenderShadowCasters. 0xF selects the first four planes, the sides of the face's
        // pyramid; near and far are not tested. Casters that miss must be written as 0 too, or
        // they would keep the result of the face before.
        for (ShadowCaster& caster : set.casters)
            caster.cascadeMask = IntersectAABBPlanesMasked(*caster.worldBounds, planes, 0xF) ? 1 : 0;
        RenderShadowCasters(0, set.casters, set.parts, data);
    }
}

// The light's casters, counted visible; false when there are none.
bool SelectCasters(const ShadowCullData& data, const Light& light, MinMaxAABB& visibleCasterBounds, CasterSet& set) {
    VisibleIndexLists lists;
    CullShadowCasters(light, data, data.sceneParameters->forwardWithoutDualLightmaps, lists);
    // Reported before gathering, so the scene hears of these renderers even when no caster is left
    // in the end.
    GetRendererScene().NotifyVisible(lists);
    set.casters.reserve(kReservedCasters);
    set.parts.reserve(kReservedCasters);
    GatherShadowCasters(light, data, lists, visibleCasterBounds, set.casters, set.parts);
    return !set.casters.empty();
}

} // namespace

// The caller must have set the camera, viewport size and shadowRange in the data. A missing light,
// transform, scene parameters or receiver bounds gives null before the data or the matrices are
// changed.
RenderTexture* RenderShadowMaps(ShadowCullData& data, const ActiveLight& active, const MinMaxAABB& receiverBounds,
                                Matrix4x4f outMatrices[4]) {
    if (receiverBounds.IsEmpty() || active.light == nullptr || data.sceneParameters == nullptr)
        return nullptr;
    const Light& light = *active.light;
    const GameObject* gameObject = light.GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (transform == nullptr)
        return nullptr;
    data.resolutionShift = CalculateShadowResolutionShift(light.GetShadows().m_Resolution);
    SetupSplits(data, light.GetType());
    // Clears only the entries from splitCount on. Of those below, the spot path writes entry 0,
    // while the cube path writes no matrix at all.
    for (int32_t i = data.splitCount; i < kMaxShadowCascades; ++i)
        outMatrices[i].SetZero();
    RenderTexture* texture = AcquireShadowMap(data, active);
    if (texture == nullptr)
        return nullptr;
    CasterSet set;
    MinMaxAABB visibleCasterBounds;
    // The texture is already held at this point, so this exit has to give it back.
    if (!SelectCasters(data, light, visibleCasterBounds, set)) {
        GetTemporaryRenderTexturePool()->ReleaseTemporary(texture);
        return nullptr;
    }
    // There can be casters although the visible bounds stayed empty; the receivers' box then takes
    // their place so that the directional path is not handed an empty one.
    if (visibleCasterBounds.IsEmpty())
        visibleCasterBounds = receiverBounds;
    const Vector3f position = transform->GetPosition();
    const Quaternionf rotation = transform->GetRotation();
    switch (light.GetType()) {
    case kLightDirectional: {
        Matrix4x4f rotationMatrix;
        QuaternionToMatrix4x4(rotation, rotationMatrix);
        // Holds pointers to the local caster set, so it must not be kept beyond the call. The
        // direction is the light's local +Z turned into world space.
        const DirectionalShadowInput input{texture,
                                           &set.casters,
                                           &set.parts,
                                           rotation,
                                           rotationMatrix.MultiplyVector3(Vector3f(0, 0, 1)),
                                           light.GetShadows().m_Bias,
                                           visibleCasterBounds,
                                           receiverBounds};
        RenderDirectionalShadowMap(data, input, outMatrices);
        break;
    }
    case kLightPoint:
        RenderCubePasses(data, light, position, *texture, set);
        break;
    // Spot lights, and any type without a case of its own, are drawn as one perspective map with
    // one matrix.
    default:
        RenderSpotPass(data, light, *transform, *texture, set, outMatrices[0]);
        break;
    }
    return texture;
}

} // namespace Orvex
