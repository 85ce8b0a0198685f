// Runtime/Camera/PrePassBase.h
#pragma once
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

namespace Orvex {

struct AABB;
class BatchRenderer;
class GfxDevice;
class Material;
class Shader;
struct LightLayerChannels;
struct PrePassContext;

// Bounds of the objects that will receive the main light's shadows; empty while min > max.
struct PrePassReceiverBounds {
    Vector3f min;
    Vector3f max;
    PrePassReceiverBounds();
    void Encapsulate(const AABB& bounds);
};

// Whether any of the object's bounds lies within the shadow distance along the view direction.
bool IsWithinShadowDistance(float viewDepth, const Vector3f& extents, const Matrix4x4f& viewMatrix,
                            float shadowDistance);
// The base pass's stencil reference: drawn, not baked (neither lightmapped nor probe-lit), beyond
// the shadow distance and the layer's channel bit (-1 for none).
int32_t PrePassStencilReference(bool bakedOrProbeLit, bool withinShadowDistance, int32_t layerChannel);

// The object's own sub-shader, else its shader's light pre-pass one; -1 for none.
int32_t GetPrePassSubShader(const RenderObject& object);

// What decides whether the next statically batched object joins the current run of the base or
// the final pass: equal material, shader, sub-shader, transform type and custom properties, nearly
// equal inverse scale and LOD fade, and for the final pass the same lightmap placement.
struct PrePassRun {
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int32_t subShader = -1;
    int32_t transformType = -1;
    float inverseScale = 0.0f;
    float lodFade = 0.0f;
    uint32_t propertiesHash = 0;
    uint16_t lightmapIndex = 0;
    float scaleOffset[4] = {};
    int32_t passIndex = -1;
    int32_t stencilReference = -1;
    // Objects added to the run after its first.
    int32_t length = 0;

    // (1, 1, 0, 0) for a statically batched renderer, whose vertices hold their placement already.
    static const float* LightmapScaleOffset(const RenderObject& object);
    bool Continues(const RenderObject& object, int32_t sub, float lodFadeTolerance, bool compareLightmaps) const;
    void Start(const RenderObject& object, int32_t sub);
    // Continues the run with the object, else flushes the batch and starts a new run with it.
    void Advance(BatchRenderer& batch, const RenderObject& object, int32_t sub, float lodFadeTolerance,
                 bool compareLightmaps);
};

// The object's inverse scale, LOD fade and renderer's custom properties for the sub-shader's passes.
void ApplyPrePassObjectProperties(GfxDevice& device, const RenderObject& object, int32_t sub);

// Draws every object of a pre-pass sub-shader with its PREPASSBASE passes into a new normals
// buffer over the main target's depth; objects without one go to the forward list. Returns the
// normals buffer, already kept for release after the camera rendered; null when none was had.
RenderTexture* RenderPrePassBase(PrePassContext& context, RenderTexture& mainTarget,
                                 const LightLayerChannels& channels, RenderObjectList& forwardObjects,
                                 PrePassReceiverBounds& receiverBounds);

} // namespace Orvex
