// Runtime/Managed/Benchmarks/ScriptAudioFilterBenchmark.cpp
// One stereo block of 1,024 frames through a script component's OnAudioFilterRead that doubles
// every sample, as the kit's read callback hands it over (copied into the kept managed array,
// the script invoked, copied back), against a native callback doing the same multiply in place.
// Both arms let the values grow to infinity, which costs a multiply nothing extra.
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Runtime/Audio/AudioFilterScript.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/Benchmarks/BenchmarkScriptScene.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Runtime/ObjectModel/Object.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Orvex {
namespace {

constexpr int kFrames = 1024;
constexpr int kChannels = 2;

struct DoublerScript : ManagedObject {
    int32_t m_InstanceID;
    void* m_CachedPtr;
    void OnAudioFilterRead(ManagedObject* samples, int32_t) {
        auto* array = reinterpret_cast<ManagedArray*>(samples);
        auto* values = static_cast<float*>(ManagedArrayElementAddress(array, 0, sizeof(float)));
        for (int32_t i = 0; i < ManagedArrayGetLength(array); ++i)
            values[i] *= 2.0f;
    }
};

ManagedClass* g_EngineScriptBehaviour = nullptr;
ManagedClass* g_DoublerClass = nullptr;

void DefineEngineImage(ManagedImage& image) {
    g_EngineScriptBehaviour = DefineEngineBehaviourClasses<DoublerScript>(image).scriptBehaviour;
}

void DefineScriptImage(ManagedImage& image) {
    g_DoublerClass =
        image.DefineClass<DoublerScript>("Benchmark", "Doubler", g_EngineScriptBehaviour, kManagedTypePublic);
    DefineManagedMethod<&DoublerScript::OnAudioFilterRead>(
        *g_DoublerClass, "OnAudioFilterRead", kManagedMethodPublic, GetCoreType(kCoreVoid),
        {GetCoreClass(kCoreSingle)->GetArrayClass(1)->GetType(), GetCoreType(kCoreInt32)});
}

ScriptBehaviour& Doubler() {
    static ScriptBehaviour* doubler = [] {
        MakeBenchmarkScriptScene("Orvex audio filter benchmark",
                                 {&DefineEngineImage, &DefineScriptImage, &g_DoublerClass}, 1);
        DynamicArray<Object*> scripts(kMemTempAlloc);
        Object::FindAllObjectsOfType(ScriptBehaviour::kClassID, &scripts, false);
        return static_cast<ScriptBehaviour*>(scripts[0]);
    }();
    return *doubler;
}

void BM_ScriptFilterBlock(benchmark::State& state) {
    ScriptBehaviour& doubler = Doubler();
    AudioFilterScript& script = *FindModuleInterface<AudioFilterScript>();
    std::vector<float> block(kFrames * kChannels, 0.25f);
    for (auto _ : state) {
        if (!script.ReadFilter(doubler, block.data(), int32_t(block.size()), kChannels))
            state.SkipWithError("the script did not run");
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_ScriptFilterBlock);

// The native read callback's loop: the same multiply over the block in place.
void BM_NativeFilterBlock(benchmark::State& state) {
    std::vector<float> block(kFrames * kChannels, 0.25f);
    for (auto _ : state) {
        float* values = block.data();
        benchmark::DoNotOptimize(values);
        for (size_t i = 0; i < block.size(); ++i)
            values[i] *= 2.0f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_NativeFilterBlock);

} // namespace
} // namespace Orvex
