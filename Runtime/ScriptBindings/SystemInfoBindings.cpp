// Runtime/ScriptBindings/SystemInfoBindings.cpp
#include "Runtime/ScriptBindings/SystemInfoBindings.h"

#include "OrvexEngine/Interop/SystemInfoCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <string>

namespace Orvex {
namespace {

ManagedString* TextOrEmpty(const char* text) {
    return ManagedStringFromUTF8(text != nullptr ? text : "");
}

} // namespace

ManagedString* SystemInfo_get_deviceUniqueIdentifier() {
    return TextOrEmpty(GetDeviceUniqueIdentifier());
}

ManagedString* SystemInfo_get_deviceModel() {
    return TextOrEmpty(GetDeviceModel());
}

ManagedString* SystemInfo_get_operatingSystem() {
    const std::string text = GetOperatingSystemText();
    return ManagedStringFromUTF8(text.data(), text.size());
}

void RegisterSystemInfoInternalCalls() {
    using C = SystemInfoCalls;
    RegisterInternalCall<C::get_deviceUniqueIdentifier>("OrvexEngine.SystemInfo::get_deviceUniqueIdentifier",
                                                        &SystemInfo_get_deviceUniqueIdentifier);
    RegisterInternalCall<C::get_deviceModel>("OrvexEngine.SystemInfo::get_deviceModel", &SystemInfo_get_deviceModel);
    RegisterInternalCall<C::get_operatingSystem>("OrvexEngine.SystemInfo::get_operatingSystem",
                                                 &SystemInfo_get_operatingSystem);
}

void InstallSystemInfoInternalCalls() {
    SetInternalCallClassRegistration("SystemInfo", &RegisterSystemInfoInternalCalls);
}

} // namespace Orvex
