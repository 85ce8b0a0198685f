// Runtime/Terrain/SplatMaterials.h
#pragma once
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class Material;
class TerrainData;

// The materials a terrain renderer draws with: pass materials for near patches, one base-map
// material for far ones. Until the splat layers are drawn, both are the terrain's material
// template in one pass.
class SplatMaterials {
public:
    static constexpr int32_t kMaxPasses = 32;

    explicit SplatMaterials(PPtr<TerrainData> terrainData) : m_TerrainData(terrainData) {}

    // The first passCount slots are the materials to draw, in order.
    Material* const* GetSplatMaterials(Material* materialTemplate, int32_t& passCount);
    Material* GetSplatBaseMaterial(Material* materialTemplate);
    void Cleanup();

private:
    PPtr<TerrainData> m_TerrainData;
    Material* m_PassMaterials[kMaxPasses] = {};
    Material* m_MaterialTemplate = nullptr;
};

} // namespace Orvex
