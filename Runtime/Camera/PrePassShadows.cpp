/*
 * Draws one light's shadow map on request of the pre-pass and leaves the device ready to draw that
 * light into the light buffer. RenderPrePassLightShadows turns away lights that need no shadows,
 * sets keywords and device state, and hands over to RenderShadowTexture, which renders the map,
 * publishes the shader values and binds the result. Directional lights take one more step through
 * CollectShadows, which swaps the cascade map for a screen-sized texture. Keywords are global
 * state, so the exits that return no texture reset them. The saved view and projection come back
 * last, since the shadow drawing replaces them.
 */
#include "Runtime/Camera/PrePassShadows.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/BuiltinMaterial.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/PrePassLighting.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ForwardShadows.h"
#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowMapRendering.h"
#include "Runtime/Camera/Shadows/ShadowShaderValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <limits>

namespace Orvex {

namespace {

// Lies inside the -1 to 100 depth range that the collecting pass gives its orthographic
// projection, so the quad is not clipped.
constexpr float kCollectQuadDepth = 0.1f;

// An empty box still has its minimum at +infinity and its maximum at -infinity, as nothing has
// been added to it. Either corner in that state counts as no receivers, and the light then skips
// its shadow map.
bool HasReceivers(const MinMaxAABB& bounds) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return !(bounds.m_Min.x == inf && bounds.m_Min.y == inf && bounds.m_Min.z == inf) &&
           !(bounds.m_Max.x == -inf && bounds.m_Max.y == -inf && bounds.m_Max.z == -inf);
}

int32_t g_CollectMaterial = 0;

Material* GetCollectMaterial() {
    return ResolveBuiltinMaterial(g_CollectMaterial, "Hidden/Internal-PrePassCollectShadows",
                                  "Internal-PrePassCollectShadows.shader");
}

// The cascades looked up per pixel into a screen-sized texture, the far-plane ray of each corner
// passed as its normal so the shader can rebuild positions from depth. Null without the shader.
RenderTexture* CollectShadows(RenderLoop& loop, RenderTexture& shadowMap, int32_t shadowType) {
    // On success this function releases the shadow map and the caller owns the returned texture.
    // On null the map is untouched and the caller must still release it.
    Material* material = GetCollectMaterial();
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (material == nullptr || pool == nullptr)
        return nullptr;
    // Set before SetPass for the collecting draw, then set again at the end with the last two
    // flags on for the light's own draw.
    SetShadowKeywords(kLightDirectional, shadowType, false, false);
    RenderTexture* collected = pool->GetTemporary(-1, -1, 0, 0, 0, 1, 1);
    if (collected == nullptr)
        return nullptr;
    RenderTexture::SetActive(collected, 0, -1, 0);
    GfxDevice& device = GetGfxDevice();
    device.Clear(GfxDevice::kClearColor, ColorRGBAf(1.0f, 0.0f, 1.0f, 0.0f), 1.0f, 0);
    LoadFullViewportOrtho(device, -1.0f, 100.0f);
    material->SetTexture(GetShadowMapTexturePropertyID(), &shadowMap);
    material->SetPass(0, material->GetShader()->GetActiveSubShaderIndex());
    Camera& camera = loop.GetCamera();
    const float far = camera.GetProjectionFar();
    const Transform* transform =
        camera.GetGameObject() != nullptr ? camera.GetGameObject()->GetTransformComponent() : nullptr;
    Matrix4x4f worldToCamera;
    worldToCamera.SetIdentity();
    if (transform != nullptr)
        worldToCamera = transform->GetWorldToLocalMatrixNoScale();
    // Corners serve both as texture coordinates and as positions, because the projection spans the
    // full viewport.
    const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    device.ImmediateBegin(kPrimitiveQuads);
    for (const auto& corner : corners) {
        // The ray ends on the far plane in camera space and is not normalized, so scaling it by
        // depth over far gives a position. With far at 100, a pixel whose interpolated ray is (0,
        // 0, 100) and whose linear depth is 0.25 lies at (0, 0, 25).
        const Vector3f ray =
            worldToCamera.MultiplyPoint3(camera.ViewportToWorldPoint(Vector3f(corner[0], corner[1], far)));
        device.ImmediateTexCoord(0, corner[0], corner[1], 0.0f);
        device.ImmediateNormal(ray.x, ray.y, ray.z);
        device.ImmediateVertex(corner[0], corner[1], kCollectQuadDepth);
    }
    device.ImmediateEnd();
    // The quad samples the map, so it goes back to the pool only after the draw has ended.
    pool->ReleaseTemporary(&shadowMap);
    SetShadowKeywords(kLightDirectional, shadowType, true, true);
    return collected;
}

RenderTexture* RenderShadowTexture(PrePassLightState& state, const ActiveLight& active, int32_t shadowType) {
    const Light& light = *active.light;
    Matrix4x4f matrices[4];
    RenderTexture* map = RenderShadowMaps(*state.shadowCullData, active, state.receiverBounds, matrices);
    if (map == nullptr) {
        ResetShadowKeywords();
        return nullptr;
    }
    const ShadowSettings& settings = light.GetShadows();
    // The first component is the light left in full shadow: a strength of 0.8 gives 0.2, which the
    // lighting shader returns for a shadowed point, against 1.0 for a lit one.
    SetShadowBuiltinVector("_LightShadowData", 1.0f - settings.m_Strength, 0.0f, 0.0f, 0.0f);
    // A point light's cube is looked up by direction and distance, so it has no matrix to pass.
    if (light.GetType() != kLightPoint)
        SetShadowBuiltinMatrix("_World2Shadow", matrices[0]);
    RenderTexture* texture = map;
    if (light.GetType() == kLightDirectional) {
        SetCascadeShaderParams(matrices, state.shadowCullData->splitDistances, state.shadowCullData->splitSpheres);
        texture = CollectShadows(state.loop, *map, shadowType);
        if (texture == nullptr) {
            // No collect shader: the light draws unshadowed rather than with a map it cannot read.
            if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
                pool->ReleaseTemporary(map);
            ResetShadowKeywords();
            return nullptr;
        }
        // Type 2 is the soft type. The blur's result replaces the collected texture, so everything
        // below must use the variable and not the earlier pointer.
        if (shadowType == 2 && AreSoftShadowsEnabled())
            texture = BlurScreenSpaceShadows(texture, state.loop.GetCamera().GetProjectionFar(), settings.m_Softness,
                                             settings.m_SoftnessFade);
    }
    SetShadowOffsets(*texture);
    state.lightingMaterial.SetTexture(GetShadowMapTexturePropertyID(), texture);
    // Rendering the shadows changed the active target. The light buffer's colour is bound again
    // with the main target's depth, so the light is drawn against the scene's depth.
    RenderSurfaceHandle color = state.lightBuffer->GetColorSurface();
    RenderTexture::SetActiveSurfaces(1, &color, state.mainTarget.GetDepthSurface(), state.lightBuffer, 0, -1, 0);
    return texture;
}

} // namespace

void CleanupPrePassCollectMaterial() {
    DestroyBuiltinMaterial(g_CollectMaterial);
}

int32_t GetPrePassShadowType(int32_t lightShadowType, int32_t qualityShadows) {
    // Quality 1 lowers soft to hard (2 becomes 1) but leaves 0 at 0, so a light without shadows
    // gains none. Quality 0 is handled by RenderPrePassLightShadows before it asks.
    return qualityShadows == 1 && lightShadowType != 0 ? 1 : lightShadowType;
}

RenderTexture* RenderPrePassLightShadows(PrePassLightState& state, const ActiveLight& active) {
    const Light& light = *active.light;
    // RenderShadowTexture dereferences the cull data unchecked, so the null test has to stay ahead
    // of it.
    if (active.shadowedLight == nullptr || !HasReceivers(state.receiverBounds) || state.qualityShadows == 0 ||
        state.shadowCullData == nullptr) {
        ResetShadowKeywords();
        return nullptr;
    }
    const int32_t shadowType = GetPrePassShadowType(light.GetShadows().m_Type, state.qualityShadows);
    GfxDevice& device = GetGfxDevice();
    SetShadowKeywords(light.GetType(), shadowType, false, true);
    device.SetViewMatrix(state.loop.GetViewMatrix());
    device.SetStencilState(state.disabledStencil, 0);
    device.MarkTargetContentsNeeded();
    RenderTexture* texture = RenderShadowTexture(state, active, shadowType);
    // Runs whether or not a texture came back, because a failed attempt may already have changed
    // the matrices.
    device.SetProjectionMatrix(state.savedProjection);
    device.SetViewMatrix(state.savedView);
    SetCameraWorldClipPlanes(device);
    return texture;
}

} // namespace Orvex
