// Runtime/Animation/Runtime/HumanIK.h
#pragma once
// The humanoid IK that bends a human skeleton pose made from muscles towards its targets: the
// look-at turning spine, chest, neck, head and eyes, the four limb goals reaching a position and
// taking a rotation, and the share of each hand's and foot's twist moved up its limb.
#include "Runtime/Animation/Runtime/Human.h"

namespace Orvex {

// Look-at, then goal positions, then goal rotations; the local and global poses stay consistent.
// Goals whose limb has an unmapped bone are skipped.
void HumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
             SkeletonPose& reference);

// The rotation, weighted by lane z of the weights, that turns the aim ray (from the base along
// minus the rotated axis, as far as the target lies from the base) towards the target, both seen
// from the pivot.
void HumanAimRotation(float4& out, const float4& pivot, const float4& base, const float4& rotation,
                      const float4& axis, const float4& target, const float4& weights);

// The end node of the goal's limb takes the global rotation; then the limb's middle joint, which
// bends about its hinge only, is set back on it with the end kept where it was (the limb's global
// transforms are worked out in `reference`), and the global transforms follow.
void HumanGoalEndRotation(const Human& human, const float4& rotation, int32_t goal, SkeletonPose& local,
                          SkeletonPose& global, SkeletonPose& reference);

// The human's twist shares of each hand's and foot's twist, then each lower limb's, moved into the
// bone above; the children's global rotations stay. `global` is scratch.
void HumanTwistDistribution(const Human& human, SkeletonPose& local, SkeletonPose& global);

} // namespace Orvex
