// Runtime/Animation/Animator.cpp
#include "Runtime/Animation/Animator.h"

#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/AvatarRootSearch.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/HumanBodyNames.h"
#include "Runtime/Animation/KinvarAnimation.h"
#include "Runtime/Animation/Runtime/AvatarMemory.h"
#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/ObjectModel/GameObject.h"

namespace Orvex {

MemLabelId g_AnimatorRuntimeLabel = kMemAnimation;

Animator::Animator(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_Recorder(label) {}

Animator::~Animator() {
    m_ControllerNode.Clear();
    m_AvatarNode.Clear();
    DestroyAnimatorBoundSet(m_ControllerBindings, m_Allocator);
    DestroyAvatarTransformBinding(m_AvatarBindings, m_Allocator);
    m_BlockAllocator.ReleaseAll();
}

Avatar* Animator::GetAvatar() const {
    return PPtr<Avatar>::Resolve(m_Avatar.GetInstanceID());
}

const SkeletonPose* Animator::GetSkeletonPoseOutput() const {
    if (m_AvatarConstant == nullptr || m_AvatarMemory == nullptr || m_AvatarOutput == nullptr)
        return nullptr;
    return m_AvatarMemory->m_SkeletonPoseOutputReady ? m_AvatarOutput->m_SkeletonPose : nullptr;
}

Transform* Animator::GetAvatarRoot() const {
    Transform* own = GetGameObject() != nullptr ? GetGameObject()->GetTransformComponent() : nullptr;
    const Avatar* avatar = GetAvatar();
    const AvatarConstant* constant = avatar != nullptr ? avatar->GetAsset() : nullptr;
    if (own == nullptr || constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return own;
    const Skeleton& skeleton = *constant->m_AvatarSkeleton;
    // Name IDs count only when there is one for every node.
    const OffsetArray<uint32_t>& names = constant->m_SkeletonNameIDArray;
    const uint32_t* nameIDs = names.size >= skeleton.m_NodeCount ? names.data.Get() : nullptr;
    Transform* found = FindAvatarRoot(skeleton, nameIDs, *own, m_HasTransformHierarchy);
    return found != nullptr ? found : own;
}

void Animator::InitializeClass() {
    CreateHumanBodyNames();
    BuildCurveNameTable();
    RegisterAvatarConstantRenames();
    InstallAnimationModuleInterface();
}

void Animator::CleanupClass() {
    RemoveAnimationModuleInterface();
    DestroyHumanBodyNames();
}

ORVEX_IMPLEMENT_CLASS(Animator, Animator::kClassID, Behaviour::kClassID, &Animator::InitializeClass, nullptr,
                      &Animator::CleanupClass)

} // namespace Orvex
