// Runtime/Animation/Runtime/LayerEvaluation.cpp
#include "Runtime/Animation/Runtime/LayerEvaluation.h"

#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/Runtime/ClipHumanRootMotion.h"
#include "Runtime/Animation/Runtime/ClipRootMotion.h"
#include "Runtime/Animation/Runtime/ClipSampling.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/Human.h"
#include "Runtime/Animation/Runtime/HumanPoseArithmetic.h"
#include "Runtime/Animation/Runtime/MotionOutputBlending.h"
#include "Runtime/Animation/Runtime/RootMotionBone.h"
#include "Runtime/Animation/Runtime/StateMachine.h"
#include "Runtime/Animation/Runtime/ValueBlending.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Orvex {

namespace {

// Evaluates one layer by sampling each playing clip into a numbered slot of the leaf buffers and
// then blending the slots into one set of values, one root motion and one human pose. The current
// half of the state machine fills the first slots and the next half follows, sharing the weight by
// the transition's blend factor; after an interruption a stored blend replaces the current half.
// The leaf mask is rewritten for each clip, while the layer mask gathers them all. During a
// transition the blended result is also stored, ready to serve as that replacement.
constexpr float kFullWeightTolerance = 1e-6f;

// Weights are products of fractions, so a lone leaf may miss 1 by rounding; 0.9999995 still counts
// as full and skips the blend, while 0.99 does not.
bool IsFullWeight(float weight) {
    return std::fabs(weight - 1.0f) < kFullWeightTolerance;
}

// What one layer's evaluation reads, gathered once.
struct LayerView {
    // These are references into the controller and the workspace, so a view must not outlive the
    // evaluation it was made for.
    const LayerConstant& layer;
    const StateMachineOutput& machineOutput;
    ControllerEvalWorkspace& workspace;
    bool human;
    bool rootMotionBone;

    bool HasRootMotion() const { return human || rootMotionBone; }
};

// The machine output is found by the layer's state machine index, not by the layer index, so
// layers can share a machine and differ in their motion set. The index must be valid;
// EvaluateLayers skips layers that have none.
LayerView ViewLayer(const AvatarValueBinding& context, uint32_t layerIndex, AvatarEvalWorkspace& workspace) {
    const LayerConstant& layer = *context.controller->m_LayerArray[layerIndex];
    ControllerEvalWorkspace& controllerWorkspace = *workspace.m_ControllerWorkspace;
    return {layer, *controllerWorkspace.m_StateMachineOutput[layer.m_StateMachineIndex], controllerWorkspace,
            AvatarIsHuman(*context.avatar), AvatarHasRootMotionBone(*context.avatar)};
}

const StateMachineStateOutput& HalfOf(const StateMachineOutput& output, LayerHalf half) {
    return half == kCurrentHalf ? output.m_Current : output.m_Next;
}

// Null stands both for a half without lists and for a motion set beyond the machine's count;
// callers treat either as nothing to play.
const MotionList* MotionListOf(const StateMachineOutput& output, LayerHalf half, uint32_t motionSet) {
    const StateMachineStateOutput& h = HalfOf(output, half);
    return h.m_Lists != nullptr && motionSet < output.m_MotionSetCount ? &h.m_Lists[motionSet] : nullptr;
}

bool HalfIsEmpty(const StateMachineOutput& output, LayerHalf half, uint32_t motionSet) {
    const MotionList* list = MotionListOf(output, half, motionSet);
    return list == nullptr || list->m_Length == 0;
}

template <uint32_t kLanes>
float4 SampledVector(const float* sampled, int32_t first, float w) {
    // With three lanes w keeps the value given, and with four the sample replaces it. Starting at
    // 10, three lanes read samples 10, 11 and 12.
    float4 v{0.0f, 0.0f, 0.0f, w};
    float* out = &v.x;
    for (uint32_t k = 0; k < kLanes; ++k)
        out[k] = sampled[first + static_cast<int32_t>(k)];
    return v;
}

// The arrays are resolved once: a flag byte may alias anything, so indexing the offset arrays
// after each flag store would resolve all three offset pointers again, element by element.
template <class T, class Read>
void ClipKindToValues(const OffsetArray<T>& defaults, OffsetArray<T>& values, OffsetArray<uint8_t>& flags,
                      const int16_t* indices, const Read& read) {
    // The length comes from the values, so defaults, flags and a given index table must hold at
    // least as many elements.
    const uint32_t count = values.size;
    // Most controllers animate few kinds: the empty ones resolve no arrays.
    if (count == 0)
        return;
    const T* const from = defaults.begin();
    T* const to = values.begin();
    uint8_t* const bound = flags.begin();
    // A clip with no index table for this kind animates none of it: the values become the defaults
    // and the flags are cleared.
    if (indices == nullptr) {
        std::copy(from, from + count, to);
        std::fill(bound, bound + count, uint8_t(0));
        return;
    }
    // A copy of the reader, whose captures no flag store can alias, reads them once.
    const Read reader = read;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t b = indices[i];
        // Index -1 means that the clip does not drive this element. Default and cleared flag are
        // written even so, because the buffers are reused from clip to clip and would otherwise
        // keep the previous one's data.
        to[i] = b != -1 ? reader(b, from[i]) : from[i];
        bound[i] = b != -1 ? 1 : 0;
    }
}

int32_t ReferenceValue(const ControllerClipRecord& record, float sampled, int32_t fallback) {
    const DynamicArray<PPtr<Object>>* mapping = record.m_ObjectReferenceMapping;
    // Written so that NaN fails too.
    if (mapping == nullptr || !(sampled >= 0.0f && sampled < static_cast<float>(mapping->size())))
        return fallback;
    // The curve carries a position in the mapping as a float, cut to a whole number: 2.7 picks
    // entry 2. Negative and too large samples have already taken the fallback.
    return (*mapping)[static_cast<size_t>(sampled)].GetInstanceID();
}

template <class T, class Read>
void StartStopKind(const OffsetArray<uint8_t>& flags, const int16_t* indices, OffsetArray<T>& start,
                   OffsetArray<T>& stop, const Read& read) {
    // Elements the clip doesn't drive are passed over and keep old contents, so start and stop may
    // be read just where this same mask is set.
    for (uint32_t i = 0; i < flags.size && indices != nullptr; ++i) {
        if (flags[i] == 0 || indices[i] == -1)
            continue;
        start[i] = read(indices[i], &ValueDelta::m_Start);
        stop[i] = read(indices[i], &ValueDelta::m_Stop);
    }
}

// The foot's translation and rotation speed over the frame, raising the maxima given.
void RaiseFootSpeed(const xform& dx, const xform& goal, const xform& previousFoot, float deltaTime, float& speedT,
                    float& speedQ) {
    // Carries this frame's foot through the frame's root motion, so that it can be compared with
    // the previous foot in one space; a planted foot then shows no movement.
    const float4 p = Float4Add(dx.t, QuatRotate(dx.q, Float4MulAdd(Float4Zero(), dx.s, goal.t)));
    const float4 conj = QuatConj(previousFoot.q);
    // A scale of 0 would give infinity; the clamp keeps the reciprocal finite.
    const auto reciprocal = [](float s) { return std::clamp(1.0f / s, -FLT_MAX, FLT_MAX); };
    const float4 inverseScale{reciprocal(previousFoot.s.x), reciprocal(previousFoot.s.y),
                              reciprocal(previousFoot.s.z), 0.0f};
    // Turns the offset into the previous foot's own frame and divides out its scale.
    const float4 v = Float4MulAdd(Float4Zero(), QuatRotate(conj, Float4Sub(p, previousFoot.t)), inverseScale);
    // Moving 0.02 in a frame of 0.02 seconds is a speed of 1. The division relies on EvaluateLayer
    // skipping frames with no time.
    speedT = std::max(speedT, std::sqrt(Float4Dot(v, v)) / deltaTime);
    float4 r = QuatNormalize(QuatMul(conj, QuatNormalize(QuatMul(dx.q, goal.q))));
    // Keeps the quotients below finite for an exact half turn.
    if (r.w == 0.0f)
        r.w = 1e-6f;
    const float4 angles{2.0f * std::atan(r.x / r.w), 2.0f * std::atan(r.y / r.w), 2.0f * std::atan(r.z / r.w), 0.0f};
    speedQ = std::max(speedQ, std::sqrt(Float4Dot(angles, angles)) / deltaTime);
}

void RaiseFootSpeeds(const LeafBlendBuffers& leaves, uint32_t count, float deltaTime, AvatarEvalWorkspace& workspace) {
    // Weights play no part: a leaf that barely contributes raises the maximum as much as a
    // dominant one. Goal 0 is compared with the left foot and goal 1 with the right.
    for (uint32_t k = 0; k < count; ++k) {
        const MotionOutput& x = *leaves.m_Motions[k];
        const HumanPose& pose = *leaves.m_HumanPoses[k];
        RaiseFootSpeed(x.m_DX, pose.m_GoalArray[0].m_X, x.m_PrevLeftFootX, deltaTime, workspace.m_LeftFootSpeedT,
                       workspace.m_LeftFootSpeedQ);
        RaiseFootSpeed(x.m_DX, pose.m_GoalArray[1].m_X, x.m_PrevRightFootX, deltaTime,
                       workspace.m_RightFootSpeedT, workspace.m_RightFootSpeedQ);
    }
}

// The frozen result of the interrupted transition in slot 0; its mask joins the layer's, since the
// values it drives are written by the layer as much as the new leaves'.
void FrozenResultToFirstSlot(const LayerView& view, const BlendingState& blending, float weight) {
    LeafBlendBuffers& leaves = *view.workspace.m_BlendingLeafBuffers;
    leaves.m_Weights[0] = weight;
    // Copied out instead of being used in place, because the same evaluation may store its new
    // blend in this very record.
    ValueArrayCopy(*blending.m_DynamicValuesBlending, *leaves.m_Values[0]);
    ValueArrayMaskCopy(*view.workspace.m_LeafMask, *blending.m_DynamicValuesBlendingMask);
    ValueArrayMaskOr(*view.workspace.m_LayerMask, *blending.m_DynamicValuesBlendingMask);
    if (view.HasRootMotion())
        MotionOutputCopy(*leaves.m_Motions[0], *blending.m_MotionBlending, view.rootMotionBone, view.human,
                         view.layer.m_BodyMask);
    if (view.human)
        HumanPoseCopy(*leaves.m_HumanPoses[0], *blending.m_HumanPoseBlending, false);
}

// An additive human leaf's pose against the clip's start pose, carrying no goals and no motion.
void HumanLeafRelativeToStart(const ClipMuscleConstant& constant, AvatarEvalWorkspace& workspace,
                              MotionOutput& motion, HumanPose& pose) {
    // Stands in when the workspace offers no reference pose to fill.
    HumanPose own;
    HumanPose& reference = workspace.m_ReferencePose != nullptr ? *workspace.m_ReferencePose : own;
    HumanPoseFromClipStartValues(constant, constant.m_ValueArrayDelta.begin(), reference);
    if (constant.m_Mirror)
        HumanPoseMirror(reference);
    // Has to precede the reset of the motion below, which would discard the transform applied to
    // the root here.
    pose.m_RootX = XFormMul(motion.m_MotionX, pose.m_RootX);
    HumanPoseSub(pose, pose, reference);
    // Cleared after the subtraction, which would otherwise leave differences in the goals.
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g)
        pose.m_GoalArray[g].m_X = xform();
    MotionOutputReset(motion);
}

float LeafGravityWeight(const ControllerClipSet& clipSet, const ClipMuscleConstant& constant, const ValueArray& values,
                        const ValueArrayMask& leafMask) {
    const int32_t index = clipSet.m_GravityWeightIndex;
    // The clip's own curve wins when this clip drives the value; the leaf mask must therefore
    // still belong to this leaf. Otherwise the weight is 1 or 0 by the clip's setting.
    if (index != -1 && leafMask.m_FloatValues[static_cast<uint32_t>(index)] != 0)
        return values.m_FloatValues[static_cast<uint32_t>(index)];
    return constant.m_LoopBlendPositionY ? 1.0f : 0.0f;
}

// Groups one clip's tables, its playback memory and the times to sample; the memory is a
// reference, so what the root motion steps store there stays with the clip.
struct LeafEntry {
    const ControllerClipRecord& record;
    const ClipMuscleConstant& constant;
    ClipMemory& memory;
    ClipMuscleInput input;
};

// The leaf's root motion at its previous time (human) or over the frame (root-motion bone).
void LeafRootMotionBefore(const LayerView& view, const LeafEntry& leaf, MotionOutput& motion) {
    // Fills the slot's motion ahead of sampling; LeafRootMotionAfter then builds on that same
    // record.
    if (view.human)
        EvaluatePreviousRootAndFeet(leaf.constant, leaf.input, motion, leaf.memory);
    else
        ComputeRootMotion(leaf.constant, leaf.input, motion, leaf.memory);
}

void LeafRootMotionAfter(const AvatarValueBinding& context, const AvatarEvalInput& input, const LayerView& view,
                         const LeafEntry& leaf, bool additive, const float* sampled, uint32_t slot,
                         ValueArray& values, AvatarEvalWorkspace& workspace) {
    LeafBlendBuffers& leaves = *view.workspace.m_BlendingLeafBuffers;
    MotionOutput& motion = *leaves.m_Motions[slot];
    if (view.human) {
        // The target goes into a copy, so the leaf's own input stays as EvaluateLayerNode set it.
        ClipMuscleInput targeted = leaf.input;
        // Any index outside 0 to 5 is moved to the nearer end.
        targeted.m_TargetIndex = std::clamp(input.m_TargetIndex, 0, 5);
        targeted.m_TargetTime = input.m_TargetTime;
        HumanPose& pose = *leaves.m_HumanPoses[slot];
        ComputeHumanRootMotion(leaf.constant, targeted, sampled, motion, pose, leaf.memory);
        if (additive)
            HumanLeafRelativeToStart(leaf.constant, workspace, motion, pose);
    } else if (additive) {
        // An additive leaf of a non-human adds no root motion.
        MotionOutputReset(motion);
    } else {
        RootBoneValuesRelativeToMotion(context, motion, values, workspace);
    }
    // Set after the branches because some of them reset the motion, which would lose it. The
    // values are still the plain sampled ones here, before any reference is subtracted.
    motion.m_GravityWeight =
        LeafGravityWeight(*context.clipTables, leaf.constant, values, *view.workspace.m_LeafMask);
}

} // namespace

// Every element of each kind is written, driven or not, so neither the values nor the mask need
// clearing first.
void ClipValuesToValueArray(const ValueArray& defaults, const ControllerClipRecord& record, const float* sampled,
                            ValueArray& values, ValueArrayMask& mask) {
    using Indices = ControllerClipRecord;
    // The argument fills the fourth lane: 0 for positions, 1 for scales.
    const auto vector3 = [sampled](float w) {
        return [sampled, w](int32_t b, const float4&) { return SampledVector<3>(sampled, b, w); };
    };
    ClipKindToValues(defaults.m_PositionValues, values.m_PositionValues, mask.m_PositionValues,
                     record.m_Indices[Indices::kPositionIndices], vector3(0.0f));
    ClipKindToValues(defaults.m_QuaternionValues, values.m_QuaternionValues, mask.m_QuaternionValues,
                     record.m_Indices[Indices::kRotationIndices],
                     [sampled](int32_t b, const float4&) { return SampledVector<4>(sampled, b, 0.0f); });
    ClipKindToValues(defaults.m_ScaleValues, values.m_ScaleValues, mask.m_ScaleValues,
                     record.m_Indices[Indices::kScaleIndices], vector3(1.0f));
    ClipKindToValues(defaults.m_FloatValues, values.m_FloatValues, mask.m_FloatValues,
                     record.m_Indices[Indices::kFloatIndices], [sampled](int32_t b, float) { return sampled[b]; });
    // Object references are sampled as floats and turned into instance IDs; an unusable sample
    // falls back to the default ID.
    ClipKindToValues(defaults.m_IntValues, values.m_IntValues, mask.m_IntValues,
                     record.m_Indices[Indices::kObjectReferenceIndices],
                     [&](int32_t b, int32_t fallback) { return ReferenceValue(record, sampled[b], fallback); });
}

void ClipStartStopValues(const ClipMuscleConstant& constant, const ControllerClipRecord& record,
                         const ValueArrayMask& mask, ValueArray& start, ValueArray& stop) {
    using Indices = ControllerClipRecord;
    // The deltas are indexed exactly like the sampled floats, so a clip's index table serves both.
    const ValueDelta* deltas = constant.m_ValueArrayDelta.begin();
    // The member pointer selects the start or the stop value, so that one reader serves both ends
    // and they can't differ in layout.
    const auto vector = [deltas](uint32_t lanes, float w) {
        return [deltas, lanes, w](int32_t b, float ValueDelta::*end) {
            float4 v{0.0f, 0.0f, 0.0f, w};
            float* out = &v.x;
            for (uint32_t k = 0; k < lanes; ++k)
                out[k] = deltas[b + static_cast<int32_t>(k)].*end;
            return v;
        };
    };
    StartStopKind(mask.m_PositionValues, record.m_Indices[Indices::kPositionIndices], start.m_PositionValues,
                  stop.m_PositionValues, vector(3, 0.0f));
    StartStopKind(mask.m_QuaternionValues, record.m_Indices[Indices::kRotationIndices], start.m_QuaternionValues,
                  stop.m_QuaternionValues, vector(4, 0.0f));
    StartStopKind(mask.m_ScaleValues, record.m_Indices[Indices::kScaleIndices], start.m_ScaleValues,
                  stop.m_ScaleValues, vector(3, 1.0f));
    StartStopKind(mask.m_FloatValues, record.m_Indices[Indices::kFloatIndices], start.m_FloatValues,
                  stop.m_FloatValues, [deltas](int32_t b, float ValueDelta::*end) { return deltas[b].*end; });
}

// Returns where the result lies, which may be the layer's array, a slot or the output itself, so
// callers must use the returned pointer and not assume layerValues was filled.
const ValueArray* BlendLeafValues(const ValueArray& defaults, const ValueArrayMask& mask, ValueArray** slotValues,
                                  const float* slotWeights, uint32_t count, ValueArray& layerValues,
                                  ValueArray* blendingValues, ValueArrayMask* blendingMask,
                                  ValueArray* firstSlotOutput, bool additive) {
    const ValueArray* result = &layerValues;
    if (count == 0) {
        ValueArrayCopyMasked(defaults, layerValues, mask);
    } else if (count == 1 && IsFullWeight(slotWeights[0])) {
        // A lone full-weight leaf is handed back without copying; if slot 0 was sampled into the
        // output, that array is the result.
        result = firstSlotOutput != nullptr ? firstSlotOutput : slotValues[0];
    } else {
        // Slot 0's pointer is swapped just for the blend and put back, since the slot table
        // outlives this call and must keep naming its own buffer.
        ValueArray* const first = slotValues[0];
        if (firstSlotOutput != nullptr)
            slotValues[0] = firstSlotOutput;
        // Additive leaves hold differences, so they are blended without defaults beneath them.
        ValueArrayBlend(additive ? nullptr : &defaults, layerValues, slotValues, slotWeights, count, mask);
        slotValues[0] = first;
    }
    // The mask is stored with the values because just the masked elements are copied; the rest of
    // the stored array is not meaningful.
    if (blendingValues != nullptr) {
        ValueArrayCopyMasked(*result, *blendingValues, mask);
        ValueArrayMaskCopy(*blendingMask, mask);
    }
    return result;
}

void BlendLeafMotions(MotionOutput* const* slotMotions, const float* slotWeights, uint32_t count,
                      MotionOutput& layerMotion, MotionOutput* blendingMotion, bool hasRootMotionBone, bool isHuman,
                      const HumanPoseMask& bodyMask) {
    // With no leaves both the layer's motion and the stored one keep their old contents, so the
    // caller has to act on the count; CombineLayer resets the output for layer 0.
    if (count == 0)
        return;
    if (count == 1 && IsFullWeight(slotWeights[0]))
        MotionOutputCopy(layerMotion, *slotMotions[0], hasRootMotionBone, isHuman, bodyMask);
    else
        MotionOutputBlend(layerMotion, slotMotions, slotWeights, count, hasRootMotionBone, isHuman, bodyMask);
    if (blendingMotion != nullptr)
        MotionOutputCopy(*blendingMotion, layerMotion, hasRootMotionBone, isHuman, bodyMask);
}

void BlendLeafHumanPoses(HumanPose* const* slotPoses, const float* slotWeights, uint32_t count, HumanPose& layerPose,
                         HumanPose* blendingPose) {
    // Leaves the pose untouched in the same way as BlendLeafMotions does for the motion.
    if (count == 0)
        return;
    if (count == 1 && IsFullWeight(slotWeights[0]))
        HumanPoseCopy(layerPose, *slotPoses[0], false);
    else
        HumanPoseBlend(layerPose, slotPoses, slotWeights, count);
    if (blendingPose != nullptr)
        HumanPoseCopy(*blendingPose, layerPose, false);
}

// Appends this half's clips from the slot given and advances it, so that calling it for the
// current half and then the next packs both into one run of slots.
void EvaluateLayerNode(const AvatarValueBinding& context, const AvatarEvalInput& input, uint32_t layerIndex,
                       bool additive, LayerHalf half, uint32_t& slot, AvatarEvalWorkspace& workspace,
                       AvatarEvalOutput* output, ClipSamplingMemory& clipMemory, float* slotWeights,
                       float halfWeight) {
    const LayerView view = ViewLayer(context, layerIndex, workspace);
    const MotionList* list = MotionListOf(view.machineOutput, half, view.layer.m_StateMachineMotionSetIndex);
    if (list == nullptr)
        return;
    const StateMachineStateOutput& state = HalfOf(view.machineOutput, half);
    const ControllerClipSet& clipSet = *context.clipTables;
    ControllerEvalWorkspace& controllerWorkspace = view.workspace;
    LeafBlendBuffers& leaves = *controllerWorkspace.m_BlendingLeafBuffers;
    for (uint32_t k = 0; k < list->m_Length; ++k) {
        const int32_t motionIndex = list->m_MotionIndex[k];
        const ControllerClipRecord& record = clipSet.m_Clips[motionIndex];
        const ClipMuscleConstant* constant = record.m_Clip;
        // A clip without data uses no slot, which is why the slot counter is separate from k and
        // the filled slots stay contiguous.
        if (constant == nullptr || constant->m_Clip.IsNull())
            continue;
        LeafEntry leaf{record, *constant, *clipMemory.m_ClipMemory[motionIndex], {}};
        leaf.input.m_Time = state.m_Time;
        leaf.input.m_PreviousTime = state.m_PreviousTime;
        leaf.input.m_Reverse = list->m_Reverse[k] != 0;
        leaf.input.m_Mirror = list->m_Mirror[k] != 0;
        leaf.input.m_CycleOffset = list->m_CycleOffset[k];
        if (view.HasRootMotion())
            LeafRootMotionBefore(view, leaf, *leaves.m_Motions[slot]);

        // Layer 0's first leaf is sampled straight into the output, saving a copy when it turns
        // out to be the sole one. The condition has to agree with firstSlotOutput in
        // EvaluateLayer, or the blend would read the wrong array.
        ValueArray& values = output != nullptr && slot == 0 ? *output->m_Values : *leaves.m_Values[slot];
        // The clip's own offset and the one from the motion list add up: 0.25 and 0.5 shift the
        // cycle by 0.75.
        const float cycleOffset = constant->m_CycleOffset + leaf.input.m_CycleOffset;
        float position = 0.0f;
        float cycles = 0.0f;
        const float time = ComputeClipTime(state.m_Time, constant->m_StartTime, constant->m_StopTime, cycleOffset,
                                           constant->m_LoopTime, leaf.input.m_Reverse, position, cycles);
        ClipEvaluate(*constant->m_Clip, time, leaf.memory, *clipMemory.m_Output);
        // The sample buffer is shared by all clips and overwritten by the next one, so everything
        // that needs it is done within this pass.
        const float* sampled = clipMemory.m_Output->values;
        ClipValuesToValueArray(*context.defaultValues, record, sampled, values, *controllerWorkspace.m_LeafMask);
        // The leaf mask is replaced by the next clip; the union is what later tells the blend
        // which values the layer drives.
        ValueArrayMaskOr(*controllerWorkspace.m_LayerMask, *controllerWorkspace.m_LeafMask);
        const bool loopBlend = constant->m_LoopTime && constant->m_LoopBlend;
        // Additive leaves need the start values as their reference, and loop blending needs both
        // ends; other leaves skip the work.
        if (additive || loopBlend)
            ClipStartStopValues(*constant, record, *controllerWorkspace.m_LeafMask, *controllerWorkspace.m_StartValues,
                                *controllerWorkspace.m_StopValues);
        if (view.HasRootMotion())
            LeafRootMotionAfter(context, input, view, leaf, additive, sampled, slot, values, workspace);
        // Follows the root motion step, which needs the sampled values before they become
        // differences.
        if (additive)
            ValueArraySubtractReference(*controllerWorkspace.m_StartValues, values, *controllerWorkspace.m_LeafMask);
        // Uses the position that ComputeClipTime returned, so the correction follows the clip's
        // place in its loop. It is a difference itself and can be added to absolute and additive
        // values alike.
        if (loopBlend)
            ValueArrayAddWeightedDifference(*controllerWorkspace.m_StartValues, *controllerWorkspace.m_StopValues,
                                            values, position, *controllerWorkspace.m_LeafMask);
        // A leaf's share is the product of both levels: a half at 0.4 holding a clip at 0.5 gives
        // 0.2.
        slotWeights[slot] = halfWeight * list->m_Weight[k];

        // Both times go through the same cycle offset, so an event between them is crossed once.
        float previousPosition = 0.0f;
        const float previousTime =
            ComputeClipTime(state.m_PreviousTime, constant->m_StartTime, constant->m_StopTime, cycleOffset,
                            constant->m_LoopTime, leaf.input.m_Reverse, previousPosition, cycles);
        // Records accumulate over all layers, as the count is reset once per evaluation in
        // EvaluateLayers and not here.
        EvaluatedClipRecord& evaluated = controllerWorkspace.m_EvaluatedClips[controllerWorkspace.m_EvaluatedClipCount++];
        evaluated = {record.m_ClipIndex, static_cast<int32_t>(layerIndex), slotWeights[slot], previousTime, time,
                     leaf.input.m_Reverse};
        ++slot;
    }
}

uint32_t EvaluateLayer(const AvatarValueBinding& context, const AvatarEvalInput& input, uint32_t layerIndex,
                       AvatarMemory& memory, AvatarEvalWorkspace& workspace, AvatarEvalOutput* output,
                       ClipSamplingMemory& clipMemory, const ValueArray*& layerValues) {
    const LayerView view = ViewLayer(context, layerIndex, workspace);
    const LayerConstant& layer = view.layer;
    const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
    const bool additive = layer.m_LayerBlendingMode == 1;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    const StateMachineMemory& machine = *controllerMemory.m_StateMachineMemory.Get()[layer.m_StateMachineIndex];
    // Blending state is kept per layer, while the machine memory above is found by state machine
    // and may serve several layers.
    BlendingState& blending = controllerMemory.m_InteruptedTransitionsBlendingStateArray.Get()[layerIndex];
    ControllerEvalWorkspace& controllerWorkspace = view.workspace;
    LeafBlendBuffers& leaves = *controllerWorkspace.m_BlendingLeafBuffers;
    const float f = view.machineOutput.m_BlendFactor;

    // Cleared first because the leaves and the frozen result add their bits to it.
    ValueArrayMaskFill(*controllerWorkspace.m_LayerMask, 0);
    uint32_t count = 0;
    // The frozen result takes up a slot, so it can be used just when the buffers have at least
    // one.
    const bool interrupted = machine.m_InInterruptedTransition && leaves.m_Count > 0;
    const bool nextEmpty = HalfIsEmpty(view.machineOutput, kNextHalf, motionSet);
    if (interrupted) {
        // The frozen blend fades out as the current half would; at a blend factor of 0.3 it weighs
        // 0.7. The next half then starts at slot 1.
        FrozenResultToFirstSlot(view, blending, 1.0f - f);
        count = 1;
    } else {
        // With nothing to fade to, the current half keeps full weight instead of losing the blend
        // factor's share.
        EvaluateLayerNode(context, input, layerIndex, additive, kCurrentHalf, count, workspace, output, clipMemory,
                          leaves.m_Weights, nextEmpty ? 1.0f : 1.0f - f);
    }
    // Out of a transition the next half has no leaves to add.
    if (!nextEmpty) {
        const bool currentEmpty = HalfIsEmpty(view.machineOutput, kCurrentHalf, motionSet);
        // The next half takes f when something lies beneath it, either current leaves or the
        // frozen result; if it stands alone it gets full weight, so at f = 0.3 a lone clip is not
        // dimmed to 0.3.
        EvaluateLayerNode(context, input, layerIndex, additive, kNextHalf, count, workspace, output, clipMemory,
                          leaves.m_Weights, !currentEmpty || interrupted ? f : 1.0f);
    }

    // Outside a transition null pointers are passed on and the blend helpers store nothing.
    const bool keep = machine.m_InTransition;
    // An interrupted transition keeps its frozen values in slot 0's own buffer, so the output must
    // not stand in for it.
    ValueArray* firstSlotOutput = output != nullptr && !interrupted ? output->m_Values : nullptr;
    layerValues = BlendLeafValues(*context.defaultValues, *controllerWorkspace.m_LayerMask, leaves.m_Values,
                                  leaves.m_Weights, count, *controllerWorkspace.m_ValueArray,
                                  keep ? blending.m_DynamicValuesBlending.Get() : nullptr,
                                  keep ? blending.m_DynamicValuesBlendingMask.Get() : nullptr, firstSlotOutput,
                                  additive);
    if (view.HasRootMotion())
        BlendLeafMotions(leaves.m_Motions, leaves.m_Weights, count, *controllerWorkspace.m_MotionOutput,
                         keep ? blending.m_MotionBlending.Get() : nullptr, view.rootMotionBone, view.human,
                         layer.m_BodyMask);
    if (view.human) {
        BlendLeafHumanPoses(leaves.m_HumanPoses, leaves.m_Weights, count, *controllerWorkspace.m_HumanPose,
                            keep ? blending.m_HumanPoseBlending.Get() : nullptr);
        // A paused frame has no speed to measure and would divide by zero.
        if (input.m_DeltaTime != 0.0f)
            RaiseFootSpeeds(leaves, count, input.m_DeltaTime, workspace);
    }
    // Zero tells CombineLayer that the workspace's motion and pose were not refreshed.
    return count;
}

} // namespace Orvex
