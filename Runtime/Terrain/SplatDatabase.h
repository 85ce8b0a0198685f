// Runtime/Terrain/SplatDatabase.h
#pragma once
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Terrain/TerrainTransfer.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class TerrainData;

// One texture layer of a terrain, tiled across it.
struct SplatPrototype {
    static constexpr size_t kMinimumStoredSize = 32;
    static const char* GetTypeString() { return "SplatPrototype"; }

    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;
    Vector2f tileSize{15, 15};
    Vector2f tileOffset{0, 0};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(normalMap, "normalMap");
        TransferTerrainVector(transfer, tileSize, "tileSize");
        TransferTerrainVector(transfer, tileOffset, "tileOffset");
    }
};

// The texture layers of a terrain data and the alpha textures that weigh four layers each.
class SplatDatabase {
public:
    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    std::vector<PPtr<Texture2D>>& GetAlphaTextures() { return m_AlphaTextures; }
    int32_t GetAlphamapResolution() const { return m_AlphamapResolution; }
    int32_t GetBaseMapResolution() const { return m_BaseMapResolution; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferTerrainArray(transfer, m_Splats, "m_Splats", false);
        TransferTerrainArray(transfer, m_AlphaTextures, "m_AlphaTextures", false);
        transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
        transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
    }
    template <class TransferFunction>
    void TransferReferences(TransferFunction& transfer) {
        for (SplatPrototype& splat : m_Splats) {
            transfer.Transfer(splat.texture, "texture", kTerrainMetaFlags);
            transfer.Transfer(splat.normalMap, "normalMap", kTerrainMetaFlags);
        }
        transfer.Transfer(m_AlphaTextures, "m_AlphaTextures", kTerrainMetaFlags);
    }
    static const char* GetTypeString() { return "SplatDatabase"; }

private:
    TerrainData* m_Owner;
    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    int32_t m_AlphamapResolution = 512;
    int32_t m_BaseMapResolution = 1024;
};

} // namespace Orvex
