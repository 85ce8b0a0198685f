// OrvexEngine/Interop/SystemInfoCalls.h
#pragma once
// The function types of OrvexEngine.SystemInfo's internal calls, shared by the script side and the
// native bodies.

#include <cstdint>

namespace Orvex {

struct ManagedString;

struct SystemInfoCalls {
    using get_deviceUniqueIdentifier = ManagedString*();
    using get_deviceModel = ManagedString*();
    using get_operatingSystem = ManagedString*();
    using get_supportsImageEffects = bool();
    using get_supportsRenderTextures = bool();
    using get_supportsComputeShaders = bool();
    using get_graphicsShaderLevel = int32_t();
    using SupportsRenderTextureFormat = bool(int32_t format);
};

} // namespace Orvex
