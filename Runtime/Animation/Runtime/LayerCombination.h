// Runtime/Animation/Runtime/LayerCombination.h
#pragma once
// An animator's layers merged, in layer order, into its output after its state machines advanced:
// layer 0 is copied and each later one laid over it by its weight, overriding or adding, within
// its masks; values no layer wrote take their defaults and curve-driven parameters take the
// animated values. A human's feet pivot steadies its root motion and the avatar transform after
// the frame is previewed; committing the root motion to the avatar transform is a step of its own.
#include "Runtime/Animation/Runtime/EvaluationRecords.h"

#include <cstdint>

namespace Orvex {

struct AvatarValueBinding;
struct ClipSamplingMemory;
struct Human;
struct HumanPoseMask;

// Does nothing to the layers without a controller or before its records are bound.
void EvaluateLayers(const AvatarValueBinding& context, const AvatarEvalInput& input, AvatarEvalOutput& output,
                    AvatarMemory& memory, AvatarEvalWorkspace& workspace, ClipSamplingMemory& clipMemory);

// Layer 0 is copied whole; a later layer of weight 0 or less changes nothing.
void LayerMotionOutput(const MotionOutput& layerMotion, uint32_t layerIndex, float weight, bool additive,
                       MotionOutput& output, bool hasRootMotion, bool isHuman, const HumanPoseMask& bodyMask);
// Pose 2 takes every layer, pose 1 only layer 0 and those whose mask holds the root; a hand takes
// part only when the human describes it.
void LayerHumanPose(const Human& human, const HumanPose& layerPose, const HumanPoseMask& bodyMask,
                    uint32_t layerIndex, float weight, bool additive, HumanPose& pose2, HumanPose& pose1);

// The frame's root motion, scaled by a human's size, moves the avatar transform.
void ApplyRootMotionToAvatarX(const AvatarConstant& avatar, const AvatarEvalInput& input,
                              const AvatarEvalOutput& output, AvatarMemory& memory);

} // namespace Orvex
