// Assets/kit/Benchmarks/EngineApiBenchmark.cpp
// Time.deltaTime and Transform.Rotate(Vector3) as compiled game code calls them through the typed
// engine API, against the same member invoked by the runtime (a script frame, argument pointers and
// a boxed result) and against the internal calls' native functions called directly, found once.
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/Interop/TimeCalls.h"
#include "OrvexEngine/Interop/TransformCalls.h"
#include "OrvexEngine/QuaternionClass.h"
#include "OrvexEngine/VectorClasses.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include <benchmark/benchmark.h>

namespace Game {
namespace {

using namespace Orvex;

constexpr Vector3Layout kTurn{0.0f, 0.6f, 0.0f};
constexpr float kDegreesToRadians = 0.017453292f;

// The engine with a time manager that has run one frame, and one game object with a transform.
struct Scene {
    FrameManagers* frame;
    EngineObjectLayout* transform;
};

const Scene& GetScene() {
    static const Scene scene = [] {
        StartBenchmarkEngine();
        auto* frame = new FrameManagers;
        frame->GetTime().Update();
        const char* const components[] = {"Transform", nullptr};
        Orvex::Transform* transform =
            CreateGameObjectWithComponents("Turned", components)->GetTransformComponent();
        return Scene{frame, reinterpret_cast<EngineObjectLayout*>(GetOrCreateScriptingObject(transform))};
    }();
    return scene;
}

template <typename Call>
Call* NativeFunction(const char* signature) {
    return reinterpret_cast<Call*>(GetManagedInternalCallTable().Lookup(signature));
}

const ManagedMethod* EngineMethod(const char* className, const char* name, int32_t parameters) {
    return OrvexEngine::FindEngineMethod(className, name, parameters);
}

void BM_DeltaTimeDirect(benchmark::State& state) {
    GetScene();
    auto* getDeltaTime = NativeFunction<TimeCalls::get_deltaTime>("OrvexEngine.Time::get_deltaTime()");
    for (auto _ : state)
        benchmark::DoNotOptimize(getDeltaTime());
}
BENCHMARK(BM_DeltaTimeDirect);

void BM_DeltaTimeApi(benchmark::State& state) {
    GetScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvexEngine::Time::deltaTime());
}
BENCHMARK(BM_DeltaTimeApi);

void BM_DeltaTimeInvoke(benchmark::State& state) {
    GetScene();
    const ManagedMethod* getDeltaTime = EngineMethod("Time", "get_deltaTime", 0);
    for (auto _ : state) {
        ManagedObject* exception = nullptr;
        ManagedObject* boxed = getDeltaTime->Invoke(nullptr, nullptr, &exception);
        benchmark::DoNotOptimize(*static_cast<float*>(ManagedObjectGetData(boxed)));
    }
}
BENCHMARK(BM_DeltaTimeInvoke);

// Rotate(Vector3)'s work on the native functions of its two internal calls: the local rotation
// read, turned by the Euler angles and written back.
void BM_RotateDirect(benchmark::State& state) {
    EngineObjectLayout* transform = GetScene().transform;
    auto* getLocalRotation = NativeFunction<TransformCalls::INTERNAL_get_localRotation>(
        "OrvexEngine.Transform::INTERNAL_get_localRotation(OrvexEngine.Quaternion&)");
    auto* setLocalRotation = NativeFunction<TransformCalls::INTERNAL_set_localRotation>(
        "OrvexEngine.Transform::INTERNAL_set_localRotation(OrvexEngine.Quaternion&)");
    for (auto _ : state) {
        const QuaternionLayout turn =
            QuaternionMath::FromEulerRad(Vector3Math::Multiply(kTurn, kDegreesToRadians));
        QuaternionLayout rotation{};
        getLocalRotation(transform, &rotation);
        const QuaternionLayout turned = QuaternionMath::Multiply(rotation, turn);
        setLocalRotation(transform, &turned);
    }
}
BENCHMARK(BM_RotateDirect);

void BM_RotateApi(benchmark::State& state) {
    OrvexEngine::Transform transform(GetScene().transform);
    for (auto _ : state)
        transform.Rotate(kTurn);
}
BENCHMARK(BM_RotateApi);

void BM_RotateInvoke(benchmark::State& state) {
    EngineObjectLayout* transform = GetScene().transform;
    const ManagedMethod* rotate = EngineMethod("Transform", "Rotate", 1);
    for (auto _ : state) {
        Vector3Layout angles = kTurn;
        void* arguments[] = {&angles};
        ManagedObject* exception = nullptr;
        rotate->Invoke(transform, arguments, &exception);
        benchmark::DoNotOptimize(exception);
    }
}
BENCHMARK(BM_RotateInvoke);

} // namespace
} // namespace Game
