// OrvexEngine/GUIClass.cpp
#include "OrvexEngine/GUIClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUILayoutUtilityClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/Interop/ColorMembers.h"
#include "OrvexEngine/Interop/DebugMembers.h"
#include "OrvexEngine/Interop/GLMembers.h"
#include "OrvexEngine/Interop/GUIClipMembers.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "OrvexEngine/ManagedNullCheck.h"
#include "OrvexEngine/TextureClasses.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string_view>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

GUISkinLayout* g_Skin = nullptr;
ManagedClass* g_WindowFunction = nullptr;

constexpr int32_t kRepaintEvent = 7;
constexpr int32_t kLayoutEvent = 8;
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

GUIStyleMembers* SkinStyle(int32_t slot) {
    return static_cast<GUIStyleMembers*>(Required(Required(g_Skin)->m_Styles[slot]));
}

int32_t CurrentEventType() {
    return static_cast<EventMembers*>(Required(EventMembers::GetCurrent()))->GetType();
}

bool IsRepaint() {
    return CurrentEventType() == kRepaintEvent;
}

void SetColorCall(ManagedInternalCallBinding& binding, ColorLayout value) {
    binding.Get<GUICalls::INTERNAL_set_color>()(&value);
}

// Where the image lands and which part of it shows, by the scale mode; false draws nothing.
bool PlaceTexture(const RectLayout& position, int32_t scaleMode, float imageAspect,
                  InternalDrawTextureArgumentsLayout& arguments) {
    const float destAspect = position.width / position.height;
    arguments.screenRect = position;
    arguments.sourceRect = {0.0f, 0.0f, 1.0f, 1.0f};
    switch (scaleMode) {
    case GUIMembers::kStretchToFill:
        return true;
    case GUIMembers::kScaleAndCrop:
        if (destAspect > imageAspect) {
            const float s = imageAspect / destAspect;
            arguments.sourceRect = {0.0f, (1.0f - s) * 0.5f, 1.0f, s};
        } else {
            const float s = destAspect / imageAspect;
            arguments.sourceRect = {0.5f - s * 0.5f, 0.0f, s, 1.0f};
        }
        return true;
    case GUIMembers::kScaleToFit:
        if (destAspect > imageAspect) {
            const float s = imageAspect / destAspect;
            arguments.screenRect = {position.x + position.width * (1.0f - s) * 0.5f, position.y,
                                    s * position.width, position.height};
        } else {
            const float s = destAspect / imageAspect;
            arguments.screenRect = {position.x, position.y + position.height * (1.0f - s) * 0.5f,
                                    position.width, s * position.height};
        }
        return true;
    default:
        return false;
    }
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

void GUIMembers::Label(RectLayout position, EngineObjectLayout* image, GUIStyleLayout* style) {
    Label(position, GUIContentMembers::Temp(image), style);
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

ColorLayout GUIMembers::GetColor() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUI::INTERNAL_get_color(OrvexEngine.Color&)");
    ColorLayout value{};
    binding.Get<GUICalls::INTERNAL_get_color>()(&value);
    return value;
}

void GUIMembers::SetColor(ColorLayout value) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUI::INTERNAL_set_color(OrvexEngine.Color&)");
    SetColorCall(binding, value);
}

void GUIMembers::SetBackgroundColor(ColorLayout value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUI::INTERNAL_set_backgroundColor(OrvexEngine.Color&)");
    SetColorCall(binding, value);
}

void GUIMembers::SetContentColor(ColorLayout value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUI::INTERNAL_set_contentColor(OrvexEngine.Color&)");
    SetColorCall(binding, value);
}

void GUIMembers::SetChanged(bool value) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUI::set_changed(System.Boolean)");
    binding.Get<GUICalls::set_changed>()(value);
}

void GUIMembers::SetDepth(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUI::set_depth(System.Int32)");
    binding.Get<GUICalls::set_depth>()(value);
}

void GUIMembers::SetMatrix(Matrix4x4Layout value) {
    GUIClipMembers::SetMatrix(value);
}

EngineObjectLayout* GUIMembers::GetBlendMaterial() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUI::get_blendMaterial()");
    return binding.Get<GUICalls::get_blendMaterial>()();
}

EngineObjectLayout* GUIMembers::GetBlitMaterial() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUI::get_blitMaterial()");
    return binding.Get<GUICalls::get_blendMaterial>()();
}

void GUIMembers::DrawTexture(RectLayout position, EngineObjectLayout* image) {
    DrawTexture(position, image, kStretchToFill, true, 0.0f);
}

void GUIMembers::DrawTexture(RectLayout position, EngineObjectLayout* image, int32_t scaleMode,
                             bool alphaBlend, float imageAspect) {
    if (!IsRepaint())
        return;
    if (ObjectMembers::CompareBaseObjectsInternal(image, nullptr)) {
        DebugMembers::LogWarning(ManagedStringFromUTF8("null texture passed to GUI.DrawTexture"));
        return;
    }
    auto* texture = static_cast<TextureLayout*>(image);
    if (imageAspect == 0.0f)
        imageAspect = float(texture->GetWidth()) / float(texture->GetHeight());
    InternalDrawTextureArgumentsLayout arguments{};
    arguments.texture = image;
    arguments.color = ColorMembers::ToColor32(GetColor());
    arguments.mat = alphaBlend ? GetBlendMaterial() : GetBlitMaterial();
    if (PlaceTexture(position, scaleMode, imageAspect, arguments))
        GraphicsMembers::DrawTexture(arguments);
}

RectLayout GUIMembers::Window(int32_t id, RectLayout clientRect, ManagedDelegate* func, ManagedString* text) {
    GUISkinLayout* skin = GetSkin();
    return DoWindow(id, clientRect, func, GUIContentMembers::Temp(text),
                    Required(skin)->m_Styles[GUISkinMembers::kWindow], skin, true);
}

RectLayout GUIMembers::DoWindow(int32_t id, RectLayout clientRect, ManagedDelegate* func,
                                GUIContentLayout* title, GUIStyleLayout* style, GUISkinLayout* skin,
                                bool forceRectOnLayout) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUI::INTERNAL_CALL_DoWindow(System.Int32,OrvexEngine.Rect&,OrvexEngine.GUI/"
        "WindowFunction,"
        "OrvexEngine.GUIContent,OrvexEngine.GUIStyle,OrvexEngine.GUISkin,System.Boolean,OrvexEngine.Rect&)");
    RectLayout value{};
    binding.Get<GUICalls::INTERNAL_CALL_DoWindow>()(id, &clientRect, func, title, style, skin,
                                                    forceRectOnLayout, &value);
    return value;
}

void GUIMembers::CallWindowDelegate(ManagedDelegate* func, int32_t id, GUISkinLayout* skin, int32_t forceRect,
                                    float width, float height, GUIStyleLayout* style) {
    GUILayoutUtilityMembers::SelectIDList(id, true);
    GUISkinLayout* outer = GetSkin();
    const bool layout = CurrentEventType() == kLayoutEvent;
    if (layout) {
        ManagedArray* options = forceRect != 0 ? GUILayoutMembers::Options({GUILayoutMembers::Width(width),
                                                                            GUILayoutMembers::Height(height)})
                                               : nullptr;
        GUILayoutUtilityMembers::BeginWindow(id, style, options);
    }
    SetSkin(skin);
    void* arguments[] = {&id};
    ManagedObject* exception = nullptr;
    Required(func)->Invoke(arguments, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
    if (layout)
        GUILayoutUtilityMembers::Layout();
    SetSkin(outer);
}

namespace {

EnumMember g_ScaleModes[] = {{"StretchToFill", 0}, {"ScaleAndCrop", 1}, {"ScaleToFit", 2}};

void DefineGUIState(ManagedImage& image, ManagedClass& gui) {
    using G = GUIMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();
    const ManagedType* matrix = image.FindClass(kNamespace, "Matrix4x4")->GetType();
    const ManagedType* material = image.FindClass(kNamespace, "Material")->GetType();
    const ManagedType* texture = image.FindClass(kNamespace, "Texture")->GetType();
    const ManagedType* rect = ManagedValueClass<RectLayout>::s_Class->GetType();
    DefineManagedMethod<&G::GetColor>(gui, "get_color", kStaticProperty, color, {});
    DefineManagedMethod<&G::SetColor>(gui, "set_color", kStaticProperty, none, {color});
    DefineManagedMethod<&G::SetBackgroundColor>(gui, "set_backgroundColor", kStaticProperty, none, {color});
    DefineManagedMethod<&G::SetContentColor>(gui, "set_contentColor", kStaticProperty, none, {color});
    DefineManagedMethod<&G::SetChanged>(gui, "set_changed", kStaticProperty, none, {boolean});
    DefineManagedMethod<&G::SetDepth>(gui, "set_depth", kStaticProperty, none, {GetCoreType(kCoreInt32)});
    DefineManagedMethod<&G::SetMatrix>(gui, "set_matrix", kStaticProperty, none, {matrix});
    DefineManagedMethod<&G::GetBlendMaterial>(gui, "get_blendMaterial", kStaticProperty, material, {});
    DefineManagedMethod<&G::GetBlitMaterial>(gui, "get_blitMaterial", kStaticProperty, material, {});
    const ManagedType* scaleMode = DefineEnum(image, "ScaleMode", g_ScaleModes);
    using Stretched = void (*)(RectLayout, EngineObjectLayout*);
    using Scaled = void (*)(RectLayout, EngineObjectLayout*, int32_t, bool, float);
    DefineManagedMethod<static_cast<Stretched>(&G::DrawTexture)>(gui, "DrawTexture", kStaticMethod, none,
                                                                 {rect, texture});
    DefineManagedMethod<static_cast<Scaled>(&G::DrawTexture)>(
        gui, "DrawTexture", kStaticMethod, none,
        {rect, texture, scaleMode, boolean, GetCoreType(kCoreSingle)});
}

void DefineGUIWindows(ManagedImage& image, ManagedClass& gui, const ManagedType* skin) {
    using G = GUIMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* rect = ManagedValueClass<RectLayout>::s_Class->GetType();
    const ManagedType* content = GetGUIContentClass()->GetType();
    const ManagedType* style = GetGUIStyleClass()->GetType();
    ManagedClass* function =
        DefineClass<ManagedDelegate>(image, "GUI/WindowFunction", GetCoreClass(kCoreMulticastDelegate),
                                     kManagedTypeNestedPublic | kManagedTypeSealed);
    function->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, none, nullptr, {integer});
    const ManagedType* func = function->GetType();
    g_WindowFunction = function;
    DefineManagedMethod<&G::Window>(gui, "Window", kStaticMethod, rect,
                                    {integer, rect, func, GetCoreType(kCoreString)});
    DefineManagedMethod<&G::DoWindow>(gui, "DoWindow", kStaticMethod, rect,
                                      {integer, rect, func, content, style, skin, GetCoreType(kCoreBoolean)});
    DefineManagedMethod<&G::CallWindowDelegate>(gui, "CallWindowDelegate", kInternalStatic, none,
                                                {func, integer, skin, integer, single, single, style});
}

} // namespace

ManagedClass* GetGUIWindowFunctionClass() {
    return g_WindowFunction;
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
    DefineManagedMethod<&G::GetSkin>(*gui, "get_skin", kStaticProperty, skin, {});
    DefineManagedMethod<&G::SetSkin>(*gui, "set_skin", kStaticProperty, none, {skin});
    using TextLabel = void (*)(RectLayout, ManagedString*);
    using StyledLabel = void (*)(RectLayout, GUIContentLayout*, GUIStyleLayout*);
    using ImageLabel = void (*)(RectLayout, EngineObjectLayout*, GUIStyleLayout*);
    using TextButton = bool (*)(RectLayout, ManagedString*);
    using StyledButton = bool (*)(RectLayout, GUIContentLayout*, GUIStyleLayout*);
    DefineManagedMethod<static_cast<TextLabel>(&G::Label)>(*gui, "Label", kStaticMethod, none, {rect, text});
    DefineManagedMethod<static_cast<StyledLabel>(&G::Label)>(*gui, "Label", kStaticMethod, none,
                                                             {rect, content, style});
    DefineManagedMethod<static_cast<ImageLabel>(&G::Label)>(
        *gui, "Label", kStaticMethod, none, {rect, image.FindClass(kNamespace, "Texture")->GetType(), style});
    DefineManagedMethod<static_cast<TextButton>(&G::Button)>(*gui, "Button", kStaticMethod, boolean,
                                                             {rect, text});
    DefineManagedMethod<static_cast<StyledButton>(&G::Button)>(*gui, "Button", kStaticMethod, boolean,
                                                               {rect, content, style});
    DefineManagedMethod<&G::Box>(*gui, "Box", kStaticMethod, none, {rect, content, style});
    DefineManagedMethod<&G::BeginGroup>(*gui, "BeginGroup", kStaticMethod, none, {rect, content, style});
    DefineManagedMethod<&G::EndGroup>(*gui, "EndGroup", kStaticMethod, none, {});
    DefineManagedMethod<&GUIUtilityMembers::GetDefaultSkin>(*image.FindClass(kNamespace, "GUIUtility"),
                                                            "GetDefaultSkin", kInternalStatic, skin, {});
    DefineGUIState(image, *gui);
    DefineGUIWindows(image, *gui, skin);
    ManagedClass* clip = DefineClass(image, "GUIClip", GetCoreClass(kCoreObject), kPublicClass);
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    DefineManagedMethod<&GUIClipMembers::Push>(*clip, "Push", kStaticMethod, none, {rect, vector2, vector2, boolean});
    DefineManagedMethod<&GUIClipMembers::Pop>(*clip, "Pop", kStaticMethod, none, {});
    DefineManagedMethod<&GUIClipMembers::SetMatrix>(*clip, "SetMatrix", kStaticMethod, none,
                                                    {image.FindClass(kNamespace, "Matrix4x4")->GetType()});
}

} // namespace Orvex
