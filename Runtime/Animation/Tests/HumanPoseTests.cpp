// Runtime/Animation/Tests/HumanPoseTests.cpp
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/Runtime/ClipHumanPose.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/Human.h"
#include "Runtime/Animation/Runtime/HumanPoseArithmetic.h"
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
    // Everything the tests allocate comes from the arena and is released in one go, so nothing
    // taken from it may be used after this.
    void TearDown() override { arena.ReleaseAll(); }

    kinvar::memory::ChainedAllocator arena{4096};
    // The initializer allocates from the arena, and members are built in the order they are
    // declared, so the arena must stay declared above this one.
    ClipMuscleConstant& constant = *ArenaNew<ClipMuscleConstant>(arena);
};

TEST_F(ClipPose, ValuesFillRootGoalsAndMusclesAndMissingCurvesTakeTheirDefaults) {
    // Root rotation (0, 0, 0, 2), muscle 5, goal 2's translation x and left finger muscle 3.
    const float values[] = {0.0f, 0.0f, 0.0f, 2.0f, 0.25f, 3.0f, 0.7f};
    // Each pair is a slot in the index array and the position of its value. The root rotation
    // takes slots 10 to 13. Goals start at 14 with seven slots each, so goal 2 begins at 14 + 14 =
    // 28. After four goals the muscles start at 14 + 28 = 42, and after 52 muscles the left
    // fingers start at 94.
    const int32_t curves[][2] = {{10, 0}, {11, 1}, {12, 2}, {13, 3}, {42 + 5, 4}, {14 + 14, 5}, {94 + 3, 6}};
    for (const auto& c : curves)
        constant.m_IndexArray[c[0]] = c[1];
    HumanPose pose;
    // The pose starts with values that are not neutral, so the checks can tell fields that were
    // reset to a default from fields that were left alone.
    pose.m_RootX.t = {5.0f, 5.0f, 5.0f, 5.0f};
    pose.m_RootX.s = {2.0f, 2.0f, 2.0f, 2.0f};
    pose.m_LeftHandPose.m_GrabX.t.x = 9.0f;
    pose.m_LookAtWeight.x = 0.5f;
    pose.m_RightHandPose.m_DoFArray[0] = 4.0f;
    pose.m_GoalArray[1].m_X.q = {1.0f, 0.0f, 0.0f, 0.0f};
    pose.m_GoalArray[1].m_WeightT = 0.5f;
    HumanPoseFromClipValues(constant, values, pose);

    EXPECT_EQ(pose.m_RootX.t.x + pose.m_RootX.t.y + pose.m_RootX.t.z + pose.m_RootX.t.w, 0.0f);
    // The curves give the quaternion (0, 0, 0, 2), and the result has w = 1, so the rotation is
    // normalized on the way in.
    EXPECT_EQ(pose.m_RootX.q.w, 1.0f);
    EXPECT_EQ(pose.m_RootX.s.x, 1.0f);
    EXPECT_EQ(pose.m_DoFArray[5], 0.25f);
    EXPECT_EQ(pose.m_DoFArray[4], 0.0f);
    EXPECT_EQ(pose.m_GoalArray[2].m_X.t.x, 3.0f);
    // Goal 1 has no curves, so its rotation goes back to the identity while its weight keeps the
    // 0.5 set above. The hand's grab transform and the look-at weight are left alone in the same
    // way.
    EXPECT_EQ(pose.m_GoalArray[1].m_X.q.w, 1.0f);
    EXPECT_EQ(pose.m_GoalArray[1].m_WeightT, 0.5f);
    EXPECT_FLOAT_EQ(pose.m_LeftHandPose.m_DoFArray[3], 0.7f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[0], 0.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_GrabX.t.x, 9.0f);
    EXPECT_EQ(pose.m_LookAtWeight.x, 0.5f);

    // Each delta holds twice the value first and -1 second, so picking the wrong member would show
    // at once. Muscle 5 reads entry 4 and becomes 2 * 0.25 = 0.5; goal 2's x becomes 2 * 3 = 6.
    ValueDelta deltas[7];
    for (int i = 0; i < 7; ++i)
        deltas[i] = {values[i] * 2.0f, -1.0f};
    HumanPoseFromClipStartValues(constant, deltas, pose);
    EXPECT_EQ(pose.m_DoFArray[5], 0.5f);
    EXPECT_EQ(pose.m_GoalArray[2].m_X.t.x, 6.0f);
}

TEST_F(ClipPose, MotionCurvesAndTheCurveCountComeFromTheClip) {
    EXPECT_EQ(ClipMuscleConstantCurveCount(constant), 0u);
    // Slots 7 to 13 belong to the root transform and do not count as motion curves; filling slot 6
    // is what turns the answer. The stored 0 is a real curve position here, not a sign for "no
    // curve".
    for (int32_t root = 7; root < 14; ++root)
        constant.m_IndexArray[root] = 0;
    EXPECT_FALSE(ClipHasMotionCurves(constant));
    constant.m_IndexArray[6] = 0;
    EXPECT_TRUE(ClipHasMotionCurves(constant));

    Clip& clip = *ArenaNew<Clip>(arena);
    // The count is the sum over the three kinds of curve storage, 2 + 3 + 4 = 9. With no clip set
    // it was 0 above.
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
    // The nodes form a chain in which each parent comes before its child, so every bone has a
    // rotation of its own to check.
    nodes[1].m_ParentId = 0;
    nodes[2].m_ParentId = 1;
    skeleton.m_NodeCount = 3;
    skeleton.m_Node.Set(nodes);
    SkeletonPose& pose = *ArenaNew<SkeletonPose>(arena);
    pose.m_X.size = 3;
    pose.m_X.data.Set(ArenaNew<xform>(arena, 3));

    Hand hand;
    HandPose handPose;
    // Muscle k gets 0.1 * (k + 1), so each expected angle points to one muscle: 0.4 is muscle 3,
    // 0.5 is muscle 4 and 2.0 is muscle 19.
    for (size_t k = 0; k < HandPose::kDoFCount; ++k)
        handPose.m_DoFArray[k] = 0.1f * float(k + 1);
    // No bone of the hand is mapped to a node yet, so the muscles turn nothing and all three
    // rotations stay at the identity.
    HandPoseToSkeletonPose(hand, skeleton, handPose, pose);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(pose.m_X[i].q.w, 1.0f) << i;

    // The thumb's distal bone turns by its "3 Stretched" muscle alone; an index proximal bone by
    // its "1 Stretched" and "Spread" (nodes without axes take the half-angle tangents).
    hand.m_HandBoneIndex[2] = 1;
    // Bones are numbered three to a finger: 2 is the thumb's last bone, and 3 is the first bone of
    // the next finger.
    hand.m_HandBoneIndex[3] = 2;
    HandPoseToSkeletonPose(hand, skeleton, handPose, pose);
    // There are four muscles to a finger. The thumb's fourth, muscle 3, gives z = 0.4. The index
    // finger starts at muscle 4, so "1 Stretched" gives z = 0.5 and "Spread", muscle 5, gives y =
    // 0.6.
    const float4 thumb = QuatNormalize({0.0f, 0.0f, 0.4f, 1.0f});
    const float4 index = QuatNormalize({0.0f, 0.6f, 0.5f, 1.0f});
    EXPECT_EQ(pose.m_X[0].q.w, 1.0f);
    EXPECT_FLOAT_EQ(pose.m_X[1].q.z, thumb.z);
    EXPECT_EQ(pose.m_X[1].q.y, 0.0f);
    EXPECT_FLOAT_EQ(pose.m_X[2].q.y, index.y);
    EXPECT_FLOAT_EQ(pose.m_X[2].q.z, index.z);

    HandPose copy;
    // The grab value is set beforehand to show that the copy takes the finger muscles alone and
    // keeps the rest of the destination.
    copy.m_Grab = 0.5f;
    HandPoseCopyMuscles(handPose, copy);
    EXPECT_FLOAT_EQ(copy.m_DoFArray[19], 2.0f);
    EXPECT_EQ(copy.m_Grab, 0.5f);
    arena.ReleaseAll();
}

TEST(HumanDescription, EveryMuscleSitsInOneBoneSlotAndEachGoalEndsAtItsBone) {
    // Turns the bone-to-muscle table around: each muscle records the bone that claims it, with -1
    // for none. A second claim fails inside the loop, and a muscle left without a bone shows in
    // the count after it.
    int32_t owners[Human::kMuscleCount];
    std::fill(std::begin(owners), std::end(owners), -1);
    std::string withSecond;
    std::string withThird;
    for (int32_t bone = 0; bone < int32_t(Human::kBoneCount); ++bone) {
        for (int32_t slot = 0; slot < 3; ++slot) {
            const int32_t muscle = HumanBoneMuscle(bone, slot);
            // A negative muscle marks an empty slot. The loop goes on instead of stopping, since a
            // bone can leave the middle slot empty and still use the last.
            if (muscle < 0)
                continue;
            // This has to end the test instead of only noting a failure, because the muscle is
            // used as an index into owners right after.
            ASSERT_LT(muscle, int32_t(Human::kMuscleCount));
            EXPECT_EQ(owners[muscle], -1) << "muscle " << muscle << " in two slots";
            owners[muscle] = bone;
        }
        // Both sides are booleans, so this demands that the first slot is empty for bone 0 and
        // filled for every other bone.
        EXPECT_EQ(HumanBoneMuscle(bone, 0) < 0, bone == 0) << bone;
        if (HumanBoneMuscle(bone, 1) >= 0)
            withSecond += std::to_string(bone) + " ";
        if (HumanBoneMuscle(bone, 2) >= 0)
            withThird += std::to_string(bone) + " ";
    }
    EXPECT_EQ(std::count(std::begin(owners), std::end(owners), -1), 0);
    EXPECT_EQ(withSecond, "1 2 5 6 7 8 9 10 11 12 13 14 17 18 21 22 23 ");
    // Bones 3, 4, 15 and 16 are in this list but not in the one above: they have a first and a
    // third muscle and no second.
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
    // The comparison is exact, so the offsets must be these rounded constants and not a freshly
    // computed square root of one half. Rounding leaves the length slightly off, 2 * 0.707107²
    // being about 1.0000006, hence the tolerance in the last check.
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
    // Muscle m sits at bit m + 1, so bits 19 to 34 are muscles 18 to 33, eight for each leg.
    // 0xFFF80000 holds the 13 bits 19 to 31 and 0x7 the three bits 32 to 34, which makes the full
    // sixteen. The false rows then each lack at least one of them.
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
    // Bits from 32 on live in the second word, so 32 is subtracted before shifting; the test
    // function takes the undivided bit number.
    const HumanPoseMask mask{1u, 1u << (kHumanPoseMaskRightHandBit - 32)};
    EXPECT_TRUE(HumanPoseMaskTest(mask, kHumanPoseMaskRootBit));
    EXPECT_TRUE(HumanPoseMaskTest(mask, kHumanPoseMaskRightHandBit));
    EXPECT_FALSE(HumanPoseMaskTest(mask, kHumanPoseMaskLeftHandBit));
}

TEST(HumanPoseCopying, CopiesMusclesAlwaysAndTransformsUnlessMusclesOnlyButNeverWeightsOrLookAt) {
    // A new pose is neutral: identity rotations, scale 1, and zero weights and muscles. The copy
    // checks below rely on this, since a field that was not copied must still show these values.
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
    // Each goal gets its own height, 3 + g, so finding 6 in goal 3 also proves that goals are not
    // mixed up.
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
        // A new destination for each flag keeps the first pass from leaving values that the second
        // would mistake for copied ones.
        HumanPose destination;
        HumanPoseCopy(destination, source, musclesOnly);
        EXPECT_EQ(destination.m_DoFArray[51], 0.25f) << musclesOnly;
        EXPECT_EQ(destination.m_LeftHandPose.m_DoFArray[0], 0.5f) << musclesOnly;
        EXPECT_EQ(destination.m_RightHandPose.m_DoFArray[19], 0.75f) << musclesOnly;
        EXPECT_EQ(destination.m_RootX.t.x, musclesOnly ? 0.0f : 1.0f);
        EXPECT_EQ(destination.m_GoalArray[3].m_X.t.z, musclesOnly ? 0.0f : 6.0f);
        // Goal weights, look-at and the hands' grab values stay neutral for both flags, although
        // the source sets them all.
        EXPECT_EQ(destination.m_GoalArray[0].m_WeightT + destination.m_GoalArray[2].m_WeightR, 0.0f) << musclesOnly;
        EXPECT_EQ(destination.m_LookAtPosition.y + destination.m_LookAtWeight.z, 0.0f) << musclesOnly;
        EXPECT_EQ(destination.m_RightHandPose.m_Grab + destination.m_LeftHandPose.m_GrabX.t.x, 0.0f) << musclesOnly;
    }
}

// Root, goals, muscles and fingers all away from their neutral values, with look-at and weights.
HumanPose SamplePose(float k) {
    HumanPose pose;
    pose.m_RootX.t = {k, 2.0f * k, -k, 0.0f};
    pose.m_RootX.q = QuatNormalize({0.1f * k, 0.3f, -0.2f, 1.0f});
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g) {
        pose.m_GoalArray[g].m_X.t = {float(g) + k, -k, 0.5f, 0.0f};
        pose.m_GoalArray[g].m_X.q = QuatNormalize({0.2f, -0.1f * float(g), 0.4f * k, 1.0f});
        pose.m_GoalArray[g].m_WeightT = 0.25f;
    }
    // Muscle i is k * 0.01 * (i + 1), so muscle 5 is 0.06 for k = 1 and 0.12 for k = 2. The
    // expected numbers in the masking test come from this.
    for (size_t i = 0; i < HumanPose::kDoFCount; ++i)
        pose.m_DoFArray[i] = k * 0.01f * float(i + 1);
    for (size_t i = 0; i < HandPose::kDoFCount; ++i) {
        pose.m_LeftHandPose.m_DoFArray[i] = 0.5f * k + 0.01f * float(i);
        pose.m_RightHandPose.m_DoFArray[i] = -0.5f * k;
    }
    // From here on nothing depends on k, which lets ExpectSameUntouchedFields check a pose
    // whatever k it was built with.
    pose.m_LookAtPosition = {7.0f, 7.0f, 7.0f, 7.0f};
    pose.m_LookAtWeight.y = 0.5f;
    pose.m_LeftHandPose.m_Grab = 0.5f;
    return pose;
}

void ExpectNear(const xform& a, const xform& b, const char* what) {
    // Walks from t.x across the whole transform as twelve floats in a row, so it depends on
    // translation, rotation and scale lying next to each other. Rotations are compared number by
    // number, which means q and -q count as different here.
    const float* x = &a.t.x;
    const float* y = &b.t.x;
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(x[i], y[i], 2e-5f) << what << " lane " << i;
}

void ExpectSameUntouchedFields(const HumanPose& pose) {
    EXPECT_EQ(pose.m_LookAtPosition.w, 7.0f);
    EXPECT_EQ(pose.m_LookAtWeight.y, 0.5f);
    EXPECT_EQ(pose.m_GoalArray[3].m_WeightT, 0.25f);
    EXPECT_EQ(pose.m_LeftHandPose.m_Grab, 0.5f);
}

TEST(HumanPoseArithmetic, SubtractingWhatWasAddedAndMirroringTwiceGiveThePoseBack) {
    const HumanPose a = SamplePose(1.0f);
    const HumanPose b = SamplePose(-0.5f);
    // The destinations start from a third pose, so old contents that leak into a result would show
    // up as a mismatch.
    HumanPose sum = SamplePose(3.0f);
    HumanPoseAdd(sum, b, a);
    HumanPose back = SamplePose(3.0f);
    // Takes b off the sum in which b was the first operand. The order matters, because rotations
    // do not commute, and a has to come out again.
    HumanPoseSub(back, sum, b);
    ExpectNear(back.m_RootX, a.m_RootX, "root");
    ExpectNear(back.m_GoalArray[2].m_X, a.m_GoalArray[2].m_X, "goal 2");
    EXPECT_NEAR(back.m_DoFArray[51], a.m_DoFArray[51], 1e-6f);
    EXPECT_NEAR(back.m_LeftHandPose.m_DoFArray[19], a.m_LeftHandPose.m_DoFArray[19], 1e-6f);
    ExpectSameUntouchedFields(back);

    HumanPose mirrored = a;
    HumanPoseMirror(mirrored);
    // Arms swap nine muscles apart, 34 with 43, and legs eight apart, 18 with 26. Sideways muscles
    // on the body's own axis have no partner and change sign instead, while the goals swap in
    // pairs and negate x.
    EXPECT_EQ(mirrored.m_DoFArray[34], a.m_DoFArray[43]);       // left shoulder takes the right's
    EXPECT_EQ(mirrored.m_DoFArray[18], a.m_DoFArray[26]);       // left upper leg takes the right's
    EXPECT_EQ(mirrored.m_DoFArray[13], -a.m_DoFArray[13]);      // an eye keeps its own In-Out, negated
    EXPECT_EQ(mirrored.m_LeftHandPose.m_DoFArray[0], a.m_RightHandPose.m_DoFArray[0]);
    EXPECT_EQ(mirrored.m_RootX.t.x, -a.m_RootX.t.x);
    EXPECT_EQ(mirrored.m_GoalArray[0].m_X.t.x, -a.m_GoalArray[1].m_X.t.x);
    HumanPoseMirror(mirrored);
    ExpectNear(mirrored.m_RootX, a.m_RootX, "mirrored root");
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g) {
        const float4 q = mirrored.m_GoalArray[g].m_X.q;
        const float4 r = a.m_GoalArray[g].m_X.q;
        // Mirroring twice may return -q, which is the same rotation as q. The absolute dot product
        // is 1 for both, so it is used instead of comparing components.
        EXPECT_NEAR(std::fabs(q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w), 1.0f, 1e-5f) << g;
        EXPECT_NEAR(mirrored.m_GoalArray[g].m_X.t.x, a.m_GoalArray[g].m_X.t.x, 1e-6f) << g;
    }
    // Muscles are only swapped or negated, and neither step rounds, so two mirrorings must give
    // back the identical numbers.
    for (size_t i = 0; i < HumanPose::kDoFCount; ++i)
        EXPECT_EQ(mirrored.m_DoFArray[i], a.m_DoFArray[i]) << i;
    ExpectSameUntouchedFields(mirrored);
}

TEST(HumanPoseArithmetic, BlendingKeepsRotationsOnOneSideAndGivesTheMissingWeightToTheIdentity) {
    HumanPose destination = SamplePose(2.0f);
    // With a count of 0 the arrays are not needed and may be null. The blended fields still get
    // written: translations, scales and muscles become 0 and rotations the identity, while weights
    // and look-at stay.
    HumanPoseBlend(destination, nullptr, nullptr, 0);
    EXPECT_EQ(destination.m_RootX.t.x + destination.m_RootX.s.x + destination.m_GoalArray[1].m_X.s.y, 0.0f);
    EXPECT_EQ(destination.m_RootX.q.w, 1.0f);
    EXPECT_EQ(destination.m_DoFArray[10] + destination.m_RightHandPose.m_DoFArray[3], 0.0f);
    ExpectSameUntouchedFields(destination);

    HumanPose p = SamplePose(1.0f);
    HumanPose n = p;
    const float4 q = p.m_GoalArray[2].m_X.q;
    // The negated quaternion is the same rotation with the opposite sign. A plain average would
    // give 0.5q - 0.5q = 0, so the blend has to bring both to one side first to get q back.
    n.m_GoalArray[2].m_X.q = {-q.x, -q.y, -q.z, -q.w};
    const HumanPose* poses[] = {&p, &n};
    const float weights[] = {0.5f, 0.5f};
    HumanPoseBlend(destination, poses, weights, 2);
    EXPECT_NEAR(destination.m_GoalArray[2].m_X.q.x, q.x, 1e-5f);
    EXPECT_NEAR(destination.m_GoalArray[2].m_X.q.w, q.w, 1e-5f);
    EXPECT_NEAR(destination.m_DoFArray[20], p.m_DoFArray[20], 1e-6f);
}

TEST(HumanPoseArithmetic, MaskedBlendsAndCopiesTouchOnlyWhatTheMaskHolds) {
    const HumanPose source = SamplePose(1.0f);
    const HumanPoseMask root{1u, 0u};
    // Bit 0 is the root and the muscles follow, so muscle 5 is bit 6.
    const HumanPoseMask muscle5{1u << 6, 0u};
    const HumanPoseMask full{0xFFFFFFFFu, 0x07FFFFFFu};

    HumanPose copy = SamplePose(2.0f);
    // A masked copy does not keep what lies outside the mask: the root goes back to neutral and
    // muscle 6 to 0. The blends below do keep such fields.
    HumanPoseCopyMasked(copy, source, muscle5);
    EXPECT_EQ(copy.m_RootX.t.x, 0.0f);
    EXPECT_EQ(copy.m_RootX.q.w, 1.0f);
    EXPECT_EQ(copy.m_DoFArray[5], source.m_DoFArray[5]);
    EXPECT_EQ(copy.m_DoFArray[6], 0.0f);
    ExpectSameUntouchedFields(copy);

    // A weight of zero or less makes both blends do nothing even under the full mask; muscle 0
    // keeps 2 * 0.01 = 0.02.
    for (const float weight : {0.0f, -1.0f}) {
        HumanPose unchanged = SamplePose(2.0f);
        HumanPoseBlendOverride(unchanged, source, weight, full);
        HumanPoseBlendAdditive(unchanged, source, weight, full);
        EXPECT_EQ(unchanged.m_RootX.t.x, 2.0f) << weight;
        EXPECT_EQ(unchanged.m_DoFArray[0], 0.02f) << weight;
    }
    HumanPose over = SamplePose(2.0f);
    // The weight is capped at 1. The root's y goes from 4 to exactly the source's 2, where an
    // uncapped 1.5 would overshoot to 1.
    HumanPoseBlendOverride(over, source, 1.5f, root);
    EXPECT_EQ(over.m_RootX.t.y, source.m_RootX.t.y);
    EXPECT_EQ(over.m_DoFArray[5], SamplePose(2.0f).m_DoFArray[5]);
    // Continues on the pose from the blend above, whose muscle 5 is still 0.12 because that mask
    // held the root alone. The result is 0.09 + 0.015 = 0.105.
    HumanPoseBlendOverride(over, source, 0.25f, muscle5);
    EXPECT_NEAR(over.m_DoFArray[5], 0.75f * 0.12f + 0.25f * 0.06f, 1e-6f);

    HumanPose added = SamplePose(2.0f);
    HumanPoseBlendAdditive(added, source, 0.5f, muscle5);
    // Additive blending keeps the whole old value and adds the weighted source, 0.12 + 0.03 =
    // 0.15, instead of fading the old value out.
    EXPECT_NEAR(added.m_DoFArray[5], 0.12f + 0.5f * 0.06f, 1e-6f);
    EXPECT_EQ(added.m_RootX.t.x, 2.0f);
}

} // namespace
} // namespace Orvex
