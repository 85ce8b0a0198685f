/*
 * Lets a case draw coloured rectangles with a minimal program into a small shared target and read
 * the pixels back, without making a device. StartColorPassThroughDrawing is the usual way in: it
 * checks the context, binds the target, links and binds the program, clears, and resets the shared
 * caps record and attribute arrays. The program it returns is the caller's to delete, while the
 * target lives in a static until the process ends.
 */
#include "Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h"

#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"

namespace Orvex {

namespace {

GLuint CompileStage(GLenum kind, const char* text) {
    const GLuint shader = GL().createShader(kind);
    // With no length array GL reads the text up to its terminating zero.
    GL().shaderSource(shader, 1, &text, nullptr);
    GL().compileShader(shader);
    GLint compiled = 0;
    GL().getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        GL().deleteShader(shader);
        // GL never names a shader 0, so callers can take it as failure.
        return 0;
    }
    return shader;
}

} // namespace

// The target is made once; it is bound with its viewport, and the extension entries loaded, on
// every call: a case between may have bound a target of its own or cleared the entries.
bool EnsureGLES2TestContext() {
    if (GetGLESTestContext() == nullptr)
        return false;
    LoadGLES2ExtensionEntryPoints(GL().ext, GetGLProcAddress);
    // Made at the first call that gets past the context check, so no GL object is created without
    // a context.
    static const GLESTestScreenBuffers buffers = CreateScreenBuffers(kGLES2TestTargetSize, kGLES2TestTargetSize);
    GL().bindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
    GL().viewport(0, 0, kGLES2TestTargetSize, kGLES2TestTargetSize);
    return true;
}

void ClearGLES2TestTarget() {
    GL().clearColor(0, 0, 0, 1);
    GL().clear(GL_COLOR_BUFFER_BIT);
}

uint32_t LinkGLES2TestProgram(const char* vertexText, const char* fragmentText) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexText);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentText);
    if (vertex == 0 || fragment == 0)
        return 0;
    const GLuint program = GL().createProgram();
    GL().attachShader(program, vertex);
    GL().attachShader(program, fragment);
    // Attribute locations take effect at the next link, so both are bound before linkProgram.
    GL().bindAttribLocation(program, 0, "_glesVertex");
    GL().bindAttribLocation(program, 1, "_glesColor");
    GL().linkProgram(program);
    // Attached shaders are only marked here; GL frees them when the program goes.
    GL().deleteShader(vertex);
    GL().deleteShader(fragment);
    GLint linked = 0;
    GL().getProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != 0 ? program : 0;
}

uint32_t LinkColorPassThroughProgram() {
    return LinkGLES2TestProgram(
        "attribute vec4 _glesVertex;\nattribute vec4 _glesColor;\nvarying lowp vec4 c;\n"
        "void main() { c = _glesColor; gl_Position = _glesVertex; }\n",
        "varying lowp vec4 c;\nvoid main() { gl_FragColor = c; }\n");
}

uint32_t StartColorPassThroughDrawing() {
    if (!EnsureGLES2TestContext())
        return 0;
    const uint32_t program = LinkColorPassThroughProgram();
    if (program == 0)
        return 0;
    GL().useProgram(program);
    ClearGLES2TestTarget();
    // As no device has filled them: a device an earlier case made leaves its own.
    GetGLESCaps() = GLESCaps();
    // The reset threw away any recorded limit, so it is stated again, with the same 16 that the
    // next call switches off.
    GetGLESCaps().maxVertexAttribs = 16;
    DisableAllVertexAttributes(16);
    return program;
}

void AppendRectangle(std::vector<GLES2TestVertex>& vertices, float left, float bottom, float right, float top,
                     const GLESTestPixel& color) {
    // The corners run counter-clockwise from the bottom left: (-1, -1, 0, 1) gives (-1,-1),
    // (0,-1), (0,1), (-1,1). The tests' index lists count on this order.
    const float corners[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (const auto& corner : corners)
        vertices.push_back({corner[0], corner[1], 0.0f, {color[0], color[1], color[2], color[3]}});
}

} // namespace Orvex
