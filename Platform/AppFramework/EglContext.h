// Platform/AppFramework/EglContext.h
#pragma once
#include <memory>

namespace Orvex {

class Layer;

// An OpenGL ES context over EGL with the surface it draws into: a pbuffer, or a desktop window.
// Contexts are made on the process's display, Mesa's surfaceless platform unless a desktop back end
// hands over the X11 display of its window; contexts of one display can share their objects.
class EglContext {
public:
    // Null returns to the surfaceless platform. Leaving an X11 display ends EGL's use of it: its
    // contexts must be gone, or no longer used, before the connection closes.
    static void SetNativeDisplay(void* x11Display);
    // While set, no context of major version 3 is made, so a device without ES 3 can be posed.
    static void SetClientVersion3Refused(bool refused);

    // Null, with the failure logged, when the display or a context of that major version (2 or 3)
    // cannot be had. The share context, when given, must be of the process's current display.
    static std::unique_ptr<EglContext> CreateOffscreen(int clientMajorVersion, int width, int height,
                                                       const EglContext* shareWith = nullptr);
    static std::unique_ptr<EglContext> CreateForWindow(int clientMajorVersion, unsigned long x11Window,
                                                       const EglContext* shareWith = nullptr);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    int GetClientMajorVersion() const { return m_ClientMajorVersion; }
    // Current on the calling thread with its own surface.
    bool IsCurrent() const;
    // No switch when already current.
    bool MakeCurrent();
    // Shows a window's back buffer; a pbuffer has nothing to show and answers true.
    bool SwapBuffers();

    // EGL cannot back a renderbuffer with a window, so the renderbuffer bound in this context,
    // which must be current, gets storage of its own at the layer's pixel size and colour format
    // (GL_RGBA8 or GL_RGB565). False when nothing is bound or the layer has no pixels.
    bool RenderbufferStorageFromLayer(const Layer& layer);
    // Leaves the bound renderbuffer without storage.
    void ReleaseRenderbufferStorage();
    // Shows the bound renderbuffer as the layer's frame: on a desktop window it is copied to the
    // window (a window surface over the layer's X11 window, current with this context for the
    // copy) and swapped; headless the frame's commands are flushed and the frame stays in the
    // renderbuffer for whoever reads it. The layer counts every present.
    bool PresentRenderbuffer(Layer& layer);
    // Leaves the calling thread with no current context.
    static void ClearCurrent();

private:
    enum class SurfaceKind { Pbuffer, Window };
    struct Target;

    EglContext(void* display, void* context, void* surface, SurfaceKind kind, int clientMajorVersion);
    // The window surface over the X11 window, made on first need and again for another window.
    bool EnsurePresentSurface(unsigned long window);
    bool CopyRenderbufferToWindow(unsigned renderbuffer);
    static std::unique_ptr<EglContext> Create(int clientMajorVersion, const Target& target,
                                              const EglContext* shareWith);

    void* m_Display;
    void* m_Context;
    void* m_Surface;
    SurfaceKind m_SurfaceKind;
    int m_ClientMajorVersion;
    void* m_PresentSurface = nullptr;
    unsigned long m_PresentWindow = 0;
};

} // namespace Orvex
