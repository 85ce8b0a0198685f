// MirvenHub/AddressBook/Tests/MVFriendsInfoManagerTests.cpp
#include "MirvenHub/AddressBook/MVFriendsInfoManager.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

class MVFriendsInfoManagerTest : public testing::Test {
protected:
    void SetUp() override { MVFriendsInfoManager::setDatabaseFolder(m_Folder.Path()); }
    void TearDown() override { MVFriendsInfoManager::setDatabaseFolder(""); }

    Orvex::TemporaryFolder m_Folder;
    MVFriendsInfoManager& m_Database = MVFriendsInfoManager::currentFriendsInfo();
};

TEST_F(MVFriendsInfoManagerTest, WithoutTheTableReadsAnswerEmptyAndWritesChangeNothing) {
    m_Database.insertRecord("", "Kim", "01012345678", "", "", "N", 100000);
    EXPECT_EQ(m_Database.getAllRecords(), Json::array());
    EXPECT_EQ(m_Database.getAllRecordsGroup(), Json::array());
    EXPECT_EQ(m_Database.getContactId("contact_id", "no", 1), -1);
    EXPECT_EQ(m_Database.getRecords("user_name", "no", "1"), std::nullopt);
}

TEST_F(MVFriendsInfoManagerTest, GroupsNotYetFriendContactsByTheirFirstRow) {
    m_Database.initFriends();
    m_Database.insertRecord("", "KimMin", "01012345678", "a@x,b@x", "", "N", 100001);
    m_Database.insertRecord("", "KimMin2", "0212345678", "", "", "N", 100001);
    m_Database.insertRecord("", "Lee", "01098765432", "", "", "N", 100002);
    EXPECT_EQ(m_Database.getAllRecordsGroup(),
              (Json::array({Json{{"user_name", "KimMin"}, {"phone_number", "01012345678"}, {"email", "a@x,b@x"}},
                            Json{{"user_name", "Lee"}, {"phone_number", "01098765432"}, {"email", ""}}})));
    EXPECT_EQ((*m_Database.getAllRecords())[1], (Json{{"local_id", "100001"}, {"user_id", "0212345678"}}));
    EXPECT_EQ((*m_Database.getMD5HashEncriptedAllRecords())[1],
              (Json{{"local_id", "100001"}, {"user_id", MVDeviceUtils::getMD5Hash("0212345678")}}));

    m_Database.setRecordFriend("Y", 100001);
    ASSERT_EQ(m_Database.getAllRecordsGroup()->size(), 1u);
    EXPECT_EQ((*m_Database.getAllRecordsGroup())[0]["user_name"], "Lee");
    EXPECT_EQ(m_Database.getContactId("contact_id", "no", 3), 100002);
    EXPECT_EQ(m_Database.getRecords("friend", "no", "2"), "Y");

    m_Database.resetRecordFriend("N");
    m_Database.updateRecordFriend(3, "Y");
    m_Database.updateRecordSpId(1, "sp7");
    EXPECT_EQ(m_Database.getRecords("sp_id", "no", "1"), "sp7");
    EXPECT_EQ(m_Database.getAllRecordsGroup()->size(), 1u);
}

TEST_F(MVFriendsInfoManagerTest, ColumnNamesOutsideTheTableAreRefused) {
    m_Database.initFriends();
    m_Database.insertRecord("", "Kim", "010", "", "", "N", 100000);
    EXPECT_EQ(m_Database.getContactId("contact_id FROM address; --", "no", 1), -1);
    EXPECT_EQ(m_Database.getContactId("contact_id", "1=1 OR no", 1), -1);
    EXPECT_EQ(m_Database.getRecords("sqlite_version()", "no", "1"), std::nullopt);
    EXPECT_EQ(m_Database.getRecords("user_name", "no", "1"), "Kim");
}

TEST_F(MVFriendsInfoManagerTest, RemovesEveryRowOfANumber) {
    m_Database.initFriends();
    m_Database.insertRecord("", "A", "0101111", "", "", "N", 1);
    m_Database.insertRecord("", "B", "0101111", "", "", "N", 2);
    m_Database.insertRecord("", "C", "0102222", "", "", "N", 3);
    m_Database.removeRecord("0101111");
    EXPECT_EQ(m_Database.getAllRecords()->size(), 1u);
    m_Database.removeAllRecords();
    EXPECT_EQ(m_Database.getAllRecords(), Json::array());
}

TEST_F(MVFriendsInfoManagerTest, AFolderThatCannotHoldTheFileGivesNothing) {
    MVFriendsInfoManager::setDatabaseFolder(m_Folder.Path("missing/folder"));
    EXPECT_EQ(m_Database.getAllRecords(), std::nullopt);
    EXPECT_EQ(m_Database.getContactId("no", "no", 1), -1);
}

} // namespace
} // namespace Mirven
