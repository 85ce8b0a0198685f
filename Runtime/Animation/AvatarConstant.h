// Runtime/Animation/AvatarConstant.h
#pragma once
// A character rig as the animator runtime reads it: the avatar skeleton with its pose and default
// pose, the node name IDs, an optional human description with the maps between its skeleton and
// the avatar's, and a root-motion skeleton. It lives in its avatar's chained allocator, linked by
// offset pointers, so its layout is the relocatable blob's and it is used in place.
#include "Runtime/Animation/Runtime/Human.h"

#include <cstdint>

namespace Orvex {

struct alignas(16) AvatarConstant {
    static constexpr int32_t kVersion = 3;

    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    OffsetArray<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    OffsetArray<int32_t> m_HumanSkeletonIndexArray;
    OffsetArray<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    uint32_t m_Padding0[2] = {};
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    OffsetArray<int32_t> m_RootMotionSkeletonIndexArray;
    uint32_t m_Padding1 = 0;

    static const char* GetTypeString() { return "AvatarConstant"; }
    // Missing nested structures are made from the allocator first, so a written constant carries
    // all of them; read arrays take new storage from it. Indices into the avatar's own arrays that
    // name nothing become -1 after reading, with one log line.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator);

private:
    void CheckIndices();
};

static_assert(sizeof(AvatarConstant) == 160);

// The older names of the avatar skeleton and its pose, accepted when reading old data.
void RegisterAvatarConstantRenames();

// A human whose skeleton has nodes.
bool AvatarIsHuman(const AvatarConstant& constant);
bool AvatarHasRootMotionBone(const AvatarConstant& constant);

// An avatar made at run time from its parts (each may be null): a human gets the maps between its
// skeleton and the avatar skeleton both ways, else a root-motion bone gets the map from the
// root-motion skeleton; a map needs both skeletons. Null, with nothing left, when no memory.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, kinvar::memory::Allocator& allocator);
void DestroyAvatarConstant(AvatarConstant* constant, kinvar::memory::Allocator& allocator);

template <class TransferFunction>
void AvatarConstant::Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
    transfer.SetVersion(kVersion);
    TransferOffsetRecord(transfer, m_AvatarSkeleton, "m_AvatarSkeleton", allocator);
    TransferOffsetRecord(transfer, m_AvatarSkeletonPose, "m_AvatarSkeletonPose", allocator);
    TransferOffsetRecord(transfer, m_DefaultPose, "m_DefaultPose", allocator);
    TransferOffsetArray(transfer, m_SkeletonNameIDArray, "m_SkeletonNameIDArray", allocator);
    TransferOffsetRecord(transfer, m_Human, "m_Human", allocator);
    TransferOffsetArray(transfer, m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray", allocator);
    TransferOffsetArray(transfer, m_HumanSkeletonReverseIndexArray, "m_HumanSkeletonReverseIndexArray", allocator);
    transfer.Transfer(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
    transfer.Transfer(m_RootMotionBoneX, "m_RootMotionBoneX");
    TransferOffsetRecord(transfer, m_RootMotionSkeleton, "m_RootMotionSkeleton", allocator);
    TransferOffsetRecord(transfer, m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose", allocator);
    TransferOffsetArray(transfer, m_RootMotionSkeletonIndexArray, "m_RootMotionSkeletonIndexArray", allocator);
    transfer.Align();
    if constexpr (kIsBinaryReadPass<TransferFunction>)
        CheckIndices();
}

} // namespace Orvex
