// Runtime/Camera/PrePassBase.h
#pragma once
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

namespace Orvex {

struct AABB;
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

// Draws every object of a pre-pass sub-shader with its PREPASSBASE passes into a new normals
// buffer over the main target's depth; objects without one go to the forward list. Returns the
// normals buffer, already kept for release after the camera rendered; null when none was had.
RenderTexture* RenderPrePassBase(PrePassContext& context, RenderTexture& mainTarget,
                                 const LightLayerChannels& channels, RenderObjectList& forwardObjects,
                                 PrePassReceiverBounds& receiverBounds);

} // namespace Orvex
