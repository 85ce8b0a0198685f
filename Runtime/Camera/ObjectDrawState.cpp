/*
 * Records the state one object's draw depends on and compares two such records, so a caller can
 * tell whether two draws agree. A field added to the comparison must also be set when filling.
 */
#include "Runtime/Camera/ObjectDrawState.h"

#include "Runtime/Camera/ForwardLoopStorage.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/Renderers/BaseRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

void ObjectDrawState::Fill(const RenderObject& object, const ForwardObjectRecord& record, int32_t pass) {
    const BaseRenderer& renderer = *object.node->renderer;
    rendererKind = renderer.GetRendererType();
    transformType = object.node->transformType;
    inverseScale = record.inverseScale;
    lodFade = record.lodFade;
    material = object.material;
    shader = object.shader;
    subShaderIndex = record.subShaderIndex;
    passIndex = pass;
    lightmapIndex = object.lightmapIndex;
    static constexpr float kUnscaled[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    // Statically batched objects all get scale 1 and offset 0, so differing renderer tilings do
    // not keep them apart.
    std::copy_n(object.staticBatchId != 0 ? kUnscaled : renderer.GetLightmapTilingOffset(), 4, lightmapScaleOffset);
    customPropertiesHash = renderer.GetCustomPropertiesHash();
}

bool ObjectDrawState::Matches(const ObjectDrawState& other) const {
    // A fade of 0.5 matches 0.55 but not 0.5625, as the limit is exclusive. Tolerances do not
    // chain: A may match B and B match C while A and C differ.
    return rendererKind == other.rendererKind && transformType == other.transformType &&
           material == other.material && shader == other.shader && subShaderIndex == other.subShaderIndex &&
           passIndex == other.passIndex && std::fabs(inverseScale - other.inverseScale) <= 0.000001f &&
           std::fabs(lodFade - other.lodFade) < 0.0625f && lightmapIndex == other.lightmapIndex &&
           std::memcmp(lightmapScaleOffset, other.lightmapScaleOffset, sizeof(lightmapScaleOffset)) == 0 &&
           customPropertiesHash == other.customPropertiesHash;
}

} // namespace Orvex
