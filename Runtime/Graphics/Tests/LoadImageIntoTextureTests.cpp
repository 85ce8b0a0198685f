/*
 * Loads encoded images into a real Texture2D and checks the format, size, pixels and readability
 * it ends up with. The fixture registers the object classes once, then gives each test a recording
 * device and a new texture. Tests read pixels back through the texture's image view and find
 * uploads in the device's call list.
 */
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageView.h"
#include "Runtime/Graphics/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Tests/EncodedImageFixtures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

namespace Fixtures = EncodedImageFixtures;

class LoadImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::once_flag once;
        // Registration is process-wide while SetUp runs for every test, hence the once flag. The
        // callbacks are registered before the classes are registered and initialised.
        std::call_once(once, [] {
            RegisterTextureClassCallbacks();
            RegisterTexture2DClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        SetGfxDevice(&m_Device);
        TextureImageServices::Install();
        m_Texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    }
    void TearDown() override {
        // The texture goes while its device is still installed; the device is a member of the
        // fixture and must be uninstalled before it dies.
        DestroySingleObject(m_Texture);
        SetGfxDevice(nullptr);
    }
    // Null when the texture gives no view, so callers assert on the pointer before reading through
    // it.
    const uint8_t* TexturePixel(int32_t x, int32_t y) const {
        Images::ImageView view;
        if (!m_Texture->GetMipImageView(view, 0, 0))
            return nullptr;
        return view.GetRow(y) + x * GetBytesPerPixel(view.GetFormat());
    }
    int Uploads() const {
        int count = 0;
        for (const std::string& call : m_Device.GetCalls())
            count += call.rfind("UploadTexture2D(", 0) == 0;
        return count;
    }

    RecordingGfxDevice m_Device;
    Texture2D* m_Texture = nullptr;
};

TEST_F(LoadImageTest, APNGFailsAsJPEGAndLoadsAsARGB) {
    ASSERT_TRUE(LoadImageIntoTexture(*m_Texture, Fixtures::kPalettedPng, sizeof(Fixtures::kPalettedPng),
                                     false, false));
    EXPECT_EQ(m_Texture->GetTextureFormat(), kTexFormatARGB32);
    ASSERT_EQ(m_Texture->GetDataWidth(), 2);
    ASSERT_EQ(m_Texture->GetDataHeight(), 2);
    // Row 1 is the top one, so rows run from the bottom up. The bytes are in ARGB order: alpha
    // 128, then pure green.
    const uint8_t* topRight = TexturePixel(1, 1);
    ASSERT_NE(topRight, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(topRight, topRight + 4), (std::vector<uint8_t>{128, 0, 255, 0}));
    EXPECT_TRUE(m_Texture->IsReadable());
    EXPECT_GE(Uploads(), 1);
}

TEST_F(LoadImageTest, AGreyJPEGLoadsAsRGB) {
    ASSERT_TRUE(
        LoadImageIntoTexture(*m_Texture, Fixtures::kGreyJpeg, sizeof(Fixtures::kGreyJpeg), true, false));
    EXPECT_EQ(m_Texture->GetTextureFormat(), kTexFormatRGB24);
    ASSERT_EQ(m_Texture->GetDataWidth(), 16);
    const uint8_t* pixel = TexturePixel(4, 15);
    ASSERT_NE(pixel, nullptr);
    EXPECT_EQ(pixel[0], pixel[1]);
    EXPECT_EQ(pixel[0], pixel[2]);
    // JPEG is lossy, so the grey level gets a tolerance of 2 while the three channels must agree
    // exactly.
    EXPECT_NEAR(pixel[0], 32, 2);
}

TEST_F(LoadImageTest, DataOfNeitherFormatShowsThePlaceholderAndStillSucceeds) {
    const uint8_t garbage[40] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(LoadImageIntoTexture(*m_Texture, garbage, sizeof(garbage), false, true));
    EXPECT_EQ(m_Texture->GetTextureFormat(), kTexFormatRGB24);
    ASSERT_EQ(m_Texture->GetDataWidth(), 8);
    ASSERT_EQ(m_Texture->GetDataHeight(), 8);
    // The last argument was true here and false in the PNG test, whose texture stays readable.
    EXPECT_FALSE(m_Texture->IsReadable());
    EXPECT_GE(Uploads(), 1);
}

TEST_F(LoadImageTest, ThePlaceholderReadsAsTheQuestionMark) {
    ASSERT_TRUE(LoadImageIntoTexture(*m_Texture, nullptr, 0, false, false));
    // Row 0 is the bottom of the image, so the question mark is listed upside down: its dot comes
    // first and its hook last.
    const char* rows[8] = {"WWWRRWWW", "WWWRRWWW", "WWWWWWWW", "WWWRRWWW",
                           "WWWWRRWW", "WRRWWRRW", "WRRWWRRW", "WWRRRRWW"};
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const uint8_t* pixel = TexturePixel(x, y);
            ASSERT_NE(pixel, nullptr);
            const bool red = rows[y][x] == 'R';
            // Red is 255 in both colours; green and blue alone tell red from white.
            EXPECT_EQ(pixel[0], 255);
            EXPECT_EQ(pixel[1], red ? 0 : 255) << x << " " << y;
            EXPECT_EQ(pixel[2], red ? 0 : 255) << x << " " << y;
        }
}

} // namespace
} // namespace Orvex
