// Classes/Orvex/GLContextScope.h
#pragma once
#include <memory>

namespace Orvex {

class EglContext;

// Makes a context current for a block of GL work and gives the caller's context back after it,
// switching only when the wanted one is not current already. The caller's context is taken from
// EGL itself, so one made current outside the shell is given back as well.
class GLContextScope {
public:
    explicit GLContextScope(EglContext* context);
    ~GLContextScope();
    GLContextScope(const GLContextScope&) = delete;
    GLContextScope& operator=(const GLContextScope&) = delete;

private:
    struct CurrentState {
        void* display;
        void* drawSurface;
        void* readSurface;
        void* context;
    };
    CurrentState m_Previous;
    bool m_Switched;
};

// Null makes no context current.
void SetCurrentContextGLES(EglContext* context);
// A new context of the source's API sharing its objects; null when it cannot be made.
std::unique_ptr<EglContext> CreateContextGLES(const EglContext* shareWith);

// Prints the first pending GL error with where it was met; GL errors are never fatal.
void CheckGLError(const char* file, int line);

} // namespace Orvex

// Runs one GL call and reports an error it left, with the caller's file and line.
#define GLES_CHK(call)                                                                                       \
    do {                                                                                                     \
        call;                                                                                                \
        ::Orvex::CheckGLError(__FILE__, __LINE__);                                                           \
    } while (0)
