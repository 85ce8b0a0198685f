// Runtime/Animation/Tests/ClipSamplingTests.cpp
#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"
#include "Runtime/Animation/Runtime/ClipHumanPose.h"
#include "Runtime/Animation/Runtime/ClipRootMotion.h"
#include "Runtime/Animation/Runtime/ClipSampling.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"

#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <vector>

namespace Orvex {
namespace {

// Curve 1 rises with time from the first frame; curve 0 holds 5, then 7 from time 1.
const std::vector<StreamedFrame> kFrames = {
    {0.0f, {{1, {0, 0, 1, 0}}, {0, {0, 0, 0, 5}}, {9, {0, 0, 0, 99}}}},
    {1.0f, {{0, {0, 0, 0, 7}}}},
    {10.0f, {{0, {0, 0, 0, 0}}}},
};

// The four seeks cover a first read, a repeat at the same time, a step over the frame at 1.0 and a
// step back. One ClipMemory serves them all, so its stream position carries over from one to the
// next.
TEST(ClipSampling, StreamedCurvesSeekForwardAndRestartWhenGoingBack) {
    TestClipData data(2, kFrames);
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    ClipMemory* memory = ClipMemoryCreate(*data.clip, 2, allocator);
    ClipOutput* output = ClipOutputCreate(2, allocator);
    // The read offset counts bytes of consumed frames: 8 for a frame's time and key count and 20
    // for each key. The first frame has three keys, 8 + 3 * 20 = 68, and the frame at 1.0 adds 8 +
    // 20 to make 96. The key for curve 9 lies outside the clip's two curves; it counts towards the
    // offset but gives no value.
    const struct {
        float time;
        float values[2];
        uint32_t readOffset;
    } samples[] = {{0.5f, {5, 0.5f}, 68}, {0.5f, {5, 0.5f}, 68}, {1.5f, {7, 1.5f}, 96}, {0.25f, {5, 0.25f}, 68}};
    for (const auto& s : samples) {
        ClipEvaluate(*data.clip, s.time, *memory, *output);
        EXPECT_EQ(output->values[0], s.values[0]) << s.time;
        EXPECT_EQ(output->values[1], s.values[1]) << s.time;
        EXPECT_EQ(memory->streamed.readOffset, s.readOffset) << s.time;
        // The single-curve read runs on the memory that ClipEvaluate has just moved to this time,
        // so the two ways of sampling must agree on the same cached state.
        EXPECT_EQ(ClipEvaluateCurve(*data.clip, s.time, *memory, 1), s.values[1]);
    }
    ClipOutputDestroy(output, allocator);
    ClipMemoryDestroy(memory, allocator);
}

// The Hermite form of a segment from (t0, v0, slope m0) to (t1, v1, slope m1), by its basis.
float Hermite(float t0, float v0, float m0, float t1, float v1, float m1, float time) {
    // The slopes are per unit of time while x runs from 0 to 1, so each slope term is scaled by
    // dt. At x = 0 the sum is v0 and at x = 1 it is v1; t0 and t1 must differ.
    const float dt = t1 - t0;
    const float x = (time - t0) / dt;
    const float x2 = x * x;
    const float x3 = x2 * x;
    return (2 * x3 - 3 * x2 + 1) * v0 + (x3 - 2 * x2 + x) * dt * m0 + (-2 * x3 + 3 * x2) * v1 + (x3 - x2) * dt * m1;
}

TEST(ClipSampling, KeysGiveTheirValuesAndTimesBetweenThemTheHermiteCurve) {
    // Keys (0, 1, slope 2) and (2, 5, slope -1) as the cubic the stream stores, then 5 onwards.
    const float dt = 2.0f;
    // With these keys rise is 2, c1 is (6 - 4 + 1) / 2 = 1.5 and c0 is (2 - 1 - 4) / 4 = -0.75. At
    // t = 2 the cubic gives -6 + 6 + 4 + 1 = 5 with slope -9 + 6 + 2 = -1, which is the second
    // key.
    const float rise = (5.0f - 1.0f) / dt;
    const float c1 = (3.0f * rise - 2.0f * 2.0f - (-1.0f)) / dt;
    const float c0 = (2.0f + (-1.0f) - 2.0f * rise) / (dt * dt);
    // The four coefficients run from the cubic term down to the value, in time since their frame.
    // {0, 0, 0, 5} is therefore a constant 5 from time 2 on.
    TestClipData data(1, {{0.0f, {{0, {c0, c1, 2.0f, 1.0f}}}}, {2.0f, {{0, {0, 0, 0, 5.0f}}}}, {10.0f, {{0, {0, 0, 0, 0}}}}});
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    ClipMemory* memory = ClipMemoryCreate(*data.clip, 1, allocator);
    EXPECT_FLOAT_EQ(ClipEvaluateCurve(*data.clip, 0.0f, *memory, 0), 1.0f);
    for (float time : {0.5f, 1.0f, 1.5f, 1.9f})
        EXPECT_NEAR(ClipEvaluateCurve(*data.clip, time, *memory, 0), Hermite(0, 1, 2, 2, 5, -1, time), 1e-5f) << time;
    // At exactly the key's time the new segment already applies, with no time elapsed in it, so
    // the result is its stored value.
    EXPECT_FLOAT_EQ(ClipEvaluateCurve(*data.clip, 2.0f, *memory, 0), 5.0f);
    ClipMemoryDestroy(memory, allocator);
}

// The seek to 2.0 lies past the broken frame's time of 0.5, so time alone would let it be taken.
// The key count has to be checked against the words left in the stream before any key is read.
TEST(ClipSampling, AFrameRunningPastTheStreamIsNotRead) {
    // A last frame claiming a million keys, with only one word behind its header.
    TestClipData data(2, {kFrames[0]}, {std::bit_cast<uint32_t>(0.5f), 1000000, 0});
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    ClipMemory* memory = ClipMemoryCreate(*data.clip, 2, allocator);
    EXPECT_EQ(ClipEvaluateCurve(*data.clip, 2.0f, *memory, 0), 5.0f);
    // The offset stays behind the first frame's 68 bytes, so the rejected frame was not partly
    // consumed, and curve 0 keeps its 5.
    EXPECT_EQ(memory->streamed.readOffset, 68u);
    ClipMemoryDestroy(memory, allocator);
}

// The first segment is 2 + (time - 1). Half a second before its frame it is extended backwards to
// 2 - 0.5 = 1.5, rather than held at 2.
TEST(ClipSampling, ASeekBeforeTheFirstFrameStartsFromTheFirstSegments) {
    TestClipData data(1, {{1.0f, {{0, {0, 0, 1, 2}}}}, {10.0f, {{0, {0, 0, 0, 0}}}}});
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    ClipMemory* memory = ClipMemoryCreate(*data.clip, 1, allocator);
    EXPECT_EQ(ClipEvaluateCurve(*data.clip, 0.5f, *memory, 0), 1.5f);
    // Offset 0 means the first frame has not been consumed, though its segment was used. The seek
    // to 2.0 then reads it in the normal way, 8 + 20 = 28 bytes.
    EXPECT_EQ(memory->streamed.readOffset, 0u);
    EXPECT_EQ(ClipEvaluateCurve(*data.clip, 2.0f, *memory, 0), 3.0f);
    EXPECT_EQ(memory->streamed.readOffset, 28u);
    ClipMemoryDestroy(memory, allocator);
}

// Two samples a second from time 1 put 10, 20 and 40 at 1.0, 1.5 and 2.0. Time 1.25 is frame
// position 0.5, which blends 10 and 20 to 15.
TEST(ClipSampling, DenseFramesBlendLinearlyAndClampAtTheEnds) {
    TestClipData data(0, {});
    data.SetDense(3, 1, 2.0f, 1.0f, {10.0f, 20.0f, 40.0f});
    // Time 0.75 is frame position -0.5, and the expected 5 extends the line from 10 to 20
    // backwards by half a frame. Time 0.0, two frames before the first, gives the first sample
    // instead.
    const struct {
        float time;
        float value;
    } cases[] = {{0.0f, 10.0f}, {1.0f, 10.0f}, {5.0f, 40.0f}, {1.25f, 15.0f}, {0.75f, 5.0f}, {1.75f, 30.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(DenseClipEvaluateCurve(data.clip->m_DenseClip, c.time, 0), c.value) << c.time;

    // Frames the samples do not hold are never read.
    data.SetDense(1000, 1, 2.0f, 1.0f, {10.0f, 20.0f});
    // By the claimed count, time 400 would be frame (400 - 1) * 2 = 798. With two samples held,
    // the result is the last of them.
    EXPECT_EQ(DenseClipEvaluateCurve(data.clip->m_DenseClip, 400.0f, 0), 20.0f);
}

// The clip has streamed curves 0 and 1, dense curve 2 and constant curves 3 and 4. At 0.5 the
// dense one is halfway from 3 to 4, so 3.5.
TEST(ClipSampling, CurvesAreNumberedStreamedDenseThenConstant) {
    TestClipData data(2, kFrames);
    data.SetDense(2, 1, 1.0f, 0.0f, {3.0f, 4.0f});
    data.SetConstants({8.0f, 9.0f});
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    // Room for one constant curve only: the second is not written.
    ClipMemory* memory = ClipMemoryCreate(*data.clip, 4, allocator);
    ClipOutput* output = ClipOutputCreate(5, allocator);
    // A marker in the last slot: the memory was made for 4 curves, which leaves 4 - 2 - 1 = 1
    // constant, so ClipEvaluate must leave this slot as it is.
    output->values[4] = -1.0f;
    ClipEvaluate(*data.clip, 0.5f, *memory, *output);
    EXPECT_EQ(std::vector<float>(output->values, output->values + 5), (std::vector<float>{5, 0.5f, 3.5f, 8, -1}));
    EXPECT_EQ(ClipEvaluateCurve(*data.clip, 0.5f, *memory, 3), 8.0f);
    // Reading a single curve is not bound by the memory's constant count: curve 4 is still found
    // although the memory was made for four curves.
    EXPECT_EQ(ClipEvaluateCurve(*data.clip, 0.5f, *memory, 4), 9.0f);
    ClipOutputDestroy(output, allocator);
    ClipMemoryDestroy(memory, allocator);

    // Fewer curves than the streamed and dense ones leave no constant part rather than wrapping.
    memory = ClipMemoryCreate(*data.clip, 1, allocator);
    // The count is unsigned, so 1 - 3 taken directly would become a huge number of constants to
    // copy.
    EXPECT_EQ(memory->constantCount, 0u);
    ClipMemoryDestroy(memory, allocator);
}

// Three records share one output buffer, while a record with a clip gets its own ClipMemory. The
// output has to fit the clip that writes the most values, not the sum over the clips.
TEST(ClipSamplingMemory, ReducedModeSamplesTheRecordsCountsAndSizesTheOutputByWhatIsWritten) {
    TestClipData animated(2, kFrames);
    animated.SetDense(2, 1, 1.0f, 0.0f, {3.0f, 4.0f});
    animated.SetConstants({8.0f, 9.0f, 10.0f, 11.0f});
    TestClipData constant(0, {});
    constant.SetConstants({1.0f, 2.0f});
    ClipMuscleConstant* muscles[2] = {ArenaNew<ClipMuscleConstant>(animated.arena),
                                      ArenaNew<ClipMuscleConstant>(constant.arena)};
    muscles[0]->m_Clip.Set(animated.clip);
    muscles[1]->m_Clip.Set(constant.clip);
    // The middle record has no clip.
    ControllerClipRecord records[3];
    records[0].m_Clip = muscles[0];
    // Fewer than the clip's streamed and dense curves, which it samples all the same.
    records[0].m_EvaluationCount = 2;
    // In reduced mode the second clip evaluates one of its two constants. The first clip's count
    // of 2 is below its three streamed and dense curves, so it gets no constants but still writes
    // three values.
    records[2].m_Clip = muscles[1];
    records[2].m_EvaluationCount = 1;
    ControllerClipSet clipSet;
    clipSet.m_ClipCount = 3;
    clipSet.m_Clips = records;

    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    // The output holds the animated clip's two streamed and one dense curve and its constants.
    const struct {
        // The full output is 2 + 1 + 4 = 7 values, against 2 for the other clip. Reduced, it is
        // the larger of 3 and 1; sizing by the record's count of 2 would leave the dense curve no
        // room.
        bool reduced;
        uint32_t constants[2];
        uint32_t outputCount;
    } cases[] = {{false, {4, 2}, 7}, {true, {0, 1}, 3}};
    for (const auto& c : cases) {
        ClipSamplingMemory* memory = CreateClipSamplingMemory(clipSet, c.reduced, allocator);
        // A fatal check, since the lines below read through the pointer.
        ASSERT_NE(memory, nullptr);
        // A record without a clip keeps a null slot, so the memories stay indexed by record.
        EXPECT_EQ(memory->m_ClipMemory[1], nullptr);
        EXPECT_EQ(memory->m_ClipMemory[0]->constantCount, c.constants[0]) << c.reduced;
        EXPECT_EQ(memory->m_ClipMemory[2]->constantCount, c.constants[1]) << c.reduced;
        EXPECT_EQ(memory->m_OutputCount, c.outputCount) << c.reduced;
        // Every value the largest clip writes fits the shared output (the sanitizer checks it).
        ClipEvaluate(*animated.clip, 0.5f, *memory->m_ClipMemory[0], *memory->m_Output);
        EXPECT_EQ(memory->m_Output->values[2], 3.5f);
        DestroyClipSamplingMemory(memory, allocator);
    }
    // Destroying null has to be accepted.
    DestroyClipSamplingMemory(nullptr, allocator);
}

TEST(ClipMuscleTime, MapsNormalizedTimeByLoopReverseAndCycleOffset) {
    struct Case {
        float time;
        float offset;
        bool loop;
        bool reverse;
        float position;
        float cycles;
    };
    const Case cases[] = {
        {1.3f, 0.0f, false, false, 1.0f, 1.0f},   // clamped to the stop
        {1.3f, 0.25f, true, false, 0.55f, 1.0f},  // the fraction of 1.55
        {-0.3f, 0.0f, true, false, -0.3f, 0.0f},  // before the start, sign kept
        {-0.3f, 0.0f, false, false, 0.0f, 0.0f},
        {2.75f, 0.5f, true, true, 0.75f, 3.0f},   // 0.25 of the fourth cycle, reversed
        {0.4f, 0.5f, false, false, 0.4f, 0.0f},   // no offset without looping
    };
    for (const Case& c : cases) {
        // Neither value can result from a case below, so an output that ComputeClipTime leaves
        // unset is noticed.
        float position = -9.0f;
        float cycles = -9.0f;
        // A clip trimmed to 1 .. 3 seconds.
        const float clipTime = ComputeClipTime(c.time, 1.0f, 3.0f, c.offset, c.loop, c.reverse, position, cycles);
        EXPECT_NEAR(position, c.position, 1e-6f) << c.time << " " << c.offset;
        // The clip time is start + (stop - start) * position, here 1 + 2 * position. Position 0.55
        // gives 2.1, and the unclamped -0.3 gives 0.4, before the clip's start.
        EXPECT_NEAR(clipTime, 1.0f + 2.0f * c.position, 1e-5f) << c.time << " " << c.offset;
        // The cycle count is the whole part of the time including the offset, so it can be
        // compared exactly. It is reported without looping too: 1.3 is clamped to position 1 and
        // still counts one cycle.
        EXPECT_EQ(cycles, c.cycles) << c.time << " " << c.offset;
    }
}

TEST(ClipMuscleTime, TransformsTakeTheIdentitysLanesForMissingCurvesAndAZeroRotation) {
    TestClipData data(0, {});
    data.SetConstants({2.5f, 3.0f, 0.0f});
    ClipMuscleConstant constant;
    constant.m_Clip.Set(data.clip);
    constant.m_IndexArray[kRootCurveIndex + 1] = 0;  // root position y
    constant.m_IndexArray[kRootCurveIndex + 6] = 1;  // root rotation w alone
    // Lanes 0 to 2 are the position and 3 to 6 the rotation's x, y, z and w. Pointing the rotation
    // at the zero constant gives curves that exist but have no direction, unlike lanes with no
    // curve.
    for (int32_t lane = 3; lane < 7; ++lane)
        constant.m_IndexArray[size_t(kGoalCurveIndex + kGoalCurveStride + lane)] = 2;  // right foot: all zero
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    ClipMemory* memory = ClipMemoryCreate(*data.clip, 3, allocator);

    xform root;
    // The target is filled with a wrong scale first, because the function must write the
    // identity's lanes and not leave what was there.
    root.s.x = 5.0f;
    EvaluateRootX(root, constant, *memory, 0.0f);
    EXPECT_EQ(root.t.x + root.t.z + root.t.w, 0.0f);
    EXPECT_EQ(root.t.y, 2.5f);
    // The sampled rotation is (0, 0, 0, 3), which normalizes to a w of 1.
    EXPECT_FLOAT_EQ(root.q.w, 1.0f);
    EXPECT_EQ(root.s.x, 1.0f);
    xform foot;
    EvaluateGoalX(foot, constant, *memory, 0.0f, 1);
    // Normalizing a zero-length rotation by plain division would give NaN; the identity is
    // expected in its place.
    EXPECT_FALSE(std::isnan(foot.q.w));
    EXPECT_EQ(foot.q.w, 1.0f);
    xform motion;
    motion.t.x = 4.0f;
    EvaluateMotionX(motion, constant, *memory, 0.0f);
    EXPECT_EQ(motion.t.x, 0.0f);
    EXPECT_EQ(motion.q.w, 1.0f);
    ClipMemoryDestroy(memory, allocator);
}

TEST(ClipMuscleTime, ThePreviousRootAndFeetAreTakenAtThePreviousTime) {
    // One dense curve rising 0 .. 10 over the clip's second; root and left foot x read it.
    TestClipData data(0, {});
    data.SetDense(2, 1, 1.0f, 0.0f, {0.0f, 10.0f});
    ClipMuscleConstant constant;
    constant.m_Clip.Set(data.clip);
    constant.m_StopTime = 1.0f;
    constant.m_IndexArray[kRootCurveIndex] = 0;
    constant.m_IndexArray[kGoalCurveIndex] = 0;
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    ClipMemory* memory = ClipMemoryCreate(*data.clip, 1, allocator);
    ClipMuscleInput input;
    // The curve is 2.5 at the previous time and 7.5 at the current one, so mixing up the two
    // inputs would show. The right foot has no curve and stays at 0.
    input.m_PreviousTime = 0.25f;
    input.m_Time = 0.75f;
    MotionOutput motion;
    EvaluatePreviousRootAndFeet(constant, input, motion, *memory);
    EXPECT_NEAR(motion.m_PrevRootX.t.x, 2.5f, 1e-5f);
    EXPECT_NEAR(motion.m_PrevLeftFootX.t.x, 2.5f, 1e-5f);
    EXPECT_EQ(motion.m_PrevRightFootX.t.x, 0.0f);
    ClipMemoryDestroy(memory, allocator);
}

// Motion position x = 10 t and rotation (0.5, t, 0, 1) over the clip's second: the yaw turns,
// the pitch must not reach the motion.
class ClipRootMotionTest : public ::testing::Test {
protected:
    // Samples are stored frame by frame, four curves in each: position x, then rotation x, y and
    // w. Rotation z is left unmapped. The stop transform repeats the position curve's last value,
    // as a loop crossing is computed through it.
    void SetUp() override {
        data.SetDense(2, 4, 1.0f, 0.0f, {0.0f, 0.5f, 0.0f, 1.0f, 10.0f, 0.5f, 1.0f, 1.0f});
        constant.m_Clip.Set(data.clip);
        constant.m_StopTime = 1.0f;
        constant.m_MotionStopX.t.x = 10.0f;
        constant.m_IndexArray[kMotionCurveIndex] = 0;
        constant.m_IndexArray[kMotionCurveIndex + 3] = 1;
        constant.m_IndexArray[kMotionCurveIndex + 4] = 2;
        constant.m_IndexArray[kMotionCurveIndex + 6] = 3;
        memory = ClipMemoryCreate(*data.clip, 4, allocator);
    }
    void TearDown() override { ClipMemoryDestroy(memory, allocator); }
    // Returns the fixture's own MotionOutput, so the next call overwrites what an earlier
    // reference shows. Read or copy the results before calling again.
    const MotionOutput& Run(float previous, float current) {
        input.m_PreviousTime = previous;
        input.m_Time = current;
        ComputeRootMotion(constant, input, motion, *memory);
        return motion;
    }

    TestClipData data{0, {}};
    ClipMuscleConstant constant;
    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    ClipMemory* memory = nullptr;
    ClipMuscleInput input;
    MotionOutput motion;
};

TEST_F(ClipRootMotionTest, TheDeltaIsTheYawChangeAndTheStepInThePreviousYawsFrame) {
    const MotionOutput& out = Run(0.2f, 0.3f);
    // The yaw comes from y and w alone, 2 * atan(y / w). With w = 1 and y = t that is 2 * atan(t),
    // whatever the x of 0.5 adds as pitch.
    const float previousYaw = 2.0f * std::atan(0.2f);
    const float change = 2.0f * std::atan(0.3f) - previousYaw;
    EXPECT_NEAR(out.m_DX.q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(out.m_DX.q.y, std::sin(change / 2.0f), 1e-5f);
    EXPECT_NEAR(out.m_DX.q.w, std::cos(change / 2.0f), 1e-5f);
    // The motion steps one unit along world x, from 2 to 3. Turned back by the previous yaw it
    // becomes (cos, 0, sin), about (0.923, 0, 0.385).
    EXPECT_NEAR(out.m_DX.t.x, std::cos(previousYaw), 1e-4f);
    EXPECT_NEAR(out.m_DX.t.z, std::sin(previousYaw), 1e-4f);
    EXPECT_NEAR(out.m_MotionX.t.x, 3.0f, 1e-5f);
    EXPECT_NEAR(out.m_MotionX.q.x, 0.0f, 1e-6f);
    EXPECT_EQ(Run(0.3f, 0.3f).m_DX.t.x, 0.0f);
}

TEST_F(ClipRootMotionTest, ALoopCrossingGoesThroughTheStopAndStartTransforms) {
    // Without the x and y lanes only w is left of the rotation, so there is no turn and the delta
    // can be read straight off x.
    constant.m_IndexArray[kMotionCurveIndex + 3] = -1;
    constant.m_IndexArray[kMotionCurveIndex + 4] = -1;
    constant.m_LoopTime = true;
    // Time 1.1 wraps to position 0.1, where x is 1. A plain difference from 9 would give -8 where
    // the motion really went 2 forward.
    const struct {
        float previous;
        float current;
        float dx;
    } cases[] = {
        {0.9f, 1.1f, 2.0f},    // forward over the end: -9 + 10 - 0 + 1
        {1.1f, 0.9f, -2.0f},   // backward over the start: -1 + 0 - 10 + 9
        {0.25f, 0.75f, 5.0f},  // a half cycle is no crossing
        {0.75f, 0.25f, -5.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Run(c.previous, c.current).m_DX.t.x, c.dx, 1e-4f) << c.previous << " " << c.current;
}

TEST_F(ClipRootMotionTest, OptionsActAgainstTheStartAndAHalfTurnAboutXHasNoYaw) {
    constant.m_MotionStartX.t.y = 3.0f;
    constant.m_KeepOriginalPositionY = true;
    constant.m_Level = 0.5f;
    constant.m_OrientationOffsetY = 90.0f;
    const MotionOutput& out = Run(0.2f, 0.3f);
    // Both expected heights have the start height of 3 taken off and the level added. The start
    // gives 3 - 3 + 0.5 = 0.5, and the motion, with no y curve, 0 - 3 + 0.5 = -2.5.
    EXPECT_NEAR(out.m_MotionStartX.t.y, 0.5f, 1e-6f);
    EXPECT_NEAR(out.m_MotionX.t.y, -2.5f, 1e-6f);
    // Turned by a quarter more than without the offset.
    const float yaw = 2.0f * std::atan(0.3f) + 1.57079632f;
    EXPECT_NEAR(out.m_MotionX.q.y, std::sin(yaw / 2.0f), 1e-5f);

    // Rotation (1, 0, 0, 0) only: y = w = 0.
    data.SetDense(2, 4, 1.0f, 0.0f, {0.0f, 1.0f, 0.0f, 0.0f, 10.0f, 1.0f, 0.0f, 0.0f});
    // The options are cleared so that nothing but the rotation decides the result. The constant is
    // not pointed at the clip again and relies on SetDense changing the clip it already refers to.
    constant.m_KeepOriginalPositionY = false;
    constant.m_Level = 0.0f;
    constant.m_OrientationOffsetY = 0.0f;
    const MotionOutput& flipped = Run(0.2f, 0.3f);
    EXPECT_FALSE(std::isnan(flipped.m_DX.q.w) || std::isnan(flipped.m_DX.t.x));
    // With y and w both zero the yaw has no length to normalize by, so it falls back to the
    // identity. The step from 2 to 3 then stays along x.
    EXPECT_EQ(flipped.m_MotionX.q.w, 1.0f);
    EXPECT_NEAR(flipped.m_DX.t.x, 1.0f, 1e-5f);
}

} // namespace
} // namespace Orvex
