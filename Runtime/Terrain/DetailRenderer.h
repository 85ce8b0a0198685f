// Runtime/Terrain/DetailRenderer.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/PoolNodeAllocator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>

namespace Orvex {

class Camera;
class DetailDatabase;
class Material;
class Mesh;
class TerrainData;

// One patch's mesh of one render mode, as a detail renderer caches it.
struct DetailPatchRender {
    Mesh* mesh = nullptr;
    bool isCulledVisible = false;
    bool isMeshNull = false;
    bool inited = false;
    int32_t lastUsed = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// Draws one terrain's grass and detail objects for one camera: builds patch meshes on demand through
// the detail database, caches them per render mode, and submits the patches near the camera and in
// its view as one-frame renderers carrying the camera and waving values.
class DetailRenderer {
public:
    static constexpr int32_t kModeCount = 3;
    using PatchMap = std::map<int32_t, DetailPatchRender, std::less<int32_t>,
                              PoolNodeAllocator<std::pair<const int32_t, DetailPatchRender>>>;

    // Inclusive patch bounds; empty when a maximum is below its minimum.
    struct PatchRange {
        int32_t minX = 0, maxX = -1, minY = 0, maxY = -1;
        bool Contains(int32_t x, int32_t y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
    };

    DetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int32_t lightmapIndex);
    ~DetailRenderer();
    DetailRenderer(const DetailRenderer&) = delete;
    DetailRenderer& operator=(const DetailRenderer&) = delete;

    void Render(Camera& camera, float viewDistance, int32_t layer, float density, bool collectDetailPatches);
    DetailPatchRender& GetOrCreatePatch(int32_t x, int32_t y, int32_t renderMode, float density);
    void ReloadAllDetails();
    void ReloadDirtyDetails();
    void Cleanup();
    void SetLightmapIndex(int32_t index) { m_LightmapIndex = index; }

    const PatchMap& GetPatches(int32_t renderMode) const { return m_Patches[size_t(renderMode)]; }
    Material* GetMaterial(int32_t renderMode) const { return m_Materials[size_t(renderMode)]; }
    float GetWavePhase() const { return m_WavePhase; }
    int32_t GetRenderFrame() const { return m_RenderFrame; }

private:
    struct VisitRequest;

    TerrainData* GetTerrainData() const;
    void CreateMaterials();
    void VisitPatch(int32_t x, int32_t y, const VisitRequest& request);
    void Submit(Camera& camera, const Vector3f& cameraPosition, float viewDistance, int32_t layer,
                const DetailDatabase& database);
    template <typename Predicate>
    void RemoveEntries(Predicate remove);

    std::array<Material*, kModeCount> m_Materials{};
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_TerrainSize;
    int32_t m_LightmapIndex;
    std::array<PatchMap, kModeCount> m_Patches;
    Vector3f m_Position;
    int32_t m_RenderFrame = 0;
    float m_WavePhase = 0;
};

} // namespace Orvex
