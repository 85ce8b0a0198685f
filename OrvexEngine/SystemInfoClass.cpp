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
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    DefineManagedMethod<&S::GetSupportsImageEffects>(*systemInfo, "get_supportsImageEffects", kStaticProperty,
                                                     boolean, {});
    DefineManagedMethod<&S::GetSupportsRenderTextures>(*systemInfo, "get_supportsRenderTextures",
                                                       kStaticProperty, boolean, {});
    DefineManagedMethod<&S::GetSupportsComputeShaders>(*systemInfo, "get_supportsComputeShaders",
                                                       kStaticProperty, boolean, {});
    DefineManagedMethod<&S::GetGraphicsShaderLevel>(*systemInfo, "get_graphicsShaderLevel", kStaticProperty,
                                                    GetCoreType(kCoreInt32), {});
    const ManagedType* format = image.FindClass(kNamespace, "RenderTextureFormat")->GetType();
    DefineManagedMethod<&S::SupportsRenderTextureFormat>(*systemInfo, "SupportsRenderTextureFormat",
                                                         kStaticMethod, boolean, {format});
}

} // namespace Orvex
