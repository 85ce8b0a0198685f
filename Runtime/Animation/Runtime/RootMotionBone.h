// Runtime/Animation/Runtime/RootMotionBone.h
#pragma once
// A generic avatar's root-motion bone re-expressed under the root motion taken from a clip, so
// that moving the game object by the motion and the bone by its values does not move the
// character twice.
#include "Runtime/Animation/Runtime/EvaluationRecords.h"

namespace Orvex {

struct AvatarValueBinding;

// The controller workspace's start and stop values against the motion's start and stop, then
// the leaf's values against the motion itself.
void RootBoneValuesRelativeToMotion(const AvatarValueBinding& context, const MotionOutput& motion,
                                    ValueArray& values, AvatarEvalWorkspace& workspace);
// The bone's local transform keeps its global one with the chain's root moved to `motionX`.
void RootBoneValuesToMotionSpace(const AvatarValueBinding& context, const xform& motionX, ValueArray& values,
                                 SkeletonPose& local, SkeletonPose& global);

} // namespace Orvex
