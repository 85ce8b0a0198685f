// Runtime/ScriptBindings/Benchmarks/TransformPositionBenchmark.cpp
// A script reading Transform.position at the leaf of a chain of ten transforms, against the
// engine's own world-position walk of the same leaf: once as compiled script code runs the
// property (its zero-filled local, the slot, the self check and the body), and once as the runtime
// invokes the managed property (a script frame and the boxed result).
#include "OrvexEngine/Interop/TransformCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"

#include <benchmark/benchmark.h>

namespace Orvex {
namespace {

constexpr int kChainLength = 10;

struct Chain {
    Transform* leaf;
    EngineObjectLayout* leafWrapper;
    const ManagedMethod* positionProperty;
};

// Each link moved, turned a little about a tilted axis and scaled, so that every level of the walk
// does a full rotation and scale.
Transform* MakeChain() {
    const char* const components[] = {"Transform", nullptr};
    Transform* parent = nullptr;
    for (int level = 0; level < kChainLength; ++level) {
        Transform* link = CreateGameObjectWithComponents("Link", components)->GetTransformComponent();
        link->SetParent(parent, 0x2);
        link->SetLocalTRS(Vector3f(1.0f, 0.5f, -0.25f), Normalize(Quaternionf(0.1f, 0.2f, 0.05f, 0.97f)),
                          Vector3f(1.1f, 0.9f, 1.0f));
        parent = link;
    }
    return parent;
}

// Program entry starts the runtime once; the game objects keep their wrappers by their handles.
const Chain& GetChain() {
    static const Chain chain = [] {
        StartBenchmarkEngine();
        Transform* leaf = MakeChain();
        const ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        return Chain{leaf, reinterpret_cast<EngineObjectLayout*>(GetOrCreateScriptingObject(leaf)),
                     engine->FindClass("OrvexEngine", "Transform")->FindMethod("get_position", 0, 0)};
    }();
    return chain;
}

void BM_EngineGetPositionOfLeaf(benchmark::State& state) {
    Transform* leaf = GetChain().leaf;
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf);
        benchmark::DoNotOptimize(leaf->GetPosition());
    }
}
BENCHMARK(BM_EngineGetPositionOfLeaf);

// The property's own code, as compiled script code runs it.
void BM_ScriptPositionOfLeaf(benchmark::State& state) {
    EngineObjectLayout* leaf = GetChain().leafWrapper;
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Transform::INTERNAL_get_position(OrvexEngine.Vector3&)");
    for (auto _ : state) {
        Vector3Layout position{};
        binding.Get<TransformCalls::INTERNAL_get_position>()(leaf, &position);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_ScriptPositionOfLeaf);

void BM_ScriptPositionPropertyInvokedOfLeaf(benchmark::State& state) {
    const Chain& chain = GetChain();
    for (auto _ : state) {
        ManagedObject* exception = nullptr;
        benchmark::DoNotOptimize(chain.positionProperty->Invoke(chain.leafWrapper, nullptr, &exception));
    }
}
BENCHMARK(BM_ScriptPositionPropertyInvokedOfLeaf);

} // namespace
} // namespace Orvex
