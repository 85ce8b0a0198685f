// Runtime/Animation/Tests/HumanPoseTests.cpp
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/Runtime/ClipHumanPose.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/Human.h"
#include "Runtime/Animation/Runtime/XForm.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(HumanDescription, EveryMuscleSitsInOneBoneSlotAndEachGoalEndsAtItsBone) {
    int32_t owners[Human::kMuscleCount];
    std::fill(std::begin(owners), std::end(owners), -1);
    std::string withSecond;
    std::string withThird;
    for (int32_t bone = 0; bone < int32_t(Human::kBoneCount); ++bone) {
        for (int32_t slot = 0; slot < 3; ++slot) {
            const int32_t muscle = HumanBoneMuscle(bone, slot);
            if (muscle < 0)
                continue;
            ASSERT_LT(muscle, int32_t(Human::kMuscleCount));
            EXPECT_EQ(owners[muscle], -1) << "muscle " << muscle << " in two slots";
            owners[muscle] = bone;
        }
        EXPECT_EQ(HumanBoneMuscle(bone, 0) < 0, bone == 0) << bone;
        if (HumanBoneMuscle(bone, 1) >= 0)
            withSecond += std::to_string(bone) + " ";
        if (HumanBoneMuscle(bone, 2) >= 0)
            withThird += std::to_string(bone) + " ";
    }
    EXPECT_EQ(std::count(std::begin(owners), std::end(owners), -1), 0);
    EXPECT_EQ(withSecond, "1 2 5 6 7 8 9 10 11 12 13 14 17 18 21 22 23 ");
    EXPECT_EQ(withThird, "1 2 3 4 7 8 9 10 13 14 15 16 ");
    // A muscle's name starts with its bone's part of the body (the lower leg's "Stretch" third).
    EXPECT_STREQ(MuscleName(HumanBoneMuscle(3, 0)), "Left Lower Leg Stretch");
    EXPECT_STREQ(MuscleName(HumanBoneMuscle(3, 2)), "Left Lower Leg Twist In-Out");
    EXPECT_STREQ(MuscleName(HumanBoneMuscle(23, 0)), "Jaw Close");
    EXPECT_STREQ(HumanBoneName(23), "Jaw");
    const char* goalBones[] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};
    for (int32_t goal = 0; goal < int32_t(HumanPose::kGoalCount); ++goal)
        EXPECT_STREQ(HumanBoneName(HumanGoalBone(goal)), goalBones[goal]);

}

TEST(HumanDescription, GoalRotationOffsetsAreUnitQuaternionsOfTheStoredConstant) {
    const float4 expected[] = {{0.5f, -0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f, 0.5f},
                               {0.707107f, 0.0f, 0.707107f, 0.0f}, {0.0f, 0.707107f, 0.0f, 0.707107f}};
    for (int32_t goal = 0; goal < 4; ++goal) {
        const float4 q = HumanGoalRotationOffset(goal);
        EXPECT_EQ(q.x, expected[goal].x) << goal;
        EXPECT_EQ(q.y, expected[goal].y) << goal;
        EXPECT_EQ(q.z, expected[goal].z) << goal;
        EXPECT_EQ(q.w, expected[goal].w) << goal;
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f) << goal;
    }
}

TEST(HumanDescription, LegMusclesAreInAMaskOnlyWithAllSixteenBits) {
    struct Case {
        uint32_t word0;
        uint32_t word1;
        bool expected;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, 0x07FFFFFFu, true},          // full mask
        {0xFFF80000u, 0x00000007u, true},          // bits 19-34 alone
        {0xFFF80000u & ~(1u << 26), 0x7u, false},  // no left toes
        {0xFFF80000u, 0x3u, false},                // no right toes (bit 34)
        {0xFFF00000u, 0x7u, false},                // no left upper leg front-back (bit 19)
        {0xFFFFFFFFu, 0x0u, false},                // no right leg below bit 32
    };
    for (const Case& c : cases)
        EXPECT_EQ(LegMusclesInMask(HumanPoseMask{c.word0, c.word1}), c.expected) << std::hex << c.word0 << " " << c.word1;
    const HumanPoseMask mask{1u, 1u << (kHumanPoseMaskRightHandBit - 32)};
    EXPECT_TRUE(HumanPoseMaskTest(mask, kHumanPoseMaskRootBit));
    EXPECT_TRUE(HumanPoseMaskTest(mask, kHumanPoseMaskRightHandBit));
    EXPECT_FALSE(HumanPoseMaskTest(mask, kHumanPoseMaskLeftHandBit));
}

TEST(HumanPoseCopying, CopiesMusclesAlwaysAndTransformsUnlessMusclesOnlyButNeverWeightsOrLookAt) {
    const HumanPose initial;
    EXPECT_EQ(initial.m_RootX.q.w, 1.0f);
    EXPECT_EQ(initial.m_RootX.s.x, 1.0f);
    EXPECT_EQ(initial.m_GoalArray[3].m_X.q.w, 1.0f);
    EXPECT_EQ(initial.m_GoalArray[3].m_WeightR, 0.0f);
    EXPECT_EQ(initial.m_RightHandPose.m_GrabX.q.w, 1.0f);
    EXPECT_EQ(initial.m_LookAtWeight.w + initial.m_DoFArray[51] + initial.m_LeftHandPose.m_DoFArray[19], 0.0f);

    HumanPose source;
    source.m_RootX.t.x = 1.0f;
    source.m_LookAtPosition.y = 2.0f;
    source.m_LookAtWeight.z = 0.5f;
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g) {
        source.m_GoalArray[g].m_X.t.z = 3.0f + float(g);
        source.m_GoalArray[g].m_WeightT = 1.0f;
        source.m_GoalArray[g].m_WeightR = 1.0f;
    }
    source.m_DoFArray[51] = 0.25f;
    source.m_LeftHandPose.m_DoFArray[0] = 0.5f;
    source.m_RightHandPose.m_DoFArray[19] = 0.75f;
    source.m_RightHandPose.m_Grab = 1.0f;
    source.m_LeftHandPose.m_GrabX.t.x = 4.0f;

    for (const bool musclesOnly : {true, false}) {
        HumanPose destination;
        HumanPoseCopy(destination, source, musclesOnly);
        EXPECT_EQ(destination.m_DoFArray[51], 0.25f) << musclesOnly;
        EXPECT_EQ(destination.m_LeftHandPose.m_DoFArray[0], 0.5f) << musclesOnly;
        EXPECT_EQ(destination.m_RightHandPose.m_DoFArray[19], 0.75f) << musclesOnly;
        EXPECT_EQ(destination.m_RootX.t.x, musclesOnly ? 0.0f : 1.0f);
        EXPECT_EQ(destination.m_GoalArray[3].m_X.t.z, musclesOnly ? 0.0f : 6.0f);
        EXPECT_EQ(destination.m_GoalArray[0].m_WeightT + destination.m_GoalArray[2].m_WeightR, 0.0f) << musclesOnly;
        EXPECT_EQ(destination.m_LookAtPosition.y + destination.m_LookAtWeight.z, 0.0f) << musclesOnly;
        EXPECT_EQ(destination.m_RightHandPose.m_Grab + destination.m_LeftHandPose.m_GrabX.t.x, 0.0f) << musclesOnly;
    }
}

} // namespace
} // namespace Orvex
