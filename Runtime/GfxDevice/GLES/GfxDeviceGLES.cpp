#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <iterator>

namespace Orvex {

namespace {

const char* const kBlitVertexShader = "attribute vec2 a_Position;\n"
                                      "varying vec2 v_UV;\n"
                                      "void main() {\n"
                                      "    v_UV = a_Position * 0.5 + 0.5;\n"
                                      "    gl_Position = vec4(a_Position, 0.0, 1.0);\n"
                                      "}\n";
const char* const kBlitFragmentShader = "precision mediump float;\n"
                                        "uniform sampler2D u_Texture;\n"
                                        "varying vec2 v_UV;\n"
                                        "void main() {\n"
                                        "    gl_FragColor = texture2D(u_Texture, v_UV);\n"
                                        "}\n";
const GLfloat kFullTargetStrip[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

const void* CurrentContext() {
    return eglGetCurrentContext();
}

GLenum ToGLCompare(CompareFunction function) {
    static const GLenum table[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    const int32_t index = static_cast<int32_t>(function);
    return index >= 0 && index < static_cast<int32_t>(std::size(table)) ? table[index] : GL_ALWAYS;
}

GLuint CompileShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        ReportError(0, "The device's blit shader did not compile");
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void AttachSurface(GLenum attachment, const RenderSurfaceBase& surface) {
    if (surface.textureName != 0)
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, surface.textureName, 0);
    else if (surface.renderbufferName != 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface.renderbufferName);
}

bool IsPackedDepthStencil(uint32_t renderbuffer) {
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    GLint format = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
    // GL_DEPTH24_STENCIL8, the packed format of both 3.0 and the 2.0 extension.
    return format == 0x88F0;
}

} // namespace

struct GfxDeviceGLES::Framebuffer {
    RenderSurfaceHandle color;
    RenderSurfaceHandle depth;
    const void* context;
    uint32_t name;
    // Made by the device for a context the shell's framebuffer does not live in.
    bool owned;
};

struct GfxDeviceGLES::BlitProgram {
    // Where it was made: only there is the name surely its own when the device goes.
    const void* context = nullptr;
    GLuint program = 0;
    GLuint vertexBuffer = 0;
    GLint positionLocation = -1;
};

GfxDeviceGLES::GfxDeviceGLES(Level level, const GLESDeviceContextHooks& hooks)
    : m_Level(level), m_Hooks(hooks) {}

GfxDeviceGLES::~GfxDeviceGLES() {
    for (const Framebuffer& framebuffer : m_Framebuffers)
        if (framebuffer.owned && framebuffer.context == CurrentContext())
            glDeleteFramebuffers(1, &framebuffer.name);
    DeletePendingFramebuffers();
    if (m_BlitProgram != nullptr && m_BlitProgram->context == CurrentContext()) {
        glDeleteProgram(m_BlitProgram->program);
        glDeleteBuffers(1, &m_BlitProgram->vertexBuffer);
    }
}

bool GfxDeviceGLES::IsValidState() {
    return m_Hooks.isValidState == nullptr || m_Hooks.isValidState();
}

bool GfxDeviceGLES::HandleInvalidState() {
    bool flag = true;
    return m_Hooks.handleInvalidState == nullptr || m_Hooks.handleInvalidState(&flag);
}

void GfxDeviceGLES::AcquireThreadOwnership() {
    if (m_Hooks.acquireContext != nullptr)
        m_Hooks.acquireContext();
}

void GfxDeviceGLES::ReleaseThreadOwnership() {
    if (m_Hooks.releaseContext != nullptr)
        m_Hooks.releaseContext();
}

void GfxDeviceGLES::PresentFrame() {
    if (m_Hooks.presentFrameToAppShell != nullptr)
        m_Hooks.presentFrameToAppShell();
}

void GfxDeviceGLES::FinishRendering() {
    glFinish();
}

void GfxDeviceGLES::Clear(const ColorRGBAf& color) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GfxDeviceGLES::SetDepthState(const DepthState* state) {
    GfxDevice::SetDepthState(state);
    if (state == nullptr)
        return;
    if (state->depthFunc == kFuncDisabled) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(ToGLCompare(state->depthFunc));
    }
    glDepthMask(state->depthWrite ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLES::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    glViewport(x, y, width, height);
}

void GfxDeviceGLES::RegisterNativeTexture(uint32_t textureID, uint32_t nativeTexture) {
    if (nativeTexture == 0)
        m_NativeTextures.erase(textureID);
    else
        m_NativeTextures[textureID] = nativeTexture;
}

uint32_t GfxDeviceGLES::GetNativeTexture(uint32_t textureID) const {
    auto found = m_NativeTextures.find(textureID);
    return found != m_NativeTextures.end() ? found->second : 0;
}

void GfxDeviceGLES::BlitTexture(uint32_t textureID) {
    const uint32_t texture = GetNativeTexture(textureID);
    if (texture == 0) {
        ReportErrorFormat(0, "Texture %u has no OpenGL ES texture to blit", textureID);
        return;
    }
    if (!EnsureBlitProgram())
        return;
    GLint program = 0;
    GLint arrayBuffer = 0;
    GLint boundTexture = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(m_BlitProgram->program);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, m_BlitProgram->vertexBuffer);
    const GLuint position = static_cast<GLuint>(m_BlitProgram->positionLocation);
    glEnableVertexAttribArray(position);
    glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(position);

    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glUseProgram(static_cast<GLuint>(program));
    SetDepthState(GetDepthState());
}

bool GfxDeviceGLES::EnsureBlitProgram() {
    // Programs live in a share group; a device moved to another group makes its program again.
    if (m_BlitProgram != nullptr && glIsProgram(m_BlitProgram->program))
        return true;
    m_BlitProgram.reset();
    const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, kBlitVertexShader);
    const GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, kBlitFragmentShader);
    GLuint program = 0;
    if (vertexShader != 0 && fragmentShader != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertexShader);
        glAttachShader(program, fragmentShader);
        glLinkProgram(program);
    }
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    if (program != 0)
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        ReportError(0, "The device's blit program did not link");
        glDeleteProgram(program);
        return false;
    }
    m_BlitProgram = std::make_unique<BlitProgram>();
    m_BlitProgram->context = CurrentContext();
    m_BlitProgram->program = program;
    m_BlitProgram->positionLocation = glGetAttribLocation(program, "a_Position");
    GLint arrayBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGenBuffers(1, &m_BlitProgram->vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_BlitProgram->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kFullTargetStrip), kFullTargetStrip, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    return true;
}

RenderSurfaceHandle GfxDeviceGLES::CreateColorSurface(RenderSurfaceHandle existing, uint32_t glTexture,
                                                      uint32_t glRenderbuffer, uint32_t width,
                                                      uint32_t height, bool use32BitColor, int32_t samples,
                                                      bool backBuffer) {
    return MakeOrUpdateSurface(existing, true, glTexture, glRenderbuffer, width, height, use32BitColor,
                               samples, backBuffer);
}

RenderSurfaceHandle GfxDeviceGLES::CreateDepthSurface(RenderSurfaceHandle existing, uint32_t glTexture,
                                                      uint32_t glRenderbuffer, uint32_t width,
                                                      uint32_t height, bool use24BitDepth, int32_t samples,
                                                      bool backBuffer) {
    return MakeOrUpdateSurface(existing, false, glTexture, glRenderbuffer, width, height, use24BitDepth,
                               samples, backBuffer);
}

RenderSurfaceHandle GfxDeviceGLES::MakeOrUpdateSurface(RenderSurfaceHandle existing, bool colorSurface,
                                                       uint32_t glTexture, uint32_t glRenderbuffer,
                                                       uint32_t width, uint32_t height, bool fullPrecision,
                                                       int32_t samples, bool backBuffer) {
    RenderSurfaceHandle surface = existing;
    if (surface != nullptr) {
        if (!OwnsSurface(surface)) {
            ReportError(0, "A render surface of another device cannot be updated");
            return nullptr;
        }
        // The device's own framebuffers hold the GL objects it had; the shell keeps its registered
        // ones attached to what it made.
        ForgetFramebuffersOf(surface, false);
    } else {
        m_Surfaces.push_back(std::make_unique<RenderSurfaceBase>());
        surface = m_Surfaces.back().get();
    }
    surface->colorSurface = colorSurface;
    surface->backBuffer = backBuffer;
    surface->textureName = glTexture;
    surface->renderbufferName = glRenderbuffer;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->fullPrecision = fullPrecision;
    return surface;
}

bool GfxDeviceGLES::OwnsSurface(RenderSurfaceHandle surface) const {
    return std::any_of(
        m_Surfaces.begin(), m_Surfaces.end(),
        [surface](const std::unique_ptr<RenderSurfaceBase>& owned) { return owned.get() == surface; });
}

void GfxDeviceGLES::DestroySurface(RenderSurfaceHandle surface) {
    if (surface == nullptr)
        return;
    if (!OwnsSurface(surface)) {
        ReportError(0, "A render surface of another device cannot be destroyed");
        return;
    }
    ForgetFramebuffersOf(surface, true);
    ForgetSurface(surface);
    std::erase_if(m_Surfaces, [surface](const std::unique_ptr<RenderSurfaceBase>& owned) {
        return owned.get() == surface;
    });
}

void GfxDeviceGLES::RegisterFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth,
                                        uint32_t framebuffer) {
    if ((color != nullptr && !OwnsSurface(color)) || (depth != nullptr && !OwnsSurface(depth))) {
        ReportError(0, "A framebuffer is registered only for render surfaces of its device");
        return;
    }
    const void* context = CurrentContext();
    auto same = [&](const Framebuffer& entry) {
        return entry.color == color && entry.depth == depth && entry.context == context;
    };
    for (const Framebuffer& entry : m_Framebuffers)
        if (same(entry) && entry.owned)
            glDeleteFramebuffers(1, &entry.name);
    std::erase_if(m_Framebuffers, same);
    m_Framebuffers.push_back(Framebuffer{color, depth, context, framebuffer, false});
}

void GfxDeviceGLES::SetRenderTargets(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    if ((color != nullptr && !OwnsSurface(color)) || (depth != nullptr && !OwnsSurface(depth))) {
        ReportError(0, "Only render surfaces of the device become its render target");
        return;
    }
    DeletePendingFramebuffers();
    GfxDevice::SetRenderTargets(color, depth);
    if (color == nullptr && depth == nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    const Framebuffer* known = FindFramebuffer(color, depth, CurrentContext());
    glBindFramebuffer(GL_FRAMEBUFFER, known != nullptr ? known->name : MakeOwnFramebuffer(color, depth));
    const RenderSurfaceBase& sized = color != nullptr ? *color : *depth;
    glViewport(0, 0, static_cast<GLsizei>(sized.width), static_cast<GLsizei>(sized.height));
}

uint32_t GfxDeviceGLES::GetFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) const {
    const Framebuffer* known = FindFramebuffer(color, depth, CurrentContext());
    return known != nullptr ? known->name : 0;
}

const GfxDeviceGLES::Framebuffer* GfxDeviceGLES::FindFramebuffer(RenderSurfaceHandle color,
                                                                 RenderSurfaceHandle depth,
                                                                 const void* context) const {
    for (const Framebuffer& entry : m_Framebuffers)
        if (entry.color == color && entry.depth == depth && entry.context == context)
            return &entry;
    return nullptr;
}

uint32_t GfxDeviceGLES::MakeOwnFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    if (color != nullptr)
        AttachSurface(GL_COLOR_ATTACHMENT0, *color);
    if (depth != nullptr) {
        AttachSurface(GL_DEPTH_ATTACHMENT, *depth);
        if (depth->renderbufferName != 0 && IsPackedDepthStencil(depth->renderbufferName))
            AttachSurface(GL_STENCIL_ATTACHMENT, *depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ReportErrorFormat(0, "The device's framebuffer over a render target is incomplete (0x%04X)", status);
    m_Framebuffers.push_back(Framebuffer{color, depth, CurrentContext(), name, true});
    return name;
}

void GfxDeviceGLES::ForgetFramebuffersOf(RenderSurfaceHandle surface, bool registeredToo) {
    const void* context = CurrentContext();
    auto forgotten = [surface, registeredToo](const Framebuffer& entry) {
        return (entry.color == surface || entry.depth == surface) && (entry.owned || registeredToo);
    };
    for (const Framebuffer& entry : m_Framebuffers) {
        if (!forgotten(entry) || !entry.owned)
            continue;
        if (entry.context == context)
            glDeleteFramebuffers(1, &entry.name);
        else
            m_PendingDeletes.push_back(entry);
    }
    std::erase_if(m_Framebuffers, forgotten);
}

void GfxDeviceGLES::DeletePendingFramebuffers() {
    const void* context = CurrentContext();
    std::erase_if(m_PendingDeletes, [context](const Framebuffer& entry) {
        if (entry.context != context)
            return false;
        glDeleteFramebuffers(1, &entry.name);
        return true;
    });
}

std::unique_ptr<GfxDeviceGLES> CreateGfxDeviceGLES(int32_t api, const GLESDeviceContextHooks& hooks) {
    const bool es20 = api == 1 || api == 2;
    if (hooks.initializeContext != nullptr &&
        !hooks.initializeContext(es20 ? kGLESDeviceKind20 : kGLESDeviceKind30)) {
        ReportError(0, "No OpenGL ES device is made without the shell's rendering context");
        return nullptr;
    }
    if (es20)
        return std::make_unique<GfxDeviceGLES20>(hooks);
    return std::make_unique<GfxDeviceGLES30>(hooks);
}

GfxDeviceGLES* GetGfxDeviceGLESForAPI(int32_t api) {
    const GfxDeviceGLES::Level level =
        api == 1 || api == 2 ? GfxDeviceGLES::Level::ES20 : GfxDeviceGLES::Level::ES30;
    auto* device = IsGfxDevicePresent() ? dynamic_cast<GfxDeviceGLES*>(&GetGfxDevice()) : nullptr;
    if (device == nullptr || device->GetLevel() != level) {
        ReportErrorFormat(0, "No OpenGL ES %s device is installed",
                          level == GfxDeviceGLES::Level::ES20 ? "2.0" : "3.0");
        return nullptr;
    }
    return device;
}

} // namespace Orvex
