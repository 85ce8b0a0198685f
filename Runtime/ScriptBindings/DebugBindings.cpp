// Runtime/ScriptBindings/DebugBindings.cpp
#include "Runtime/ScriptBindings/DebugBindings.h"

#include "OrvexEngine/Interop/DebugCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingStackTrace.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <string>

namespace Orvex {
namespace {

// The stored ID, also of a destroyed object's wrapper; 0 for none.
int32_t ContextID(EngineObjectLayout* obj) {
    // Read from the wrapper's own data without looking for the native object, which is why a
    // destroyed one still has its ID.
    return obj != nullptr ? obj->m_OrvexRuntimeReferenceData.instanceID : 0;
}

} // namespace

uint32_t ScriptLogMode(int32_t level) {
    switch (level) {
    case 0:
        return kLogScriptingLog | kLogNoFileLine;
    case 1:
        return kLogWarning | kLogNoFileLine;
    // Any level but 0 and 1 lands here, negative ones included, so an unexpected value is logged
    // as an error rather than dropped: 2 and -1 give the same bits.
    default:
        return kLogScriptingError | kLogNoFileLine;
    }
}

void Debug_Internal_Log(int32_t level, ManagedString* msg, EngineObjectLayout* obj) {
    // The local string owns the UTF-8 bytes and must live until ReportLogMessage returns, because
    // only a pointer into it is passed.
    const std::string message = ManagedStringToUTF8(msg);
    ReportLogMessage(message.c_str(), 0, kScriptLogFile, kScriptLogLine, ScriptLogMode(level), ContextID(obj),
                     0);
}

// The exception object is passed on whole; unlike Debug_Internal_Log, no level or fixed file and
// line is chosen here.
void Debug_Internal_LogException(ManagedObject* exception, EngineObjectLayout* obj) {
    LogScriptingException(AsScripting(exception), ContextID(obj), "");
}

bool Debug_get_isDebugBuild() {
    // Without build settings the answer is false, so a script that asks too early sees a build
    // that is not a debug build.
    const BuildSettings* build = GetBuildSettingsPtr();
    return build != nullptr && build->GetIsDebugBuild();
}

bool Debug_get_developerConsoleVisible() {
    return false;
}

void Debug_set_developerConsoleVisible(bool /*value*/) {}

void RegisterDebugInternalCalls() {
    using C = DebugCalls;
    RegisterInternalCall<C::Internal_Log>("OrvexEngine.Debug::Internal_Log", &Debug_Internal_Log);
    RegisterInternalCall<C::Internal_LogException>("OrvexEngine.Debug::Internal_LogException",
                                                   &Debug_Internal_LogException);
    RegisterInternalCall<C::get_isDebugBuild>("OrvexEngine.Debug::get_isDebugBuild", &Debug_get_isDebugBuild);
    // Both console accessors are registered although they do nothing, so scripts that use the
    // property still find a native body.
    RegisterInternalCall<C::get_developerConsoleVisible>("OrvexEngine.Debug::get_developerConsoleVisible",
                                                         &Debug_get_developerConsoleVisible);
    RegisterInternalCall<C::set_developerConsoleVisible>("OrvexEngine.Debug::set_developerConsoleVisible",
                                                         &Debug_set_developerConsoleVisible);
}

void InstallDebugInternalCalls() {
    SetInternalCallClassRegistration("Debug", &RegisterDebugInternalCalls);
}

} // namespace Orvex
