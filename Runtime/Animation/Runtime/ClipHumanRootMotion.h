// Runtime/Animation/Runtime/ClipHumanRootMotion.h
#pragma once
// A humanoid clip's pose and root motion for one playing leaf: the motion now and since the
// previous evaluation, the body root and goals re-expressed under the motion so the pose carries
// none, the previous feet, the match target, the loop-pose correction and the mirror.
#include "Runtime/Animation/Runtime/ClipHumanPose.h"

namespace Orvex {

// `values` holds the clip sampled at the input's time, one float a curve; the motion's previous
// root and feet are those EvaluatePreviousRootAndFeet left.
void ComputeHumanRootMotion(const ClipMuscleConstant& constant, const ClipMuscleInput& input, const float* values,
                            MotionOutput& motion, HumanPose& pose, ClipMemory& memory);

} // namespace Orvex
