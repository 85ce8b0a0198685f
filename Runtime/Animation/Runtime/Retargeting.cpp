// Runtime/Animation/Runtime/Retargeting.cpp
#include "Runtime/Animation/Runtime/Retargeting.h"

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"
#include "Runtime/Animation/Runtime/HumanIK.h"
#include "Runtime/Animation/Runtime/HumanPoseToSkeleton.h"
#include "Runtime/Animation/Runtime/JointAxes.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// Speeds below the lower threshold are drift the foot ignores; above the upper one it catches up
// twice as fast.
constexpr float kFootSlowT = 0.1f;
constexpr float kFootFastT = 1.0f;
// Radians per second, as RotationVector measures angles: about 10 degrees here and 100 for the
// fast threshold.
constexpr float kFootSlowQ = 0.17453292f;
constexpr float kFootFastQ = 1.7453293f;

// The human's records are built only with an avatar skeleton.
bool CanRetarget(const AvatarConstant& avatar, const AvatarEvalOutput& output,
                 const AvatarEvalWorkspace& workspace, const ControllerConstant* controller) {
    // Both RetargetHumanPose and SolveHumanIK dereference these records without further tests, so
    // whatever they come to use unconditionally has to be tested here too.
    return controller != nullptr && AvatarIsHuman(avatar) && workspace.m_BodyPoseA != nullptr &&
           workspace.m_BodyPoseB != nullptr && workspace.m_BodyPoseC != nullptr &&
           output.m_HumanPose1 != nullptr && output.m_HumanPose2 != nullptr;
}

// A rotation as three angles in radians, so that it can be measured and scaled like a vector. A
// half-angle tangent of 1 on x becomes 2 * atan(1), about 1.571, a quarter turn.
float4 RotationVector(const float4& r) {
    const float4 t = HalfAngleTangents(r);
    return {2.0f * std::atan(t.x), 2.0f * std::atan(t.y), 2.0f * std::atan(t.z), 0.0f};
}

// The way back from RotationVector: the tangents go beside a w of 1 and normalising makes a unit
// quaternion. An x angle of 1.571 gives {1, 0, 0, 1}, normalised to about {0.707, 0, 0, 0.707}.
float4 RotationFromVector(const float4& v) {
    return QuatNormalize({HalfAngleTangent(v.x), HalfAngleTangent(v.y), HalfAngleTangent(v.z), 1.0f});
}

float FootSpeed(float speed, float slow, float fast) {
    if (speed <= slow)
        return 0.0f;
    return speed > fast ? 2.0f * speed : speed;
}

// The share of the way to its goal a planted foot may move this frame at the allowed speed.
float FootStep(float distance, float speed, float deltaTime) {
    // Distance and time must both be above zero, which the callers check. A distance of 0.1 in
    // 0.02 seconds needs speed 5, so an allowed speed of 1 covers 0.2 of the way. The minimum
    // keeps the share at 1 or less, so the foot cannot overshoot.
    const float needed = distance / deltaTime;
    return std::min(speed, needed) / needed;
}

// Moves the remembered foot towards this frame's goal, position and rotation each limited by its
// own speed. The root's speed is added to the foot's, so a foot also follows when only the body
// travels.
void StabiliseFoot(xform& stored, const HumanGoal& goal, float rootT, float rootQ, float footT, float footQ,
                   float deltaTime) {
    const float4 d = Float4Sub(goal.m_X.t, stored.t);
    const float distance = Float4Length(d);
    if (distance > 0.0f)
        stored.t = Float4Add(
            stored.t,
            Float4Scale(d, FootStep(distance, FootSpeed(rootT + footT, kFootSlowT, kFootFastT), deltaTime)));
    // The turn still missing, expressed relative to the stored rotation; that is why the scaled
    // step is multiplied on the right below. A full step lands on the goal's rotation.
    const float4 v = RotationVector(QuatNormalize(QuatMul(QuatConj(stored.q), goal.m_X.q)));
    const float angle = Float4Length(v);
    if (angle > 0.0f) {
        const float step = FootStep(angle, FootSpeed(rootQ + footQ, kFootSlowQ, kFootFastQ), deltaTime);
        stored.q = QuatNormalize(QuatMul(stored.q, RotationFromVector(Float4Scale(v, step))));
    }
}

// One positive weight, for looking or for any goal's position or rotation, is enough to make
// SolveHumanIK run the solver.
bool IKNeeded(const HumanPose& pose) {
    const float4& look = pose.m_LookAtWeight;
    bool needed = look.x > 0.0f || look.y > 0.0f || look.z > 0.0f || look.w > 0.0f;
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g)
        needed |= pose.m_GoalArray[g].m_WeightT > 0.0f || pose.m_GoalArray[g].m_WeightR > 0.0f;
    return needed;
}

void ClearIKWeights(HumanPose& pose) {
    pose.m_LookAtWeight = Float4Zero();
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g) {
        pose.m_GoalArray[g].m_WeightT = 0.0f;
        pose.m_GoalArray[g].m_WeightR = 0.0f;
    }
}

// An entry of -1 is allowed and means no counterpart; with a count of 3, the values -1 to 2 pass.
// The 64-bit count lets signed entries compare with unsigned node counts without wrapping.
template <class T>
bool EntriesWithin(const OffsetArray<T>& entries, int64_t count) {
    return std::all_of(entries.begin(), entries.end(), [count](T i) { return i >= -1 && i < count; });
}

} // namespace

// First step of the human path: turns the blended human pose into a skeleton pose in m_BodyPoseA
// and readies the foot goals. SolveHumanIK then works on that pose and those goals, and
// HumanSkeletonPoseToOutput carries the result to the avatar's skeleton.
void RetargetHumanPose(const AvatarConstant& avatar, const AvatarEvalInput& input, AvatarEvalOutput& output,
                       AvatarMemory& memory, AvatarEvalWorkspace& workspace,
                       const ControllerConstant* controller) {
    if (!CanRetarget(avatar, output, workspace, controller))
        return;
    const xform x = memory.m_AvatarX;
    HumanPose extra;
    const HumanPose* extraPose = nullptr;
    if (input.m_CopyPoseBeforeRetarget) {
        HumanPoseCopy(*output.m_HumanPose1, *output.m_HumanPose2, false);
    } else if (controller->m_LayerArray.size >= 2) {
        HumanPoseCopy(extra, *output.m_HumanPose2, false);
        extraPose = &extra;
    }
    HumanPoseToSkeletonPose(*avatar.m_Human, *output.m_HumanPose1, extraPose, x, *output.m_HumanPose2,
                            *workspace.m_BodyPoseA, *workspace.m_BodyPoseB);
    if (workspace.m_FeetIK) {
        // Runs after the conversion because it adjusts the goals in m_HumanPose2, where
        // SolveHumanIK reads them.
        PrepareFootGoal(true, avatar, input, memory, workspace, output);
        PrepareFootGoal(false, avatar, input, memory, workspace, output);
    }
}

// Setting both weights to 1 is what makes IKNeeded answer true for this frame. With stabilising
// on, the goal is replaced by the remembered foot, which on the first evaluation has no earlier
// frame to come from and is therefore skipped.
void PrepareFootGoal(bool left, const AvatarConstant& avatar, const AvatarEvalInput& input,
                     AvatarMemory& memory, AvatarEvalWorkspace& workspace, AvatarEvalOutput& output) {
    HumanGoal& goal = output.m_HumanPose2->m_GoalArray[left ? 0 : 1];
    xform& stored = left ? memory.m_LeftFootX : memory.m_RightFootX;
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;
    const float dt = input.m_DeltaTime;
    // Without time passing a planted foot stays where it was; the speeds would divide by zero.
    if (input.m_StabilizeFeet && !memory.m_FirstEval) {
        if (dt > 0.0f) {
            const xform& preview = workspace.m_AvatarPreviewX;
            // The root's speed is how far the preview transform lies from the current one, over
            // the frame time: 0.03 units in 0.02 seconds is 1.5, above the fast threshold.
            const float rootT = Float4Length(Float4Sub(preview.t, memory.m_AvatarX.t)) / dt;
            const float rootQ = Float4Length(RotationVector(
                                    QuatNormalize(QuatMul(QuatConj(memory.m_AvatarX.q), preview.q)))) /
                                dt;
            StabiliseFoot(stored, goal, rootT, rootQ,
                          left ? workspace.m_LeftFootSpeedT : workspace.m_RightFootSpeedT,
                          left ? workspace.m_LeftFootSpeedQ : workspace.m_RightFootSpeedQ, dt);
        }
        goal.m_X = stored;
    }
    const Human& human = *avatar.m_Human;
    // Feet are spread along the goal's own z axis, left towards minus and right towards plus. The
    // offset is turned by the goal's rotation and its y dropped, so a tilted foot is not shifted
    // along y; the avatar's scale is applied last.
    const float4 spacing{0.0f, 0.0f, (left ? -1.0f : 1.0f) * human.m_Scale * human.m_FeetSpacing, 0.0f};
    float4 w = QuatRotate(goal.m_X.q, spacing);
    w.y = 0.0f;
    goal.m_X.t = Float4MulAdd(goal.m_X.t, memory.m_AvatarX.s, w);
}

void SolveHumanIK(const AvatarConstant& avatar, const AvatarEvalInput&, AvatarEvalOutput& output,
                  AvatarMemory& memory, AvatarEvalWorkspace& workspace,
                  const ControllerConstant* controller) {
    if (!CanRetarget(avatar, output, workspace, controller))
        return;
    const Human& human = *avatar.m_Human;
    HumanPose& pose = *output.m_HumanPose2;
    // The root must be in place before the global pose is computed, since the nodes below it build
    // on it.
    workspace.m_BodyPoseA->m_X[0] = pose.m_RootX;
    if (IKNeeded(pose)) {
        SkeletonPoseComputeGlobal(*human.m_Skeleton, *workspace.m_BodyPoseA, *workspace.m_BodyPoseB);
        HumanIK(human, pose, *workspace.m_BodyPoseA, *workspace.m_BodyPoseB, *workspace.m_BodyPoseC);
    }
    // Remembered even when no solving was needed, because PrepareFootGoal starts from these
    // transforms on the next evaluation.
    memory.m_LeftFootX = pose.m_GoalArray[0].m_X;
    memory.m_RightFootX = pose.m_GoalArray[1].m_X;
    // Cleared only after the solver has read them, so this frame's weights do not call for solving
    // again.
    ClearIKWeights(pose);
}

void HumanSkeletonPoseToOutput(const AvatarConstant& avatar, const AvatarEvalInput&, AvatarEvalOutput& output,
                               const AvatarMemory& memory, AvatarEvalWorkspace& workspace) {
    if (!AvatarIsHuman(avatar) || output.m_SkeletonPose == nullptr || workspace.m_BodyPoseA == nullptr ||
        workspace.m_BodyPoseB == nullptr || workspace.m_BodyPoseC == nullptr ||
        avatar.m_AvatarSkeleton.IsNull() || avatar.m_AvatarSkeletonPose.IsNull() ||
        avatar.m_HumanSkeletonIndexArray.size == 0)
        return;
    const Human& human = *avatar.m_Human;
    const Skeleton& humanSkeleton = *human.m_Skeleton;
    const Skeleton& avatarSkeleton = *avatar.m_AvatarSkeleton;
    SkeletonPose& body = *workspace.m_BodyPoseB;
    SkeletonPose& out = *output.m_SkeletonPose;
    // Twist is distributed on a copy, which leaves m_BodyPoseA as the solver left it.
    SkeletonPoseCopy(*workspace.m_BodyPoseA, body);
    HumanTwistDistribution(human, body, *workspace.m_BodyPoseC);
    // The avatar's own pose goes in first, so nodes without a human counterpart keep its values;
    // node 0 then takes the avatar's current transform.
    SkeletonPoseCopy(*avatar.m_AvatarSkeletonPose, out);
    out.m_X[0] = memory.m_AvatarX;
    const OffsetArray<int32_t>& indices = avatar.m_HumanSkeletonIndexArray;
    // The avatar node matching the human's root. Without one, the output stays the avatar's own
    // pose placed at the avatar transform.
    const int32_t k = indices[0];
    if (k < 0)
        return;
    // The hips are re-expressed below the avatar node that carries the human's root.
    const bool hasHips = humanSkeleton.m_NodeCount > 1;
    // Order matters from here on. The chain from node k up to the root becomes global, and the
    // hips become global under the human's old root, before that root is replaced.
    SkeletonPoseComputeGlobal(avatarSkeleton, out, out, k, 0);
    if (hasHips)
        SkeletonPoseComputeGlobal(humanSkeleton, body, body, 1, 1);
    // With node k's global transform as their new parent, the hips keep their place when made
    // local again. Along one axis, an old root at 1 and hips 2 above it put them at 3; under a
    // node at 2.5 their local offset becomes 0.5.
    body.m_X[0] = out.m_X[static_cast<uint32_t>(k)];
    SkeletonPoseComputeLocal(avatarSkeleton, out, out, k, 0);
    if (hasHips)
        SkeletonPoseComputeLocal(humanSkeleton, body, body, 1, 1);
    // The root now takes node k's local transform, so the copy below writes back to node k the
    // value it already has. Doing this earlier would spoil the hips' conversion, which needs the
    // global one.
    body.m_X[0] = out.m_X[static_cast<uint32_t>(k)];
    const uint32_t count = std::min(humanSkeleton.m_NodeCount, indices.size);
    // Human nodes mapped to -1 or beyond the output pose are skipped.
    for (uint32_t i = 0; i < count; ++i)
        if (indices[i] >= 0 && static_cast<uint32_t>(indices[i]) < out.m_X.size)
            out.m_X[static_cast<uint32_t>(indices[i])] = body.m_X[i];
}

// An avatar that is not human or has no skeleton nodes passes, as there is nothing to map.
// Otherwise both index arrays must match their skeleton's node count and stay in the other's
// range, the human's root must have an avatar node, and the avatar's pose must cover every avatar
// node.
bool HumanSkeletonIndicesMatch(const AvatarConstant& avatar) {
    if (!AvatarIsHuman(avatar) || avatar.m_AvatarSkeleton.IsNull() ||
        avatar.m_AvatarSkeleton->m_NodeCount == 0)
        return true;
    const uint32_t humanNodes = avatar.m_Human->m_Skeleton->m_NodeCount;
    const uint32_t avatarNodes = avatar.m_AvatarSkeleton->m_NodeCount;
    const OffsetArray<int32_t>& indices = avatar.m_HumanSkeletonIndexArray;
    const OffsetArray<int32_t>& reverse = avatar.m_HumanSkeletonReverseIndexArray;
    return !indices.data.IsNull() && indices.size == humanNodes && indices[0] >= 0 &&
           EntriesWithin(indices, avatarNodes) && !reverse.data.IsNull() && reverse.size == avatarNodes &&
           EntriesWithin(reverse, humanNodes) && !avatar.m_AvatarSkeletonPose.IsNull() &&
           avatar.m_AvatarSkeletonPose->m_X.size >= avatarNodes;
}

} // namespace Orvex
