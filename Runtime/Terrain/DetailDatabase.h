// Runtime/Terrain/DetailDatabase.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/XorshiftRandom.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Terrain/TerrainTransfer.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class Mesh;
class TerrainData;

// Per channel on 8 bits: destination = (source x (instance + 1)) >> 8.
void ModulateDetailColors(const ColorRGBA32* source, ColorRGBA32* destination, ColorRGBA32 instance, size_t count);


// The detail layers present in one patch and their object counts.
struct DetailPatch {
    static constexpr size_t kMinimumStoredSize = 32;
    static const char* GetTypeString() { return "DetailPatch"; }

    AABB bounds;
    // Not stored: a renderer drops its meshes of dirty patches when asked.
    bool dirty = false;
    std::vector<uint8_t> layerIndices;
    std::vector<uint8_t> numberOfObjects;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferTerrainBounds(transfer, bounds, "bounds");
        TransferTerrainArray(transfer, layerIndices, "layerIndices", true);
        TransferTerrainArray(transfer, numberOfObjects, "numberOfObjects", true);
    }
};

// How a detail prototype's instances are drawn.
enum DetailRenderMode : int32_t { kDetailGrassBillboard = 0, kDetailVertexLit = 1, kDetailGrass = 2 };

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
    int32_t renderMode = kDetailGrass;
    int32_t usePrototypeMesh = 0;
    // Not stored: one instance's mesh in unit size, its texture coordinates inside the atlas, rebuilt
    // by RefreshPrototypes so that building a patch never touches the prototype's own objects.
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> triangles;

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

// Grass and detail layers of a terrain data: prototypes with their cached meshes, a square grid of
// patches counting each prototype's instances per cell, and one texture atlas of every prototype's
// texture. Its stored block also carries the tree lists, which belong to the tree database.
class DetailDatabase {
public:
    // Bounds on the stored grid; a load beyond them keeps no patches.
    static constexpr int32_t kMaxPatchCount = 4096;
    static constexpr int32_t kMaxPatchSamples = 256;
    // Below 16-bit indices with room to spare.
    static constexpr size_t kMaxPatchVertices = 50000;

    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_TerrainData(owner), m_TreeDatabase(trees) {}
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    void SetDetailPrototypesDirty() { m_PrototypesDirty = true; }
    bool ArePrototypesDirty() const { return m_PrototypesDirty; }
    void RefreshPrototypesIfDirty();
    // Rebuilds every prototype's caches and the atlas. Main thread only.
    void RefreshPrototypes();
    // On the loading thread: packs the stored atlas sources into an atlas without an instance ID and
    // without uploading; the main thread's refresh then only maps the prototypes into it.
    void PrepareTextureAtlas();
    // After a load: a grid that is not square, or whose samples or patches break the layout, is
    // reported; a broken patch is emptied, a broken grid keeps no patches.
    void ValidatePatches();
    // The patch's instances of one render mode as a new mesh (instance ID, hide flags 13) the caller
    // destroys; null when none stand there. Positions are relative to the terrain's corner.
    Mesh* BuildMesh(int32_t x, int32_t y, const Vector3f& terrainSize, int32_t renderMode, float density);
    // The exact totals the mesh is allocated with, at most kMaxPatchVertices vertices.
    void ComputeVertexAndIndexCount(const DetailPatch& patch, int32_t renderMode, float density, size_t& vertices,
                                    size_t& indices) const;
    // Outside the grid a patch is empty and clean.
    bool IsPatchEmpty(int32_t x, int32_t y) const;
    bool IsPatchDirty(int32_t x, int32_t y) const;

    TerrainData* GetTerrainData() const { return m_TerrainData; }
    Texture2D* GetAtlasTexture() const { return m_AtlasTexture; }
    int32_t GetPatchCount() const { return m_PatchCount; }
    int32_t GetPatchSamples() const { return m_PatchSamples; }
    void SetPatchLayout(int32_t patchCount, int32_t patchSamples) {
        m_PatchCount = patchCount;
        m_PatchSamples = patchSamples;
    }
    float GetWavingGrassStrength() const { return m_WavingGrassStrength; }
    float GetWavingGrassAmount() const { return m_WavingGrassAmount; }
    float GetWavingGrassSpeed() const { return m_WavingGrassSpeed; }
    const XorshiftRandom& GetRandom() const { return m_Random; }
    std::vector<PPtr<Texture2D>>& GetPreloadTextureAtlasData() { return m_PreloadTextureAtlasData; }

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
    // The atlas source of each prototype, null where it has none.
    void SetupPrototypeMeshes(std::vector<Texture2D*>& sources);
    bool SetupMeshPrototype(DetailPrototype& detail, GameObject& prototype, Texture2D*& source);
    void PackAtlas(const std::vector<Texture2D*>& sources);
    void MapUVs(size_t prototype, const Rectf& rect);
    const DetailPatch* FindPatch(int32_t x, int32_t y) const;
    struct PatchArrays;
    void GenerateMesh(int32_t x, int32_t y, const DetailPatch& patch, const Vector3f& terrainSize, int32_t renderMode,
                      float density, PatchArrays& arrays);
    void PlaceInstance(const DetailPrototype& detail, int32_t renderMode, float nx, float nz,
                       const Vector3f& terrainSize, PatchArrays& arrays);

    bool m_PrototypesDirty = true;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    TerrainData* m_TerrainData;
    TreeDatabase* m_TreeDatabase;
    int32_t m_PatchCount = 0;
    int32_t m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    Texture2D* m_AtlasTexture = nullptr;
    ColorRGBAf m_WavingGrassTint{0.7f, 0.6f, 0.5f, 0};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    // Reseeded for every cell, so a patch always places alike.
    XorshiftRandom m_Random;
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    // One per preloaded atlas source, filled on the loading thread.
    std::vector<Rectf> m_PreloadAtlasRects;
};

} // namespace Orvex
