// Runtime/Camera/Shadows/ShadowCasterCulling.h
#pragma once
// The renderers that may throw a light's shadow into the camera's view: culled by the light's
// caster volume and the per-renderer caster tests, then gathered with the materials that have a
// shadow caster pass.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Renderers/VisibleIndexLists.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class Light;
class Material;
class Shader;
struct SceneNode;
struct ShadowCullData;

// One renderer that casts, with its parts [firstPart, endPart).
struct ShadowCaster {
    const SceneNode* node;
    const AABB* worldBounds;
    uint32_t firstPart;
    uint32_t endPart;
    // Bit i: drawn into cascade or face i.
    int32_t cascadeMask;
};

// One material slot of a caster drawn with its shader's caster pass.
struct ShadowCasterPart {
    int32_t subMeshIndex;
    Shader* shader;
    int32_t subShaderIndex;
    Material* material;
};

struct ShadowCasterTestContext {
    const ShadowCullData* data;
    bool excludeLightmapped;
    uint32_t layerMask;
};

using ShadowCasterList = std::vector<ShadowCaster>;
using ShadowCasterPartList = std::vector<ShadowCasterPart>;

// Casting, not excluded for its lightmap, in the layer mask and within its layer's cull distance.
bool PassesShadowCasterTests(const ShadowCasterTestContext& context, const SceneNode& node, const AABB& bounds);
// Fills the lists with the nodes of the scene parameters that may cast the light's shadows.
void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped,
                       VisibleIndexLists& lists);
// One caster per culled renderer with at least one caster pass; for a directional light the
// casters the camera also sees grow the bounds.
void GatherShadowCasters(const Light& light, const ShadowCullData& data, const VisibleIndexLists& lists,
                         MinMaxAABB& visibleCasterBounds, ShadowCasterList& casters, ShadowCasterPartList& parts);

} // namespace Orvex
