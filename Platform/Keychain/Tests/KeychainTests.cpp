// Platform/Keychain/Tests/KeychainTests.cpp
#include "Platform/Keychain/Keychain.h"
#include "Platform/Keychain/KeychainUUIDStore.h"

#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace Orvex {
namespace {

TEST(Keychain, KeepsItemsAcrossInstancesInAPrivateFile) {
    TemporaryFolder folder;
    const std::string path = folder.Path("keychain");
    {
        Keychain keychain(path);
        EXPECT_EQ(keychain.Set("hub", "access", "A1"), Keychain::Status::Success);
        EXPECT_EQ(keychain.Set("hub", "refresh", "R1"), Keychain::Status::Success);
        EXPECT_EQ(keychain.Set("hub", "access", "A2"), Keychain::Status::Success);
    }
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    Keychain reopened(path);
    std::string secret;
    EXPECT_EQ(reopened.Get("hub", "access", secret), Keychain::Status::Success);
    EXPECT_EQ(secret, "A2");
    EXPECT_EQ(reopened.Get("hub", "refresh", secret), Keychain::Status::Success);
    EXPECT_EQ(secret, "R1");
}

TEST(Keychain, TellsAMissingItemFromAFailure) {
    TemporaryFolder folder;
    Keychain keychain(folder.Path("keychain"));
    std::string secret = "untouched";
    EXPECT_EQ(keychain.Get("hub", "access", secret), Keychain::Status::ItemNotFound) << "no file yet";
    EXPECT_EQ(keychain.Delete("hub", "access"), Keychain::Status::ItemNotFound);
    ASSERT_EQ(keychain.Set("hub", "access", "A"), Keychain::Status::Success);
    EXPECT_EQ(keychain.Get("hub", "other", secret), Keychain::Status::ItemNotFound);
    EXPECT_EQ(keychain.Get("hubaccess", "", secret), Keychain::Status::ItemNotFound) << "fields stay apart";
    EXPECT_EQ(keychain.Delete("hub", "access"), Keychain::Status::Success);
    EXPECT_EQ(keychain.Get("hub", "access", secret), Keychain::Status::ItemNotFound);
    EXPECT_EQ(secret, "untouched");

    // A damaged file is moved aside, whole, before the first change is written.
    WriteTestFile(folder.Path("broken"), "{ not json");
    Keychain broken(folder.Path("broken"));
    EXPECT_EQ(broken.Get("hub", "access", secret), Keychain::Status::Failed);
    EXPECT_EQ(broken.Set("hub", "access", "A"), Keychain::Status::Success);
    EXPECT_EQ(ReadTestFile(folder.Path("broken.damaged")), "{ not json");
    EXPECT_EQ(broken.Get("hub", "access", secret), Keychain::Status::Success);
    EXPECT_EQ(secret, "A");

    // Nesting deeper than any keychain of ours is refused as it is read, not walked.
    const std::string deep = "{\"hub\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    WriteTestFile(folder.Path("deep"), deep);
    Keychain nested(folder.Path("deep"));
    EXPECT_EQ(nested.Get("hub", "access", secret), Keychain::Status::Failed);
    EXPECT_EQ(nested.Set("hub", "access", "B"), Keychain::Status::Success);
    EXPECT_EQ(ReadTestFile(folder.Path("deep.damaged")), deep);
}

TEST(KeychainUUIDStore, MakesOneUUIDAndKeepsItAcrossRestarts) {
    TemporaryFolder folder;
    Keychain keychain(folder.Path("keychain"));
    KeychainUUIDStore store(keychain);
    const std::optional<std::string> first = store.UUID();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 36u);
    EXPECT_EQ(first->find_first_of("abcdef"), std::string::npos) << "upper-case text";
    EXPECT_EQ(store.UUID(), first);
    KeychainUUIDStore restarted(keychain);
    EXPECT_EQ(restarted.UUID(), first);
}

TEST(KeychainUUIDStore, AFailingKeychainGivesNothing) {
    TemporaryFolder folder;
    WriteTestFile(folder.Path("broken"), "{ not json");
    Keychain broken(folder.Path("broken"));
    KeychainUUIDStore store(broken);
    EXPECT_EQ(store.UUID(), std::nullopt);
}

} // namespace
} // namespace Orvex
