// Classes/Orvex/DisplayConnection.h
#pragma once
#include "Platform/AppFramework/Geometry.h"

#include <memory>

namespace Orvex {

class EglContext;
class MetalLayer;
class Screen;
class View;
class Window;
struct OrvexDisplaySurfaceBase;
struct OrvexDisplaySurfaceGLES;
struct OrvexDisplaySurfaceMTL;
struct RenderingSurfaceParams;

// Metal always multisamples its surfaces; OpenGL ES where its extension was found.
bool IsSurfaceMultisamplingSupported();

// One connected screen as the shell renders to it: the screen's window and view, its rendering
// surface record and the rendering resolution requested for it.
class DisplayConnection {
public:
    // Where the main screen's view comes from: the application controller installs these, so the
    // displays do not depend on the controller. isOrvexView tells the main view kind apart.
    struct ViewSource {
        View* (*initOrvexView)() = nullptr;
        bool (*isOrvexView)(const View& view) = nullptr;
        // A rendering view filling another screen; without one, a view with the API's rendering layer.
        std::unique_ptr<View> (*makeRenderingView)(const Screen& screen) = nullptr;
    };
    static void SetViewSource(const ViewSource& source);

    explicit DisplayConnection(Screen& screen);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    void UpdateScreenSize();
    // Returns at once when the view exists.
    DisplayConnection& CreateView(bool useForRendering, bool showRightAway = true);
    // Hiding also detaches the window from its screen.
    void ShouldShowWindow(bool show);
    // Makes the surface record, once.
    void InitRendering();
    void RecreateSurface(const RenderingSurfaceParams& params);
    // Shows this display's frame, then applies a pending rendering-resolution request.
    void Present();
    void RequestRenderingResolution(float width, float height);

    Screen& GetScreen() const { return *m_Screen; }
    Window* GetWindow() const { return m_Window.get(); }
    View* GetView() const { return m_View; }
    Size GetScreenSize() const { return m_ScreenSize; }
    OrvexDisplaySurfaceBase* GetSurface() const;
    // The record in the API's form; asking for the wrong one stops the program.
    OrvexDisplaySurfaceGLES* GetSurfaceGLES() const;
    OrvexDisplaySurfaceMTL* GetSurfaceMTL() const;
    bool IsSurfaceRecreatePending() const { return m_NeedRecreateSurface; }
    // (-1, -1) until a request was applied; then the surface's real target size.
    Size GetRequestedRenderingSize() const { return m_RequestedRenderingSize; }

private:
    void MakeView(bool useForRendering);
    void InitRenderingMTL();
    void DestroySurface();

    Screen* m_Screen;
    std::unique_ptr<Window> m_Window;
    // The main screen's view belongs to the application controller; other screens' to this.
    View* m_View = nullptr;
    std::unique_ptr<View> m_OwnedView;
    Size m_ScreenSize{0.0f, 0.0f};
    // One of the two records, by the API chosen at launch.
    std::unique_ptr<OrvexDisplaySurfaceGLES> m_Surface;
    std::unique_ptr<OrvexDisplaySurfaceMTL> m_SurfaceMTL;
    std::unique_ptr<EglContext> m_Context;
    // The view's Metal layer: drawables of the screen's size in pixels.
    std::unique_ptr<MetalLayer> m_MetalLayer;
    bool m_NeedRecreateSurface = false;
    Size m_RequestedRenderingSize{-1.0f, -1.0f};
};

} // namespace Orvex
