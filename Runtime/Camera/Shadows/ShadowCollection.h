// Runtime/Camera/Shadows/ShadowCollection.h
#pragma once
// Screen-space shadows of the forward loop: every in-range receiver's SHADOWCOLLECTOR pass looks a
// directional light's map up into a screen-sized texture, which then stands in for the map.
#include <cstddef>
#include <cstdint>

namespace Orvex {

class RenderLoop;
class RenderTexture;
struct ActiveLight;
struct ForwardObjectRecord;
struct Matrix4x4f;
struct RenderObject;
struct ShadowCullData;

struct ShadowCollectorItem {
    // Batching value (bits 31..16), transform type (15..14), camera depth (13..0).
    uint32_t key;
    uint32_t materialKey;
    int32_t objectIndex;
};

// The forward loop's list as the collection reads it.
struct ShadowCollectorState {
    RenderLoop* loop = nullptr;
    const RenderObject* objects = nullptr;
    const ForwardObjectRecord* records = nullptr;
    // Non-zero for the objects within the shadow distance.
    const uint8_t* inShadowRange = nullptr;
    size_t count = 0;
};

// The in-range objects whose shader has a collector pass, ascending by material key, then key;
// items has room for every object. Answers how many were written.
size_t BuildShadowCollectorOrder(const ShadowCollectorState& state, const ShadowCullData& data,
                                 ShadowCollectorItem* items);
// The screen texture, a temporary the caller owns, blurred for soft shadows where they are on; the
// map goes back to the pool. The map itself when no screen texture can be had.
RenderTexture* CollectScreenSpaceShadows(const ShadowCollectorState& state, RenderTexture* shadowMap,
                                         const ActiveLight& light, const Matrix4x4f shadowMatrices[4],
                                         const ShadowCullData& data, bool softShadows,
                                         bool dualLightmapsInForward, bool clearFirst);

} // namespace Orvex
