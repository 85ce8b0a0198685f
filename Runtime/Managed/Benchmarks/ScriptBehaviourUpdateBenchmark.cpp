// Runtime/Managed/Benchmarks/ScriptBehaviourUpdateBenchmark.cpp
// One frame's Update pass over 1,000 script components through the behaviour manager, against
// 1,000 direct C++ virtual calls doing the same work, the native floor of a per-object dispatch.
// Script instances are held by their components' strong handles, not by the stack.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptHostClassList.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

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

int QuietConsole(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

// The engine's classes, the scripting manager over the benchmark images and the scene of active
// game objects with one script component each; made once per program.
void EnsureScriptScene() {
    static const bool ready = [] {
        // The benchmark images lack most of the engine's managed classes; the lookups' reports are noise
        // here.
        SetLogConsoleHook(&QuietConsole);
        ManagedRuntime::Initialize("Orvex script component benchmark");
        InstallScriptingRuntimeHooks();
        ManagedDomain& domain = *ManagedRuntime::GetDomain();
        domain.RegisterImage("BenchmarkEngine", "BenchmarkEngine.dll", &DefineEngineImage);
        domain.RegisterImage("BenchmarkScripts", "BenchmarkScripts.dll", &DefineScriptImage);
        RegisterScriptHostClasses();
        Object::InitializeAllClasses();
        CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        static ScriptAssemblyManager manager(kMemManager, kCreateObjectDefault);
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("BenchmarkEngine.dll");
        names.emplace_back("BenchmarkScripts.dll");
        manager.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &manager);
        manager.OnLoaded(0);
        for (int i = 0; i < kBehaviourCount; ++i) {
            GameObject* gameObject = static_cast<GameObject*>(
                Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            ScriptBehaviour* script = static_cast<ScriptBehaviour*>(
                Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            script->SetClass(reinterpret_cast<ScriptingClass*>(g_ScriptClass), nullptr);
            gameObject->AttachComponent(*script);
            gameObject->SetActive(true);
        }
        SetLogConsoleHook(nullptr);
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
