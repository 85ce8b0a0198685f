// Runtime/Terrain/TreeRenderer.h
#pragma once
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Terrain/TreeSpatialNode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class TreeDatabase;

// Splits one terrain's trees for one camera into distance bands over the tree partition: trees
// near enough for their meshes, leaves wholly far away drawn as one billboard mesh each, and the
// far trees of the other leaves as individual billboards, sorted far to near.
class TreeRenderer {
public:
    static constexpr size_t kLeafSize = 500;

    // Inert, with no partition, when no prototype of the database has materials.
    TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int32_t lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    // The database has just appended one tree.
    void InjectTree();
    // The database's trees changed in any other way.
    void ReloadTrees();
    // The bands of one frame; answers where the meshes' cross-fade ends. Without an imposter
    // atlas everything up to the billboard distance is a mesh and nothing lies beyond.
    float SetupDistances(float billboardDistance, float treeDistance, float crossFadeLength,
                         bool atlasEnabled);
    // Visits the partition back to front from the camera: fills the mesh trees and billboard leaves
    // of this frame and the individual billboards, far to near. Leaves drawn as billboards last
    // frame and not now lose their billboard mesh.
    void CullTrees(const Vector3f& cameraPosition, const Plane planes[6], std::vector<int32_t>& billboards);

    TreeDatabase* GetDatabase() const { return m_Database; }
    TreeSpatialNode* GetRoot() const { return m_Root.get(); }
    const std::vector<int32_t>& GetMeshTrees() const { return m_MeshTrees; }
    const std::vector<TreeSpatialNode*>& GetBillboardNodes() const { return m_BillboardNodes; }
    float GetSqrTreeDistance() const { return m_SqrTreeDistance; }
    float GetCrossFadeLength() const { return m_CrossFadeLength; }
    float GetSqrMeshFadeDistance() const { return m_SqrMeshFadeDistance; }
    int32_t GetLightmapIndex() const { return m_LightmapIndex; }

private:
    struct CullRequest;

    void RebuildPartition();
    void CullNode(TreeSpatialNode* node, CullRequest& request);
    void CullLeafTrees(const TreeSpatialNode& leaf, CullRequest& request);
    // The leaf is drawn whole as billboards this frame.
    void PrepareBillboardNode(TreeSpatialNode& node);

    TreeDatabase* m_Database = nullptr;
    Vector3f m_TerrainSize;
    Vector3f m_TerrainPosition;
    std::unique_ptr<TreeSpatialNode> m_Root;
    float m_SqrTreeDistance = 0;
    float m_CrossFadeLength = 0;
    float m_SqrMeshFadeDistance = 0;
    int32_t m_LightmapIndex;
    std::vector<int32_t> m_MeshTrees;
    std::vector<TreeSpatialNode*> m_BillboardNodes;
};

} // namespace Orvex
