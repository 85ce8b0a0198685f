// Runtime/ScriptBindings/SystemInfoBindings.h
#pragma once
#include <cstdint>
// The native bodies of the scripts' SystemInfo class: the platform layer's device identifier, model
// and operating-system text.

namespace Orvex {

struct ManagedString;

ManagedString* SystemInfo_get_deviceUniqueIdentifier();
ManagedString* SystemInfo_get_deviceModel();
ManagedString* SystemInfo_get_operatingSystem();
bool SystemInfo_get_supportsImageEffects();
bool SystemInfo_get_supportsRenderTextures();
bool SystemInfo_get_supportsComputeShaders();
int32_t SystemInfo_get_graphicsShaderLevel();
bool SystemInfo_SupportsRenderTextureFormat(int32_t format);

void RegisterSystemInfoInternalCalls();
// Makes RegisterSystemInfoInternalCalls the registration of the class SystemInfo; before the runtime starts.
void InstallSystemInfoInternalCalls();

} // namespace Orvex
