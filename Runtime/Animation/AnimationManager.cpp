// Runtime/Animation/AnimationManager.cpp
#include "Runtime/Animation/AnimationManager.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"

#include <new>

namespace Orvex {

namespace {

// Owns the single manager and connects it to the player loop, whose two legacy-animation slots
// both call one function that does nothing while no manager exists. Each update drains a list
// through a temporary head, so components can be relinked while they are being updated.
AnimationManager* g_Manager = nullptr;

void UpdateLegacyAnimation() {
    if (g_Manager != nullptr)
        g_Manager->Update();
}

} // namespace

AnimationManager::AnimationManager() {
    m_List.MakeEmptyHead();
    m_FixedList.MakeEmptyHead();
}

AnimationManager::~AnimationManager() {
    m_List.UnlinkAll();
    m_FixedList.UnlinkAll();
    m_List.previous = m_List.next = nullptr;
    m_FixedList.previous = m_FixedList.next = nullptr;
}

void AnimationManager::Update() {
    TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return;
    const double now = time->GetCurTime();
    BehaviourListNode& home = GetList(time->IsUsingFixedTimeStep());
    BehaviourListNode snapshot;
    snapshot.MakeEmptyHead();
    // Moving the nodes out first bounds the pass: a component that joins during an update lands in
    // the home list and waits for the next pass, so the loop ends.
    snapshot.AppendAllFrom(home);
    while (!snapshot.IsEmptyHead()) {
        BehaviourListNode& node = *snapshot.next;
        home.Append(node);
        static_cast<Animation*>(node.owner)->UpdateAnimation(now);
    }
    snapshot.previous = snapshot.next = nullptr;
}

AnimationManager* GetAnimationManager() {
    return g_Manager;
}

void InitializeAnimationManager() {
    if (g_Manager != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(AnimationManager), 16, kMemAnimation, kAllocateOptionNone, __FILE__,
                                     __LINE__);
    // Without memory no hook is installed, and a later call may try again.
    if (memory == nullptr)
        return;
    g_Manager = new (memory) AnimationManager();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.legacyAnimationFixedUpdate = &UpdateLegacyAnimation;
    hooks.legacyAnimationUpdate = &UpdateLegacyAnimation;
    InitializeAnimationStateNetworkProvider();
}

void CleanupAnimationManager() {
    if (g_Manager == nullptr)
        return;
    // The manager was built in labelled memory by placement new, so it is destroyed by hand and
    // freed under the same label.
    g_Manager->~AnimationManager();
    FreeWithLabel(g_Manager, kMemAnimation);
    // The loop hooks stay installed and rely on this null to do nothing.
    g_Manager = nullptr;
    CleanupAnimationStateNetworkProvider();
}

} // namespace Orvex
