#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"

#include <GLES3/gl3.h>

namespace Orvex {

GLESTestPixel ReadFramebufferPixel(int x, int y) {
    GLESTestPixel pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

GLESTestScreenBuffers CreateScreenBuffers(int width, int height) {
    GLESTestScreenBuffers buffers;
    glGenRenderbuffers(1, &buffers.renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers.renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &buffers.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers.renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return buffers;
}

unsigned CreateTestTexture(int width, int height, const GLESTestPixel* texels, GLESTestFilter filter) {
    const GLint glFilter = filter == GLESTestFilter::kLinear ? GL_LINEAR : GL_NEAREST;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    return texture;
}

unsigned GetBoundFramebuffer() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<unsigned>(bound);
}

unsigned GetGLError() {
    return glGetError();
}

} // namespace Orvex
