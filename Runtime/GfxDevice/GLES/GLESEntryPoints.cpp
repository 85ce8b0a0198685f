#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <EGL/egl.h>

namespace Orvex {

namespace {

template <class Function>
void Resolve(Function& entry, const char* name) {
    entry = reinterpret_cast<Function>(eglGetProcAddress(name));
}

GLESEntryPoints ResolveAll() {
    GLESEntryPoints entries{};
    Resolve(entries.blitFramebuffer, "glBlitFramebuffer");
    Resolve(entries.renderbufferStorageMultisample, "glRenderbufferStorageMultisample");
    Resolve(entries.invalidateFramebuffer, "glInvalidateFramebuffer");
    Resolve(entries.readBuffer, "glReadBuffer");
    Resolve(entries.discardFramebufferEXT, "glDiscardFramebufferEXT");
    Resolve(entries.renderbufferStorageMultisampleAPPLE, "glRenderbufferStorageMultisampleAPPLE");
    Resolve(entries.resolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE");
    return entries;
}

} // namespace

const GLESEntryPoints& GetGLESEntryPoints() {
    static const GLESEntryPoints entries = ResolveAll();
    return entries;
}

} // namespace Orvex
