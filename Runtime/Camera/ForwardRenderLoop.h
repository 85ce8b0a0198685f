// Runtime/Camera/ForwardRenderLoop.h
#pragma once
#include "Runtime/Camera/RenderLoop.h"

#include <cstdint>
#include <vector>

namespace Orvex {

struct ActiveLights;
class RenderTexture;

// One pass of one render object: its position in the list and its sort key (pass index in bits
// 0-7, light mode in 8-15, bit 24 the object's first pass, bit 25 the object has several passes).
struct ForwardPassEntry {
    int32_t objectIndex;
    uint32_t key;
};

constexpr uint32_t kForwardFirstPassBit = 1u << 24;
constexpr uint32_t kForwardSeveralPassesBit = 1u << 25;

// Draws a list on the forward path: each object's lights chosen, each applying pass of its
// sub-shader one entry, the entries sorted and drawn with base and additive light passes, batching
// and the render manager's queue callbacks in between. The main light's screen-space shadows the
// light pre-pass already collected, when given, stand in for its map where the device collects on
// the screen; the caller keeps them.
void ForwardRenderLoop(RenderLoop& loop, RenderObjectList& list, bool opaque, bool noBatching,
                       RenderTexture* mainLightShadows, const ActiveLights& lights, bool linear, bool clearFirst);

// Whether a pass of the light mode is drawn for the object.
bool ForwardPassApplies(uint32_t enabledOptions, uint32_t requiredOptions, int32_t lightMode,
                        bool lightmapped, bool rgbmLightmaps, bool vertexLitFallback,
                        bool hasAdditionalLights);

// The draw order of opaque and of transparent pass entries; both end with the object index.
void SortForwardPassEntries(std::vector<ForwardPassEntry>& entries, const RenderObjectList& list,
                            bool opaque);

} // namespace Orvex
