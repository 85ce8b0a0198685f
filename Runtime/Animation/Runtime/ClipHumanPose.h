// Runtime/Animation/Runtime/ClipHumanPose.h
#pragma once
// A humanoid clip's sampled values as a human pose: the clip's index array names, for each of its
// fixed root, goal, muscle and finger curves, the sampled value that carries it (-1 for none).
#include "Runtime/Animation/ClipMuscleConstant.h"

#include <cstdint>

namespace Orvex {

// True when the clip animates any motion translation or rotation lane.
bool ClipHasMotionCurves(const ClipMuscleConstant& constant);
// The clip's streamed, dense and constant curves together; 0 without a clip.
uint32_t ClipMuscleConstantCurveCount(const ClipMuscleConstant& constant);

// Root, goals, muscles and finger muscles from the values; missing curves take the identity or 0,
// and the rest of the pose (look-at, grab transforms, hand controls) keeps what it held.
void HumanPoseFromClipValues(const ClipMuscleConstant& constant, const float* values, HumanPose& pose);
// The same from the start values of the clip's value deltas.
void HumanPoseFromClipStartValues(const ClipMuscleConstant& constant, const ValueDelta* deltas, HumanPose& pose);

} // namespace Orvex
