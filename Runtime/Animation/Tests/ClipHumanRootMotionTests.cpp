// Runtime/Animation/Tests/ClipHumanRootMotionTests.cpp
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"
#include "Runtime/Animation/Runtime/ClipHumanRootMotion.h"
#include "Runtime/Animation/Runtime/ClipSampling.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {
namespace {

// Curves of the clip, each the same at both of its frames unless a test changes them.
enum Curve : uint32_t {
    kRootX,
    kRootY,
    kRootYawY,
    kRootYawW,
    kLeftFootY,
    kRightFootY,
    kMuscle3,
    kZero,
    kMotionX,
    kMotionPitchX,
    kMotionPitchW,
    kCurves
};

constexpr float kPitchX = 0.38268343f;
constexpr float kPitchW = 0.92387953f;

// A one-second humanoid clip: the body root walks from x 0 to 2 at height 1, both feet half a
// unit above it; with motion curves the motion walks from x 0 to 10, pitched 45 degrees.
class HumanClip : public ::testing::Test {
protected:
    void SetUp() override {
        first = {0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.2f, 0.0f, 0.0f, kPitchX, kPitchW};
        second = first;
        second[kRootX] = 2.0f;
        second[kMotionX] = 10.0f;
        for (size_t i = 0; i < ClipMuscleConstant::kIndexCount; ++i)
            constant.m_IndexArray[i] = -1;
        Map(kRootCurveIndex, kRootX);
        Map(kRootCurveIndex + 1, kRootY);
        Map(kRootCurveIndex + 4, kRootYawY);
        Map(kRootCurveIndex + 6, kRootYawW);
        Map(kGoalCurveIndex + 1, kLeftFootY);
        Map(kGoalCurveIndex + kGoalCurveStride + 1, kRightFootY);
        Map(kMuscleCurveIndex + 3, kMuscle3);
        constant.m_KeepOriginalPositionY = false;
        constant.m_StartX.t.y = 1.0f;
        input.m_PreviousTime = 0.25f;
        input.m_Time = 0.5f;
    }
    void TearDown() override { ClipMemoryDestroy(memory, allocator); }

    void Map(int32_t builtin, Curve curve) { constant.m_IndexArray[size_t(builtin)] = int32_t(curve); }
    void WithMotionCurves() {
        Map(kMotionCurveIndex, kMotionX);
        Map(kMotionCurveIndex + 3, kMotionPitchX);
        Map(kMotionCurveIndex + 6, kMotionPitchW);
        constant.m_MotionStopX.t.x = 10.0f;
    }

    void Run() {
        std::vector<float> samples = first;
        samples.insert(samples.end(), second.begin(), second.end());
        data.SetDense(2, kCurves, 1.0f, 0.0f, samples);
        constant.m_Clip.Set(data.clip);
        if (memory == nullptr)
            memory = ClipMemoryCreate(*data.clip, kCurves, allocator);
        float position = 0.0f;
        float cycles = 0.0f;
        const float time = ComputeClipTime(input.m_Time, constant.m_StartTime, constant.m_StopTime,
                                           constant.m_CycleOffset + input.m_CycleOffset, constant.m_LoopTime,
                                           input.m_Reverse, position, cycles);
        float values[kCurves];
        ClipOutput output{values};
        ClipEvaluate(*data.clip, time, *memory, output);
        MotionOutputInit(motion);
        EvaluatePreviousRootAndFeet(constant, input, motion, *memory);
        ComputeHumanRootMotion(constant, input, values, motion, pose, *memory);
    }

    std::vector<float> first;
    std::vector<float> second;
    ClipMuscleInput input;
    MotionOutput motion;
    HumanPose pose;
    TestClipData data{0, {}};
    ClipMuscleConstant constant;
    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    ClipMemory* memory = nullptr;
};

TEST_F(HumanClip, WithoutMotionCurvesTheMotionIsTheBodyRootOnTheGroundAndThePoseCarriesNone) {
    // A quarter turn about y all along.
    first[kRootYawY] = second[kRootYawY] = 0.70710678f;
    first[kRootYawW] = second[kRootYawW] = 0.70710678f;
    constant.m_Level = 0.5f;
    Run();
    EXPECT_NEAR(motion.m_MotionX.t.x, 1.0f, 1e-5f);
    EXPECT_NEAR(motion.m_MotionX.t.y, 1.5f, 1e-5f);
    EXPECT_NEAR(motion.m_MotionX.q.y, 0.70710678f, 1e-5f);
    // The motion since 0.25 s is half a unit along x, seen from the turned previous motion.
    EXPECT_NEAR(motion.m_DX.t.z, 0.5f, 1e-5f);
    EXPECT_NEAR(motion.m_DX.q.w, 1.0f, 1e-5f);
    // The body root under the motion: the level below it, no turn left.
    EXPECT_NEAR(pose.m_RootX.t.x, 0.0f, 1e-5f);
    EXPECT_NEAR(pose.m_RootX.t.y, -0.5f, 1e-5f);
    EXPECT_NEAR(pose.m_RootX.q.w, 1.0f, 1e-5f);
    // The left foot, half a unit above the root in the root's frame, keeps that under the motion.
    EXPECT_NEAR(pose.m_GoalArray[0].m_X.t.y, 0.0f, 1e-5f);
    EXPECT_NEAR(pose.m_DoFArray[3], 0.2f, 1e-6f);
}

TEST_F(HumanClip, MotionCurvesAreUsedAsSampledWhateverTheOptions) {
    WithMotionCurves();
    constant.m_Level = 3.0f;
    constant.m_LoopBlendOrientation = true;
    Run();
    EXPECT_NEAR(motion.m_MotionX.t.x, 5.0f, 1e-5f);
    EXPECT_NEAR(motion.m_MotionX.t.y, 0.0f, 1e-6f);
    EXPECT_NEAR(motion.m_MotionX.q.x, kPitchX, 1e-5f);
    EXPECT_NEAR(motion.m_DX.t.x, 2.5f, 1e-5f);
    // Root at (1, 1, 0) seen from the pitched motion at x 5: (-4, 1, 0) turned back by the pitch.
    const float c = kPitchW * kPitchW - kPitchX * kPitchX;
    const float s = 2.0f * kPitchX * kPitchW;
    EXPECT_NEAR(pose.m_RootX.t.x, -4.0f, 1e-5f);
    EXPECT_NEAR(pose.m_RootX.t.y, c * 1.0f, 1e-5f);
    EXPECT_NEAR(pose.m_RootX.t.z, -s * 1.0f, 1e-5f);
}

TEST_F(HumanClip, HeightFromFeetTakesTheLowestOfTheRootAndTheFeet) {
    constant.m_HeightFromFeet = true;
    struct Case {
        float footHeight;
        float motionHeight;
    };
    const Case cases[] = {{0.5f, 1.0f}, {-0.9f, 0.1f}};
    for (const Case& c : cases) {
        first[kLeftFootY] = second[kLeftFootY] = c.footHeight;
        first[kRightFootY] = second[kRightFootY] = 0.5f;
        Run();
        EXPECT_NEAR(motion.m_MotionX.t.y, c.motionHeight, 1e-5f) << c.footHeight;
    }
}

TEST_F(HumanClip, AMatchTargetAtExactlyTheEndIsTheStopBodyRootOtherwiseTheClipIsSampled) {
    // The stop body root: the start (0, 1, 0) after the inverse of the clip's delta, -3 along x.
    constant.m_DeltaPose.m_RootX.t.x = -3.0f;
    input.m_TargetIndex = 1;
    input.m_TargetTime = 1.0f;
    Run();
    // The motion now stands at x 1.
    EXPECT_NEAR(motion.m_TargetX.t.x, 3.0f - 1.0f, 1e-5f);
    input.m_TargetTime = 0.9999f;
    Run();
    EXPECT_NEAR(motion.m_TargetX.t.x, 2.0f * 0.9999f - 1.0f, 1e-4f);
    // A foot target adds the foot's goal at that time.
    input.m_TargetIndex = 2;
    Run();
    EXPECT_NEAR(motion.m_TargetX.t.y, 0.5f, 1e-5f);
}

TEST_F(HumanClip, MirroringTwiceMirrorsNothingAndOnceMirrorsTheDeltaAndSwapsTheFeet) {
    first[kRootYawY] = second[kRootYawY] = 0.6f;
    first[kRootYawW] = second[kRootYawW] = 0.8f;
    first[kLeftFootY] = second[kLeftFootY] = 0.25f;
    Run();
    const MotionOutput plain = motion;
    const HumanPose plainPose = pose;
    input.m_Mirror = true;
    constant.m_Mirror = true;
    Run();
    EXPECT_EQ(motion.m_DX.t.x, plain.m_DX.t.x);
    EXPECT_EQ(motion.m_PrevLeftFootX.t.y, plain.m_PrevLeftFootX.t.y);
    EXPECT_EQ(pose.m_GoalArray[0].m_X.t.y, plainPose.m_GoalArray[0].m_X.t.y);

    constant.m_Mirror = false;
    Run();
    EXPECT_NEAR(motion.m_DX.t.x, -plain.m_DX.t.x, 1e-6f);
    EXPECT_NEAR(motion.m_DX.q.y, -plain.m_DX.q.y, 1e-6f);
    EXPECT_NEAR(motion.m_PrevLeftFootX.t.y, plain.m_PrevRightFootX.t.y, 1e-6f);
    EXPECT_NEAR(motion.m_PrevRightFootX.t.y, plain.m_PrevLeftFootX.t.y, 1e-6f);
    EXPECT_EQ(motion.m_MotionX.t.x, plain.m_MotionX.t.x);
}

TEST_F(HumanClip, ALoopPoseAddsTheDeltaInProportionToThePosition) {
    constant.m_LoopTime = true;
    constant.m_LoopBlend = true;
    constant.m_DeltaPose.m_DoFArray[3] = 0.4f;
    struct Case {
        float time;
        float muscle;
    };
    const Case cases[] = {{0.75f, 0.2f + 0.75f * 0.4f}, {0.0f, 0.2f}};
    for (const Case& c : cases) {
        input.m_Time = c.time;
        input.m_PreviousTime = c.time;
        Run();
        EXPECT_NEAR(pose.m_DoFArray[3], c.muscle, 1e-5f) << c.time;
    }
    // At the start every weighted correction is the identity: the root stands as without a loop pose.
    const HumanPose looped = pose;
    constant.m_LoopBlend = false;
    Run();
    EXPECT_NEAR(looped.m_RootX.t.x, pose.m_RootX.t.x, 1e-6f);
    EXPECT_NEAR(looped.m_RootX.q.w, pose.m_RootX.q.w, 1e-6f);
}

TEST_F(HumanClip, ZeroLengthRotationsAndAYawlessRootGiveTheIdentityNotNaN) {
    // The root rotation has all four lanes at zero, then only x set: no direction, then no yaw.
    Map(kRootCurveIndex + 3, kZero);
    Map(kRootCurveIndex + 4, kZero);
    Map(kRootCurveIndex + 6, kZero);
    Map(kGoalCurveIndex + 6, kZero);
    const float rootRotationX[] = {0.0f, 1.0f};
    for (float x : rootRotationX) {
        Map(kRootCurveIndex + 3, x == 0.0f ? kZero : kRootY);
        Run();
        for (const xform* t : {&motion.m_MotionX, &motion.m_DX, &pose.m_RootX, &pose.m_GoalArray[0].m_X}) {
            EXPECT_FALSE(std::isnan(t->q.x + t->q.y + t->q.z + t->q.w)) << x;
            EXPECT_FALSE(std::isnan(t->t.x + t->t.y + t->t.z)) << x;
        }
        EXPECT_NEAR(motion.m_MotionX.q.w, 1.0f, 1e-6f) << x;
    }
}

} // namespace
} // namespace Orvex
