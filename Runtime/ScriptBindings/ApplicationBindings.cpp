// Runtime/ScriptBindings/ApplicationBindings.cpp
#include "Runtime/ScriptBindings/ApplicationBindings.h"

#include "OrvexEngine/Interop/ApplicationCalls.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Platform/PlatformQueries.h"

namespace Orvex {

int32_t Application_get_platform() {
    return GetRuntimePlatform();
}

void RegisterApplicationInternalCalls() {
    RegisterInternalCall<ApplicationCalls::get_platform>("OrvexEngine.Application::get_platform",
                                                         &Application_get_platform);
}

void InstallApplicationInternalCalls() {
    SetInternalCallClassRegistration("Application", &RegisterApplicationInternalCalls);
}

} // namespace Orvex
