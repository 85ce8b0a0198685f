/*
 * Makes OpenGL ES contexts through EGL, each with a surface of its own, and puts renderbuffers on
 * screen for layers. Both public creators go through Create, which opens the display, picks a
 * config, then makes the surface and the context. A layer first gives the bound renderbuffer its
 * storage; presenting it later copies it into a second surface, made when a layer with a window is
 * first presented. The native display and the version refusal are process-wide and are read at
 * creation, so they should be set before contexts are made.
 */
#include "Platform/AppFramework/EglContext.h"

#include "Platform/AppFramework/Layer.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

// The X11 types stay out: windows and displays cross as plain words and pointers.
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <atomic>

namespace Orvex {

namespace {

// Null selects the surfaceless platform. A change reaches only contexts created afterwards: each
// keeps the display it was made on in m_Display.
std::atomic<void*> s_NativeDisplay{nullptr};
std::atomic<bool> s_ClientVersion3Refused{false};

// eglGetError gives the result of the thread's latest EGL call and resets it, so this must run
// straight after the failing call, before another EGL call replaces the code.
void ReportEglFailure(const char* what) {
    ReportError(
        0, Format("EGL could not %s (error 0x%04X)", what, static_cast<unsigned>(eglGetError())).c_str());
}

// EGL returns the same handle for the same platform and native display, so contexts made under one
// setting compare equal in Create's sharing check. The display is shared by them all and is not
// terminated with a context.
EGLDisplay OpenProcessDisplay() {
    void* native = s_NativeDisplay.load();
    const EGLenum platform = native ? EGL_PLATFORM_X11_KHR : EGL_PLATFORM_SURFACELESS_MESA;
    EGLDisplay display = eglGetPlatformDisplay(platform, native ? native : EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        ReportEglFailure("open its display");
        return EGL_NO_DISPLAY;
    }
    // Initialising an initialised display is harmless.
    if (!eglInitialize(display, nullptr, nullptr)) {
        ReportEglFailure("initialise its display");
        return EGL_NO_DISPLAY;
    }
    return display;
}

// 8-bit colour; a window's config has no alpha so that it matches the window's 24-bit visual. On an
// X11 display a pbuffer's config can make window surfaces too, so that its context can present to
// a window: a surface is current only with a context of its own config.
bool ChooseConfig(EGLDisplay display, int clientMajorVersion, bool forWindow, EGLConfig& chosen) {
    const bool onX11 = s_NativeDisplay.load() != nullptr;
    const EGLint alpha = forWindow || onX11 ? 0 : 8;
    const EGLint surfaceType = forWindow ? EGL_WINDOW_BIT
                               : onX11   ? EGL_PBUFFER_BIT | EGL_WINDOW_BIT
                                         : EGL_PBUFFER_BIT;
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE,
        surfaceType,
        EGL_RENDERABLE_TYPE,
        clientMajorVersion == 3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE,
        8,
        EGL_GREEN_SIZE,
        8,
        EGL_BLUE_SIZE,
        8,
        EGL_ALPHA_SIZE,
        alpha,
        EGL_NONE,
    };
    EGLConfig configs[64];
    EGLint count = 0;
    // Finding no match is a success to EGL, so the count is tested as well; the logged code is
    // then 0x3000, EGL_SUCCESS.
    if (!eglChooseConfig(display, attributes, configs, 64, &count) || count == 0) {
        ReportEglFailure("find a frame buffer configuration");
        return false;
    }
    // The requested alpha size is a minimum: asking for 0 can also return configs with 8 alpha
    // bits. The loop takes the first exact match among the 64 at most fetched, and the first
    // config returned stands when there is none.
    chosen = configs[0];
    for (EGLint index = 0; index < count; ++index) {
        EGLint size = -1;
        if (eglGetConfigAttrib(display, configs[index], EGL_ALPHA_SIZE, &size) && size == alpha) {
            chosen = configs[index];
            break;
        }
    }
    return true;
}

} // namespace

// What Create draws into. Width and height count only for a pbuffer and window only for a window;
// the creators leave the rest at 0.
struct EglContext::Target {
    SurfaceKind kind;
    int width;
    int height;
    unsigned long window;
};

void EglContext::SetNativeDisplay(void* x11Display) {
    s_NativeDisplay.store(x11Display);
}

void EglContext::SetClientVersion3Refused(bool refused) {
    s_ClientVersion3Refused.store(refused);
}

std::unique_ptr<EglContext> EglContext::CreateOffscreen(int clientMajorVersion, int width, int height,
                                                        const EglContext* shareWith) {
    if (width <= 0 || height <= 0) {
        ReportError(0, Format("An EGL pbuffer of %d by %d pixels cannot be made", width, height).c_str());
        return nullptr;
    }
    return Create(clientMajorVersion, Target{SurfaceKind::Pbuffer, width, height, 0}, shareWith);
}

std::unique_ptr<EglContext> EglContext::CreateForWindow(int clientMajorVersion, unsigned long x11Window,
                                                        const EglContext* shareWith) {
    return Create(clientMajorVersion, Target{SurfaceKind::Window, 0, 0, x11Window}, shareWith);
}

// The surface is made before the context, so a failed context is the one case with something to
// release. Nothing is made current here; callers do that through MakeCurrent.
std::unique_ptr<EglContext> EglContext::Create(int clientMajorVersion, const Target& target,
                                               const EglContext* shareWith) {
    if (clientMajorVersion != 2 && clientMajorVersion != 3) {
        ReportError(0,
                    Format("No OpenGL ES context of major version %d is made", clientMajorVersion).c_str());
        return nullptr;
    }
    // A refused version is the device posing as one without it: no fault to report.
    if (clientMajorVersion == 3 && s_ClientVersion3Refused.load())
        return nullptr;
    EGLDisplay display = OpenProcessDisplay();
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    // Handles are compared, so a share context made before SetNativeDisplay switched displays is
    // turned down here with a clear message instead of failing inside EGL.
    if (shareWith && shareWith->m_Display != display) {
        ReportError(0, "An EGL context can share only with a context of the same display");
        return nullptr;
    }
    EGLConfig config;
    if (!eglBindAPI(EGL_OPENGL_ES_API) ||
        !ChooseConfig(display, clientMajorVersion, target.kind == SurfaceKind::Window, config))
        return nullptr;

    EGLSurface surface = EGL_NO_SURFACE;
    if (target.kind == SurfaceKind::Window) {
        // On the X11 platform eglCreatePlatformWindowSurface takes a pointer to the window's id,
        // not the id itself, hence the address of a local.
        unsigned long window = target.window;
        surface = eglCreatePlatformWindowSurface(display, config, &window, nullptr);
    } else {
        const EGLint attributes[] = {EGL_WIDTH, target.width, EGL_HEIGHT, target.height, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, attributes);
    }
    if (surface == EGL_NO_SURFACE) {
        ReportEglFailure("make a surface");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, clientMajorVersion, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, shareWith ? shareWith->m_Context : EGL_NO_CONTEXT,
                                          contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        ReportEglFailure("make an OpenGL ES context");
        // No EglContext owns the surface yet, so no destructor would release it.
        eglDestroySurface(display, surface);
        return nullptr;
    }
    return std::unique_ptr<EglContext>(
        new EglContext(display, context, surface, target.kind, clientMajorVersion));
}

// Takes over the context and the surface, which the destructor destroys; the display is only
// borrowed.
EglContext::EglContext(void* display, void* context, void* surface, SurfaceKind kind, int clientMajorVersion)
    : m_Display(display), m_Context(context), m_Surface(surface), m_SurfaceKind(kind),
      m_ClientMajorVersion(clientMajorVersion) {}

EglContext::~EglContext() {
    // EGL puts off destroying a context that is current, so it is let go first. This covers only
    // the calling thread: a context current on another thread lives on until that thread releases
    // it.
    if (eglGetCurrentContext() == m_Context)
        ClearCurrent();
    eglDestroyContext(m_Display, m_Context);
    eglDestroySurface(m_Display, m_Surface);
    if (m_PresentSurface != nullptr)
        eglDestroySurface(m_Display, m_PresentSurface);
}

bool EglContext::IsCurrent() const {
    // The surface is compared too, because a present makes this same context current with the
    // window surface instead of its own.
    return eglGetCurrentContext() == m_Context && eglGetCurrentSurface(EGL_DRAW) == m_Surface;
}

bool EglContext::MakeCurrent() {
    if (IsCurrent())
        return true;
    if (!eglMakeCurrent(m_Display, m_Surface, m_Surface, m_Context)) {
        ReportEglFailure("make its context current");
        return false;
    }
    return true;
}

bool EglContext::SwapBuffers() {
    if (m_SurfaceKind == SurfaceKind::Pbuffer)
        return true;
    if (!eglSwapBuffers(m_Display, m_Surface)) {
        ReportEglFailure("swap a window's buffers");
        return false;
    }
    return true;
}

bool EglContext::RenderbufferStorageFromLayer(const Layer& layer) {
    // Only the context is compared, since the renderbuffer binding belongs to it whichever surface
    // is current.
    if (eglGetCurrentContext() != m_Context) {
        ReportError(0, "A renderbuffer gets storage from a layer only while its context is current");
        return false;
    }
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    const uint32_t width = layer.GetPixelWidth();
    const uint32_t height = layer.GetPixelHeight();
    if (bound == 0 || width == 0 || height == 0)
        return false;
    const GLenum format = layer.GetColorFormat() == Layer::ColorFormat::RGBA8 ? GL_RGBA8 : GL_RGB565;
    glRenderbufferStorage(GL_RENDERBUFFER, format, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    // Read back rather than taking the error, which belongs to the caller's error check.
    GLint madeWidth = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &madeWidth);
    return madeWidth == static_cast<GLint>(width);
}

void EglContext::ReleaseRenderbufferStorage() {
    // A 0 by 0 allocation drops the pixels while the renderbuffer keeps its name and binding, so
    // storage can be given to it again. It acts on whatever context is current.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 0, 0);
}

bool EglContext::PresentRenderbuffer(Layer& layer) {
    // Recorded before anything can fail, so a present that returns false is counted as well.
    layer.RecordPresent();
    const unsigned long window = layer.GetNativeWindow();
    if (window == 0) {
        // No swap ends a headless frame: without the flush the driver keeps every frame's commands
        // and the client-side vertex data they point at.
        glFlush();
        return true;
    }
    GLint bound = 0;
    // The binding is read from the current context, so this context must be current before a
    // windowed present.
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (bound == 0 || !EnsurePresentSurface(window))
        return false;
    return CopyRenderbufferToWindow(static_cast<unsigned>(bound));
}

bool EglContext::EnsurePresentSurface(unsigned long window) {
    if (m_PresentSurface != nullptr && m_PresentWindow == window)
        return true;
    if (m_PresentSurface != nullptr)
        eglDestroySurface(m_Display, m_PresentSurface);
    // Both fields are cleared before the steps that can fail. After a failure the next present
    // tries again, and the destructor does not destroy the old surface twice.
    m_PresentSurface = nullptr;
    m_PresentWindow = 0;
    EGLint configID = 0;
    EGLint count = 0;
    EGLConfig config;
    // The surface must use a config compatible with the context's, so the config is looked up by
    // the context's own id. EGL ignores other criteria when an id is given, so one match at most
    // comes back.
    eglQueryContext(m_Display, m_Context, EGL_CONFIG_ID, &configID);
    const EGLint attributes[] = {EGL_CONFIG_ID, configID, EGL_NONE};
    if (!eglChooseConfig(m_Display, attributes, &config, 1, &count) || count != 1) {
        ReportEglFailure("find the configuration of its context");
        return false;
    }
    unsigned long nativeWindow = window;
    m_PresentSurface = eglCreatePlatformWindowSurface(m_Display, config, &nativeWindow, nullptr);
    if (m_PresentSurface == EGL_NO_SURFACE) {
        m_PresentSurface = nullptr;
        ReportEglFailure("make a surface over a layer's window");
        return false;
    }
    m_PresentWindow = window;
    return true;
}

// The copy runs in this context with the window as its draw surface: framebuffer 0 is then the
// window, and the renderbuffer is read through a framebuffer of the copy's own.
bool EglContext::CopyRenderbufferToWindow(unsigned renderbuffer) {
    GLint width = 0;
    GLint height = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    // Framebuffer bindings are context state and survive the change of surface, so the caller's
    // are saved here and put back after the copy.
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    // The caller may have had other surfaces current than m_Surface, so the actual pair is
    // remembered for the way back.
    EGLSurface previousDraw = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface previousRead = eglGetCurrentSurface(EGL_READ);
    if (!eglMakeCurrent(m_Display, m_PresentSurface, m_PresentSurface, m_Context)) {
        ReportEglFailure("make a layer's window current");
        return false;
    }
    EGLint windowWidth = 0;
    EGLint windowHeight = 0;
    eglQuerySurface(m_Display, m_PresentSurface, EGL_WIDTH, &windowWidth);
    eglQuerySurface(m_Display, m_PresentSurface, EGL_HEIGHT, &windowHeight);
    GLuint copyFramebuffer = 0;
    glGenFramebuffers(1, &copyFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Beyond the 2.0 core: only EGL knows the entry.
    static const auto blitFramebuffer =
        reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(eglGetProcAddress("glBlitFramebuffer"));
    // The whole renderbuffer is stretched over the whole window: 320 by 480 pixels in a 640 by 960
    // window double each way. Where the proportions differ, the picture is distorted, not
    // letterboxed.
    if (blitFramebuffer != nullptr)
        blitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The swap comes while the window surface is still current, as EGL requires of the surface it
    // swaps, and its failure is reported before the eglMakeCurrent below replaces the error code.
    const bool swapped = eglSwapBuffers(m_Display, m_PresentSurface);
    if (!swapped)
        ReportEglFailure("show a layer's window");
    // Deleting a bound framebuffer sets its binding back to 0, so the caller's bindings are
    // restored only after this.
    glDeleteFramebuffers(1, &copyFramebuffer);
    eglMakeCurrent(m_Display, previousDraw, previousRead, m_Context);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    return swapped;
}

void EglContext::ClearCurrent() {
    // Works from the thread's own current display, so it releases whichever context is current,
    // including one not made by this class; with none current it does nothing.
    EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

} // namespace Orvex
