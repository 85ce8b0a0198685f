/*
 * Turns a renderer's material reference into what it is drawn with, working each reference out
 * once between clears. Resolve looks the ID up in a hash map of indices into a vector and calls
 * Make on a miss. Make asks ChooseReplacementSubShader whether the material is drawn at all, then
 * QueueOf for its queue. The key is the reference alone, so Clear must run before cull results
 * with another replacement shader or tag are used.
 */
#include "Runtime/Camera/RenderMaterialCache.h"

#include "Runtime/Camera/CullResults.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

#include <sparsehash/dense_hash_map>

namespace Orvex {

namespace {

// The object map's own empty key: never an object's instance ID.
constexpr int32_t kEmptyKey = -1;

int32_t QueueOf(const Material& material, const CullResults& results, int32_t subShader) {
    const int32_t custom = material.GetCustomRenderQueue();
    // A custom queue, 0 included, beats even the replacement shader's; a negative one counts as
    // not set.
    if (custom >= 0)
        return custom;
    if (results.replacementShader != nullptr && results.replacementShader->GetRuntimeShader() != nullptr)
        return results.replacementShader->GetRuntimeShader()->GetRenderQueue(subShader);
    return material.GetRenderQueue();
}

} // namespace

bool ChooseReplacementSubShader(const Shader* replacement, int32_t tagID, bool hasTag, const Shader& materialShader,
                                int32_t& subShader) {
    subShader = -1;
    if (replacement == nullptr)
        return true;
    subShader = 0;
    if (!hasTag)
        return true;
    const ShaderLang::RuntimeShader* own = materialShader.GetRuntimeShader();
    const ShaderLang::RuntimeShader* form = replacement->GetRuntimeShader();
    const int32_t value = own != nullptr ? own->GetTag(tagID, true) : -1;
    // This way out leaves subShader at 0, so callers must go by the return value.
    if (value < 0 || form == nullptr)
        return false;
    // With a wanted value of 7 and sub-shaders tagged 3, 7 and 7, subShader becomes 1.
    for (size_t i = 0; i < form->subShaders.size(); ++i) {
        const auto found = form->subShaders[i]->tags.find(tagID);
        if (found != form->subShaders[i]->tags.end() && found->second == value) {
            subShader = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

struct RenderMaterialCache::IndexMap {
    google::dense_hash_map<int32_t, size_t> map;
    IndexMap() { map.set_empty_key(kEmptyKey); }
};

RenderMaterialCache::RenderMaterialCache() : m_Indices(std::make_unique<IndexMap>()) {}

RenderMaterialCache::~RenderMaterialCache() = default;

void RenderMaterialCache::Clear() {
    m_Indices->map.clear_no_resize();
    m_Materials.clear();
    // Without this reset the shortcut in Resolve would index the emptied vector.
    m_LastIndex = SIZE_MAX;
}

const RenderMaterial& RenderMaterialCache::Resolve(int32_t materialReferenceID, const CullResults& results) {
    if (m_LastIndex != SIZE_MAX && materialReferenceID == m_LastID)
        return m_Materials[m_LastIndex];
    // No object has the map's empty key, so it resolves as the missing reference 0 does.
    if (materialReferenceID == kEmptyKey)
        materialReferenceID = 0;
    // The size before the push is the index the new entry gets; for a known ID the insert changes
    // nothing and slot holds the old index.
    const auto [slot, added] = m_Indices->map.insert({materialReferenceID, m_Materials.size()});
    if (added)
        m_Materials.push_back(Make(materialReferenceID, results));
    m_LastID = materialReferenceID;
    m_LastIndex = slot->second;
    return m_Materials[m_LastIndex];
}

RenderMaterial RenderMaterialCache::Make(int32_t materialReferenceID, const CullResults& results) const {
    RenderMaterial made;
    Material* material = PPtr<Material>::Resolve(materialReferenceID);
    if (material == nullptr)
        material = Material::GetDefaultMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    int32_t subShader = -1;
    // A material left out here is cached too, with a null material, so its reference is not tried
    // again before the next Clear.
    if (shader == nullptr || !ChooseReplacementSubShader(results.replacementShader, results.replacementTagID,
                                                         results.hasReplacementTag, *shader, subShader))
        return made;
    made.material = material;
    made.materialID = material->GetInstanceID();
    made.subShaderIndex = subShader;
    made.queue = QueueOf(*material, results, subShader);
    made.shader = results.replacementShader != nullptr ? results.replacementShader : shader;
    made.shaderID = made.shader->GetInstanceID();
    return made;
}

} // namespace Orvex
