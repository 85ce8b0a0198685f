// OrvexEngine/Interop/SystemInfoMembers.h
#pragma once
// The bodies of OrvexEngine.SystemInfo's methods: what the engine assembly registers for each, and
// what compiled game code calls directly.
#include "OrvexEngine/Interop/SystemInfoCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

struct SystemInfoMembers {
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
};

} // namespace Orvex
