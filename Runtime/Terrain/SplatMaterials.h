// Runtime/Terrain/SplatMaterials.h
#pragma once
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class Material;
class Shader;
class TerrainData;

// The materials a terrain renderer draws with: one pass material for every four splat layers,
// each blending its layers by one alpha texture, and one base-map material for distant patches.
// The shaders come from the material template and its dependencies, else from built-in shaders
// found by name. Every material here is owned.
class SplatMaterials {
public:
    static constexpr int32_t kMaxPasses = 32;

    explicit SplatMaterials(PPtr<TerrainData> terrainData) : m_TerrainData(terrainData) {}
    ~SplatMaterials();
    SplatMaterials(const SplatMaterials&) = delete;
    SplatMaterials& operator=(const SplatMaterials&) = delete;

    void LoadSplatShaders(Material* materialTemplate);
    // The first passCount slots are the materials to draw, in order.
    Material* const* GetSplatMaterials(Material* materialTemplate, int32_t& passCount);
    Material* GetSplatBaseMaterial(Material* materialTemplate);
    void Cleanup();

private:
    void SetupSplat(Material& material, int32_t channel, int32_t layer, TerrainData& data);
    Material* PassMaterial(int32_t pass, int32_t layer, Material* materialTemplate, TerrainData& data);

    PPtr<TerrainData> m_TerrainData;
    Shader* m_BaseMapShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    Material* m_PassMaterials[kMaxPasses] = {};
    Material* m_BaseMapMaterial = nullptr;
    Material* m_MaterialTemplate = nullptr;
    // The layers beyond the pass table are warned of once for the terrain these materials draw.
    bool m_WarnedOfLayersLeftOut = false;
};

} // namespace Orvex
