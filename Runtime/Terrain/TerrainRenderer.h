// Runtime/Terrain/TerrainRenderer.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Terrain/QuadTreeNode.h"
#include "Runtime/Terrain/TerrainSide.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvex {

class Camera;
class Heightmap;
class Material;
class SplatMaterials;
class TerrainData;
class VBO;

// Draws one terrain's heightmap for one camera as a quad tree of 17 x 17 patches: each frame it
// picks the patches whose error projects below the pixel error, keeps neighbouring patches within
// one level of each other (across terrain borders too) and submits one patch renderer per drawn
// patch and material.
class TerrainRenderer {
public:
    TerrainRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int32_t lightmapIndex);
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    void SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom);
    TerrainRenderer* GetNeighbor(TerrainSide side) const { return m_Neighbors[side]; }

    void SelectLODs(const Camera& camera, int32_t maximumLOD, float pixelError, float basemapDistance);
    // The same from the camera's position and the distance per unit of error; a factor of
    // +infinity (a pixel error of 0) splits every patch down to the LOD limit.
    void SelectLODs(const Vector3f& cameraPosition, float lodFactor, int32_t maximumLOD, float basemapDistance);
    void RestrictLODDifferences();
    void Render(Camera& camera, int32_t layer, bool castShadows, Material* materialTemplate);

    VBO* GetFreeVBO();
    void ReleaseNodeVBO(QuadTreeNode& node);
    void RefreshErrors();
    void RefreshBounds();
    void ReloadAll();
    void ResetNodeStates();
    void UnloadVBOs();
    void SetLightmapIndex(int32_t index) { m_LightmapIndex = index; }

    QuadTreeNode* FindNode(int32_t x, int32_t y, int32_t level);
    QuadTreeNode* FindNodeAndRenderer(int32_t x, int32_t y, int32_t level, TerrainRenderer*& renderer);
    QuadTreeNode* GetNeighborAndRenderer(const QuadTreeNode& node, TerrainSide side, TerrainRenderer*& renderer);
    QuadTreeNode* GetChild(const QuadTreeNode& node, int32_t child);
    uint32_t CalculateEdgeMask(const QuadTreeNode& node);

    std::vector<QuadTreeNode>& GetNodes() { return m_Nodes; }
    int32_t GetLevels() const { return m_Levels; }
    TerrainData* GetTerrainData() const;
    size_t GetFreeVBOCount() const { return m_FreeVBOs.size(); }

private:
    void BuildQuadTree();
    QuadTreeNode& Root() { return m_Nodes.back(); }
    QuadTreeNode* ParentOf(const QuadTreeNode& node);
    int32_t IndexOf(int32_t x, int32_t y, int32_t level) const;
    QuadTreeNode* NodeAt(int32_t x, int32_t y, int32_t level);
    TerrainRenderer* StepAcross(int32_t& x, int32_t& y, int32_t n) const;
    bool IsNear(const QuadTreeNode& node) const;
    void MarkLOD(QuadTreeNode& node);
    void SetChildStates(QuadTreeNode& node, uint8_t state);
    void RestrictLODDifference(QuadTreeNode& node);
    static void ForceSplit(TerrainRenderer& renderer, QuadTreeNode& node);
    void RenderNode(QuadTreeNode& node);
    void PrepareNode(QuadTreeNode& node);
    void SubmitNode(QuadTreeNode& node);
    void ReleaseSubtree(QuadTreeNode& node);

    std::array<TerrainRenderer*, kTerrainSideCount> m_Neighbors{};
    Vector3f m_Scale;
    std::vector<QuadTreeNode> m_Nodes;
    int32_t m_Levels = 0;
    // Index of each level's first patch, so that a look-up is arithmetic alone.
    std::vector<int32_t> m_LevelOffsets;
    SplatMaterials* m_SplatMaterials = nullptr;
    Vector3f m_Position;
    bool m_CastShadows = false;
    Vector3f m_CameraPosition;
    int32_t m_LODLimit = 0;
    float m_LODFactor = 0;
    bool m_SplitToLimit = false;
    float m_BasemapDistanceSqr = 0;
    int32_t m_Layer = 0;
    Camera* m_Camera = nullptr;
    Material* m_BasemapMaterial = nullptr;
    int32_t m_SplatPassCount = 0;
    Material* const* m_SplatPassMaterials = nullptr;
    PPtr<TerrainData> m_TerrainData;
    int32_t m_LightmapIndex = -1;
    std::vector<VBO*> m_FreeVBOs;
};

} // namespace Orvex
