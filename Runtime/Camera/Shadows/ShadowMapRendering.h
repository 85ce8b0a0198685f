// Runtime/Camera/Shadows/ShadowMapRendering.h
#pragma once
// Renders one light's shadow map for the current camera: a perspective map for a spot light,
// a cube map for a point light, up to four cascades for a directional light.
#include "Runtime/Core/Math/AABB.h"

namespace Orvex {

class RenderTexture;
struct ActiveLight;
struct Matrix4x4f;
struct ShadowCullData;

// A temporary texture the caller gives back to the pool, or null when the light casts no shadow
// this frame; the matrices take world space to the map's texture space. Writes the split fields
// of the data.
RenderTexture* RenderShadowMaps(ShadowCullData& data, const ActiveLight& light, const MinMaxAABB& receiverBounds,
                                Matrix4x4f outMatrices[4]);

} // namespace Orvex
