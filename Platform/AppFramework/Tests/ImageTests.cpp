/*
 * Writes small PNG files into a temporary folder, makes that folder the main bundle folder and
 * checks how Image finds, decodes and scales them. Each test gets a new fixture, so files from one
 * test are not seen by the next.
 */
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/ImageView.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Orvex {
namespace {

// A folder of this test's own, written with libpng's own writer.
class ImageTest : public ::testing::Test {
protected:
    ImageTest() {
        // The process id and the test's name keep test processes that run at the same time out of
        // each other's folders.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("orvex-images-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Folder);
        // The bundle folder is global, so the old one is kept here and put back by the destructor
        // before the files are removed.
        m_PreviousFolder = Image::GetMainBundleFolder();
        Image::SetMainBundleFolder(m_Folder.string());
    }
    ~ImageTest() override {
        Image::SetMainBundleFolder(m_PreviousFolder);
        std::filesystem::remove_all(m_Folder);
    }

    // Red counts up and blue counts down with the pixel's index, so swapped channels, rows or
    // columns show up. Alpha is full, so no pixel depends on how transparency is handled.
    void WritePng(const std::string& name, uint32_t width, uint32_t height) {
        std::vector<uint8_t> pixels(width * height * 4);
        for (uint32_t i = 0; i < width * height; ++i) {
            pixels[i * 4 + 0] = static_cast<uint8_t>(i);
            pixels[i * 4 + 1] = 0x80;
            pixels[i * 4 + 2] = static_cast<uint8_t>(255 - i);
            pixels[i * 4 + 3] = 0xFF;
        }
        png_image image{};
        // libpng's simplified interface requires the version to be set and the rest of the struct
        // to start at zero.
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = PNG_FORMAT_RGBA;
        // The second 0 is the row stride, which tells libpng that the rows are tightly packed.
        ASSERT_TRUE(png_image_write_to_file(&image, (m_Folder / name).c_str(), 0, pixels.data(), 0, nullptr));
    }

    std::filesystem::path m_Folder;
    std::string m_PreviousFolder;
};

TEST_F(ImageTest, ReadsBackThePixelsWritten) {
    // Width and height differ, so exchanging them would be noticed.
    WritePng("Picture.png", 3, 2);
    const auto image = Image::FromFile((m_Folder / "Picture.png").string());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixelWidth(), 3u);
    EXPECT_EQ(image->GetPixelHeight(), 2u);
    EXPECT_EQ(image->GetScale(), 1.0f);
    const std::vector<uint8_t> expected = {0, 0x80, 255, 0xFF, 1, 0x80, 254, 0xFF, 2, 0x80, 253, 0xFF,
                                           3, 0x80, 252, 0xFF, 4, 0x80, 251, 0xFF, 5, 0x80, 250, 0xFF};
    EXPECT_EQ(image->GetPixels(), expected);
}

TEST_F(ImageTest, NamedLooksUpTheNameThenPngThenDoubleScale) {
    WritePng("LaunchImage-800-667h@2x.png", 4, 6);
    WritePng("Plain.png", 2, 2);
    WritePng("Icon@2x.png", 8, 8);

    // Found by adding .png to the name. The @2x in it sets scale 2, so 4 by 6 pixels measure 2 by
    // 3 points.
    const auto launch = Image::Named("LaunchImage-800-667h@2x");
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->GetScale(), 2.0f);
    EXPECT_EQ(launch->GetWidth(), 2.0f);
    EXPECT_EQ(launch->GetHeight(), 3.0f);
    ASSERT_NE(Image::Named("Plain.png"), nullptr);
    ASSERT_NE(Image::Named("Plain"), nullptr);
    const auto icon = Image::Named("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetScale(), 2.0f);
    EXPECT_EQ(Image::Named("Missing"), nullptr);
}

TEST_F(ImageTest, RefusesNamesOutsideTheFolderAndFilesThatAreNoPng) {
    WritePng("Inside.png", 1, 1);
    EXPECT_EQ(Image::Named("../Inside"), nullptr);
    EXPECT_EQ(Image::Named(""), nullptr);
    // The unnamed stream is closed at the end of the statement, so the file is complete before
    // Named reads it.
    std::ofstream((m_Folder / "Broken.png").string()) << "not a picture";
    EXPECT_EQ(Image::Named("Broken"), nullptr);
    // A truncated file: the signature only.
    std::ofstream((m_Folder / "Short.png").string(), std::ios::binary) << "\x89PNG\r\n\x1a\n";
    EXPECT_EQ(Image::Named("Short"), nullptr);
}

TEST_F(ImageTest, ImageViewTakesThePicturesSizeInPoints) {
    WritePng("Tile@2x.png", 10, 4);
    // 10 by 4 pixels at scale 2 make a frame of 5 by 2 points at the origin.
    const ImageView view(Image::Named("Tile"));
    EXPECT_EQ(view.GetFrame(), (Rect{{0, 0}, {5, 2}}));
    // A view without an image is allowed and has an empty frame.
    const ImageView empty(nullptr);
    EXPECT_EQ(empty.GetFrame(), Rect{});
}

} // namespace
} // namespace Orvex
