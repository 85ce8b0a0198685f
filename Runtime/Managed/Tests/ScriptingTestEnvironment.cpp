/*
 * Runs the start-up that a program's tests share and takes part of it down afterwards. The
 * constructor only stores its arguments; the images and the extra class registration are used when
 * the test framework calls SetUp. That brings up the runtime first, then the engine classes, then
 * the message handlers.
 */
#include "Runtime/Managed/Tests/ScriptingTestEnvironment.h"

#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptHostClassList.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

ScriptingTestEnvironment::ScriptingTestEnvironment(const char* domainName, ImageDefinition engineImage,
                                                   ImageDefinition scriptImage,
                                                   ClassRegistration registerTestClasses)
    : m_DomainName(domainName), m_EngineImage(engineImage), m_ScriptImage(scriptImage),
      m_RegisterTestClasses(registerTestClasses) {}

void ScriptingTestEnvironment::SetUp() {
    Thread::SetMainThreadID();
    ManagedRuntime::Initialize(m_DomainName);
    InstallScriptingRuntimeHooks();
    ManagedDomain& domain = *ManagedRuntime::GetDomain();
    domain.RegisterImage("TestOrvexEngine", "TestOrvexEngine.dll", m_EngineImage);
    domain.RegisterImage("TestScripts", "TestScripts.dll", m_ScriptImage);
    RegisterScriptHostClasses();
    // Extra classes have to be registered before the next step initialises all classes.
    if (m_RegisterTestClasses != nullptr)
        m_RegisterTestClasses();
    Object::InitializeAllClasses();
    // The lists may exist already, and are then kept.
    if (GetActiveGameObjectLists() == nullptr)
        CreateActiveGameObjectLists();
    // The script component's class is initialised between creating the table and finalising it,
    // while handlers can still be added.
    CreateMessageHandlerTable();
    ScriptBehaviour::InitializeClass();
    FinalizeMessageHandlers();
}

void ScriptingTestEnvironment::TearDown() {
    ReleaseMessageHandlerTable();
    RemoveScriptingRuntimeHooks();
}

} // namespace Orvex
