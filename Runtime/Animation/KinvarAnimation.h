// Runtime/Animation/KinvarAnimation.h
#pragma once
// The animator module's answer to what skinned meshes ask of it: a mesh whose bones are nodes of an
// avatar skeleton rather than transforms maps its bones to those nodes once, then turns the
// animator's skeleton pose into skinning matrices on demand or in jobs. One exists per process.
#include "Runtime/Core/Utilities/IAnimation.h"

#include <cstdint>

namespace Orvex {

class Transform;
struct AvatarConstant;
struct Skeleton;
struct SkeletonPose;

class KinvarAnimation final : public IAnimation {
public:
    // Skin indices are 16 bits and 0xFFFF stands for "not found", so larger skeletons are refused.
    static constexpr uint32_t kMaxSkinnedNodeCount = 0xFFFF;

    const void* GetPoseSource(Object& animator) override;
    bool GetBoneWorldMatrices(Object& animator, const int16_t* remap, int32_t count, Matrix4x4f* output) override;
    BoneMatrixJobFunction GetBoneMatrixJobFunction() override { return &SkinMatricesJob; }
    bool BindBoneHashes(Object& animator, const uint32_t* hashes, int32_t count, int16_t* output) override;

    // The pieces the operations above run on an animator's avatar.
    // Stops after the first hash the skeleton lacks; false, with the avatar error, then.
    static bool MapBonesToSkeleton(const Skeleton& skeleton, const uint32_t* hashes, int32_t count, int16_t* output,
                                   const char* avatarName, int32_t avatarInstanceID);
    // The global pose's node matrices; an index outside the pose gives the identity.
    static void PoseMatrices(const SkeletonPose& pose, const int16_t* nodes, int32_t count, Matrix4x4f* output);
    // The avatar's default pose with its root placed at the transform, made global.
    static bool DefaultPoseMatrices(const AvatarConstant& constant, const Transform& placement, const int16_t* nodes,
                                    int32_t count, Matrix4x4f* output);
    // One BoneMatrixJob: the nodes' matrices, then root × (matrix × bind pose).
    static void* SkinMatricesJob(void* job);
};

// The animator class's start-up installs the one module interface; its clean-up removes and frees it.
void InstallAnimationModuleInterface();
void RemoveAnimationModuleInterface();

} // namespace Orvex
