// OrvexEngine/SystemInfoClass.cpp
#include "OrvexEngine/SystemInfoClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/SystemInfoMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
void DefineSystemInfoClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using S = SystemInfoMembers;
    const ManagedType* string = GetCoreType(kCoreString);
    ManagedClass* systemInfo =
        DefineClass(image, "SystemInfo", GetCoreClass(kCoreObject), kPublicClass | kManagedTypeSealed);
    DefineManagedMethod<&S::GetDeviceUniqueIdentifier>(*systemInfo, "get_deviceUniqueIdentifier",
                                                       kStaticProperty, string, {});
    DefineManagedMethod<&S::GetDeviceModel>(*systemInfo, "get_deviceModel", kStaticProperty, string, {});
    DefineManagedMethod<&S::GetOperatingSystem>(*systemInfo, "get_operatingSystem", kStaticProperty, string,
                                                {});
}

} // namespace Orvex
