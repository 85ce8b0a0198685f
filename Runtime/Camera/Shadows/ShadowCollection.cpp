/*
 * Turns a directional light's shadow map into a screen-sized shadow texture.
 * CollectScreenSpaceShadows orders the receivers with BuildShadowCollectorOrder, takes a temporary
 * texture and makes it the render target, sets the receiver, cascade and light parameters, and
 * draws each receiver's collector pass. The choice between the camera target's depth and the
 * texture's own runs through all of it: it decides which surfaces are bound, what is cleared and
 * whether draws are batched. The caller ends up owning exactly one texture, either the map it
 * passed in or the screen texture that replaced it.
 */
#include "Runtime/Camera/Shadows/ShadowCollection.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/ForwardLoopStorage.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ForwardShadows.h"
#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"
#include "Runtime/Camera/Shadows/ShadowCasterDrawing.h"
#include "Runtime/Camera/Shadows/StackOrHeapArray.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ClearActiveRenderTarget.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kSoftShadowType = 2;
constexpr int32_t kCollectDepthFormat = 2;
constexpr int32_t kCollectFormatARGB32 = 0;
// Texels that no collector draws keep this colour.
const ColorRGBAf kUnshadowed(1, 1, 1, 0);

// Depth of the camera's target where it has its own and no multisampling: receivers then test
// against the scene already drawn, one draw each.
bool UsesTargetDepth(RenderTexture* target) {
    return target != nullptr && target->GetDepthFormat() != 0 && target->GetAntiAliasing() < 2;
}

// Leaves the returned texture active as the render target. Null, when there is no pool or no
// texture to be had, comes back before the active target is touched.
RenderTexture* TakeScreenTexture(RenderTexture* target, bool useTargetDepth, bool clearFirst) {
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    // The target's depth surface is bound below, so it has to exist by then even if nothing was
    // rendered to the target yet.
    if (useTargetDepth && !target->IsCreated())
        target->Create();
    // Asks for no depth buffer when the target's is borrowed.
    RenderTexture* screen =
        pool->GetTemporary(-1, -1, useTargetDepth ? 0 : kCollectDepthFormat, kCollectFormatARGB32, 0, 1, 1);
    if (screen == nullptr)
        return nullptr;
    if (useTargetDepth) {
        if (!screen->IsCreated())
            screen->Create();
        // Colour goes to the screen texture while depth testing uses the camera target's surface.
        RenderSurfaceHandle color = screen->GetColorSurface();
        RenderTexture::SetActiveSurfaces(1, &color, target->GetDepthSurface(), screen, 0, -1, 0);
    } else {
        RenderTexture::SetActive(screen, 0, -1, 0);
    }
    // The borrowed depth holds the scene the collectors test against, so only colour is cleared.
    // With clearFirst, or with the texture's own depth, everything is cleared.
    if (useTargetDepth && !clearFirst) {
        ClearActiveRenderTarget(GfxDevice::kClearColor, kUnshadowed, 1.0f, 0);
        GetGfxDevice().MarkTargetContentsNeeded();
    } else {
        ClearActiveRenderTarget(GfxDevice::kClearAll, kUnshadowed, 1.0f, 0);
    }
    return screen;
}

// Expects the items in the order BuildShadowCollectorOrder leaves them in; only neighbouring items
// can share a batch.
void DrawCollectors(const ShadowCollectorState& state, const ShadowCollectorItem* items, size_t count,
                    bool useTargetDepth) {
    GfxDevice& device = GetGfxDevice();
    BatchRenderer batch;
    const VertexChannelBindings* channels = nullptr;
    uint32_t passKey = 0;
    uint32_t materialKey = 0;
    uint32_t propertiesHash = 0;
    for (size_t i = 0; i < count; ++i) {
        const ShadowCollectorItem& item = items[i];
        const RenderObject& object = state.objects[item.objectIndex];
        const int32_t subShader = state.records[item.objectIndex].subShaderIndex;
        BaseRenderer& renderer = *object.node->renderer;
        renderer.ApplyCustomProperties(*object.material, *object.shader, subShader);
        const uint32_t key = item.key & ~kShadowCasterDepthBits;
        // The check on i matters because the remembered keys start at zero, which a real first
        // item could also have; without it that item could be taken for the same pass and drawn
        // without one being set.
        const bool samePass = i > 0 && key == passKey && item.materialKey == materialKey;
        // Drawn alone over the target's depth; else runs of one pass and one property set batch.
        const bool breaks =
            !samePass || useTargetDepth || renderer.GetCustomPropertiesHash() != propertiesHash;
        // Updated before the skips below, so the next item is compared with this one even when
        // this one is not drawn.
        passKey = key;
        materialKey = item.materialKey;
        propertiesHash = renderer.GetCustomPropertiesHash();
        if (breaks) {
            // The draws queued so far belong to the previous pass and must leave before a new one
            // is set.
            batch.Flush();
            channels = object.material->SetShadowCollectorPass(object.shader, subShader);
        }
        if (channels == nullptr)
            continue;
        if (!useTargetDepth) {
            batch.Add(renderer, object.subsetIndex, channels, object.node->worldMatrix,
                      object.node->transformType);
            continue;
        }
        // These draws bypass the batch renderer, so the world matrix has to be set on the device
        // for each of them.
        device.SetWorldMatrixAndType(object.node->worldMatrix, object.node->transformType);
        renderer.Render(object.subsetIndex, *channels);
    }
    // Sends the last run; over the target's depth nothing was queued.
    batch.Flush();
}

} // namespace

size_t BuildShadowCollectorOrder(const ShadowCollectorState& state, const ShadowCullData& data,
                                 ShadowCollectorItem* items) {
    size_t written = 0;
    for (size_t i = 0; i < state.count; ++i) {
        const RenderObject& object = state.objects[i];
        const int32_t subShader = state.records[i].subShaderIndex;
        // The sub-shader index is checked before it is used to look up the pass. At most one item
        // is written per object, so room for state.count items is enough.
        if (state.inShadowRange[i] == 0 || object.material == nullptr || object.shader == nullptr ||
            object.node->renderer == nullptr || subShader < 0 ||
            object.shader->GetShadowCollectorPass(subShader) == nullptr)
            continue;
        BaseRenderer& renderer = *object.node->renderer;
        const TransformInfo& info = renderer.GetUpdatedTransformInfo();
        const uint32_t depth = CalculateShadowCasterDepth(data, object.node->worldAABB.m_Center);
        items[written++] = {MakeShadowCasterSortKey(renderer.GetMeshID(), info.transformType, depth),
                            object.material->GetShadowCollectorHash(), static_cast<int32_t>(i)};
    }
    // Material comes first so that pass changes are few; within a material, equal meshes and
    // transform types sit together, ordered by rising camera depth.
    std::sort(items, items + written, [](const ShadowCollectorItem& a, const ShadowCollectorItem& b) {
        return a.materialKey != b.materialKey ? a.materialKey < b.materialKey : a.key < b.key;
    });
    return written;
}

RenderTexture* CollectScreenSpaceShadows(const ShadowCollectorState& state, RenderTexture* shadowMap,
                                         const ActiveLight& light, const Matrix4x4f shadowMatrices[4],
                                         const ShadowCullData& data, bool softShadows,
                                         bool dualLightmapsInForward, bool clearFirst) {
    // With no map or no light there is nothing to collect; the map, possibly null, goes back to
    // the caller unreleased.
    if (shadowMap == nullptr || light.light == nullptr)
        return shadowMap;
    // Sized for every object, then cut to the number actually written.
    StackOrHeapArray<ShadowCollectorItem> items(state.count);
    items.SetSize(BuildShadowCollectorOrder(state, data, items.data()));
    Camera& camera = state.loop->GetCamera();
    RenderTexture* target = camera.GetCurrentTargetTexture();
    const bool useTargetDepth = UsesTargetDepth(target);
    RenderTexture* screen = TakeScreenTexture(target, useTargetDepth, clearFirst);
    // The map has not been released at this point, so the caller can go on using it directly.
    if (screen == nullptr)
        return shadowMap;
    camera.SetupRender(0);
    SetupShadowReceiverParams(camera, light, *shadowMap, shadowMatrices, dualLightmapsInForward);
    SetCascadeShaderParams(shadowMatrices, data.splitDistances, data.splitSpheres);
    SetupForwardAddLight(light, 1.0f);
    GfxDevice& device = GetGfxDevice();
    // Set after the camera's setup, so the loop's own view matrix is the one in force while the
    // collectors draw.
    device.SetViewMatrix(state.loop->GetViewMatrix());
    device.SetScaleParam(1.0f);
    DrawCollectors(state, items.data(), items.size(), useTargetDepth);
    // Not released any earlier, because the collector draws look the map up and the pool could
    // hand it out again.
    GetTemporaryRenderTexturePool()->ReleaseTemporary(shadowMap);
    const ShadowSettings& settings = light.light->GetShadows();
    // Needs both the light's own soft setting and the caller's consent. The blur's result takes
    // the place of the texture passed to it.
    if (settings.m_Type == kSoftShadowType && softShadows)
        screen = BlurScreenSpaceShadows(screen, camera.GetProjectionFar(), settings.m_Softness,
                                        settings.m_SoftnessFade);
    return screen;
}

} // namespace Orvex
