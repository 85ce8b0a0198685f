// Runtime/Managed/Benchmarks/ScriptInvocationBenchmark.cpp
// A parameterless script method called through its cached method, as the script host calls
// Update (through one record, and through a record built for each call), against the same work
// behind a C++ virtual call, the native floor of a dynamic call.
// The script object is held by a strong handle, not by the stack, so the sanitizers' stack option
// of the test programs does not concern this release-built program.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingWrappers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace Orvex {
namespace {

struct BenchmarkScript : ManagedObject {
    int32_t m_Frames;
    void Update() { ++m_Frames; }
};

class NativeBehaviour {
public:
    virtual ~NativeBehaviour() = default;
    virtual void Update() = 0;
};

class CountingBehaviour : public NativeBehaviour {
public:
    // Kept out of line, so the call is not folded into the loop even when the compiler guesses the type.
    __attribute__((noinline)) void Update() override { ++m_Frames; }
    int32_t m_Frames = 0;
};

ManagedClass* g_ScriptClass = nullptr;

void DefineBenchmarkImage(ManagedImage& image) {
    g_ScriptClass = image.DefineClass<BenchmarkScript>("Benchmark", "Script", GetCoreClass(kCoreObject), 0);
    g_ScriptClass->AddField("m_Frames", &BenchmarkScript::m_Frames, GetCoreClass(kCoreInt32)->GetType(),
                            kManagedFieldPublic);
    DefineManagedMethod<&BenchmarkScript::Update>(*g_ScriptClass, "Update", kManagedMethodPublic,
                                                  GetCoreClass(kCoreVoid)->GetType(), {});
}

struct ScriptTarget {
    ScriptingObject* object;
    ScriptingMethod* update;
};

// Program entry starts the scripting runtime once; every benchmark shares its script object.
const ScriptTarget& GetScriptTarget() {
    static const ScriptTarget target = [] {
        StartScriptingRuntime();
        ManagedRuntime::GetDomain()->RegisterImage("Benchmark", "Benchmark.dll", &DefineBenchmarkImage);
        ScriptingClass* klass = reinterpret_cast<ScriptingClass*>(g_ScriptClass);
        ScriptingObject* object = ScriptingObjectNew(klass);
        ScriptingGCHandleNew(object, kScriptingGCHandleStrong);
        return ScriptTarget{object, FindMethod(klass, "Update", 4)};
    }();
    return target;
}

void BM_ScriptInvocationNoArgs(benchmark::State& state) {
    const ScriptTarget& target = GetScriptTarget();
    ScriptingInvocationNoArgs invocation(target.update);
    invocation.SetObject(target.object);
    for (auto _ : state)
        benchmark::DoNotOptimize(invocation.InvokeDefault());
}
BENCHMARK(BM_ScriptInvocationNoArgs);

// The record built for every call, as the script host builds it for each component's Update.
void BM_ScriptInvocationBuiltPerCall(benchmark::State& state) {
    const ScriptTarget& target = GetScriptTarget();
    for (auto _ : state) {
        ScriptingInvocationNoArgs invocation(target.update);
        invocation.SetObject(target.object);
        invocation.SetLogContext(1);
        benchmark::DoNotOptimize(invocation.InvokeDefault());
    }
}
BENCHMARK(BM_ScriptInvocationBuiltPerCall);

void BM_ScriptingInvokeMethod(benchmark::State& state) {
    const ScriptTarget& target = GetScriptTarget();
    ScriptingObject* exception = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptingInvokeMethod(target.update, target.object, nullptr, &exception));
}
BENCHMARK(BM_ScriptingInvokeMethod);

void BM_NativeVirtualCall(benchmark::State& state) {
    std::unique_ptr<NativeBehaviour> behaviour = std::make_unique<CountingBehaviour>();
    NativeBehaviour* target = behaviour.get();
    for (auto _ : state) {
        // Hidden from the optimizer, so the call stays an indirect one.
        benchmark::DoNotOptimize(target);
        target->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NativeVirtualCall);

} // namespace
} // namespace Orvex
