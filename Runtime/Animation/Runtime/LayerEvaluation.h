// Runtime/Animation/Runtime/LayerEvaluation.h
#pragma once
// One controller layer evaluated on its own after its state machine advanced: each leaf of its
// current and next state (or the frozen result of an interrupted transition) is sampled into a
// slot of the leaf buffers, then the slots are blended by weight into the layer's values, root
// motion and human pose in the controller workspace.
#include "Runtime/Animation/Runtime/EvaluationRecords.h"

#include <cstdint>

namespace Orvex {

struct AvatarValueBinding;
struct ClipSamplingMemory;
struct ControllerClipRecord;
struct HumanPoseMask;
struct StateMachineStateOutput;

enum LayerHalf : uint32_t { kNextHalf = 0, kCurrentHalf = 1 };

// Answers the slots filled; `layerValues` receives where the layer's values are (see
// BlendLeafValues). `output` is given for layer 0 only: a single full-weight leaf is sampled
// straight into its values.
uint32_t EvaluateLayer(const AvatarValueBinding& context, const AvatarEvalInput& input, uint32_t layerIndex,
                       AvatarMemory& memory, AvatarEvalWorkspace& workspace, AvatarEvalOutput* output,
                       ClipSamplingMemory& clipMemory, const ValueArray*& layerValues);
// The leaves of one half from slot `slot` on, which it advances; `slotWeights` receives each
// leaf's weight times the half's.
void EvaluateLayerNode(const AvatarValueBinding& context, const AvatarEvalInput& input, uint32_t layerIndex,
                       bool additive, LayerHalf half, uint32_t& slot, AvatarEvalWorkspace& workspace,
                       AvatarEvalOutput* output, ClipSamplingMemory& clipMemory, float* slotWeights,
                       float halfWeight);

// Every value from the clip's sampled curves where the clip drives it (mask flag 1), else its
// default (flag 0). A reference value picks the clip's object by its sampled index; an index
// that is not a number or lies outside the clip's list gives the default.
void ClipValuesToValueArray(const ValueArray& defaults, const ControllerClipRecord& record, const float* sampled,
                            ValueArray& values, ValueArrayMask& mask);
// Each masked value at the clip's start and at its stop.
void ClipStartStopValues(const ClipMuscleConstant& constant, const ControllerClipRecord& record,
                         const ValueArrayMask& mask, ValueArray& start, ValueArray& stop);

// Answers where the layer's masked values are: `firstSlotOutput` when the single full-weight leaf
// was written straight there, else that leaf's own slot, uncopied, else `layerValues`, the leaves
// blended. `firstSlotOutput` names the output values when slot 0's leaf went there, and stands in
// for slot 0 while the slots are blended. With a blending state the result is kept in it.
const ValueArray* BlendLeafValues(const ValueArray& defaults, const ValueArrayMask& mask, ValueArray** slotValues,
                                  const float* slotWeights, uint32_t count, ValueArray& layerValues,
                                  ValueArray* blendingValues, ValueArrayMask* blendingMask,
                                  ValueArray* firstSlotOutput, bool additive);
// No leaf leaves the layer motion as it was.
void BlendLeafMotions(MotionOutput* const* slotMotions, const float* slotWeights, uint32_t count,
                      MotionOutput& layerMotion, MotionOutput* blendingMotion, bool hasRootMotionBone, bool isHuman,
                      const HumanPoseMask& bodyMask);
void BlendLeafHumanPoses(HumanPose* const* slotPoses, const float* slotWeights, uint32_t count, HumanPose& layerPose,
                         HumanPose* blendingPose);

} // namespace Orvex
