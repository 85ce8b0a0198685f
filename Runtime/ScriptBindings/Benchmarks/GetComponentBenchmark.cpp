// Runtime/ScriptBindings/Benchmarks/GetComponentBenchmark.cpp
// GetComponent<T> as scripts call it (the generic member, the internal-call frame, the self check, the
// search and the wrapper) on game objects of 5 and 20 components whose last one is the match, for an
// engine class and for a script class, against std::find_if over a copy of the same component list.
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// The type arguments: the engine's Rigidbody and two script classes.
struct RigidbodyArgument : EngineObjectLayout {};
struct TargetScript : EngineObjectLayout {};
struct FillerScript : EngineObjectLayout {};

enum class Kind { kNative, kScript };

struct ComponentEntry {
    int32_t classID;
    Component* component;
};

void DefineScriptImage(ManagedImage& image) {
    ManagedClass* scriptBehaviour = ManagedRuntime::GetDomain()
                                        ->OpenAssembly("OrvexEngine.dll")
                                        ->FindClass("OrvexEngine", "ScriptBehaviour");
    ManagedTypeArgument<TargetScript>::s_Class =
        image.DefineClass<TargetScript>("", "TargetScript", scriptBehaviour, kManagedTypePublic);
    ManagedTypeArgument<FillerScript>::s_Class =
        image.DefineClass<FillerScript>("", "FillerScript", scriptBehaviour, kManagedTypePublic);
}

// The engine assembly and the script image over one scripting manager, started once.
ScriptAssemblyManager& StartScene() {
    static const BenchmarkScriptImage scripts{"Scripts", "Scripts.dll", &DefineScriptImage};
    static ScriptAssemblyManager& manager = StartBenchmarkEngine(&scripts);
    static const bool started = [] {
        ManagedTypeArgument<RigidbodyArgument>::s_Class = ManagedRuntime::GetDomain()
                                                              ->OpenAssembly("OrvexEngine.dll")
                                                              ->FindClass("OrvexEngine", "Rigidbody");
        return true;
    }();
    (void)started;
    return manager;
}

// One benchmark's game object: a transform, filler scripts and the match last, with a copy of its
// component list; destroyed with the script assets made for it when the benchmark ends.
class BenchObject {
public:
    BenchObject(int64_t componentCount, Kind kind) : m_Manager(StartScene()) {
        const char* const transformOnly[] = {"Transform", nullptr};
        m_GameObject = CreateGameObjectWithComponents("Bench", transformOnly);
        m_Wrapper = reinterpret_cast<GameObjectLayout*>(GetOrCreateScriptingObject(m_GameObject));
        for (int64_t index = 2; index < componentCount; ++index)
            AddScript(*m_Wrapper, ManagedTypeArgument<FillerScript>::s_Class);
        if (kind == Kind::kNative)
            m_Wrapper->AddComponent<RigidbodyArgument>();
        else
            AddScript(*m_Wrapper, ManagedTypeArgument<TargetScript>::s_Class);
        for (size_t index = 0; index < m_GameObject->GetComponentCount(); ++index)
            m_List.push_back(
                {m_GameObject->GetComponentClassIDAt(index), m_GameObject->GetComponentAt(index)});
    }
    ~BenchObject() {
        DestroyObjectHighLevel(m_GameObject, true);
        for (const PPtr<ScriptAsset>& script : m_Manager.GetScripts())
            DestroyObjectHighLevel(PPtr<ScriptAsset>::Resolve(script.GetInstanceID()), true);
        m_Manager.GetScripts().clear();
    }
    BenchObject(const BenchObject&) = delete;
    BenchObject& operator=(const BenchObject&) = delete;

    GameObjectLayout* Wrapper() const { return m_Wrapper; }
    const std::vector<ComponentEntry>& List() const { return m_List; }

private:
    static void AddScript(GameObjectLayout& gameObject, ManagedClass* klass) {
        gameObject.AddComponent(GetCoreSystemType(klass));
    }

    ScriptAssemblyManager& m_Manager;
    GameObject* m_GameObject = nullptr;
    GameObjectLayout* m_Wrapper = nullptr;
    std::vector<ComponentEntry> m_List;
};

void BM_GetComponentOfEngineClass(benchmark::State& state) {
    const BenchObject made(state.range(0), Kind::kNative);
    GameObjectLayout* gameObject = made.Wrapper();
    for (auto _ : state)
        benchmark::DoNotOptimize(gameObject->GetComponent<RigidbodyArgument>());
}
BENCHMARK(BM_GetComponentOfEngineClass)->Arg(5)->Arg(20);

void BM_FindIfOfEngineClass(benchmark::State& state) {
    const BenchObject made(state.range(0), Kind::kNative);
    const std::vector<ComponentEntry>& list = made.List();
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.data());
        benchmark::DoNotOptimize(std::find_if(list.begin(), list.end(), [](const ComponentEntry& e) {
            return e.classID == Rigidbody::kClassID;
        }));
    }
}
BENCHMARK(BM_FindIfOfEngineClass)->Arg(5)->Arg(20);

void BM_GetComponentOfScriptClass(benchmark::State& state) {
    const BenchObject made(state.range(0), Kind::kScript);
    GameObjectLayout* gameObject = made.Wrapper();
    for (auto _ : state)
        benchmark::DoNotOptimize(gameObject->GetComponent<TargetScript>());
}
BENCHMARK(BM_GetComponentOfScriptClass)->Arg(5)->Arg(20);

// The same question asked of the list directly: a script component whose instance is of the class.
void BM_FindIfOfScriptClass(benchmark::State& state) {
    const BenchObject made(state.range(0), Kind::kScript);
    const std::vector<ComponentEntry>& list = made.List();
    const ManagedClass* target = ManagedTypeArgument<TargetScript>::s_Class;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.data());
        benchmark::DoNotOptimize(std::find_if(list.begin(), list.end(), [target](const ComponentEntry& e) {
            if (e.classID != ScriptBehaviour::kClassID)
                return false;
            ScriptingObject* instance = e.component->GetCachedScriptingObject();
            return instance != nullptr && reinterpret_cast<ManagedObject*>(instance)->m_Class == target;
        }));
    }
}
BENCHMARK(BM_FindIfOfScriptClass)->Arg(5)->Arg(20);

} // namespace
} // namespace Orvex
