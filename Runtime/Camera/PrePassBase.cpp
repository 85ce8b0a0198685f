/*
 * Fills the light pre-pass's normals buffer and, in the stencil it shares with the main target,
 * leaves the bits by which the lighting later decides which lights reach a pixel.
 * RenderPrePassBase walks the objects in the context's order, hands those without a pre-pass
 * sub-shader to the forward list and gathers the bounds of shadow receivers on the way. PrePassRun
 * remembers the object that opened the current batch. An object that differs from it flushes the
 * batch first, since waiting objects draw with whatever device state is set at the flush. The
 * final pass shares the run and the object properties.
 */
#include "Runtime/Camera/PrePassBase.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ClearActiveRenderTarget.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassLightMode.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex {

namespace {

// Static batches split by LOD fade keep neighbours of nearly the same fade in one run here.
constexpr float kBaseLODFadeTolerance = 0.0625f;
constexpr float kInverseScaleTolerance = 0.000001f;

// The light volume bit stays out of the write mask because the lighting marks volumes in it. The
// object bits are replaced whole, so nothing of an object drawn earlier at the pixel shows
// through.
StencilState MakeBaseStencil() {
    StencilState state;
    state.enabled = true;
    state.readMask = 255;
    state.writeMask = static_cast<uint8_t>(255 & ~kPrePassStencilLightVolume);
    state.frontCompare = state.backCompare = kFuncAlways;
    // Replace where drawn; keep on a failed stencil or depth test.
    state.frontPass = state.backPass = 2;
    return state;
}

// Probe lighting is off under dual lightmaps, which bake the near lighting themselves.
bool ProbeLightingInForce() {
    // Missing settings, missing probes and an empty probe set all count as no probe lighting. Mode
    // 1 is the dual lightmaps mode.
    const LightmapSettings* settings = GetLightmapSettings();
    const LightProbes* probes = settings != nullptr ? settings->GetLightProbes() : nullptr;
    return probes != nullptr && probes->GetProbeCount() > 0 && settings->GetLightmapsMode() != 1;
}

bool IsBakedOrProbeLit(const RenderObject& object, bool probeLighting) {
    // Indices from 254 up stand for no lightmap: 253 returns true here, while 254 goes on to the
    // probe test.
    if (object.lightmapIndex < 254)
        return true;
    const BaseRenderer& renderer = *object.node->renderer;
    if (!probeLighting || renderer.GetRendererType() == kRendererIntermediate)
        return false;
    // The cast yields null for a renderer that is not a Renderer, which then counts as not
    // probe-lit.
    const auto* lit = dynamic_cast<const Renderer*>(&renderer);
    return lit != nullptr && lit->GetUseLightProbes();
}

RenderTexture* TakeNormalsBuffer(RenderLoop& loop, RenderTexture& mainTarget) {
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* normals = pool != nullptr ? pool->GetTemporary(-1, -1, 0, 0, 0, 1, 1) : nullptr;
    if (normals == nullptr)
        return nullptr;
    normals->SetFilterMode(0);
    if (!normals->IsCreated())
        normals->Create();
    const bool keepDepth = loop.GetCamera().GetClearFlags() == Camera::kClearNothing;
    RenderSurfaceHandle color = normals->GetColorSurface();
    // The colour goes to the normals buffer but depth and stencil stay the main target's, so that
    // the light draws can test against what this pass leaves there.
    RenderTexture::SetActiveSurfaces(1, &color, mainTarget.GetDepthSurface(), normals, 0, -1, keepDepth ? 4 : 12);
    loop.AddTemporary(*normals);
    // A camera that clears nothing keeps the depth and stencil it already has.
    ClearActiveRenderTarget(keepDepth ? GfxDevice::kClearColor
                                      : GfxDevice::kClearColor | GfxDevice::kClearDepth | GfxDevice::kClearStencil,
                            ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    return normals;
}

} // namespace

// Starts inverted, with min at +infinity and max at -infinity, so the first box encapsulated
// replaces both corners without a special case.
PrePassReceiverBounds::PrePassReceiverBounds()
    : min(Vector3f(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                   std::numeric_limits<float>::infinity())),
      max(-min) {}

void PrePassReceiverBounds::Encapsulate(const AABB& bounds) {
    const Vector3f low = bounds.m_Center - bounds.m_Extent;
    const Vector3f high = bounds.m_Center + bounds.m_Extent;
    // fmin and fmax return the other operand when one is NaN, so a NaN coordinate cannot spoil
    // bounds gathered so far.
    min = Vector3f(std::fmin(min.x, low.x), std::fmin(min.y, low.y), std::fmin(min.z, low.z));
    max = Vector3f(std::fmax(max.x, high.x), std::fmax(max.y, high.y), std::fmax(max.z, high.z));
}

bool IsWithinShadowDistance(float viewDepth, const Vector3f& extents, const Matrix4x4f& viewMatrix,
                            float shadowDistance) {
    // An object whose own depth is in range needs no look at its extents.
    if (viewDepth <= shadowDistance)
        return true;
    const float* m = viewMatrix.m_Data;
    // The absolute third row of the view matrix projects the box's half size onto the view axis.
    // With that row at (0, 0, -1), a depth of 52 and a z extent of 3, the nearest point is at 49,
    // which a shadow distance of 50 still reaches.
    const float nearest =
        viewDepth - (std::fabs(m[2]) * extents.x + std::fabs(m[6]) * extents.y + std::fabs(m[10]) * extents.z);
    return nearest <= shadowDistance;
}

int32_t PrePassStencilReference(bool bakedOrProbeLit, bool withinShadowDistance, int32_t layerChannel) {
    // The bit marks the objects that are not baked, so a baked one within the shadow distance and
    // without a layer channel carries the drawn bit alone. A layer channel is a bit number:
    // channel 6 adds 64.
    int32_t reference = kPrePassStencilDrawn | (bakedOrProbeLit ? 0 : kPrePassStencilNotBaked);
    if (!withinShadowDistance)
        reference |= kPrePassStencilBeyondShadows;
    if (layerChannel >= 0)
        reference |= 1 << layerChannel;
    return reference;
}

int32_t GetPrePassSubShader(const RenderObject& object) {
    return object.subShaderIndex != -1 ? object.subShaderIndex : GetPathSubShader(object, kPrePassPathIndex);
}

const float* PrePassRun::LightmapScaleOffset(const RenderObject& object) {
    // Static, because callers receive a pointer to it.
    static const float kWhole[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    const BaseRenderer& renderer = *object.node->renderer;
    return renderer.GetStaticBatchIndex() != 0 ? kWhole : renderer.GetLightmapTilingOffset();
}

// Compares with the object that opened the run, not with the previous one, so small differences
// cannot add up. At a tolerance of 0.0625, fades of 0.50 and 0.55 share a run, but a following
// 0.57 is 0.07 from the first and opens a new one.
bool PrePassRun::Continues(const RenderObject& object, int32_t sub, float lodFadeTolerance,
                           bool compareLightmaps) const {
    const VisibleNode& node = *object.node;
    if (compareLightmaps &&
        (object.lightmapIndex != lightmapIndex || !std::equal(scaleOffset, scaleOffset + 4, LightmapScaleOffset(object))))
        return false;
    // A renderer outside a static batch has index 0 and therefore opens a run of its own each
    // time.
    return node.renderer->GetStaticBatchIndex() != 0 && node.transformType == transformType &&
           object.material == material && object.shader == shader && sub == subShader &&
           std::fabs(node.invScale - inverseScale) < kInverseScaleTolerance &&
           std::fabs(node.lodFade - lodFade) < lodFadeTolerance &&
           node.renderer->GetCustomPropertiesHash() == propertiesHash;
}

void PrePassRun::Advance(BatchRenderer& batch, const RenderObject& object, int32_t sub, float lodFadeTolerance,
                         bool compareLightmaps) {
    if (Continues(object, sub, lodFadeTolerance, compareLightmaps)) {
        ++length;
        return;
    }
    // The flush must precede the caller's next state changes, or the waiting objects would draw
    // with the new object's properties.
    batch.Flush();
    Start(object, sub);
}

void ApplyPrePassObjectProperties(GfxDevice& device, const RenderObject& object, int32_t sub) {
    const VisibleNode& node = *object.node;
    SetObjectScaleAndLODFade(device, node.lodFade, node.invScale);
    node.renderer->ApplyCustomProperties(*object.material, *object.shader, sub);
}

void PrePassRun::Start(const RenderObject& object, int32_t sub) {
    const VisibleNode& node = *object.node;
    material = object.material;
    shader = object.shader;
    subShader = sub;
    transformType = node.transformType;
    inverseScale = node.invScale;
    lodFade = node.lodFade;
    propertiesHash = node.renderer->GetCustomPropertiesHash();
    lightmapIndex = object.lightmapIndex;
    std::copy(LightmapScaleOffset(object), LightmapScaleOffset(object) + 4, scaleOffset);
    // Pass index and stencil reference are left from the last run. The zero length is what makes
    // the passes set their state again even when both happen to match.
    length = 0;
}

RenderTexture* RenderPrePassBase(PrePassContext& context, RenderTexture& mainTarget,
                                 const LightLayerChannels& channels, RenderObjectList& forwardObjects,
                                 PrePassReceiverBounds& receiverBounds) {
    RenderLoop& loop = context.loop;
    GfxDevice& device = GetGfxDevice();
    // The state is created once; the reference that varies by object is supplied when it is set.
    const StencilState* stencil = device.CreateStencilState(MakeBaseStencil());
    RenderTexture* normals = TakeNormalsBuffer(loop, mainTarget);
    if (normals == nullptr)
        return nullptr;
    device.SetViewMatrix(loop.GetViewMatrix());
    const bool probeLighting = ProbeLightingInForce();
    const CullResults* results = loop.GetCullResults();
    // Without shadow data the distance is 0, which leaves only objects whose bounds reach back to
    // the camera's plane as receivers.
    const float shadowDistance =
        results != nullptr && results->shadowCullData != nullptr ? results->shadowCullData->shadowRange : 0.0f;
    forwardObjects.reserve(forwardObjects.size() + context.objects.size() / 16);
    PrePassRun run;
    const VertexChannelBindings* channelsOfPass = nullptr;
    for (const int32_t index : context.order) {
        const RenderObject& object = context.objects[static_cast<size_t>(index)];
        // Cleared: gone while scripts ran.
        if (object.material == nullptr || object.node == nullptr || object.node->renderer == nullptr)
            continue;
        const VisibleNode& node = *object.node;
        BaseRenderer& renderer = *node.renderer;
        const int32_t sub = GetPrePassSubShader(object);
        const bool within =
            IsWithinShadowDistance(object.viewDepth, node.worldAABB.m_Extent, loop.GetViewMatrix(), shadowDistance);
        const bool receiver = within && renderer.GetReceiveShadows();
        // Forward objects use the main light's shadows too, so they count towards the receiver
        // bounds although they draw later.
        if (sub == -1) {
            if (receiver)
                receiverBounds.Encapsulate(node.worldAABB);
            forwardObjects.push_back(object);
            continue;
        }
        // Lightmaps are not compared, as this pass binds none. Advance comes before the properties
        // below because it may still flush the previous run.
        run.Advance(context.batch, object, sub, kBaseLODFadeTolerance, false);
        ApplyPrePassObjectProperties(device, object, sub);
        const int32_t layer = renderer.GetLayer();
        const int32_t channel = layer >= 0 && layer < LightLayerChannels::kLayerCount ? channels.channel[layer] : -1;
        const int32_t reference =
            PrePassStencilReference(IsBakedOrProbeLit(object, probeLighting), within, channel);
        const ShaderLang::SubShader& subShader = *object.shader->GetRuntimeShader()->subShaders[static_cast<size_t>(sub)];
        for (int32_t pass = 0; pass < subShader.passCount; ++pass) {
            if (subShader.passes[static_cast<size_t>(pass)]->GetLightMode() != ShaderLang::kPassPrePassBase)
                continue;
            // The reference is state of the whole batch, so two objects of one run that differ in
            // layer channel or baked state cannot draw together. A sub-shader with two base passes
            // flushes at each of them, since the index alternates between 0 and 1.
            const bool samePass = pass == run.passIndex && reference == run.stencilReference;
            if (!samePass) {
                context.batch.Flush();
                run.length = 0;
            }
            // Within a run the state set for its first two objects serves the rest.
            if (!samePass || run.length < 2) {
                device.SetStencilState(stencil, reference);
                channelsOfPass = object.material->SetPassWithShader(pass, object.shader, sub);
                run.stencilReference = reference;
            }
            if (receiver)
                receiverBounds.Encapsulate(node.worldAABB);
            if (channelsOfPass != nullptr)
                context.batch.Add(renderer, object.subsetIndex, channelsOfPass, node.worldMatrix, node.transformType);
            run.passIndex = pass;
        }
    }
    // The last run is still waiting here and has to draw before the caller changes target or
    // state.
    context.batch.Flush();
    return normals;
}

} // namespace Orvex
