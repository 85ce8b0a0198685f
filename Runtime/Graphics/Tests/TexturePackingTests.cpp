/*
 * Packs small groups of textures into one atlas with PackTextures and checks the atlas size, its
 * format, the rectangles handed back and the bytes that land in it. The fixture puts a recording
 * device and the image services in place and makes a 4x4 atlas before each test. Make builds the
 * inputs and keeps them for TearDown; Pack runs the packing on the shared atlas, leaves the
 * outcome in m_Packed and returns the rectangles. A second Pack in one test therefore works on the
 * atlas the first one left.
 */
#include "Runtime/Graphics/TexturePacking.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageView.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace Orvex {
namespace {

class TexturePackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The class registry outlives a single test, so only the first test of this fixture fills
        // it.
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterTextureClassCallbacks();
            RegisterTexture2DClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        SetGfxDevice(&m_Device);
        TextureImageServices::Install();
        // The caps are shared by the whole process: the limit is pinned to 4096 so that results
        // don't depend on earlier tests, and TearDown puts the saved value back.
        m_SavedMaxSize = GetGfxDeviceCaps().maxTextureSize;
        GetGfxDeviceCaps().maxTextureSize = 4096;
        m_Atlas = Make(4, 4, kTexFormatARGB32, 0);
    }
    void TearDown() override {
        // The atlas is in this list too, as it also comes from Make. The textures go while the
        // recording device is still set, because their destructor deletes device textures through
        // it.
        for (Texture2D* texture : m_Made)
            DestroySingleObject(texture);
        GetGfxDeviceCaps().maxTextureSize = m_SavedMaxSize;
        SetGfxDevice(nullptr);
    }
    // Filled with the byte, mips off unless asked.
    Texture2D* Make(int32_t width, int32_t height, int32_t format, uint8_t fill, bool mipmaps = false) {
        Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
        EXPECT_TRUE(texture->InitTexture(width, height, format, mipmaps ? uint32_t(Texture2D::kMipChainFlag) : 0u, 1));
        // A 0x0 texture has no bytes to fill. For the others the size takes in the whole mip
        // chain, so every level gets the byte.
        if (texture->GetCompleteImageSize() > 0)
            std::memset(texture->GetRawImageData(), fill, size_t(texture->GetCompleteImageSize()));
        m_Made.push_back(texture);
        return texture;
    }
    std::vector<Rectf> Pack(std::vector<Texture2D*> textures, int32_t maxSize = 2048, int32_t padding = 0) {
        // No packed rectangle can be 9 wide in 0 to 1 coordinates, so a 9 that survives shows the
        // packer didn't write that entry.
        std::vector<Rectf> rects(textures.size(), Rectf{9, 9, 9, 9});
        m_Packed = m_Atlas->PackTextures(maxSize, static_cast<int32_t>(textures.size()), textures.data(),
                                         rects.data(), padding, true, false);
        return rects;
    }

    RecordingGfxDevice m_Device;
    std::vector<Texture2D*> m_Made;
    Texture2D* m_Atlas = nullptr;
    bool m_Packed = false;
    int32_t m_SavedMaxSize = 0;
};

TEST_F(TexturePackingTest, TwoEqualTexturesSitSideBySideInAnAtlasOfTheirArea) {
    Texture2D* red = Make(64, 64, kTexFormatARGB32, 0x11);
    Texture2D* green = Make(64, 64, kTexFormatARGB32, 0x22);
    const std::vector<Rectf> rects = Pack({red, green});
    ASSERT_TRUE(m_Packed);
    EXPECT_EQ(m_Atlas->GetDataWidth(), 128);
    EXPECT_EQ(m_Atlas->GetDataHeight(), 64);
    EXPECT_EQ(m_Atlas->GetTextureFormat(), kTexFormatARGB32);
    const Rectf left{0, 0, 0.5f, 1}, right{0.5f, 0, 0.5f, 1};
    // Either texture may come first; the test doesn't tie the packer to an order.
    EXPECT_TRUE((rects[0] == left && rects[1] == right) || (rects[0] == right && rects[1] == left));
    // Each texture's bytes land in its own half.
    const uint8_t* pixels = m_Atlas->GetRawImageData();
    // Row 10, column 3 of each half is read. With red on the left that is byte (1280 + 0 + 3) * 4
    // = 5132 for red and (1280 + 64 + 3) * 4 = 5388 for green; 64 - redColumn yields the other
    // half in both layouts.
    const int32_t redColumn = rects[0] == left ? 0 : 64;
    EXPECT_EQ(pixels[(10 * 128 + redColumn + 3) * 4], 0x11);
    EXPECT_EQ(pixels[(10 * 128 + (64 - redColumn) + 3) * 4], 0x22);
}

TEST_F(TexturePackingTest, RepeatsPackOnceNullsGetEmptyRectanglesAndOneTextureFillsTheAtlas) {
    Texture2D* texture = Make(64, 64, kTexFormatRGBA32, 7);
    // The repeated pointer shares one rectangle, so a single 64x64 image is left to place and it
    // covers the whole atlas.
    const std::vector<Rectf> rects = Pack({texture, nullptr, texture});
    ASSERT_TRUE(m_Packed);
    EXPECT_EQ(rects[0], (Rectf{0, 0, 1, 1}));
    EXPECT_EQ(rects[2], rects[0]);
    EXPECT_EQ(rects[1], Rectf{});
    EXPECT_EQ(m_Atlas->GetDataWidth(), 64);

    const std::vector<Rectf> none = Pack({nullptr, nullptr});
    EXPECT_TRUE(m_Packed) << "nothing to pack still completes the atlas";
    EXPECT_EQ(none[0], Rectf{});
}

TEST_F(TexturePackingTest, TheAtlasFormatFollowsTheInputs) {
    struct Case {
        const char* name;
        int32_t format;
        int32_t width;
        bool mipmaps;
        int32_t atlasFormat;
    };
    // With the atlas capped at 32, two 32x16 textures stack at full size and keep their format,
    // while two 64 wide have to shrink first.
    const Case cases[] = {
        {"16-bit only", kTexFormatARGB4444, 32, false, kTexFormatARGB4444},
        {"DXT1 only", kTexFormatDXT1, 32, false, kTexFormatDXT1},
        {"DXT5 only", kTexFormatDXT5, 32, true, kTexFormatDXT5},
        {"DXT1 larger than the atlas is halved and decoded", kTexFormatDXT1, 64, false, kTexFormatARGB32},
    };
    for (const Case& c : cases) {
        Texture2D* a = Make(c.width, 16, c.format, 0, c.mipmaps);
        Texture2D* b = Make(c.width, 16, c.format, 0, c.mipmaps);
        const std::vector<Rectf> rects = Pack({a, b}, 32);
        ASSERT_TRUE(m_Packed) << c.name;
        EXPECT_EQ(m_Atlas->GetTextureFormat(), c.atlasFormat) << c.name;
        EXPECT_EQ(m_Atlas->HasMipMaps(), c.mipmaps) << c.name;
        for (const Rectf& rect : rects) {
            const float x = rect.x * float(m_Atlas->GetDataWidth()), y = rect.y * float(m_Atlas->GetDataHeight());
            // DXT data is stored in blocks of 4x4 texels, so a rectangle has to start on a
            // multiple of 4 on both axes. A y of 0.5 in a 32-high atlas is texel 16, which passes.
            const bool blocks = c.atlasFormat == kTexFormatDXT1 || c.atlasFormat == kTexFormatDXT5;
            EXPECT_TRUE(!blocks || (int(x) % 4 == 0 && int(y) % 4 == 0)) << c.name;
        }
    }
}

TEST_F(TexturePackingTest, TexturesThatDoNotFitTheLargestAtlasShrinkByAQuarter) {
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 5; ++i)
        textures.push_back(Make(16, 16, kTexFormatARGB32, uint8_t(i)));
    const std::vector<Rectf> rects = Pack(textures, 32);
    ASSERT_TRUE(m_Packed);
    EXPECT_EQ(m_Atlas->GetDataWidth(), 32);
    EXPECT_EQ(m_Atlas->GetDataHeight(), 32);
    // At 16 and at 12 only two fit along an edge of 32, four in all, which is too few for five
    // textures. At 9 three fit along each edge (27 of 32).
    for (const Rectf& rect : rects)
        EXPECT_FLOAT_EQ(rect.width * 32.0f, 9.0f) << "16, then 12, then 9: nine fit";
}

TEST_F(TexturePackingTest, EmptyTexturesPackIntoTheSmallestAtlas) {
    Texture2D* empty = Make(0, 0, kTexFormatARGB32, 0);
    const std::vector<Rectf> rects = Pack({empty});
    ASSERT_TRUE(m_Packed);
    EXPECT_EQ(m_Atlas->GetDataWidth(), 1);
    EXPECT_EQ(m_Atlas->GetDataHeight(), 1);
    EXPECT_EQ(rects[0].width, 0.0f);
}

TEST_F(TexturePackingTest, AnAtlasSizeTheTextureRefusesFailsThePackingBeforeAnyCopy) {
    GetGfxDeviceCaps().maxTextureSize = 16384;
    // Two of the widest textures need an atlas 16384 wide, above the largest edge a texture takes.
    Texture2D* a = Make(10000, 4, kTexFormatAlpha8, 1);
    Texture2D* b = Make(10000, 4, kTexFormatAlpha8, 2);
    // The marker byte shows that the atlas still has its old storage after the refusal.
    // InitTexture checks the edges before it replaces anything.
    m_Atlas->GetRawImageData()[0] = 0x5A;
    const std::vector<Rectf> rects = Pack({a, b}, 16384);
    EXPECT_FALSE(m_Packed);
    EXPECT_EQ(m_Atlas->GetDataWidth(), 4);
    EXPECT_EQ(m_Atlas->GetRawImageData()[0], 0x5A);
    EXPECT_EQ(rects[0].x, 9.0f) << "rectangles are left as they were";
}

} // namespace
} // namespace Orvex
