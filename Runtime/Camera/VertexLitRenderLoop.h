// Runtime/Camera/VertexLitRenderLoop.h
#pragma once
#include "Runtime/Camera/RenderLoop.h"

#include <cstdint>

namespace Orvex {

struct ActiveLights;

// Pass-entry key bits of the vertex-lit loop: the pass index in bits 0-7.
constexpr uint32_t kVertexLitFirstPassBit = 1u << 16;
constexpr uint32_t kVertexLitSeveralPassesBit = 1u << 17;

// Draws a list on the vertex-lit path: each object's vertex-lit sub-shader with up to eight
// per-vertex lights, each applying pass one entry, the entries sorted and drawn with batching and
// the render manager's queue callbacks in between; no shadows, harmonics or per-pixel lights.
void VertexLitRenderLoop(RenderLoop& loop, RenderObjectList& list, bool opaque, const ActiveLights& lights,
                         bool linear, bool clearFirst);

// Whether a pass of the light mode is drawn for the object.
bool VertexLitPassApplies(uint32_t enabledOptions, uint32_t requiredOptions, int32_t lightMode, bool lightmapped,
                          bool rgbmLightmaps);

} // namespace Orvex
