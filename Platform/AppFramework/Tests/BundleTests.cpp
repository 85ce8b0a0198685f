/*
 * Writes property lists into a temporary folder, opens the folder as a Bundle and reads the values
 * back through the typed getters. A getter answers whether the key is there with the wanted type,
 * and fills its output parameter only then. The last test checks which failed opens write to the
 * console.
 */
#include "Platform/AppFramework/Bundle.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Both value tests share this text. Count, Scale and Mixed are there to be asked for with the
// wrong type as well, so a change to them affects more than one test.
constexpr char kInfo[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>CFBundleIdentifier</key><string>com.example.game</string>
	<key>CFBundleVersion</key><string>2.4.1</string>
	<key>UIStatusBarHidden</key><true/>
	<key>Count</key><integer>-12</integer>
	<key>Scale</key><real>1.5</real>
	<key>UISupportedInterfaceOrientations</key>
	<array><string>Portrait</string><string>LandscapeLeft</string></array>
	<key>Mixed</key><array><string>a</string><integer>1</integer></array>
</dict>
</plist>
)";

TEST(Bundle, AnswersTypedValuesOfItsInformationFile) {
    TemporaryFolder folder;
    WriteTestFile(folder.Path("Info.plist"), kInfo);
    Bundle bundle;
    ASSERT_TRUE(bundle.Open(folder.Path()));
    EXPECT_EQ(bundle.GetPath(), folder.Path());
    EXPECT_EQ(bundle.GetIdentifier(), "com.example.game");
    EXPECT_EQ(bundle.GetVersion(), "2.4.1");

    bool hidden = false;
    EXPECT_TRUE(bundle.GetBool("UIStatusBarHidden", hidden));
    EXPECT_TRUE(hidden);
    int64_t count = 0;
    EXPECT_TRUE(bundle.GetInteger("Count", count));
    EXPECT_EQ(count, -12);
    double scale = 0.0;
    EXPECT_TRUE(bundle.GetReal("Scale", scale));
    // An exact comparison works because 1.5 has an exact binary form; a value such as 0.1 would be
    // a poorer choice.
    EXPECT_EQ(scale, 1.5);
    std::vector<std::string> orientations;
    EXPECT_TRUE(bundle.GetStringArray("UISupportedInterfaceOrientations", orientations));
    EXPECT_EQ(orientations, (std::vector<std::string>{"Portrait", "LandscapeLeft"}));
}

TEST(Bundle, MissingOrMistypedValuesLeaveTheOutputAlone) {
    TemporaryFolder folder;
    WriteTestFile(folder.Path("Info.plist"), kInfo);
    Bundle bundle;
    ASSERT_TRUE(bundle.Open(folder.Path()));
    std::string text = "kept";
    EXPECT_FALSE(bundle.GetString("Count", text));
    EXPECT_FALSE(bundle.GetString("Absent", text));
    EXPECT_EQ(text, "kept");
    int64_t number = 7;
    // A real is not cut down to an integer: 1.5 is refused and the 7 stays.
    EXPECT_FALSE(bundle.GetInteger("Scale", number));
    EXPECT_EQ(number, 7);
    bool flag = false;
    EXPECT_FALSE(bundle.GetBool("CFBundleIdentifier", flag));
    std::vector<std::string> texts{"kept"};
    // The first element is a string and the second an integer. One element of the wrong type
    // refuses the whole array, and the "a" already met must not reach the output.
    EXPECT_FALSE(bundle.GetStringArray("Mixed", texts));
    EXPECT_EQ(texts, std::vector<std::string>{"kept"});
    // HasKey looks at presence alone, so it finds the key whose array was just refused.
    EXPECT_TRUE(bundle.HasKey("Mixed"));
    EXPECT_FALSE(bundle.HasKey("Absent"));
    EXPECT_FALSE(bundle.HasKey(nullptr));
}

// A folder without the file is refused quietly: the keys callers ask of it are optional, and a
// caller that needs one says so. A file that is there but unreadable is reported.
TEST(Bundle, RefusesFoldersWithoutAnInformationDictionary) {
    TemporaryFolder folder;
    // The null entry, meaning no file, has to come first: the rounds share one folder, and a file
    // written in one round is still there in the next.
    const char* contents[] = {nullptr, "", "garbage", "<plist><array/></plist>", "bplist00"};
    for (const char* content : contents) {
        if (content != nullptr)
            WriteTestFile(folder.Path("Info.plist"), content);
        // A new capture for each round, so text reported for one content is not counted for the
        // next.
        ConsoleCapture console;
        Bundle bundle;
        EXPECT_FALSE(bundle.Open(folder.Path())) << (content ? content : "no file");
        EXPECT_EQ(bundle.GetIdentifier(), "");
        // Compares two truths: the console stays empty exactly when there was no file. A silent
        // refusal of "garbage" fails here just as a report about a missing file does.
        EXPECT_EQ(console.GetText().empty(), content == nullptr) << (content ? content : "no file");
    }
}

} // namespace
} // namespace Orvex
