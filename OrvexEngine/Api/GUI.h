// OrvexEngine/Api/GUI.h
#pragma once
// OrvexEngine.GUI for compiled game code: as far as the game's own OnGUI calls it, the tint, a
// texture stretched into a rectangle, a label and a button, in the current skin's styles; and the
// window function type. The immediate-mode GUI installs the drawing through the module-interface
// registry; until then nothing is drawn and no button is pressed.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/EngineDelegate.h"
#include "OrvexEngine/Api/Rect.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Texture.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace OrvexEngine {

// OrvexEngine.GUI/WindowFunction: a window's function, given the window's ID; the window manager
// calls it for the window's events.
struct GUIWindowFunction : Orvex::ManagedDelegate {
    static constexpr const char* kClassName = "GUI/WindowFunction";

    void Invoke(int32_t id) const { InvokeEngineDelegate(this, id); }
};
template <>
inline constexpr const char* kManagedName<GUIWindowFunction*> = "OrvexEngine.GUI/WindowFunction";

class GUIDrawing {
public:
    GUIDrawing() = default;
    GUIDrawing(const GUIDrawing&) = delete;
    GUIDrawing& operator=(const GUIDrawing&) = delete;
    virtual ~GUIDrawing() = default;

    virtual void SetColor(Color /*value*/) {}
    virtual void DrawTexture(Rect /*position*/, Texture /*image*/) {}
    virtual void Label(Rect /*position*/, String /*text*/) {}
    // True on the frame the button was pressed.
    virtual bool Button(Rect /*position*/, String /*text*/) { return false; }
};

class GUI {
public:
    static constexpr const char* kClassName = "GUI";

    static void color(Color value) { Orvex::GetModuleInterface<GUIDrawing>().SetColor(value); }
    static void DrawTexture(Rect position, Texture image) {
        Orvex::GetModuleInterface<GUIDrawing>().DrawTexture(position, image);
    }
    static void Label(Rect position, String text) { Orvex::GetModuleInterface<GUIDrawing>().Label(position, text); }
    static bool Button(Rect position, String text) {
        return Orvex::GetModuleInterface<GUIDrawing>().Button(position, text);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(GUIWindowFunction, Method<"Invoke">(&GUIWindowFunction::Invoke))
