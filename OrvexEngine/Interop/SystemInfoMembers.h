// OrvexEngine/Interop/SystemInfoMembers.h
#pragma once
// The bodies of OrvexEngine.SystemInfo's methods: what the engine assembly registers for each, and
// what compiled game code calls directly.
#include "OrvexEngine/Interop/SystemInfoCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

// Reports facts about the device, its system and its graphics support by calling native code
// through internal calls bound by signature. The methods are static and share no state; each owns
// one binding, made on its first call. Answers are passed back unchanged and are not stored, so a
// caller that needs one often may keep it.
struct SystemInfoMembers {
    // The string is a managed object returned by pointer; this header only forward-declares its
    // type and cannot look inside it.
    static ManagedString* GetDeviceUniqueIdentifier() {
        static ManagedInternalCallBinding binding("OrvexEngine.SystemInfo::get_deviceUniqueIdentifier()");
        return binding.Get<SystemInfoCalls::get_deviceUniqueIdentifier>()();
    }
    static ManagedString* GetDeviceModel() {
        static ManagedInternalCallBinding binding("OrvexEngine.SystemInfo::get_deviceModel()");
        return binding.Get<SystemInfoCalls::get_deviceModel>()();
    }
    static ManagedString* GetOperatingSystem() {
        static ManagedInternalCallBinding binding("OrvexEngine.SystemInfo::get_operatingSystem()");
        return binding.Get<SystemInfoCalls::get_operatingSystem>()();
    }
    static bool GetSupportsImageEffects() {
        static ManagedInternalCallBinding binding("OrvexEngine.SystemInfo::get_supportsImageEffects()");
        return binding.Get<SystemInfoCalls::get_supportsImageEffects>()();
    }
    // Answers for render textures in general; support for one particular format is asked through
    // SupportsRenderTextureFormat.
    static bool GetSupportsRenderTextures() {
        static ManagedInternalCallBinding binding("OrvexEngine.SystemInfo::get_supportsRenderTextures()");
        return binding.Get<SystemInfoCalls::get_supportsRenderTextures>()();
    }
    static bool GetSupportsComputeShaders() {
        static ManagedInternalCallBinding binding("OrvexEngine.SystemInfo::get_supportsComputeShaders()");
        return binding.Get<SystemInfoCalls::get_supportsComputeShaders>()();
    }
    static int32_t GetGraphicsShaderLevel() {
        static ManagedInternalCallBinding binding("OrvexEngine.SystemInfo::get_graphicsShaderLevel()");
        return binding.Get<SystemInfoCalls::get_graphicsShaderLevel>()();
    }
    static bool SupportsRenderTextureFormat(int32_t format) {
        // The signature names the managed enum while the C++ argument is int32_t, so the format
        // crosses as its number and is not checked here.
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SystemInfo::SupportsRenderTextureFormat(OrvexEngine.RenderTextureFormat)");
        return binding.Get<SystemInfoCalls::SupportsRenderTextureFormat>()(format);
    }
};

} // namespace Orvex
