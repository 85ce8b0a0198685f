// Runtime/Terrain/DetailDatabase.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Terrain/TerrainTransfer.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class TerrainData;

// The detail layers present in one patch and their object counts.
struct DetailPatch {
    static constexpr size_t kMinimumStoredSize = 32;
    static const char* GetTypeString() { return "DetailPatch"; }

    AABB bounds;
    std::vector<uint8_t> layerIndices;
    std::vector<uint8_t> numberOfObjects;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferTerrainBounds(transfer, bounds, "bounds");
        TransferTerrainArray(transfer, layerIndices, "layerIndices", true);
        TransferTerrainArray(transfer, numberOfObjects, "numberOfObjects", true);
    }
};

struct DetailPrototype {
    static constexpr size_t kMinimumStoredSize = 84;
    static const char* GetTypeString() { return "DetailPrototype"; }

    PPtr<GameObject> prototype;
    PPtr<Texture2D> prototypeTexture;
    float minWidth = 1;
    float maxWidth = 2;
    float minHeight = 1;
    float maxHeight = 2;
    float noiseSpread = 10;
    float bendFactor = 1;
    ColorRGBAf healthyColor{67 / 255.0f, 249 / 255.0f, 42 / 255.0f, 1};
    ColorRGBAf dryColor{205 / 255.0f, 188 / 255.0f, 26 / 255.0f, 1};
    float lightmapFactor = 1;
    int32_t renderMode = 2;
    int32_t usePrototypeMesh = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(prototype, "prototype");
        transfer.Transfer(prototypeTexture, "prototypeTexture");
        transfer.Transfer(minWidth, "minWidth");
        transfer.Transfer(maxWidth, "maxWidth");
        transfer.Transfer(minHeight, "minHeight");
        transfer.Transfer(maxHeight, "maxHeight");
        transfer.Transfer(noiseSpread, "noiseSpread");
        transfer.Transfer(bendFactor, "bendFactor");
        transfer.Transfer(healthyColor, "healthyColor");
        transfer.Transfer(dryColor, "dryColor");
        transfer.Transfer(lightmapFactor, "lightmapFactor");
        transfer.Transfer(renderMode, "renderMode");
        transfer.Transfer(usePrototypeMesh, "usePrototypeMesh");
    }
};

// Grass and detail layers of a terrain data. Its stored block also carries the tree lists, which
// belong to the tree database.
class DetailDatabase {
public:
    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_TreeDatabase(trees) {}

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    std::vector<DetailPrototype>& GetDetailPrototypes() { return m_DetailPrototypes; }
    const ColorRGBAf& GetWavingGrassTint() const { return m_WavingGrassTint; }
    void SetWavingGrassTint(const ColorRGBAf& tint) { m_WavingGrassTint = tint; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferTerrainArray(transfer, m_Patches, "m_Patches", false);
        TransferTerrainArray(transfer, m_DetailPrototypes, "m_DetailPrototypes", false);
        transfer.Transfer(m_PatchCount, "m_PatchCount");
        transfer.Transfer(m_PatchSamples, "m_PatchSamples");
        TransferTerrainVectorArray(transfer, m_RandomRotations, "m_RandomRotations");
        transfer.Transfer(m_WavingGrassTint, "WavingGrassTint");
        transfer.Transfer(m_WavingGrassStrength, "m_WavingGrassStrength");
        transfer.Transfer(m_WavingGrassAmount, "m_WavingGrassAmount");
        transfer.Transfer(m_WavingGrassSpeed, "m_WavingGrassSpeed");
        TransferTerrainArray(transfer, m_TreeDatabase->GetInstances(), "m_TreeInstances", false);
        TransferTerrainArray(transfer, m_TreeDatabase->GetTreePrototypes(), "m_TreePrototypes", false);
        TransferTerrainArray(transfer, m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData", false);
    }
    template <class TransferFunction>
    void TransferReferences(TransferFunction& transfer) {
        for (DetailPrototype& detail : m_DetailPrototypes) {
            transfer.Transfer(detail.prototype, "prototype", kTerrainMetaFlags);
            transfer.Transfer(detail.prototypeTexture, "prototypeTexture", kTerrainMetaFlags);
        }
        for (TreePrototype& tree : m_TreeDatabase->GetTreePrototypes())
            transfer.Transfer(tree.prefab, "prefab", kTerrainMetaFlags);
        transfer.Transfer(m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData", kTerrainMetaFlags);
    }
    static const char* GetTypeString() { return "DetailDatabase"; }

private:
    TerrainData* m_Owner;
    TreeDatabase* m_TreeDatabase;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int32_t m_PatchCount = 0;
    int32_t m_PatchSamples = 16;
    std::vector<Vector3f> m_RandomRotations;
    ColorRGBAf m_WavingGrassTint{0.7f, 0.6f, 0.5f, 0};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
};

} // namespace Orvex
