/*
 * Draws one cascade or face of a shadow map from the gathered casters. RenderShadowCasters turns
 * each part of the matching casters into a sort entry, sorts the entries, and walks them while
 * handing runs of equal state to a BatchRenderer. The sort key packs mesh, transform type and
 * depth; the depth bits only order the draws and are masked off when deciding where a batch ends.
 * Entries refer to casters and parts by index, so both lists must stay unchanged during the call.
 */
#include "Runtime/Camera/Shadows/ShadowCasterDrawing.h"

#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/StackOrHeapArray.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/SceneNode.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>

namespace Orvex {

namespace {

// The mask is a 32-bit integer, so shifting by a cascade index outside 0 to 31 would be undefined.
constexpr int32_t kMaxCascadeBits = 32;
// The sort entries of one pass.
using SortEntryBuffer = StackOrHeapArray<ShadowCasterSortEntry>;

// Counts the parts of all casters whatever their mask, an upper bound on what CollectEntries
// appends for one cascade.
size_t CountParts(const ShadowCasterList& casters) {
    size_t count = 0;
    for (const ShadowCaster& caster : casters)
        count += caster.endPart - caster.firstPart;
    return count;
}

void CollectEntries(int32_t cascade, const ShadowCasterList& casters, const ShadowCasterPartList& parts,
                    const ShadowCullData& data, SortEntryBuffer& entries) {
    if (cascade < 0 || cascade >= kMaxCascadeBits)
        return;
    for (size_t i = 0; i < casters.size(); ++i) {
        const ShadowCaster& caster = casters[i];
        if ((caster.cascadeMask & (1 << cascade)) == 0)
            continue;
        BaseRenderer& renderer = *caster.node->renderer;
        const TransformInfo& info = renderer.GetUpdatedTransformInfo();
        // One key serves all parts of a caster, since mesh, transform type and centre belong to
        // the renderer; the pass key is what tells its parts apart.
        const uint32_t key = MakeShadowCasterSortKey(
            renderer.GetMeshID(), info.transformType, CalculateShadowCasterDepth(data, caster.worldBounds->m_Center));
        for (uint32_t part = caster.firstPart; part < caster.endPart; ++part)
            entries.Append({key, parts[part].material->GetShadowCasterKey(), static_cast<int32_t>(i),
                            static_cast<int32_t>(part)});
    }
}

const VertexChannelBindings* ApplyCasterPass(const ShadowCasterPart& part) {
    return part.material->SetShadowCasterPass(part.shader, part.subShaderIndex);
}

// Needs at least one entry, because the first one's pass is applied before the loop;
// RenderShadowCasters returns early on an empty buffer.
void DrawEntries(SortEntryBuffer& entries, const ShadowCasterList& casters, const ShadowCasterPartList& parts) {
    BatchRenderer batch;
    const ShadowCasterSortEntry& first = *entries.begin();
    const VertexChannelBindings* channels = ApplyCasterPass(parts[first.partIndex]);
    // Without its depth the key 0x54123 becomes 0x54000, so equal meshes at different depths still
    // share a batch.
    uint32_t batchKey = first.key & ~kShadowCasterDepthBits;
    uint32_t passKey = first.passKey;
    uint32_t propertiesHash = 0;
    for (const ShadowCasterSortEntry& entry : entries) {
        const ShadowCasterPart& part = parts[entry.partIndex];
        BaseRenderer& renderer = *casters[entry.casterIndex].node->renderer;
        const TransformInfo& info = renderer.GetUpdatedTransformInfo();
        renderer.ApplyCustomProperties(*part.material, *part.shader, part.subShaderIndex);
        const uint32_t key = entry.key & ~kShadowCasterDepthBits;
        if (key != batchKey || entry.passKey != passKey || renderer.GetCustomPropertiesHash() != propertiesHash) {
            // Queued draws must go out before the pass changes, or they would be drawn with the
            // next entry's state.
            batch.Flush();
            channels = ApplyCasterPass(part);
        }
        // Null channels mean the pass gave nothing to draw with; entries are then skipped until a
        // change of state applies a pass again.
        if (channels != nullptr)
            batch.Add(renderer, part.subMeshIndex, channels, info.worldMatrix, info.transformType);
        batchKey = key;
        passKey = entry.passKey;
        propertiesHash = renderer.GetCustomPropertiesHash();
    }
    // Sends the last run, which no later change of state would flush.
    batch.Flush();
}

} // namespace

uint32_t CalculateShadowCasterDepth(const ShadowCullData& data, const Vector3f& centre) {
    const Matrix4x4f& m = data.shadowWorldToClip;
    // Only the z and w rows of the transform are needed for a depth.
    const float z = m.Get(2, 0) * centre.x + m.Get(2, 1) * centre.y + m.Get(2, 2) * centre.z + m.Get(2, 3);
    const float w = m.Get(3, 0) * centre.x + m.Get(3, 1) * centre.y + m.Get(3, 2) * centre.z + m.Get(3, 3);
    // Behind the camera w is negative, and a not-a-number depth sorts first too.
    const float t = w > 0.0f ? z / w : 0.0f;
    if (!(t > 0.0f))
        return 0;
    if (t > 1.0f)
        return kShadowCasterDepthBits;
    // A depth of 0.5 gives 8191 (16383 halved and truncated). Values above 1 were caught before,
    // so the result fits in 14 bits.
    return static_cast<uint32_t>(t * static_cast<float>(kShadowCasterDepthBits));
}

uint32_t MakeShadowCasterSortKey(uint32_t meshID, int32_t transformType, uint32_t depth) {
    // Type and depth are masked so that neither spills into its neighbour: mesh 5, type 1 and
    // depth 0x123 pack to 0x54123.
    return (meshID << 16) | ((static_cast<uint32_t>(transformType) & 3u) << 14) | (depth & kShadowCasterDepthBits);
}

void SortShadowCasterEntries(ShadowCasterSortEntry* entries, size_t count) {
    // Pass key over key in one 64-bit word: one comparison instead of two.
    const auto order = [](const ShadowCasterSortEntry& e) { return uint64_t(e.passKey) << 32 | e.key; };
    // Entries equal in both keys may come out in either order, as std::sort is not stable.
    std::sort(entries, entries + count, [&order](const ShadowCasterSortEntry& a, const ShadowCasterSortEntry& b) {
        return order(a) < order(b);
    });
}

void RenderShadowCasters(int32_t cascade, const ShadowCasterList& casters, const ShadowCasterPartList& parts,
                         const ShadowCullData& data) {
    GfxDevice& device = GetGfxDevice();
    device.SetScaleParam(1.0f);
    SortEntryBuffer entries(CountParts(casters));
    CollectEntries(cascade, casters, parts, data, entries);
    if (entries.size() == 0)
        return;
    // Saved because drawing the casters changes the device's matrices; the early return above
    // needs no restoring since nothing was drawn.
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    SortShadowCasterEntries(entries.begin(), entries.size());
    // Adds one per part, so a caster with three parts counts three times.
    device.GetFrameStats().GetState().shadowCasters += static_cast<uint32_t>(entries.size());
    DrawEntries(entries, casters, parts);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

} // namespace Orvex
