// Runtime/Animation/Runtime/Retargeting.h
#pragma once
// What the animator runs after its layers are combined to reach the avatar's skeleton: a human's
// blended poses retargeted to its skeleton with the two foot goals prepared, the IK pass, and the
// solved human skeleton carried into the avatar's output pose.
#include <cstdint>

namespace Orvex {

struct AvatarConstant;
struct AvatarEvalInput;
struct AvatarEvalOutput;
struct AvatarEvalWorkspace;
struct AvatarMemory;
struct ControllerConstant;

// Nothing without a controller or for an avatar that is not human.
void RetargetHumanPose(const AvatarConstant& avatar, const AvatarEvalInput& input, AvatarEvalOutput& output,
                       AvatarMemory& memory, AvatarEvalWorkspace& workspace,
                       const ControllerConstant* controller);
// Full weights on the foot goal (left: goal 0, else goal 1), held where it was planted when the
// feet are stabilised, then moved out by the feet spacing.
void PrepareFootGoal(bool left, const AvatarConstant& avatar, const AvatarEvalInput& input,
                     AvatarMemory& memory, AvatarEvalWorkspace& workspace, AvatarEvalOutput& output);
// Runs the IK only when a look-at or goal weight is positive; stores the feet goals and clears
// every weight for the next frame.
void SolveHumanIK(const AvatarConstant& avatar, const AvatarEvalInput& input, AvatarEvalOutput& output,
                  AvatarMemory& memory, AvatarEvalWorkspace& workspace, const ControllerConstant* controller);
// The human skeleton pose, twists distributed, into the avatar's output skeleton pose over its
// rest pose; human nodes the avatar lacks (-1) are skipped.
void HumanSkeletonPoseToOutput(const AvatarConstant& avatar, const AvatarEvalInput& input,
                               AvatarEvalOutput& output, const AvatarMemory& memory,
                               AvatarEvalWorkspace& workspace);

// Checked when an animator binds a human avatar: one index per human skeleton node, each -1 or an
// avatar node with the human's root mapped, a reverse map per avatar node naming human nodes, and
// avatar poses covering the avatar skeleton. True for an avatar that is not human.
bool HumanSkeletonIndicesMatch(const AvatarConstant& avatar);

} // namespace Orvex
