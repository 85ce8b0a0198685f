/*
 * Checks how a launch picture's name, the mask of allowed orientations and the choice of a
 * storyboard follow from plain inputs, with no screen, window or bundle needed. Phone and Pad
 * build the inputs, and the first two tests run tables of them through a fresh layout each.
 * Orientations are numbered 1 to 4, portraits first, and orientation n is the bit 1 << n in a
 * mask: 2 | 4 is both portraits, 8 | 16 both landscapes and 30 all four.
 */
#include "Classes/UI/SplashLayout.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

const std::vector<std::string> kAllOrientations = {
    "UIInterfaceOrientationPortrait", "UIInterfaceOrientationPortraitUpsideDown",
    "UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"};
const std::vector<std::string> kPortraits = {"UIInterfaceOrientationPortrait",
                                             "UIInterfaceOrientationPortraitUpsideDown"};
const std::vector<std::string> kLandscapes = {"UIInterfaceOrientationLandscapeRight",
                                              "UIInterfaceOrientationLandscapeLeft"};

// Lists all orientations and leaves the idiom at its default. Only the first character of the
// version is compared, so "8.1" sets both flags and "7.0" just the first; pass versions with a
// one-digit major number.
SplashLayoutInputs Phone(float width, float height, float scale, const char* version) {
    SplashLayoutInputs inputs;
    inputs.supportedOrientations = kAllOrientations;
    inputs.screenWidth = width;
    inputs.screenHeight = height;
    inputs.screenScale = scale;
    inputs.isOS7OrLater = version[0] >= '7';
    inputs.isOS8OrLater = version[0] >= '8';
    return inputs;
}

// A phone's inputs at 768 by 1024 points with the idiom turned off and the given orientations in
// place of the full list.
SplashLayoutInputs Pad(float scale, const char* version, std::vector<std::string> orientations) {
    SplashLayoutInputs inputs = Phone(768.0f, 1024.0f, scale, version);
    inputs.phoneIdiom = false;
    inputs.supportedOrientations = std::move(orientations);
    return inputs;
}

TEST(SplashLayout, NamesTheLaunchPictureForScreenIdiomOrientationAndSystem) {
    struct Case {
        SplashLayoutInputs inputs;
        int32_t orientation;
        const char* expected;
    };
    // Lists landscapes only, so that asking for orientation 1 shows the fallback: the name still
    // says Landscape. The last two pad cases do the same in each direction.
    SplashLayoutInputs landscapePhone = Phone(414.0f, 736.0f, 3.0f, "8.1");
    landscapePhone.supportedOrientations = kLandscapes;
    // Size counts either way up: 568 by 320 is still a 568h phone. Among the phones, only 414 by
    // 736 puts an orientation in the name. 375 by 667 at scale 3 still names @2x, and a pad on 8.0
    // keeps the 700 prefix.
    const Case cases[] = {
        {Phone(320.0f, 480.0f, 1.0f, "6.1"), 1, "LaunchImage"},
        {Phone(320.0f, 480.0f, 2.0f, "7.0"), 3, "LaunchImage-700@2x"},
        {Phone(320.0f, 568.0f, 2.0f, "6.1"), 1, "LaunchImage-568h@2x"},
        {Phone(568.0f, 320.0f, 2.0f, "7.1"), 3, "LaunchImage-700-568h@2x"},
        {Phone(375.0f, 667.0f, 2.0f, "8.0"), 1, "LaunchImage-800-667h@2x"},
        {Phone(375.0f, 667.0f, 3.0f, "8.0"), 4, "LaunchImage-800-667h@2x"},
        {Phone(375.0f, 667.0f, 1.0f, "8.0"), 1, "LaunchImage-800-667h"},
        {Phone(414.0f, 736.0f, 3.0f, "8.1"), 3, "LaunchImage-800-Landscape-736h@3x"},
        {Phone(736.0f, 414.0f, 3.0f, "8.1"), 2, "LaunchImage-800-Portrait-736h@3x"},
        {landscapePhone, 1, "LaunchImage-800-Landscape-736h@3x"},
        {Pad(2.0f, "7.0", kAllOrientations), 4, "LaunchImage-700-Landscape@2x~ipad"},
        {Pad(1.0f, "6.0", kAllOrientations), 2, "LaunchImage-Portrait~ipad"},
        {Pad(2.0f, "8.0", kPortraits), 3, "LaunchImage-700-Portrait@2x~ipad"},
        {Pad(1.0f, "7.0", kLandscapes), 1, "LaunchImage-700-Landscape~ipad"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplashLayout(c.inputs).GetLaunchImageName(c.orientation), c.expected) << c.expected;
}

// A small phone that lists everything gets 6, the portraits, while the large phone and the pad get
// the full 30. A small phone that lists landscapes alone keeps both, 24.
TEST(SplashLayout, SupportsTheListedOrientationsWithSmallPhonesTurningBetweenPortraitsOnly) {
    struct Case {
        const char* what;
        SplashLayoutInputs inputs;
        int32_t expectedMask;
        bool storyboard;
        bool landscapeStoryboard;
    };
    SplashLayoutInputs landscapeOnly = Phone(375.0f, 667.0f, 2.0f, "7.0");
    landscapeOnly.supportedOrientations = kLandscapes;
    // This one meets the conditions for a storyboard: a phone, system 8 or later and the name
    // "LaunchScreen". Its landscape mask then narrows from 24 to 8.
    SplashLayoutInputs storyboardLandscape = landscapeOnly;
    storyboardLandscape.isOS8OrLater = true;
    storyboardLandscape.launchStoryboardName = "LaunchScreen";
    SplashLayoutInputs storyboardPortrait = Phone(375.0f, 667.0f, 2.0f, "8.0");
    storyboardPortrait.launchStoryboardName = "LaunchScreen";
    // This copy, the next one and the pad each break one of those conditions, and the mask goes
    // back to 24.
    SplashLayoutInputs storyboardBefore8 = storyboardLandscape;
    storyboardBefore8.isOS8OrLater = false;
    SplashLayoutInputs otherStoryboard = storyboardLandscape;
    otherStoryboard.launchStoryboardName = "Launch";
    SplashLayoutInputs storyboardPad = Pad(2.0f, "8.0", kLandscapes);
    storyboardPad.launchStoryboardName = "LaunchScreen";
    // An empty list is not filled in with a default: the mask is 0.
    SplashLayoutInputs nothingListed = Phone(414.0f, 736.0f, 3.0f, "8.0");
    nothingListed.supportedOrientations.clear();
    const Case cases[] = {
        {"small phone, all listed", Phone(375.0f, 667.0f, 2.0f, "8.0"), 2 | 4, false, false},
        {"small phone, landscapes", landscapeOnly, 8 | 16, false, false},
        {"large phone, all listed", Phone(414.0f, 736.0f, 3.0f, "8.0"), 30, false, false},
        {"pad, all listed", Pad(2.0f, "7.0", kAllOrientations), 30, false, false},
        {"storyboard, landscapes", storyboardLandscape, 8, true, true},
        {"storyboard, all listed", storyboardPortrait, 2 | 4, true, false},
        {"storyboard before 8.0", storyboardBefore8, 8 | 16, false, false},
        {"other storyboard", otherStoryboard, 8 | 16, false, false},
        {"storyboard on a pad", storyboardPad, 8 | 16, false, false},
        {"nothing listed", nothingListed, 0, false, false},
    };
    for (const Case& c : cases) {
        const SplashLayout layout(c.inputs);
        EXPECT_EQ(layout.GetSupportedInterfaceOrientations(), c.expectedMask) << c.what;
        EXPECT_EQ(layout.UsesStoryboard(), c.storyboard) << c.what;
        EXPECT_EQ(layout.UsesLandscapeStoryboard(), c.landscapeStoryboard) << c.what;
    }
}

// The mask here is 2 | 4, so bits 8 and 16 for orientations 3 and 4 are clear. Asking for the name
// in orientation 3 still gives a picture, the one without an orientation.
TEST(SplashLayout, ASmallPhoneListingPortraitAndLandscapeNamesNoOrientation) {
    const SplashLayout layout(Phone(320.0f, 568.0f, 2.0f, "8.0"));
    EXPECT_FALSE(layout.IsLargeLayout());
    EXPECT_FALSE(layout.IsSupported(3));
    EXPECT_FALSE(layout.IsSupported(4));
    EXPECT_EQ(layout.GetLaunchImageName(3), "LaunchImage-700-568h@2x");
}

} // namespace
} // namespace Orvex
