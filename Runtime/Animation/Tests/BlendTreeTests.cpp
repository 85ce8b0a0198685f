// Runtime/Animation/Tests/BlendTreeTests.cpp
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/BlendTree.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {
namespace {

using Weights = std::vector<float>;

// Checks blend trees at two levels. The first tests call the weight functions directly on
// hand-built blend data and compare the weight of each child with worked values. The fixture tests
// then evaluate whole trees, where a parameter value becomes child weights, these multiply along
// the path to a leaf, and the weighted leaves give the output records and the duration. Blend data
// lives in the arena of a TestTree, which therefore has to outlive the evaluation.
void ExpectWeights(const Weights& actual, const Weights& expected, const char* what) {
    // A failed ASSERT returns from this helper alone: it keeps the loop from indexing past the
    // shorter vector, while the calling test goes on to its next case.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << what << " child " << i;
}

// On the thresholds 0, 1, 1, 2 the value 1 gives all its weight to index 2, the last of the equal
// ones. Values outside the range clamp to the end child, and NaN falls to the first, so the
// weights sum to 1 in these cases.
TEST(BlendTreeWeights, OneDimensionalThresholdsSplitBetweenNeighbours) {
    struct Case {
        const char* what;
        std::vector<float> thresholds;
        float value;
        Weights weights;
    } cases[] = {
        {"between two", {0, 1}, 0.25f, {0.75f, 0.25f}},
        {"past the last", {0, 1, 2}, 5.0f, {0, 0, 1}},
        {"below the first", {0, 1, 2}, -3.0f, {1, 0, 0}},
        {"on a run of equal thresholds", {0, 1, 1, 2}, 1.0f, {0, 0, 1, 0}},
        {"not a number", {0, 1}, NAN, {1, 0}},
    };
    for (const Case& c : cases) {
        // The tree has no nodes; it serves only as the arena and the array filler for the blend
        // data.
        TestTree data({});
        Blend1dDataConstant& blend = *ArenaNew<Blend1dDataConstant>(data.arena);
        data.Fill(blend.m_ChildThresholdArray, c.thresholds);
        // Starting at -1, which no case expects, exposes a child whose weight is left unwritten.
        Weights weights(c.thresholds.size(), -1.0f);
        Blend1dWeights(blend, weights.data(), c.value);
        ExpectWeights(weights, c.weights, c.what);
    }
}

TEST(BlendTreeWeights, SimpleDirectionalWeighsTheTwoChildrenAroundTheInput) {
    const std::vector<Vector2Constant> compass = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::vector<Vector2Constant> withCentre = compass;
    // The centre child comes last, so its weight is the fifth.
    withCentre.push_back({0, 0});
    struct Case {
        const char* what;
        std::vector<Vector2Constant> positions;
        float x, y;
        Weights weights;
    } cases[] = {
        {"between two", compass, 0.5f, 0.5f, {0.5f, 0.5f, 0, 0}},
        {"towards the centre", withCentre, 0.25f, 0.0f, {0.25f, 0, 0, 0, 0.75f}},
        {"at the centre without a centre child", compass, 0.0f, 0.0f, {0.25f, 0.25f, 0.25f, 0.25f}},
        {"two centre children", {{0, 0}, {1, 0}, {0, 0}}, 1.0f, 0.0f, {0, 0, 0}},
        // Opposite children span no triangle: the input falls to the centre, shared by all.
        {"a collinear pair", {{1, 0}, {-1, 0}}, 0.0f, 1.0f, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        TestTree data({});
        Blend2dDataConstant& blend = *ArenaNew<Blend2dDataConstant>(data.arena);
        data.Fill(blend.m_ChildPositionArray, c.positions);
        Weights weights(c.positions.size(), -1.0f);
        Blend2dSimpleDirectionalWeights(blend, weights.data(), c.x, c.y);
        ExpectWeights(weights, c.weights, c.what);
    }
}

// Two children with their pair vectors and neighbour lists: each the other's only neighbour.
struct FreeformPair {
    FreeformPair(std::vector<Vector2Constant> positions, std::vector<Vector2Constant> pairVectors,
                 std::vector<float> pairScales) {
        data.Fill(blend.m_ChildPositionArray, positions);
        // Magnitudes are derived from the positions, but pair vectors and scales are taken as
        // given, so a test can also pass ones that do not fit the positions.
        std::vector<float> magnitudes;
        for (const Vector2Constant& p : positions)
            magnitudes.push_back(std::sqrt(p.x * p.x + p.y * p.y));
        data.Fill(blend.m_ChildMagnitudeArray, magnitudes);
        data.Fill(blend.m_ChildPairVectorArray, pairVectors);
        data.Fill(blend.m_ChildPairAvgMagInvArray, pairScales);
        auto* lists = ArenaNew<MotionNeighborList>(data.arena, 2);
        data.Fill(lists[0].m_NeighborArray, {1u});
        data.Fill(lists[1].m_NeighborArray, {0u});
        blend.m_ChildNeighborListCount = 2;
        blend.m_ChildNeighborListArray.Set(lists);
    }
    Weights Directional(float x, float y) {
        Weights weights(2, -1.0f);
        // One vector per child, required by the function; the tests look at the weights alone.
        Vector2Constant vectors[2];
        Blend2dFreeformDirectionalWeights(blend, weights.data(), vectors, x, y);
        return weights;
    }
    Weights Cartesian(float x, float y) {
        Weights weights(2, -1.0f);
        Vector2Constant vectors[2];
        Blend2dFreeformCartesianWeights(blend, weights.data(), vectors, x, y);
        return weights;
    }

    // Must stay declared before blend, whose initialiser allocates from this arena.
    TestTree data{{}};
    Blend2dDataConstant& blend = *ArenaNew<Blend2dDataConstant>(data.arena);
};

TEST(BlendTreeWeights, FreeformBandsFallToZeroAtTheNeighbourAndStayFinite) {
    const float pi = 3.14159265f;
    // Pairs are stored at i + j·n: (0, 0), (1, 0), (0, 1), (1, 1).
    FreeformPair opposite({{1, 0}, {-1, 0}}, {{0, 0}, {-pi, 0}, {pi, 0}, {0, 0}}, {0, 1, 1, 0});
    ExpectWeights(opposite.Directional(1.0f, 0.0f), {1, 0}, "directional on the first");
    // (0, 1) lies a quarter turn from either child, half of the pi stored between them, so both
    // get the same weight.
    ExpectWeights(opposite.Directional(0.0f, 1.0f), {0.5f, 0.5f}, "directional half way round");
    // Children on the same spot have no pair vector to cut each other by: they share.
    FreeformPair coincident({{1, 0}, {1, 0}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {0, 0, 0, 0});
    ExpectWeights(coincident.Directional(1.0f, 0.0f), {0.5f, 0.5f}, "directional coincident");

    // A stored vector is the position of child j minus that of child i: index 1 is (1, 0), hence 0
    // - 1 = -1. At x = 0.25 the input is a quarter of the way from child 0 to child 1, which
    // leaves 0.75 and 0.25.
    FreeformPair line({{0, 0}, {1, 0}}, {{0, 0}, {-1, 0}, {1, 0}, {0, 0}}, {0, 1, 1, 0});
    ExpectWeights(line.Cartesian(0.25f, 0.0f), {0.75f, 0.25f}, "cartesian between");
    ExpectWeights(line.Cartesian(5.0f, 0.0f), {0, 1}, "cartesian past the second");
    // Stored pair vectors that cut both children leave nothing to normalise by.
    FreeformPair cutting({{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {1, 0}, {0, 0}}, {0, 1, 1, 0});
    ExpectWeights(cutting.Cartesian(5.0f, 0.0f), {0.5f, 0.5f}, "cartesian zero sum");
}

// A clip set of leaves lasting 2 and 4 seconds, and one float parameter of ID 7.
class Tree : public ::testing::Test {
protected:
    void SetUp() override {
        parameters = ValueArrayConstantCreate(kFloatValueKind, 1, allocator);
        // Nodes name their parameter by this ID, not by its index.
        parameters->m_ValueArray[0].m_ID = 7;
        values = ValueArrayCreate(*parameters, allocator);
        input.m_Values = parameters;
        input.m_ValueArray = values;
        for (int i = 0; i < 2; ++i) {
            lengths[i].m_StopTime = 2.0f * float(i + 1);
            // The records point into the fixture's own array, so nothing here needs freeing.
            records[i].m_Clip = &lengths[i];
        }
        clipSet.m_ClipCount = 2;
        clipSet.m_Clips = records;
    }
    void TearDown() override {
        ValueArrayDestroy(values, allocator);
        ValueArrayConstantDestroy(parameters, allocator);
    }
    // Allocates a new output and workspace on each call, so pair it with Release before the next
    // call or the earlier ones leak. The capacity limits the leaf records; the workspace is sized
    // by the tree's node count.
    void Evaluate(TestTree& tree, uint32_t capacity) {
        output = BlendTreeOutputCreate(capacity, allocator);
        workspace = BlendTreeWorkspaceCreate(tree.tree->m_NodeArray.size, allocator);
        BlendTreeEvaluate(*tree.tree, input, *output, *workspace, clipSet, 0);
    }
    // Pointers taken from output->m_Leaves dangle after this.
    void Release() {
        BlendTreeOutputDestroy(output, allocator);
        BlendTreeWorkspaceDestroy(workspace, allocator);
    }
    // With thresholds 0 and 1 a parameter value v in that range weighs the children 1 - v and v.
    // The node's blend type is not set here; it comes from the first number in the tree's
    // initialiser.
    void OneDimensional(TestTree& tree, uint32_t node, uint32_t parameter) {
        tree.Node(node).m_BlendEventID = parameter;
        auto* blend = ArenaNew<Blend1dDataConstant>(tree.arena);
        tree.Fill(blend->m_ChildThresholdArray, {0.0f, 1.0f});
        tree.Node(node).m_Blend1dData.Set(blend);
    }

    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    ValueArrayConstant* parameters = nullptr;
    ValueArray* values = nullptr;
    BlendTreeInput input;
    ClipMuscleConstant lengths[2];
    ControllerClipRecord records[2];
    ControllerClipSet clipSet;
    BlendTreeOutput* output = nullptr;
    BlendTreeWorkspace* workspace = nullptr;
};

TEST_F(Tree, LeavesCarryTheirPathWeightsAndTheirSignedLengthsMakeTheDuration) {
    TestTree tree({{0, {1, 2}}, {}, {}});
    OneDimensional(tree, 0, 7);
    tree.Node(1).m_ClipID = 11;
    tree.Node(1).m_Duration = 1.0f;
    tree.Node(1).m_CycleOffset = 0.5f;
    tree.Node(2).m_ClipID = 12;
    // The sign ends up in m_Reverse; the length still adds to the duration as a positive 4 · 0.25.
    tree.Node(2).m_Duration = -1.0f;
    tree.Node(2).m_Mirror = 1;
    values->m_FloatValues[0] = 0.25f;
    Evaluate(tree, 3);
    EXPECT_FLOAT_EQ(output->m_Duration, 2.0f * 0.75f + 4.0f * 0.25f);
    const BlendTreeLeafOutput* leaves = output->m_Leaves;
    EXPECT_EQ(leaves[0].m_ClipID, 11u);
    EXPECT_EQ(leaves[0].m_Weight, 0.75f);
    EXPECT_FALSE(leaves[0].m_Reverse);
    EXPECT_EQ(leaves[0].m_CycleOffset, 0.5f);
    EXPECT_EQ(leaves[1].m_ClipID, 12u);
    EXPECT_EQ(leaves[1].m_Weight, 0.25f);
    EXPECT_TRUE(leaves[1].m_Reverse);
    EXPECT_TRUE(leaves[1].m_Mirror);
    // An unused record keeps this ID, which marks the end of the written leaves.
    EXPECT_EQ(leaves[2].m_ClipID, 0xFFFFFFFFu);
    Release();

    // Leaves past the output's capacity are not written.
    Evaluate(tree, 1);
    EXPECT_EQ(output->m_Leaves[0].m_ClipID, 11u);
    // The leaf that did not fit is missing from the duration too: 2 · 0.75 = 1.5.
    EXPECT_FLOAT_EQ(output->m_Duration, 1.5f);
    Release();
}

TEST_F(Tree, ANodeWithoutItsParameterWeighsAtZeroNotWithTheWeightsBeforeIt) {
    // Root over node 1 (a 1D node of a parameter the controller lacks) and leaf 2; leaves 3 and 4.
    TestTree tree({{0, {1, 2}}, {0, {3, 4}}, {}, {}, {}});
    OneDimensional(tree, 0, 7);
    OneDimensional(tree, 1, 99);
    for (uint32_t leaf = 2; leaf < 5; ++leaf)
        tree.Node(leaf).m_ClipID = leaf;
    values->m_FloatValues[0] = 0.25f;
    Evaluate(tree, 3);
    const BlendTreeLeafOutput* leaves = output->m_Leaves;
    // Leaf 2 comes out before leaf 3, although node 1 is the root's first child: the leaves of a
    // level precede those below it.
    EXPECT_EQ(leaves[0].m_ClipID, 2u);
    EXPECT_EQ(leaves[0].m_Weight, 0.25f);
    EXPECT_EQ(leaves[1].m_ClipID, 3u);
    // At value 0 node 1 passes its whole 0.75 to leaf 3. Reusing the root's weights would give
    // 0.75 · 0.75 = 0.5625.
    EXPECT_EQ(leaves[1].m_Weight, 0.75f);
    // Leaf 4 has weight 0 and takes up no record.
    EXPECT_EQ(leaves[2].m_ClipID, 0xFFFFFFFFu);
    Release();
}

TEST_F(Tree, ATreeWithoutWeightedLeavesLastsOneSecond) {
    TestTree empty({});
    Evaluate(empty, 1);
    EXPECT_EQ(output->m_Duration, 1.0f);
    EXPECT_EQ(output->m_Leaves[0].m_ClipID, 0xFFFFFFFFu);
    Release();

    // Two centre children of a simple directional node leave every weight 0.
    TestTree unweighted({{1, {1, 2}}, {}, {}});
    // Both axes read the same parameter, so the value 1 set below makes the input (1, 1).
    unweighted.Node(0).m_BlendEventID = unweighted.Node(0).m_BlendEventYID = 7;
    auto* blend = ArenaNew<Blend2dDataConstant>(unweighted.arena);
    unweighted.Fill(blend->m_ChildPositionArray, {{0, 0}, {0, 0}});
    unweighted.Node(0).m_Blend2dData.Set(blend);
    values->m_FloatValues[0] = 1.0f;
    Evaluate(unweighted, 2);
    EXPECT_EQ(output->m_Duration, 1.0f);
    Release();

    // A child named three times has more weights than the tree has nodes to hold them.
    TestTree repeated({{0, {1, 1, 1}}, {}});
    OneDimensional(repeated, 0, 7);
    // Replaces the two thresholds set by OneDimensional, so that their count matches the three
    // children.
    repeated.Fill(repeated.Node(0).m_Blend1dData->m_ChildThresholdArray, {0.0f, 1.0f, 2.0f});
    Evaluate(repeated, 2);
    EXPECT_EQ(output->m_Duration, 1.0f);
    Release();
}

} // namespace
} // namespace Orvex
