// Runtime/Camera/Shadows/ShadowCasterDrawing.h
#pragma once
// Draws the casters of one shadow map pass with their caster passes, sorted by pass, mesh and
// depth so that the batch renderer merges consecutive draws.
#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

struct ShadowCasterSortEntry {
    // Mesh id (bits 31..16), transform type (15..14), depth (13..0).
    uint32_t key;
    uint32_t passKey;
    int32_t casterIndex;
    int32_t partIndex;
};

constexpr uint32_t kShadowCasterDepthBits = 0x3FFF;

// The camera depth of the point in 14 bits: 0 in front of the view's depth range or behind the
// camera, the maximum beyond its far plane.
uint32_t CalculateShadowCasterDepth(const ShadowCullData& data, const Vector3f& centre);
uint32_t MakeShadowCasterSortKey(uint32_t meshID, int32_t transformType, uint32_t depth);
// Ascending by pass key, then key.
void SortShadowCasterEntries(ShadowCasterSortEntry* entries, size_t count);
// The parts of casters whose mask has the cascade's bit; the device's view and world matrices
// are put back when anything was drawn.
void RenderShadowCasters(int32_t cascade, const ShadowCasterList& casters, const ShadowCasterPartList& parts,
                         const ShadowCullData& data);

} // namespace Orvex
