/*
 * Checks the way from pixel memory to a GL texture: buffers are filled with BGRA bytes, wrapped
 * through a texture cache and read back as RGBA. The last test takes the same way through
 * CMVideoSampling, which holds on to one frame at a time, and follows the buffers' reference
 * counts to see who still keeps them. The fixture brings up OpenGL ES 3, and its main context
 * serves both the caches and the reading back.
 */
#include "Classes/Orvex/CMVideoSampling.h"
#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/GLESTestEnvironment.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace Orvex {
namespace {

using Pixel = std::array<uint8_t, 4>;

class TextureCacheTest : public GLESTestEnvironment {
protected:
    void SetUp() override { SetUpWithAPI(apiOpenGLES3); }

    // The texture's texel, read through a framebuffer of the main context.
    Pixel ReadTexel(uint32_t texture, int32_t x, int32_t y) const {
        // OpenGL ES has no call that reads a texture directly, so the texture is attached to a
        // temporary framebuffer and the pixel read from there.
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        const Pixel pixel = ReadPixel(GetMainContext(), framebuffer, x, y);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return pixel;
    }

    // Pixels in BGRA byte order, row by row.
    static CVPixelBuffer* MakeBuffer(uint32_t width, uint32_t height, const uint8_t* bgra) {
        CVPixelBuffer* buffer = CreatePixelBufferForTextureCache(width, height);
        // One copy fills the whole buffer, which requires rows packed at width * 4 bytes; the
        // first test checks this with 8 bytes for a width of 2.
        std::memcpy(buffer->baseAddress, bgra, size_t{width} * height * 4);
        return buffer;
    }
};

TEST_F(TextureCacheTest, BgraBufferReadsBackAsRgba) {
    CVTextureCache* cache = CreateTextureCache(GetMainContext());
    ASSERT_NE(cache, nullptr);
    // Four different pixels, so swapped channels, columns or rows would each change a result
    // below.
    const uint8_t bgra[] = {0x10, 0x20, 0x30, 0x40, 0xFF, 0x00, 0x80, 0xFF,
                            0x01, 0x02, 0x03, 0x04, 0x00, 0xFF, 0x00, 0x7F};
    CVPixelBuffer* buffer = MakeBuffer(2, 2, bgra);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer->baseAddress) % 64, 0u);
    EXPECT_EQ(buffer->bytesPerRow, 8u);
    CVTextureCacheTexture* texture = CreateTextureFromImage(cache, buffer, 2, 2);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(IsTextureCacheTextureFlipped(texture));
    const uint32_t name = GetGLTextureFromCVTextureCache(texture);
    EXPECT_EQ(GetTextureFromCVTextureCache(texture), uintptr_t{name});
    // The bytes 10 20 30 40 are blue, green, red, alpha; read as RGBA they become 30 20 10 40.
    EXPECT_EQ(ReadTexel(name, 0, 0), (Pixel{0x30, 0x20, 0x10, 0x40}));
    EXPECT_EQ(ReadTexel(name, 1, 0), (Pixel{0x80, 0x00, 0xFF, 0xFF}));
    // The third pixel in memory is found at y = 1, so the buffer's first row is the texture's row
    // 0, in keeping with a texture that is not flipped.
    EXPECT_EQ(ReadTexel(name, 0, 1), (Pixel{0x03, 0x02, 0x01, 0x04}));
    EXPECT_EQ(ReadTexel(name, 1, 1), (Pixel{0x00, 0xFF, 0x00, 0x7F}));
    ReleaseTextureCacheTexture(texture);
    ReleasePixelBuffer(buffer);
    ReleaseTextureCache(cache);
}

TEST_F(TextureCacheTest, RefusesWhatItCannotWrap) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(CreateTextureCache(nullptr), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreate: -6661");

    CVTextureCache* cache = CreateTextureCache(GetMainContext());
    CVPixelBuffer* buffer = CreatePixelBufferForTextureCache(4, 4);
    EXPECT_EQ(CreateTextureFromImage(nullptr, buffer, 4, 4), nullptr);
    EXPECT_EQ(CreateTextureFromImage(cache, nullptr, 4, 4), nullptr);
    // GetCapturedStdout ended the first capture, so a new one is begun for the message of the next
    // refusal.
    testing::internal::CaptureStdout();
    // The width asked for is 8 but the buffer has only 4; the size must fit the buffer.
    EXPECT_EQ(CreateTextureFromImage(cache, buffer, 8, 4), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6661");
    EXPECT_EQ(CreatePixelBufferForTextureCache(0, 4), nullptr);
    EXPECT_EQ(CreatePixelBufferForTextureCache(16385, 1), nullptr);
    ReleasePixelBuffer(buffer);
    ReleaseTextureCache(cache);
}

TEST_F(TextureCacheTest, SamplingKeepsOnlyTheLastFrameAndFlushesWhenReplacing) {
    CMVideoSampling sampling{};
    sampling.cvTextureCache = CreateTextureCache(GetMainContext());
    const uint8_t firstBgra[] = {0x00, 0x00, 0xFF, 0xFF};
    const uint8_t secondBgra[] = {0xFF, 0x00, 0x00, 0xFF};
    // Each sample buffer carries a pixel buffer on which the test holds the first reference, to be
    // given up at the end.
    CMSampleBuffer first{MakeBuffer(1, 1, firstBgra)};
    CMSampleBuffer second{MakeBuffer(1, 1, secondBgra)};
    int32_t width = 0;
    int32_t height = 0;

    const uintptr_t firstTexture = CMVideoSampling_SampleBuffer(&sampling, &first, &width, &height);
    ASSERT_NE(firstTexture, 0u);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(sampling.cvTextureCache->flushCount, 0u);
    EXPECT_EQ(sampling.cvImageBuffer, first.imageBuffer);
    // One reference is the test's and one the sampling's, which keeps the pixels alive for as long
    // as the frame is the current one.
    EXPECT_EQ(first.imageBuffer->referenceCount, 2u);
    EXPECT_EQ(CMVideoSampling_LastSampledTexture(&sampling), firstTexture);
    EXPECT_EQ(ReadTexel(uint32_t(firstTexture), 0, 0), (Pixel{0xFF, 0x00, 0x00, 0xFF}));

    const uintptr_t secondTexture = CMVideoSampling_SampleBuffer(&sampling, &second, &width, &height);
    ASSERT_NE(secondTexture, 0u);
    // The count was 0 after the first frame: the cache is flushed when a frame is replaced, not
    // each time one is sampled.
    EXPECT_EQ(sampling.cvTextureCache->flushCount, 1u);
    EXPECT_EQ(first.imageBuffer->referenceCount, 1u);
    EXPECT_EQ(second.imageBuffer->referenceCount, 2u);
    EXPECT_EQ(ReadTexel(uint32_t(secondTexture), 0, 0), (Pixel{0x00, 0x00, 0xFF, 0xFF}));
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, GLuint(secondTexture));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    // GL's default minifying filter needs mipmaps, and a texture with a single level would then be
    // incomplete and sample as black.
    EXPECT_EQ(filter, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);

    // This also lets go of the cache the test created, so the test does not release it again.
    CMVideoSampling_Uninitialize(&sampling);
    EXPECT_EQ(sampling.cvTextureCache, nullptr);
    EXPECT_EQ(sampling.cvTextureCacheTexture, nullptr);
    EXPECT_EQ(sampling.cvImageBuffer, nullptr);
    EXPECT_EQ(second.imageBuffer->referenceCount, 1u);
    // Only the test's own references are left, one on each buffer.
    ReleasePixelBuffer(first.imageBuffer);
    ReleasePixelBuffer(second.imageBuffer);
}

} // namespace
} // namespace Orvex
