// Runtime/Terrain/TerrainInstance.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class GameObject;
class DetailRenderer;
class Material;
class TerrainData;
class TerrainRenderer;
class TreeRenderer;
struct TreeInstance;

// The native half of a terrain component: its settings, its neighbours and one set of renderers
// per camera that sees it. Terrain-data changes reach its renderers at the next cull.
class TerrainInstance {
public:
    enum RenderFlags : int32_t { kRenderHeightmap = 1, kRenderTrees = 2, kRenderDetails = 4 };
    // Sets unused for more frames than this are dropped.
    static constexpr uint32_t kUnusedFramesKept = 100;

    // What one camera draws the terrain with; keyed by the camera's instance ID, so that a
    // destroyed camera's set can never be taken for a new camera's.
    struct CameraRenderers {
        int32_t cameraID = 0;
        std::unique_ptr<TerrainRenderer> terrain;
        std::unique_ptr<TreeRenderer> trees;
        std::unique_ptr<DetailRenderer> details;
        int32_t lastUsedFrame = 0;
    };

    explicit TerrainInstance(GameObject* owner);
    ~TerrainInstance();
    TerrainInstance(const TerrainInstance&) = delete;
    TerrainInstance& operator=(const TerrainInstance&) = delete;

    void OnEnable();
    void OnDisable();
    Vector3f GetPosition() const;
    void Flush();
    void GarbageCollectRenderers();
    void ApplyPendingChanges();
    CameraRenderers* GetOrCreateRenderers();
    CameraRenderers* GetRenderers();
    void SetLightmapIndex(int32_t index);
    // Every set lets go of its patch buffers; they come back as patches are drawn.
    void UnloadVBOs();
    void SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right, TerrainInstance* bottom);
    TerrainInstance* GetLeftNeighbor() const { return m_Left; }
    TerrainInstance* GetTopNeighbor() const { return m_Top; }
    TerrainInstance* GetRightNeighbor() const { return m_Right; }
    TerrainInstance* GetBottomNeighbor() const { return m_Bottom; }
    void OnTerrainChanged(int32_t flags);
    void ApplyDelayedHeightmapModification();
    // Relative to the terrain's position; 0 (with one error) without terrain data.
    float SampleHeight(const Vector3f& worldPosition) const;
    // 0 to 1; the details are reloaded when the stored value changes.
    void SetDetailObjectDensity(float density);
    // Both do nothing, with one error, without terrain data.
    void AddTreeInstance(const TreeInstance& tree);
    void RemoveTrees(float x, float z, float radius, int32_t prototypeIndex);

    GameObject* GetOwner() const { return m_Owner; }
    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    void SetTerrainData(PPtr<TerrainData> data) { m_TerrainData = data; }
    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    void SetLastPosition(const Vector3f& position) { m_LastPosition = position; }
    size_t GetRendererSetCount() const { return m_Renderers.size(); }

    float heightmapPixelError = 5.0f;
    int32_t heightmapMaximumLOD = 0;
    float basemapDistance = 1000.0f;
    int32_t lightmapSize = 1024;
    float treeDistance = 5000.0f;
    float treeBillboardDistance = 50.0f;
    float treeCrossFadeLength = 5.0f;
    int32_t treeMaximumFullLODCount = 50;
    float detailObjectDistance = 80.0f;
    bool castShadows = true;
    bool drawTreesAndFoliage = true;
    bool collectDetailPatches = true;
    PPtr<Material> materialTemplate;
    int32_t editorRenderFlags = kRenderHeightmap | kRenderTrees | kRenderDetails;
    int32_t GetLightmapIndex() const { return m_LightmapIndex; }
    float GetDetailObjectDensity() const { return m_DetailObjectDensity; }

private:
    bool SeesOwner() const;
    // The terrain data, else null with one error naming what needed it.
    TerrainData* RequireTerrainData(const char* what) const;

    PPtr<TerrainData> m_TerrainData;
    Vector3f m_LastPosition;
    GameObject* m_Owner;
    int32_t m_LightmapIndex = -1;
    float m_DetailObjectDensity = 1.0f;
    TerrainInstance* m_Left = nullptr;
    TerrainInstance* m_Right = nullptr;
    TerrainInstance* m_Bottom = nullptr;
    TerrainInstance* m_Top = nullptr;
    int32_t m_PendingChanges = 0;
    std::vector<CameraRenderers> m_Renderers;
};

} // namespace Orvex
