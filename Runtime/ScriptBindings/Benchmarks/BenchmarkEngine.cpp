/*
 * Brings the engine up once per process, in the order its parts depend on, so that benchmarks can
 * run scripts without a player. Both entry points work on one static manager, and each guards its
 * work with a static flag set by a lambda that runs on the first call only. The game variant
 * starts the plain engine first, then loads a longer assembly list into the same manager.
 */
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"

#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"

namespace Orvex {

ScriptAssemblyManager& StartBenchmarkEngine(const BenchmarkScriptImage* scripts) {
    static ScriptAssemblyManager manager(kMemManager, kCreateObjectDefault);
    static const bool started = [scripts] {
        Thread::SetMainThreadID();
        // Internal calls must be installed before the runtime starts. Since this block runs once,
        // a script image passed on a later call is ignored.
        InstallEngineInternalCalls();
        StartScriptingRuntime();
        RegisterEngineAssembly();
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        if (scripts != nullptr) {
            ManagedRuntime::GetDomain()->RegisterImage(scripts->assemblyName, scripts->fileName,
                                                       scripts->define);
            names.emplace_back(scripts->fileName);
        }
        RegisterEngineClasses();
        Object::InitializeAllClasses();
        if (GetActiveGameObjectLists() == nullptr)
            CreateActiveGameObjectLists();
        CreateMessageHandlerTable();
        FinalizeMessageHandlers();
        // The names must be set before OnLoaded, which works from them.
        manager.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &manager);
        manager.OnLoaded(0);
        // Scripts are timed as the player runs them, whose world plays.
        SetWorldPlaying(true);
        return true;
    }();
    (void)started;
    return manager;
}

ScriptAssemblyManager& StartBenchmarkGame(void (*registerScripts)(), std::initializer_list<const char*> assemblies) {
    ScriptAssemblyManager& manager = StartBenchmarkEngine();
    static const bool started = [&manager, registerScripts, assemblies] {
        registerScripts();
        // The list is built afresh, so an image given earlier to StartBenchmarkEngine is not in it
        // unless named again.
        ScriptAssemblyManager::AssemblyNameList names{"OrvexEngine.dll"};
        names.insert(names.end(), assemblies.begin(), assemblies.end());
        manager.SetAssemblyNames(names);
        manager.OnLoaded(0);
        DelayedCallManager::InitializeClass();
        return true;
    }();
    (void)started;
    return manager;
}

} // namespace Orvex
