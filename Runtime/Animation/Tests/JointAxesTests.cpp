// Runtime/Animation/Tests/JointAxesTests.cpp
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/Runtime/JointAxes.h"
#include "Runtime/Animation/Runtime/XForm.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

// Compares all four components, w included; a tolerance of 0 demands equal values.
void ExpectNear(const float4& actual, const float4& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// q and -q are the same rotation, so a result in the opposite hemisphere is negated before the
// components are compared.
void ExpectSameRotation(const float4& actual, const float4& expected, float tolerance) {
    ExpectNear(Float4Dot(actual, expected) < 0.0f ? Float4Scale(actual, -1.0f) : actual, expected, tolerance);
}

// A chain of three nodes in one arena (offset pointers reach only within one); node 0 has no axes,
// nodes 1 and 2 have their own.
class Joints : public ::testing::Test {
protected:
    SkeletonPose& NewPose() {
        SkeletonPose& pose = *ArenaNew<SkeletonPose>(arena);
        pose.m_X.size = 3;
        pose.m_X.data.Set(ArenaNew<xform>(arena, 3));
        return pose;
    }

    // Gives the chain its nodes and axes. Limb's tests run this again in mid-test, which takes new
    // arrays from the arena; the old ones stay there until TearDown.
    void SetUp() override {
        Node* nodes = ArenaNew<Node>(arena, 3);
        // Parent and axes index happen to be equal: node 0 gets {-1, -1}, node 1 {0, 0} and node 2
        // {1, 1}.
        for (int32_t i = 0; i < 3; ++i)
            nodes[i] = {i - 1, i - 1};
        skeleton.m_NodeCount = 3;
        skeleton.m_Node.Set(nodes);
        skeleton.m_AxesArray.size = 2;
        skeleton.m_AxesArray.data.Set(ArenaNew<Axes>(arena, 2));
    }
    void TearDown() override { arena.ReleaseAll(); }

    // Valid for nodes 1 and 2; for node 0 the unsigned subtraction would wrap round.
    Axes& AxesOf(uint32_t node) { return skeleton.m_AxesArray[node - 1]; }

    // Must stay declared before `skeleton` and `pose`, whose initializers allocate from it.
    kinvar::memory::ChainedAllocator arena{4096};
    Skeleton& skeleton = *ArenaNew<Skeleton>(arena);
    SkeletonPose& pose = NewPose();
};

TEST(JointLimits, MapAnglesBySideAndPassThroughLimitsOfTheOtherSign) {
    const float4 min{-2.0f, 0.0f, 0.5f, -1.0f};
    const float4 max{4.0f, 0.0f, -0.5f, 1.0f};
    const float4 negative{-1.0f, -1.0f, -1.0f, -0.25f};
    const float4 positive{1.0f, 1.0f, 1.0f, 0.25f};
    const float4 projected = LimitProject(min, max, negative);
    // By component: -1 / 2 = -0.5; a limit of 0 gives 0 with no division; a minimum of +0.5 has
    // the wrong sign for its side, so -1 passes through; -0.25 / 1 stays as it is.
    ExpectNear(projected, {-0.5f, 0.0f, -1.0f, -0.25f}, 0.0f);
    ExpectNear(LimitProject(min, max, positive), {0.25f, 0.0f, 1.0f, 0.25f}, 0.0f);
    // A limit of 0 loses its side's angles; the others come back.
    ExpectNear(LimitUnproject(min, max, projected), {-1.0f, 0.0f, -1.0f, -0.25f}, 0.0f);
    // The positive side multiplies by max: 0.25 * 4 = 1, 1 * 0 = 0, the maximum of -0.5 lets 1
    // through, and 0.25 * 1 stays.
    ExpectNear(LimitUnproject(min, max, {0.25f, 1.0f, 1.0f, 0.25f}), {1.0f, 0.0f, 1.0f, 0.25f}, 0.0f);
}

// Reads a rotation as muscle values, wipes it, and rebuilds it from the values alone. Non-trivial
// pre and post rotations and mixed signs make sure that each step of the conversion is undone by
// its inverse.
TEST_F(Joints, MuscleValuesConvertBackToTheRotationForEveryAxisType) {
    const float4 rotation = QuatNormalize({0.2f, -0.15f, 0.1f, 0.95f});
    for (uint32_t type : {0u, 1u, 2u, 3u, 7u}) {
        Axes& axes = AxesOf(1);
        axes.m_Type = type;
        axes.m_PreQ = QuatNormalize({0.1f, 0.0f, 0.3f, 0.9f});
        axes.m_PostQ = QuatNormalize({0.0f, 0.2f, 0.0f, 0.95f});
        axes.m_Sgn = {-1.0f, 1.0f, -1.0f, 1.0f};
        const float limit = type == 3 ? 1.0f : 1.2f;
        axes.m_Limit = {{-limit, -limit, -limit, 0.0f}, {limit, limit, limit, 0.0f}};
        pose.m_X[1].q = rotation;
        pose.m_X[1].t = {1.0f, 2.0f, 3.0f, 0.0f};
        const float4 values = SkeletonGetDoF(skeleton, pose, 1);
        EXPECT_EQ(values.w, 0.0f) << type;
        // A loose bound that catches values blown up by a near-zero divisor, which could still
        // convert back correctly.
        EXPECT_LT(std::fabs(values.x) + std::fabs(values.y) + std::fabs(values.z), 3.0f) << type;
        // Without this reset, a SkeletonSetDoF that did nothing would pass.
        pose.m_X[1].q = {0.0f, 0.0f, 0.0f, 1.0f};
        SkeletonSetDoF(skeleton, pose, values, 1);
        SCOPED_TRACE(type);
        ExpectSameRotation(pose.m_X[1].q, rotation, 2e-4f);
        // Setting muscle values must leave the node's translation alone.
        EXPECT_EQ(pose.m_X[1].t.z, 3.0f);
    }
}

TEST_F(Joints, ANodeWithoutAxesUsesHalfAngleTangents) {
    pose.m_X[0].q = {0.0f, 1.0f, 0.0f, 0.0f};
    // A half turn has w = 0, so its tangent y / w would be infinite; a large finite 1e6 is
    // expected in its place.
    ExpectNear(SkeletonGetDoF(skeleton, pose, 0), {0.0f, 1e6f, 0.0f, 0.0f}, 1.0f);
    // The three values become x, y and z over a w of 1, then the result is normalized. The 9 in w
    // must have no effect. A tangent of 0.5 is a turn of about 53 degrees.
    SkeletonSetDoF(skeleton, pose, {0.5f, 0.0f, 0.0f, 9.0f}, 0);
    ExpectNear(pose.m_X[0].q, QuatNormalize({0.5f, 0.0f, 0.0f, 1.0f}), 1e-7f);
    float4 rotation{0.0f, 0.0f, 0.0f, 1.0f};
    // A node without axes has no bone axis to align, so the identity comes back exactly.
    SkeletonAlign(skeleton, QuatNormalize({0.0f, 0.0f, 1.0f, 1.0f}), rotation, 0);
    EXPECT_EQ(rotation.w, 1.0f);
}

TEST_F(Joints, TheEulerDecompositionHoldsAtItsPoles) {
    Axes& axes = AxesOf(1);
    axes.m_Type = 3;
    axes.m_Limit = {{-1.0f, -1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}};
    const float s = std::sqrt(0.5f);
    // A quarter turn about -y puts d = xz - wy at +0.5, about +y at -0.5.
    EXPECT_FLOAT_EQ(ToAxes(axes, {0.0f, -s, 0.0f, s}).y, -1.5707964f);
    EXPECT_FLOAT_EQ(ToAxes(axes, {0.0f, s, 0.0f, s}).y, 1.5707964f);
    // At a pole the first and last angles turn about the same line, so just their combination is
    // defined; z is fixed at 0 and x carries the turn.
    EXPECT_EQ(ToAxes(axes, {0.0f, s, 0.0f, s}).z, 0.0f);
    // Far outside the limits the half angle is clamped: large but finite.
    axes.m_Type = 0;
    axes.m_Limit = {{-10.0f, -10.0f, -10.0f, 0.0f}, {10.0f, 10.0f, 10.0f, 0.0f}};
    const float4 q = FromAxes(axes, {5.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
    // An x near 1 is almost a half turn: the rotation saturates there instead of wrapping round to
    // some small angle.
    EXPECT_GT(std::fabs(q.x), 0.99f);
}

TEST_F(Joints, AlignTurnsTheBoneAxisOntoTheReferencesEvenWhenOpposite) {
    const float4 reference = QuatNormalize({0.0f, 0.0f, 0.5f, 1.0f});
    float4 rotation = QuatNormalize({0.3f, 0.1f, -0.4f, 0.8f});
    SkeletonAlign(skeleton, reference, rotation, 2);
    // With the default post rotation the bone axis is the rotated x axis.
    const auto xAxis = [](const float4& q) {
        // Rotates the x axis by treating it as a quaternion with w = 0, q * v * conj(q).
        return QuatMul(QuatMul(q, {1.0f, 0.0f, 0.0f, 0.0f}), QuatConj(q));
    };
    // Just the bone axis is compared, since the turn about it is not something the alignment has
    // to match.
    ExpectNear(xAxis(rotation), xAxis(reference), 1e-5f);

    // Opposite bone axes have no shortest arc: the rotation stays a rotation.
    float4 opposite = QuatNormalize({0.0f, 0.0f, 1.0f, 0.0f});
    SkeletonAlign(skeleton, {0.0f, 0.0f, 0.0f, 1.0f}, opposite, 2);
    EXPECT_TRUE(std::isfinite(opposite.x) && std::isfinite(opposite.w));
    EXPECT_NEAR(Float4Dot(opposite, opposite), 1.0f, 1e-6f);
}

// The global positions 0, 1 and 2 give a limb of length 2, and a stretch of 0.25 allows at most
// 1.25 times that. A target at 1.5 changes nothing, while 2.5 and 4 both give the full 1.25. At
// exactly 2 the limb has already grown to 1.0625, so the stretch eases in before the reach runs
// out.
TEST_F(Joints, LimbsStretchOnlyWhenTheTargetIsNearlyOutOfReach) {
    pose.m_X[1].t = {1.0f, 0.0f, 0.0f, 0.0f};
    pose.m_X[2].t = {2.0f, 0.0f, 0.0f, 0.0f};
    SkeletonPose& global = pose;
    const float4 stretch = Float4Splat(0.25f);
    struct Case {
        float targetX;
        float factor;
    } cases[] = {{1.5f, 1.0f}, {2.5f, 1.25f}, {4.0f, 1.25f}, {2.0f, 1.0f + 0.25f * 0.25f}};
    for (const Case& c : cases) {
        // The stretch scales the local translations in place, so each case needs unstretched ones.
        SkeletonPose& local = NewPose();
        for (uint32_t i = 0; i < 3; ++i)
            local.m_X[i].t = {1.0f, 0.0f, 0.0f, 0.0f};
        SkeletonLimbStretch(0, 1, 2, {c.targetX, 0.0f, 0.0f, 0.0f}, stretch, local, global);
        EXPECT_FLOAT_EQ(local.m_X[1].t.x, c.factor) << c.targetX;
        EXPECT_FLOAT_EQ(local.m_X[2].t.x, c.factor) << c.targetX;
        // The limb's top node keeps its own offset, or the whole limb would move.
        EXPECT_EQ(local.m_X[0].t.x, 1.0f);
    }
}

// A bent three-node arm from the root: the middle node one unit out and turned, the end one further.
class Limb : public Joints {
protected:
    // Also called in mid-test to start afresh: it restores the rotations of nodes 0 and 1, which
    // an IK solve changes, and brings `pose` back in step with `local`.
    void SetUp() override {
        Joints::SetUp();
        local.m_X[0].q = QuatNormalize({0.1f, 0.0f, 0.0f, 1.0f});
        local.m_X[1].t = {1.0f, 0.0f, 0.0f, 0.0f};
        local.m_X[1].q = QuatNormalize({0.0f, 0.0f, 0.3f, 1.0f});
        local.m_X[2].t = {1.0f, 0.0f, 0.0f, 0.0f};
        // The uneven scale sits on the end node, where it affects no other node's position but
        // still shows whether scales are carried along.
        local.m_X[2].s = {1.5f, 1.0f, 1.0f, 1.0f};
        SkeletonPoseComputeGlobal(skeleton, local, pose);
    }

    SkeletonPose& local = NewPose();
};

TEST_F(Limb, PosesConvertLocalToGlobalAndBack) {
    SkeletonPose& back = NewPose();
    // Works on the chain from node 2 up through the root; -1 as the last node means no early stop.
    SkeletonPoseComputeLocal(skeleton, pose, back, 2, -1);
    for (uint32_t i = 0; i < 3; ++i) {
        ExpectNear(back.m_X[i].t, local.m_X[i].t, 1e-6f);
        ExpectSameRotation(back.m_X[i].q, local.m_X[i].q, 1e-6f);
        ExpectNear(back.m_X[i].s, local.m_X[i].s, 1e-6f);
    }
    // A chain stopped at its node reads the parent's global as it stands.
    SkeletonPose& chain = NewPose();
    SkeletonPoseCopy(pose, chain);
    chain.m_X[1].t = {5.0f, 0.0f, 0.0f, 0.0f};
    // First and last node are both 2, so node 2 alone is computed. Its parent was moved to x = 5
    // but kept its rotation, so the offset from the parent must equal the one in `pose`.
    SkeletonPoseComputeGlobal(skeleton, local, chain, 2, 2);
    EXPECT_NEAR(chain.m_X[2].t.x - 5.0f, pose.m_X[2].t.x - pose.m_X[1].t.x, 1e-6f);
    EXPECT_EQ(chain.m_X[1].t.x, 5.0f);
    // Rotation-only forms leave translations and scales alone.
    SkeletonPose& rotations = NewPose();
    SkeletonPoseComputeGlobalQ(skeleton, local, rotations, 2, -1);
    ExpectSameRotation(rotations.m_X[2].q, pose.m_X[2].q, 1e-6f);
    // An untouched pose has translation 0 and scale 1, which add up to 1.
    EXPECT_EQ(rotations.m_X[2].t.x + rotations.m_X[2].s.x, 1.0f);
    SkeletonPoseComputeLocalQ(skeleton, pose, rotations, 1, 1);
    ExpectSameRotation(rotations.m_X[1].q, local.m_X[1].q, 1e-6f);
}

TEST_F(Limb, PosesAreMadeCopiedAndMappedByIndex) {
    SkeletonPose* made = CreateSkeletonPose(skeleton, arena);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_X.size, 3u);
    EXPECT_EQ(made->m_X[2].q.w, 1.0f);
    // The index names the destination, not the source: local node i goes to made[index[i]]. Node
    // 2, with its scale of 1.5, therefore lands in made[1], and node 1 in made[0].
    const int32_t index[3] = {2, 0, 1};
    SkeletonPoseCopyByIndex(local, *made, 3, index);
    EXPECT_EQ(made->m_X[0].s.x, 1.0f);
    EXPECT_EQ(made->m_X[1].s.x, 1.5f);
    DestroySkeletonPose(made, arena);
    // Destroying a null pose is allowed.
    DestroySkeletonPose(nullptr, arena);

    // Two entries point at node 2 and the later one wins, so reverse[2] is 2 and not 0. The -1 is
    // skipped, and the 7s show that targets nobody maps to are set to -1.
    const int32_t map[3] = {2, -1, 2};
    int32_t reverse[3] = {7, 7, 7};
    SkeletonBuildReverseIndexArray(reverse, map, skeleton, skeleton);
    EXPECT_EQ(reverse[0], -1);
    EXPECT_EQ(reverse[1], -1);
    EXPECT_EQ(reverse[2], 2);
}

TEST_F(Limb, TwoBoneIKReachesATargetWithinReachAndWeightZeroKeepsTheRotations) {
    // About 1.48 from the root, well within the limb's length of 2.
    const float4 target{1.1f, 0.9f, 0.4f, 0.0f};
    SkeletonLimbIK(skeleton, 0, 1, 2, target, 1.0f, local, pose);
    SkeletonPose& check = NewPose();
    // The solver's answer is read from the local rotations: recomputing the globals into a
    // separate pose shows where the end really lands.
    SkeletonPoseComputeGlobal(skeleton, local, check);
    ExpectNear(check.m_X[2].t, target, 1e-4f);

    // The first solve changed the pose, and the weight-zero case needs a bent limb that isn't on
    // the target yet.
    Limb::SetUp();
    const float4 top = local.m_X[0].q, middle = local.m_X[1].q;
    SkeletonLimbIK(skeleton, 0, 1, 2, target, 0.0f, local, pose);
    ExpectSameRotation(local.m_X[0].q, top, 1e-6f);
    ExpectSameRotation(local.m_X[1].q, middle, 1e-6f);

    // A straight limb has no bend axis: the pose stays finite.
    Limb::SetUp();
    local.m_X[1].q = {0.0f, 0.0f, 0.0f, 1.0f};
    local.m_X[0].q = {0.0f, 0.0f, 0.0f, 1.0f};
    SkeletonPoseComputeGlobal(skeleton, local, pose);
    SkeletonLimbIK(skeleton, 0, 1, 2, {1.0f, 1.0f, 0.0f, 0.0f}, 1.0f, local, pose);
    EXPECT_TRUE(std::isfinite(local.m_X[1].q.x) && std::isfinite(local.m_X[1].q.w));
}

TEST(SkeletonPoses, SizesAndLookupsAtTheirEdges) {
    kinvar::memory::ChainedAllocator arena{4096};
    // One node whose stored parent is not -1: the whole-pose conversion copies it all the same.
    Skeleton& single = *ArenaNew<Skeleton>(arena);
    Node* node = ArenaNew<Node>(arena);
    // Following this parent would read outside the one-node pose.
    node->m_ParentId = 3;
    single.m_NodeCount = 1;
    single.m_Node.Set(node);
    uint32_t* ids = ArenaNew<uint32_t>(arena, 1);
    ids[0] = 5;
    single.m_ID.Set(ids);
    SkeletonPose* local = CreateSkeletonPose(single, arena);
    SkeletonPose* global = CreateSkeletonPose(single, arena);
    local->m_X[0].t = {1.0f, 2.0f, 3.0f, 0.0f};
    SkeletonPoseComputeGlobal(single, *local, *global);
    EXPECT_EQ(global->m_X[0].t.y, 2.0f);
    EXPECT_EQ(single.FindNodeIndex(5), 0);
    EXPECT_EQ(single.FindNodeIndex(6), -1);

    Skeleton& empty = *ArenaNew<Skeleton>(arena);
    // A skeleton with no nodes still gets a pose object, but without a transform array.
    SkeletonPose* none = CreateSkeletonPose(empty, arena);
    EXPECT_TRUE(none->m_X.data.IsNull());
    EXPECT_EQ(empty.FindNodeIndex(5), -1);
    DestroySkeletonPose(none, arena);

    // Equal IDs find the lower node; copies take the shorter pose's length either way.
    Skeleton& ten = *ArenaNew<Skeleton>(arena);
    ten.m_NodeCount = 10;
    ten.m_Node.Set(ArenaNew<Node>(arena, 10));
    uint32_t* tenIDs = ArenaNew<uint32_t>(arena, 10);
    for (uint32_t i = 0; i < 10; ++i)
        tenIDs[i] = i < 5 ? 7 : i;
    ten.m_ID.Set(tenIDs);
    EXPECT_EQ(ten.FindNodeIndex(7), 0);
    Skeleton& four = *ArenaNew<Skeleton>(arena);
    // Creating a pose takes the node count alone, so this skeleton needs no node array.
    four.m_NodeCount = 4;
    SkeletonPose* longPose = CreateSkeletonPose(ten, arena);
    SkeletonPose* shortPose = CreateSkeletonPose(four, arena);
    for (uint32_t i = 0; i < 10; ++i)
        longPose->m_X[i].t.x = float(i + 1);
    SkeletonPoseCopy(*longPose, *shortPose);
    EXPECT_EQ(shortPose->m_X[3].t.x, 4.0f);
    shortPose->m_X[3].t.x = 40.0f;
    SkeletonPoseCopy(*shortPose, *longPose);
    EXPECT_EQ(longPose->m_X[3].t.x, 40.0f);
    // Node 4 lies past the shorter pose's end and keeps its old value.
    EXPECT_EQ(longPose->m_X[4].t.x, 5.0f);
    arena.ReleaseAll();
}

} // namespace
} // namespace Orvex
