/*
 * Holds the patches in one flat array, grouped by level with the root at the back and level 0 the
 * finest, and gives each a state: drawn, split into four children, or hidden. In a frame
 * SelectLODs sets the states, RestrictLODDifferences splits patches too coarse for a finer
 * neighbour, and Render submits the drawn ones; they must run in that order. Render also compares
 * each visited patch's state with its previous one to decide which vertex buffers to keep, rebuild
 * or hand back. Buffers move between nodes and a free list until UnloadVBOs deletes them.
 */
#include "Runtime/Terrain/TerrainRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"

#include <cmath>
#include <limits>

namespace Orvex {

namespace {

constexpr float kPi = 3.14159265358979f;

// Same-level neighbours in the quad tree's directions: -x, +x, +z, -z.
constexpr int32_t kStepX[kTerrainSideCount] = {-1, 1, 0, 0};
constexpr int32_t kStepY[kTerrainSideCount] = {0, 0, 1, -1};

} // namespace

// Without terrain data the level count stays 0 and the tree is empty; selection, restriction and
// rendering then return at once. The levels must be read before BuildQuadTree, which sizes its
// rows by them.
TerrainRenderer::TerrainRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int32_t lightmapIndex)
    : m_Position(position), m_TerrainData(terrainData), m_LightmapIndex(lightmapIndex) {
    m_SplatMaterials = new SplatMaterials(terrainData);
    if (TerrainData* data = GetTerrainData()) {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetLevels();
    }
    BuildQuadTree();
}

TerrainRenderer::~TerrainRenderer() {
    // A neighbour may outlive this renderer between culling and drawing: it forgets it here.
    for (TerrainRenderer* neighbor : m_Neighbors)
        if (neighbor != nullptr)
            for (TerrainRenderer*& back : neighbor->m_Neighbors)
                if (back == this)
                    back = nullptr;
    delete m_SplatMaterials;
    UnloadVBOs();
}

// Looks the data up by instance ID on each call instead of keeping a raw pointer, so callers have
// to test the result for null.
TerrainData* TerrainRenderer::GetTerrainData() const {
    return PPtr<TerrainData>::Resolve(m_TerrainData.GetInstanceID());
}

// Sets this renderer's side of the links only; the neighbour needs its own call to point back.
void TerrainRenderer::SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right,
                                   TerrainRenderer* bottom) {
    m_Neighbors[kTerrainSideLeft] = left;
    m_Neighbors[kTerrainSideTop] = top;
    m_Neighbors[kTerrainSideRight] = right;
    m_Neighbors[kTerrainSideBottom] = bottom;
}

// Rows of a level are stored one after another. With 2 levels above it, level 0 is 4 patches wide,
// so (3, 1) lies at the level's offset + 3 + 1 * 4 = offset + 7. Nothing is range-checked here;
// NodeAt does that for coordinates that may lie outside.
int32_t TerrainRenderer::IndexOf(int32_t x, int32_t y, int32_t level) const {
    return m_LevelOffsets[size_t(level)] + x + y * (1 << (m_Levels - level));
}

// Fills the array level by level: m_Levels = 2 gives 16 + 4 + 1 = 21 patches. Resizing keeps the
// nodes already there, so on a reload their buffers and states have to be reset beforehand, as
// ReloadAll does.
void TerrainRenderer::BuildQuadTree() {
    TerrainData* data = GetTerrainData();
    const int32_t count = data != nullptr ? data->GetHeightmap().GetPatchCount() : 0;
    m_Nodes.resize(size_t(count));
    m_LevelOffsets.clear();
    for (int32_t level = 0; level <= m_Levels; ++level)
        m_LevelOffsets.push_back(Heightmap::PatchIndex(m_Levels, 0, 0, level));
    if (count == 0)
        return;
    const Heightmap& heightmap = data->GetHeightmap();
    for (int32_t level = 0; level <= m_Levels; ++level) {
        const int32_t side = 1 << (m_Levels - level);
        for (int32_t y = 0; y < side; ++y) {
            for (int32_t x = 0; x < side; ++x) {
                QuadTreeNode& node = m_Nodes[size_t(IndexOf(x, y, level))];
                node.x = x;
                node.y = y;
                node.level = level;
                node.error = heightmap.GetPatchError(x, y, level);
                node.worldBounds = heightmap.GetPatchBounds(x, y, level);
                // The heightmap's bounds are relative to the terrain; distances to the camera need
                // them in world space.
                node.worldBounds.m_Center = node.worldBounds.m_Center + m_Position;
            }
        }
    }
}

// Turns the allowed pixel error into a distance per unit of height error. The near plane cancels
// out, leaving height / (2 * tan(fov / 2) * pixelError): 90 degrees, a viewport 1000 high and a
// pixel error of 5 give 100, so a patch with error 1 splits up to 100 units away.
void TerrainRenderer::SelectLODs(const Camera& camera, int32_t maximumLOD, float pixelError, float basemapDistance) {
    const float t = std::tan(camera.GetFieldOfView() * 0.5f / 360.0f * 2 * kPi);
    const float h = camera.GetScreenViewportRect().height;
    const float n = camera.GetNear();
    const float factor = (n / std::fabs(n * t)) / (2 * pixelError / h);
    SelectLODs(camera.GetPosition(), factor, maximumLOD, basemapDistance);
}

void TerrainRenderer::SelectLODs(const Vector3f& cameraPosition, float lodFactor, int32_t maximumLOD,
                                 float basemapDistance) {
    if (m_Nodes.empty())
        return;
    // The limit is the finest level that selection may reach: 0 allows full detail, and a value
    // above the root's level draws the root alone.
    m_LODLimit = maximumLOD < 0 ? 0 : std::min(maximumLOD, m_Levels);
    // A pixel error of 0 (or a degenerate camera) gives no finite factor: every patch splits.
    m_SplitToLimit = !std::isfinite(lodFactor);
    // An infinite factor is replaced by 0 because infinity times a patch error of 0 would be NaN;
    // m_SplitToLimit carries the decision instead.
    m_LODFactor = m_SplitToLimit ? 0 : lodFactor;
    m_CameraPosition = cameraPosition;
    m_BasemapDistanceSqr = basemapDistance * basemapDistance;
    MarkLOD(Root());
}

bool TerrainRenderer::IsNear(const QuadTreeNode& node) const {
    return SqrDistancePointAABB(m_CameraPosition, node.worldBounds) < m_BasemapDistanceSqr;
}

// Draws a patch once its distance exceeds error * factor, otherwise splits it. With error 2 and
// factor 100 it is drawn beyond 200 units, tested as d2 > 40000 to avoid a square root. A camera
// inside the bounds has distance 0, which splits down to the limit. Recursion ends there at the
// latest, so GetChild is never asked for a level below 0.
void TerrainRenderer::MarkLOD(QuadTreeNode& node) {
    const float d2 = SqrDistancePointAABB(m_CameraPosition, node.worldBounds);
    const float e = node.error * m_LODFactor;
    if (node.level == m_LODLimit || (!m_SplitToLimit && d2 > e * e)) {
        node.state = QuadTreeNode::kDrawn;
        // Only the near bit is replaced; the dirty bits must survive until the buffers are
        // rebuilt.
        node.flags = uint8_t((node.flags & ~QuadTreeNode::kNear) | (d2 < m_BasemapDistanceSqr ? QuadTreeNode::kNear : 0));
        SetChildStates(node, QuadTreeNode::kHidden);
        return;
    }
    node.state = QuadTreeNode::kSplit;
    for (int32_t child = 0; child < 4; ++child)
        MarkLOD(*GetChild(node, child));
}

// Skips a child already in the wanted state together with everything below it. For hiding, this
// relies on a hidden patch having only hidden patches beneath it, and it keeps the cost low when
// little changes between frames.
void TerrainRenderer::SetChildStates(QuadTreeNode& node, uint8_t state) {
    if (node.level == 0)
        return;
    for (int32_t i = 0; i < 4; ++i) {
        QuadTreeNode& child = *GetChild(node, i);
        if (child.state != state) {
            child.state = state;
            SetChildStates(child, state);
        }
    }
}

// The neighbour that patch (x, y) of a renderer with n patches a side lies in, with the
// coordinates moved into it; null when the patch lies beyond an edge without a neighbour.
TerrainRenderer* TerrainRenderer::StepAcross(int32_t& x, int32_t& y, int32_t n) const {
    // One call moves along one axis at most. If the left or right link is missing, the top and
    // bottom tests still run, so a corner such as (-1, -1) can be reached by way of the bottom
    // neighbour.
    TerrainRenderer* next = nullptr;
    if (x == -1 && (next = m_Neighbors[kTerrainSideLeft]) != nullptr)
        x = n - 1;
    else if (x == n && (next = m_Neighbors[kTerrainSideRight]) != nullptr)
        x = 0;
    else if (y == n && (next = m_Neighbors[kTerrainSideTop]) != nullptr)
        y = 0;
    else if (y == -1 && (next = m_Neighbors[kTerrainSideBottom]) != nullptr)
        y = n - 1;
    return next;
}

QuadTreeNode* TerrainRenderer::NodeAt(int32_t x, int32_t y, int32_t level) {
    // A level outside the tree gives a width of 0, so the range test below rejects any
    // coordinates.
    const int32_t n = level >= 0 && level <= m_Levels ? 1 << (m_Levels - level) : 0;
    if (m_Nodes.empty() || x < 0 || x >= n || y < 0 || y >= n)
        return nullptr;
    return &m_Nodes[size_t(IndexOf(x, y, level))];
}

// Steps from terrain to terrain until the patch is found or a link is missing, which reaches
// diagonal neighbours: with 4 patches a side, (-1, 4) becomes (3, 4) in the left terrain, then (3,
// 0) in the one above that. The width is worked out anew for each renderer, as level counts may
// differ.
QuadTreeNode* TerrainRenderer::FindNode(int32_t x, int32_t y, int32_t level) {
    if (level < 0)
        return nullptr;
    for (TerrainRenderer* renderer = this; renderer != nullptr && level <= renderer->m_Levels;) {
        if (QuadTreeNode* node = renderer->NodeAt(x, y, level))
            return node;
        renderer = renderer->StepAcross(x, y, 1 << (renderer->m_Levels - level));
    }
    return nullptr;
}

// Crosses one border at most, which is enough for a patch beside an edge. The renderer is set even
// when null is returned, so callers must test the node first.
QuadTreeNode* TerrainRenderer::FindNodeAndRenderer(int32_t x, int32_t y, int32_t level, TerrainRenderer*& renderer) {
    renderer = this;
    if (level < 0 || level > m_Levels)
        return nullptr;
    if (QuadTreeNode* node = NodeAt(x, y, level))
        return node;
    TerrainRenderer* next = StepAcross(x, y, 1 << (m_Levels - level));
    if (next == nullptr)
        return nullptr;
    renderer = next;
    return next->NodeAt(x, y, level);
}

QuadTreeNode* TerrainRenderer::GetNeighborAndRenderer(const QuadTreeNode& node, TerrainSide side,
                                                      TerrainRenderer*& renderer) {
    return FindNodeAndRenderer(node.x + kStepX[side], node.y + kStepY[side], node.level, renderer);
}

// Bit 0 of the child number selects x and bit 1 selects y: child 3 of (1, 2) is (3, 5) one level
// down. The node must not be at level 0.
QuadTreeNode* TerrainRenderer::GetChild(const QuadTreeNode& node, int32_t child) {
    return &m_Nodes[size_t(IndexOf(node.x * 2 + (child & 1), node.y * 2 + (child >> 1), node.level - 1))];
}

// Integer halving undoes GetChild: (3, 5) leads back to (1, 2). The root has no parent and gives
// null.
QuadTreeNode* TerrainRenderer::ParentOf(const QuadTreeNode& node) {
    if (node.level >= m_Levels)
        return nullptr;
    return &m_Nodes[size_t(IndexOf(node.x / 2, node.y / 2, node.level + 1))];
}

void TerrainRenderer::RestrictLODDifferences() {
    if (!m_Nodes.empty())
        RestrictLODDifference(Root());
}

// Looks at the same-level patch on each side of a drawn patch. If that one is split, the finer
// side deals with the difference when its own patches are visited; if hidden, something coarser
// covers it.
void TerrainRenderer::RestrictLODDifference(QuadTreeNode& node) {
    if (node.state == QuadTreeNode::kSplit) {
        for (int32_t child = 0; child < 4; ++child)
            RestrictLODDifference(*GetChild(node, child));
        return;
    }
    if (node.state != QuadTreeNode::kDrawn)
        return;
    for (int32_t side = 0; side < kTerrainSideCount; ++side) {
        TerrainRenderer* renderer = nullptr;
        QuadTreeNode* neighbor = GetNeighborAndRenderer(node, TerrainSide(side), renderer);
        if (neighbor == nullptr || neighbor->state != QuadTreeNode::kHidden)
            continue;
        QuadTreeNode* parent = renderer->ParentOf(*neighbor);
        // A drawn parent is one level coarser, which is allowed. A hidden parent means a
        // difference of two or more: for a patch at level 0, the one drawn next to it is at level
        // 2 or above, and splitting brings level 1 into view.
        if (parent != nullptr && parent->state == QuadTreeNode::kHidden)
            ForceSplit(*renderer, *parent);
    }
}

// Gets the given node drawn by splitting its parent, first working upwards until a drawn ancestor
// is found. If there is none, as in a renderer whose LODs were never selected, the recursion ends
// at the root and nothing changes. The LOD limit isn't consulted, so patches along a border can
// become finer than their own terrain's limit.
void TerrainRenderer::ForceSplit(TerrainRenderer& renderer, QuadTreeNode& node) {
    QuadTreeNode* parent = renderer.ParentOf(node);
    if (parent == nullptr)
        return;
    if (parent->state == QuadTreeNode::kHidden)
        ForceSplit(renderer, *parent);
    if (parent->state != QuadTreeNode::kDrawn)
        return;
    for (int32_t i = 0; i < 4; ++i) {
        QuadTreeNode& child = *renderer.GetChild(*parent, i);
        child.state = QuadTreeNode::kDrawn;
        // MarkLOD stopped at the parent and didn't measure these children this frame, so their
        // near bits have to be worked out here.
        child.flags = uint8_t((child.flags & ~QuadTreeNode::kNear) | (renderer.IsNear(child) ? QuadTreeNode::kNear : 0));
        renderer.SetChildStates(child, QuadTreeNode::kHidden);
    }
    // The new patches are finer than their parent and may now be two levels below patches further
    // out, so the splitting can spread, across borders as well.
    for (int32_t i = 0; i < 4; ++i)
        renderer.RestrictLODDifference(*renderer.GetChild(*parent, i));
    parent->state = QuadTreeNode::kSplit;
}

// A side's bit is set when the patch there is drawn, split or missing, and clear when it is hidden
// under a coarser one. With only the left side coarser, the other three bits are set. The answer
// is final only after LOD differences are restricted on both sides of a border.
uint32_t TerrainRenderer::CalculateEdgeMask(const QuadTreeNode& node) {
    uint32_t mask = 0;
    for (int32_t side = 0; side < kTerrainSideCount; ++side) {
        TerrainRenderer* renderer = nullptr;
        const QuadTreeNode* neighbor = GetNeighborAndRenderer(node, TerrainSide(side), renderer);
        if (neighbor == nullptr || neighbor->state != QuadTreeNode::kHidden)
            mask |= EdgeMaskBit(TerrainSide(side));
    }
    return mask;
}

// The arguments and materials are stored in members for SubmitNode to read during the walk down
// the tree.
void TerrainRenderer::Render(Camera& camera, int32_t layer, bool castShadows, Material* materialTemplate) {
    if (m_Nodes.empty())
        return;
    m_Layer = layer;
    m_Camera = &camera;
    m_CastShadows = castShadows;
    m_SplatPassMaterials = m_SplatMaterials->GetSplatMaterials(materialTemplate, m_SplatPassCount);
    m_BasemapMaterial = m_SplatMaterials->GetSplatBaseMaterial(materialTemplate);
    RenderNode(Root());
}

// Acts on the change from previousState to state, so a patch that stays drawn keeps its buffer and
// only the parts that changed are marked for rebuilding.
void TerrainRenderer::RenderNode(QuadTreeNode& node) {
    if (node.state == QuadTreeNode::kDrawn) {
        const auto mask = int32_t(CalculateEdgeMask(node));
        if (node.previousState != QuadTreeNode::kDrawn) {
            PrepareNode(node);
            node.edgeMask = mask;
        } else {
            // A patch with infinite error gets its vertices marked dirty on each Render for as
            // long as it stays drawn.
            if (node.error == std::numeric_limits<float>::infinity())
                node.flags |= QuadTreeNode::kVerticesDirty;
            // The mask can change while the patch itself doesn't, when a neighbour switches level;
            // the vertices stay good and only the indices are marked.
            if (mask != node.edgeMask) {
                node.flags |= QuadTreeNode::kIndicesDirty;
                node.edgeMask = mask;
            }
        }
        SubmitNode(node);
        // The finer patches this one replaces are no longer visited by the walk, so their buffers
        // have to be collected here.
        if (node.previousState == QuadTreeNode::kSplit)
            for (int32_t child = 0; child < 4; ++child)
                ReleaseSubtree(*GetChild(node, child));
    } else if (node.state == QuadTreeNode::kSplit) {
        // Handing the buffer back before visiting the children puts it on the free list, where
        // GetFreeVBO can pick it up again.
        if (node.previousState == QuadTreeNode::kDrawn)
            ReleaseNodeVBO(node);
        for (int32_t child = 0; child < 4; ++child)
            RenderNode(*GetChild(node, child));
    } else {
        if (node.previousState == QuadTreeNode::kDrawn)
            ReleaseNodeVBO(node);
        else if (node.previousState == QuadTreeNode::kSplit)
            for (int32_t child = 0; child < 4; ++child)
                ReleaseSubtree(*GetChild(node, child));
    }
    node.previousState = node.state;
}

// The flags must be set after the release, which clears them when the node held a buffer. Local
// bounds stay relative to the terrain because SubmitNode supplies its position as a matrix.
void TerrainRenderer::PrepareNode(QuadTreeNode& node) {
    ReleaseNodeVBO(node);
    if (TerrainData* data = GetTerrainData())
        node.localBounds = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
    node.flags |= QuadTreeNode::kVerticesDirty | QuadTreeNode::kIndicesDirty;
}

// Follows previousState, not state: selection has already overwritten the states, and only the
// previous ones tell which patches held buffers. Resetting them to hidden makes a patch count as
// newly drawn when it returns.
void TerrainRenderer::ReleaseSubtree(QuadTreeNode& node) {
    if (node.previousState == QuadTreeNode::kSplit)
        for (int32_t child = 0; child < 4; ++child)
            ReleaseSubtree(*GetChild(node, child));
    else if (node.previousState == QuadTreeNode::kDrawn)
        ReleaseNodeVBO(node);
    node.previousState = QuadTreeNode::kHidden;
}

// A far patch is submitted once with the base map material, a near one once per splat pass, so two
// passes give two patch renderers for the same node.
void TerrainRenderer::SubmitNode(QuadTreeNode& node) {
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    const auto submit = [&](Material* material) {
        QuadTreeNodeRenderer* renderer =
            QuadTreeNodeRenderer::Create(matrix, node.localBounds, PPtr<Material>(material != nullptr ? material->GetInstanceID() : 0),
                                         m_Layer, m_CastShadows, true, m_Camera);
        if (renderer == nullptr)
            return;
        renderer->SetNode(this, &node);
        renderer->SetLightmapIndex(m_LightmapIndex);
    };
    if ((node.flags & QuadTreeNode::kNear) == 0) {
        submit(m_BasemapMaterial);
        return;
    }
    for (int32_t pass = 0; pass < m_SplatPassCount; ++pass)
        submit(m_SplatPassMaterials[pass]);
}

// Reuses the buffer released last and creates one only when the free list is empty. A buffer taken
// from here is no longer on the list, so UnloadVBOs finds it only through a node's vbo.
VBO* TerrainRenderer::GetFreeVBO() {
    if (m_FreeVBOs.empty())
        return GetGfxDevice().CreateVBO();
    VBO* vbo = m_FreeVBOs.back();
    m_FreeVBOs.pop_back();
    return vbo;
}

// Puts the buffer on the free list without deleting it. A node without a buffer keeps its dirty
// flags; one with a buffer loses them, so code that wants a rebuild must set them afterwards.
void TerrainRenderer::ReleaseNodeVBO(QuadTreeNode& node) {
    if (node.vbo == nullptr)
        return;
    m_FreeVBOs.push_back(node.vbo);
    node.vbo = nullptr;
    node.flags &= uint8_t(~(QuadTreeNode::kVerticesDirty | QuadTreeNode::kIndicesDirty));
}

// Updates the errors in place and leaves states and buffers alone; the new values take effect at
// the next LOD selection.
void TerrainRenderer::RefreshErrors() {
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    for (QuadTreeNode& node : m_Nodes)
        node.error = data->GetHeightmap().GetPatchError(node.x, node.y, node.level);
}

void TerrainRenderer::RefreshBounds() {
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    // Applies the same shift to world space as BuildQuadTree, since the heightmap hands out bounds
    // relative to the terrain.
    for (QuadTreeNode& node : m_Nodes) {
        node.worldBounds = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
        node.worldBounds.m_Center = node.worldBounds.m_Center + m_Position;
    }
}

// States are reset while the old array still exists, because a smaller tree would drop nodes along
// with their buffers. The level count is then updated before BuildQuadTree lays out the new array.
// The position stays as it was at construction.
void TerrainRenderer::ReloadAll() {
    ResetNodeStates();
    m_SplatMaterials->Cleanup();
    if (TerrainData* data = GetTerrainData()) {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetLevels();
    }
    delete m_SplatMaterials;
    m_SplatMaterials = new SplatMaterials(m_TerrainData);
    BuildQuadTree();
}

// With both states hidden, the next Render treats each patch it draws as new and prepares it from
// scratch.
void TerrainRenderer::ResetNodeStates() {
    for (QuadTreeNode& node : m_Nodes) {
        if (node.state == QuadTreeNode::kDrawn)
            ReleaseNodeVBO(node);
        node.state = node.previousState = QuadTreeNode::kHidden;
    }
}

// Nodes hand over their buffers first, so that the loop below deletes those along with the ones
// already free.
void TerrainRenderer::UnloadVBOs() {
    for (QuadTreeNode& node : m_Nodes) {
        ReleaseNodeVBO(node);
        // Patches stay marked as drawn in previousState, so RenderNode won't prepare them again;
        // these flags are what marks their contents for rebuilding, and they have to follow the
        // release that clears them.
        node.flags |= QuadTreeNode::kVerticesDirty | QuadTreeNode::kIndicesDirty;
    }
    for (VBO* vbo : m_FreeVBOs)
        GetGfxDevice().DeleteVBO(vbo);
    m_FreeVBOs.clear();
}

} // namespace Orvex
