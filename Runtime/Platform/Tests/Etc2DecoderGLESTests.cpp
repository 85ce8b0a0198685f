#include "Runtime/Graphics/Etc2Decoder.h"

#include "Platform/AppFramework/EglContext.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace Orvex {
namespace {

// Mesa's own ETC2 decoding: the blocks uploaded as a compressed texture, each texel fetched
// unfiltered into an RGBA8 target of the image's size and read back, row 0 first.
class MesaTexelReader {
public:
    MesaTexelReader() : m_Context(EglContext::CreateOffscreen(3, 16, 16)) {
        if (m_Context != nullptr && m_Context->MakeCurrent())
            m_Program = MakeProgram();
    }
    ~MesaTexelReader() {
        if (m_Program != 0)
            glDeleteProgram(m_Program);
    }
    bool IsReady() const { return m_Program != 0; }

    std::vector<uint8_t> Read(GLenum format, int32_t width, int32_t height,
                              const std::vector<uint8_t>& blocks) {
        GLuint texture = 0, target = 0, framebuffer = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0,
                               static_cast<GLsizei>(blocks.size()), blocks.data());
        // One level only: the default mip filter would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        glViewport(0, 0, width, height);
        glUseProgram(m_Program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &target);
        glDeleteTextures(1, &texture);
        return pixels;
    }

private:
    static GLuint Compile(GLenum kind, const char* text) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        return shader;
    }

    static GLuint MakeProgram() {
        // One triangle covering the target, no vertex data.
        const char* vertex = "#version 300 es\n"
                             "void main() { vec2 p = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;"
                             " gl_Position = vec4(p, 0.0, 1.0); }\n";
        const char* fragment = "#version 300 es\nprecision highp float;\nuniform highp sampler2D t;\n"
                               "out vec4 c;\nvoid main() { c = texelFetch(t, ivec2(gl_FragCoord.xy), 0); }\n";
        const GLuint program = glCreateProgram();
        const GLuint shaders[2] = {Compile(GL_VERTEX_SHADER, vertex), Compile(GL_FRAGMENT_SHADER, fragment)};
        for (GLuint shader : shaders) {
            glAttachShader(program, shader);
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

    std::unique_ptr<EglContext> m_Context;
    GLuint m_Program = 0;
};

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

// Random blocks reach every mode (individual, differential, T, H, planar; opaque and
// punch-through; every alpha table), and Mesa decodes the same bytes.
TEST(Etc2DecoderGLESTest, RandomBlocksDecodeAsMesaDecodesThem) {
    MesaTexelReader mesa;
    ASSERT_TRUE(mesa.IsReady());
    struct Case {
        int32_t format;
        GLenum glFormat;
        int32_t width, height;
    };
    const Case cases[] = {
        {kTexFormatETC2_RGB, GL_COMPRESSED_RGB8_ETC2, 64, 32},
        {kTexFormatETC2_RGBA1, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 64, 32},
        {kTexFormatETC2_RGBA8, GL_COMPRESSED_RGBA8_ETC2_EAC, 64, 32},
        // Edges that are not multiples of 4 read whole blocks and keep what lies inside.
        {kTexFormatETC2_RGB, GL_COMPRESSED_RGB8_ETC2, 6, 6},
        {kTexFormatETC2_RGBA8, GL_COMPRESSED_RGBA8_ETC2_EAC, 10, 7},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        const std::vector<uint8_t> blocks =
            RandomBytes(GetEtc2ImageBytes(c.format, c.width, c.height), seed++);
        std::vector<uint8_t> decoded(static_cast<size_t>(c.width) * c.height * 4, 0xCD);
        ASSERT_TRUE(DecodeEtc2Image(c.format, c.width, c.height, blocks.data(), blocks.size(), c.width,
                                    c.height, decoded.data()));
        const std::vector<uint8_t> expected = mesa.Read(c.glFormat, c.width, c.height, blocks);
        for (size_t i = 0; i < decoded.size(); i += 4)
            ASSERT_EQ(std::vector<uint8_t>(decoded.begin() + i, decoded.begin() + i + 4),
                      std::vector<uint8_t>(expected.begin() + i, expected.begin() + i + 4))
                << "format " << c.format << " " << c.width << "x" << c.height << " pixel "
                << (i / 4) % c.width << "," << (i / 4) / c.width;
    }
}

} // namespace
} // namespace Orvex
