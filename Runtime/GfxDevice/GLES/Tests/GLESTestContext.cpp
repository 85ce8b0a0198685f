#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"

#include "Platform/AppFramework/EglContext.h"

#include <EGL/egl.h>

namespace Orvex {

namespace {

struct TestContext {
    EglContext* context = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext handle = EGL_NO_CONTEXT;
};

TestContext MakeTestContext(int version) {
    TestContext made;
    made.context = EglContext::CreateOffscreen(version, 64, 64).release();
    if (made.context == nullptr || !made.context->MakeCurrent())
        return TestContext{};
    made.display = eglGetCurrentDisplay();
    made.handle = eglGetCurrentContext();
    return made;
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
    if (kept.context != nullptr)
        kept.context->MakeCurrent();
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
