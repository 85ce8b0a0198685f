// Runtime/Animation/Runtime/ClipHumanPose.h
#pragma once
// A muscle clip's per-leaf kernels: its playback time from a normalized state time, its motion,
// root and goal transforms, and its sampled values as a human pose. The clip's index array names,
// for each of its fixed curves, the sampled value that carries it (-1 for none).
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/Runtime/AvatarMemory.h"

#include <cstdint>

namespace Orvex {

struct ClipMemory;

// One playing leaf's times, in cycles, and how it plays.
struct ClipMuscleInput {
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    // Match-target body part 0..5: root, body, left foot, right foot, left hand, right hand.
    int32_t m_TargetIndex = 0;
    float m_TargetTime = 1.0f;
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
};

// The time on the clip's line between `startTime` and `stopTime` for a normalized time: looping
// takes the fraction of (time + cycle offset), with its sign; otherwise the time is clamped to
// 0..1. `position` receives the normalized position used, `cycles` the whole cycles.
float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      bool reverse, float& position, float& cycles);

// A transform from the clip's seven motion, root or goal curves at the clip time; missing curves
// give the identity's lanes.
void EvaluateMotionX(xform& x, const ClipMuscleConstant& constant, ClipMemory& memory, float time);
void EvaluateRootX(xform& x, const ClipMuscleConstant& constant, ClipMemory& memory, float time);
void EvaluateGoalX(xform& x, const ClipMuscleConstant& constant, ClipMemory& memory, float time, int32_t goal);
// The body root and both feet at the input's previous time.
void EvaluatePreviousRootAndFeet(const ClipMuscleConstant& constant, const ClipMuscleInput& input,
                                 MotionOutput& motion, ClipMemory& memory);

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
