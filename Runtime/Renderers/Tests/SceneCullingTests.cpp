/*
 * Checks which nodes survive culling, by the frustum alone, with an occlusion query, and for
 * shadow casters. Each test fills parallel lists of nodes and bounds for the culling sets, points
 * the parameters at them and compares the index lists that come back. A scripted query takes the
 * place of the occlusion kit: it answers by a simple rule on x and records what it was asked.
 * Indices count within their own set, except in shadow queries, where the non-static sets are
 * joined into one numbering.
 */
#include "Runtime/Renderers/SceneCulling.h"

#include "Platform/OcclusionKit/OcclusionFrustum.h"
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Platform/OcclusionKit/OcclusionShadowSetup.h"
#include "Platform/OcclusionKit/PortalStates.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/SceneNode.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// One instance serves every node, as the tests tell nodes apart by index and need the renderer
// only to be non-null.
class CullingTestRenderer : public BaseRenderer {
public:
    CullingTestRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int32_t, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int32_t) const override { return PPtr<Material>(); }
};

// The box x, y in [-100, 100], z in [0, 100] as six planes, the far one fifth.
void SetBoxPlanes(SceneCullingParameters& parameters) {
    // A point is inside a plane when the dot product with the normal plus the distance is not
    // negative. At z = -10 the plane at index 4 gives -10, so the point is outside; at z = 90 the
    // one at index 5 gives 10, so it is inside.
    parameters.cullingPlanes[0] = Plane{Vector3f(1, 0, 0), 100};
    parameters.cullingPlanes[1] = Plane{Vector3f(-1, 0, 0), 100};
    parameters.cullingPlanes[2] = Plane{Vector3f(0, 1, 0), 100};
    parameters.cullingPlanes[3] = Plane{Vector3f(0, -1, 0), 100};
    parameters.cullingPlanes[4] = Plane{Vector3f(0, 0, 1), 0};
    parameters.cullingPlanes[5] = Plane{Vector3f(0, 0, -1), 100};
    parameters.cullingPlaneCount = 6;
}

// Nodes and bounds for each of the five culling sets, live unless a case says otherwise.
class SceneCullingTest : public ::testing::Test {
protected:
    SceneCullingTest() {
        SetBoxPlanes(m_Parameters);
        // Every layer passes unless a test clears a bit.
        m_Parameters.cullingMask = ~0u;
    }

    // A node and its bounds share an index, so both lists must grow together. Returns the index
    // within the set.
    int32_t Add(int32_t set, const Vector3f& centre, int32_t layer = 0) {
        SceneNode node;
        node.renderer = &m_Renderer;
        node.layer = layer;
        m_Nodes[set].push_back(node);
        m_Bounds[set].push_back(AABB(centre, Vector3f(0.5f, 0.5f, 0.5f)));
        return static_cast<int32_t>(m_Nodes[set].size()) - 1;
    }
    // Stores raw pointers into the vectors, so call it after the last Add: a later one could move
    // the storage and would leave the count behind. The result is the fixture's own object, and
    // tests go on to fill in its other fields.
    SceneCullingParameters& Parameters() {
        for (int32_t set = 0; set < kCullingSetCount; ++set)
            m_Parameters.cullingSets[set] = CullingSet{m_Bounds[set].data(), m_Nodes[set].data(),
                                                       static_cast<int32_t>(m_Nodes[set].size())};
        return m_Parameters;
    }

    CullingTestRenderer m_Renderer;
    SceneCullingParameters m_Parameters;
    std::vector<SceneNode> m_Nodes[kCullingSetCount];
    std::vector<AABB> m_Bounds[kCullingSetCount];
};

TEST_F(SceneCullingTest, NodeTestsApplyMaskRendererLODAndLayerDistance) {
    struct Case {
        const char* what;
        int32_t layer;
        float z;
        int32_t layerCull;
        float layerDistance;
        uint32_t lodMask;
        uint8_t groupMask;
        bool nullRenderer, pending, expected;
    };
    // Every box lies within the frustum, so a false comes from the node's own tests. For LOD, the
    // node's mask 0b010 meets the group's 0b011 in bit 1 and shows, but shares nothing with 0b101.
    // The spherical rows measure to the box's centre: at z = 50.1 the box reaches down to 49.6 and
    // is still cut at 50. A distance of 0 sets no limit, and with layerCull 0 the distance is
    // ignored.
    const Case cases[] = {
        {"layer 8 outside the mask", 8, 10, 0, 0, 0, 0, false, false, false},
        {"layer 7 inside the mask", 7, 10, 0, 0, 0, 0, false, false, true},
        {"placeholder", 0, 10, 0, 0, 0, 0, true, false, false},
        {"pending removal", 0, 10, 0, 0, 0, 0, false, true, false},
        {"LOD level 1 shown", 0, 10, 0, 0, 0b010, 0b011, false, false, true},
        {"LOD level 1 not shown", 0, 10, 0, 0, 0b010, 0b101, false, false, false},
        {"spherical 49.9 of 50", 0, 49.9f, 2, 50, 0, 0, false, false, true},
        {"spherical 50.1 of 50", 0, 50.1f, 2, 50, 0, 0, false, false, false},
        {"spherical distance 0", 0, 50.1f, 2, 0, 0, 0, false, false, true},
        {"planar inside 20", 0, 19, 1, 20, 0, 0, false, false, true},
        {"planar beyond 20", 0, 21, 1, 20, 0, 0, false, false, false},
        {"no layer culling", 0, 90, 0, 20, 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so that a layer distance set by one case does not carry over
        // to the next.
        SceneCullingParameters parameters = m_Parameters;
        parameters.cullingMask = ~(1u << 8);
        parameters.layerCull = c.layerCull;
        parameters.layerFarCullDistances[c.layer] = c.layerDistance;
        // The node belongs to group 1, so the first entry is just filler. A node whose own LOD
        // mask is 0 shows whatever the group's mask holds, as the rows without LOD expect.
        const uint8_t masks[] = {0, c.groupMask};
        parameters.lodMasks = masks;
        SceneNode node;
        node.renderer = c.nullRenderer ? nullptr : &m_Renderer;
        node.pendingRemoval = c.pending ? 1 : 0;
        node.layer = c.layer;
        node.lodGroupIndex = 1;
        node.lodMask = c.lodMask;
        const AABB box(Vector3f(0, 0, c.z), Vector3f(0.5f, 0.5f, 0.5f));
        EXPECT_EQ(IsNodeVisible(node, box, parameters), c.expected) << c.what;
    }
}

TEST_F(SceneCullingTest, FrustumCullingKeepsTheSurvivorsOfEverySetInOrder) {
    for (int32_t set = 0; set < kCullingSetCount; ++set) {
        // Every set gets the same four nodes: 0 in view, 1 behind the near plane, 2 in view
        // further off, and 3 in view but on the layer masked out below. Untouched sets therefore
        // keep 0 and 2.
        Add(set, Vector3f(0, 0, 10));
        Add(set, Vector3f(0, 0, -10));
        Add(set, Vector3f(float(set), 0, 50));
        Add(set, Vector3f(0, 0, 20), 3);
    }
    // Removes one survivor in each of two sets: the dynamic set keeps only 0 and the static set
    // only 2.
    m_Nodes[kCullDynamicRenderers][2].pendingRemoval = 1;
    m_Nodes[kCullStaticRenderers][0].renderer = nullptr;
    SceneCullingParameters& parameters = Parameters();
    parameters.cullingMask = ~(1u << 3);
    VisibleIndexLists visible;
    // Leftovers from an earlier cull, which must be replaced and not added to.
    visible[kCullTerrainRenderers] = {7, 8};
    CullRendererSetsFrustum(parameters, visible);
    EXPECT_EQ(visible[kCullStaticRenderers], (std::vector<int32_t>{2}));
    EXPECT_EQ(visible[kCullDynamicRenderers], (std::vector<int32_t>{0}));
    for (const int32_t set : {2, 3, 4})
        EXPECT_EQ(visible[set], (std::vector<int32_t>{0, 2})) << set;
}

// A query whose buffer hides every box right of x = 0 and that reports the static objects it is given.
class ScriptedQuery : public OcclusionQuery {
public:
    void SetPortalStates(const PortalStates* states) override { portalStates = states; }
    int32_t QueryPortalVisibility(int32_t flags, OcclusionVisibility& visibility,
                                  const OcclusionFrustum& frustum) override {
        queryFlags = flags;
        clipPlaneCount = frustum.clipPlaneCount;
        // A failing query writes no indices, so the caller has nothing to use from it and must
        // cull in another way.
        if (result != kQueryOK)
            return result;
        // Appends at the count the caller passed in. The indices go out unfiltered, placeholders
        // and masked layers included, which leaves the filtering to the culling code under test.
        for (const int32_t index : statics)
            visibility.indices[visibility.count++] = index;
        reported = &visibility;
        return result;
    }
    // Judged by the box's right edge: a centre at x = -2 with a half size of 0.5 ends at -1.5 and
    // shows, while one at x = 2 is hidden.
    bool IsBoxVisible(const OcclusionBox& box) const override { return box.max.x <= 0.0f; }
    int32_t QueryStaticShadowCasters(const OcclusionShadowSetup& setup, int32_t* casters, int32_t) override {
        // Copied, because the setup's arrays belong to the caller and the test looks at them after
        // the call.
        receivers.assign(setup.receivers, setup.receivers + setup.receiverCount);
        casterCount = setup.casterCount;
        lightDirection = setup.lightDirection;
        for (size_t i = 0; i < statics.size(); ++i)
            casters[i] = statics[i];
        return static_cast<int32_t>(statics.size());
    }
    // Reports positions in the caster array it was handed, which the culling code has to turn back
    // into a set and an index within it.
    int32_t QueryDynamicShadowCasters(const OcclusionShadowSetup& setup, int32_t* casters, int32_t) override {
        int32_t count = 0;
        for (int32_t i = 0; i < setup.casterCount; ++i)
            if (IsBoxVisible(setup.casters[i]))
                casters[count++] = i;
        return count;
    }

    std::vector<int32_t> statics;
    int32_t result = kQueryOK;
    int32_t queryFlags = 0;
    // Starts at -1 so that a query that never ran differs from one with no clip planes.
    int32_t clipPlaneCount = -1;
    const PortalStates* portalStates = nullptr;
    const OcclusionVisibility* reported = nullptr;
    std::vector<int32_t> receivers;
    int32_t casterCount = 0;
    Vector3f lightDirection;
};

TEST_F(SceneCullingTest, OcclusionCullingDropsHiddenBoxesAndPlaceholdersTheQueryReports) {
    for (int32_t i = 0; i < 3; ++i)
        Add(kCullStaticRenderers, Vector3f(float(i), 0, 10));
    // The query will still report index 1, so dropping it is up to the culling code. Static node 2
    // stays although it lies right of x = 0: the query's answer stands for static nodes, and their
    // boxes are not tested again.
    m_Nodes[kCullStaticRenderers][1].renderer = nullptr;
    // Dynamic node 0 shows, 1 is hidden by the query's buffer, and 2 would pass the buffer but is
    // on the masked layer 3.
    Add(kCullDynamicRenderers, Vector3f(-2, 0, 10));
    Add(kCullDynamicRenderers, Vector3f(2, 0, 10));
    Add(kCullDynamicRenderers, Vector3f(-2, 0, 10), 3);
    Add(kCullCameraIntermediateRenderers, Vector3f(2, 0, 10));
    Add(kCullCameraIntermediateRenderers, Vector3f(-3, 0, 10));
    ScriptedQuery query;
    query.statics = {0, 1, 2};
    PortalStates states(1);
    SceneCullingParameters& parameters = Parameters();
    parameters.cullingMask = ~(1u << 3);
    // The first six planes describe the frustum; those from index 6 on are handed to the query as
    // extra clip planes.
    parameters.cullingPlanes[6] = Plane{Vector3f(0, 1, 0), 50};
    parameters.cullingPlaneCount = 7;
    parameters.occlusionQuery = &query;
    parameters.portalStates = &states;
    parameters.occlusionQueryFlags = 0x10;
    parameters.useOcclusionCulling = parameters.useShadowOcclusionCulling = true;
    VisibleIndexLists visible;
    CullSceneWithOcclusion(parameters, visible);
    EXPECT_EQ(visible[kCullStaticRenderers], (std::vector<int32_t>{0, 2})) << "the placeholder never shows";
    EXPECT_EQ(visible.visibility.count, 2) << "the filtered count goes back to the kit";
    EXPECT_EQ(visible[kCullDynamicRenderers], (std::vector<int32_t>{0}));
    EXPECT_EQ(visible[kCullCameraIntermediateRenderers], (std::vector<int32_t>{1}));
    // The caller's 0x10 is passed on, with the bit 0x2 added by the culling code.
    EXPECT_EQ(query.queryFlags, 0x12);
    EXPECT_EQ(query.clipPlaneCount, 1) << "the seventh plane clips";
    EXPECT_EQ(query.portalStates, &states);
    EXPECT_TRUE(parameters.useOcclusionCulling);
}

TEST_F(SceneCullingTest, AFailingQueryGivesTheFrustumResultAndTurnsOcclusionOff) {
    Add(kCullStaticRenderers, Vector3f(0, 0, 10));
    Add(kCullStaticRenderers, Vector3f(0, 0, -10));
    // In the frustum but right of x = 0, so the query's buffer would hide it. Its presence in the
    // result shows that the buffer was not consulted after the failure.
    Add(kCullDynamicRenderers, Vector3f(2, 0, 10));
    ScriptedQuery query;
    query.result = OcclusionQuery::kQueryFailed;
    SceneCullingParameters& parameters = Parameters();
    parameters.occlusionQuery = &query;
    parameters.useOcclusionCulling = parameters.useShadowOcclusionCulling = true;
    VisibleIndexLists occluded, frustum;
    // Runs first because it also clears the occlusion flags in the parameters it is given; the
    // frustum cull after it supplies the expected lists.
    CullSceneWithOcclusion(parameters, occluded);
    CullRendererSetsFrustum(parameters, frustum);
    for (int32_t set = 0; set < kCullingSetCount; ++set)
        EXPECT_EQ(occluded[set], frustum[set]) << set;
    EXPECT_EQ(occluded[kCullDynamicRenderers], (std::vector<int32_t>{0})) << "the query's buffer is not read";
    EXPECT_FALSE(parameters.useOcclusionCulling);
    EXPECT_FALSE(parameters.useShadowOcclusionCulling);
}

TEST_F(SceneCullingTest, ShadowCastersShareOneIndexSpaceAfterTheStaticSet) {
    Add(kCullStaticRenderers, Vector3f(0, 0, 10));
    Add(kCullStaticRenderers, Vector3f(0, 0, 10), 3);
    Add(kCullDynamicRenderers, Vector3f(-1, 0, 10));
    Add(kCullDynamicRenderers, Vector3f(1, 0, 10));
    Add(kCullSceneIntermediateRenderers, Vector3f(-1, 0, 10), 3);
    Add(kCullTerrainRenderers, Vector3f(1, 0, 10));
    Add(kCullTerrainRenderers, Vector3f(-1, 0, 10));
    // What the camera saw, as indices within each set. These nodes become the shadow receivers, so
    // dynamic 1 stays 1, while terrain 0 and 1 become 3 and 4 after the two dynamic boxes and one
    // intermediate box.
    VisibleIndexLists camera;
    camera[kCullDynamicRenderers] = {1};
    camera[kCullTerrainRenderers] = {0, 1};
    ScriptedQuery query;
    query.statics = {0, 1};
    SceneCullingParameters& parameters = Parameters();
    parameters.cullingMask = ~(1u << 3);
    parameters.occlusionQuery = &query;
    parameters.cameraCullResults = &camera;
    parameters.lightDirection = Vector3f(0, -1, 0);
    VisibleIndexLists casters;
    CullShadowCastersWithOcclusion(parameters, casters);
    // Dynamic boxes are 0 and 1, the scene's intermediate one 2, the terrain's 3 and 4.
    EXPECT_EQ(query.receivers, (std::vector<int32_t>{1, 3, 4}));
    // All five boxes are handed over, including the intermediate one on the masked layer; the mask
    // is applied to the query's answer.
    EXPECT_EQ(query.casterCount, 5);
    EXPECT_EQ(query.lightDirection, Vector3f(0, -1, 0));
    // The query reports both static nodes, and node 1 drops out because it is on layer 3.
    EXPECT_EQ(casters[kCullStaticRenderers], (std::vector<int32_t>{0}));
    EXPECT_EQ(casters[kCullDynamicRenderers], (std::vector<int32_t>{0}));
    EXPECT_TRUE(casters[kCullSceneIntermediateRenderers].empty()) << "layer 3 is masked";
    EXPECT_TRUE(casters[kCullCameraIntermediateRenderers].empty());
    // The query reports box 4, and taking off the three boxes ahead of the terrain gives index 1.
    // Box 3, at x = 1, is hidden.
    EXPECT_EQ(casters[kCullTerrainRenderers], (std::vector<int32_t>{1}));
}

} // namespace
} // namespace Orvex
