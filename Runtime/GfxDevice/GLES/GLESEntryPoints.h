// Runtime/GfxDevice/GLES/GLESEntryPoints.h
#pragma once
// The OpenGL ES entry points beyond the 2.0 core. On Linux the process's own symbols do not hold
// extension functions, so everything past the 2.0 core is asked of EGL by name.
#include <GLES3/gl3.h>
// The extension header stands on the core types.
#include <GLES2/gl2ext.h>

namespace Orvex {

struct GLESEntryPoints {
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample;
    PFNGLINVALIDATEFRAMEBUFFERPROC invalidateFramebuffer;
    PFNGLREADBUFFERPROC readBuffer;
    PFNGLDISCARDFRAMEBUFFEREXTPROC discardFramebufferEXT;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEAPPLEPROC renderbufferStorageMultisampleAPPLE;
    PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC resolveMultisampleFramebufferAPPLE;
};

// Resolved once, on first use; an entry the driver does not offer is null. Whether a context may
// call an entry is still a question for its version and extension string.
const GLESEntryPoints& GetGLESEntryPoints();

} // namespace Orvex
