// Runtime/Animation/Runtime/ClipHumanPose.cpp
#include "Runtime/Animation/Runtime/ClipHumanPose.h"

#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"
#include "Runtime/Animation/Runtime/XForm.h"

namespace Orvex {

namespace {

static_assert(kBuiltinCurveCount == ClipMuscleConstant::kIndexCount);

// A translation and a rotation from seven consecutive curves.
template <class Value>
void ReadTransform(const Value& value, int32_t first, xform& x) {
    x.t = {value(first, 0.0f), value(first + 1, 0.0f), value(first + 2, 0.0f), 0.0f};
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

} // namespace

bool ClipHasMotionCurves(const ClipMuscleConstant& constant) {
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
    ReadPose(constant, [values](int32_t k) { return values[k]; }, pose);
}

void HumanPoseFromClipStartValues(const ClipMuscleConstant& constant, const ValueDelta* deltas, HumanPose& pose) {
    ReadPose(constant, [deltas](int32_t k) { return deltas[k].m_Start; }, pose);
}

} // namespace Orvex
