// OrvexEngine/GUIClass.cpp
#include "OrvexEngine/GUIClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/Interop/GUIClipMembers.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <string_view>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

GUISkinLayout* g_Skin = nullptr;

constexpr int32_t kRepaintEvent = 7;
constexpr int32_t kPassive = 2;

// Control-ID hints: any hash serves, as every pass computes the same one.
constexpr int32_t Hint(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return int32_t(hash);
}
constexpr int32_t kBoxHash = Hint("Box");
constexpr int32_t kBeginGroupHash = Hint("BeginGroup");

template <typename Layout>
Layout* Required(Layout* value) {
    if (value == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    return value;
}

GUIStyleMembers* SkinStyle(int32_t slot) {
    return static_cast<GUIStyleMembers*>(Required(Required(g_Skin)->m_Styles[slot]));
}

bool IsRepaint() {
    return static_cast<EventMembers*>(Required(EventMembers::GetCurrent()))->GetType() == kRepaintEvent;
}

} // namespace

GUISkinLayout* GUIMembers::GetSkin() {
    GUIUtilityMembers::CheckOnGUI();
    return g_Skin;
}

void GUIMembers::SetSkin(GUISkinLayout* value) {
    GUIUtilityMembers::CheckOnGUI();
    if (ObjectMembers::CompareBaseObjectsInternal(value, nullptr))
        value = static_cast<GUISkinLayout*>(GUIUtilityMembers::GetDefaultSkin());
    g_Skin = value;
    // Without built-in resources there is no default skin, and the current skin stays.
    if (value != nullptr)
        static_cast<GUISkinMembers*>(value)->MakeCurrent();
}

void GUIMembers::Label(RectLayout position, ManagedString* text) {
    Label(position, GUIContentMembers::Temp(text), SkinStyle(GUISkinMembers::kLabel));
}

void GUIMembers::Label(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUI::INTERNAL_CALL_DoLabel(OrvexEngine.Rect&,OrvexEngine.GUIContent,System.IntPtr)");
    binding.Get<GUICalls::INTERNAL_CALL_DoLabel>()(&position, content, Required(style)->m_Ptr);
}

bool GUIMembers::Button(RectLayout position, ManagedString* text) {
    return Button(position, GUIContentMembers::Temp(text), SkinStyle(GUISkinMembers::kButton));
}

bool GUIMembers::Button(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUI::INTERNAL_CALL_DoButton(OrvexEngine.Rect&,OrvexEngine.GUIContent,System.IntPtr)");
    return binding.Get<GUICalls::INTERNAL_CALL_DoButton>()(&position, content, Required(style)->m_Ptr);
}

void GUIMembers::Box(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style) {
    GUIUtilityMembers::CheckOnGUI();
    const int32_t id = GUIUtilityMembers::GetControlID(kBoxHash, kPassive);
    if (IsRepaint())
        static_cast<GUIStyleMembers*>(Required(style))->Draw(position, content, id);
}

void GUIMembers::BeginGroup(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style) {
    GUIUtilityMembers::CheckOnGUI();
    const int32_t id = GUIUtilityMembers::GetControlID(kBeginGroupHash, kPassive);
    if (content != GUIContentMembers::None() || style != GUIStyleMembers::GetNone()) {
        if (IsRepaint()) {
            static_cast<GUIStyleMembers*>(Required(style))->Draw(position, content, id);
        } else {
            const Vector2Layout mouse = static_cast<EventMembers*>(EventMembers::GetCurrent())->GetMousePosition();
            if (mouse.x >= position.x && mouse.x < position.x + position.width && mouse.y >= position.y &&
                mouse.y < position.y + position.height)
                GUIUtilityMembers::SetMouseUsed(true);
        }
    }
    GUIClipMembers::Push(position, {}, {}, false);
}

void GUIMembers::EndGroup() {
    GUIClipMembers::Pop();
}

void DefineGUIClass(ManagedImage& image) {
    using G = GUIMembers;
    ManagedClass* gui = image.FindClass(kNamespace, "GUI");
    const ManagedType* skin = image.FindClass(kNamespace, "GUISkin")->GetType();
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* text = GetCoreType(kCoreString);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* rect = ManagedValueClass<RectLayout>::s_Class->GetType();
    const ManagedType* content = GetGUIContentClass()->GetType();
    const ManagedType* style = GetGUIStyleClass()->GetType();
    DefineManagedMethod<&G::GetSkin>(*gui, "get_skin", kInternalStaticProperty, skin, {});
    DefineManagedMethod<&G::SetSkin>(*gui, "set_skin", kInternalStaticProperty, none, {skin});
    using TextLabel = void (*)(RectLayout, ManagedString*);
    using StyledLabel = void (*)(RectLayout, GUIContentLayout*, GUIStyleLayout*);
    using TextButton = bool (*)(RectLayout, ManagedString*);
    using StyledButton = bool (*)(RectLayout, GUIContentLayout*, GUIStyleLayout*);
    DefineManagedMethod<static_cast<TextLabel>(&G::Label)>(*gui, "Label", kInternalStatic, none, {rect, text});
    DefineManagedMethod<static_cast<StyledLabel>(&G::Label)>(*gui, "Label", kInternalStatic, none,
                                                             {rect, content, style});
    DefineManagedMethod<static_cast<TextButton>(&G::Button)>(*gui, "Button", kInternalStatic, boolean, {rect, text});
    DefineManagedMethod<static_cast<StyledButton>(&G::Button)>(*gui, "Button", kInternalStatic, boolean,
                                                               {rect, content, style});
    DefineManagedMethod<&G::Box>(*gui, "Box", kInternalStatic, none, {rect, content, style});
    DefineManagedMethod<&G::BeginGroup>(*gui, "BeginGroup", kInternalStatic, none, {rect, content, style});
    DefineManagedMethod<&G::EndGroup>(*gui, "EndGroup", kInternalStatic, none, {});
    ManagedClass* clip = DefineClass(image, "GUIClip", GetCoreClass(kCoreObject), kManagedTypeNotPublic);
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    DefineManagedMethod<&GUIClipMembers::Push>(*clip, "Push", kInternalStatic, none, {rect, vector2, vector2, boolean});
    DefineManagedMethod<&GUIClipMembers::Pop>(*clip, "Pop", kInternalStatic, none, {});
}

} // namespace Orvex
