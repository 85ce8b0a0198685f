// Runtime/Terrain/TreeRenderer.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/LinearBlockAllocator.h"
#include "Runtime/Renderers/SceneNode.h"
#include "Runtime/Shaders/PropertyBlock.h"
#include "Runtime/Terrain/TreeSpatialNode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class Camera;
class Light;
class Material;
class TreeDatabase;
class TreeImposterAtlas;
struct BillboardSource;

// The renderers of one tree instance in the renderer arrays; first is -1 when its prototype has
// no mesh.
struct TreeRenderRange {
    int32_t first = -1;
    int32_t count = 0;
};

// Draws one terrain's trees for one camera: near trees with long-lived mesh renderers that bend
// with the wind and squash towards a camera-facing plane in the cross-fade band, far trees as
// billboards textured from the imposter atlas, whole far leaves of the partition as one kept
// billboard mesh each and the other far trees in meshes rebuilt each frame, far to near.
class TreeRenderer {
public:
    static constexpr size_t kLeafSize = 500;
    static constexpr size_t kRendererBlockSize = 8192;

    // Inert, with no partition, when no prototype of the database has materials.
    TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int32_t lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    // The database has just appended one tree.
    void InjectTree();
    // The database's trees changed in any other way.
    void ReloadTrees();
    // One frame for the camera; maximumMeshTrees is not applied: every tree of the mesh band gets
    // its meshes. The lights are the terrain's directional lights in order.
    void Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance,
                float treeDistance, float crossFadeLength, int32_t maximumMeshTrees, int32_t layer);
    // Appends the renderers of this frame's mesh trees, for the camera to cull with the scene's.
    void CollectTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) const;

    // The bands of one frame; answers where the meshes' cross-fade ends. Without an imposter
    // atlas everything up to the billboard distance is a mesh and nothing lies beyond.
    float SetupDistances(float billboardDistance, float treeDistance, float crossFadeLength,
                         bool atlasEnabled);
    // Visits the partition back to front from the camera: fills the mesh trees and billboard leaves
    // of this frame and the individual billboards, far to near. Leaves drawn as billboards last
    // frame and not now lose their billboard mesh.
    void CullTrees(const Vector3f& cameraPosition, const Plane planes[6], std::vector<int32_t>& billboards);
    // This frame's bending, tint, fade and shadows of the mesh trees' renderers.
    void UpdateMeshTrees(float meshFadeEnd, const Vector3f& cameraForward, int32_t layer, float offsetFactor);

    TreeDatabase* GetDatabase() const { return m_Database; }
    TreeSpatialNode* GetRoot() const { return m_Root.get(); }
    TreeImposterAtlas* GetImposterAtlas() const { return m_ImposterAtlas.get(); }
    Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    const PropertyBlock& GetBillboardProperties() const { return m_BillboardProperties; }
    const std::vector<Mesh*>& GetBillboardMeshes() const { return m_BillboardMeshes; }
    const std::vector<int32_t>& GetMeshTrees() const { return m_MeshTrees; }
    const std::vector<TreeSpatialNode*>& GetBillboardNodes() const { return m_BillboardNodes; }
    const std::vector<SceneNode>& GetRenderers() const { return m_Renderers; }
    const std::vector<TreeRenderRange>& GetRenderRanges() const { return m_RenderRanges; }
    float GetSqrTreeDistance() const { return m_SqrTreeDistance; }
    float GetCrossFadeLength() const { return m_CrossFadeLength; }
    float GetSqrMeshFadeDistance() const { return m_SqrMeshFadeDistance; }
    int32_t GetLightmapIndex() const { return m_LightmapIndex; }

private:
    struct CullRequest;

    BillboardSource GetBillboardSource() const;
    void CreateImposterAtlas();
    void RebuildPartition();
    void CullNode(TreeSpatialNode* node, CullRequest& request);
    void CullLeafTrees(const TreeSpatialNode& leaf, CullRequest& request);
    void CullBillboardLeaf(TreeSpatialNode& leaf, const Vector3f& camera);
    // The leaf is drawn whole as billboards this frame.
    void PrepareBillboardNode(TreeSpatialNode& node);
    void SetBillboardCameraProperties(const Camera& camera);
    void SubmitBillboardMesh(Mesh* mesh, int32_t layer, Camera& camera);
    void DrawIndividualBillboards(const std::vector<int32_t>& billboards, int32_t layer, Camera& camera);
    void CreateTreeRenderers(int32_t tree);
    void DeleteTreeRenderers();
    void UpdateMeshTree(int32_t tree, float meshFadeEnd, const Vector3f& cameraForward, int32_t layer,
                        float offsetFactor);

    TreeDatabase* m_Database = nullptr;
    Material* m_BillboardMaterial = nullptr;
    PropertyBlock m_BillboardProperties;
    Vector3f m_TerrainSize;
    Vector3f m_TerrainPosition;
    std::unique_ptr<TreeSpatialNode> m_Root;
    float m_SqrTreeDistance = 0;
    float m_CrossFadeLength = 0;
    float m_SqrMeshFadeDistance = 0;
    int32_t m_LightmapIndex;
    // The individual billboards, in meshes of at most 16,383 trees each: 16-bit indices.
    std::vector<Mesh*> m_BillboardMeshes;
    std::vector<int32_t> m_MeshTrees;
    std::vector<TreeSpatialNode*> m_BillboardNodes;
    std::unique_ptr<TreeImposterAtlas> m_ImposterAtlas;
    LinearBlockAllocator m_RendererAllocator;
    std::vector<SceneNode> m_Renderers;
    std::vector<AABB> m_RendererBounds;
    std::vector<TreeRenderRange> m_RenderRanges;
    // One block reused for every mesh tree renderer of a frame.
    PropertyBlock m_MeshTreeProperties;
};

} // namespace Orvex
