// Runtime/ScriptBindings/GUIUtilityBindings.cpp
#include "Runtime/ScriptBindings/GUIUtilityBindings.h"

#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Managed/InternalCalls.h"

namespace Orvex {
namespace {

int32_t GUIUtility_Internal_GetGUIDepth() {
    return GetGUIState().GetOnGUIDepth();
}

} // namespace

void RegisterGUIUtilityInternalCalls() {
    RegisterInternalCall<GUIUtilityCalls::Internal_GetGUIDepth>("OrvexEngine.GUIUtility::Internal_GetGUIDepth",
                                                                &GUIUtility_Internal_GetGUIDepth);
}

void InstallGUIUtilityInternalCalls() {
    SetInternalCallClassRegistration("GUIUtility", &RegisterGUIUtilityInternalCalls);
}

} // namespace Orvex
