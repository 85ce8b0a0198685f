// Runtime/Animation/Tests/HumanPoseTests.cpp
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/Runtime/ClipHumanPose.h"
#include "Runtime/Animation/Runtime/Human.h"
#include "Runtime/Animation/Runtime/XForm.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Orvex {
namespace {

class ClipPose : public ::testing::Test {
protected:
    void TearDown() override { arena.ReleaseAll(); }

    kinvar::memory::ChainedAllocator arena{4096};
    ClipMuscleConstant& constant = *ArenaNew<ClipMuscleConstant>(arena);
};

TEST_F(ClipPose, ValuesFillRootGoalsAndMusclesAndMissingCurvesTakeTheirDefaults) {
    // Root rotation (0, 0, 0, 2), muscle 5, goal 2's translation x and left finger muscle 3.
    const float values[] = {0.0f, 0.0f, 0.0f, 2.0f, 0.25f, 3.0f, 0.7f};
    const int32_t curves[][2] = {{10, 0}, {11, 1}, {12, 2}, {13, 3}, {42 + 5, 4}, {14 + 14, 5}, {94 + 3, 6}};
    for (const auto& c : curves)
        constant.m_IndexArray[c[0]] = c[1];
    HumanPose pose;
    pose.m_RootX.t = {5.0f, 5.0f, 5.0f, 5.0f};
    pose.m_RootX.s = {2.0f, 2.0f, 2.0f, 2.0f};
    pose.m_LeftHandPose.m_GrabX.t.x = 9.0f;
    pose.m_LookAtWeight.x = 0.5f;
    pose.m_RightHandPose.m_DoFArray[0] = 4.0f;
    pose.m_GoalArray[1].m_X.q = {1.0f, 0.0f, 0.0f, 0.0f};
    pose.m_GoalArray[1].m_WeightT = 0.5f;
    HumanPoseFromClipValues(constant, values, pose);

    EXPECT_EQ(pose.m_RootX.t.x + pose.m_RootX.t.y + pose.m_RootX.t.z + pose.m_RootX.t.w, 0.0f);
    EXPECT_EQ(pose.m_RootX.q.w, 1.0f);
    EXPECT_EQ(pose.m_RootX.s.x, 1.0f);
    EXPECT_EQ(pose.m_DoFArray[5], 0.25f);
    EXPECT_EQ(pose.m_DoFArray[4], 0.0f);
    EXPECT_EQ(pose.m_GoalArray[2].m_X.t.x, 3.0f);
    EXPECT_EQ(pose.m_GoalArray[1].m_X.q.w, 1.0f);
    EXPECT_EQ(pose.m_GoalArray[1].m_WeightT, 0.5f);
    EXPECT_FLOAT_EQ(pose.m_LeftHandPose.m_DoFArray[3], 0.7f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[0], 0.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_GrabX.t.x, 9.0f);
    EXPECT_EQ(pose.m_LookAtWeight.x, 0.5f);

    ValueDelta deltas[7];
    for (int i = 0; i < 7; ++i)
        deltas[i] = {values[i] * 2.0f, -1.0f};
    HumanPoseFromClipStartValues(constant, deltas, pose);
    EXPECT_EQ(pose.m_DoFArray[5], 0.5f);
    EXPECT_EQ(pose.m_GoalArray[2].m_X.t.x, 6.0f);
}

TEST_F(ClipPose, MotionCurvesAndTheCurveCountComeFromTheClip) {
    EXPECT_EQ(ClipMuscleConstantCurveCount(constant), 0u);
    for (int32_t root = 7; root < 14; ++root)
        constant.m_IndexArray[root] = 0;
    EXPECT_FALSE(ClipHasMotionCurves(constant));
    constant.m_IndexArray[6] = 0;
    EXPECT_TRUE(ClipHasMotionCurves(constant));

    Clip& clip = *ArenaNew<Clip>(arena);
    clip.m_StreamedClip.curveCount = 2;
    clip.m_DenseClip.m_CurveCount = 3;
    clip.m_ConstantClip.data.size = 4;
    constant.m_Clip.Set(&clip);
    EXPECT_EQ(ClipMuscleConstantCurveCount(constant), 9u);
}

TEST(HandDescription, NamesAndFingerBonesFollowTheFingerOrder) {
    EXPECT_STREQ(FingerMuscleName(1), "Spread");
    EXPECT_STREQ(PhalanxName(2), "Distal");
    EXPECT_STREQ(FingerName(4), "Little");

    kinvar::memory::ChainedAllocator arena{4096};
    Skeleton& skeleton = *ArenaNew<Skeleton>(arena);
    Node* nodes = ArenaNew<Node>(arena, 3);
    nodes[1].m_ParentId = 0;
    nodes[2].m_ParentId = 1;
    skeleton.m_NodeCount = 3;
    skeleton.m_Node.Set(nodes);
    SkeletonPose& pose = *ArenaNew<SkeletonPose>(arena);
    pose.m_X.size = 3;
    pose.m_X.data.Set(ArenaNew<xform>(arena, 3));

    Hand hand;
    HandPose handPose;
    for (size_t k = 0; k < HandPose::kDoFCount; ++k)
        handPose.m_DoFArray[k] = 0.1f * float(k + 1);
    HandPoseToSkeletonPose(hand, skeleton, handPose, pose);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(pose.m_X[i].q.w, 1.0f) << i;

    // The thumb's distal bone turns by its "3 Stretched" muscle alone; an index proximal bone by
    // its "1 Stretched" and "Spread" (nodes without axes take the half-angle tangents).
    hand.m_HandBoneIndex[2] = 1;
    hand.m_HandBoneIndex[3] = 2;
    HandPoseToSkeletonPose(hand, skeleton, handPose, pose);
    const float4 thumb = QuatNormalize({0.0f, 0.0f, 0.4f, 1.0f});
    const float4 index = QuatNormalize({0.0f, 0.6f, 0.5f, 1.0f});
    EXPECT_EQ(pose.m_X[0].q.w, 1.0f);
    EXPECT_FLOAT_EQ(pose.m_X[1].q.z, thumb.z);
    EXPECT_EQ(pose.m_X[1].q.y, 0.0f);
    EXPECT_FLOAT_EQ(pose.m_X[2].q.y, index.y);
    EXPECT_FLOAT_EQ(pose.m_X[2].q.z, index.z);

    HandPose copy;
    copy.m_Grab = 0.5f;
    HandPoseCopyMuscles(handPose, copy);
    EXPECT_FLOAT_EQ(copy.m_DoFArray[19], 2.0f);
    EXPECT_EQ(copy.m_Grab, 0.5f);
    arena.ReleaseAll();
}

} // namespace
} // namespace Orvex
