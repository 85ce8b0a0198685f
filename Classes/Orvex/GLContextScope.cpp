/*
 * Makes an EGL context current for a block of GL work, puts the earlier binding back afterwards,
 * and prints pending GL errors. The scope's constructor records what EGL reports before it
 * switches, and its destructor acts only if a switch took place, so nested scopes on one context
 * add no switches.
 */
#include "Classes/Orvex/GLContextScope.h"

#include "Platform/AppFramework/EglContext.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstdio>

namespace Orvex {

// Members initialise in declaration order, so m_Previous is filled before m_Switched reads it.
GLContextScope::GLContextScope(EglContext* context)
    : m_Previous{eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), eglGetCurrentSurface(EGL_READ),
                 eglGetCurrentContext()},
      m_Switched(context != nullptr ? !context->IsCurrent() : m_Previous.context != EGL_NO_CONTEXT) {
    if (m_Switched)
        SetCurrentContextGLES(context);
}

GLContextScope::~GLContextScope() {
    if (!m_Switched)
        return;
    // With no earlier context there is no binding to restore, so the current one is only cleared.
    if (m_Previous.context == EGL_NO_CONTEXT)
        EglContext::ClearCurrent();
    else
        eglMakeCurrent(m_Previous.display, m_Previous.drawSurface, m_Previous.readSurface,
                       m_Previous.context);
}

void SetCurrentContextGLES(EglContext* context) {
    if (context == nullptr)
        EglContext::ClearCurrent();
    else
        context->MakeCurrent();
}

std::unique_ptr<EglContext> CreateContextGLES(const EglContext* shareWith) {
    if (shareWith == nullptr)
        return nullptr;
    // Displays draw into their own framebuffer objects, so the context's own surface stays tiny.
    return EglContext::CreateOffscreen(shareWith->GetClientMajorVersion(), 1, 1, shareWith);
}

void CheckGLError(const char* file, int line) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        std::printf("OpenGLES error 0x%04X in %s:%i\n", error, file, line);
}

} // namespace Orvex
