// Runtime/ScriptBindings/SystemInfoBindings.cpp
#include "Runtime/ScriptBindings/SystemInfoBindings.h"

#include "OrvexEngine/Interop/SystemInfoCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <string>

namespace Orvex {
namespace {

// Answers the scripts' SystemInfo queries from two sources: the platform queries for the device
// and operating-system texts, and the graphics device's capabilities for what rendering supports.
// Texts are converted to managed strings on each call, and capabilities are read afresh instead of
// being cached here. The bodies have external linkage, unlike the helpers, so native code can call
// them too.
constexpr int32_t kDepthRenderTextureFormat = 1;

// A null answer from a device query is replaced before the conversion, so the converter is not
// handed a null pointer.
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
    // The local keeps the characters alive until the managed string is made, and the length is
    // passed along so that the conversion need not search for a terminator.
    const std::string text = GetOperatingSystemText();
    return ManagedStringFromUTF8(text.data(), text.size());
}

// Image effects draw full-screen quads into render textures.
bool SystemInfo_get_supportsImageEffects() {
    return GetGfxDeviceCaps().hasRenderTextures;
}

bool SystemInfo_get_supportsRenderTextures() {
    return GetGfxDeviceCaps().hasRenderTextures;
}

// No back end of the engine runs compute programs.
bool SystemInfo_get_supportsComputeShaders() {
    return false;
}

int32_t SystemInfo_get_graphicsShaderLevel() {
    return GetGfxDeviceCaps().shaderLevel;
}

// The format is the script's number. With render textures present, 1 answers from
// hasDepthTextures, 0 from the table's element 0, and -1 is false.
bool SystemInfo_SupportsRenderTextureFormat(int32_t format) {
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    // The range test protects the table index below, where the count itself is already one too
    // far. Without render textures the answer is false for every format, depth included.
    if (!caps.hasRenderTextures || format < 0 || format >= kGfxDeviceCapsRenderTextureFormatCount)
        return false;
    // The depth format is a depth texture, which the device reports apart from its colour formats.
    return format == kDepthRenderTextureFormat ? caps.hasDepthTextures : caps.supportsRenderTextureFormat[format];
}

// Pairs each script-side name with its body; the template argument carries the call's declared
// type from the interop header.
void RegisterSystemInfoInternalCalls() {
    using C = SystemInfoCalls;
    RegisterInternalCall<C::get_deviceUniqueIdentifier>("OrvexEngine.SystemInfo::get_deviceUniqueIdentifier",
                                                        &SystemInfo_get_deviceUniqueIdentifier);
    RegisterInternalCall<C::get_deviceModel>("OrvexEngine.SystemInfo::get_deviceModel", &SystemInfo_get_deviceModel);
    RegisterInternalCall<C::get_operatingSystem>("OrvexEngine.SystemInfo::get_operatingSystem",
                                                 &SystemInfo_get_operatingSystem);
    RegisterInternalCall<C::get_supportsImageEffects>("OrvexEngine.SystemInfo::get_supportsImageEffects",
                                                      &SystemInfo_get_supportsImageEffects);
    RegisterInternalCall<C::get_supportsRenderTextures>("OrvexEngine.SystemInfo::get_supportsRenderTextures",
                                                        &SystemInfo_get_supportsRenderTextures);
    RegisterInternalCall<C::get_supportsComputeShaders>("OrvexEngine.SystemInfo::get_supportsComputeShaders",
                                                        &SystemInfo_get_supportsComputeShaders);
    RegisterInternalCall<C::get_graphicsShaderLevel>("OrvexEngine.SystemInfo::get_graphicsShaderLevel",
                                                     &SystemInfo_get_graphicsShaderLevel);
    RegisterInternalCall<C::SupportsRenderTextureFormat>("OrvexEngine.SystemInfo::SupportsRenderTextureFormat",
                                                         &SystemInfo_SupportsRenderTextureFormat);
}

void InstallSystemInfoInternalCalls() {
    SetInternalCallClassRegistration("SystemInfo", &RegisterSystemInfoInternalCalls);
}

} // namespace Orvex
