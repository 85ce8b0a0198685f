// Runtime/Animation/AvatarConstant.cpp
#include "Runtime/Animation/AvatarConstant.h"

#include "Runtime/Animation/Runtime/RecordAllocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"

namespace Orvex {

namespace {

// A missing skeleton counts as zero nodes, which makes every index into it except -1 out of range.
uint32_t NodeCountOf(const OffsetPtr<Skeleton>& skeleton) {
    return skeleton.IsNull() ? 0 : skeleton->m_NodeCount;
}

// Clears every entry outside -1 .. count - 1; true when one was.
template <class Indices>
bool ClearIndicesBeyond(Indices& indices, size_t size, int64_t count) {
    // With a count of 5, entry 4 stays while 5 and -2 become -1; with a count of 0 only -1
    // survives. The count is 64 bits wide so that a large unsigned length does not turn negative
    // in the comparison.
    bool cleared = false;
    for (size_t i = 0; i < size; ++i) {
        if (indices[i] < -1 || indices[i] >= count) {
            indices[i] = -1;
            cleared = true;
        }
    }
    return cleared;
}

template <class T>
bool ClearArrayBeyond(OffsetArray<T>& indices, int64_t count) {
    // An array without data is treated as empty whatever its stored size says, so the null pointer
    // is never indexed.
    return ClearIndicesBeyond(indices, indices.data.IsNull() ? 0 : indices.size, count);
}

// Parents must precede their children and axes must exist; a node breaking either loses the link.
bool CheckSkeleton(Skeleton& skeleton) {
    Node* nodes = skeleton.m_Node.Get();
    bool cleared = false;
    for (uint32_t i = 0; nodes != nullptr && i < skeleton.m_NodeCount; ++i) {
        const int64_t axesCount = skeleton.m_AxesArray.data.IsNull() ? 0 : skeleton.m_AxesArray.size;
        // A parent must have a smaller index than its child, so node 3 may name 0, 1 or 2, and
        // node 0 can only be a root. This also rules out cycles, which code that recurses from
        // parent to child, such as CountHierarchyMatches, needs in order to end.
        if (nodes[i].m_ParentId < -1 || nodes[i].m_ParentId >= static_cast<int32_t>(i)) {
            nodes[i].m_ParentId = -1;
            cleared = true;
        }
        if (nodes[i].m_AxesId < -1 || nodes[i].m_AxesId >= axesCount) {
            nodes[i].m_AxesId = -1;
            cleared = true;
        }
    }
    return cleared;
}

// `count` entries mapping the source's nodes to the target's.
bool BuildIndexArray(OffsetArray<int32_t>& indices, const Skeleton& source, const Skeleton& target,
                     kinvar::memory::Allocator& allocator) {
    int32_t* entries = nullptr;
    if (!NewArray(entries, source.m_NodeCount, allocator))
        return false;
    // NewArray can succeed and still leave the pointer null, so this is tested apart from failure;
    // the map is then stored without data.
    if (entries != nullptr)
        SkeletonBuildIndexArray(entries, source, target);
    indices.size = source.m_NodeCount;
    indices.data.Set(entries);
    return true;
}

bool BuildHumanIndexArrays(AvatarConstant& constant, const Skeleton& human, const Skeleton& avatar,
                           kinvar::memory::Allocator& allocator) {
    // The forward map comes first because the reverse one is derived from it. It is already linked
    // into the constant if the second allocation fails, so DestroyAvatarConstant can find and
    // release it.
    if (!BuildIndexArray(constant.m_HumanSkeletonIndexArray, human, avatar, allocator))
        return false;
    int32_t* reverse = nullptr;
    if (!NewArray(reverse, avatar.m_NodeCount, allocator))
        return false;
    if (reverse != nullptr)
        SkeletonBuildReverseIndexArray(reverse, constant.m_HumanSkeletonIndexArray.data.Get(), human, avatar);
    constant.m_HumanSkeletonReverseIndexArray.size = avatar.m_NodeCount;
    constant.m_HumanSkeletonReverseIndexArray.data.Set(reverse);
    return true;
}

bool CheckHuman(Human& human) {
    const int64_t nodes = NodeCountOf(human.m_Skeleton);
    const int64_t colliders = human.m_ColliderArray.data.IsNull() ? 0 : human.m_ColliderArray.size;
    bool cleared = !human.m_Skeleton.IsNull() && CheckSkeleton(*human.m_Skeleton);
    // The results are joined with |= and not ||, so that each check runs even after an earlier one
    // has cleared something.
    cleared |= ClearIndicesBeyond(human.m_HumanBoneIndex, Human::kBoneCount, nodes);
    cleared |= ClearIndicesBeyond(human.m_ColliderIndex, Human::kBoneCount, colliders);
    // Hand bones index the human skeleton's nodes, just as body bones do, and share their bound.
    for (OffsetPtr<Hand>* hand : {&human.m_LeftHand, &human.m_RightHand})
        if (!hand->IsNull())
            cleared |= ClearIndicesBeyond((*hand)->m_HandBoneIndex, Hand::kBoneCount, nodes);
    return cleared;
}

} // namespace

// Each map is bounded by the skeleton it points into, not the one it is indexed by. With 60 avatar
// nodes and 25 human nodes, the forward map may hold up to 59 and the reverse map up to 24.
// Without a human, every reverse entry becomes -1. Only values are checked here;
// Avatar::CheckConsistency looks at the forward map's length.
void AvatarConstant::CheckIndices() {
    const int64_t avatarNodes = NodeCountOf(m_AvatarSkeleton);
    const int64_t humanNodes = m_Human.IsNull() ? 0 : NodeCountOf(m_Human->m_Skeleton);
    bool cleared = false;
    for (OffsetPtr<Skeleton>* skeleton : {&m_AvatarSkeleton, &m_RootMotionSkeleton})
        if (!skeleton->IsNull())
            cleared |= CheckSkeleton(**skeleton);
    if (!m_Human.IsNull())
        cleared |= CheckHuman(*m_Human);
    cleared |= ClearArrayBeyond(m_HumanSkeletonIndexArray, avatarNodes);
    cleared |= ClearArrayBeyond(m_HumanSkeletonReverseIndexArray, humanNodes);
    cleared |= ClearArrayBeyond(m_RootMotionSkeletonIndexArray, avatarNodes);
    // The helper takes its indices by non-const reference, so the address needs a named variable.
    // The single bone index is then checked as an array of one.
    int32_t* rootMotionBone = &m_RootMotionBoneIndex;
    cleared |= ClearIndicesBeyond(rootMotionBone, 1, avatarNodes);
    if (cleared)
        ReportError(__LINE__, "An avatar's index names no node or element of its arrays; it was cleared");
}

// The old name comes before the new one in each call. The renames take effect only for data read
// after this has run.
void RegisterAvatarConstantRenames() {
    RegisterFieldRename("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterFieldRename("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}

bool AvatarIsHuman(const AvatarConstant& constant) {
    return !constant.m_Human.IsNull() && NodeCountOf(constant.m_Human->m_Skeleton) > 0;
}

// Index 0 is a valid bone; only -1 means none.
bool AvatarHasRootMotionBone(const AvatarConstant& constant) {
    return constant.m_RootMotionBoneIndex != -1;
}

AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, kinvar::memory::Allocator& allocator) {
    AvatarConstant* constant = NewRecord<AvatarConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    // The parts are linked by offset and not copied, so they must lie in the same arena as the
    // constant and outlive it.
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(skeletonPose);
    constant->m_DefaultPose.Set(defaultPose);
    constant->m_Human.Set(human);
    constant->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    constant->m_RootMotionBoneIndex = rootMotionBoneIndex;
    constant->m_RootMotionBoneX = rootMotionBoneX;
    const Skeleton* humanSkeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    bool built = true;
    // A human takes precedence: even one without a skeleton keeps the root-motion map from being
    // built, whatever the bone index is.
    if (human != nullptr) {
        if (humanSkeleton != nullptr && skeleton != nullptr)
            built = BuildHumanIndexArrays(*constant, *humanSkeleton, *skeleton, allocator);
    } else if (rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr && skeleton != nullptr) {
        built = BuildIndexArray(constant->m_RootMotionSkeletonIndexArray, *rootMotionSkeleton, *skeleton, allocator);
    }
    if (!built) {
        // This releases the constant and any map already made, but leaves the caller's parts
        // alone.
        DestroyAvatarConstant(constant, allocator);
        return nullptr;
    }
    return constant;
}

// Frees just what CreateAvatarConstant allocated: the three maps and the constant. The skeletons,
// poses and human stay with whoever made them.
void DestroyAvatarConstant(AvatarConstant* constant, kinvar::memory::Allocator& allocator) {
    if (constant == nullptr)
        return;
    // The constant has to go last, because the offset pointers to the maps are stored inside it.
    allocator.Deallocate(constant->m_HumanSkeletonIndexArray.data.Get());
    allocator.Deallocate(constant->m_HumanSkeletonReverseIndexArray.data.Get());
    allocator.Deallocate(constant->m_RootMotionSkeletonIndexArray.data.Get());
    allocator.Deallocate(constant);
}

} // namespace Orvex
