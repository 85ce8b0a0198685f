// Runtime/Camera/RenderMaterialCache.h
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class Material;
class Shader;
struct CullResults;

// What a camera render draws a renderer's material with: the material (the default one for a
// missing reference), the shader (the replacement while there is one), the sub-shader and queue.
struct RenderMaterial {
    // Null: the material is left out (no shader, or the replacement has no matching sub-shader).
    Material* material = nullptr;
    int32_t materialID = 0;
    Shader* shader = nullptr;
    int32_t shaderID = 0;
    int32_t subShaderIndex = -1;
    int32_t queue = 0;
};

// The sub-shader of the replacement shader that draws a material of that shader: -1 without a
// replacement, 0 without a tag, else the first whose tag value matches the material's active
// sub-shader's; false when the material is left out.
bool ChooseReplacementSubShader(const Shader* replacement, int32_t tagID, bool hasTag, const Shader& materialShader,
                                int32_t& subShader);

// The materials of one camera render, each resolved once by its reference's instance ID, so that
// renderers sharing a material do not each go through the locked object map. Valid only while no
// script runs: cleared before every build of render objects.
class RenderMaterialCache {
public:
    RenderMaterialCache();
    ~RenderMaterialCache();

    void Clear();
    // Valid until the next call.
    const RenderMaterial& Resolve(int32_t materialReferenceID, const CullResults& results);

private:
    RenderMaterial Make(int32_t materialReferenceID, const CullResults& results) const;

    struct IndexMap;
    std::unique_ptr<IndexMap> m_Indices;
    std::vector<RenderMaterial> m_Materials;
    // Neighbouring renderers mostly share a material.
    int32_t m_LastID = 0;
    size_t m_LastIndex = SIZE_MAX;
};

} // namespace Orvex
