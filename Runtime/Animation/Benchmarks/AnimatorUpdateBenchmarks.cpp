// Runtime/Animation/Benchmarks/AnimatorUpdateBenchmarks.cpp
// One frame of 50, 100 and 400 generic animators, each playing a two-layer controller on a chain of
// 30 bones, with no workers and with 3, against a plain loop sampling the same clip for both layers,
// blending and storing the positions into the same transforms; the cost per animator should not grow
// with the crowd.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/ClipSampling.h"
#include "Runtime/Animation/Tests/AnimatorTestScene.h"
#include "Runtime/Animation/Tests/StoredClips.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Times whole frames of a crowd, where the benchmark argument is the number of animators. Crowd
// builds one clip and one controller shared by them, and a separate bone chain for each. The
// animator benchmarks hand the whole crowd to a single UpdateAnimators call per iteration; the
// plain loop builds the same crowd but samples the clip itself and stores into the bones. Items
// are animators, so a constant cost per animator shows as a constant item rate.
constexpr uint32_t kBones = 30;
constexpr int32_t kFrames = 8;
constexpr float kFrame = 1.0f / 60.0f;

// A clip moving every bone of the chain "b0/b1/.../b29" by a dense position curve per axis.
ObjectHandle NewChainClip(const std::vector<uint32_t>& paths) {
    ObjectHandle handle = NewObject(AnimationClip::kClassID);
    auto& clip = static_cast<AnimationClip&>(*handle);
    // Three axes for 30 bones make 90 curves, and 8 frames of them make the 720 values asked for
    // below.
    const uint32_t curves = kBones * 3;
    ReadWith(StoredMuscleClip(16, kFrames * static_cast<int32_t>(curves), -1, {}, kFrames, curves),
             [&](BinaryTransferReader& reader) { clip.TransferRead(reader); });
    ClipMuscleConstant& muscle = *clip.GetRuntimeClip();
    for (size_t i = 0; i < ClipMuscleConstant::kIndexCount; ++i)
        muscle.m_IndexArray[i] = -1;
    // With no streamed curves, the dense ones start at output value 0, which the plain loop relies
    // on when it reads bone b from value b * 3.
    muscle.m_Clip->m_StreamedClip.curveCount = 0;
    // The stored bindings are replaced by one position per bone, in chain order. Order matters, as
    // each binding takes the next three curves: bone 4 gets curves 12 to 14.
    clip.m_ClipBindingConstant.genericBindings.clear();
    for (uint32_t path : paths)
        clip.m_ClipBindingConstant.genericBindings.push_back(TransformCurve(path, kTransformPosition));
    return handle;
}

struct Crowd {
    Crowd(AnimatorScene& scene, uint32_t animatorCount) {
        EnsureAnimationTestClasses();
        std::string path;
        for (uint32_t b = 0; b < kBones; ++b) {
            // The path grows along the chain, "b0", then "b0/b1", then "b0/b1/b2", and is hashed
            // at each step, so paths[b] stands for the full path from below the root and not for
            // the bone's name.
            path += (b == 0 ? "" : "/") + std::string("b") + std::to_string(b);
            paths.push_back(ComputeAnimationCRC32(path.c_str()));
        }
        clip = NewChainClip(paths);
        AnimationClip* played = &static_cast<AnimationClip&>(*clip);
        // The clip is passed twice, once for each layer; the plain loop samples it twice to match.
        controller = std::make_unique<AnimatorTestController>(std::vector<uint32_t>{0, 0}, 0.0f, 0,
                                                              std::vector<AnimationClip*>{played, played});
        for (uint32_t a = 0; a < animatorCount; ++a) {
            GameObject* root = NewActiveGameObject("Walker");
            roots.push_back(root);
            Transform* parent = root->GetTransformComponent();
            for (uint32_t b = 0; b < kBones; ++b) {
                GameObject* bone = NewActiveGameObject(("b" + std::to_string(b)).c_str());
                bone->GetTransformComponent()->SetParent(parent);
                parent = bone->GetTransformComponent();
                // Bones of all animators lie in one flat list, so bone b of animator a is at a *
                // kBones + b: bone 5 of animator 2 is entry 65.
                bones.push_back(parent);
            }
            animators.push_back(&scene.AddAnimator(*controller, {}, root));
        }
    }
    // The roots are destroyed in the body, before any member goes. Members then go in reverse
    // order of declaration, so the controller is gone before the clip it plays.
    ~Crowd() {
        for (GameObject* root : roots)
            DestroyGameObject(root);
    }

    std::vector<uint32_t> paths;
    ObjectHandle clip;
    std::unique_ptr<AnimatorTestController> controller;
    std::vector<GameObject*> roots;
    std::vector<Transform*> bones;
    std::vector<Animator*> animators;
};

void UpdateAnimators(benchmark::State& state, int32_t workers) {
    if (workers > 0)
        StartJobScheduler(workers);
    {
        // The inner scope ends the crowd and then the scene before StopJobScheduler runs, so their
        // teardown still has the scheduler it was started with.
        AnimatorScene scene;
        Crowd crowd(scene, static_cast<uint32_t>(state.range(0)));
        for (auto _ : state)
            Animator::UpdateAnimators(crowd.animators.data(), crowd.animators.size(), kFrame, true, true, kFrame);
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    StopJobScheduler();
}

void BM_AnimatorUpdateNoWorkers(benchmark::State& state) {
    UpdateAnimators(state, 0);
}
// Wall time is measured because work done on other threads would not show in the calling thread's
// CPU time; the variants without workers use it too, to stay comparable.
BENCHMARK(BM_AnimatorUpdateNoWorkers)->Arg(50)->Arg(100)->Arg(400)->UseRealTime();

void BM_AnimatorUpdateThreeWorkers(benchmark::State& state) {
    UpdateAnimators(state, 3);
}
BENCHMARK(BM_AnimatorUpdateThreeWorkers)->Arg(50)->Arg(100)->Arg(400)->UseRealTime();

void BM_PlainClipSamplingLoop(benchmark::State& state) {
    // The scene is needed to build the crowd; its animators are never updated here, and just the
    // roots, bones and clip are used.
    AnimatorScene scene;
    const auto animators = static_cast<uint32_t>(state.range(0));
    Crowd crowd(scene, animators);
    const Clip& clip = *static_cast<AnimationClip&>(*crowd.clip).GetRuntimeClip()->m_Clip;
    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    const uint32_t curves = kBones * 3;
    // One memory and one output per layer, reused for each animator in turn, so the outputs must
    // be consumed before the next animator is sampled.
    ClipMemory* memory[2] = {ClipMemoryCreate(clip, curves, allocator), ClipMemoryCreate(clip, curves, allocator)};
    ClipOutput* output[2] = {ClipOutputCreate(curves, allocator), ClipOutputCreate(curves, allocator)};
    std::vector<float> times(animators, 0.0f);
    for (auto _ : state) {
        for (uint32_t a = 0; a < animators; ++a) {
            times[a] += kFrame;
            for (int layer = 0; layer < 2; ++layer)
                ClipEvaluate(clip, times[a], *memory[layer], *output[layer]);
            const float* base = output[0]->values;
            const float* over = output[1]->values;
            for (uint32_t b = 0; b < kBones; ++b) {
                // Bone b's x, y and z are three neighbouring values. The blend is p + (q - p) *
                // weight, so with p = 2, q = 5 and weight 1 the result is 5, the second layer's
                // value.
                const float* p = base + b * 3;
                const float* q = over + b * 3;
                const float weight = 1.0f;  // the second layer overrides at full weight
                crowd.bones[a * kBones + b]->StoreLocalPositionPending(
                    Vector3f(p[0] + (q[0] - p[0]) * weight, p[1] + (q[1] - p[1]) * weight, p[2] + (q[2] - p[2]) * weight));
            }
            // Sent once per animator from its root, after its 30 pending stores, rather than once
            // per bone.
            crowd.roots[a]->GetTransformComponent()->SendPendingTransformChanged();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (int layer = 0; layer < 2; ++layer) {
        ClipOutputDestroy(output[layer], allocator);
        ClipMemoryDestroy(memory[layer], allocator);
    }
}
BENCHMARK(BM_PlainClipSamplingLoop)->Arg(50)->Arg(100)->Arg(400)->UseRealTime();

} // namespace
} // namespace Orvex
