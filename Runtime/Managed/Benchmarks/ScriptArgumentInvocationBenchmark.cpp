// Runtime/Managed/Benchmarks/ScriptArgumentInvocationBenchmark.cpp
// A one-argument script method called through a ScriptingInvocation built for each call, as native
// code sends a value to a script, against the same work behind a C++ virtual call. The counter
// "heap_bytes_per_call" is what the collected heap handed out per call: none for an int argument,
// the managed string for a string argument.
// The script object is held by a strong handle, not by the stack, so the sanitizers' stack option
// of the test programs does not concern this release-built program.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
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

struct ArgumentScript : ManagedObject {
    int32_t m_Sum;
    void TakeInt(int32_t value) { m_Sum += value; }
    void TakeString(ManagedString* text) { m_Sum += text != nullptr ? 1 : 0; }
};

class NativeReceiver {
public:
    virtual ~NativeReceiver() = default;
    virtual void TakeInt(int32_t value) = 0;
};

class SummingReceiver : public NativeReceiver {
public:
    // Kept out of line, so the call is not folded into the loop even when the compiler guesses the type.
    __attribute__((noinline)) void TakeInt(int32_t value) override { m_Sum += value; }
    int32_t m_Sum = 0;
};

ManagedClass* g_ScriptClass = nullptr;

void DefineBenchmarkImage(ManagedImage& image) {
    g_ScriptClass =
        image.DefineClass<ArgumentScript>("Benchmark", "ArgumentScript", GetCoreClass(kCoreObject), 0);
    g_ScriptClass->AddField("m_Sum", &ArgumentScript::m_Sum, GetCoreType(kCoreInt32), kManagedFieldPublic);
    DefineManagedMethod<&ArgumentScript::TakeInt>(*g_ScriptClass, "TakeInt", kManagedMethodPublic,
                                                  GetCoreType(kCoreVoid), {GetCoreType(kCoreInt32)});
    DefineManagedMethod<&ArgumentScript::TakeString>(*g_ScriptClass, "TakeString", kManagedMethodPublic,
                                                     GetCoreType(kCoreVoid), {GetCoreType(kCoreString)});
}

struct ScriptTarget {
    ScriptingObject* object;
    ScriptingMethod* takeInt;
    ScriptingMethod* takeString;
};

const ScriptTarget& GetScriptTarget() {
    static const ScriptTarget target = [] {
        StartScriptingRuntime();
        ManagedRuntime::GetDomain()->RegisterImage("Benchmark", "Benchmark.dll", &DefineBenchmarkImage);
        ScriptingClass* klass = reinterpret_cast<ScriptingClass*>(g_ScriptClass);
        ScriptingObject* object = ScriptingObjectNew(klass);
        ScriptingGCHandleNew(object, kScriptingGCHandleStrong);
        ScriptingMethod* takeInt = nullptr;
        ScriptingMethod* takeString = nullptr;
        ScriptingFindMethod(&takeInt, klass, "TakeInt", 1);
        ScriptingFindMethod(&takeString, klass, "TakeString", 1);
        return ScriptTarget{object, takeInt, takeString};
    }();
    return target;
}

template <typename AddArgument>
void RunInvocations(benchmark::State& state, ScriptingMethod* method, AddArgument addArgument) {
    const ScriptTarget& target = GetScriptTarget();
    const size_t before = ManagedHeap::GetAllocatedBytes();
    for (auto _ : state) {
        ScriptingInvocation invocation(method);
        invocation.SetObject(target.object);
        addArgument(invocation.Arguments());
        benchmark::DoNotOptimize(invocation.InvokeDefault());
    }
    state.counters["heap_bytes_per_call"] = static_cast<double>(ManagedHeap::GetAllocatedBytes() - before) /
                                            static_cast<double>(state.iterations());
}

void BM_ScriptInvocationIntArgument(benchmark::State& state) {
    RunInvocations(state, GetScriptTarget().takeInt,
                   [](ScriptingArguments& arguments) { arguments.AddInt(7); });
}
BENCHMARK(BM_ScriptInvocationIntArgument);

void BM_ScriptInvocationStringArgument(benchmark::State& state) {
    RunInvocations(state, GetScriptTarget().takeString,
                   [](ScriptingArguments& arguments) { arguments.AddString("seven"); });
}
BENCHMARK(BM_ScriptInvocationStringArgument);

void BM_NativeVirtualCallWithArgument(benchmark::State& state) {
    std::unique_ptr<NativeReceiver> receiver = std::make_unique<SummingReceiver>();
    NativeReceiver* target = receiver.get();
    for (auto _ : state) {
        // Hidden from the optimizer, so the call stays an indirect one.
        benchmark::DoNotOptimize(target);
        target->TakeInt(7);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NativeVirtualCallWithArgument);

} // namespace
} // namespace Orvex
