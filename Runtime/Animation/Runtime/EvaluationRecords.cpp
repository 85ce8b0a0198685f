// Runtime/Animation/Runtime/EvaluationRecords.cpp
#include "Runtime/Animation/Runtime/EvaluationRecords.h"

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/Runtime/RecordAllocation.h"

namespace Orvex {

namespace {

// Stores a new record in `slot`; false when no memory.
template <class T>
bool MakeRecord(T*& slot, kinvar::memory::Allocator& allocator) {
    slot = NewRecord<T>(allocator);
    return slot != nullptr;
}

bool MakePose(SkeletonPose*& slot, const Skeleton& skeleton, kinvar::memory::Allocator& allocator) {
    slot = CreateSkeletonPose(skeleton, allocator);
    return slot != nullptr;
}

// The destroyer frees what a builder made before memory ran out.
template <class T, class Destroy>
T* BuiltOrDestroyed(T* record, bool built, Destroy destroy, kinvar::memory::Allocator& allocator) {
    if (built)
        return record;
    destroy(record, allocator);
    return nullptr;
}

bool HasNodes(const OffsetPtr<Skeleton>& skeleton) {
    return !skeleton.IsNull() && skeleton->m_NodeCount > 0;
}

} // namespace

MotionOutput& MotionOutputInit(MotionOutput& motion) {
    motion = MotionOutput();
    return motion;
}

AvatarMemory* CreateAvatarMemory(const AvatarConstant&, kinvar::memory::Allocator& allocator) {
    AvatarMemory* memory = NewRecord<AvatarMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_PivotWeight = 0.5f;
    memory->m_FirstEval = true;
    return memory;
}

void DestroyAvatarMemory(AvatarMemory* memory, kinvar::memory::Allocator& allocator) {
    allocator.Deallocate(memory);
}

AvatarEvalInput* CreateAvatarEvalInput(const AvatarConstant&, kinvar::memory::Allocator& allocator) {
    return NewRecord<AvatarEvalInput>(allocator);
}

void DestroyAvatarEvalInput(AvatarEvalInput* input, kinvar::memory::Allocator& allocator) {
    if (input == nullptr)
        return;
    allocator.Deallocate(input->m_GotoStateInfos);
    allocator.Deallocate(input);
}

AvatarEvalWorkspace* CreateAvatarEvalWorkspace(const AvatarConstant& constant, kinvar::memory::Allocator& allocator) {
    AvatarEvalWorkspace* workspace = NewRecord<AvatarEvalWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    bool built = true;
    if (AvatarIsHuman(constant)) {
        if (!constant.m_AvatarSkeleton.IsNull()) {
            const Skeleton& skeleton = *constant.m_Human->m_Skeleton;
            built = MakePose(workspace->m_BodyPoseA, skeleton, allocator) &&
                    MakePose(workspace->m_BodyPoseB, skeleton, allocator) &&
                    MakePose(workspace->m_BodyPoseC, skeleton, allocator) &&
                    MakeRecord(workspace->m_ReferencePose, allocator);
        }
    } else if (AvatarHasRootMotionBone(constant) && !constant.m_RootMotionSkeleton.IsNull()) {
        const Skeleton& skeleton = *constant.m_RootMotionSkeleton;
        built = MakePose(workspace->m_RootPoseA, skeleton, allocator) &&
                MakePose(workspace->m_RootPoseB, skeleton, allocator);
    }
    return BuiltOrDestroyed(workspace, built, DestroyAvatarEvalWorkspace, allocator);
}

void DestroyAvatarEvalWorkspace(AvatarEvalWorkspace* workspace, kinvar::memory::Allocator& allocator) {
    if (workspace == nullptr)
        return;
    for (SkeletonPose* pose : {workspace->m_BodyPoseC, workspace->m_BodyPoseB, workspace->m_BodyPoseA,
                               workspace->m_RootPoseB, workspace->m_RootPoseA})
        DestroySkeletonPose(pose, allocator);
    allocator.Deallocate(workspace->m_ReferencePose);
    allocator.Deallocate(workspace);
}

AvatarEvalOutput* CreateAvatarEvalOutput(const AvatarConstant& constant, bool hasTransformHierarchy,
                                         kinvar::memory::Allocator& allocator) {
    AvatarEvalOutput* output = NewRecord<AvatarEvalOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    const bool human = !constant.m_Human.IsNull();
    bool built = true;
    if ((!hasTransformHierarchy || human) && HasNodes(constant.m_AvatarSkeleton))
        built = MakePose(output->m_SkeletonPose, *constant.m_AvatarSkeleton, allocator);
    if (built && (human || AvatarHasRootMotionBone(constant)))
        built = MakeRecord(output->m_Motion, allocator);
    if (built && human)
        built = MakeRecord(output->m_HumanPose1, allocator) && MakeRecord(output->m_HumanPose2, allocator);
    return BuiltOrDestroyed(output, built, DestroyAvatarEvalOutput, allocator);
}

void DestroyAvatarEvalOutput(AvatarEvalOutput* output, kinvar::memory::Allocator& allocator) {
    if (output == nullptr)
        return;
    ValueArrayDestroy(output->m_Values, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    allocator.Deallocate(output->m_Motion);
    allocator.Deallocate(output->m_HumanPose2);
    allocator.Deallocate(output->m_HumanPose1);
    allocator.Deallocate(output);
}

} // namespace Orvex
