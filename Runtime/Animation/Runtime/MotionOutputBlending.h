// Runtime/Animation/Runtime/MotionOutputBlending.h
#pragma once
// Root-motion records combined as leaves and layers combine: reset, copied, blended by weights,
// laid over by override or added. Which transforms take part depends on the avatar: a
// root-motion bone moves the delta and the motion transforms; a human moves the delta and the
// match target when the body mask holds the root, and the previous body and feet when it holds
// every leg muscle.
#include "Runtime/Animation/Runtime/AvatarMemory.h"

#include <cstdint>

namespace Orvex {

struct HumanPoseMask;

// Every transform identity, no gravity.
void MotionOutputReset(MotionOutput& motion);
void MotionOutputCopy(MotionOutput& destination, const MotionOutput& source, bool hasRootMotionBone, bool isHuman,
                      const HumanPoseMask& mask);
// Scales are not blended; where the weights sum below 1 the identity rotation makes up the rest.
void MotionOutputBlend(MotionOutput& destination, const MotionOutput* const* sources, const float* weights,
                       uint32_t count, bool hasRootMotionBone, bool isHuman, const HumanPoseMask& mask);
// A weight of 1 or more copies.
void MotionOutputOverride(MotionOutput& destination, const MotionOutput& source, float weight,
                          bool hasRootMotionBone, bool isHuman, const HumanPoseMask& mask);
void MotionOutputAdditive(MotionOutput& destination, const MotionOutput& source, float weight,
                          bool hasRootMotionBone, bool isHuman, const HumanPoseMask& mask);

} // namespace Orvex
