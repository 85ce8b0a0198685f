// World collision of 10,000 particles falling on a static box (the collision module's batched rays,
// exact and with the voxel plane cache at two ray budgets) against one segment call of the physics
// scene's ray service for each particle's path, the form the batching replaces.
#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Particles/Tests/ParticleTestClasses.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr size_t kParticles = 10000;
constexpr float kStep = 0.02f;

// A static 100 x 1 x 100 box whose top is y = 0.5, in the physics scene the engine's classes set up.
void EnsureFloor() {
    static const bool made = [] {
        RegisterParticleTestClasses(&RegisterEngineClasses);
        static PhysicsManager physics(kMemManager, kCreateObjectDefault);
        SetManagerInContext(kPhysicsManagerSlot, &physics);
        auto* floor = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::string error;
        floor->ProduceAndAttachComponent(Transform::kClassID, error);
        auto* box = static_cast<BoxCollider*>(floor->ProduceAndAttachComponent(BoxCollider::kClassID, error));
        box->SetSize(Vector3f(100, 1, 100));
        floor->Activate();
        box->OnLoaded(0);
        physics.Simulate();
        return true;
    }();
    (void)made;
}

// A 100 x 100 grid 0.6 apart, falling at 5: the paths of those under 0.6 cross the box's top.
void Fill(ParticleBuffer& p) {
    p.SetCount(kParticles);
    for (size_t i = 0; i < kParticles; ++i) {
        p.position[i] = Vector3f(-30.0f + 0.6f * float(i % 100), 0.45f + 0.001f * float(i % 200),
                                 -30.0f + 0.6f * float(i / 100));
        p.velocity[i] = Vector3f(0, -5, 0);
        p.animatedVelocity[i] = Vector3f(0, 0, 0);
        p.startLifetime[i] = 5.0f;
        p.lifetime[i] = 4.0f;
    }
}

void BM_WorldCollisionBatched10000(benchmark::State& state) {
    EnsureFloor();
    CollisionModule module;
    module.SetEnabled(true);
    module.m_Type = 1;
    module.m_Quality = static_cast<int32_t>(state.range(0));
    ParticleSystemSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemRuntimeState runtime;
    ParticleBuffer particles;
    auto keep = [](void*, size_t) {};
    for (auto _ : state) {
        state.PauseTiming();
        Fill(particles);
        runtime.rayBudget = static_cast<int32_t>(state.range(1));
        state.ResumeTiming();
        module.Update(settings, runtime, particles, 0, kStep, keep, nullptr);
        benchmark::DoNotOptimize(particles.position[0]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kParticles));
}
// Quality 0 casts every path as it is; quality 1 casts a budget's window of longer rays and answers
// the rest from the cache.
BENCHMARK(BM_WorldCollisionBatched10000)
    ->ArgNames({"quality", "budget"})
    ->Args({0, 10000})
    ->Args({1, 256})
    ->Args({1, 10000})
    ->Unit(benchmark::kMicrosecond);

void BM_SegmentCallPerParticle10000(benchmark::State& state) {
    EnsureFloor();
    ParticleBuffer particles;
    Fill(particles);
    IRaycast& raycast = *GetIRaycast();
    IRaycast::SegmentHit hit{};
    for (auto _ : state) {
        size_t hits = 0;
        for (size_t i = 0; i < kParticles; ++i) {
            const Vector3f end = particles.position[i];
            const IRaycast::Segment segment{static_cast<int32_t>(i), end - particles.velocity[i] * kStep, end};
            hits += raycast.RaycastSegments({&segment, 1}, {&hit, 1}, 0xFFFFFFFF, true);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kParticles));
}
BENCHMARK(BM_SegmentCallPerParticle10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
