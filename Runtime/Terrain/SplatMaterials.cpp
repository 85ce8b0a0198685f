#include "Runtime/Terrain/SplatMaterials.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"

#include <algorithm>

namespace Orvex {

namespace {

struct SplatProperties {
    int32_t mainTex = TerrainPropertyID("_MainTex");
    int32_t control = TerrainPropertyID("_Control");
    int32_t splat[4] = {TerrainPropertyID("_Splat0"), TerrainPropertyID("_Splat1"),
                        TerrainPropertyID("_Splat2"), TerrainPropertyID("_Splat3")};
    int32_t normal[4] = {TerrainPropertyID("_Normal0"), TerrainPropertyID("_Normal1"),
                         TerrainPropertyID("_Normal2"), TerrainPropertyID("_Normal3")};
};

const SplatProperties& Properties() {
    static const SplatProperties properties;
    return properties;
}

void Destroy(Material*& material) {
    if (material != nullptr)
        DestroySingleObject(material);
    material = nullptr;
}

void CopyTemplate(Material& material, Material* materialTemplate) {
    if (materialTemplate == nullptr)
        return;
    material.CopyPropertiesFromMaterial(*materialTemplate);
    material.SetShaderKeywords(materialTemplate->GetShaderKeywords());
}

} // namespace

SplatMaterials::~SplatMaterials() {
    Cleanup();
}

void SplatMaterials::Cleanup() {
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    for (Material*& material : m_PassMaterials)
        Destroy(material);
    Destroy(m_BaseMapMaterial);
    m_MaterialTemplate = nullptr;
}

void SplatMaterials::LoadSplatShaders(Material* materialTemplate) {
    if (m_BaseMapShader != nullptr && materialTemplate == m_MaterialTemplate)
        return;
    if (materialTemplate != m_MaterialTemplate) {
        Cleanup();
        m_MaterialTemplate = materialTemplate;
    }
    if (Shader* shader = materialTemplate != nullptr ? materialTemplate->GetShader() : nullptr) {
        m_FirstPassShader = shader;
        m_AddPassShader = shader->GetDependency("AddPassShader");
        m_BaseMapShader = shader->GetDependency("BaseMapShader");
    }
    if (m_BaseMapShader == nullptr)
        m_BaseMapShader = Shader::Find("Diffuse");
    if (m_FirstPassShader == nullptr)
        m_FirstPassShader = Shader::Find("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (m_AddPassShader == nullptr)
        m_AddPassShader = Shader::Find("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    if (m_FirstPassShader == nullptr || m_AddPassShader == nullptr) {
        ReportMissingTerrainShaders(MissingShadersReporter::kSplatMaterials);
        Shader* diffuse = Shader::Find("Diffuse");
        m_FirstPassShader = m_FirstPassShader != nullptr ? m_FirstPassShader : diffuse;
        m_AddPassShader = m_AddPassShader != nullptr ? m_AddPassShader : diffuse;
    }
}

Material* SplatMaterials::GetSplatBaseMaterial(Material* materialTemplate) {
    LoadSplatShaders(materialTemplate);
    TerrainData* data = PPtr<TerrainData>::Resolve(m_TerrainData.GetInstanceID());
    Texture2D* baseMap = data != nullptr ? data->GetSplatDatabase().GetBaseMap() : nullptr;
    const int32_t mainTex = Properties().mainTex;
    if (m_BaseMapMaterial != nullptr && m_BaseMapMaterial->GetTexture(mainTex) == nullptr)
        Destroy(m_BaseMapMaterial);
    if (m_BaseMapMaterial == nullptr && m_BaseMapShader != nullptr) {
        m_BaseMapMaterial = Material::CreateMaterial(*m_BaseMapShader, kTerrainRuntimeHideFlags);
        if (m_BaseMapMaterial != nullptr)
            m_BaseMapMaterial->SetTexture(mainTex, baseMap);
    }
    if (m_BaseMapMaterial != nullptr && materialTemplate != nullptr) {
        CopyTemplate(*m_BaseMapMaterial, materialTemplate);
        m_BaseMapMaterial->SetTexture(mainTex, baseMap);
    }
    return m_BaseMapMaterial;
}

Material* SplatMaterials::PassMaterial(int32_t pass, int32_t layer, Material* materialTemplate, TerrainData& data) {
    Material*& material = m_PassMaterials[pass];
    if (material == nullptr) {
        Shader* shader = layer < 4 ? m_FirstPassShader : m_AddPassShader;
        if (shader == nullptr)
            return nullptr;
        material = Material::CreateMaterial(*shader, kTerrainRuntimeHideFlags);
        if (material == nullptr)
            return nullptr;
        // Every pass draws after the one before it.
        material->SetCustomRenderQueue(material->GetRenderQueue() + pass);
    }
    CopyTemplate(*material, materialTemplate);
    if (material->HasProperty(Properties().mainTex))
        material->SetTexture(Properties().mainTex, data.GetSplatDatabase().GetBaseMap());
    return material;
}

Material* const* SplatMaterials::GetSplatMaterials(Material* materialTemplate, int32_t& passCount) {
    passCount = 0;
    TerrainData* data = PPtr<TerrainData>::Resolve(m_TerrainData.GetInstanceID());
    if (data == nullptr)
        return m_PassMaterials;
    LoadSplatShaders(materialTemplate);
    SplatDatabase& splats = data->GetSplatDatabase();
    const auto layers = int32_t(splats.GetSplatPrototypes().size());
    // The pass table holds 32 passes: layers beyond 128 are not drawn.
    const int32_t slots = std::min(std::max(layers, 1), kMaxPasses * 4);
    if (layers > kMaxPasses * 4 && !m_WarnedOfLayersLeftOut) {
        ReportLogMessage("A terrain draws at most 128 splat layers; the others are left out", 0, __FILE__, __LINE__,
                         kLogWarning, data->GetInstanceID(), 0);
        m_WarnedOfLayersLeftOut = true;
    }
    Material* material = nullptr;
    for (int32_t i = 0; i < slots; ++i) {
        const int32_t pass = i / 4, channel = i - pass * 4;
        if (channel == 0) {
            material = PassMaterial(pass, i, materialTemplate, *data);
            if (material == nullptr)
                break;
            passCount = pass + 1;
            if (material->GetTag("SplatCount", false, "") != "4")
                break;
            // A pass past the alpha textures the asset holds has no control texture.
            material->SetTexture(Properties().control, pass < layers ? splats.GetAlphaTexture(size_t(pass)) : nullptr);
        }
        SetupSplat(*material, channel, i, *data);
    }
    return m_PassMaterials;
}

void SplatMaterials::SetupSplat(Material& material, int32_t channel, int32_t layer, TerrainData& data) {
    const int32_t splat = Properties().splat[channel], normal = Properties().normal[channel];
    const bool hasSplat = material.HasProperty(splat), hasNormal = material.HasProperty(normal);
    std::vector<SplatPrototype>& layers = data.GetSplatDatabase().GetSplatPrototypes();
    if (size_t(layer) >= layers.size()) {
        if (hasSplat)
            material.SetTexture(splat, nullptr);
        if (hasNormal)
            material.SetTexture(normal, nullptr);
        return;
    }
    const SplatPrototype& prototype = layers[size_t(layer)];
    const Vector3f size = data.GetHeightmap().GetSize();
    const float scaleX = size.x / prototype.tileSize.x, scaleY = size.z / prototype.tileSize.y;
    if (hasSplat) {
        material.SetTexture(splat, PPtr<Texture2D>::Resolve(prototype.texture.GetInstanceID()));
        material.SetTextureScale(splat, scaleX, scaleY);
        material.SetTextureOffset(splat, scaleX * prototype.tileOffset.x / size.x, scaleY * prototype.tileOffset.y / size.z);
    }
    if (hasNormal)
        material.SetTexture(normal, PPtr<Texture2D>::Resolve(prototype.normalMap.GetInstanceID()));
}

} // namespace Orvex
