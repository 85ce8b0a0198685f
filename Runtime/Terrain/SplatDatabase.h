// Runtime/Terrain/SplatDatabase.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Terrain/TerrainTransfer.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class TerrainData;

// Objects the terrain makes at run time (base map, materials) are hidden and owned by their maker.
constexpr uint32_t kTerrainRuntimeHideFlags = 13;

// A colour channel on 8 bits: clamped to 0 to 1 (NaN as 0), rounded.
inline uint8_t TerrainColorByte(float component) {
    if (!(component > 0))
        return 0;
    return component > 1 ? 255 : uint8_t(component * 255 + 0.5f);
}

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

// One layer's texels as the base map samples them: 16.16 fixed-point coordinates stepped by
// addition and wrapped by a mask.
struct SplatSampler {
    std::vector<uint32_t> pixels;
    uint32_t width = 1;
    uint32_t xStep = 0, zStep = 0, xStart = 0, zStart = 0, xMask = 0, zMask = 0;
};

// The texture layers of a terrain data, the alpha textures that weigh four layers each, and the
// base map that pre-blends them for distant patches.
class SplatDatabase {
public:
    // Resolutions off the file are kept within these edges.
    static constexpr int32_t kMinResolution = 16;
    static constexpr int32_t kMaxResolution = 4096;
    static constexpr int32_t kDefaultResolution = 512;
    // Every layer is weighed at every alpha pixel and blended at every base map pixel, so layers
    // times the larger map's pixels are bounded: four layers at the largest edge, 64 at a quarter of it.
    static constexpr uint64_t kMaxLayerPixels = uint64_t(kMaxResolution) * kMaxResolution * 4;

    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    std::vector<PPtr<Texture2D>>& GetAlphaTextures() { return m_AlphaTextures; }
    int32_t GetAlphamapResolution() const;
    int32_t GetBaseMapResolution() const;
    void SetAlphamapResolution(int32_t resolution) { m_AlphamapResolution = resolution; }
    void SetBaseMapResolution(int32_t resolution) { m_BaseMapResolution = resolution; }

    // No layers, no alpha texture references, resolutions at their defaults; the base map and the
    // alpha textures it made stay its own.
    void Clear();
    // Layers that the budget cannot hold at the loaded resolutions are reported once and cleared.
    void CheckLayerBudget(int32_t instanceID);
    // Missing alpha textures are made red (the first) or black, unless the load ran on the
    // loading thread (mode bit 2). The database owns those it made: they go with it.
    void CreateMissingAlphaTextures(int32_t loadMode);
    Texture2D* CreateAlphaTexture(const ColorRGBAf& color);
    // Weights of every layer at every alpha pixel, layer-interleaved.
    void ReadAlphaWeights(std::vector<uint8_t>& out);
    // Computes the base map's pixels; registering gives it an instance ID and uploads it.
    void GenerateBaseMap(bool registerTexture);
    bool GenerateBaseMapIfDirty();
    void RegisterBaseMap();
    Texture2D* GetAlphaTexture(size_t index) const;
    Texture2D* GetBaseMap() const { return m_BaseMap; }
    bool IsBaseMapDirty() const { return m_BaseMapDirty; }

    // The blend itself: each channel gains (weight x texel) >> 8 per layer and saturates at 255;
    // the alpha byte stays 0.
    static void BlendBaseMap(uint32_t* out, int32_t baseResolution, const uint8_t* weights, int32_t alphaResolution,
                             std::vector<SplatSampler>& samplers);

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
    Texture2D* m_BaseMap = nullptr;
    // The alpha textures this database made, by instance ID: a caller may destroy one first.
    std::vector<int32_t> m_MadeAlphaTextures;
    int32_t m_AlphamapResolution = kDefaultResolution;
    int32_t m_BaseMapResolution = kDefaultResolution;
    bool m_BaseMapDirty = true;

    bool FitsLayerBudget(int32_t resolution) const;
    SplatSampler MakeSampler(size_t layer, int32_t baseResolution, bool& linearColorSpace) const;
    Texture2D* PrepareBaseMap(int32_t resolution);
};

} // namespace Orvex
