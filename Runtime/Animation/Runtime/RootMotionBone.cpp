// Runtime/Animation/Runtime/RootMotionBone.cpp
#include "Runtime/Animation/Runtime/RootMotionBone.h"

#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AvatarConstant.h"

namespace Orvex {

namespace {

// The chain from `node` up to, not including, `stop`, parents first. Nodes without an avatar
// node are skipped: their pose entry stays as it was.
template <class Visit>
void WalkRootChain(const AvatarValueBinding& context, int32_t node, int32_t stop, const Visit& visit) {
    const AvatarConstant& avatar = *context.avatar;
    if (node == -1 || node == stop)
        return;
    // Recursing before the visit is what puts parents first. The parent comes from the root-motion
    // skeleton, while the visitor also gets the avatar's index for the same node.
    WalkRootChain(context, avatar.m_RootMotionSkeleton->m_Node.Get()[node].m_ParentId, stop, visit);
    const int32_t avatarNode = avatar.m_RootMotionSkeletonIndexArray[static_cast<uint32_t>(node)];
    if (avatarNode >= 0 && static_cast<uint32_t>(avatarNode) < context.nodeCount)
        visit(static_cast<uint32_t>(node), static_cast<uint32_t>(avatarNode));
}

// The chain's map and the avatar's rest pose must cover every node the walk reaches.
bool CanWalkRootChain(const AvatarValueBinding& context) {
    // RootBoneValuesToMotionSpace asks this before any walk, because the walk and its visitors
    // dereference these pointers unchecked.
    const AvatarConstant* avatar = context.avatar;
    return avatar != nullptr && !avatar->m_RootMotionSkeleton.IsNull() &&
           !avatar->m_AvatarSkeletonPose.IsNull() && context.nodeValueIndices != nullptr &&
           avatar->m_RootMotionSkeletonIndexArray.size >= avatar->m_RootMotionSkeleton->m_NodeCount &&
           avatar->m_AvatarSkeletonPose->m_X.size >= context.nodeCount;
}

// `a` indexes the chain's pose and `k` the avatar's nodes, so the rest pose and the slots are read
// with `k`. A slot other than -1 must lie inside its value array, as nothing here checks it.
void RootChainFromValues(const AvatarValueBinding& context, const ValueArray& values, SkeletonPose& local,
                         int32_t node, int32_t stop) {
    const AvatarConstant& avatar = *context.avatar;
    const SkeletonPose& rest = *avatar.m_AvatarSkeletonPose;
    WalkRootChain(context, node, stop, [&](uint32_t a, uint32_t k) {
        const SkeletonNodeValueIndices& slots = context.nodeValueIndices[k];
        xform& x = local.m_X[a];
        x.t = slots.positionIndex == -1 ? rest.m_X[k].t
                                        : values.m_PositionValues[uint32_t(slots.positionIndex)];
        x.q = slots.rotationIndex == -1 ? rest.m_X[k].q
                                        : values.m_QuaternionValues[uint32_t(slots.rotationIndex)];
        x.s = slots.scaleIndex == -1 ? rest.m_X[k].s : values.m_ScaleValues[uint32_t(slots.scaleIndex)];
    });
}

void RootChainToValues(const AvatarValueBinding& context, const SkeletonPose& local, ValueArray& values,
                       int32_t node, int32_t stop) {
    WalkRootChain(context, node, stop, [&](uint32_t a, uint32_t k) {
        const SkeletonNodeValueIndices& slots = context.nodeValueIndices[k];
        const xform& x = local.m_X[a];
        if (slots.positionIndex != -1)
            values.m_PositionValues[uint32_t(slots.positionIndex)] = x.t;
        if (slots.rotationIndex != -1)
            values.m_QuaternionValues[uint32_t(slots.rotationIndex)] = x.q;
        if (slots.scaleIndex != -1)
            values.m_ScaleValues[uint32_t(slots.scaleIndex)] = x.s;
    });
}

} // namespace

void RootBoneValuesToMotionSpace(const AvatarValueBinding& context, const xform& motionX, ValueArray& values,
                                 SkeletonPose& local, SkeletonPose& global) {
    if (!CanWalkRootChain(context))
        return;
    const AvatarConstant& avatar = *context.avatar;
    const Skeleton& chain = *avatar.m_RootMotionSkeleton;
    // The bone is taken to be the chain's last node; a chain of one node has nothing under its
    // root and is left alone.
    const int32_t bone = static_cast<int32_t>(chain.m_NodeCount) - 1;
    if (bone < 1 || local.m_X.size < chain.m_NodeCount || global.m_X.size < chain.m_NodeCount)
        return;
    // Stopping at 0 leaves the chain's root out, so its local transform is whatever the pose
    // already holds, which has to be the identity here.
    RootChainFromValues(context, values, local, bone, 0);
    // Records where the bone is before the root moves; this global transform is the one to be
    // kept.
    SkeletonPoseComputeGlobal(chain, local, global);
    local.m_X[0] = motionX;
    // Starts at the bone's predecessor so that the bone's own global entry keeps its earlier value
    // while the nodes above it take in the motion.
    if (avatar.m_RootMotionBoneIndex >= 1)
        SkeletonPoseComputeGlobal(chain, local, global, bone - 1, 0);
    // Node and stop are the same, so one local transform is solved. In a two-node chain without
    // rotation, a bone at x 5 under a motion at x 3 gets local x 2, and 3 + 2 is again 5.
    SkeletonPoseComputeLocal(chain, global, local, bone, bone);
    // Puts the root back to the identity for the next call, which shares this pose and does not
    // load node 0 from values.
    local.m_X[0] = xform();
    RootChainToValues(context, local, values, bone, 0);
}

// The three calls share the two root poses as scratch and must run one after another. They rewrite
// the values in place, so a second run over the same values would take the motion out again.
void RootBoneValuesRelativeToMotion(const AvatarValueBinding& context, const MotionOutput& motion,
                                    ValueArray& values, AvatarEvalWorkspace& workspace) {
    const ControllerEvalWorkspace* controller = workspace.m_ControllerWorkspace;
    if (controller == nullptr || workspace.m_RootPoseA == nullptr || workspace.m_RootPoseB == nullptr)
        return;
    SkeletonPose& local = *workspace.m_RootPoseA;
    SkeletonPose& global = *workspace.m_RootPoseB;
    RootBoneValuesToMotionSpace(context, motion.m_MotionStartX, *controller->m_StartValues, local, global);
    RootBoneValuesToMotionSpace(context, motion.m_MotionStopX, *controller->m_StopValues, local, global);
    RootBoneValuesToMotionSpace(context, motion.m_MotionX, values, local, global);
}

} // namespace Orvex
