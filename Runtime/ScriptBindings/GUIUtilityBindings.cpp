// Runtime/ScriptBindings/GUIUtilityBindings.cpp
#include "Runtime/ScriptBindings/GUIUtilityBindings.h"

#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/Interop/GUICalls.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ScriptBindings/GUIContentConversion.h"
#include "Runtime/Shaders/Material.h"
#include <string>

namespace Orvex {
namespace {

int32_t GUIUtility_Internal_GetGUIDepth() {
    return GetGUIState().GetOnGUIDepth();
}

// The mode-0 skin: the built-in one once loaded, or one set in its place. The built-in one is
// looked for once, so that a program without it logs its absence once.
int32_t g_DefaultSkin = 0;
bool g_BuiltinSkinSought = false;

EngineObjectLayout* GUIUtility_Internal_GetDefaultSkin(int32_t /*skinMode*/) {
    ScriptBehaviour* behaviour = PPtr<ScriptBehaviour>::Resolve(g_DefaultSkin);
    if (behaviour == nullptr && !g_BuiltinSkinSought) {
        g_BuiltinSkinSought = true;
        Object* loaded = GetBuiltinResourceManager().GetResource(ScriptBehaviour::kClassID, "GameSkin/GameSkin.guiskin");
        g_DefaultSkin = loaded != nullptr ? loaded->GetInstanceID() : 0;
        behaviour = PPtr<ScriptBehaviour>::Resolve(g_DefaultSkin);
    }
    return behaviour != nullptr ? reinterpret_cast<EngineObjectLayout*>(behaviour->GetInstance()) : nullptr;
}

int32_t GUIUtility_GetControlID(int32_t hint, int32_t focus) {
    return GetGUIState().GetControlID(hint, focus);
}

void GUIUtility_set_mouseUsed(bool value) {
    GetGUIState().m_MouseUsed = value;
}

// The process's copy buffer in UTF-8; there is no system pasteboard.
std::string& CopyBuffer() {
    static std::string buffer;
    return buffer;
}

ManagedString* GUIUtility_get_systemCopyBuffer() {
    return ManagedStringFromUTF8(CopyBuffer().data(), CopyBuffer().size());
}

void GUIUtility_set_systemCopyBuffer(ManagedString* value) {
    CopyBuffer() = value != nullptr ? ManagedStringToUTF8(value) : std::string();
}

// The native side of a pass needs nothing done when a script leaves it early.
void GUIUtility_Internal_ExitGUI() {}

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

void GUIClip_INTERNAL_CALL_SetMatrix(const Matrix4x4Layout* m) {
    GUIState& gui = GetGUIState();
    GUIClip::SetMatrix(gui.m_Clip, gui.GetCurrentEvent(), ScriptBindingConversions::FromLayout(*m));
}

RectLayout ToGUILayout(const Rectf& rect) {
    return RectLayout{rect.x, rect.y, rect.width, rect.height};
}

void GUI_INTERNAL_CALL_DoWindow(int32_t id, const RectLayout* clientRect, ManagedObject* func,
                                GUIContentLayout* title, GUIStyleLayout* style, ManagedObject* skin,
                                bool forceRectOnLayout, RectLayout* value) {
    GUIWindowDeclaration objects;
    objects.function = AsScripting(func);
    objects.skin = AsScripting(skin);
    objects.style = AsScripting(style);
    objects.nativeStyle = style != nullptr ? static_cast<const GUIStyle*>(style->m_Ptr) : nullptr;
    *value = ToGUILayout(GUIWindows::DoWindow(GetGUIState(), id, ToRect(clientRect), GetTempGUIContent(title),
                                           objects, forceRectOnLayout));
}

ColorRGBAf ToColor(const ColorLayout* color) {
    return ColorRGBAf{color->r, color->g, color->b, color->a};
}

void GUI_INTERNAL_get_color(ColorLayout* value) {
    const ColorRGBAf& color = GetGUIState().m_Color;
    *value = ColorLayout{color.r, color.g, color.b, color.a};
}

void GUI_INTERNAL_set_color(const ColorLayout* value) {
    GetGUIState().m_Color = ToColor(value);
}

void GUI_INTERNAL_set_backgroundColor(const ColorLayout* value) {
    GetGUIState().m_BackgroundColor = ToColor(value);
}

void GUI_INTERNAL_set_contentColor(const ColorLayout* value) {
    GetGUIState().m_ContentColor = ToColor(value);
}

void GUI_set_changed(bool value) {
    GetGUIState().m_Changed = value;
}

void GUI_set_depth(int32_t value) {
    GetGUIState().m_Depth = value;
}

EngineObjectLayout* GUI_get_blendMaterial() {
    return ScriptBindingConversions::WrapperOf(GetGUIBlendMaterial());
}

EngineObjectLayout* GUI_get_blitMaterial() {
    return ScriptBindingConversions::WrapperOf(GetGUIBlitMaterial());
}

void GUILayoutUtility_Internal_GetWindowRect(int32_t windowID, RectLayout* value) {
    *value = ToGUILayout(GUIWindows::GetWindowRect(GetGUIState(), windowID));
}

void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int32_t windowID, const RectLayout* r) {
    GUIWindows::MoveWindow(GetGUIState(), windowID, ToRect(r));
}

void RegisterGUIInternalCalls() {
    RegisterInternalCall<GUICalls::INTERNAL_CALL_DoLabel>("OrvexEngine.GUI::INTERNAL_CALL_DoLabel",
                                                         &GUI_INTERNAL_CALL_DoLabel);
    RegisterInternalCall<GUICalls::INTERNAL_CALL_DoButton>("OrvexEngine.GUI::INTERNAL_CALL_DoButton",
                                                          &GUI_INTERNAL_CALL_DoButton);
    RegisterInternalCall<GUICalls::INTERNAL_CALL_DoWindow>("OrvexEngine.GUI::INTERNAL_CALL_DoWindow",
                                                           &GUI_INTERNAL_CALL_DoWindow);
    RegisterInternalCall<GUICalls::INTERNAL_get_color>("OrvexEngine.GUI::INTERNAL_get_color",
                                                       &GUI_INTERNAL_get_color);
    RegisterInternalCall<GUICalls::INTERNAL_set_color>("OrvexEngine.GUI::INTERNAL_set_color",
                                                       &GUI_INTERNAL_set_color);
    RegisterInternalCall<GUICalls::INTERNAL_set_color>("OrvexEngine.GUI::INTERNAL_set_backgroundColor",
                                                       &GUI_INTERNAL_set_backgroundColor);
    RegisterInternalCall<GUICalls::INTERNAL_set_color>("OrvexEngine.GUI::INTERNAL_set_contentColor",
                                                       &GUI_INTERNAL_set_contentColor);
    RegisterInternalCall<GUICalls::set_changed>("OrvexEngine.GUI::set_changed", &GUI_set_changed);
    RegisterInternalCall<GUICalls::set_depth>("OrvexEngine.GUI::set_depth", &GUI_set_depth);
    RegisterInternalCall<GUICalls::get_blendMaterial>("OrvexEngine.GUI::get_blendMaterial",
                                                      &GUI_get_blendMaterial);
    RegisterInternalCall<GUICalls::get_blendMaterial>("OrvexEngine.GUI::get_blitMaterial",
                                                      &GUI_get_blitMaterial);
}

void RegisterGUILayoutUtilityInternalCalls() {
    RegisterInternalCall<GUILayoutUtilityCalls::Internal_GetWindowRect>(
        "OrvexEngine.GUILayoutUtility::Internal_GetWindowRect", &GUILayoutUtility_Internal_GetWindowRect);
    RegisterInternalCall<GUILayoutUtilityCalls::INTERNAL_CALL_Internal_MoveWindow>(
        "OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow",
        &GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow);
}

void RegisterGUIClipInternalCalls() {
    RegisterInternalCall<GUIClipCalls::INTERNAL_CALL_Push>("OrvexEngine.GUIClip::INTERNAL_CALL_Push",
                                                          &GUIClip_INTERNAL_CALL_Push);
    RegisterInternalCall<GUIClipCalls::Pop>("OrvexEngine.GUIClip::Pop", &GUIClip_Pop);
    RegisterInternalCall<GUIClipCalls::INTERNAL_CALL_SetMatrix>(
        "OrvexEngine.GUIClip::INTERNAL_CALL_SetMatrix", &GUIClip_INTERNAL_CALL_SetMatrix);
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
    RegisterInternalCall<GUIUtilityCalls::get_systemCopyBuffer>(
        "OrvexEngine.GUIUtility::get_systemCopyBuffer", &GUIUtility_get_systemCopyBuffer);
    RegisterInternalCall<GUIUtilityCalls::set_systemCopyBuffer>(
        "OrvexEngine.GUIUtility::set_systemCopyBuffer", &GUIUtility_set_systemCopyBuffer);
    RegisterInternalCall<GUIUtilityCalls::Internal_ExitGUI>("OrvexEngine.GUIUtility::Internal_ExitGUI",
                                                            &GUIUtility_Internal_ExitGUI);
}

void SetDefaultGUISkin(int32_t skinInstanceID) {
    g_DefaultSkin = skinInstanceID;
    g_BuiltinSkinSought = skinInstanceID != 0;
}

void InstallGUIUtilityInternalCalls() {
    SetInternalCallClassRegistration("GUIUtility", &RegisterGUIUtilityInternalCalls);
    SetInternalCallClassRegistration("GUI", &RegisterGUIInternalCalls);
    SetInternalCallClassRegistration("GUIClip", &RegisterGUIClipInternalCalls);
    SetInternalCallClassRegistration("GUILayoutUtility", &RegisterGUILayoutUtilityInternalCalls);
}

} // namespace Orvex
