// Runtime/Animation/Tests/AnimatorConcurrencyTests.cpp
#include "Runtime/Animation/Animator.h"

#include "Runtime/Animation/Runtime/AvatarMemory.h"
#include "Runtime/Animation/Tests/AnimatorTestScene.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// Runs 24 animators that share one controller for three frames with the job scheduler started, and
// checks that each advances a state machine record of its own. Machine reads an animator's first
// state machine.
const StateMachineMemory& Machine(const Animator& animator) {
    return *animator.GetAvatarMemory()->m_ControllerMemory->m_StateMachineMemory.Get()[0];
}

TEST(AnimatorConcurrency, ManyAnimatorsUpdateOnWorkersEachOnItsOwnRecords) {
    StartJobScheduler();
    {
        // The inner block ends the scene and the controller before the scheduler stops.
        AnimatorScene scene;
        AnimatorTestController controller;
        std::vector<Animator*> animators;
        for (int i = 0; i < 24; ++i) {
            GameObject* walker = NewActiveGameObject("Walker");
            walker->GetTransformComponent()->SetParent(scene.Hero().GetTransformComponent());
            auto* animator = static_cast<Animator*>(NewObject(Animator::kClassID).release());
            animator->SetController(PPtr<RuntimeAnimatorController>(controller.Get().GetInstanceID()));
            walker->AttachComponent(*animator);
            animator->OnLoaded(0);
            animators.push_back(animator);
        }
        // Only even indices are triggered, so neighbours must end in different states: animator 4
        // in state 1, animator 5 still in state 0. A record shared or mixed up between workers
        // would break the pattern.
        for (size_t i = 0; i < animators.size(); i += 2)
            animators[i]->SetTrigger(Animator::StringToHash("Jump"));
        for (int frame = 0; frame < 3; ++frame)
            scene.RunFrame();
        for (size_t i = 0; i < animators.size(); ++i) {
            EXPECT_EQ(Machine(*animators[i]).m_CurrentStateIndex, i % 2 == 0 ? 1u : 0u) << i;
            EXPECT_GT(Machine(*animators[i]).m_CurrentStatePreviousTime, 0.0f) << i;
        }
    }
    StopJobScheduler();
}

} // namespace
} // namespace Orvex
