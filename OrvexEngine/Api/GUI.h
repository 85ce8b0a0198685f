// OrvexEngine/Api/GUI.h
#pragma once
// OrvexEngine.GUI for compiled game code: the skin, colours, depth and matrix, styled labels, buttons
// and boxes, textures, clipped groups and windows.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/EngineDelegate.h"
#include "OrvexEngine/Api/GUISkin.h"
#include "OrvexEngine/Api/GUIStyle.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Matrix4x4.h"
#include "OrvexEngine/Api/Rect.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Texture.h"
#include "OrvexEngine/GUIClass.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"

namespace OrvexEngine {

// OrvexEngine.GUI/WindowFunction: a window's function, given the window's ID; the window manager
// calls it for the window's events.
struct GUIWindowFunction : Orvex::ManagedDelegate {
    static constexpr const char* kClassName = "GUI/WindowFunction";

    // The ID is a value, so its address goes into the argument slots: for window 3 they are the
    // address of an int32_t holding 3, then a null. An exception reported by the delegate call is
    // raised again in the caller once that call returns.
    void Invoke(int32_t id) const { InvokeEngineDelegate(this, id); }
};
template <>
inline constexpr const char* kManagedName<GUIWindowFunction*> = "OrvexEngine.GUI/WindowFunction";

// OrvexEngine.ScaleMode.
enum class ScaleMode : int32_t { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };
template <>
inline constexpr const char* kManagedName<ScaleMode> = "OrvexEngine.ScaleMode";

// Static forwarders to G that hold no state of their own. Where a property has both accessors, as
// skin and color do, they are overloads told apart by the argument. Setters of plain values share
// Set; the other members push their own frame and unwrap handles to the pointers G takes. A frame
// lives until its member returns, so it covers the whole engine call.
class GUI {
public:
    // GUI has a name but no Layout type, so it does not meet ApiClass and ManagedClassOf does not
    // look it up by this name.
    static constexpr const char* kClassName = "GUI";

    // ColorLayout is named because the setter takes it while value is a Color; deducing Value from
    // both would give two different types. Naming it lets the argument convert at the call.
    static void color(Color value) { Set<"set_color", Orvex::ColorLayout>(&G::SetColor, value); }
    // Stretched into the rectangle with the blend material, in a repaint.
    static void DrawTexture(Rect position, Texture image) {
        EngineFrame<"GUI", "DrawTexture", 2> frame;
        G::DrawTexture(position, image.GetLayout());
    }
    // In the skin's label style.
    static void Label(Rect position, String text) {
        EngineFrame<"GUI", "Label", 2> frame;
        G::Label(position, static_cast<Orvex::ManagedString*>(text));
    }
    // In the skin's button style; true on the event that clicks it.
    static bool Button(Rect position, String text) {
        EngineFrame<"GUI", "Button", 2> frame;
        return G::Button(position, static_cast<Orvex::ManagedString*>(text));
    }

    static GUISkin skin() {
        EngineFrame<"GUI", "get_skin", 0> frame;
        return GUISkin(G::GetSkin());
    }
    static void skin(GUISkin value) {
        EngineFrame<"GUI", "set_skin", 1> frame;
        G::SetSkin(value.Skin());
    }
    static Color color() {
        EngineFrame<"GUI", "get_color", 0> frame;
        return G::GetColor();
    }
    static void backgroundColor(Color value) {
        Set<"set_backgroundColor", Orvex::ColorLayout>(&G::SetBackgroundColor, value);
    }
    static void contentColor(Color value) {
        Set<"set_contentColor", Orvex::ColorLayout>(&G::SetContentColor, value);
    }
    // Setter and argument agree on bool, so Value is deduced and need not be named; depth works
    // the same way with int32_t.
    static void changed(bool value) { Set<"set_changed">(&G::SetChanged, value); }
    static void depth(int32_t value) { Set<"set_depth">(&G::SetDepth, value); }
    static void matrix(Matrix4x4 value) { Set<"set_matrix", Orvex::Matrix4x4Layout>(&G::SetMatrix, value); }
    static Material blendMaterial() {
        EngineFrame<"GUI", "get_blendMaterial", 0> frame;
        return Material::FromManagedReference(G::GetBlendMaterial());
    }
    static Material blitMaterial() {
        EngineFrame<"GUI", "get_blitMaterial", 0> frame;
        return Material::FromManagedReference(G::GetBlitMaterial());
    }
    static void Label(Rect position, GUIContent content, GUIStyle style) {
        // The frame is keyed by class, name and parameter count, not by parameter types, so this
        // Label and the Texture one below share one cached method. The engine call itself is still
        // chosen by the layout type passed.
        EngineFrame<"GUI", "Label", 3> frame;
        G::Label(position, content.GetLayout(), style.GetLayout());
    }
    static void Label(Rect position, Texture image, GUIStyle style) {
        EngineFrame<"GUI", "Label", 3> frame;
        G::Label(position, image.GetLayout(), style.GetLayout());
    }
    static bool Button(Rect position, GUIContent content, GUIStyle style) {
        EngineFrame<"GUI", "Button", 3> frame;
        return G::Button(position, content.GetLayout(), style.GetLayout());
    }
    static void Box(Rect position, GUIContent content, GUIStyle style) {
        EngineFrame<"GUI", "Box", 3> frame;
        G::Box(position, content.GetLayout(), style.GetLayout());
    }
    // Opens a group that EndGroup has to close within the same event, after the controls inside
    // it.
    static void BeginGroup(Rect position, GUIContent content, GUIStyle style) {
        EngineFrame<"GUI", "BeginGroup", 3> frame;
        G::BeginGroup(position, content.GetLayout(), style.GetLayout());
    }
    static void EndGroup() {
        EngineFrame<"GUI", "EndGroup", 0> frame;
        G::EndGroup();
    }
    static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend,
                            float imageAspect) {
        EngineFrame<"GUI", "DrawTexture", 5> frame;
        G::DrawTexture(position, image.GetLayout(), static_cast<int32_t>(scaleMode), alphaBlend, imageAspect);
    }
    // clientRect comes in by value, so a changed position or size reaches the caller only through
    // the returned rectangle; keep that result for the next call.
    static Rect Window(int32_t id, Rect clientRect, GUIWindowFunction* func, String text) {
        EngineFrame<"GUI", "Window", 4> frame;
        return G::Window(id, clientRect, func, static_cast<Orvex::ManagedString*>(text));
    }
    static Rect DoWindow(int32_t id, Rect clientRect, GUIWindowFunction* func, GUIContent title,
                         GUIStyle style, GUISkin skin, bool forceRectOnLayout) {
        EngineFrame<"GUI", "DoWindow", 7> frame;
        return G::DoWindow(id, clientRect, func, title.GetLayout(), style.GetLayout(), skin.Skin(),
                           forceRectOnLayout);
    }

private:
    using G = Orvex::GUIMembers;

    // Name is a template argument, so each property gets its own EngineFrame type and its own
    // cached method: set_depth and set_changed do not share one. The frame is pushed before the
    // setter runs and popped when Set returns.
    template <FixedName Name, typename Value>
    static void Set(void (*setter)(Value), Value value) {
        EngineFrame<"GUI", Name, 1> frame;
        setter(value);
    }
};

} // namespace OrvexEngine

// In the GUI list below, Pick selects an overload by signature where a bare address would be
// ambiguous: Label names three functions, Button and DrawTexture two each, skin and color a getter
// and a setter. Single functions such as depth and Box go in directly. Adding an overload to one
// of those makes its bare address ambiguous, so its entry then needs Pick too.
ORVEX_API_MEMBERS(GUIWindowFunction, Method<"Invoke">(&GUIWindowFunction::Invoke))
ORVEX_API_MEMBERS(
    GUI, Getter<"get_skin">(Pick<GUISkin()>(&GUI::skin)), Setter<"set_skin">(Pick<void(GUISkin)>(&GUI::skin)),
    Getter<"get_color">(Pick<Color()>(&GUI::color)), Setter<"set_color">(Pick<void(Color)>(&GUI::color)),
    Setter<"set_backgroundColor">(&GUI::backgroundColor), Setter<"set_contentColor">(&GUI::contentColor),
    Setter<"set_changed">(&GUI::changed), Setter<"set_depth">(&GUI::depth),
    Setter<"set_matrix">(&GUI::matrix), Getter<"get_blendMaterial">(&GUI::blendMaterial),
    Getter<"get_blitMaterial">(&GUI::blitMaterial), Method<"Label">(Pick<void(Rect, String)>(&GUI::Label)),
    Method<"Label">(Pick<void(Rect, GUIContent, GUIStyle)>(&GUI::Label)),
    Method<"Label">(Pick<void(Rect, Texture, GUIStyle)>(&GUI::Label)),
    Method<"Button">(Pick<bool(Rect, String)>(&GUI::Button)),
    Method<"Button">(Pick<bool(Rect, GUIContent, GUIStyle)>(&GUI::Button)), Method<"Box">(&GUI::Box),
    Method<"BeginGroup">(&GUI::BeginGroup), Method<"EndGroup">(&GUI::EndGroup),
    Method<"DrawTexture">(Pick<void(Rect, Texture)>(&GUI::DrawTexture)),
    Method<"DrawTexture">(Pick<void(Rect, Texture, ScaleMode, bool, float)>(&GUI::DrawTexture)),
    Method<"Window">(&GUI::Window), Method<"DoWindow">(&GUI::DoWindow))
