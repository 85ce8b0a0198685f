// Runtime/Animation/AnimatorUpdatePass.h
#pragma once
// One update of a list of animators. The first pass advances state machines and layers on worker
// jobs, then fires clip events and applies root motion on the main thread; the second pass, for
// visible animators only, retargets and solves IK (calling the scripts between IK layers) and
// writes the values into transforms and properties. Each stage is one job group, waited for before
// the main thread goes on; a job touches only its own animator.
#include <cstddef>
#include <vector>

namespace Orvex {

class Animator;

class AnimatorUpdatePass {
public:
    AnimatorUpdatePass(Animator* const* animators, size_t count);

    // secondPassFollows: RunSecondPass comes next with nothing run in between; a quiet update then
    // does the second pass's work here.
    void RunFirstPass(float deltaTime, float unscaledDeltaTime, bool secondPassFollows);
    void RunSecondPass(float deltaTime);

    // The worker jobs; each is handed one animator.
    static void* ControllerUpdateJob(void* animator);
    static void* UpdateAndWriteJob(void* animator);
    static void* RetargetJob(void* animator);
    static void* IKJob(void* animator);
    static void* WriteJob(void* animator);

private:
    using StageJob = void* (*)(void*);
    // One job per animator still bound, submitted as one batch; on the calling thread when no
    // group is free.
    static void RunStage(const std::vector<Animator*>& animators, StageJob function);
    static bool IsQuiet(const std::vector<Animator*>& bound);
    void RunQuietPasses(const std::vector<Animator*>& bound, float deltaTime);
    static void FireAnimationEvents(Animator& animator);
    static void ApplyOnAnimatorMove(Animator& animator);
    static void ApplyBuiltinRootMotion(Animator& animator);
    static void BuildSkeletonPoseOutput(Animator& animator);
    static void FinishWrite(Animator& animator, float deltaTime);
    void SendIKLayers(const std::vector<Animator*>& humans, size_t layerCount);

    std::vector<Animator*> m_Animators;
    // Written and flushed by a quiet first pass already, in list order.
    std::vector<Animator*> m_Finished;
};

} // namespace Orvex
