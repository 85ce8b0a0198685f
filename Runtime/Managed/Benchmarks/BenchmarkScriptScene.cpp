/*
 * Starts the managed runtime, registers the two benchmark images and builds a playing world of
 * script components on top of them. The steps depend on each other: images are registered before
 * the assembly manager loads them by name, and native classes are initialized before objects are
 * produced. The world and its objects stay in place after the call, ready for the benchmark loops.
 */
#include "Runtime/Managed/Benchmarks/BenchmarkScriptScene.h"

#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptHostClassList.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

namespace Orvex {

namespace {

int QuietConsole(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

} // namespace

void MakeBenchmarkScriptScene(const char* runtimeName, const BenchmarkScriptImages& images,
                              int componentCount) {
    SetLogConsoleHook(&QuietConsole);
    ManagedRuntime::Initialize(runtimeName);
    InstallScriptingRuntimeHooks();
    ManagedDomain& domain = *ManagedRuntime::GetDomain();
    domain.RegisterImage("BenchmarkEngine", "BenchmarkEngine.dll", images.defineEngine);
    domain.RegisterImage("BenchmarkScripts", "BenchmarkScripts.dll", images.defineScripts);
    RegisterScriptHostClasses();
    Object::InitializeAllClasses();
    CreateActiveGameObjectLists();
    CreateBehaviourManagers();
    // Static because the manager context is given its address and the scripts run after this
    // function has returned.
    static ScriptAssemblyManager manager(kMemManager, kCreateObjectDefault);
    ScriptAssemblyManager::AssemblyNameList names;
    // These names match the file names the images were registered under above.
    names.emplace_back("BenchmarkEngine.dll");
    names.emplace_back("BenchmarkScripts.dll");
    manager.SetAssemblyNames(names);
    SetManagerInContext(kScriptingManagerSlot, &manager);
    manager.OnLoaded(0);
    // Scripts are timed as the player runs them, whose world plays: only then do they take messages.
    SetWorldPlaying(true);
    for (int i = 0; i < componentCount; ++i) {
        GameObject* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ScriptBehaviour* script = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The class pointer is read through a second pointer only now, because defineScripts fills
        // it while the images are being set up; callers pass the address of a variable that is
        // still null.
        script->SetClass(reinterpret_cast<ScriptingClass*>(*images.scriptClass), nullptr);
        gameObject->AttachComponent(*script);
        // Activated last, when the component already has its class and is attached.
        gameObject->SetActive(true);
    }
    SetLogConsoleHook(nullptr);
}

} // namespace Orvex
