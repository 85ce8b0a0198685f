// Runtime/Animation/Runtime/ClipHumanPose.cpp
#include "Runtime/Animation/Runtime/ClipHumanPose.h"

#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"
#include "Runtime/Animation/Runtime/ClipSampling.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// Fixed curve numbers are turned into sampled values through the clip's index array, and those
// values into transforms and muscle arrays. One path samples single curves from the clip at a
// given time, the other reads a whole pose from values that are already sampled; both go through
// ReadTransform, so a missing curve falls back the same way in each. EvaluatePreviousRootAndFeet
// maps the previous time with ComputeClipTime and leaves its transforms in the motion output,
// where the root motion computation reads them, so it has to run before that.
static_assert(kBuiltinCurveCount == ClipMuscleConstant::kIndexCount);

// A translation and a rotation from seven consecutive curves.
template <class Value>
void ReadTransform(const Value& value, int32_t first, xform& x) {
    x.t = {value(first, 0.0f), value(first + 1, 0.0f), value(first + 2, 0.0f), 0.0f};
    // The lanes are sampled one by one, so together they need not have unit length. Falling back
    // to 1 for w alone makes a rotation without curves (0, 0, 0, 1), which also keeps a zero
    // quaternion out of the normalization.
    x.q = QuatNormalize({value(first + 3, 0.0f), value(first + 4, 0.0f), value(first + 5, 0.0f), value(first + 6, 1.0f)});
}

template <class Value>
void ReadDoFs(const Value& value, int32_t first, float* dofs, size_t count) {
    for (size_t k = 0; k < count; ++k)
        dofs[k] = value(first + static_cast<int32_t>(k), 0.0f);
}

// `sample(k)` is the clip's sampled value k.
template <class Sample>
void ReadPose(const ClipMuscleConstant& constant, const Sample& sample, HumanPose& pose) {
    const auto value = [&](int32_t curve, float fallback) {
        // Curve numbers and value numbers differ: goal 1 starts at curve 14 + 7 = 21, and if entry
        // 21 holds 5, its x translation is sampled value 5.
        const int32_t index = constant.m_IndexArray[static_cast<size_t>(curve)];
        return index != -1 ? sample(index) : fallback;
    };
    ReadTransform(value, kRootCurveIndex, pose.m_RootX);
    pose.m_RootX.s = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g)
        ReadTransform(value, kGoalCurveIndex + kGoalCurveStride * static_cast<int32_t>(g), pose.m_GoalArray[g].m_X);
    ReadDoFs(value, kMuscleCurveIndex, pose.m_DoFArray.m_Data, HumanPose::kDoFCount);
    ReadDoFs(value, kLeftFingerCurveIndex, pose.m_LeftHandPose.m_DoFArray.m_Data, HandPose::kDoFCount);
    ReadDoFs(value, kRightFingerCurveIndex, pose.m_RightHandPose.m_DoFArray.m_Data, HandPose::kDoFCount);
}

// Seven curves from `first` sampled at the clip time; the scale stays the identity's.
void SampleTransform(xform& x, const ClipMuscleConstant& constant, ClipMemory& memory, float time, int32_t first) {
    const Clip* clip = constant.m_Clip.Get();
    const auto value = [&](int32_t curve, float fallback) {
        const int32_t index = constant.m_IndexArray[static_cast<size_t>(curve)];
        // A null clip is treated like a missing curve, so the result is then the identity.
        return index != -1 && clip != nullptr ? ClipEvaluateCurve(*clip, time, memory, static_cast<uint32_t>(index))
                                              : fallback;
    };
    ReadTransform(value, first, x);
    x.s = {1.0f, 1.0f, 1.0f, 1.0f};
}

} // namespace

float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      bool reverse, float& position, float& cycles) {
    // Time 2.25 with offset 0.5 gives fraction 0.75 and 2 whole cycles. The count includes the
    // offset even without looping, where the position ignores it.
    const float fraction = std::modf(normalizedTime + cycleOffset, &cycles);
    // At exactly 1.0 with no offset a looping clip is back at 0, its start, while one that does
    // not loop holds at 1, its stop.
    float c = loop ? fraction : std::clamp(normalizedTime, 0.0f, 1.0f);
    if (reverse)
        c = 1.0f - c;
    position = c;
    // Between 1 s and 3 s, position 0.75 gives 2.5 s; reversed it is 0.25 and gives 1.5 s.
    return startTime + (stopTime - startTime) * c;
}

void EvaluateMotionX(xform& x, const ClipMuscleConstant& constant, ClipMemory& memory, float time) {
    SampleTransform(x, constant, memory, time, kMotionCurveIndex);
}

void EvaluateRootX(xform& x, const ClipMuscleConstant& constant, ClipMemory& memory, float time) {
    SampleTransform(x, constant, memory, time, kRootCurveIndex);
}

void EvaluateGoalX(xform& x, const ClipMuscleConstant& constant, ClipMemory& memory, float time, int32_t goal) {
    SampleTransform(x, constant, memory, time, kGoalCurveIndex + kGoalCurveStride * goal);
}

void EvaluatePreviousRootAndFeet(const ClipMuscleConstant& constant, const ClipMuscleInput& input,
                                 MotionOutput& motion, ClipMemory& memory) {
    float position = 0.0f;
    float cycles = 0.0f;
    const float time = ComputeClipTime(input.m_PreviousTime, constant.m_StartTime, constant.m_StopTime,
                                       constant.m_CycleOffset + input.m_CycleOffset, constant.m_LoopTime,
                                       input.m_Reverse, position, cycles);
    EvaluateRootX(motion.m_PrevRootX, constant, memory, time);
    // Goals 0 and 1 are the feet. They are stored as sampled, relative to the body root.
    EvaluateGoalX(motion.m_PrevLeftFootX, constant, memory, time, 0);
    EvaluateGoalX(motion.m_PrevRightFootX, constant, memory, time, 1);
}

bool ClipHasMotionCurves(const ClipMuscleConstant& constant) {
    // One animated lane is enough; the lanes without a curve then read as identity.
    for (int32_t i = kMotionCurveIndex; i < kMotionCurveIndex + kMotionCurveCount; ++i)
        if (constant.m_IndexArray[static_cast<size_t>(i)] != -1)
            return true;
    return false;
}

uint32_t ClipMuscleConstantCurveCount(const ClipMuscleConstant& constant) {
    const Clip* clip = constant.m_Clip.Get();
    if (clip == nullptr)
        return 0;
    return clip->m_StreamedClip.curveCount + clip->m_DenseClip.m_CurveCount + clip->m_ConstantClip.data.size;
}

void HumanPoseFromClipValues(const ClipMuscleConstant& constant, const float* values, HumanPose& pose) {
    // The values are addressed by the entries of the index array, not by curve number, so they
    // must reach the largest entry in use.
    ReadPose(constant, [values](int32_t k) { return values[k]; }, pose);
}

void HumanPoseFromClipStartValues(const ClipMuscleConstant& constant, const ValueDelta* deltas, HumanPose& pose) {
    ReadPose(constant, [deltas](int32_t k) { return deltas[k].m_Start; }, pose);
}

} // namespace Orvex
