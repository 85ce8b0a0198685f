/*
 * Checks the queries behind the platform shell: idle timer, backup exclusion, launch storyboard,
 * capture authorization and system fonts. The storyboard tests write small property lists into a
 * temporary folder and read them back, first through the function that takes a folder and then
 * through the one that finds the main bundle by the data folder override. The font table is filled
 * by hand, while the font folder list comes from the machine that runs the tests.
 */
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Device/SystemFontTable.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Wraps the given entries in a complete property list that already holds an identifier, so a test
// differs from the others just in the storyboard entry it passes.
std::string InfoWith(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>CFBundleIdentifier</key><string>com.example.game</string>\n" +
           entries + "</dict>\n</plist>\n";
}

const std::string kWithStoryboard =
    InfoWith("\t<key>UILaunchStoryboardName</key><string>LaunchScreen</string>\n");

TEST(IdleTimer, IsEnabledUntilTheApplicationDisablesIt) {
    EXPECT_TRUE(IsIdleTimerEnabled());
    SetIdleTimerEnabled(false);
    EXPECT_FALSE(IsIdleTimerEnabled());
    // The switch is process-wide, so the test ends with the timer enabled again, the state its
    // first line expects.
    SetIdleTimerEnabled(true);
    EXPECT_TRUE(IsIdleTimerEnabled());
}

// The attribute itself is checked with the application layer that sets it.
TEST(ExcludeFileFromBackup, SetsTheAttributeOrReturnsTheFailure) {
    TemporaryFolder folder;
    const std::string file = folder.Path("bundle.cache");
    WriteTestFile(file, "cached");
    ASSERT_EQ(ExcludeFileFromBackup(file.c_str()), 0) << std::strerror(errno);

    const std::string missing = folder.Path("missing.cache");
    // A stale errno could already be ENOENT, so it is cleared to prove that this call set it.
    errno = 0;
    EXPECT_EQ(ExcludeFileFromBackup(missing.c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
    // The failed call must not create the file it was asked to mark.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(LaunchStoryboard, ReadsTheInformationValueOfTheBundle) {
    TemporaryFolder folder;
    std::string name = "untouched";
    WriteTestFile(folder.Path("Info.plist"), kWithStoryboard);
    EXPECT_TRUE(ReadLaunchStoryboardName(folder.Path(), name));
    EXPECT_EQ(name, "LaunchScreen");

    // One marker serves the three failing reads below: an entry of the wrong type, no entry, and a
    // missing folder. Finding it unchanged at the end shows that none of them wrote to the output.
    name = "untouched";
    WriteTestFile(folder.Path("Info.plist"),
                  InfoWith("\t<key>UILaunchStoryboardName</key><integer>3</integer>\n"));
    EXPECT_FALSE(ReadLaunchStoryboardName(folder.Path(), name));
    WriteTestFile(folder.Path("Info.plist"), InfoWith(""));
    EXPECT_FALSE(ReadLaunchStoryboardName(folder.Path(), name));
    ConsoleCapture console;
    EXPECT_FALSE(ReadLaunchStoryboardName(folder.Path("nowhere"), name));
    EXPECT_EQ(name, "untouched");
}

// The name is read once and then kept for the process, so this test relies on no earlier call to
// GetLaunchStoryboardName in the same process.
TEST(LaunchStoryboard, FirstAnswerOfTheMainBundleStaysForTheProcess) {
    TemporaryFolder bundle;
    WriteTestFile(bundle.Path("Info.plist"), kWithStoryboard);
    // The bundle is the parent of the Data folder, which makes the Info.plist written above the
    // one that is read.
    SetDataFolderOverride(bundle.Path("Data"));
    const char* first = GetLaunchStoryboardName();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "LaunchScreen");
    WriteTestFile(bundle.Path("Info.plist"), InfoWith(""));
    // This compares pointers, not text: the caller gets the same storage even though the file no
    // longer holds the entry.
    EXPECT_EQ(GetLaunchStoryboardName(), first);
    EXPECT_STREQ(GetLaunchStoryboardName(), "LaunchScreen");
    SetDataFolderOverride("");
}

TEST(CaptureAuthorization, CameraAndMicrophoneAreAuthorizedOtherKindsDenied) {
    // Each pair is a kind and its expected answer, 1 for authorized and 2 for denied. Kinds 1 and
    // 2 are authorized; the neighbours 0 and 3 and a negative kind are denied.
    const int32_t cases[][2] = {{1, 1}, {2, 1}, {0, 2}, {3, 2}, {-1, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(GetCaptureAuthorization(c[0]), c[1]) << c[0];
}

TEST(SystemFonts, FontFoldersAreTheLeafFoldersOfTheSystemFontTree) {
    std::vector<std::string> folders;
    // The list has no count and ends at a null pointer.
    for (const char* const* folder = GetFontDirectories(); *folder != nullptr; ++folder)
        folders.push_back(*folder);
    // Needs the DejaVu fonts installed in this folder on the machine that runs the test.
    EXPECT_NE(std::find(folders.begin(), folders.end(), "/usr/share/fonts/truetype/dejavu"), folders.end());
    EXPECT_EQ(std::find(folders.begin(), folders.end(), "/usr/share/fonts/truetype"), folders.end())
        << "a folder holding folders is not listed";
}

// A record is keyed by file and face index. The last Add repeats Helvetica with index 1 and
// replaces the first one, so four calls leave three records, listed by file name and then by index
// regardless of the order they were added in.
TEST(SystemFonts, TableKeepsOneRecordPerFileAndFaceInNameOrder) {
    SystemFontTable table;
    table.Add("Helvetica", 1, "Helvetica", "Bold", 2, 1);
    table.Add("Courier", 0, "Courier", "Regular", 0, 3);
    table.Add("Helvetica", 0, "Helvetica", "Regular", 0, 1);
    table.Add("Helvetica", 1, "Helvetica Neue", "Bold Italic", 3, 5);
    std::vector<std::string> order;
    for (const auto& [file, faces] : table.GetFiles()) {
        for (const auto& [index, face] : faces)
            order.push_back(file + "#" + std::to_string(index) + " " + face.styleName);
    }
    const std::vector<std::string> expected = {"Courier#0 Regular", "Helvetica#0 Regular",
                                               "Helvetica#1 Bold Italic"};
    EXPECT_EQ(order, expected);
    const SystemFontTable::Face* replaced = table.Find("Helvetica", 1);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->familyName, "Helvetica Neue");
    EXPECT_EQ(replaced->styleBits, 3u);
    EXPECT_EQ(replaced->availabilityMask, 5u);
    // Both an unknown index of a known file and an unknown file give null.
    EXPECT_EQ(table.Find("Helvetica", 2), nullptr);
    EXPECT_EQ(table.Find("Times", 0), nullptr);
}

} // namespace
} // namespace Orvex
