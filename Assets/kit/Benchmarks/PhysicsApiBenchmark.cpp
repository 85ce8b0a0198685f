// Assets/kit/Benchmarks/PhysicsApiBenchmark.cpp
// GetComponent<Rigidbody>() and Physics::Raycast as compiled game code calls them through the typed
// engine API, against the internal calls' native functions called directly, found once: the
// façade's cost is its script frame, the receiver check and the type argument's lookup.
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Interop/ComponentCalls.h"
#include "OrvexEngine/Interop/PhysicsCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"

#include <benchmark/benchmark.h>

#include <limits>

// Named apart, as the kit's benchmarks share unity batches.
namespace Game::PhysicsApiBenchmark {
namespace {

using namespace Orvex;

constexpr Vector3Layout kAbove{0.0f, 5.0f, 0.0f};
constexpr Vector3Layout kDown{0.0f, -1.0f, 0.0f};
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The engine with physics up and one game object with a transform, a body and a unit box below
// the ray; its transform's wrapper is the receiver of the component query.
EngineObjectLayout* SceneTransform() {
    static EngineObjectLayout* const transform = [] {
        StartBenchmarkEngine();
        InitializePhysics();
        auto* physics = new PhysicsManager(kMemManager, kCreateObjectDefault);
        SetManagerInContext(kPhysicsManagerSlot, physics);
        const char* const components[] = {"Transform", "Rigidbody", "BoxCollider", nullptr};
        GameObject* car = CreateGameObjectWithComponents("Car", components);
        physics->Simulate();
        return reinterpret_cast<EngineObjectLayout*>(
            GetOrCreateScriptingObject(car->GetTransformComponent()));
    }();
    return transform;
}

template <typename Call>
Call* NativeFunction(const char* signature) {
    return reinterpret_cast<Call*>(GetManagedInternalCallTable().Lookup(signature));
}

void BM_GetComponentRigidbodyDirect(benchmark::State& state) {
    EngineObjectLayout* transform = SceneTransform();
    auto* getComponent =
        NativeFunction<ComponentCalls::GetComponent>("OrvexEngine.Component::GetComponent(System.Type)");
    ManagedObject* type = OrvexEngine::TypeOf<OrvexEngine::Rigidbody>();
    if (getComponent(transform, type) == nullptr)
        state.SkipWithError("no body");
    for (auto _ : state)
        benchmark::DoNotOptimize(getComponent(transform, type));
}
BENCHMARK(BM_GetComponentRigidbodyDirect);

void BM_GetComponentRigidbodyApi(benchmark::State& state) {
    const OrvexEngine::Component transform(static_cast<ComponentLayout*>(SceneTransform()));
    if (!transform.GetComponent<OrvexEngine::Rigidbody>())
        state.SkipWithError("no body");
    for (auto _ : state)
        benchmark::DoNotOptimize(transform.GetComponent<OrvexEngine::Rigidbody>().GetLayout());
}
BENCHMARK(BM_GetComponentRigidbodyApi);

void BM_RaycastDirect(benchmark::State& state) {
    SceneTransform();
    auto* raycast = NativeFunction<PhysicsCalls::INTERNAL_CALL_Internal_RaycastTest>(
        "OrvexEngine.Physics::INTERNAL_CALL_Internal_RaycastTest(OrvexEngine.Vector3&,OrvexEngine.Vector3&,"
        "System.Single,System.Int32)");
    const int32_t layers = OrvexEngine::Physics::kDefaultRaycastLayers;
    if (!raycast(&kAbove, &kDown, kInfinity, layers))
        state.SkipWithError("the ray misses");
    for (auto _ : state)
        benchmark::DoNotOptimize(raycast(&kAbove, &kDown, kInfinity, layers));
}
BENCHMARK(BM_RaycastDirect);

void BM_RaycastApi(benchmark::State& state) {
    SceneTransform();
    if (!OrvexEngine::Physics::Raycast(kAbove, kDown))
        state.SkipWithError("the ray misses");
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvexEngine::Physics::Raycast(kAbove, kDown));
}
BENCHMARK(BM_RaycastApi);

} // namespace
} // namespace Game::PhysicsApiBenchmark
