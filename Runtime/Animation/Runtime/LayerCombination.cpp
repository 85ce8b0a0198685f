// Runtime/Animation/Runtime/LayerCombination.cpp
#include "Runtime/Animation/Runtime/LayerCombination.h"

#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/Human.h"
#include "Runtime/Animation/Runtime/HumanPoseArithmetic.h"
#include "Runtime/Animation/Runtime/LayerEvaluation.h"
#include "Runtime/Animation/Runtime/MotionOutputBlending.h"
#include "Runtime/Animation/Runtime/ValueBlending.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>

namespace Orvex {

namespace {

// Runs the layers in order and lays each one's values, root motion and human pose over the shared
// output, then fills what no layer wrote and steadies the feet. A pending mask, set at the start
// and narrowed as layers write, records which values still need their default. Layer 0 counts
// fully whatever its stored weight; a later layer's weight is multiplied by its state machine's
// automatic weight for the motion set, so 0.5 and 0.8 give 0.4. The avatar transform itself moves
// in a separate call, after the layers.
float LayerWeight(const ControllerConstant& controller, const ControllerMemory& memory, uint32_t layerIndex) {
    if (layerIndex == 0)
        return 1.0f;
    const LayerConstant& layer = *controller.m_LayerArray[layerIndex];
    const StateMachineMemory& machine = *memory.m_StateMachineMemory.Get()[layer.m_StateMachineIndex];
    return memory.m_LayerWeights.Get()[layerIndex] *
           machine.m_MotionSetAutoWeightArray.Get()[layer.m_StateMachineMotionSetIndex];
}

float HumanScale(const AvatarConstant& avatar) {
    return AvatarIsHuman(avatar) ? avatar.m_Human->m_Scale : 1.0f;
}

// The motion's delta with its translation scaled, applied after `x`.
xform AfterScaledDelta(const xform& x, const xform& delta, float scale) {
    // Scales a copy, so the motion output keeps its unscaled delta for later readers; rotation and
    // scale are not touched.
    xform scaled = delta;
    scaled.t = Float4Scale(delta.t, scale);
    return XFormMul(x, scaled);
}

void CombineLayer(const AvatarValueBinding& context, const AvatarEvalInput& input, uint32_t i,
                  AvatarEvalOutput& output, AvatarMemory& memory, AvatarEvalWorkspace& workspace,
                  ClipSamplingMemory& clipMemory) {
    const ControllerConstant& controller = *context.controller;
    const ControllerClipSet& clipSet = *context.clipTables;
    const LayerConstant& layer = *controller.m_LayerArray[i];
    ControllerEvalWorkspace& controllerWorkspace = *workspace.m_ControllerWorkspace;
    const AvatarConstant& avatar = *context.avatar;
    const bool human = AvatarIsHuman(avatar);
    const bool rootMotionBone = AvatarHasRootMotionBone(avatar);
    const bool additive = layer.m_LayerBlendingMode == 1;
    const float w = LayerWeight(controller, *memory.m_ControllerMemory, i);

    const ValueArray* layerValues = nullptr;
    // Layer 0 alone may sample straight into the output; a later layer doing so would overwrite
    // the layers beneath it before it is blended.
    const uint32_t count = EvaluateLayer(context, input, i, memory, workspace, i == 0 ? &output : nullptr,
                                         clipMemory, layerValues);
    ValueArrayMask& layerMask = *controllerWorkspace.m_LayerMask;
    // The evaluation rebuilds the layer mask from the clips it sampled, so the layer's own mask
    // has to be applied after it.
    if (clipSet.m_LayerMasks != nullptr && clipSet.m_LayerMasks[i] != nullptr)
        ValueArrayMaskAnd(layerMask, *clipSet.m_LayerMasks[i]);
    // The values are already in place, so there is nothing to blend; whatever the layer mask
    // leaves out becomes pending and receives its default at the end.
    if (layerValues == output.m_Values) {
        ValueArrayMaskCopy(*controllerWorkspace.m_PendingMask, layerMask);
        ValueArrayMaskInvert(*controllerWorkspace.m_PendingMask);
    } else {
        ValueArrayLayerBlend(*context.defaultValues, *layerValues, layerMask, w, additive, *output.m_Values,
                             *controllerWorkspace.m_PendingMask);
    }
    // Without leaves the evaluation leaves the workspace's motion and pose as they were, so on
    // layer 0 the output is reset instead of copying old contents.
    const bool nothingOnLayer0 = count == 0 && i == 0;
    if ((human || rootMotionBone) && output.m_Motion != nullptr) {
        // The layer may move the root bone just when the avatar has one, the table is present and
        // the table marks this layer.
        const bool layerMovesRootBone =
            rootMotionBone && context.layerUsesRootMotionBone != nullptr && context.layerUsesRootMotionBone[i] != 0;
        if (nothingOnLayer0)
            MotionOutputReset(*output.m_Motion);
        else
            LayerMotionOutput(*controllerWorkspace.m_MotionOutput, i, w, additive, *output.m_Motion,
                              layerMovesRootBone, human, layer.m_BodyMask);
    }
    if (human) {
        if (nothingOnLayer0) {
            HumanPoseClear(*output.m_HumanPose2);
            HumanPoseClear(*output.m_HumanPose1);
        } else {
            LayerHumanPose(*avatar.m_Human, *controllerWorkspace.m_HumanPose, layer.m_BodyMask, i, w, additive,
                           *output.m_HumanPose2, *output.m_HumanPose1);
        }
    }
}

// The root motion is corrected by how far the weighted pivot between the feet slid since the last
// frame, and the pivot passes to the slower foot.
void UpdateFeetPivot(const AvatarConstant& avatar, const AvatarEvalInput& input, AvatarEvalOutput& output,
                     AvatarMemory& memory, AvatarEvalWorkspace& workspace) {
    MotionOutput& motion = *output.m_Motion;
    // On the first evaluation no pivot has been stored yet, so there is no slide to measure.
    if (!memory.m_FirstEval) {
        // Uses the weight stored last frame, the one the stored pivot was built with, so both
        // points mix the feet alike; the weight must not be updated before this.
        const float4 previous = Float4Lerp(motion.m_PrevLeftFootX.t, motion.m_PrevRightFootX.t,
                                           Float4Splat(memory.m_PivotWeight));
        float4 slide = Float4Sub(memory.m_Pivot, previous);
        // Height is ignored, so the correction stays horizontal before it is turned by the frame's
        // delta.
        slide.y = 0.0f;
        xform& dx = motion.m_DX;
        const float4 offset = Float4Scale(slide, input.m_PivotFactor);
        dx.t = Float4Add(dx.t, QuatRotate(dx.q, Float4MulAdd(Float4Zero(), dx.s, offset)));
    }
    const float left = workspace.m_LeftFootSpeedT;
    const float right = workspace.m_RightFootSpeedT;
    // The faster the left foot, the nearer the weight is to 1, the right foot. Left 0 and right 1
    // give 0.25 / 1.5, about 0.17, mostly the left foot; two resting feet give 0.5, and the
    // constants keep the divisor above zero.
    memory.m_PivotWeight = std::clamp((left + 0.25f) / (left + right + 0.5f), 0.0f, 1.0f);
    const HumanPose& pose = *output.m_HumanPose2;
    memory.m_Pivot = Float4Lerp(pose.m_GoalArray[0].m_X.t, pose.m_GoalArray[1].m_X.t,
                                Float4Splat(memory.m_PivotWeight));
    // Comes after the correction so that the preview includes it; the stored avatar transform is
    // read here but not moved.
    workspace.m_AvatarPreviewX = AfterScaledDelta(memory.m_AvatarX, motion.m_DX, HumanScale(avatar));
}

} // namespace

void LayerMotionOutput(const MotionOutput& layerMotion, uint32_t layerIndex, float weight, bool additive,
                       MotionOutput& output, bool hasRootMotion, bool isHuman, const HumanPoseMask& bodyMask) {
    // The base layer replaces the whole record, ignoring weight, blend mode and body mask, so
    // nothing from before survives.
    if (layerIndex == 0) {
        output = layerMotion;
        return;
    }
    if (weight <= 0.0f)
        return;
    if (additive)
        MotionOutputAdditive(output, layerMotion, weight, hasRootMotion, isHuman, bodyMask);
    else
        MotionOutputOverride(output, layerMotion, weight, hasRootMotion, isHuman, bodyMask);
}

void LayerHumanPose(const Human& human, const HumanPose& layerPose, const HumanPoseMask& bodyMask,
                    uint32_t layerIndex, float weight, bool additive, HumanPose& pose2, HumanPose& pose1) {
    if (layerIndex == 0) {
        HumanPoseCopyMasked(pose1, layerPose, bodyMask);
        HumanPoseCopyMasked(pose2, layerPose, bodyMask);
        return;
    }
    if (weight <= 0.0f)
        return;
    // Works on a copy, since hand bits are cleared per human while the layer's mask is shared
    // constant data.
    HumanPoseMask mask = bodyMask;
    // Hand bits are numbered across both mask words, so their place in the second word is the
    // number less 32.
    const uint32_t leftHand = 1u << (kHumanPoseMaskLeftHandBit - 32);
    const uint32_t rightHand = 1u << (kHumanPoseMaskRightHandBit - 32);
    if (!human.m_HasLeftHand)
        mask.word1 &= ~leftHand;
    if (!human.m_HasRightHand)
        mask.word1 &= ~rightHand;
    const auto blend = additive ? HumanPoseBlendAdditive : HumanPoseBlendOverride;
    blend(pose2, layerPose, weight, mask);
    if (HumanPoseMaskTest(mask, kHumanPoseMaskRootBit))
        blend(pose1, layerPose, weight, mask);
}

void EvaluateLayers(const AvatarValueBinding& context, const AvatarEvalInput& input, AvatarEvalOutput& output,
                    AvatarMemory& memory, AvatarEvalWorkspace& workspace, ClipSamplingMemory& clipMemory) {
    ControllerEvalWorkspace* controllerWorkspace = workspace.m_ControllerWorkspace;
    const ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    if (controllerWorkspace == nullptr || output.m_Values == nullptr)
        return;
    const AvatarConstant& avatar = *context.avatar;
    const bool human = AvatarIsHuman(avatar);
    // Every value starts as pending and would take its default if no layer wrote it.
    ValueArrayMaskFill(*controllerWorkspace->m_PendingMask, 1);
    controllerWorkspace->m_EvaluatedClipCount = 0;
    // Done before the controller is checked, so that a missing controller yields a reset motion
    // and not last frame's.
    if ((human || AvatarHasRootMotionBone(avatar)) && output.m_Motion != nullptr)
        MotionOutputReset(*output.m_Motion);
    if (human) {
        // The leaves raise these speeds as maxima across all layers, so they have to start each
        // evaluation at zero.
        workspace.m_LeftFootSpeedT = workspace.m_LeftFootSpeedQ = 0.0f;
        workspace.m_RightFootSpeedT = workspace.m_RightFootSpeedQ = 0.0f;
    }
    const ControllerConstant* controller = context.controller;
    if (controller == nullptr || controllerMemory == nullptr || controllerMemory->m_StateMachineMemory.IsNull())
        return;
    // Ascending order matters because each layer blends onto the result of those before it. A
    // layer without a state machine is skipped, as its index would be used to look up machine
    // memory and output.
    for (uint32_t i = 0; i < controller->m_LayerArray.size; ++i)
        if (controller->m_LayerArray[i]->m_StateMachineIndex != LayerConstant::kNoStateMachine)
            CombineLayer(context, input, i, output, memory, workspace, clipMemory);

    // Waits for the last layer, because any of them may still take a value off the pending list.
    ValueArrayCopyMasked(*context.defaultValues, *output.m_Values, *controllerWorkspace->m_PendingMask);
    const ControllerClipSet& clipSet = *context.clipTables;
    if (clipSet.m_ParameterBindingIndex != nullptr && controller->m_Values.Get() != nullptr)
        ValueArrayCopyByDestinationMap(*context.valueConstant, *output.m_Values, *controller->m_Values,
                                       *controllerMemory->m_Values, clipSet.m_ParameterBindingIndex);
    // Runs last because it needs the merged motion and pose and the foot speeds of all layers.
    if (human && output.m_Motion != nullptr && output.m_HumanPose2 != nullptr)
        UpdateFeetPivot(avatar, input, output, memory, workspace);
}

// Each call moves the transform by the same delta again, so it belongs once after each evaluation;
// the delta already holds the feet correction.
void ApplyRootMotionToAvatarX(const AvatarConstant& avatar, const AvatarEvalInput&, const AvatarEvalOutput& output,
                              AvatarMemory& memory) {
    const bool human = AvatarIsHuman(avatar);
    if ((!human && !AvatarHasRootMotionBone(avatar)) || output.m_Motion == nullptr)
        return;
    memory.m_AvatarX = AfterScaledDelta(memory.m_AvatarX, output.m_Motion->m_DX, human ? HumanScale(avatar) : 1.0f);
}

} // namespace Orvex
