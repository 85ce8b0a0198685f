// OrvexEngine/SystemInfoClass.cpp
#include "OrvexEngine/SystemInfoClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/SystemInfoCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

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

} // namespace

void DefineSystemInfoClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using S = SystemInfoMembers;
    const ManagedType* string = GetCoreType(kCoreString);
    ManagedClass* systemInfo = DefineClass(image, "SystemInfo", GetCoreClass(kCoreObject), kPublicClass | kManagedTypeSealed);
    DefineManagedMethod<&S::GetDeviceUniqueIdentifier>(*systemInfo, "get_deviceUniqueIdentifier", kStaticProperty,
                                                        string, {});
    DefineManagedMethod<&S::GetDeviceModel>(*systemInfo, "get_deviceModel", kStaticProperty, string, {});
    DefineManagedMethod<&S::GetOperatingSystem>(*systemInfo, "get_operatingSystem", kStaticProperty, string, {});
}

} // namespace Orvex
