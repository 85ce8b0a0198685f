/*
 * Checks Pasteboard in its two states: held in the process, or persistent as one file per name in
 * a store folder. The fixture points the store at a temporary folder, and the tests look at the
 * files themselves as well as at what the pasteboard returns. The store folder is a setting of the
 * whole class, so it is set before each test and changed back after it.
 */
#include "Platform/AppFramework/Pasteboard.h"

#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace Orvex {
namespace {

using Data = Pasteboard::Data;

bool FileExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

class PasteboardTest : public ::testing::Test {
protected:
    void SetUp() override { Pasteboard::SetStoreFolder(m_Folder.Path()); }
    void TearDown() override { Pasteboard::SetStoreFolder(""); }
    // Tests find a pasteboard's file by this rule, so it must match the name the store uses.
    std::string FileOf(const std::string& name) const { return m_Folder.Path(name + ".pasteboard"); }

    TemporaryFolder m_Folder;
};

TEST_F(PasteboardTest, APersistentPasteboardIsAPrivateFileReadAfreshAtEachUse) {
    // With true, a missing pasteboard is made; with false, only an existing one is returned.
    std::optional<Pasteboard> slot = Pasteboard::WithName("com.mirven.slot0", true);
    ASSERT_TRUE(slot);
    ASSERT_TRUE(slot->SetData(Data{1, 2, 3}, "kind"));
    EXPECT_FALSE(slot->IsPersistent());
    EXPECT_FALSE(FileExists(FileOf("com.mirven.slot0"))) << "in the process until made persistent";
    slot->SetPersistent(true);
    EXPECT_TRUE(slot->IsPersistent());
    struct stat status {};
    ASSERT_EQ(stat(FileOf("com.mirven.slot0").c_str(), &status), 0);
    // Owner read and write only, so other users' accounts cannot read what was copied.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(slot->DataForType("kind"), (Data{1, 2, 3}));
    EXPECT_FALSE(slot->DataForType("other"));

    // Another application's write, as its file: this one sees it at once.
    std::optional<Pasteboard> other = Pasteboard::WithName("other", true);
    ASSERT_TRUE(other);
    other->SetData(Data{7}, "kind");
    other->SetPersistent(true);
    // Copying one file's bytes over another's changes the store without going through the slot
    // object, so a cached {1, 2, 3} would show up in the next check.
    WriteTestFile(FileOf("com.mirven.slot0"), ReadTestFile(FileOf("other")));
    EXPECT_EQ(Pasteboard::WithName("com.mirven.slot0", false)->DataForType("kind"), Data{7});

    slot->SetData(Data{4}, "replacement");
    EXPECT_FALSE(slot->DataForType("kind")) << "setting an item replaces the items";
    slot->ClearItems();
    EXPECT_FALSE(slot->DataForType("replacement"));
    Pasteboard::Remove("com.mirven.slot0");
    EXPECT_FALSE(FileExists(FileOf("com.mirven.slot0")));
    EXPECT_FALSE(Pasteboard::WithName("com.mirven.slot0", false));
}

TEST_F(PasteboardTest, OnlyNamesOfOneFileInTheStoreAndSoundFilesAreTaken) {
    EXPECT_FALSE(Pasteboard::WithName("never-made", false));
    // Separators and dot names could lead out of the folder. The explicit length 3 keeps the zero
    // byte inside the string, and 201 characters is one more than the longest name accepted.
    const std::string refused[] = {"", ".", "..", "../escape", "a/b", std::string("a\0b", 3), std::string(201, 'n')};
    for (const std::string& name : refused)
        EXPECT_FALSE(Pasteboard::WithName(name, true)) << name;
    EXPECT_TRUE(Pasteboard::WithName(std::string(200, 'n'), true));

    WriteTestFile(FileOf("foreign"), "not a property list");
    std::optional<Pasteboard> foreign = Pasteboard::WithName("foreign", false);
    ASSERT_TRUE(foreign) << "a file of the name is a pasteboard";
    EXPECT_FALSE(foreign->DataForType("kind"));
    // One byte over the limit: the file still counts as a pasteboard, but its contents are not
    // taken.
    WriteTestFile(FileOf("huge"), std::string(Pasteboard::kMaxFileBytes + 1, ' '));
    EXPECT_FALSE(Pasteboard::WithName("huge", false)->DataForType("kind"));
}

TEST_F(PasteboardTest, APasteboardLeftInTheProcessTakesItsItemsBackFromTheStore) {
    std::optional<Pasteboard> board = Pasteboard::WithName("moving", true);
    board->SetData(Data{5}, "kind");
    board->SetPersistent(true);
    // The items must be read back before the file is deleted, or the data would be lost with it.
    board->SetPersistent(false);
    EXPECT_FALSE(FileExists(FileOf("moving")));
    EXPECT_EQ(board->DataForType("kind"), Data{5});
    // The items now live in the process rather than in the temporary folder, so deleting the
    // folder would not clear them.
    Pasteboard::Remove("moving");
}

} // namespace
} // namespace Orvex
