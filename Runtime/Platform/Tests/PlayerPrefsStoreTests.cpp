/*
 * Checks the preferences store against real property-list files in a temporary folder. Values are
 * set in memory, written by Sync, and read back through a second store opened on the same path, so
 * a check on the second store is a check of the file. Other tests supply files written by hand,
 * damaged files, or a write that fails part way. The last test installs a store as the PlayerPrefs
 * module and goes through the boolean helpers.
 */
#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>

namespace Orvex {
namespace {

// Each test gets its own temporary folder, so it starts without a preferences file and cannot see
// values another test wrote.
class PlayerPrefsStoreTest : public ::testing::Test {
protected:
    std::string PrefsPath() const {
        return PlayerPrefsStore::GetPreferencesPath(m_Folder.Path(), "com.example.game");
    }
    // Every call builds a new store from the file, so values set in another store show up here
    // after that store has synchronized.
    std::unique_ptr<PlayerPrefsStore> OpenStore() const {
        return std::make_unique<PlayerPrefsStore>(PrefsPath());
    }
    // Counts whatever lies beside the preferences file as well, which reveals a temporary file
    // left behind by a write.
    size_t CountFolderEntries() const {
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path("Preferences"))) {
            (void)entry;
            ++count;
        }
        return count;
    }

    TemporaryFolder m_Folder;
};

TEST_F(PlayerPrefsStoreTest, PathIsNamedByTheBundleIdentifier) {
    EXPECT_EQ(PlayerPrefsStore::GetPreferencesPath("/lib", "com.example.game"),
              "/lib/Preferences/com.example.game.plist");
    EXPECT_EQ(PlayerPrefsStore::GetPreferencesPath("/lib", ""), "");
    EXPECT_EQ(PlayerPrefsStore::GetPreferencesPath("", "com.example.game"), "");
    // An identifier with a path separator could lead out of the Preferences folder, so it gives no
    // path at all.
    EXPECT_EQ(PlayerPrefsStore::GetPreferencesPath("/lib", "../escape"), "");
}

TEST_F(PlayerPrefsStoreTest, FreshStoreReadsBackWhatWasSynchronized) {
    {
        auto prefs = OpenStore();
        prefs->SetInt("score", -7);
        prefs->SetInt("lowest", std::numeric_limits<int32_t>::min());
        // 0.3 has no exact binary form; the exact comparison below requires the written text to
        // carry enough digits to restore the same float.
        prefs->SetFloat("volume", 0.3f);
        // The angle brackets and the ampersand are XML markup and must be escaped in the file, and
        // the accented letter is two bytes of UTF-8.
        prefs->SetString("name", "Pip\xC3\xA9 <&>");
        prefs->SetString("empty", "");
        prefs->Sync();
    }
    // The file may hold tokens the hub keeps there: only its owner may read it.
    EXPECT_EQ(std::filesystem::status(PrefsPath()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    auto prefs = OpenStore();
    EXPECT_EQ(prefs->GetInt("score", 0), -7);
    EXPECT_EQ(prefs->GetInt("lowest", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(prefs->GetFloat("volume", 0.0f), 0.3f);
    EXPECT_EQ(prefs->GetString("name", "none"), "Pip\xC3\xA9 <&>");
    EXPECT_EQ(prefs->GetString("empty", "none"), "");
    EXPECT_FALSE(prefs->HasKey("missing"));

    // Reals come back double-typed, integers as the platform's integer type.
    UserDefaultsStore::Value value;
    ASSERT_TRUE(prefs->GetStore().GetValue("volume", value));
    EXPECT_EQ(value.typeCode, 'd');
    ASSERT_TRUE(prefs->GetStore().GetValue("score", value));
    EXPECT_EQ(value.typeCode, 'q');
}

// The writer answers from memory and the reader from the file, and both must agree on types. No
// getter converts between them: the text "34" is not read as a number, nor the integer 12 as a
// float.
TEST_F(PlayerPrefsStoreTest, GettersOfAnotherTypeAnswerTheDefault) {
    auto writer = OpenStore();
    writer->SetInt("int", 12);
    writer->SetFloat("float", 2.5f);
    writer->SetString("text", "34");
    writer->Sync();
    const auto reader = OpenStore();
    for (const PlayerPrefsStore* prefs : {writer.get(), reader.get()}) {
        EXPECT_EQ(prefs->GetInt("float", -1), -1);
        EXPECT_EQ(prefs->GetInt("text", -1), -1);
        EXPECT_EQ(prefs->GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(prefs->GetFloat("text", -1.0f), -1.0f);
        EXPECT_EQ(prefs->GetString("int", "default"), "default");
        EXPECT_EQ(prefs->GetString("float", "default"), "default");
        EXPECT_EQ(prefs->GetInt("int", -1), 12);
        EXPECT_EQ(prefs->GetFloat("float", -1.0f), 2.5f);
        EXPECT_EQ(prefs->GetString("text", "default"), "34");
    }
}

// Both characters lead to one stored value, so "x_y@", "x@y_", "x@y@" and "x_y_" are four
// spellings of the same key, for deleting as well as for reading.
TEST_F(PlayerPrefsStoreTest, AtSignsAndUnderscoresNameTheSameValue) {
    auto prefs = OpenStore();
    prefs->SetInt("a@b", 5);
    EXPECT_EQ(prefs->GetInt("a_b", 0), 5);
    EXPECT_TRUE(prefs->HasKey("a@b"));
    EXPECT_TRUE(prefs->HasKey("a_b"));
    prefs->SetString("x_y@", "text");
    EXPECT_EQ(prefs->GetString("x@y_", ""), "text");
    prefs->DeleteKey("x@y@");
    EXPECT_FALSE(prefs->HasKey("x_y_"));
}

TEST_F(PlayerPrefsStoreTest, DeletedKeyAnswersDefaultsEverywhere) {
    auto prefs = OpenStore();
    prefs->SetInt("gone", 3);
    prefs->DeleteKey("gone");
    EXPECT_FALSE(prefs->HasKey("gone"));
    EXPECT_EQ(prefs->GetInt("gone", 9), 9);
    EXPECT_EQ(prefs->GetFloat("gone", 9.0f), 9.0f);
    EXPECT_EQ(prefs->GetString("gone", "nine"), "nine");
    prefs->Sync();
    // The deletion has to reach the file too, which a newly opened store shows.
    EXPECT_FALSE(OpenStore()->HasKey("gone"));
}

TEST_F(PlayerPrefsStoreTest, ReadsAStoreFileWrittenByHand) {
    std::filesystem::create_directories(m_Folder.Path("Preferences"));
    WriteTestFile(PrefsPath(), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>on</key><true/>
	<key>off</key><false/>
	<key>count</key><integer>-42</integer>
	<key>wide</key><integer>4294967297</integer>
	<key>ratio</key><real>0.125</real>
	<key>title</key><string>caf&#233; &amp; more</string>
	<key>blob</key><data>AAEC</data>
</dict>
</plist>
)");
    const auto prefs = OpenStore();
    // Booleans in the file read as the integers 1 and 0. The default of 7 differs from both, so it
    // cannot pass for a stored value; the float getter does not accept them and answers its
    // default.
    EXPECT_EQ(prefs->GetInt("on", 7), 1);
    EXPECT_EQ(prefs->GetInt("off", 7), 0);
    EXPECT_EQ(prefs->GetFloat("on", 7.0f), 7.0f);
    EXPECT_EQ(prefs->GetInt("count", 0), -42);
    // The value is cut to its low 32 bits: 4294967297 is 2^32 + 1, which leaves 1.
    EXPECT_EQ(prefs->GetInt("wide", 0), 1);
    EXPECT_EQ(prefs->GetFloat("ratio", 0.0f), 0.125f);
    // The character reference 233 becomes the two UTF-8 bytes C3 A9, and the escaped ampersand a
    // plain one.
    EXPECT_EQ(prefs->GetString("title", ""), "caf\xC3\xA9 & more");
    // Bytes are kept for the store's other users; the player preferences read them as absent.
    EXPECT_TRUE(prefs->HasKey("blob"));
    EXPECT_EQ(prefs->GetString("blob", "none"), "none");
    EXPECT_EQ(prefs->GetInt("blob", 7), 7);
}

TEST_F(PlayerPrefsStoreTest, UnreadableFileLeavesAnEmptyStoreAndIsLogged) {
    std::filesystem::create_directories(m_Folder.Path("Preferences"));
    // The first text is no property list at all; the second is well formed but has an array at its
    // root where a dictionary is needed.
    for (const char* contents :
         {"not a property list", "<plist><array><integer>1</integer></array></plist>"}) {
        WriteTestFile(PrefsPath(), contents);
        // A new capture for each pass keeps the message of the first file from satisfying the
        // check for the second.
        ConsoleCapture console;
        const auto prefs = OpenStore();
        EXPECT_FALSE(prefs->HasKey("1"));
        EXPECT_NE(console.GetText().find("holds no property-list dictionary"), std::string::npos) << contents;
    }
}

// The file-size limit makes every write past it fail, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_Saved);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it, before
        // the limit is lowered, makes the write return an error instead.
        m_SavedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_Saved;
        // Just the soft limit is lowered. The hard limit stays, so an unprivileged process may
        // raise the soft one again afterwards.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal gets its old handler back, so no write can meet
        // the limit with the signal active.
        setrlimit(RLIMIT_FSIZE, &m_Saved);
        std::signal(SIGXFSZ, m_SavedHandler);
    }

private:
    rlimit m_Saved{};
    void (*m_SavedHandler)(int) = nullptr;
};

TEST_F(PlayerPrefsStoreTest, FailedSyncKeepsThePreviousFile) {
    auto prefs = OpenStore();
    prefs->SetInt("level", 4);
    prefs->Sync();
    const std::string before = ReadTestFile(PrefsPath());
    ASSERT_FALSE(before.empty());

    // The same key changes from an integer to a text of 256 KiB, far beyond the 4096 bytes allowed
    // below, so the write is sure to fail.
    prefs->SetString("level", std::string(256 * 1024, 'x').c_str());
    {
        ConsoleCapture console;
        // The limit applies to the whole process and ends with this block, so the checks after it
        // run without it.
        const FileSizeLimit limit(4096);
        prefs->Sync();
        EXPECT_NE(console.GetText().find("Could not write the preferences"), std::string::npos);
    }
    EXPECT_EQ(ReadTestFile(PrefsPath()), before);
    // The failed write leaves no partial file next to the old one.
    EXPECT_EQ(CountFolderEntries(), 1u);
    EXPECT_EQ(OpenStore()->GetInt("level", 0), 4);
    // The values in memory are untouched and reach the disk on the next sync that can write.
    EXPECT_EQ(prefs->GetString("level", "").size(), 256u * 1024u);
}

TEST_F(PlayerPrefsStoreTest, StoreWithoutAFileRefusesToSync) {
    ConsoleCapture console;
    PlayerPrefsStore prefs("");
    prefs.SetInt("kept", 1);
    // Without a file the call logs a message and returns, and the value stays readable in memory.
    prefs.Sync();
    EXPECT_EQ(prefs.GetInt("kept", 0), 1);
    EXPECT_NE(console.GetText().find("The preferences have no file to be written to"), std::string::npos);
}

TEST_F(PlayerPrefsStoreTest, SwitchesKeepWorkingThroughTheStore) {
    auto prefs = OpenStore();
    InstallModuleInterface<PlayerPrefs>(prefs.get());
    SetPrefBool("sound", true);
    EXPECT_TRUE(GetPrefBool("sound", false));
    // The module holds a plain pointer to the store, so it is cleared before prefs is destroyed at
    // the end of the test.
    InstallModuleInterface<PlayerPrefs>(nullptr);
    // The helper stores its switch as text, which is why the string getter finds it.
    EXPECT_EQ(prefs->GetString("sound", ""), "yes");
}

} // namespace
} // namespace Orvex
