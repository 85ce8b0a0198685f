/*
 * Tests the terrain renderer from the choice of patch levels to the vertices it draws. SelectLODs
 * marks which quadtree nodes are drawn, RestrictLODDifferences then evens out jumps between
 * neighbours, and Render submits the drawn patches to a camera. The tests read the node states
 * after each step and compare patches along shared borders, also between two linked terrains.
 * Links are set on each terrain separately, so both sides must call SetNeighbors.
 */
#include "Runtime/Terrain/TerrainRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace Orvex {
namespace {

// As the LOD factor this stands for a pixel error of 0: patches split down to the limit from any
// distance.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Rough ground of 3 levels (129 samples a side, 16 units a patch at level 0).
int16_t Rough(int32_t x, int32_t z) {
    // The remainder is 0 to 96, so heights run from 0 to 3840 and jump between neighbours: 0 at
    // (0, 0), 62 * 40 = 2480 at (1, 0).
    return int16_t(((x * 7919 + z * 104729) % 97) * 40);
}

class TerrainRendererTest : public CameraTest {
protected:
    void SetUp() override {
        RegisterTerrainRenderTestClasses();
        CameraTest::SetUp();
    }
    void TearDown() override {
        // Renderers go before the terrain data they refer to.
        m_Renderers.clear();
        for (TerrainData* data : m_Data)
            DestroySingleObject(data);
        CameraTest::TearDown();
    }
    // Samples follow the rough ground in world coordinates, so neighbouring terrains share their
    // border samples.
    TerrainRenderer& Renderer(const Vector3f& position = Vector3f::zero, int32_t levels = 3) {
        // Positions must be whole units, since samples lie 1 unit apart. With 3 levels, sample 128
        // of a terrain at x = 0 and sample 0 of one at x = 128 both take Rough(128, z).
        const auto ox = int32_t(position.x), oz = int32_t(position.z);
        m_Data.push_back(&MakeTerrainData(levels, Vector3f(1, 100, 1),
                                          [=](int32_t x, int32_t z) { return Rough(x + ox, z + oz); }));
        // Held by pointer, so a reference returned earlier stays valid when the vector grows.
        m_Renderers.push_back(
            std::make_unique<TerrainRenderer>(PPtr<TerrainData>(m_Data.back()->GetInstanceID()), position, -1));
        return *m_Renderers.back();
    }
    // Reflects the node states of the moment, so it has to be called again after each new
    // selection or restriction.
    static std::vector<const QuadTreeNode*> Drawn(TerrainRenderer& renderer) {
        std::vector<const QuadTreeNode*> drawn;
        for (const QuadTreeNode& node : renderer.GetNodes())
            if (node.state == QuadTreeNode::kDrawn)
                drawn.push_back(&node);
        return drawn;
    }
    // The level of the drawn patch covering the same-level neighbour of a drawn patch, or -1.
    static int32_t CoveringLevel(TerrainRenderer& renderer, const QuadTreeNode& node, TerrainSide side) {
        TerrainRenderer* owner = nullptr;
        // The neighbour may belong to another terrain. The owner returned with it is the renderer
        // whose tree must be climbed below.
        const QuadTreeNode* neighbor = renderer.GetNeighborAndRenderer(node, side, owner);
        // A hidden node is covered by an ancestor, found by halving its coordinates: (5, 2) at
        // level 0 leads to (2, 1) at level 1, then (1, 0) at level 2. Above the root there is
        // nothing, which gives -1. So does a neighbour that is neither hidden nor drawn, and
        // callers count -1 as not coarser.
        while (neighbor != nullptr && neighbor->state == QuadTreeNode::kHidden)
            neighbor = neighbor->level < owner->GetLevels()
                           ? owner->FindNode(neighbor->x / 2, neighbor->y / 2, neighbor->level + 1)
                           : nullptr;
        return neighbor != nullptr && neighbor->state == QuadTreeNode::kDrawn ? neighbor->level : -1;
    }

    std::vector<TerrainData*> m_Data;
    std::vector<std::unique_ptr<TerrainRenderer>> m_Renderers;
};

TEST_F(TerrainRendererTest, MaximumLODAndPixelErrorBoundTheDrawnLevels) {
    struct Case {
        const char* what;
        float lodFactor;
        int32_t maximumLOD;
        size_t drawn;
        int32_t level;
    };
    // A tree of 3 levels has 1 patch at level 3, 2 * 2 = 4 at level 2 and 8 * 8 = 64 at level 0,
    // which gives the expected counts.
    const Case cases[] = {
        {"a maximum at the levels draws the root", 1e-3f, 3, 1, 3},
        {"a maximum above the levels too", 1e-3f, 9, 1, 3},
        {"pixel error 0 splits to the limit", kInfinity, 0, 64, 0},
        {"a negative maximum is 0", kInfinity, -2, 64, 0},
        {"pixel error 0 stops at a coarser limit", kInfinity, 2, 4, 2},
    };
    TerrainRenderer& renderer = Renderer();
    for (const Case& c : cases) {
        // Far above the terrain every patch's error is negligible unless nothing is finite.
        renderer.SelectLODs(Vector3f(64, 1e6f, 64), c.lodFactor, c.maximumLOD, 100);
        const std::vector<const QuadTreeNode*> drawn = Drawn(renderer);
        ASSERT_EQ(drawn.size(), c.drawn) << c.what;
        for (const QuadTreeNode* node : drawn)
            EXPECT_EQ(node->level, c.level) << c.what;
    }
}

TEST_F(TerrainRendererTest, CameraInsideAPatchSplitsItToTheLimit) {
    TerrainRenderer& renderer = Renderer();
    // The factor is far below the 1e-3 that leaves only the root in the test above, so it is the
    // camera's place within the patch that forces the split.
    renderer.SelectLODs(Vector3f(5, 5, 5), 1e-6f, 0, 0);
    const QuadTreeNode* finest = renderer.FindNode(0, 0, 0);
    EXPECT_EQ(finest->state, QuadTreeNode::kDrawn);
}

TEST_F(TerrainRendererTest, NeighboursDifferByAtMostOneLevelAcrossTerrains) {
    // Two terrains side by side along x, the camera low near the shared border; the right one
    // picks coarser patches, so the choices alone jump two levels inside and across the border.
    TerrainRenderer& left = Renderer(Vector3f(0, 0, 0));
    TerrainRenderer& right = Renderer(Vector3f(128, 0, 0));
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    const Vector3f camera(100, 3, 2);
    // Both terrains choose before either is restricted, because a restriction has to see the
    // levels across the border. Another SelectLODs afterwards would choose that terrain's levels
    // afresh.
    left.SelectLODs(camera, 1, 0, 10000);
    right.SelectLODs(camera, 0.1f, 0, 10000);
    left.RestrictLODDifferences();
    right.RestrictLODDifferences();
    for (TerrainRenderer* renderer : {&left, &right}) {
        for (const QuadTreeNode* node : Drawn(*renderer)) {
            for (int32_t side = 0; side < kTerrainSideCount; ++side) {
                const int32_t covering = CoveringLevel(*renderer, *node, TerrainSide(side));
                // Only a coarser neighbour can fail here: level 2 beside level 0 gives 2. A finer
                // one is caught when the loop reaches that finer patch and looks back.
                EXPECT_LE(covering - node->level, 1)
                    << node->x << "," << node->y << "," << node->level << " side " << side;
            }
        }
    }
}

TEST_F(TerrainRendererTest, EdgeMaskClearsOnlyTowardsCoarserNeighbours) {
    TerrainRenderer& renderer = Renderer();
    renderer.SelectLODs(Vector3f(5, 50, 5), 0.2f, 0, 0);
    renderer.RestrictLODDifferences();
    for (const QuadTreeNode* node : Drawn(renderer)) {
        const uint32_t mask = renderer.CalculateEdgeMask(*node);
        for (int32_t side = 0; side < kTerrainSideCount; ++side) {
            const int32_t covering = CoveringLevel(renderer, *node, TerrainSide(side));
            const bool full = (mask & EdgeMaskBit(TerrainSide(side))) != 0;
            // A set bit means the edge keeps all its vertices. That also holds on the outer
            // border, where the covering level is -1.
            EXPECT_EQ(full, covering <= node->level) << node->x << "," << node->y << "," << node->level;
        }
    }
}

TEST_F(TerrainRendererTest, DrawnPatchesAreSubmittedAndTheirBuffersReused) {
    TerrainRenderer& renderer = Renderer();
    Camera& camera = MakeCamera("camera", Vector3f(5, 50, 5));
    auto* material =
        static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*material);
    // The limit of 1 stops the split at 4 * 4 = 16 patches of level 1.
    renderer.SelectLODs(Vector3f(5, 50, 5), kInfinity, 1, 0);
    renderer.Render(camera, 0, false, material);
    EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), 16u);
    // Submitting does not fill the buffers, drawing does, so each submitted renderer is drawn by
    // hand before the nodes are checked.
    for (const SceneNode& node : camera.GetIntermediateRenderers().GetSceneNodes())
        node.renderer->Render(0, VertexChannelBindings{});
    for (const QuadTreeNode* node : Drawn(renderer)) {
        EXPECT_NE(node->vbo, nullptr);
        EXPECT_EQ(node->vertexCount, 289u);
        EXPECT_EQ(node->flags & (QuadTreeNode::kVerticesDirty | QuadTreeNode::kIndicesDirty), 0);
    }
    // Emptied so that the next count covers the second render alone, 1 and not 17.
    camera.GetIntermediateRenderers().Truncate(0);

    renderer.SelectLODs(Vector3f(5, 1e6f, 5), 1e-3f, 1, 0);
    renderer.Render(camera, 0, false, material);
    EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), 1u);
    // All 16 buffers of the patches no longer drawn are free. The root has been submitted but not
    // drawn, so it has not yet taken one of them.
    EXPECT_EQ(renderer.GetFreeVBOCount(), 16u) << "the root takes its buffer when it draws";
    camera.GetIntermediateRenderers().Truncate(0);
}

TEST_F(TerrainRendererTest, DestroyedNeighbourIsForgotten) {
    TerrainRenderer& left = Renderer();
    // Held outside the fixture so that it can be destroyed while its neighbour lives. It borrows
    // the left terrain's data, as only the link matters here.
    auto right = std::make_unique<TerrainRenderer>(PPtr<TerrainData>(m_Data.back()->GetInstanceID()),
                                                   Vector3f(128, 0, 0), -1);
    left.SetNeighbors(nullptr, nullptr, right.get(), nullptr);
    right->SetNeighbors(&left, nullptr, nullptr, nullptr);
    // The destructor has to clear the link in the other terrain, which would otherwise keep a
    // dangling pointer.
    right.reset();
    EXPECT_EQ(left.GetNeighbor(kTerrainSideRight), nullptr);
}

TEST_F(TerrainRendererTest, PatchVerticesReadNeighboursAcrossTheBorder) {
    TerrainRenderer& left = Renderer(Vector3f(0, 0, 0), 0);
    TerrainRenderer& right = Renderer(Vector3f(16, 0, 0), 0);
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    const Heightmap& heightmap = left.GetTerrainData()->GetHeightmap();
    const Heightmap& next = right.GetTerrainData()->GetHeightmap();
    // At 0 levels a terrain has 17 samples a side and shares its last with the next terrain, so
    // sample 17 here is sample 1 there.
    EXPECT_EQ(heightmap.GetHeightWithNeighbors(17, 3, &left), next.GetHeight(1, 3));
    // Nothing is linked on the left, so an index below 0 falls back to the border sample.
    EXPECT_EQ(heightmap.GetHeightWithNeighbors(-1, 3, &left), heightmap.GetHeight(0, 3));
    std::vector<float> vertices(289 * 8);
    heightmap.FillPatchVertices(vertices.data(), 0, 0, 0, &left);
    // Vertices are ordered by x, then z, so this is the last of the 289. Its floats are the
    // position (0 to 2), the normal (3 to 5) and two coordinates that reach 1 at the far corner (6
    // and 7).
    const float* corner = &vertices[(16 * 17 + 16) * 8];
    EXPECT_EQ(corner[0], 16.0f);
    EXPECT_EQ(corner[1], heightmap.GetHeight(16, 16));
    EXPECT_EQ(corner[2], 16.0f);
    EXPECT_EQ(corner[6], 1.0f);
    EXPECT_EQ(corner[7], 1.0f);
    const Vector3f normal = heightmap.CalculateNormalWithNeighbors(16, 16, &left);
    EXPECT_EQ(corner[3], normal.x);
    EXPECT_NE(normal, heightmap.CalculateNormal(16, 16)) << "the border normal sees the next terrain";
}

TEST_F(TerrainRendererTest, StitchedEdgeMeetsTheCoarserNeighbourWithoutACrack) {
    // Patch (1, 0) at level 0 stitched on its left edge to patch (0, 0) at level 1 of the next
    // terrain to the left: every border vertex the fine strip uses is a vertex of the coarse
    // patch at the same world position, and the skipped ones lie on its straight border.
    TerrainRenderer& left = Renderer(Vector3f(0, 0, 0), 1);
    TerrainRenderer& right = Renderer(Vector3f(32, 0, 0), 1);
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    const Heightmap& coarseMap = left.GetTerrainData()->GetHeightmap();
    const Heightmap& fineMap = right.GetTerrainData()->GetHeightmap();
    // The comparison below makes sense only if both terrains hold the same heights on the shared
    // border.
    ASSERT_EQ(coarseMap.GetHeight(32, 6), fineMap.GetHeight(0, 6));
    std::vector<float> coarse(289 * 8), fine(289 * 8);
    // The coarse patch spans its whole terrain, 32 units with a vertex every 2. The fine one spans
    // 16 units with a vertex every 1.
    coarseMap.FillPatchVertices(coarse.data(), 0, 0, 1, &left);
    fineMap.FillPatchVertices(fine.data(), 0, 0, 0, &right);
    // Taking the left bit out of the full mask of 15 selects the strip that is stitched on that
    // edge alone.
    const std::vector<uint16_t>& strip = GetPatchIndexStrip(15 & ~kPatchEdgeLeft);
    const std::set<uint16_t> used(strip.begin(), strip.end());
    for (int32_t j = 0; j <= 16; ++j) {
        // The left border has x = 0, so its vertices are simply the first 17 and j is the vertex
        // index.
        const float* v = &fine[size_t(j) * 8];
        const float worldZ = v[2];
        const bool referenced = used.count(uint16_t(j)) != 0;
        // The stitched strip skips every odd border vertex, the ones that have no partner in the
        // coarse patch.
        EXPECT_EQ(referenced, j % 2 == 0) << j;
        if (!referenced || worldZ > 32)
            continue;
        // The coarse patch's right border vertex at the same z (every second sample).
        const float* c = &coarse[size_t(16 * 17 + j / 2) * 8];
        // For j = 6 the coarse vertex is 16 * 17 + 3 = 275, whose z is 3 * 2 = 6, the same as the
        // fine vertex's.
        EXPECT_EQ(c[0], 32.0f);
        // Vertex positions are local to their terrain, so the fine one needs its terrain's offset
        // of 32 in x to be compared.
        EXPECT_EQ(v[0] + 32, c[0]) << j;
        EXPECT_EQ(v[1], c[1]) << j;
        EXPECT_EQ(v[2], c[2]) << j;
    }
}

} // namespace
} // namespace Orvex
