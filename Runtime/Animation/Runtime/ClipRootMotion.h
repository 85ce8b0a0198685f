// Runtime/Animation/Runtime/ClipRootMotion.h
#pragma once
// A muscle clip's root motion for one playing leaf: its motion transform now, the motion since
// the previous evaluation on the ground plane (yaw only), and the start and stop motion after the
// clip's loop-blend, keep-original, orientation-offset and level options.
#include "Runtime/Animation/Runtime/ClipHumanPose.h"

namespace Orvex {

// Leaves the identity motion and delta for a clip without a motion position x curve.
void ComputeRootMotion(const ClipMuscleConstant& constant, const ClipMuscleInput& input, MotionOutput& motion,
                       ClipMemory& memory);

} // namespace Orvex
