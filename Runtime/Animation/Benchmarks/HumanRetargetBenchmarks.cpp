// Runtime/Animation/Benchmarks/HumanRetargetBenchmarks.cpp
// One humanoid's second pass (retargeting with both feet prepared, the IK with four limb goals
// and a full look-at, and the output into the avatar's skeleton) against the bare conversion of
// the same human pose into the human skeleton's pose.
#include "Runtime/Animation/Runtime/HumanPoseToSkeleton.h"
#include "Runtime/Animation/Runtime/Retargeting.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"
#include "Runtime/Animation/Tests/HumanTestData.h"

#include <benchmark/benchmark.h>

namespace Orvex {
namespace {

HumanPose BenchmarkPose() {
    HumanPose pose;
    pose.m_RootX.t = {0.0f, 1.0f, 0.0f, 0.0f};
    for (size_t m = 0; m < Human::kMuscleCount; ++m)
        pose.m_DoFArray[m] = 0.02f * float(m % 7) - 0.05f;
    const float4 goals[HumanPose::kGoalCount] = {{-0.1f, 0.1f, 0.1f, 0.0f},
                                                 {0.1f, 0.05f, -0.1f, 0.0f},
                                                 {-0.4f, 1.2f, 0.2f, 0.0f},
                                                 {0.4f, 1.3f, 0.25f, 0.0f}};
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g)
        pose.m_GoalArray[g].m_X.t = goals[g];
    return pose;
}

// IK weights are cleared by each pass, so they are set again every frame, as the IK step does.
void SetIKWeights(HumanPose& pose) {
    pose.m_LookAtPosition = {0.5f, 1.8f, 1.0f, 0.0f};
    pose.m_LookAtWeight = {0.5f, 0.5f, 1.0f, 1.0f};
    for (size_t g = 2; g < HumanPose::kGoalCount; ++g) {
        pose.m_GoalArray[g].m_WeightT = 1.0f;
        pose.m_GoalArray[g].m_WeightR = 0.5f;
    }
}

void BM_HumanRetargetAndIK(benchmark::State& state) {
    TestHuman human;
    TestHumanRecords records(human);
    kinvar::memory::ChainedAllocator arena{4096};
    ControllerConstant& controller = *ArenaNew<ControllerConstant>(arena);
    ArenaSetElements(arena, controller.m_LayerArray,
                     {ArenaNew<LayerConstant>(arena), ArenaNew<LayerConstant>(arena)});
    const AvatarConstant& avatar = human.GetAvatar();
    const HumanPose pose = BenchmarkPose();
    records.workspace->m_FeetIK = true;
    records.input->m_DeltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        *records.output->m_HumanPose1 = pose;
        *records.output->m_HumanPose2 = pose;
        RetargetHumanPose(avatar, *records.input, *records.output, *records.memory, *records.workspace,
                          &controller);
        SetIKWeights(*records.output->m_HumanPose2);
        SolveHumanIK(avatar, *records.input, *records.output, *records.memory, *records.workspace,
                     &controller);
        HumanSkeletonPoseToOutput(avatar, *records.input, *records.output, *records.memory,
                                  *records.workspace);
        benchmark::DoNotOptimize(records.output->m_SkeletonPose->m_X[1]);
    }
    arena.ReleaseAll();
}
BENCHMARK(BM_HumanRetargetAndIK);

void BM_BareHumanPoseToSkeletonPose(benchmark::State& state) {
    TestHuman human;
    const HumanPose pose = BenchmarkPose();
    HumanPose output;
    SkeletonPose& local = human.NewPose();
    SkeletonPose& global = human.NewPose();
    for (auto _ : state) {
        HumanPoseToSkeletonPose(human.GetHuman(), pose, nullptr, xform(), output, local, global);
        benchmark::DoNotOptimize(local.m_X[1]);
    }
}
BENCHMARK(BM_BareHumanPoseToSkeletonPose);

} // namespace
} // namespace Orvex
