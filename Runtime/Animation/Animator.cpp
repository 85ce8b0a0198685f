// Runtime/Animation/Animator.cpp
#include "Runtime/Animation/Animator.h"

#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/HumanBodyNames.h"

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

void Animator::InitializeClass() {
    CreateHumanBodyNames();
    RegisterAvatarConstantRenames();
}

void Animator::CleanupClass() {
    DestroyHumanBodyNames();
}

ORVEX_IMPLEMENT_CLASS(Animator, Animator::kClassID, Behaviour::kClassID, &Animator::InitializeClass, nullptr,
                      &Animator::CleanupClass)

} // namespace Orvex
