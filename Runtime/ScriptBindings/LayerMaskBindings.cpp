// Runtime/ScriptBindings/LayerMaskBindings.cpp
#include "Runtime/ScriptBindings/LayerMaskBindings.h"

#include "OrvexEngine/Interop/LayerMaskCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"

#include <string>

namespace Orvex {

ManagedString* LayerMask_LayerToName(int32_t layer) {
    const EngineString& name = TagManager::LayerToString(layer);
    return ManagedStringFromUTF8(name.c_str(), name.size());
}

int32_t LayerMask_NameToLayer(ManagedString* layerName) {
    if (layerName == nullptr)
        return -1;
    return TagManager::StringToLayer(ManagedStringToUTF8(layerName).c_str());
}

void RegisterLayerMaskInternalCalls() {
    using C = LayerMaskCalls;
    RegisterInternalCall<C::LayerToName>("OrvexEngine.LayerMask::LayerToName", &LayerMask_LayerToName);
    RegisterInternalCall<C::NameToLayer>("OrvexEngine.LayerMask::NameToLayer", &LayerMask_NameToLayer);
}

void InstallLayerMaskInternalCalls() {
    SetInternalCallClassRegistration("LayerMask", &RegisterLayerMaskInternalCalls);
}

} // namespace Orvex
