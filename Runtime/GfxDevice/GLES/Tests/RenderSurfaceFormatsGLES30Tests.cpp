/*
 * Checks the lookups that turn engine format codes into sized GL formats, and sized formats into
 * the format and type pair an upload needs, on a live OpenGL ES 3 context. The first test compares
 * plain tables. The second lets the driver judge the pairs by defining an image with each, and the
 * third attaches renderbuffers and asks what the bound framebuffer's colour format is called. Zero
 * stands throughout for having no format to give.
 */
#include "Runtime/GfxDevice/GLES/RenderSurfaceFormatsGLES30.h"

#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

namespace Orvex {
namespace {

class RenderSurfaceFormatsGLES30Test : public GLES3TestContextTest {};

TEST_F(RenderSurfaceFormatsGLES30Test, EngineCodesMapToSizedFormatsWithTheirDefaults) {
    struct Case {
        uint32_t (*map)(int32_t);
        int32_t code;
        uint32_t expected;
    };
    // Zero is not the colour lookup's default: code 1 gives 0, while 25 and -1 give GL_RGBA8 like
    // code 0. Both depth lookups give 0 for code 3.
    const Case cases[] = {
        {GetColorInternalFormatGLES30, 0, GL_RGBA8},
        {GetColorInternalFormatGLES30, 1, 0},
        {GetColorInternalFormatGLES30, 2, GL_RGBA16F},
        {GetColorInternalFormatGLES30, 4, GL_RGB565},
        {GetColorInternalFormatGLES30, 9, GL_R11F_G11F_B10F},
        {GetColorInternalFormatGLES30, 16, GL_R8},
        {GetColorInternalFormatGLES30, 19, GL_R32I},
        {GetColorInternalFormatGLES30, 25, GL_RGBA8},
        {GetColorInternalFormatGLES30, -1, GL_RGBA8},
        {GetDepthTextureInternalFormatGLES30, 0, 0},
        {GetDepthTextureInternalFormatGLES30, 1, GL_DEPTH_COMPONENT16},
        {GetDepthTextureInternalFormatGLES30, 2, GL_DEPTH_COMPONENT24},
        {GetDepthTextureInternalFormatGLES30, 3, 0},
        {GetDepthBufferInternalFormatGLES30, 0, GL_STENCIL_INDEX8},
        {GetDepthBufferInternalFormatGLES30, 1, GL_DEPTH24_STENCIL8},
        {GetDepthBufferInternalFormatGLES30, 2, GL_DEPTH24_STENCIL8},
        {GetDepthBufferInternalFormatGLES30, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.map(c.code), c.expected) << "code " << c.code;
}

// Every pair the table gives must define an image of its format: GL refuses a wrong one.
TEST_F(RenderSurfaceFormatsGLES30Test, TransferPairsDefineImagesOfEachColourAndDepthFormat) {
    const uint32_t formats[] = {GL_R8,      GL_RGBA8,  GL_SRGB8_ALPHA8, GL_RGBA8_SNORM, GL_RGBA8UI,
                                GL_RG16I,   GL_R32UI,  GL_RGBA32I,      GL_RGBA32F,     GL_RG16F,
                                GL_RGBA4,   GL_RGB5_A1, GL_RGB565,      GL_RGB10_A2,    GL_RGB10_A2UI,
                                GL_R11F_G11F_B10F, GL_RGB9_E5, GL_DEPTH_COMPONENT16,
                                GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT32F, GL_DEPTH24_STENCIL8,
                                GL_DEPTH32F_STENCIL8};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Errors left from earlier calls are drained, so that glGetError in the loop speaks only for
    // its own image.
    while (glGetError() != GL_NO_ERROR) {
    }
    for (uint32_t format : formats) {
        const TransferFormatGLES30 transfer = GetTransferFormatGLES30(format);
        ASSERT_NE(transfer.format, 0u) << std::hex << format;
        // Null pixels make GL define storage without reading data, yet it still checks the pair
        // against the internal format.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), 4, 4, 0, transfer.format, transfer.type,
                     nullptr);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << std::hex << format;
    }
    glDeleteTextures(1, &texture);
    // A compressed image is uploaded without a format and type, so its pair is zero in both
    // fields.
    const TransferFormatGLES30 unknown = GetTransferFormatGLES30(GL_COMPRESSED_RGB8_ETC2);
    EXPECT_EQ(unknown.format, 0u);
    EXPECT_EQ(unknown.type, 0u);
}

TEST_F(RenderSurfaceFormatsGLES30Test, TheBoundFramebuffersColourIsNamedByItsChannelBits) {
    struct Case {
        GLenum storage;
        uint32_t expected;
    };
    // The channel bits are 5-6-5-0, 8-8-8-8 and 10-10-10-2; the last combination has no name here
    // and gives 0.
    const Case cases[] = {{GL_RGB565, GL_RGB565}, {GL_RGBA8, GL_RGBA8}, {GL_RGB10_A2, 0}};
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    for (const Case& c : cases) {
        GLuint renderbuffer = 0;
        GLuint framebuffer = 0;
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, c.storage, 8, 8);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        EXPECT_EQ(GetBoundFramebufferColorFormatGLES30(), c.expected) << std::hex << c.storage;
        // Deleting a bound framebuffer would make GL fall back to binding 0, which need not be the
        // one found on entry.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &renderbuffer);
    }
}

} // namespace
} // namespace Orvex
