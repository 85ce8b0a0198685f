// Runtime/ScriptBindings/GUIUtilityBindings.cpp
#include "Runtime/ScriptBindings/GUIUtilityBindings.h"

#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/PPtr.h"

namespace Orvex {
namespace {

int32_t GUIUtility_Internal_GetGUIDepth() {
    return GetGUIState().GetOnGUIDepth();
}

// Looked up once and kept: the skin stays loaded with the built-in resources.
EngineObjectLayout* GUIUtility_Internal_GetDefaultSkin(int32_t /*skinMode*/) {
    static const int32_t skin = [] {
        Object* loaded = GetBuiltinResourceManager().GetResource(ScriptBehaviour::kClassID, "GameSkin/GameSkin.guiskin");
        return loaded != nullptr ? loaded->GetInstanceID() : 0;
    }();
    ScriptBehaviour* behaviour = PPtr<ScriptBehaviour>::Resolve(skin);
    return behaviour != nullptr ? reinterpret_cast<EngineObjectLayout*>(behaviour->GetInstance()) : nullptr;
}

} // namespace

void RegisterGUIUtilityInternalCalls() {
    RegisterInternalCall<GUIUtilityCalls::Internal_GetGUIDepth>("OrvexEngine.GUIUtility::Internal_GetGUIDepth",
                                                                &GUIUtility_Internal_GetGUIDepth);
    RegisterInternalCall<GUIUtilityCalls::Internal_GetDefaultSkin>("OrvexEngine.GUIUtility::Internal_GetDefaultSkin",
                                                                   &GUIUtility_Internal_GetDefaultSkin);
}

void InstallGUIUtilityInternalCalls() {
    SetInternalCallClassRegistration("GUIUtility", &RegisterGUIUtilityInternalCalls);
}

} // namespace Orvex
