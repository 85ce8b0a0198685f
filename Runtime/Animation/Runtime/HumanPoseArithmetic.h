// Runtime/Animation/Runtime/HumanPoseArithmetic.h
#pragma once
// Human poses combined as the blend and layer kernels combine other values: cleared, copied
// through a mask, added, subtracted, weighted, mirrored, blended by weights, and blended over one
// another by override or addition. They touch the root and goal transforms, the muscles and the
// finger muscles only: never the look-at, the goal weights or the hands' other fields.
#include "Runtime/Animation/PoseRecords.h"

#include <cstdint>

namespace Orvex {

struct HumanPoseMask;

void HumanPoseClear(HumanPose& pose);
// Fields outside the mask become the identity or 0.
void HumanPoseCopyMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
void HumanPoseAdd(HumanPose& destination, const HumanPose& a, const HumanPose& b);
// Transforms relative to b's, without scale.
void HumanPoseSub(HumanPose& destination, const HumanPose& a, const HumanPose& b);
// The destination may be the source.
void HumanPoseWeight(HumanPose& destination, const HumanPose& source, float weight);
void HumanPoseMirror(HumanPose& pose);
// Rotations are summed on one side and the missing weight, up to 1, goes to the identity.
void HumanPoseBlend(HumanPose& destination, const HumanPose* const* poses, const float* weights,
                    uint32_t count);
// Nothing for a weight of 0 or less; a weight of 1 or more copies.
void HumanPoseBlendOverride(HumanPose& destination, const HumanPose& source, float weight,
                            const HumanPoseMask& mask);
void HumanPoseBlendAdditive(HumanPose& destination, const HumanPose& source, float weight,
                            const HumanPoseMask& mask);

} // namespace Orvex
