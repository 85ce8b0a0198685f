// OrvexEngine/Interop/SystemInfoCalls.h
#pragma once
// The function types of OrvexEngine.SystemInfo's internal calls, shared by the script side and the
// native bodies.

namespace Orvex {

struct ManagedString;

struct SystemInfoCalls {
    using get_deviceUniqueIdentifier = ManagedString*();
    using get_deviceModel = ManagedString*();
    using get_operatingSystem = ManagedString*();
};

} // namespace Orvex
