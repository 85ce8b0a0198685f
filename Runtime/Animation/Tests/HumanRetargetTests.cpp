// Runtime/Animation/Tests/HumanRetargetTests.cpp
#include "Runtime/Animation/Runtime/HumanIK.h"
#include "Runtime/Animation/Runtime/HumanPoseToSkeleton.h"
#include "Runtime/Animation/Runtime/JointAxes.h"
#include "Runtime/Animation/Runtime/Retargeting.h"
#include "Runtime/Animation/Runtime/ValueArray.h"
#include "Runtime/Animation/Runtime/XForm.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"
#include "Runtime/Animation/Tests/HumanTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Orvex {
namespace {

using namespace HumanBones;

// Checks the humanoid pipeline, which turns a pose of muscles and goals into a skeleton, by
// comparing its results with geometry worked out by hand. Conversion, IK, look-at and twist work
// on local poses, so a test converts the result to global space before it measures positions or
// directions. The record-based tests share one set of input, output, memory and workspace records;
// where the whole path is run, the order is RetargetHumanPose, SolveHumanIK, then
// HumanSkeletonPoseToOutput, each step reading what the one before left in the records. The
// remaining tests cover muscle folding, aiming, node values for a plain skeleton and the checks on
// the index arrays.
constexpr float4 kX{1.0f, 0.0f, 0.0f, 0.0f};
constexpr float4 kY{0.0f, 1.0f, 0.0f, 0.0f};
constexpr float4 kZ{0.0f, 0.0f, 1.0f, 0.0f};

// Compares all four lanes, so the unused w of a point must match as well. A tolerance of 0 demands
// equal values, which tests use where data must be copied and not recomputed. Failures are
// reported at the lines of this helper, so the label in what tells which check of a test broke.
void ExpectNear(const float4& actual, const float4& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    EXPECT_NEAR(actual.w, expected.w, tolerance) << what;
}

// Rotations q and -q are the same.
void ExpectSameRotation(const float4& actual, const float4& expected, float tolerance, const char* what) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // tolerance is not an angle: 1e-6 lets about 0.16 degrees through, and 1e-5 about 0.5 degrees.
    EXPECT_NEAR(std::fabs(Float4Dot(actual, expected)), 1.0f, tolerance) << what;
}

// Rounding can push the cosine of two parallel directions slightly past 1, where acos returns NaN;
// the clamp prevents that. A NaN cosine comes out as 180 degrees, because fmax returns its other
// argument.
float AngleDegrees(const float4& a, const float4& b) {
    const float c = Float4Dot(Float4Direction(a), Float4Direction(b));
    return std::acos(std::fmin(1.0f, std::fmax(-1.0f, c))) * 180.0f / std::numbers::pi_v<float>;
}

// GoogleTest builds a new fixture for each test, so a test may change the human it gets, for
// example its scale or twist shares, without affecting the others.
class HumanFixture : public ::testing::Test {
protected:
    // Takes a new pose on each call, so an earlier result stays usable as the "before" of a
    // comparison. The result is a snapshot: after the local pose changes, it has to be computed
    // again.
    SkeletonPose& Global(const SkeletonPose& local) {
        SkeletonPose& global = human.NewPose();
        SkeletonPoseComputeGlobal(human.GetSkeleton(), local, global);
        return global;
    }
    // Hands out a copy, because solvers write into the local pose they are given and the human's
    // own rest pose must stay as it is for the next call.
    SkeletonPose& RestPose() {
        SkeletonPose& pose = human.NewPose();
        SkeletonPoseCopy(*human.GetHuman().m_SkeletonPose, pose);
        return pose;
    }
    // Takes a human bone number such as kHead, not a node index; human.Node does the translation.
    const xform& At(const SkeletonPose& pose, int32_t bone) const {
        return pose.m_X[static_cast<uint32_t>(human.Node(bone))];
    }
    // The direction the head looks in: minus the y axis of its axes frame.
    float4 HeadLook(const SkeletonPose& global) const {
        float4 q;
        ApplyPostQ(q, human.GetHuman(), human.Node(kHead), At(global, kHead).q);
        return Float4Scale(QuatRotate(q, kY), -1.0f);
    }

    TestHuman human;
};

TEST_F(HumanFixture, RootLandsOnTheMeasuredCentreOfMassAndBodyRotationNotOnTheHips) {
    Human& h = human.GetHuman();
    // The scale applies to the root's translation and not to its rotation: {0.2, 0.9, -0.1}
    // becomes {0.24, 1.08, -0.12}. Placed by x, which turns by -45 degrees and then moves by {1,
    // 0, 2}, the expected root is about {1.255, 1.08, 2.085} with a turn of 30 - 45 = -15 degrees
    // about y.
    h.m_Scale = 1.2f;
    HumanPose a;
    a.m_RootX.t = {0.2f, 0.9f, -0.1f, 0.0f};
    a.m_RootX.q = TestAxisRotation(kY, 30.0f);
    a.m_DoFArray[0] = 0.2f;
    a.m_DoFArray[18] = 0.3f;
    a.m_DoFArray[36] = 0.4f;
    a.m_DoFArray[47] = -0.5f;
    xform x;
    x.t = {1.0f, 0.0f, 2.0f, 0.0f};
    x.q = TestAxisRotation(kY, -45.0f);
    HumanPose c;
    SkeletonPose& local = human.NewPose();
    SkeletonPose& scratch = human.NewPose();
    HumanPoseToSkeletonPose(h, a, nullptr, x, c, local, scratch);

    xform root = a.m_RootX;
    root.t = Float4Scale(root.t, 1.2f);
    const xform expected = XFormMul(x, root);
    ExpectNear(c.m_RootX.t, expected.t, 1e-5f, "root translation");
    ExpectSameRotation(c.m_RootX.q, expected.q, 1e-6f, "root rotation");
    const SkeletonPose& global = Global(local);
    // Measures the finished skeleton independently of the root that the conversion reports in c.
    // Both have to agree with the same expected transform, which ties the reported root to where
    // the mass really ends up.
    float4 centre, rotation;
    HumanCenterOfMass(centre, h, global);
    HumanBodyRotation(rotation, h, global);
    ExpectNear(centre, expected.t, 1e-4f, "centre of mass");
    ExpectSameRotation(rotation, expected.q, 1e-5f, "body rotation");
    // Keeps the centre of mass check meaningful: if the hips coincided with the centre, a
    // conversion that put the root on the hips would pass as well.
    EXPECT_GT(Float4Length(Float4Sub(At(global, kHips).t, centre)), 0.01f);
}

TEST_F(HumanFixture, BodyRotationOfATurnedBodyIsItsTurnWhicheverWayItFaces) {
    const SkeletonPose& rest = Global(RestPose());
    // Half turns and more about each axis reach every branch of the matrix conversion.
    const float4 turns[] = {
        TestAxisRotation(kY, 0.0f),
        TestAxisRotation(kY, 170.0f),
        TestAxisRotation(kX, 160.0f),
        TestAxisRotation(kZ, -150.0f),
        QuatMul(TestAxisRotation(kX, 120.0f), TestAxisRotation(kY, 100.0f)),
    };
    // The rotation matrix of the zero turn has a trace of 3, while 170 degrees about y gives 1 + 2
    // cos 170 = -0.97, so a conversion that relies on a positive trace cannot handle all of these
    // turns.
    for (const float4& turn : turns) {
        SkeletonPose& turned = human.NewPose();
        xform by;
        by.q = turn;
        // Multiplying global transforms from the left turns the whole body rigidly about the
        // origin. The measured rotation can equal the turn itself only if the rest pose measures
        // as no rotation, which the zero turn checks.
        for (uint32_t i = 0; i < TestHuman::kNodeCount; ++i)
            turned.m_X[i] = XFormMul(by, rest.m_X[i]);
        float4 rotation;
        HumanBodyRotation(rotation, human.GetHuman(), turned);
        ExpectSameRotation(rotation, turn, 1e-5f, "body rotation");
    }
}

TEST(HumanMuscleFolding, UnmappedOptionalBonesPassTheirMusclesOnAndMappedOnesKeepThem) {
    HumanPose pose;
    for (size_t m = 0; m < Human::kMuscleCount; ++m)
        pose.m_DoFArray[m] = 0.01f * float(m + 1);
    HumanPose folded = pose;
    // The default Human stands for one without the optional bones. Muscle m holds 0.01 * (m + 1),
    // so each sum below shows its sources: muscle 6 (0.07) is added whole to muscle 9 (0.10) and
    // then cleared, while muscle 34 (0.35) reaches muscle 36 scaled by 0.15, giving 0.37 + 0.0525
    // = 0.4225. Muscle 38 receives nothing and keeps 0.39.
    HumanFoldMissingBoneMuscles(Human(), folded);
    struct Case {
        int32_t muscle;
        float expected;
    };
    const Case cases[] = {
        {9, 0.10f + 0.07f},
        {11, 0.12f + 0.09f},
        {6, 0.0f},
        {8, 0.0f},
        {0, 0.01f + 0.04f},
        {2, 0.03f + 0.06f},
        {3, 0.0f},
        {5, 0.0f},
        {34, 0.0f},
        {35, 0.0f},
        {36, 0.37f + 0.15f * 0.35f},
        {37, 0.38f + 0.28125f * 0.36f},
        {45, 0.46f + 0.15f * 0.44f},
        {46, 0.47f + 0.28125f * 0.45f},
        {43, 0.0f},
        {38, 0.39f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(folded.m_DoFArray[static_cast<size_t>(c.muscle)], c.expected, 1e-6f) << c.muscle;

    // Through the whole conversion: without a neck the head turns by both bones' muscles.
    TestHuman neckless;
    Human& h = neckless.GetHuman();
    const int32_t head = h.m_HumanBoneIndex[kHead];
    // An index of -1 marks the bone as unmapped. Neck muscle 6 then folds into head muscle 9, so
    // 0.2 + 0.1 must turn the head exactly as far as 0.3 on muscle 9 alone.
    h.m_HumanBoneIndex[kNeck] = -1;
    HumanPose turn, summed, c;
    turn.m_DoFArray[6] = 0.2f;
    turn.m_DoFArray[9] = 0.1f;
    summed.m_DoFArray[9] = 0.3f;
    SkeletonPose &fromTurn = neckless.NewPose(), &fromSum = neckless.NewPose(), &scratch = neckless.NewPose();
    HumanPoseToSkeletonPose(h, turn, nullptr, xform(), c, fromTurn, scratch);
    // The pose written to c already holds the folded muscles, hence the cleared neck value.
    EXPECT_EQ(c.m_DoFArray[6], 0.0f);
    HumanPoseToSkeletonPose(h, summed, nullptr, xform(), c, fromSum, scratch);
    ExpectNear(fromTurn.m_X[static_cast<uint32_t>(head)].q, fromSum.m_X[static_cast<uint32_t>(head)].q, 1e-6f,
               "head");
    // Rules out that the two heads agree merely because neither turned: w below 0.999 means a
    // rotation of more than about 5 degrees.
    EXPECT_LT(fromSum.m_X[static_cast<uint32_t>(head)].q.w, 0.999f);

    TestHuman mapped;
    HumanPose kept = pose;
    // With the optional bones mapped, folding must leave every muscle unchanged to the last bit,
    // hence the exact comparison.
    HumanFoldMissingBoneMuscles(mapped.GetHuman(), kept);
    for (size_t m = 0; m < Human::kMuscleCount; ++m)
        EXPECT_EQ(kept.m_DoFArray[m], pose.m_DoFArray[m]) << m;
}

TEST_F(HumanFixture, ASecondPoseGivesGoalsAndMusclesWhileTheFirstPlacesRootAndHips) {
    // The two poses differ in each part that is checked later, so a value taken from the wrong one
    // shows up: A bends muscle 18 and stands at height 1, B bends muscle 26 and has a root far
    // away at {5, 5, 5}.
    HumanPose a, b;
    a.m_DoFArray[18] = 0.6f;
    a.m_RootX.t = {0.0f, 1.0f, 0.0f, 0.0f};
    b.m_DoFArray[26] = -0.4f;
    b.m_RootX.t = {5.0f, 5.0f, 5.0f, 0.0f};
    a.m_GoalArray[2].m_X.t = {1.0f, 0.0f, 0.0f, 0.0f};
    b.m_GoalArray[2].m_X.t = {0.0f, 2.0f, 0.0f, 0.0f};
    const Human& h = human.GetHuman();
    HumanPose withB, fromA, fromB;
    SkeletonPose &localWithB = human.NewPose(), &localA = human.NewPose(), &localB = human.NewPose(),
                 &scratch = human.NewPose();
    HumanPoseToSkeletonPose(h, a, &b, xform(), withB, localWithB, scratch);
    // Converting A and B on their own gives the references. The mixed result must have the hips
    // translation of the A run and the leg rotations of the B run.
    HumanPoseToSkeletonPose(h, a, nullptr, xform(), fromA, localA, scratch);
    HumanPoseToSkeletonPose(h, b, nullptr, xform(), fromB, localB, scratch);

    ExpectNear(withB.m_RootX.t, a.m_RootX.t, 0.0f, "root from A");
    ExpectNear(withB.m_GoalArray[2].m_X.t, b.m_GoalArray[2].m_X.t, 0.0f, "goal from B");
    EXPECT_EQ(withB.m_DoFArray[26], -0.4f);
    // A's 0.6 must not leak into the result: B's muscles replace A's and are not added to them.
    EXPECT_EQ(withB.m_DoFArray[18], 0.0f);
    ExpectNear(At(localWithB, kHips).t, At(localA, kHips).t, 1e-6f, "hips placed by A");
    ExpectNear(At(localWithB, kRightUpperLeg).q, At(localB, kRightUpperLeg).q, 1e-6f, "bones from B");
    ExpectNear(At(localWithB, kLeftUpperLeg).q, At(localB, kLeftUpperLeg).q, 1e-6f, "bones from B");
}

TEST_F(HumanFixture, FootGoalsMoveByTheFootLengthAlongTheirOwnNegativeXAndHandGoalsStay) {
    HumanPose a, c;
    // Foot goal 0 and hand goal 2 get the same rotation, so a difference in how they move comes
    // from the kind of goal. After a quarter turn about y the negative x axis points along +z,
    // which takes the foot from z 0.2 to 0.2 + 0.1 = 0.3.
    a.m_GoalArray[0].m_X.t = {0.1f, 0.0f, 0.2f, 0.0f};
    a.m_GoalArray[0].m_X.q = TestAxisRotation(kY, 90.0f);
    a.m_GoalArray[2].m_X.t = {0.5f, 1.0f, 0.0f, 0.0f};
    a.m_GoalArray[2].m_X.q = TestAxisRotation(kY, 90.0f);
    HumanPoseToSkeletonPose(human.GetHuman(), a, nullptr, xform(), c, human.NewPose(), human.NewPose());
    // The foot's axes length is 0.1; its goal's x axis points along -z.
    ExpectNear(c.m_GoalArray[0].m_X.t, {0.1f, 0.0f, 0.3f, 0.0f}, 1e-6f, "foot goal");
    ExpectNear(c.m_GoalArray[2].m_X.t, {0.5f, 1.0f, 0.0f, 0.0f}, 1e-6f, "hand goal");
}

// Goals for the left hand, whose upper arm starts at (-0.15, 1.5, 0) and reaches about 0.55.
class HumanLimbs : public HumanFixture {
protected:
    // HumanIK needs local and global poses that describe the same body, so the global one is
    // derived just before the call. The answer is read from the changed local pose, and the global
    // pose is rebuilt from it.
    SkeletonPose& Solve(const HumanPose& pose) {
        SkeletonPose& local = RestPose();
        SkeletonPose& global = Global(local);
        HumanIK(human.GetHuman(), pose, local, global, human.NewPose());
        return Global(local);
    }
    // The goal carries its 40 degree rotation whatever the weights are, so a test with a rotation
    // weight of 0 shows that the weight, not a missing rotation, keeps the hand from turning.
    HumanPose LeftHandGoal(const float4& target, float weightT, float weightR) {
        HumanPose pose;
        pose.m_GoalArray[2].m_X.t = target;
        pose.m_GoalArray[2].m_X.q = TestAxisRotation(kZ, 40.0f);
        pose.m_GoalArray[2].m_WeightT = weightT;
        pose.m_GoalArray[2].m_WeightR = weightR;
        return pose;
    }
    const float4 shoulder{-0.15f, 1.5f, 0.0f, 0.0f};
};

TEST_F(HumanLimbs, AHandReachesAGoalWithinReach) {
    // The offset from the shoulder is {-0.3, -0.3, 0.2}, a distance of about 0.47, so the arm gets
    // there bent and without needing its full length of about 0.55.
    const float4 target{-0.45f, 1.2f, 0.2f, 0.0f};
    const SkeletonPose& global = Solve(LeftHandGoal(target, 1.0f, 0.0f));
    ExpectNear(At(global, kLeftHand).t, target, 2e-3f, "hand");
    ExpectNear(At(global, kLeftUpperArm).t, shoulder, 1e-5f, "shoulder stays");
    ExpectNear(At(global, kRightHand).t, At(Global(RestPose()), kRightHand).t, 1e-6f, "other hand stays");
}

TEST_F(HumanLimbs, AGoalOutOfReachStraightensAndStretchesTheArmTowardsIt) {
    // This target is about 1.48 from the shoulder, far beyond the arm even when stretched, so
    // direction and length are checked instead of the hand's position.
    const float4 target{-1.5f, 1.5f, 0.6f, 0.0f};
    const SkeletonPose& global = Solve(LeftHandGoal(target, 1.0f, 0.0f));
    const float4 reach = Float4Sub(At(global, kLeftHand).t, shoulder);
    EXPECT_LT(AngleDegrees(reach, Float4Sub(target, shoulder)), 1.0f);
    // The straight arm's length: 0.3 for one segment and about 0.2508 for the other, whose end
    // sits 0.02 off its line, together about 0.5508. The bounds allow slightly less than that and
    // at most the fraction m_ArmStretch more.
    const float rest = 0.3f + std::sqrt(0.25f * 0.25f + 0.02f * 0.02f);
    EXPECT_GT(Float4Length(reach), rest - 0.01f);
    EXPECT_LT(Float4Length(reach), rest * (1.0f + human.GetHuman().m_ArmStretch) + 1e-3f);
}

TEST_F(HumanLimbs, TheHandTakesTheGoalRotationOnlyWithARotationWeight) {
    const float4 target{-0.45f, 1.2f, 0.2f, 0.0f};
    const SkeletonPose& placed = Solve(LeftHandGoal(target, 1.0f, 0.0f));
    const SkeletonPose& turned = Solve(LeftHandGoal(target, 1.0f, 1.0f));
    float4 withoutRotation, withRotation;
    // Goal rotations are given in the hand's axes frame, so the node's rotation has to be brought
    // into that frame before it can be compared with one.
    ApplyPostQ(withoutRotation, human.GetHuman(), human.Node(kLeftHand), At(placed, kLeftHand).q);
    ApplyPostQ(withRotation, human.GetHuman(), human.Node(kLeftHand), At(turned, kLeftHand).q);
    const float4 goal = TestAxisRotation(kZ, 40.0f);
    // A dot product below 0.99 means the hand is more than about 16 degrees away from the goal
    // rotation. Without this check the next one could pass for a hand that already had that
    // rotation by chance.
    EXPECT_LT(std::fabs(Float4Dot(withoutRotation, goal)), 0.99f);
    ExpectSameRotation(withRotation, goal, 1e-5f, "goal rotation");
    ExpectNear(At(turned, kLeftHand).t, At(placed, kLeftHand).t, 1e-5f, "rotation keeps the position");
}

// The hand sits off the forearm's line, so the goal solver bends the elbow sideways in the arm's
// plane; with a rotation goal the elbow is set back on its hinge (lane z of its axes frame) and
// the hand still reaches the goal with the goal's rotation.
TEST_F(HumanLimbs, ATurnedHandsElbowBendsOnItsHingeAndTheHandStillReachesTheGoal) {
    const float4 target{-0.45f, 1.2f, 0.2f, 0.0f};
    SkeletonPose& local = RestPose();
    HumanIK(human.GetHuman(), LeftHandGoal(target, 1.0f, 1.0f), local, Global(local), human.NewPose());
    const SkeletonPose& global = Global(local);
    ExpectNear(At(global, kLeftHand).t, target, 2e-3f, "hand");
    float4 hand;
    ApplyPostQ(hand, human.GetHuman(), human.Node(kLeftHand), At(global, kLeftHand).q);
    ExpectSameRotation(hand, TestAxisRotation(kZ, 40.0f), 1e-5f, "goal rotation");
    const float4 upper = Float4Sub(At(global, kLeftLowerArm).t, At(global, kLeftUpperArm).t);
    const float4 lower = Float4Sub(At(global, kLeftHand).t, At(global, kLeftLowerArm).t);
    // Makes the hinge checks below meaningful, since a straight arm has no side bend either. With
    // segments of 0.3 and 0.251 and a target 0.469 away, an unstretched arm has about 63 degrees
    // between them.
    EXPECT_GT(AngleDegrees(upper, lower), 30.0f) << "a bent arm";
    const Axes& elbow = *SkeletonNodeAxes(human.GetSkeleton(), human.Node(kLeftLowerArm));
    // Removing the elbow's pre and post rotations leaves its turn in its own axes frame, split
    // into tangents of half angles per axis. A z lane of 0.2 therefore stands for 2 * atan(0.2),
    // about 23 degrees.
    const float4 bend = HalfAngleTangents(QuatNormalize(
        QuatMul(QuatMul(QuatConj(elbow.m_PreQ), At(local, kLeftLowerArm).q), elbow.m_PostQ)));
    EXPECT_NEAR(bend.y, 0.0f, 1e-4f) << "no side bend";
    EXPECT_GT(std::fabs(bend.z), 0.2f) << "bent on the hinge";
}

TEST_F(HumanFixture, LookAtWeightOneTurnsHeadAndEyesOntoTheTargetAndWeightZeroLeavesThePose) {
    const SkeletonPose& rest = Global(RestPose());
    const float4 eyes = Float4Scale(Float4Add(At(rest, kLeftEye).t, At(rest, kRightEye).t), 0.5f);
    HumanPose pose;
    // The target lies to the side, above and in front of the eyes. For a head that looks along +z
    // this is about 43 degrees off, enough room to tell a partial turn from a full one.
    pose.m_LookAtPosition = Float4Add(eyes, {0.8f, 0.5f, 1.0f, 0.0f});
    struct Case {
        float4 weights;
        float headAngleBelow;
        float headAngleAbove;
    };
    // The bounds are relative to the unsolved angle: a row with restAngle on both sides expects no
    // real turn, and a lower bound of -1 sets no limit, since an angle is never negative. In the
    // weights, lane x is the clamp, z the head and w the eyes.
    const float restAngle = AngleDegrees(HeadLook(rest), Float4Sub(pose.m_LookAtPosition, eyes));
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f, 0.0f}, restAngle + 1e-3f, restAngle - 1e-3f},
        {{0.0f, 1.0f, 0.0f, 0.0f}, restAngle - 5.0f, 0.0f},
        {{0.0f, 0.0f, 1.0f, 0.0f}, 2.0f, -1.0f},
        // A full clamp weight closes the cone onto the look direction: the head hardly turns.
        {{1.0f, 0.0f, 1.0f, 0.0f}, restAngle + 3.0f, restAngle - 3.0f},
    };
    for (const Case& c : cases) {
        pose.m_LookAtWeight = c.weights;
        SkeletonPose& local = RestPose();
        SkeletonPose& global = Global(local);
        HumanIK(human.GetHuman(), pose, local, global, human.NewPose());
        const SkeletonPose& solved = Global(local);
        // Turning the head moves the eyes, so the direction to the target is measured from where
        // they are after solving, not from their rest position.
        const float4 base = Float4Scale(Float4Add(At(solved, kLeftEye).t, At(solved, kRightEye).t), 0.5f);
        const float angle = AngleDegrees(HeadLook(solved), Float4Sub(pose.m_LookAtPosition, base));
        EXPECT_LT(angle, c.headAngleBelow) << c.weights.y << " " << c.weights.z;
        EXPECT_GT(angle, c.headAngleAbove) << c.weights.y << " " << c.weights.z;
    }

    // A half clamp weight leaves a cone of a quarter turn: a target straight behind is seen from
    // the side.
    pose.m_LookAtPosition = Float4Add(At(rest, kHead).t, {0.0f, 0.0f, -2.0f, 0.0f});
    pose.m_LookAtWeight = {0.5f, 0.0f, 1.0f, 0.0f};
    {
        SkeletonPose& local = RestPose();
        SkeletonPose& global = Global(local);
        HumanIK(human.GetHuman(), pose, local, global, human.NewPose());
        // Facing the target would take a turn of 180 degrees, and a clamp of 0.5 stops the head at
        // about 90. The bounds of 80 and 100 tell this apart from both no turn and a full turn.
        const float turned = AngleDegrees(HeadLook(Global(local)), HeadLook(rest));
        EXPECT_GT(turned, 80.0f);
        EXPECT_LT(turned, 100.0f);
    }

    // The eyes look along +x of their axes frame, each straight at the target.
    pose.m_LookAtWeight = {0.0f, 0.0f, 0.0f, 1.0f};
    // The target is still the point two units behind the head. With the clamp lane back at 0 the
    // eyes may turn all the way round to it.
    SkeletonPose& local = RestPose();
    SkeletonPose& global = Global(local);
    HumanIK(human.GetHuman(), pose, local, global, human.NewPose());
    const SkeletonPose& solved = Global(local);
    for (int32_t eye : {kLeftEye, kRightEye}) {
        float4 q;
        ApplyPostQ(q, human.GetHuman(), human.Node(eye), At(solved, eye).q);
        // The angle is measured from each eye's own position, because two eyes that aim at one
        // point have slightly different directions. Parallel eyes would not meet the tight bound
        // of 0.05 degrees.
        EXPECT_LT(AngleDegrees(QuatRotate(q, kX), Float4Sub(pose.m_LookAtPosition, At(solved, eye).t)), 0.05f)
            << eye;
    }
    ExpectSameRotation(At(solved, kHead).q, At(rest, kHead).q, 1e-6f, "head stays for the eyes alone");
}

TEST(HumanAim, TheThirdWeightLaneScalesTheShortestArcFromTheAimRayToTheTarget) {
    struct Case {
        float weight;
        float degrees;
    };
    // From the pivot, the ray along minus y meets a target along +x: a quarter turn about z.
    const Case cases[] = {
        {1.0f, 90.0f}, {0.5f, 2.0f * std::atan(0.5f) * 180.0f / std::numbers::pi_v<float>}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        float4 r;
        HumanAimRotation(r, {}, {}, {0.0f, 0.0f, 0.0f, 1.0f}, kY, {2.0f, 0.0f, 0.0f, 0.0f},
                         {0.0f, 0.0f, c.weight, 0.0f});
        ExpectSameRotation(r, TestAxisRotation(kZ, c.degrees), 1e-6f, "aim");
    }
}

TEST_F(HumanFixture, TwistSharesMoveUpTheArmWhileTheHandKeepsItsRotation) {
    Human& h = human.GetHuman();
    // The shares apply one after the other up the arm: the forearm takes 0.5 of the hand's 60
    // degrees, which is 30, and the upper arm takes 0.2 of those 30, which is 6. These are global
    // angles, so the hand must still read 60 although its parents now carry part of the twist.
    h.m_ForeArmTwist = 0.5f;
    h.m_ArmTwist = 0.2f;
    SkeletonPose& local = RestPose();
    // The left arm points along -x: a twist about it.
    local.m_X[static_cast<uint32_t>(human.Node(kLeftHand))].q =
        TestAxisRotation({-1.0f, 0.0f, 0.0f, 0.0f}, 60.0f);
    // Has to be computed before the distribution, which changes the local pose in place.
    const SkeletonPose& before = Global(local);
    HumanTwistDistribution(h, local, human.NewPose());
    const SkeletonPose& after = Global(local);
    const float4 minusX{-1.0f, 0.0f, 0.0f, 0.0f};
    ExpectSameRotation(At(after, kLeftHand).q, At(before, kLeftHand).q, 1e-6f, "hand");
    ExpectSameRotation(At(after, kLeftLowerArm).q, TestAxisRotation(minusX, 30.0f), 1e-6f, "forearm");
    ExpectSameRotation(At(after, kLeftUpperArm).q, TestAxisRotation(minusX, 6.0f), 1e-6f, "upper arm");
    ExpectSameRotation(At(after, kRightLowerArm).q, {0.0f, 0.0f, 0.0f, 1.0f}, 1e-6f, "right arm");
}

TEST(SkeletonFromValues, NodesTakeTheirValuesOrTheDefaultPoseAndHumanNodesAreLeftAlone) {
    kinvar::memory::ChainedAllocator arena{4096};
    const Skeleton& skeleton = ArenaChainSkeleton(arena, {1, 2, 3});
    SkeletonPose& defaults = *ArenaNew<SkeletonPose>(arena);
    ArenaFill(arena, defaults.m_X, std::vector<xform>(3));
    for (uint32_t i = 0; i < 3; ++i)
        defaults.m_X[i].t = {0.0f, float(i), 0.0f, 0.0f};
    ValueArray& values = *ArenaNew<ValueArray>(arena);
    ArenaFill(arena, values.m_PositionValues,
              {float4{7.0f, 0.0f, 0.0f, 0.0f}, float4{8.0f, 0.0f, 0.0f, 0.0f}});
    ArenaFill(arena, values.m_QuaternionValues, {TestAxisRotation(kZ, 90.0f)});
    // Each entry holds position, rotation and scale slots, and -1 means no value. Node 1 takes
    // position 8 and defaults for the rest. Node 2 takes its default translation and rotation
    // value 0, and its scale slot 5 lies outside the scale values, so it falls back to the default
    // scale as well.
    const SkeletonNodeValueIndices indices[] = {{0, 0, -1}, {1, -1, -1}, {-1, 0, 5}};
    const int32_t noHuman[] = {-1, -1, -1};
    const int32_t humanMiddle[] = {-1, 0, -1};
    // A null reverse map and one filled with -1 must act alike: no node belongs to the human. The
    // cast is needed because the three entries of the list must deduce to one type.
    for (const int32_t* reverse : {static_cast<const int32_t*>(nullptr), noHuman, humanMiddle}) {
        SkeletonPose& pose = *ArenaNew<SkeletonPose>(arena);
        ArenaFill(arena, pose.m_X, std::vector<xform>(3));
        // A marker that neither the values nor the defaults contain. It becomes 0 when node 1 is
        // written as a whole and stays 9 when node 1 is skipped as a human node.
        pose.m_X[1].t.z = 9.0f;
        // The last argument is the first node to write. Node 0 has a value of 7 for x, so the 0
        // expected there shows that it was not touched.
        SkeletonPoseFromValues(skeleton, defaults, values, indices, pose, reverse, 1);
        EXPECT_EQ(pose.m_X[0].t.x, 0.0f) << "before the first node";
        EXPECT_EQ(pose.m_X[1].t.x, reverse == humanMiddle ? 0.0f : 8.0f);
        EXPECT_EQ(pose.m_X[1].t.z, reverse == humanMiddle ? 9.0f : 0.0f);
        EXPECT_EQ(pose.m_X[1].q.w, 1.0f);
        EXPECT_EQ(pose.m_X[2].t.y, 2.0f) << "default translation";
        ExpectNear(pose.m_X[2].q, TestAxisRotation(kZ, 90.0f), 0.0f, "rotation value");
        ExpectNear(pose.m_X[2].s, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, "scale slot outside the array");
    }
    // Everything that came from the arena, the skeleton and the poses included, must be finished
    // with by this point.
    arena.ReleaseAll();
}

// Pose 1 is what retargeting reads, and pose 2 holds the goals and weights that the foot and IK
// steps use and change. Each test gets its own records, but within a test, state in memory lasts
// from one call to the next.
class HumanAvatar : public ::testing::Test {
protected:
    HumanPose& Pose1() { return *records.output->m_HumanPose1; }
    HumanPose& Pose2() { return *records.output->m_HumanPose2; }

    TestHuman human;
    // Members are constructed in the order they are declared, so human has to stay above records,
    // which is built from it.
    TestHumanRecords records{human};
    TestController controller{1};
};

TEST_F(HumanAvatar, PlantedFeetFollowTheirGoalsOnlyAsFastAsBodyAndFootMove) {
    struct Case {
        float footT;
        float footQ;
        float deltaTime;
        float moved;
        float turnedDegrees;
    };
    // The goal is 0.5 away and turned by 20 degrees. Speeds of 0.05 and 0.1 leave the foot
    // planted. At 0.8 it moves 0.8 * 0.1 = 0.08 and turns 1.0 * 0.1 radians, about 5.7 degrees. At
    // 1.2 it covers 0.24, twice speed times time. At 6.0 it would pass the goal and stops at 0.5,
    // and a turn of 2.0 likewise ends at 20 degrees.
    const Case cases[] = {
        {0.05f, 0.1f, 0.1f, 0.0f, 0.0f},
        {0.8f, 1.0f, 0.1f, 0.08f, 0.1f * 180.0f / std::numbers::pi_v<float>},
        {1.2f, 2.0f, 0.1f, 0.24f, 20.0f},
        {6.0f, 0.0f, 0.1f, 0.5f, 0.0f},
        // No time passing: the foot stays, finite.
        {0.8f, 1.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // The step stores the foot in memory and starts from it next time, so each case puts the
        // foot back at the origin and states that this is not a first evaluation.
        records.memory->m_FirstEval = false;
        records.memory->m_LeftFootX = xform();
        records.input->m_StabilizeFeet = true;
        records.input->m_DeltaTime = c.deltaTime;
        // Equal preview and current transforms mean the avatar itself does not move, so the
        // movement measured here comes from the foot alone.
        records.workspace->m_AvatarPreviewX = records.memory->m_AvatarX;
        records.workspace->m_LeftFootSpeedT = c.footT;
        records.workspace->m_LeftFootSpeedQ = c.footQ;
        HumanGoal& goal = Pose2().m_GoalArray[0];
        goal = HumanGoal();
        goal.m_X.t = {0.5f, 0.0f, 0.0f, 0.0f};
        goal.m_X.q = TestAxisRotation(kY, 20.0f);
        PrepareFootGoal(true, human.GetAvatar(), *records.input, *records.memory, *records.workspace,
                        *records.output);
        const xform& stored = records.memory->m_LeftFootX;
        EXPECT_NEAR(stored.t.x, c.moved, 1e-5f) << c.footT;
        // The clamp keeps acos away from a w rounded above 1. One float step below 1 already reads
        // as about 0.04 degrees, more than the tolerance, so cases that expect no turn need a
        // stored w that has not dropped below 1.
        EXPECT_NEAR(2.0f * std::acos(std::fmin(1.0f, stored.q.w)) * 180.0f / std::numbers::pi_v<float>,
                    c.turnedDegrees, 0.02f)
            << c.footQ;
        // The goal is rewritten to the limited foot position, not left at 0.5, and gets full
        // weights, so the IK that follows holds the foot where memory says it is.
        EXPECT_EQ(goal.m_X.t.x, stored.t.x);
        EXPECT_EQ(goal.m_WeightT, 1.0f);
        EXPECT_EQ(goal.m_WeightR, 1.0f);
    }
}

TEST_F(HumanAvatar, FeetSpacingMovesTheFootGoalsApartAlongTheirFlattenedZ) {
    human.GetHuman().m_FeetSpacing = 0.1f;
    // A goal turned a quarter about y and tilted: its z axis points along +x, partly down.
    const float4 q = QuatMul(TestAxisRotation(kY, 90.0f), TestAxisRotation(kX, 30.0f));
    for (bool left : {true, false}) {
        HumanGoal& goal = Pose2().m_GoalArray[left ? 0 : 1];
        goal.m_X.t = {0.0f, 0.0f, 0.0f, 0.0f};
        goal.m_X.q = q;
        PrepareFootGoal(left, human.GetAvatar(), *records.input, *records.memory, *records.workspace,
                        *records.output);
        const float side = left ? -1.0f : 1.0f;
        // The goal's z axis is {0.866, -0.5, 0}. Flattening drops y without stretching the rest
        // back to unit length, so the shift is 0.1 * cos 30 = 0.0866 and not 0.1, towards minus
        // for the left foot and plus for the right.
        ExpectNear(goal.m_X.t, {side * 0.1f * std::cos(std::numbers::pi_v<float> / 6.0f), 0.0f, 0.0f, 0.0f},
                   1e-6f, left ? "left" : "right");
    }
}

TEST_F(HumanAvatar, OneLayerRetargetsWithoutASecondPoseAndMoreTakeTheBlendedGoals) {
    struct Case {
        uint32_t layers;
        bool copyPose;
        float goalX;
    };
    const Case cases[] = {{1, false, 1.0f}, {2, false, 2.0f}, {1, true, 2.0f}};
    for (const Case& c : cases) {
        TestController layered{c.layers};
        // Both goals are set again for every case because retargeting may write pose 1's goal over
        // pose 2's. A result of 1 therefore shows that copy, and a 2 shows that the blended goal
        // survived.
        Pose1().m_GoalArray[2].m_X.t = {1.0f, 0.0f, 0.0f, 0.0f};
        Pose2().m_GoalArray[2].m_X.t = {2.0f, 0.0f, 0.0f, 0.0f};
        records.input->m_CopyPoseBeforeRetarget = c.copyPose;
        RetargetHumanPose(human.GetAvatar(), *records.input, *records.output, *records.memory,
                          *records.workspace, layered.Get());
        EXPECT_EQ(Pose2().m_GoalArray[2].m_X.t.x, c.goalX) << c.layers << c.copyPose;
    }
}

TEST_F(HumanAvatar, IKWithoutWeightsLeavesThePoseButStoresTheFeetAndWeightsDoNotCarryOver) {
    Pose1().m_DoFArray[39] = 0.5f;
    RetargetHumanPose(human.GetAvatar(), *records.input, *records.output, *records.memory, *records.workspace,
                      controller.Get());
    Pose2().m_GoalArray[0].m_X.t = {0.3f, 0.0f, 0.1f, 0.0f};
    Pose2().m_GoalArray[1].m_X.t = {-0.3f, 0.0f, 0.1f, 0.0f};
    const SkeletonPose& body = *records.workspace->m_BodyPoseA;
    // A copy, not a reference: body refers to the workspace pose that the later solve changes in
    // place, and the elbow before that change is needed for the comparison.
    const xform elbow = body.m_X[static_cast<uint32_t>(human.Node(kLeftLowerArm))];
    SolveHumanIK(human.GetAvatar(), *records.input, *records.output, *records.memory, *records.workspace,
                 controller.Get());
    // With all weights at 0 the elbow must be identical, not merely close, while the feet are
    // still stored for the next evaluation.
    ExpectNear(body.m_X[static_cast<uint32_t>(human.Node(kLeftLowerArm))].q, elbow.q, 0.0f, "no solver");
    EXPECT_EQ(records.memory->m_LeftFootX.t.x, 0.3f);
    EXPECT_EQ(records.memory->m_RightFootX.t.x, -0.3f);

    Pose2().m_GoalArray[2].m_X.t = {-0.45f, 1.2f, 0.2f, 0.0f};
    Pose2().m_GoalArray[2].m_WeightT = 1.0f;
    Pose2().m_LookAtWeight = {0.0f, 0.0f, 0.5f, 0.0f};
    SolveHumanIK(human.GetAvatar(), *records.input, *records.output, *records.memory, *records.workspace,
                 controller.Get());
    // A difference of more than 1e-4 in the dot product means the elbow turned by more than about
    // 1.6 degrees, so the weighted goal really reached the solver.
    EXPECT_GT(
        std::fabs(Float4Dot(body.m_X[static_cast<uint32_t>(human.Node(kLeftLowerArm))].q, elbow.q) - 1.0f),
        1e-4f);
    // Solving uses the weights up. A caller has to set them again for each evaluation, or the next
    // one runs without goals.
    EXPECT_EQ(Pose2().m_GoalArray[2].m_WeightT, 0.0f);
    ExpectNear(Pose2().m_LookAtWeight, {}, 0.0f, "look-at weights");
}

// The human's nodes land where the human skeleton puts them, below the avatar's own root and
// above its prop; a human node the avatar lacks is skipped.
TEST(HumanSkeletonOutput, TheSolvedHumanFillsTheAvatarPoseAndHumanNodesTheAvatarLacksAreSkipped) {
    for (int32_t missing : {-1, 15}) {
        TestHuman human(missing);
        // With twist shares of 0 no limb rotation is redistributed, so the output can be compared
        // node by node with the solved body pose.
        human.GetHuman().m_ForeArmTwist = human.GetHuman().m_ArmTwist = 0.0f;
        human.GetHuman().m_LegTwist = human.GetHuman().m_UpperLegTwist = 0.0f;
        const AvatarConstant& avatar = human.GetAvatar();
        // Stops the test here on a mismatch, since the steps below index poses through these
        // arrays.
        ASSERT_TRUE(HumanSkeletonIndicesMatch(avatar));
        // The avatar has its own root in front of the human's nodes, so human node i sits at
        // avatar node i + 1, and 15 maps to 16. A node the avatar lacks is marked with -1.
        EXPECT_EQ(avatar.m_HumanSkeletonIndexArray[15], missing == 15 ? -1 : 16);
        TestHumanRecords records(human);
        TestController controller(1);
        records.memory->m_AvatarX.t = {0.0f, 0.0f, 3.0f, 0.0f};
        HumanPose& pose = *records.output->m_HumanPose1;
        pose.m_RootX.t = {0.0f, 1.0f, 0.0f, 0.0f};
        pose.m_DoFArray[18] = 0.4f;
        pose.m_DoFArray[39] = -0.3f;
        RetargetHumanPose(avatar, *records.input, *records.output, *records.memory, *records.workspace,
                          controller.Get());
        SolveHumanIK(avatar, *records.input, *records.output, *records.memory, *records.workspace,
                     controller.Get());
        HumanSkeletonPoseToOutput(avatar, *records.input, *records.output, *records.memory,
                                  *records.workspace);

        SkeletonPose& humanGlobal = human.NewPose();
        SkeletonPoseComputeGlobal(human.GetSkeleton(), *records.workspace->m_BodyPoseA, humanGlobal);
        SkeletonPose& out = *records.output->m_SkeletonPose;
        // Input and output are the same pose, so from here on out holds global transforms and no
        // longer the local ones that were written.
        SkeletonPoseComputeGlobal(*avatar.m_AvatarSkeleton, out, out);
        for (uint32_t i = 1; i < TestHuman::kNodeCount; ++i)
            if (static_cast<int32_t>(i) != missing)
                ExpectNear(out.m_X[i + 1].t, humanGlobal.m_X[i].t, 1e-5f, "human node");
        ExpectNear(out.m_X[0].t, {0.0f, 0.0f, 3.0f, 0.0f}, 0.0f, "avatar root");
        const xform& hand = humanGlobal.m_X[static_cast<uint32_t>(human.Node(kRightHand))];
        // The prop is no human node, yet it must follow the solved hand: it hangs 0.1 along the
        // hand's x axis, carried along by the hand's global transform.
        ExpectNear(out.m_X[TestHuman::kNodeCount + 1].t,
                   Float4Add(hand.t, QuatRotate(hand.q, {0.1f, 0.0f, 0.0f, 0.0f})), 1e-5f, "prop");
    }
}

// An avatar that has no node for the human's root keeps its own pose under its root: nothing is
// written through the missing index.
TEST(HumanSkeletonOutput, WithoutANodeForTheHumansRootTheAvatarKeepsItsOwnPose) {
    TestHuman human;
    AvatarConstant& avatar = human.GetAvatar();
    TestHumanRecords records(human);
    TestController controller(1);
    records.memory->m_AvatarX.t = {0.0f, 0.0f, 3.0f, 0.0f};
    records.output->m_HumanPose1->m_DoFArray[18] = 0.4f;
    RetargetHumanPose(avatar, *records.input, *records.output, *records.memory, *records.workspace, controller.Get());
    SolveHumanIK(avatar, *records.input, *records.output, *records.memory, *records.workspace, controller.Get());
    // Cleared only after retargeting and solving have run with the complete map, so the output
    // step is the one that meets the missing root.
    avatar.m_HumanSkeletonIndexArray[0] = -1;
    HumanSkeletonPoseToOutput(avatar, *records.input, *records.output, *records.memory, *records.workspace);
    const SkeletonPose& out = *records.output->m_SkeletonPose;
    const SkeletonPose& rest = *avatar.m_AvatarSkeletonPose;
    ExpectNear(out.m_X[0].t, {0.0f, 0.0f, 3.0f, 0.0f}, 0.0f, "avatar root");
    // Node 0 is left out because it carries the avatar's transform. The others must equal the
    // avatar's default pose exactly, which shows that the 0.4 on muscle 18 did not reach the
    // output.
    for (uint32_t i = 1; i < out.m_X.size; ++i) {
        ExpectNear(out.m_X[i].t, rest.m_X[i].t, 0.0f, "own pose");
        ExpectNear(out.m_X[i].q, rest.m_X[i].q, 0.0f, "own pose");
    }
}

TEST(HumanSkeletonOutput, BindingRefusesIndexArraysThatDoNotMatchTheSkeletons) {
    TestHuman human;
    AvatarConstant& avatar = human.GetAvatar();
    OffsetArray<int32_t>& indices = avatar.m_HumanSkeletonIndexArray;
    OffsetArray<int32_t>& reverse = avatar.m_HumanSkeletonReverseIndexArray;
    // Changes the size alone and leaves the elements where they are, so raising it again restores
    // the array completely.
    const auto shortened = [](OffsetArray<int32_t>& a) { --a.size; };
    const auto restored = [](OffsetArray<int32_t>& a) { ++a.size; };
    EXPECT_TRUE(HumanSkeletonIndicesMatch(avatar));
    shortened(indices);
    EXPECT_FALSE(HumanSkeletonIndicesMatch(avatar)) << "one index short";
    restored(indices);
    shortened(reverse);
    EXPECT_FALSE(HumanSkeletonIndicesMatch(avatar)) << "reverse map short";
    restored(reverse);
    for (uint32_t entry : {0u, 3u}) {
        const int32_t kept = indices[entry];
        // The human's root must have a node, so -1 is refused at entry 0, although other entries
        // may hold it, as for an avatar that lacks node 15. Entry 3 gets an index past the
        // avatar's nodes instead.
        indices[entry] = entry == 0 ? -1 : 500;
        EXPECT_FALSE(HumanSkeletonIndicesMatch(avatar)) << entry;
        indices[entry] = kept;
    }
    reverse[2] = 99;
    EXPECT_FALSE(HumanSkeletonIndicesMatch(avatar)) << "reverse entry beyond the human";
}

} // namespace
} // namespace Orvex
