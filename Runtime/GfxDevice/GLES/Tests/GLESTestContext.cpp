#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"

#include "Platform/AppFramework/EglContext.h"

namespace Orvex {

EglContext* GetGLESTestContext() {
    // Kept to the end of the process: GL objects of the tests may outlive any one of them.
    static EglContext* context = [] {
        EglContext* made = EglContext::CreateOffscreen(2, 64, 64).release();
        if (made != nullptr && !made->MakeCurrent())
            return static_cast<EglContext*>(nullptr);
        return made;
    }();
    if (context != nullptr)
        context->MakeCurrent();
    return context;
}

} // namespace Orvex
