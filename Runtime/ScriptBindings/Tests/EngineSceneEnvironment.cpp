/*
 * Brings up the script runtime, the engine's classes and the message table for scene tests, then
 * releases the table and removes the runtime hooks.
 */
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"

namespace Orvex {

void EngineSceneEnvironment::SetUp() {
    Thread::SetMainThreadID();
    InstallEngineInternalCalls();
    StartScriptingRuntime();
    RegisterEngineAssembly();
    RegisterEngineClasses();
    Object::InitializeAllClasses();
    // Lists that already exist are kept, and TearDown leaves them in place.
    if (GetActiveGameObjectLists() == nullptr)
        CreateActiveGameObjectLists();
    EnsureMessageHandlerTable();
    // The message table already exists here and is not yet final, so both this step and the
    // handler callback can add to it.
    if (m_StartClasses)
        Object::CallInitializeClassCallbacks();
    if (m_RegisterHandlers != nullptr)
        m_RegisterHandlers();
    FinalizeMessageHandlers();
}

void EngineSceneEnvironment::TearDown() {
    ReleaseMessageHandlerTable();
    RemoveScriptingRuntimeHooks();
}

} // namespace Orvex
