// Runtime/ScriptBindings/Benchmarks/ScriptBindingsBenchmark.cpp
// The internal-call frame over the real engine assembly: a call through its slot with the self check
// and body against the body's own engine call; the scripts' == of two live wrappers against a
// pointer compare; and the stack trace of ten script frames, made on every main-thread log line,
// against snprintf of the same text.
#include "OrvexEngine/Interop/ObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <optional>

namespace Orvex {
namespace {

// Sets the depth of both stack trace benchmarks, so the managed trace and the snprintf text have
// the same number of lines. The benchmarks that need engine objects share one lazily built set of
// them, and each script-side measurement is followed by its plain native counterpart. Setup stays
// outside the timed loops.
constexpr int kTraceFrames = 10;

// Raw pointers only: nothing here releases the objects, which serve all the benchmarks that ask
// for them.
struct BoundObjects {
    GameObject* first;
    GameObject* second;
    EngineObjectLayout* firstWrapper;
    EngineObjectLayout* secondWrapper;
    const ManagedMethod* frameMethod;
    const ManagedMethod* extractStackTrace;
};

GameObject* NewGameObject(const char* name) {
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    return gameObject;
}

// Program entry starts the runtime once; the game objects keep their wrappers by their handles.
const BoundObjects& GetBoundObjects() {
    // The static initialiser runs on the first call only. The engine has to be started before the
    // objects are produced and before the assembly is looked up, so the order inside matters.
    static const BoundObjects objects = [] {
        StartBenchmarkEngine();
        GameObject* first = NewGameObject("First");
        GameObject* second = NewGameObject("Second");
        const ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        return BoundObjects{
            first,
            second,
            reinterpret_cast<EngineObjectLayout*>(GetOrCreateScriptingObject(first)),
            reinterpret_cast<EngineObjectLayout*>(GetOrCreateScriptingObject(second)),
            engine->FindClass("OrvexEngine", "Object")->FindMethod("Instantiate", 3, 0),
            engine->FindClass("OrvexEngine", "StackTraceUtility")->FindMethod("ExtractStackTrace", 0, 0)};
    }();
    return objects;
}

void BM_InternalCallThroughItsSlot(benchmark::State& state) {
    const BoundObjects& objects = GetBoundObjects();
    // Static, so the binding is built once per process, while Get stays inside the loop because
    // going through the slot is part of what is measured.
    static ManagedInternalCallBinding binding("OrvexEngine.Object::set_hideFlags(OrvexEngine.HideFlags)");
    int32_t flags = 0;
    for (auto _ : state) {
        binding.Get<ObjectCalls::set_hideFlags>()(objects.firstWrapper, flags);
        // Flips between 0 and 1, so each call passes a different value from the call before; the
        // direct version alternates the same way.
        flags ^= 1;
    }
}
BENCHMARK(BM_InternalCallThroughItsSlot);

void BM_BodyCalledDirectly(benchmark::State& state) {
    GameObject* object = GetBoundObjects().first;
    uint32_t flags = 0;
    for (auto _ : state) {
        // Hides the pointer's origin from the compiler, so the call cannot be specialised for one
        // known object.
        benchmark::DoNotOptimize(object);
        object->SetHideFlags(flags);
        flags ^= 1;
    }
}
BENCHMARK(BM_BodyCalledDirectly);

void BM_EngineNullCompareOfLiveWrappers(benchmark::State& state) {
    const BoundObjects& objects = GetBoundObjects();
    // The parameter list in the name is part of the lookup key given to the binding. The two
    // wrappers belong to different objects, so this times the unequal case.
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Object::CompareBaseObjectsInternal(OrvexEngine.Object,OrvexEngine.Object)");
    for (auto _ : state)
        benchmark::DoNotOptimize(binding.Get<ObjectCalls::CompareBaseObjectsInternal>()(
            objects.firstWrapper, objects.secondWrapper));
}
BENCHMARK(BM_EngineNullCompareOfLiveWrappers);

void BM_PointerCompare(benchmark::State& state) {
    const BoundObjects& objects = GetBoundObjects();
    EngineObjectLayout* left = objects.firstWrapper;
    EngineObjectLayout* right = objects.secondWrapper;
    for (auto _ : state) {
        // Both operands are made opaque on every pass; otherwise the comparison could be folded or
        // moved out of the loop.
        benchmark::DoNotOptimize(left);
        benchmark::DoNotOptimize(right);
        benchmark::DoNotOptimize(left == right);
    }
}
BENCHMARK(BM_PointerCompare);

void BM_ExtractStackTraceOfTenFrames(benchmark::State& state) {
    const BoundObjects& objects = GetBoundObjects();
    // Optionals let the array exist before any scope does. The scopes live until the function
    // returns and are destroyed last to first, so the frames are left in the reverse of the order
    // they were entered.
    std::array<std::optional<ManagedScriptFrameStack::Scope>, kTraceFrames> frames;
    // All ten frames are entered before timing starts, so the loop measures extraction alone. The
    // method, path and 42 match what the snprintf version prints.
    for (std::optional<ManagedScriptFrameStack::Scope>& frame : frames)
        frame.emplace(objects.frameMethod, "Assets/Scripts/Player", 42);
    for (auto _ : state) {
        ManagedObject* exception = nullptr;
        // ExtractStackTrace is looked up with no parameters and invoked with neither an instance
        // nor arguments.
        benchmark::DoNotOptimize(objects.extractStackTrace->Invoke(nullptr, nullptr, &exception));
    }
}
BENCHMARK(BM_ExtractStackTraceOfTenFrames);

void BM_SnprintfOfTheSameText(benchmark::State& state) {
    // Each line is 90 characters, so ten take 900 plus the terminator. Eleven lines would still
    // fit; with more, snprintf would return the untruncated length, used could pass the buffer
    // size and the subtraction below would wrap.
    char text[1024];
    for (auto _ : state) {
        size_t used = 0;
        for (int frame = 0; frame < kTraceFrames; ++frame)
            used += static_cast<size_t>(std::snprintf(
                text + used, sizeof(text) - used, "%s.%s:%s(%s, %s, %s) (at %s:%d)\n", "OrvexEngine",
                "Object", "Instantiate", "Object", "Vector3", "Quaternion", "Assets/Scripts/Player", 42));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SnprintfOfTheSameText);

} // namespace
} // namespace Orvex
