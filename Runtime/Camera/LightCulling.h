// Runtime/Camera/LightCulling.h
#pragma once
#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class GfxDevice;
class Light;
struct SceneCullingParameters;
struct ShadowCullData;

// Which lights of the light manager reach a camera's view, in group order, with their boxes,
// screen rectangles, fades and shadow range.
void CullLights(const SceneCullingParameters& parameters, const ShadowCullData& shadowData,
                ActiveLights& out);

// What per-object light selection needs to know of one visible object.
struct ObjectLightQuery {
    AABB worldBounds;
    AABB localBounds;
    Matrix4x4f localToWorld;
    float inverseScale = 1.0f;
    int32_t rendererKind = 0;
    uint32_t layerMask = 0;
    // Lightmapped, or lit by light probes instead.
    bool lightmapped = false;
    bool dualLightmaps = false;
};
// Appends the index of every active light touching the object, in record order.
void CullPerObjectLights(const ActiveLights& lights, const ObjectLightQuery& object,
                         std::vector<int32_t>& indices);

// The viewport rectangle of a spot or point light's volume clipped by the near plane; false
// when nothing of it is left.
bool CalculateLightScreenBounds(const ShadowCullData& shadowData, const Light& light,
                                const Matrix4x4f& lightToWorld, Rectf& out);
// The device scissor over the light's rectangle in the viewport.
void SetLightScissorRect(const Rectf& rect, const Rectf& viewport, bool viewportIsOrigin, GfxDevice& device);
void SetOrClearScissorRect(bool enable, const Rectf& pixelRect, GfxDevice& device);

} // namespace Orvex
