// Runtime/Camera/ObjectDrawState.h
#pragma once
#include <cstdint>

namespace Orvex {

class Material;
class Shader;
struct ForwardObjectRecord;
struct RenderObject;

// What the forward and vertex-lit loops compare of one pass of an object, its lights aside: a draw
// matching the previous one may join its batch.
struct ObjectDrawState {
    uint8_t rendererKind = 0;
    int32_t transformType = -1;
    float inverseScale = 0.0f;
    float lodFade = 0.0f;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int32_t subShaderIndex = -1;
    int32_t passIndex = -1;
    int32_t lightmapIndex = -1;
    // (1, 1, 0, 0) for statically batched renderers, whose meshes hold transformed coordinates.
    float lightmapScaleOffset[4] = {};
    uint32_t customPropertiesHash = 0;

    void Fill(const RenderObject& object, const ForwardObjectRecord& record, int32_t pass);
    // LOD fades closer than 1/16 count as equal.
    bool Matches(const ObjectDrawState& other) const;
};

} // namespace Orvex
