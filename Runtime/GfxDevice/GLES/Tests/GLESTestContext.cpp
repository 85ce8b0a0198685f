#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"

#include "Platform/AppFramework/EglContext.h"

namespace Orvex {

namespace {

EglContext* CurrentTestContext(int version) {
    EglContext* made = EglContext::CreateOffscreen(version, 64, 64).release();
    if (made != nullptr && !made->MakeCurrent())
        return nullptr;
    return made;
}

} // namespace

EglContext* GetGLESTestContext() {
    // Kept to the end of the process: GL objects of the tests may outlive any one of them.
    static EglContext* context = CurrentTestContext(2);
    if (context != nullptr)
        context->MakeCurrent();
    return context;
}

EglContext* GetGLES3TestContext() {
    static EglContext* context = CurrentTestContext(3);
    if (context != nullptr)
        context->MakeCurrent();
    return context;
}

} // namespace Orvex
