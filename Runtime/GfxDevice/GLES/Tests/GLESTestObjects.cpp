/*
 * Makes small GL objects for tests and reads pixels back as plain RGBA bytes, all through direct
 * calls on the current context. Each read-back ends in glReadPixels: a texture is first attached
 * to a temporary framebuffer, and compressed blocks are first drawn into an RGBA8 texture that is
 * attached the same way. Temporary objects are deleted before the call returns, while textures and
 * buffers handed back are left alive. Bindings are not saved and restored, so a caller that relies
 * on its own framebuffer or texture has to bind it again.
 */
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace Orvex {

GLESTestPixel ReadFramebufferPixel(int x, int y) {
    // Starts at zeros, so a read that GL refuses gives {0, 0, 0, 0} and leaves the error for
    // GetGLError.
    GLESTestPixel pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

GLESTestPixel ReadTexturePixel(unsigned texture, int x, int y, int level) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    const GLESTestPixel texel = ReadFramebufferPixel(x, y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return texel;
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
    // Only level 0 is given, so the minifying filter has to be one that reads no mip levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    return texture;
}

namespace {

// The compile status is not queried: a shader that fails to compile shows up as a failed link in
// MakeTexelFetchProgram.
GLuint CompileShader(GLenum kind, const char* text) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// One triangle covering the target, no vertex data, each fragment fetching its own texel.
GLuint MakeTexelFetchProgram() {
    // Vertex ids 0, 1 and 2 give p = (-1, -1), (3, -1) and (-1, 3), a triangle that contains the
    // whole -1 to 1 square.
    const char* vertex = "#version 300 es\n"
                         "void main() { vec2 p = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;"
                         " gl_Position = vec4(p, 0.0, 1.0); }\n";
    // Fragment centres lie at halves, so the cast to ivec2 turns (2.5, 0.5) into texel (2, 0).
    const char* fragment = "#version 300 es\nprecision highp float;\nuniform highp sampler2D t;\n"
                           "out vec4 c;\nvoid main() { c = texelFetch(t, ivec2(gl_FragCoord.xy), 0); }\n";
    const GLuint program = glCreateProgram();
    for (GLuint shader :
         {CompileShader(GL_VERTEX_SHADER, vertex), CompileShader(GL_FRAGMENT_SHADER, fragment)}) {
        glAttachShader(program, shader);
        // Only marks the shader: GL keeps it while it is attached and frees it along with the
        // program.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

GLenum CompressedFormat(int32_t textureFormat) {
    switch (textureFormat) {
    case kTexFormatETC2_RGB:
        return GL_COMPRESSED_RGB8_ETC2;
    case kTexFormatETC2_RGBA1:
        return GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2;
    case kTexFormatETC2_RGBA8:
        return GL_COMPRESSED_RGBA8_ETC2_EAC;
    default:
        return 0;
    }
}

} // namespace

std::vector<uint8_t> ReadCompressedTexels(int32_t textureFormat, int width, int height,
                                          const std::vector<uint8_t>& blocks) {
    const GLenum format = CompressedFormat(textureFormat);
    // An unlisted format and a failed link both end as program 0, before any texture or
    // framebuffer exists to be cleaned up.
    const GLuint program = format != 0 ? MakeTexelFetchProgram() : 0;
    if (program == 0)
        return {};
    GLuint textures[2] = {0, 0}, framebuffer = 0;
    glGenTextures(2, textures);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    // GL raises an error unless the byte count fits the size and format: 8x8 ETC2 RGB needs four
    // blocks of 8 bytes, 32 in all.
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, static_cast<GLsizei>(blocks.size()),
                           blocks.data());
    // One level only: the default mip filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[1], 0);
    glViewport(0, 0, width, height);
    glUseProgram(program);
    // The sampler uniform is never set and so keeps its initial value 0, which makes unit 0 the
    // one the shader reads.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Clears the result but goes on to the deletions below. An error still unread from before the
    // call empties the result too.
    if (glGetError() != GL_NO_ERROR)
        pixels.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(2, textures);
    glDeleteProgram(program);
    return pixels;
}

VBO* CreatePositionNormalMesh(GfxDevice& device, const float* vertices, uint32_t vertexCount) {
    constexpr uint32_t kStride = 6 * sizeof(float);
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    // The normal follows three 4-byte floats, hence offset 12 in a 24-byte vertex; three vertices
    // take 72 bytes.
    data.channels[kShaderChannelNormal] = {0, 12, 0, 3};
    data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal);
    data.streams[0].stride = kStride;
    data.buffer = reinterpret_cast<const uint8_t*>(vertices);
    data.bufferSize = kStride * vertexCount;
    data.vertexCount = vertexCount;
    VBO* mesh = device.CreateVBO();
    mesh->UpdateVertexData(data);
    return mesh;
}

unsigned GetBoundFramebuffer() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<unsigned>(bound);
}

// Reading an error also clears it, so a second call does not report it again.
unsigned GetGLError() {
    return glGetError();
}

} // namespace Orvex
