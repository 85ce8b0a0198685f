// OrvexEngine/Api/SystemInfo.h
#pragma once
// OrvexEngine.SystemInfo for compiled game code: the device's identity and system, and what its
// graphics device can draw.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/RenderTexture.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/SystemInfoMembers.h"

namespace OrvexEngine {

// Answers questions about the device and its graphics abilities for compiled game code. The
// members are all static and keep no state here: each sets up an EngineFrame with its managed name
// and argument count, then returns what Orvex::SystemInfoMembers reports. The registration at the
// end binds the same functions to their managed names, so a renamed member has to be changed in
// its frame and in that list.
class SystemInfo {
public:
    static constexpr const char* kClassName = "SystemInfo";

    // The text comes back as a managed string rather than a String handle; ToUTF8 turns it into
    // C++ text and gives an empty string for null.
    static Orvex::ManagedString* deviceUniqueIdentifier() {
        EngineFrame<"SystemInfo", "get_deviceUniqueIdentifier", 0> frame;
        return Orvex::SystemInfoMembers::GetDeviceUniqueIdentifier();
    }
    static Orvex::ManagedString* deviceModel() {
        EngineFrame<"SystemInfo", "get_deviceModel", 0> frame;
        return Orvex::SystemInfoMembers::GetDeviceModel();
    }
    static Orvex::ManagedString* operatingSystem() {
        EngineFrame<"SystemInfo", "get_operatingSystem", 0> frame;
        return Orvex::SystemInfoMembers::GetOperatingSystem();
    }
    static bool supportsImageEffects() {
        EngineFrame<"SystemInfo", "get_supportsImageEffects", 0> frame;
        return Orvex::SystemInfoMembers::GetSupportsImageEffects();
    }
    static bool supportsRenderTextures() {
        EngineFrame<"SystemInfo", "get_supportsRenderTextures", 0> frame;
        return Orvex::SystemInfoMembers::GetSupportsRenderTextures();
    }
    static bool supportsComputeShaders() {
        EngineFrame<"SystemInfo", "get_supportsComputeShaders", 0> frame;
        return Orvex::SystemInfoMembers::GetSupportsComputeShaders();
    }
    // 30 for shader model 3.0, 50 for 5.0.
    static int32_t graphicsShaderLevel() {
        EngineFrame<"SystemInfo", "get_graphicsShaderLevel", 0> frame;
        return Orvex::SystemInfoMembers::GetGraphicsShaderLevel();
    }
    static bool SupportsRenderTextureFormat(RenderTextureFormat format) {
        EngineFrame<"SystemInfo", "SupportsRenderTextureFormat", 1> frame;
        // The runtime takes the format as a plain int32_t, so the enumeration's numeric value is
        // what crosses over and must match the managed one.
        return Orvex::SystemInfoMembers::SupportsRenderTextureFormat(static_cast<int32_t>(format));
    }
};

} // namespace OrvexEngine

// The property reads are listed as Getter with a get_ name, while the format query takes an
// argument and is listed as Method under its plain name.
ORVEX_API_MEMBERS(SystemInfo, Getter<"get_deviceUniqueIdentifier">(&SystemInfo::deviceUniqueIdentifier),
                  Getter<"get_deviceModel">(&SystemInfo::deviceModel),
                  Getter<"get_operatingSystem">(&SystemInfo::operatingSystem),
                  Getter<"get_supportsImageEffects">(&SystemInfo::supportsImageEffects),
                  Getter<"get_supportsRenderTextures">(&SystemInfo::supportsRenderTextures),
                  Getter<"get_supportsComputeShaders">(&SystemInfo::supportsComputeShaders),
                  Getter<"get_graphicsShaderLevel">(&SystemInfo::graphicsShaderLevel),
                  Method<"SupportsRenderTextureFormat">(&SystemInfo::SupportsRenderTextureFormat))
