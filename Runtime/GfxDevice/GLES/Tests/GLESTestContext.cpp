#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"

#include "Platform/AppFramework/EglContext.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <atomic>

namespace Orvex {

namespace {

constexpr int kSurfaceSize = 64;

// Counts the cases begun, so that each context is put back to GL's initial state once a case.
class CaseCounter : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { ++m_Cases; }
    int Cases() const { return m_Cases; }

private:
    std::atomic<int> m_Cases{0};
};

CaseCounter& Counter() {
    // gtest owns the listener once appended.
    static CaseCounter* counter = [] {
        auto* made = new CaseCounter;
        testing::UnitTest::GetInstance()->listeners().Append(made);
        return made;
    }();
    return *counter;
}
// Appended before the first case starts, so that the first case is counted too.
[[maybe_unused]] const bool kCounterAppended = (Counter(), true);

struct TestContext {
    EglContext* context = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext handle = EGL_NO_CONTEXT;
    // The case that last met the context in its initial state.
    int freshForCase = -1;
};

TestContext MakeTestContext(int version) {
    TestContext made;
    made.context = EglContext::CreateOffscreen(version, kSurfaceSize, kSurfaceSize).release();
    if (made.context == nullptr || !made.context->MakeCurrent())
        return TestContext{};
    made.display = eglGetCurrentDisplay();
    made.handle = eglGetCurrentContext();
    made.freshForCase = Counter().Cases();
    return made;
}

GLint GetInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Mesa answers a context asked for ES 2 with the newest ES it has.
bool HasES3() {
    return GetInteger(GL_MAJOR_VERSION) >= 3;
}

void RestoreInitialCapabilities(bool es3) {
    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_POLYGON_OFFSET_FILL,
                              GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_COVERAGE, GL_SCISSOR_TEST, GL_STENCIL_TEST})
        glDisable(capability);
    glEnable(GL_DITHER);
    if (es3) {
        glDisable(GL_RASTERIZER_DISCARD);
        glDisable(GL_PRIMITIVE_RESTART_FIXED_INDEX);
    }
}

void RestoreInitialPipelineValues() {
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ZERO);
    glBlendColor(0, 0, 0, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDepthRangef(0, 1);
    glStencilMask(~0u);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glPolygonOffset(0, 0);
    glLineWidth(1);
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClearStencil(0);
    glViewport(0, 0, kSurfaceSize, kSurfaceSize);
    glScissor(0, 0, kSurfaceSize, kSurfaceSize);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void RestoreInitialBindings(bool es3) {
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (es3) {
        glBindVertexArray(0);
        glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
        for (GLenum target : {GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, GL_PIXEL_PACK_BUFFER,
                              GL_PIXEL_UNPACK_BUFFER, GL_TRANSFORM_FEEDBACK_BUFFER, GL_UNIFORM_BUFFER})
            glBindBuffer(target, 0);
        for (GLint slot = 0; slot < GetInteger(GL_MAX_UNIFORM_BUFFER_BINDINGS); ++slot)
            glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(slot), 0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (GLint unit = 0; unit < GetInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS); ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        if (es3) {
            glBindTexture(GL_TEXTURE_3D, 0);
            glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
            glBindSampler(static_cast<GLuint>(unit), 0);
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

// The attribute arrays through the device's own call, which also empties its process-wide mask of
// enabled arrays: the mask last described whichever context a case drew on.
void RestoreInitialAttributes() {
    const GLint attributes = GetInteger(GL_MAX_VERTEX_ATTRIBS);
    DisableAllVertexAttributes(attributes);
    for (GLint location = 0; location < attributes; ++location)
        glVertexAttrib4f(static_cast<GLuint>(location), 0, 0, 0, 1);
}

// A case must not meet what an earlier case left on the shared context (a blend, a colour mask,
// enabled arrays), as it would not on a context of its own.
void RestoreInitialState() {
    const bool es3 = HasES3();
    RestoreInitialCapabilities(es3);
    RestoreInitialPipelineValues();
    RestoreInitialBindings(es3);
    RestoreInitialAttributes();
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Kept to the end of the process, as GL objects of the tests may outlive any one of them; made again
// when another library of the process (the media and web toolkits) terminated the process's display,
// which ends every context on it.
EglContext* CurrentTestContext(TestContext& kept, int version) {
    EGLint config = 0;
    if (kept.context == nullptr || !eglQueryContext(kept.display, kept.handle, EGL_CONFIG_ID, &config)) {
        delete kept.context;
        kept = MakeTestContext(version);
    }
    if (kept.context == nullptr || !kept.context->MakeCurrent())
        return kept.context;
    const int currentCase = Counter().Cases();
    if (kept.freshForCase != currentCase) {
        RestoreInitialState();
        kept.freshForCase = currentCase;
    }
    return kept.context;
}

} // namespace

EglContext* GetGLESTestContext() {
    static TestContext kept;
    return CurrentTestContext(kept, 2);
}

EglContext* GetGLES3TestContext() {
    static TestContext kept;
    return CurrentTestContext(kept, 3);
}

} // namespace Orvex
