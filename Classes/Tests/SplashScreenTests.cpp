/*
 * Presents the splash screen and the loading indicator on a headless back end and looks at the
 * resulting views. A test writes an Info.plist and launch pictures into a temporary bundle, makes
 * a window on a screen of the chosen size and then presents, so the files must be there before
 * PresentSplashScreen runs. Results are read through the Instance accessors, which are shared by
 * the whole process; the fixture therefore clears both when a test ends.
 */
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// A grey picture of the size, written through libpng.
void WritePng(const std::string& path, uint32_t width, uint32_t height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One row serves for the whole picture. The four channels are all 128, alpha too, which does
    // no harm because the tests look only at the picture's size.
    std::vector<png_byte> row(width * 4, 128);
    for (uint32_t y = 0; y < height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

class SplashScreenTest : public testing::Test {
protected:
    // The folders and the system version are in place before the early start-up call. The data
    // folder is a subfolder of the bundle, whose top level holds the plist and the pictures.
    SplashScreenTest() {
        SetApplicationHomeOverride(m_Home.Path());
        CreateDirectoryIfMissing(m_Bundle.Path("Data"));
        SetDataFolderOverride(m_Bundle.Path("Data"));
        // A version from 8 on, which is why the pictures written by the tests carry the 800 prefix
        // and why a storyboard can be chosen.
        DeviceRecord::GetCurrent().SetSystemVersion("8.2");
        OrvexEarlyProcessInit();
    }
    // Runs while m_Window is still alive, as members are destroyed after this body, so the splash
    // can be taken out of its window.
    ~SplashScreenTest() override {
        StopLoadingIndicator();
        RemoveSplashScreen();
        SetDataFolderOverride("");
    }

    // Builds the smallest plist the tests need. The strings go in without XML escaping, so pass
    // plain text; a null storyboard leaves its key out altogether.
    void WriteInfo(const std::vector<const char*>& orientations, const char* storyboard = nullptr) {
        std::string entries = "<key>UISupportedInterfaceOrientations</key><array>";
        for (const char* orientation : orientations)
            entries += std::string("<string>") + orientation + "</string>";
        entries += "</array>";
        if (storyboard != nullptr)
            entries += std::string("<key>UILaunchStoryboardName</key><string>") + storyboard + "</string>";
        WriteTestFile(m_Bundle.Path("Info.plist"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + entries +
                          "</dict></plist>");
    }

    // The screen is configured first because the window takes its bounds from it. The fixture
    // keeps the window, and a second call would destroy the one before.
    Window& MakeWindow(Size points, float scale) {
        Screen::GetMainScreen().Configure(points, scale);
        m_Window = std::make_unique<Window>(Screen::GetMainScreen().GetBounds());
        m_Window->MakeKeyAndVisible();
        return *m_Window;
    }

    TemporaryFolder m_Home;
    TemporaryFolder m_Bundle;
    HeadlessBackEnd m_BackEnd;
    // Declared last and so destroyed first, ahead of the back end and the folders.
    std::unique_ptr<Window> m_Window;
};

const std::vector<const char*> kAll = {
    "UIInterfaceOrientationPortrait", "UIInterfaceOrientationPortraitUpsideDown",
    "UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"};

TEST_F(SplashScreenTest, ALargePhoneTurnedToLandscapeShowsTheLandscapePicture) {
    WriteInfo(kAll);
    // Only the landscape picture exists. Its 6 by 4 pixels are nothing like a real screen, so a
    // width of 6 below proves that this file was loaded.
    WritePng(m_Bundle.Path("LaunchImage-800-Landscape-736h@3x.png"), 6, 4);
    Window& window = MakeWindow({414.0f, 736.0f}, 3.0f);

    PresentSplashScreen(window);
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(window.GetRootViewController(), SplashScreenController::Instance());
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), 30);
    // The portrait picture is missing: an empty image view, no error.
    ASSERT_NE(splash->GetImageView(), nullptr);
    EXPECT_EQ(splash->GetImageView()->GetImage(), nullptr);

    // Turning picks the name anew: orientation 3 is in the mask of 30, and the large phone's
    // landscape name is the file written above.
    ASSERT_TRUE(window.RotateToInterfaceOrientation(3));
    ASSERT_NE(splash->GetImageView()->GetImage(), nullptr);
    EXPECT_EQ(splash->GetImageView()->GetImage()->GetPixelWidth(), 6u);
}

TEST_F(SplashScreenTest, ASmallPhoneTurnsBetweenPortraitsAndNamesNoOrientation) {
    WriteInfo(kAll);
    WritePng(m_Bundle.Path("LaunchImage-800-667h@2x.png"), 2, 3);
    Window& window = MakeWindow({375.0f, 667.0f}, 2.0f);

    PresentSplashScreen(window);
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), 2 | 4);
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash->GetImageView()->GetImage(), nullptr);
    EXPECT_EQ(splash->GetImageView()->GetImage()->GetPixelHeight(), 3u);
    // The mask of 6 lacks the bit 1 << 3, so the window refuses the turn.
    EXPECT_FALSE(window.RotateToInterfaceOrientation(3));
}

// The bundle gets a storyboard name but no picture and no storyboard file, and the splash is still
// expected to have a storyboard view in place of the image view.
TEST_F(SplashScreenTest, ALandscapeStoryboardShowsItsViewInLandscapeRightOnly) {
    WriteInfo({"UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"},
              "LaunchScreen");
    Window& window = MakeWindow({375.0f, 667.0f}, 2.0f);

    PresentSplashScreen(window);
    SplashScreen* splash = SplashScreen::Instance();
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), 8);
    EXPECT_EQ(splash->GetImageView(), nullptr);
    ASSERT_NE(splash->GetStoryboardView(), nullptr);
    // The screen is 375 by 667, so the sides are swapped: the splash takes its landscape size
    // although the window was made upright.
    EXPECT_EQ(splash->GetBounds().size, (Size{667.0f, 375.0f}));
    splash->LayoutSubviews();
    EXPECT_EQ(splash->GetStoryboardView()->GetFrame().size, (Size{667.0f, 375.0f}));
}

// Removal is called before anything is presented, after a presentation and once more after that;
// the first and last calls must change nothing.
TEST_F(SplashScreenTest, RemovingGivesTheWindowBackAndIsSafeWithNothingPresented) {
    RemoveSplashScreen();
    WriteInfo(kAll);
    Window& window = MakeWindow({375.0f, 667.0f}, 2.0f);
    PresentSplashScreen(window);
    RemoveSplashScreen();
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(SplashScreenController::Instance(), nullptr);
    EXPECT_EQ(window.GetRootViewController(), nullptr);
    EXPECT_TRUE(window.GetSubviews().empty());
    RemoveSplashScreen();
}

TEST_F(SplashScreenTest, TheLoadingIndicatorStartsOnceCentredAndStops) {
    View parent(Rect{{0.0f, 0.0f}, {300.0f, 500.0f}});
    // A negative style means no indicator, so no instance is made.
    StartLoadingIndicator(parent, -1);
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);

    StartLoadingIndicator(parent, 2);
    ActivityIndicator* indicator = ActivityIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    // A start while one is running is ignored: the same indicator stays and keeps style 2, not 0.
    StartLoadingIndicator(parent, 0);
    EXPECT_EQ(ActivityIndicator::Instance(), indicator);
    EXPECT_EQ(indicator->GetStyle(), 2);
    EXPECT_TRUE(indicator->IsAnimating());
    EXPECT_EQ(indicator->GetSuperview(), &parent);
    EXPECT_EQ(indicator->GetContentScaleFactor(), Screen::GetMainScreen().GetScale());
    // Layout is called by hand, as no run loop turns here. The centre is half of the parent's 300
    // by 500.
    indicator->LayoutSubviews();
    EXPECT_EQ(indicator->GetCenter(), (Point{150.0f, 250.0f}));

    StopLoadingIndicator();
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    EXPECT_TRUE(parent.GetSubviews().empty());
    StopLoadingIndicator();
}

} // namespace
} // namespace Orvex
