// 2D textures uploaded to the real OpenGL ES 2.0 device on Mesa and read back from the device
// textures: the padded copy of a texture the device cannot hold at its size, and the levels the
// global mip limit leaves out.
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace Orvex {
namespace {

using Pixel = std::array<uint8_t, 4>;

// Saves the device's NPOT capability and puts it back, because both that and the mip limit are
// global and would otherwise reach later tests.
class Texture2DGLES : public GLESTestEnvironment {
protected:
    void SetUp() override {
        RegisterTextureClasses();
        SetUpWithAPI(apiOpenGLES2);
        // Taken once the device is set up and before a test overrides it, so that TearDown
        // restores the device's own value.
        m_SavedNPOT = GetGfxDeviceCaps().npotTextures;
    }
    void TearDown() override {
        // Null when a test stops before it creates its texture.
        if (m_Texture != nullptr)
            DestroySingleObject(m_Texture);
        GetGfxDeviceCaps().npotTextures = m_SavedNPOT;
        Texture::SetGlobalMipLimit(0);
        GLESTestEnvironment::TearDown();
    }
    // Texel (x, y) of level 0 of the device texture behind the ID.
    Pixel ReadTexel(uint32_t textureID, int32_t x, int32_t y) const {
        // OpenGL ES 2.0 has no glGetTexImage, so the texture is attached to a temporary
        // framebuffer and the texel is read from there.
        const auto name = static_cast<GLuint>(GetDevice().GetNativeTextureName(static_cast<TextureID>(textureID)));
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        const std::array<uint8_t, 4> pixel = ReadPixel(GetMainContext(), framebuffer, x, y);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return pixel;
    }
    // Rows are packed without gaps at 4 bytes a texel, and width is the source's own width, not
    // the device's: (2, 1) at width 3 is texel 5, at byte 20.
    static Pixel TexelOf(const Texture2D& texture, int32_t x, int32_t y, int32_t width) {
        Pixel pixel;
        std::memcpy(pixel.data(), texture.GetRawImageData() + (y * width + x) * 4, 4);
        return pixel;
    }

    Texture2D* m_Texture = nullptr;
    int32_t m_SavedNPOT = 2;
};

TEST_F(Texture2DGLES, ATextureTheDeviceCannotHoldGoesUpPaddedUnderItsUnscaledID) {
    // With this value a 3x2 texture with a mip chain gets a device width of 4, which the assertion
    // below confirms before the padding is looked at.
    GetGfxDeviceCaps().npotTextures = 1;
    m_Texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    ASSERT_TRUE(m_Texture->InitTexture(3, 2, kTexFormatRGBA32, Texture2D::kMipChainFlag, 1));
    ASSERT_EQ(m_Texture->GetDeviceWidth(), 4);
    // Each texel gets its own colour, so a shifted or swapped one shows up: the last, i = 5, is
    // (200, 50, 85, 255).
    for (int32_t i = 0; i < 6; ++i) {
        const uint8_t texel[4] = {uint8_t(40 * i), uint8_t(200 - 30 * i), uint8_t(17 * i), 255};
        std::memcpy(m_Texture->GetRawImageData() + i * 4, texel, 4);
    }
    m_Texture->Apply(true, false);
    ASSERT_TRUE(m_Texture->IsUnscaledUploaded());
    const uint32_t padded = m_Texture->GetUnscaledTextureID();
    EXPECT_EQ(ReadTexel(padded, 0, 0), TexelOf(*m_Texture, 0, 0, 3));
    EXPECT_EQ(ReadTexel(padded, 2, 1), TexelOf(*m_Texture, 2, 1, 3));
    EXPECT_EQ(ReadTexel(padded, 3, 1), TexelOf(*m_Texture, 2, 1, 3)) << "the last column repeats into the padding";
    // The stretch starts at the first texel and ends within a 16.16 step's rounding of the last.
    EXPECT_EQ(ReadTexel(m_Texture->GetTextureID(), 0, 0), TexelOf(*m_Texture, 0, 0, 3));
    // Column 3 of the stretched copy is its last and corresponds to column 2 of the 3-wide source.
    const Pixel end = ReadTexel(m_Texture->GetTextureID(), 3, 1), last = TexelOf(*m_Texture, 2, 1, 3);
    for (size_t channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(end[channel], last[channel], 1) << channel;
}

TEST_F(Texture2DGLES, TheMipLimitMakesTheFirstKeptLevelTheDevicesLevelZero) {
    m_Texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    ASSERT_TRUE(m_Texture->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kMipChainFlag, 1));
    for (int32_t i = 0; i < 16; ++i) {
        const uint8_t texel[4] = {uint8_t(16 * i), uint8_t(255 - 16 * i), uint8_t(i % 2 ? 255 : 0), 255};
        std::memcpy(m_Texture->GetRawImageData() + i * 4, texel, 4);
    }
    m_Texture->RebuildMipMap();
    // Set between building the levels and uploading them: the 2x2 level must exist in memory, and
    // the limit must hold when the upload picks its first level.
    Texture::SetGlobalMipLimit(1);
    m_Texture->UploadTexture(false);
    Pixel level1;
    // Level 1 follows the 16 texels of level 0, so it starts at byte 64, and its texel (1, 1) is
    // number 3 of the 2x2 level, at byte 76.
    std::memcpy(level1.data(), m_Texture->GetRawImageData() + 16 * 4 + 3 * 4, 4);
    EXPECT_EQ(ReadTexel(m_Texture->GetTextureID(), 1, 1), level1);
}

} // namespace
} // namespace Orvex
