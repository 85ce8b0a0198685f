// Runtime/Animation/AnimatorManager.cpp
#include "Runtime/Animation/AnimatorManager.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"

#include <cmath>
#include <new>

namespace Orvex {

namespace {

// Four plain functions in the player loop slots reach the one manager through this pointer, and
// each starts one pass over one of its two lists. A pass checks that there are animators and that
// time has moved, then hands the whole list to Animator::UpdateAnimators with the matching time
// step. Each listed animator stores its own index, so leaving a list needs no search; list and
// stored index must therefore change together. Initialization creates the manager and fills the
// slots, and clean-up undoes both.
AnimatorManager* g_Manager = nullptr;

using SetListIndex = void (Animator::*)(int32_t);

// The last entry moves into the freed slot and learns its new index.
void RemoveAt(std::vector<Animator*>& list, Animator& animator, int32_t index, SetListIndex setIndex) {
    Animator* last = list.back();
    // With A, B, C listed, removing A at index 0 puts C in slot 0, gives C index 0 and drops the
    // old tail, leaving C, B. When the animator is itself the last entry it is first given its own
    // index again, so the -1 must be stored last.
    list[static_cast<size_t>(index)] = last;
    (last->*setIndex)(index);
    list.pop_back();
    (animator.*setIndex)(-1);
}

void FixedSecondPassHook() {
    if (g_Manager != nullptr)
        g_Manager->FixedUpdateSecondPass();
}

void SecondPassHook() {
    if (g_Manager != nullptr)
        g_Manager->UpdateSecondPass();
}

void FirstPassHook() {
    if (g_Manager != nullptr)
        g_Manager->UpdateFirstPass();
}

void FixedFirstPassHook() {
    if (g_Manager != nullptr)
        g_Manager->FixedUpdateFirstPass();
}

} // namespace

bool AnimatorManager::AddAnimator(Animator& animator) {
    const GameObject* gameObject = animator.GetGameObject();
    if (!animator.GetEnabled() || gameObject == nullptr || !gameObject->IsActive() || !animator.HasController())
        return false;
    // The mode is read only on joining. An animator whose mode changes later stays in its old list
    // until it is removed and added again.
    const bool fixed = animator.GetUpdateMode() == kUpdateAnimatePhysics;
    // The index is the size before the push, which is the slot push_back then fills. The animator
    // is expected to be in neither list yet.
    std::vector<Animator*>& list = fixed ? m_FixedUpdateList : m_UpdateList;
    (animator.*(fixed ? &Animator::SetFixedUpdateListIndex : &Animator::SetUpdateListIndex))(
        static_cast<int32_t>(list.size()));
    list.push_back(&animator);
    return true;
}

void AnimatorManager::RemoveAnimator(Animator& animator) {
    // The stored indices decide here, not the update mode, so removal still finds the right list
    // after the mode has changed. With both at -1 nothing happens.
    if (const int32_t index = animator.GetUpdateListIndex(); index != -1)
        RemoveAt(m_UpdateList, animator, index, &Animator::SetUpdateListIndex);
    if (const int32_t index = animator.GetFixedUpdateListIndex(); index != -1)
        RemoveAt(m_FixedUpdateList, animator, index, &Animator::SetFixedUpdateListIndex);
}

void AnimatorManager::RunFixedPass(bool firstPass) {
    const TimeManager* time = GetTimeManager();
    // A zero step skips the pass altogether, so animators are not evaluated for it.
    if (m_FixedUpdateList.empty() || time == nullptr || time->GetFixedDeltaTime() == 0.0f)
        return;
    // The pass copies the list before it calls any script.
    Animator::UpdateAnimators(m_FixedUpdateList.data(), m_FixedUpdateList.size(), time->GetFixedDeltaTime(), firstPass,
                              !firstPass, 0.0f);
}

void AnimatorManager::RunFramePass(bool firstPass) {
    const TimeManager* time = GetTimeManager();
    if (m_UpdateList.empty() || time == nullptr || !ShouldUpdate())
        return;
    // Exactly one of the two pass flags is true in each call. The unscaled time goes along because
    // the scaled one is 0 in a paused frame.
    Animator::UpdateAnimators(m_UpdateList.data(), m_UpdateList.size(), time->GetDeltaTime(), firstPass, !firstPass,
                              time->GetUnscaledDeltaTime());
}

void AnimatorManager::FixedUpdateFirstPass() {
    RunFixedPass(true);
}

void AnimatorManager::FixedUpdateSecondPass() {
    RunFixedPass(false);
}

void AnimatorManager::UpdateFirstPass() {
    RunFramePass(true);
}

void AnimatorManager::UpdateSecondPass() {
    RunFramePass(false);
}

bool AnimatorManager::ShouldUpdate() {
    const TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return false;
    if (time->GetDeltaTime() > 0.0f)
        return true;
    // With a time scale of 0, a delta of 0 and 0.016 s of real time this is true; with a scale of
    // 1 and a delta of 0 it is false. The tolerance lets a scale that is only nearly zero count as
    // paused.
    return std::fabs(time->GetTimeScale()) < 1e-6f && time->GetUnscaledDeltaTime() > 0.0f;
}

bool AnimatorManager::IsWorldPlaying() {
    return IsAnimationWorldPlaying();
}

float AnimatorManager::GetFrameDeltaTime() {
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

AnimatorManager* GetAnimatorManager() {
    return g_Manager;
}

void InitializeAnimatorManager() {
    if (g_Manager != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(AnimatorManager), alignof(AnimatorManager), kMemAnimation,
                                     kAllocateOptionNone, __FILE__, __LINE__);
    // Without memory the slots stay unfilled and GetAnimatorManager keeps answering null.
    if (memory == nullptr)
        return;
    g_Manager = new (memory) AnimatorManager();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.animatorFixedSecondPass = &FixedSecondPassHook;
    hooks.animatorSecondPass = &SecondPassHook;
    hooks.animatorFirstPass = &FirstPassHook;
    hooks.animatorFixedFirstPass = &FixedFirstPassHook;
}

void CleanupAnimatorManager() {
    if (g_Manager == nullptr)
        return;
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.animatorFixedSecondPass = nullptr;
    hooks.animatorSecondPass = nullptr;
    hooks.animatorFirstPass = nullptr;
    hooks.animatorFixedFirstPass = nullptr;
    // The animators outlive the lists. An index left in one would make a later RemoveAnimator
    // write to a slot that a new manager's list does not have.
    for (Animator* animator : g_Manager->GetUpdateList())
        animator->SetUpdateListIndex(-1);
    for (Animator* animator : g_Manager->GetFixedUpdateList())
        animator->SetFixedUpdateListIndex(-1);
    // Placement new built the manager in labelled memory, so it is destroyed by hand and then
    // freed under the same label.
    g_Manager->~AnimatorManager();
    FreeWithLabel(g_Manager, kMemAnimation);
    g_Manager = nullptr;
}

} // namespace Orvex
