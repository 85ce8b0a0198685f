// Platform/AppFramework/EglContext.h
#pragma once
#include <memory>

namespace Orvex {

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
    bool MakeCurrent();
    // Shows a window's back buffer; a pbuffer has nothing to show and answers true.
    bool SwapBuffers();
    // Leaves the calling thread with no current context.
    static void ClearCurrent();

private:
    enum class SurfaceKind { Pbuffer, Window };
    struct Target;

    EglContext(void* display, void* context, void* surface, SurfaceKind kind, int clientMajorVersion);
    static std::unique_ptr<EglContext> Create(int clientMajorVersion, const Target& target,
                                              const EglContext* shareWith);

    void* m_Display;
    void* m_Context;
    void* m_Surface;
    SurfaceKind m_SurfaceKind;
    int m_ClientMajorVersion;
};

} // namespace Orvex
