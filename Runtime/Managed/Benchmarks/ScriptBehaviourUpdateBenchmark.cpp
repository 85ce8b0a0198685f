// Runtime/Managed/Benchmarks/ScriptBehaviourUpdateBenchmark.cpp
// One frame's Update pass over 1,000 script components through the behaviour manager, against
// 1,000 direct C++ virtual calls doing the same work, the native floor of a per-object dispatch.
// Script instances are held by their components' strong handles, not by the stack.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Runtime/Managed/Benchmarks/BenchmarkScriptScene.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

constexpr int kBehaviourCount = 1000;

// Every script's Update counts here, so the pass can prove that it reached them all.
int64_t g_ScriptUpdates = 0;

struct BenchmarkScript : ManagedObject {
    int32_t m_InstanceID;
    void* m_CachedPtr;
    void Update() { ++g_ScriptUpdates; }
};

class NativeBehaviour {
public:
    virtual ~NativeBehaviour() = default;
    virtual void Update() = 0;
};

class CountingBehaviour : public NativeBehaviour {
public:
    // Kept out of line, so the call is not folded into the loop even when the compiler guesses the type.
    __attribute__((noinline)) void Update() override { ++g_ScriptUpdates; }
};

ManagedClass* g_EngineScriptBehaviour = nullptr;
ManagedClass* g_ScriptClass = nullptr;

void DefineEngineImage(ManagedImage& image) {
    g_EngineScriptBehaviour = DefineEngineBehaviourClasses<BenchmarkScript>(image).scriptBehaviour;
}

void DefineScriptImage(ManagedImage& image) {
    g_ScriptClass =
        image.DefineClass<BenchmarkScript>("Benchmark", "Mover", g_EngineScriptBehaviour, kManagedTypePublic);
    DefineManagedMethod<&BenchmarkScript::Update>(*g_ScriptClass, "Update", kManagedMethodPublic,
                                                  GetCoreClass(kCoreVoid)->GetType(), {});
}

// The engine's classes, the scripting manager over the benchmark images and the scene of active
// game objects with one script component each; made once per program.
void EnsureScriptScene() {
    static const bool ready = [] {
        MakeBenchmarkScriptScene("Orvex script component benchmark",
                                 {&DefineEngineImage, &DefineScriptImage, &g_ScriptClass}, kBehaviourCount);
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}

void BM_ScriptBehaviourUpdatePass(benchmark::State& state) {
    EnsureScriptScene();
    BaseBehaviourManager& manager = *GetBehaviourManager();
    const int64_t before = g_ScriptUpdates;
    for (auto _ : state) {
        manager.Update();
        benchmark::ClobberMemory();
    }
    if (g_ScriptUpdates - before != state.iterations() * kBehaviourCount)
        state.SkipWithError("not every script component was updated");
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_ScriptBehaviourUpdatePass);

void BM_NativeVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<NativeBehaviour>> behaviours;
    for (int i = 0; i < kBehaviourCount; ++i)
        behaviours.push_back(std::make_unique<CountingBehaviour>());
    for (auto _ : state) {
        for (const std::unique_ptr<NativeBehaviour>& behaviour : behaviours) {
            NativeBehaviour* target = behaviour.get();
            // Hidden from the optimizer, so the call stays an indirect one.
            benchmark::DoNotOptimize(target);
            target->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_NativeVirtualCalls);

} // namespace
} // namespace Orvex
