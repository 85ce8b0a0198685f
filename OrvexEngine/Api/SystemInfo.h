// OrvexEngine/Api/SystemInfo.h
#pragma once
// OrvexEngine.SystemInfo for compiled game code: the device's identity and system.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/SystemInfoMembers.h"

namespace OrvexEngine {

class SystemInfo {
public:
    static constexpr const char* kClassName = "SystemInfo";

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
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(SystemInfo, Getter<"get_deviceUniqueIdentifier">(&SystemInfo::deviceUniqueIdentifier),
                  Getter<"get_deviceModel">(&SystemInfo::deviceModel),
                  Getter<"get_operatingSystem">(&SystemInfo::operatingSystem))
