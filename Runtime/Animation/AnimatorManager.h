// Runtime/Animation/AnimatorManager.h
#pragma once
// Keeps the active animators in two lists, normal and animate-physics, and runs both update passes
// of each list from the animator slots of the player loop: inside every fixed step around the
// physics steps, and once a frame around the legacy animation update.
#include <cstddef>
#include <vector>

namespace Orvex {

class Animator;

class AnimatorManager {
public:
    // Joins the list of its update mode when enabled, active and given a controller.
    bool AddAnimator(Animator& animator);
    // Leaves whichever list holds it; the last entry takes its slot.
    void RemoveAnimator(Animator& animator);

    void FixedUpdateFirstPass();
    void FixedUpdateSecondPass();
    void UpdateFirstPass();
    void UpdateSecondPass();

    // A frame with time passing, or a paused game whose real time still passes.
    static bool ShouldUpdate();
    static bool IsWorldPlaying();
    // 0 without a time manager.
    static float GetFrameDeltaTime();

    const std::vector<Animator*>& GetUpdateList() const { return m_UpdateList; }
    const std::vector<Animator*>& GetFixedUpdateList() const { return m_FixedUpdateList; }

private:
    void RunFixedPass(bool firstPass);
    void RunFramePass(bool firstPass);

    std::vector<Animator*> m_UpdateList;
    std::vector<Animator*> m_FixedUpdateList;
};

// Null before the animator's class start-up and after its clean-up.
AnimatorManager* GetAnimatorManager();
// Creates the manager and fills the four animator slots of the player loop.
void InitializeAnimatorManager();
// Empties the slots and frees the manager; the animators it listed are left in no list.
void CleanupAnimatorManager();

} // namespace Orvex
