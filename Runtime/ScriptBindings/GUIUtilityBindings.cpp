// Runtime/ScriptBindings/GUIUtilityBindings.cpp
#include "Runtime/ScriptBindings/GUIUtilityBindings.h"

#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/Interop/GUICalls.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ScriptBindings/GUIContentConversion.h"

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

int32_t GUIUtility_GetControlID(int32_t hint, int32_t focus) {
    return GetGUIState().GetControlID(hint, focus);
}

void GUIUtility_set_mouseUsed(bool value) {
    GetGUIState().m_MouseUsed = value;
}

Rectf ToRect(const RectLayout* rect) {
    return Rectf{rect->x, rect->y, rect->width, rect->height};
}

const GUIStyle& StyleOf(void* style) {
    if (style == nullptr)
        RaiseNullReferenceException("%s", "");
    return *static_cast<const GUIStyle*>(style);
}

void GUI_INTERNAL_CALL_DoLabel(const RectLayout* position, GUIContentLayout* content, void* style) {
    DoLabel(GetGUIState(), ToRect(position), GetTempGUIContent(content), StyleOf(style));
}

bool GUI_INTERNAL_CALL_DoButton(const RectLayout* position, GUIContentLayout* content, void* style) {
    return DoButton(GetGUIState(), ToRect(position), GetTempGUIContent(content), StyleOf(style));
}

void GUIClip_INTERNAL_CALL_Push(const RectLayout* screenRect, const Vector2Layout* scrollOffset,
                                const Vector2Layout* renderOffset, bool resetOffset) {
    GUIState& gui = GetGUIState();
    GUIClip::Push(gui.m_Clip, gui.GetCurrentEvent(), ToRect(screenRect), {scrollOffset->x, scrollOffset->y},
                  {renderOffset->x, renderOffset->y}, resetOffset);
}

void GUIClip_Pop() {
    GUIState& gui = GetGUIState();
    GUIClip::Pop(gui.m_Clip, gui.GetCurrentEvent());
}

void RegisterGUIInternalCalls() {
    RegisterInternalCall<GUICalls::INTERNAL_CALL_DoLabel>("OrvexEngine.GUI::INTERNAL_CALL_DoLabel",
                                                         &GUI_INTERNAL_CALL_DoLabel);
    RegisterInternalCall<GUICalls::INTERNAL_CALL_DoButton>("OrvexEngine.GUI::INTERNAL_CALL_DoButton",
                                                          &GUI_INTERNAL_CALL_DoButton);
}

void RegisterGUIClipInternalCalls() {
    RegisterInternalCall<GUIClipCalls::INTERNAL_CALL_Push>("OrvexEngine.GUIClip::INTERNAL_CALL_Push",
                                                          &GUIClip_INTERNAL_CALL_Push);
    RegisterInternalCall<GUIClipCalls::Pop>("OrvexEngine.GUIClip::Pop", &GUIClip_Pop);
}

} // namespace

void RegisterGUIUtilityInternalCalls() {
    RegisterInternalCall<GUIUtilityCalls::Internal_GetGUIDepth>("OrvexEngine.GUIUtility::Internal_GetGUIDepth",
                                                                &GUIUtility_Internal_GetGUIDepth);
    RegisterInternalCall<GUIUtilityCalls::Internal_GetDefaultSkin>("OrvexEngine.GUIUtility::Internal_GetDefaultSkin",
                                                                   &GUIUtility_Internal_GetDefaultSkin);
    RegisterInternalCall<GUIUtilityCalls::GetControlID>("OrvexEngine.GUIUtility::GetControlID",
                                                        &GUIUtility_GetControlID);
    RegisterInternalCall<GUIUtilityCalls::set_mouseUsed>("OrvexEngine.GUIUtility::set_mouseUsed",
                                                         &GUIUtility_set_mouseUsed);
}

void InstallGUIUtilityInternalCalls() {
    SetInternalCallClassRegistration("GUIUtility", &RegisterGUIUtilityInternalCalls);
    SetInternalCallClassRegistration("GUI", &RegisterGUIInternalCalls);
    SetInternalCallClassRegistration("GUIClip", &RegisterGUIClipInternalCalls);
}

} // namespace Orvex
