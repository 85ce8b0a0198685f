// Runtime/ScriptBindings/SystemInfoBindings.h
#pragma once
// The native bodies of the scripts' SystemInfo class: the platform layer's device identifier, model
// and operating-system text.

namespace Orvex {

struct ManagedString;

ManagedString* SystemInfo_get_deviceUniqueIdentifier();
ManagedString* SystemInfo_get_deviceModel();
ManagedString* SystemInfo_get_operatingSystem();

void RegisterSystemInfoInternalCalls();
// Makes RegisterSystemInfoInternalCalls the registration of the class SystemInfo; before the runtime starts.
void InstallSystemInfoInternalCalls();

} // namespace Orvex
