// Runtime/Animation/AnimationManager.h
#pragma once
// Drives the playing legacy animation components: one list updated once per frame and one, for
// components that animate physics, updated in each fixed step, both from one player-loop hook.
#include "Runtime/ObjectModel/BehaviourListNode.h"

namespace Orvex {

class AnimationManager {
public:
    AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;
    ~AnimationManager();

    // The hook body: the fixed-step list inside a fixed step, else the per-frame list. Each
    // component goes back to its list before its update, so that updates may join and leave.
    void Update();

    BehaviourListNode& GetList(bool animatePhysics) { return animatePhysics ? m_FixedList : m_List; }

private:
    BehaviourListNode m_List;
    BehaviourListNode m_FixedList;
};

// Null before start-up and after shutdown.
AnimationManager* GetAnimationManager();
// Creates the manager, installs its hook in both legacy-animation slots of the loop and the
// animation-state network provider.
void InitializeAnimationManager();
// Leaves every component unlinked.
void CleanupAnimationManager();

} // namespace Orvex
