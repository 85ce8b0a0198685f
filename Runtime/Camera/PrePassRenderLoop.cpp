/*
 * Runs one light pre-pass frame for the camera's opaque list. It sorts the objects, draws the base
 * pass, gathers a depth texture, renders the light buffer and then draws the final pass that takes
 * that buffer. The steps share a PrePassContext, whose object list is the caller's and is sorted
 * in place, and results go out through PrePassOutputs. Order matters: the base pass yields the
 * normals and the forward objects, those objects must reach the depth before the lights are drawn,
 * and the light buffer must exist before the final pass.
 */
#include "Runtime/Camera/PrePassRenderLoop.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/PrePassBase.h"
#include "Runtime/Camera/PrePassFinal.h"
#include "Runtime/Camera/PrePassLighting.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Shadows/ShadowRange.h"
#include "Runtime/Camera/BuiltinMaterial.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/ReplacementShaderRendering.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/ClearActiveRenderTarget.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassLightMode.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderState.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>
#include <numeric>

namespace Orvex {

namespace {

// Made once and kept for the process; no frame destroys it.
int32_t g_CombineMaterial = 0;

// The other GLES 2.0 device kind beside kGfxRendererGLES20.
constexpr int32_t kGfxRendererGLES20Other = 10;
constexpr int32_t kPrePassDepthTextureFormat = 1;

// The pass-stencil flag, the render target and the device's view matrix are the loop's while it
// runs, and given back on every way out.
class PrePassStateScope {
public:
    // Keeps the view matrix by value, so the destructor can restore it whatever the passes set on
    // the device. The target is held by reference and must outlive the scope.
    PrePassStateScope(const Matrix4x4f& view, RenderTexture& mainTarget) : m_View(view), m_MainTarget(mainTarget) {}
    ~PrePassStateScope() {
        ShaderLang::SetPassStencilEnabled(true);
        // The forward loop and the sky draw on into the camera's target.
        RenderTexture::SetActive(&m_MainTarget, 0, -1, 0);
        GetGfxDevice().SetViewMatrix(m_View);
    }
    PrePassStateScope(const PrePassStateScope&) = delete;
    PrePassStateScope& operator=(const PrePassStateScope&) = delete;

private:
    Matrix4x4f m_View;
    RenderTexture& m_MainTarget;
};

// Takes a pooled depth texture for both GLES paths and hands it to the loop's temporaries, so
// callers don't release it themselves. Null means no pool or no texture, and callers then keep the
// depth source they already had.
RenderTexture* TakeDepthTexture(RenderLoop& loop, int32_t depthFormat, uint32_t flags) {
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* depth =
        pool != nullptr ? pool->GetTemporary(-1, -1, depthFormat, kPrePassDepthTextureFormat, flags, 1, 1) : nullptr;
    if (depth == nullptr)
        return nullptr;
    depth->SetFilterMode(0);
    // Creation is checked because a pooled texture may come back already created.
    if (!depth->IsCreated())
        depth->Create();
    loop.AddTemporary(*depth);
    return depth;
}

// GLES 2.0 cannot sample the depth buffer it drew: the pre-pass objects draw a third time, into
// a depth texture of their own.
RenderTexture* DrawGLES20DepthTexture(PrePassContext& context) {
    RenderTexture* depth = TakeDepthTexture(context.loop, 2, 0);
    if (depth == nullptr)
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(depth, 0, -1, 0);
    ClearActiveRenderTarget(GfxDevice::kClearColor | GfxDevice::kClearDepth | GfxDevice::kClearStencil,
                            ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    device.SetViewMatrix(context.loop.GetViewMatrix());
    // Walks the shared order indices, not the list directly. They are positions in the sorted
    // list, so the caller's sort needs no change to them.
    for (const int32_t index : context.order) {
        const RenderObject& object = context.objects[static_cast<size_t>(index)];
        const int32_t sub = GetPathSubShader(object, kPrePassPathIndex);
        // A sub-shader other than -1 also proves that the shader and its runtime form exist, which
        // is why they are dereferenced below without a check of their own.
        if (sub == -1 || object.material == nullptr || object.node == nullptr || object.node->renderer == nullptr)
            continue;
        const VisibleNode& node = *object.node;
        ApplyPrePassObjectProperties(device, object, sub);
        const ShaderLang::SubShader& subShader = *object.shader->GetRuntimeShader()->subShaders[static_cast<size_t>(sub)];
        for (int32_t pass = 0; pass < subShader.passCount; ++pass) {
            // Only base passes are drawn here. An object whose pre-pass sub-shader also holds
            // other passes adds nothing from those to the depth.
            if (subShader.passes[static_cast<size_t>(pass)]->GetLightMode() != ShaderLang::kPassPrePassBase)
                continue;
            // A null result means the pass could not be set up, so the object is not drawn with
            // it. The matrix is set only after the pass succeeds.
            if (const VertexChannelBindings* channels = object.material->SetPassWithShader(pass, object.shader, sub)) {
                device.SetWorldMatrixAndType(node.worldMatrix, node.transformType);
                node.renderer->Render(object.subsetIndex, *channels);
            }
        }
    }
    return depth;
}

bool MainLightCastsDirectionalShadows(const ActiveLights& lights) {
    // When hasMainLight is set, the main light is the first entry of the list, so only lights[0]
    // is inspected.
    if (!lights.hasMainLight || lights.lights.empty() || lights.lights[0].light == nullptr)
        return false;
    const Light& main = *lights.lights[0].light;
    return main.GetType() == kLightDirectional && main.GetShadows().m_Type != 0;
}

// Forward objects that the light buffer's shadows or the camera's depth texture need in the
// depth buffer: all of them for the depth texture, else the shadow receivers drawn forward.
void DrawForwardObjectsIntoDepth(RenderLoop& loop, const RenderObjectList& forwardObjects,
                                 const ActiveLights& lights, RenderTexture& target, RenderSurfaceHandle color,
                                 RenderSurfaceHandle depth) {
    // A camera request takes every forward object. Without one, the directional shadows need just
    // the receivers, so the list is filtered below.
    const bool depthRequested = (loop.GetCamera().GetDepthTextureMode() & Camera::kDepthTextureDepth) != 0;
    if (!GetGfxDeviceCaps().hasDepthTextures || forwardObjects.empty() ||
        !(depthRequested || MainLightCastsDirectionalShadows(lights)))
        return;
    Shader* shader = Camera::GetDepthTextureShader();
    if (shader == nullptr)
        return;
    // Stays empty and unused when the camera asked for depth, as the full forward list is passed
    // on then.
    RenderObjectList receivers;
    if (!depthRequested) {
        receivers.reserve(forwardObjects.size() / 4);
        for (const RenderObject& object : forwardObjects)
            if (object.node != nullptr && object.node->renderer != nullptr &&
                object.node->renderer->GetReceiveShadows() && GetPathSubShader(object, kForwardPathIndex) != -1)
                receivers.push_back(object);
        if (receivers.empty())
            return;
    }
    // The active target changes only once there is something to draw. Each return above leaves the
    // previous target active.
    RenderTexture::SetActiveSurfaces(1, &color, depth, &target, 0, -1, 0);
    RenderListWithReplacement(depthRequested ? forwardObjects : receivers, *shader, "RenderType");
}

// The shadow fade of the camera's shadow distance and the ambient colour for the light and final
// passes; answers the lightmap-fade vector the light buffer finishes.
Vector4f SetFadeAndAmbient(Camera& camera, bool linear) {
    // Both vectors are filled by the call. The fade vector is returned as well as set globally,
    // because the light buffer step takes it as an argument.
    Vector4f lightmapFade, fadeCentre;
    CalculateShadowFadeParams(camera, 1.0f, lightmapFade, fadeCentre);
    SetBuiltinVector("orvex_LightmapFade", lightmapFade.x, lightmapFade.y, lightmapFade.z, lightmapFade.w);
    SetBuiltinVector("orvex_ShadowFadeCenterAndType", fadeCentre.x, fadeCentre.y, fadeCentre.z, fadeCentre.w);
    const ColorRGBAf ambient = GetPrePassAmbient(linear);
    SetBuiltinVector("orvex_Ambient", ambient.r, ambient.g, ambient.b, ambient.a);
    return lightmapFade;
}

// Depth and normals packed into one texture for the camera's depth-normals request; null without
// the combine shader. The main target is active again afterwards.
RenderTexture* CombineDepthNormals(RenderLoop& loop) {
    Material* material = ResolveBuiltinMaterial(g_CombineMaterial, "Hidden/Internal-CombineDepthNormals",
                                                "Internal-CombineDepthNormals.shader");
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* combined = material != nullptr && pool != nullptr ? pool->GetTemporary(-1, -1, 0, 0, 0, 1, 1) : nullptr;
    if (combined == nullptr)
        return nullptr;
    combined->SetFilterMode(0);
    RenderTexture::SetActive(combined, 0, -1, 0);
    ClearActiveRenderTarget(GfxDevice::kClearColor, ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f), 1.0f, 0);
    BlitWithMaterial(nullptr, combined, *material, 0, true);
    // Registered with the loop, which owns its release from here on. The pooled texture must stay
    // alive while the global property still refers to it.
    loop.AddTemporary(*combined);
    SetGlobalTexture("_CameraDepthNormalsTexture", combined);
    return combined;
}

} // namespace

void CleanupCombineDepthNormalsMaterial() {
    DestroyBuiltinMaterial(g_CombineMaterial);
}

ColorRGBAf GetPrePassAmbient(bool linear) {
    const ColorRGBAf& ambient = GetRenderSettings().GetAmbientLight();
    return linear ? GammaToLinearColor(ambient) : ambient;
}

// Missing shader, missing runtime form and no sub-shader for the path all give -1, so callers need
// one test. The path must be a valid slot index, as it goes straight into the table.
int32_t GetPathSubShader(const RenderObject& object, int32_t path) {
    const ShaderLang::RuntimeShader* form = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    return form != nullptr ? form->pathSubShader[path] : -1;
}

// The first key that differs decides. Two objects alike up to the lightmap, with indices 0 and 1,
// sort 0 first whatever their materials or distances. Static batch 7 comes before batch 3, and
// among equal materials a sortDistance of 5 comes before 2. Grouping by lightmap, batch and
// material ahead of distance keeps objects with shared state next to each other.
bool RenderObjectPrePassLess(const RenderObject& a, const RenderObject& b) {
    if (a.sortingLayer != b.sortingLayer)
        return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    if (a.staticBatchId != b.staticBatchId)
        return a.staticBatchId > b.staticBatchId;
    if (a.material != b.material)
        return a.materialID < b.materialID;
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    return a.distanceSortingOrder > b.distanceSortingOrder;
}

void SortPrePassObjects(RenderObjectList& objects) {
    // Stable: objects equal in every key keep their list order, so runs are the same every frame.
    std::stable_sort(objects.begin(), objects.end(), RenderObjectPrePassLess);
}

// Fills the whole table for the excluded layers in the mask. With layers 1 and 5 set, layer 1 gets
// channel 3, layer 5 gets channel 2 and count ends at 2.
void BuildLightLayerChannels(LightLayerChannels& table, uint32_t mask) {
    table.mask = mask;
    table.count = 0;
    for (int32_t layer = 0; layer < LightLayerChannels::kLayerCount; ++layer) {
        // Written for each layer before the mask test, since the array has no initial values of
        // its own.
        table.channel[layer] = -1;
        if ((mask & (1u << layer)) == 0)
            continue;
        if (table.count < 4)
            table.channel[layer] = 3 - table.count;
        // Counts past four on purpose of the total: with five excluded layers count is 5, while
        // the fifth keeps channel -1.
        ++table.count;
    }
}

// Intersects the culling masks and inverts the result. Masks 0xFFFFFFFF and 0xFFFFFFFD leave
// 0xFFFFFFFD, so the answer is 0x2: layer 1 is left out by some light. Without lights the answer
// is 0 and no channel is assigned.
uint32_t ComputeExcludedLightLayers(const LightManager& lights) {
    uint32_t lit = ~0u;
    bool any = false;
    lights.ForEach([&](const Light& light) {
        // A mask of 0 would empty the intersection and mark all 32 layers as excluded, using up
        // the four channels on layers 0 to 3.
        if (light.GetCullingMask() == 0)
            return;
        lit &= light.GetCullingMask();
        any = true;
    });
    return any ? ~lit : 0u;
}

void PrePassRenderLoop(RenderLoop& loop, RenderObjectList& objects, const ActiveLights& lights, bool linear,
                       PrePassOutputs& outputs) {
    // Reset before any early return, so the caller never sees results of an earlier frame.
    outputs = PrePassOutputs();
    BatchRenderer batch;
    // The context refers to the list itself, so the sort that follows is visible to each pass
    // using it.
    PrePassContext context{loop, objects, batch, std::vector<int32_t>(objects.size())};
    std::iota(context.order.begin(), context.order.end(), 0);
    if (objects.size() >= 2)
        SortPrePassObjects(objects);
    Camera& camera = loop.GetCamera();
    // Done ahead of the target check, so the fade and ambient globals are set even when the loop
    // returns without drawing.
    const Vector4f lightmapFade = SetFadeAndAmbient(camera, linear);
    RenderTexture* mainTarget = camera.GetCurrentTargetTexture();
    if (mainTarget == nullptr)
        return;
    if (!mainTarget->IsCreated())
        mainTarget->Create();
    LightLayerChannels channels;
    // The channel table is built once and passed to both the base pass and the lighting, so the
    // stencil bits written by one mean the same layers to the other.
    BuildLightLayerChannels(channels, ComputeExcludedLightLayers(GetLightManager()));
    // Must be constructed before the flag is cleared below, so that each later return restores the
    // flag, the target and the view.
    PrePassStateScope state(loop.GetViewMatrix(), *mainTarget);
    ShaderLang::SetPassStencilEnabled(false);
    PrePassReceiverBounds receiverBounds;
    // Also fills the forward object list, which stays in the outputs even if null is returned and
    // the loop stops here.
    RenderTexture* normals = RenderPrePassBase(context, *mainTarget, channels, outputs.forwardObjects, receiverBounds);
    if (normals == nullptr)
        return;
    // The normals texture is the default depth result. Either GLES branch replaces it and sets
    // depthResolved when it obtains a texture of its own.
    outputs.depthTexture = normals;
    GfxDevice& device = GetGfxDevice();
    const int32_t kind = device.GetRenderer();
    // By default the forward objects are drawn into the main target's depth surface, with the
    // normals' colour surface attached. The GLES 2.0 branch redirects all of these together, so
    // target, surfaces and texture ID keep matching.
    RenderTexture* depthTarget = mainTarget;
    RenderSurfaceHandle depthColor = normals->GetColorSurface();
    RenderSurfaceHandle depthSurface = mainTarget->GetDepthSurface();
    int32_t depthTextureID = static_cast<int32_t>(mainTarget->GetDepthTextureID());
    if (kind == kGfxRendererGLES20 || kind == kGfxRendererGLES20Other) {
        if (RenderTexture* depth = DrawGLES20DepthTexture(context)) {
            outputs.depthTexture = depth;
            outputs.depthResolved = true;
            depthTarget = depth;
            depthColor = depth->GetColorSurface();
            depthSurface = depth->GetDepthSurface();
            depthTextureID = static_cast<int32_t>(depth->GetTextureID());
        }
    }
    // Placed after the GLES 2.0 texture is drawn and before the GLES 3.0 resolve, so that both
    // kinds of depth texture include the forward objects.
    DrawForwardObjectsIntoDepth(loop, outputs.forwardObjects, lights, *depthTarget, depthColor, depthSurface);
    if (kind == kGfxRendererGLES30) {
        // The depth drawn so far, forward objects included, resolved rather than drawn again.
        if (RenderTexture* depth =
                TakeDepthTexture(loop, mainTarget->GetDepthFormat(), TemporaryRenderTexturePool::kDepthSurface)) {
            // Only the texture ID is updated afterwards, because the forward objects are already
            // drawn and the target and surfaces are not used again.
            device.ResolveDepthIntoTexture(depth->GetColorSurface(), depth->GetDepthSurface());
            outputs.depthTexture = depth;
            outputs.depthResolved = true;
            depthTextureID = static_cast<int32_t>(depth->GetTextureID());
        }
    }
    // Passed by reference and filled in by the lighting step, then read by the final pass.
    RenderTexture* lightBuffer = nullptr;
    outputs.mainLightShadows = RenderPrePassLighting(context, lights, *mainTarget, depthTextureID, *normals,
                                                     lightBuffer, lightmapFade, channels, receiverBounds);
    // Switched back on before the final pass instead of waiting for the scope to end. The
    // destructor sets it again, which changes nothing on this path.
    ShaderLang::SetPassStencilEnabled(true);
    RenderPrePassFinal(context, mainTarget, lightBuffer, camera.IsUsingHDR(), linear);
    if (lightBuffer != nullptr) {
        // Kept for the command stream's client; the devices here keep no surface flags.
        device.SetSurfaceFlags(lightBuffer->GetColorSurface(), 0, static_cast<uint32_t>(-4));
        device.SetSurfaceFlags(lightBuffer->GetDepthSurface(), 0, static_cast<uint32_t>(-4));
        // Handed over only after the final pass has used it.
        loop.AddTemporary(*lightBuffer);
    }
    // Runs last because it changes the active target. The scope's destructor then makes the main
    // target active again.
    if ((camera.GetDepthTextureMode() & Camera::kDepthTextureDepthNormals) != 0)
        outputs.depthNormalsTexture = CombineDepthNormals(loop);
}

} // namespace Orvex
