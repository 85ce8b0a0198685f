// Runtime/Animation/Runtime/HumanPoseToSkeleton.h
#pragma once
// A human pose made into a pose of one avatar's human skeleton: the root placed, each mapped bone
// turned by its muscles and the hips moved so that the skeleton's centre of mass and body
// orientation land on the pose's root; with those two measurements and the moves of a node
// rotation into and out of its axes frame, which the IK uses too.
#include "Runtime/Animation/Runtime/Human.h"

namespace Orvex {

// The body model's bone indices, in the order of its bone table.
namespace HumanBones {
enum : int32_t {
    kHips,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
};
} // namespace HumanBones

// The skeleton node playing the bone, -1 when unmapped.
int32_t HumanBoneNode(const Human& human, int32_t bone);

// normalize(q × PostQ of the node's axes), and back; a node without axes keeps q.
void ApplyPostQ(float4& out, const Human& human, int32_t node, const float4& q);
void RemovePostQ(float4& out, const Human& human, int32_t node, const float4& q);

// The muscles of unmapped optional bones (neck, chest, shoulders) moved into their neighbours.
void HumanFoldMissingBoneMuscles(const Human& human, HumanPose& pose);
// The local rotation of the bone's node from its muscles; nothing for an unmapped bone.
void HumanBoneMusclesToSkeleton(const Human& human, const HumanPose& pose, SkeletonPose& local, int32_t bone);
// Bones 1-23, then the hands that the human has.
void HumanPoseMusclesToSkeleton(const Human& human, const HumanPose& pose, SkeletonPose& local);

// Measured on a global pose; unmapped bones are left out.
void HumanSegmentCentre(float4& out, const Human& human, const SkeletonPose& global, int32_t bone);
void HumanCenterOfMass(float4& out, const Human& human, const SkeletonPose& global);
// The body's orientation from the legs' and arms' spread and the hips-to-shoulders line, without
// the human's rest root rotation.
void HumanBodyRotation(float4& out, const Human& human, const SkeletonPose& global);

// Pose A's root and hips placement, the goals and muscles of B when given (else A's), all placed by
// X, into output pose C and the local and global poses of the human skeleton.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& poseA, const HumanPose* poseB,
                             const xform& x, HumanPose& poseC, SkeletonPose& local, SkeletonPose& global);

} // namespace Orvex
