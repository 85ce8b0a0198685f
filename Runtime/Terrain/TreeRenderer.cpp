#include "Runtime/Terrain/TreeRenderer.h"

#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>

namespace Orvex {

namespace {

bool AnyPrototypeHasMaterials(const TreeDatabase& database) {
    return std::any_of(database.GetPrototypeRecords().begin(), database.GetPrototypeRecords().end(),
                       [](const auto& record) { return !record->materials.empty(); });
}

// Height never changes a band: distances are measured in the ground plane.
float SqrHorizontalDistance(const Vector3f& a, const Vector3f& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float SqrHorizontalDistanceToBox(const Vector3f& point, const AABB& box) {
    const auto outside = [](float value, float center, float extent) {
        if (value < center - extent)
            return center - extent - value;
        return value > center + extent ? value - center - extent : 0.0f;
    };
    const float dx = outside(point.x, box.m_Center.x, box.m_Extent.x);
    const float dz = outside(point.z, box.m_Center.z, box.m_Extent.z);
    return dx * dx + dz * dz;
}

void ReleaseBillboardMesh(TreeSpatialNode& node) {
    if (node.billboardMesh != nullptr)
        DestroySingleObject(node.billboardMesh);
    node.billboardMesh = nullptr;
    node.billboardState = 0;
}

} // namespace

struct TreeRenderer::CullRequest {
    Vector3f camera;
    const Plane* planes;
    std::vector<int32_t>& billboards;
};

TreeRenderer::TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int32_t lightmapIndex)
    : m_LightmapIndex(lightmapIndex) {
    if (!AnyPrototypeHasMaterials(database) || database.GetTerrainData() == nullptr)
        return;
    m_Database = &database;
    m_TerrainSize = database.GetTerrainData()->GetHeightmap().GetSize();
    m_TerrainPosition = terrainPosition;
    if (!database.GetInstances().empty() && !database.GetTreePrototypes().empty())
        m_Root = BuildTreeSpatialTree(database, m_TerrainPosition, m_TerrainSize, kLeafSize);
}

TreeRenderer::~TreeRenderer() {
    for (TreeSpatialNode* node : m_BillboardNodes)
        ReleaseBillboardMesh(*node);
}

void TreeRenderer::RebuildPartition() {
    // The old leaves destroy their billboard meshes; none of them may be visited again.
    m_BillboardNodes.clear();
    m_Root = m_Database->GetInstances().empty()
                 ? nullptr
                 : BuildTreeSpatialTree(*m_Database, m_TerrainPosition, m_TerrainSize, kLeafSize);
}

void TreeRenderer::InjectTree() {
    if (m_Database == nullptr)
        return;
    if (m_Root == nullptr || !m_Root->InsertLastTree(m_TerrainPosition, m_TerrainSize, kLeafSize))
        RebuildPartition();
}

void TreeRenderer::ReloadTrees() {
    if (m_Database == nullptr)
        return;
    RebuildPartition();
    m_MeshTrees.clear();
}

float TreeRenderer::SetupDistances(float billboardDistance, float treeDistance, float crossFadeLength,
                                   bool atlasEnabled) {
    if (!atlasEnabled) {
        m_SqrTreeDistance = m_SqrMeshFadeDistance = billboardDistance * billboardDistance;
        m_CrossFadeLength = 0;
        return billboardDistance;
    }
    const float meshDistance = std::min(billboardDistance, treeDistance);
    const float fade = std::min(std::max(crossFadeLength, 0.0f), treeDistance - meshDistance);
    m_SqrTreeDistance = treeDistance * treeDistance;
    m_CrossFadeLength = fade;
    m_SqrMeshFadeDistance = (meshDistance + fade) * (meshDistance + fade);
    return meshDistance + fade;
}

void TreeRenderer::CullTrees(const Vector3f& cameraPosition, const Plane planes[6],
                             std::vector<int32_t>& billboards) {
    billboards.clear();
    if (m_Root == nullptr || m_Database == nullptr)
        return;
    std::vector<TreeSpatialNode*> previous = m_BillboardNodes;
    for (TreeSpatialNode* node : previous)
        if (node->billboardState == 1)
            node->billboardState = -1;
    m_BillboardNodes.clear();
    m_MeshTrees.clear();
    CullRequest request{cameraPosition, planes, billboards};
    CullNode(m_Root.get(), request);
    for (TreeSpatialNode* node : previous)
        if (node->billboardState == -1)
            ReleaseBillboardMesh(*node);
    const std::vector<TreeInstance>& trees = m_Database->GetInstances();
    std::sort(billboards.begin(), billboards.end(), [&](int32_t a, int32_t b) {
        return trees[size_t(a)].temporaryDistance > trees[size_t(b)].temporaryDistance;
    });
}

void TreeRenderer::CullNode(TreeSpatialNode* node, CullRequest& request) {
    if (node == nullptr)
        return;
    const float distance = SqrHorizontalDistanceToBox(request.camera, node->bounds);
    if (distance > m_SqrTreeDistance)
        return;
    if (!node->IsLeaf()) {
        // The side away from the camera first, so that leaves come back to front.
        const bool positive = node->splitDistance + Dot(node->splitNormal, request.camera) > 0;
        CullNode(positive ? node->otherChild.get() : node->positiveChild.get(), request);
        CullNode(positive ? node->positiveChild.get() : node->otherChild.get(), request);
        return;
    }
    if (distance > m_SqrMeshFadeDistance) {
        if (IntersectAABBFrustum(node->bounds, request.planes))
            PrepareBillboardNode(*node);
        return;
    }
    CullLeafTrees(*node, request);
}

void TreeRenderer::CullLeafTrees(const TreeSpatialNode& leaf, CullRequest& request) {
    std::vector<TreeInstance>& trees = m_Database->GetInstances();
    for (int32_t tree : leaf.trees) {
        TreeInstance& instance = trees[size_t(tree)];
        const Vector3f foot = Scale(instance.position, m_TerrainSize) + m_TerrainPosition;
        const float distance = SqrHorizontalDistance(request.camera, foot);
        instance.temporaryDistance = distance;
        if (distance >= m_SqrTreeDistance)
            continue;
        // The camera culls a mesh tree's renderers itself.
        if (distance < m_SqrMeshFadeDistance)
            m_MeshTrees.push_back(tree);
        else if (IntersectAABBFrustum(ComputeTreeBounds(*m_Database, tree, m_TerrainPosition, m_TerrainSize),
                                      request.planes))
            request.billboards.push_back(tree);
    }
}

void TreeRenderer::PrepareBillboardNode(TreeSpatialNode& node) {
    node.billboardState = 1;
    m_BillboardNodes.push_back(&node);
}

} // namespace Orvex
