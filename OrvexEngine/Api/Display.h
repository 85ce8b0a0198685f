// OrvexEngine/Api/Display.h
#pragma once
// OrvexEngine.Display for compiled game code: one connected screen each, its rendering and system
// sizes, its buffers, and the list the shell hands over on every change.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineDelegate.h"
#include "OrvexEngine/Interop/DisplayMembers.h"

namespace OrvexEngine {

template <>
inline constexpr const char* kManagedName<Orvex::RenderBufferLayout> = "OrvexEngine.RenderBuffer";

// What a handler of a change to the displays is called with: nothing.
using DisplaysUpdatedDelegate = EngineDelegate<"DisplaysUpdatedDelegate">;

class Display {
public:
    using Layout = Orvex::DisplayLayout;
    static constexpr const char* kClassName = "Display";
    // The handle an invoker passes for a reference argument of this class.
    static Display FromManagedReference(Orvex::ManagedObject* object) {
        return Display(static_cast<Layout*>(object));
    }

    Display() = default;
    explicit Display(Layout* layout) : m_Layout(layout) {}

    // The public static field: an array of Display, the main one first; null before the shell's list.
    static Orvex::ManagedArray* displays() { return static_cast<Orvex::ManagedArray*>(Layout::s_Displays); }
    // Makes a Display for each native screen of the array of IntPtr; null makes none.
    static void RecreateDisplayList(Orvex::ManagedArray* nativeDisplays) {
        Layout::RecreateDisplayList(nativeDisplays);
    }
    // Raises onDisplaysUpdated; its handler's exception goes on to the caller.
    static void FireDisplaysUpdated() { Layout::FireDisplaysUpdated(); }

    Layout* GetLayout() const { return m_Layout; }
    explicit operator bool() const { return m_Layout != nullptr; }

    int32_t renderingWidth() const { return m_Layout->GetRenderingWidth(); }
    int32_t renderingHeight() const { return m_Layout->GetRenderingHeight(); }
    int32_t systemWidth() const { return m_Layout->GetSystemWidth(); }
    int32_t systemHeight() const { return m_Layout->GetSystemHeight(); }
    Orvex::RenderBufferLayout colorBuffer() const { return m_Layout->GetColorBuffer(); }
    Orvex::RenderBufferLayout depthBuffer() const { return m_Layout->GetDepthBuffer(); }
    void Activate() const { m_Layout->Activate(); }
    void SetRenderingResolution(int32_t width, int32_t height) const {
        m_Layout->SetRenderingResolution(width, height);
    }

private:
    Layout* m_Layout = nullptr;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Display, Method<"RecreateDisplayList">(&Display::RecreateDisplayList),
                  Method<"FireDisplaysUpdated">(&Display::FireDisplaysUpdated),
                  Getter<"get_renderingWidth">(&Display::renderingWidth),
                  Getter<"get_renderingHeight">(&Display::renderingHeight),
                  Getter<"get_systemWidth">(&Display::systemWidth),
                  Getter<"get_systemHeight">(&Display::systemHeight),
                  Getter<"get_colorBuffer">(&Display::colorBuffer),
                  Getter<"get_depthBuffer">(&Display::depthBuffer), Method<"Activate">(&Display::Activate),
                  Method<"SetRenderingResolution">(&Display::SetRenderingResolution))
ORVEX_API_MEMBERS(DisplaysUpdatedDelegate, Method<"Invoke">(&DisplaysUpdatedDelegate::Invoke))
