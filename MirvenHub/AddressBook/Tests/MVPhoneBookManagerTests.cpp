// MirvenHub/AddressBook/Tests/MVPhoneBookManagerTests.cpp
#include "MirvenHub/AddressBook/MVPhoneBookManager.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;
using Orvex::AddressBook;

double FrozenClock() {
    return 1700000000.0;
}

class MVPhoneBookManagerTest : public testing::Test {
protected:
    void SetUp() override {
        MVProperties::setStore(&m_Store);
        MirvenClock::SetSource(&FrozenClock);
        AddressBook::SetPeopleFile(m_Folder.Path("people.txt"));
        AddressBook::SetAuthorizationStatus(AddressBook::AuthorizationStatus::Authorized);
    }
    void TearDown() override {
        m_Book.waitForReads();
        AddressBook::SetPeopleFile("");
        AddressBook::SetAuthorizationStatus(AddressBook::AuthorizationStatus::NotDetermined);
        MirvenClock::SetSource(nullptr);
        MVProperties::setStore(nullptr);
    }
    void Read(const std::string& people, const char* country = "US") {
        MVDeviceUtils::locationChanged(std::string(country));
        Orvex::WriteTestFile(m_Folder.Path("people.txt"), people);
        bool done = false;
        m_Book.updateContactList([&](bool read) { done = read; });
        ASSERT_TRUE(done);
    }

    Orvex::TemporaryFolder m_Folder;
    Orvex::UserDefaultsStore m_Store{m_Folder.Path("defaults.plist")};
    MVPhoneBookManager& m_Book = MVPhoneBookManager::currentPhoneBook();
};

TEST_F(MVPhoneBookManagerTest, KoreanDevicesKeepOnlyValidMobileNumbers) {
    struct Case { const char* number; bool invalid; };
    const Case cases[] = {
        {"01023456789", false}, {"0102345678", true}, {"0112345678", false}, {"01012345678", true},
        {"+821023456789", false}, {"01022222222", true}, {"010", true}, {"01", true}, {"", true},
        {"0192345678", true}, {"+82162345678", false}, {"821723456789", false}, {"8210234567", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MVPhoneBookManager::isInvalidPhoneNumber(c.number), c.invalid) << c.number;
}

TEST_F(MVPhoneBookManagerTest, StoresContactsByTheHashOfTheirLastNumber) {
    Read("1|Min|Kim|a@x,b@x|Mobile:010-2345-6789;Home:02-123\n"
         "2|Jae|Lee||Main:010-9999-8888\n"
         "3|Ann|Park||Mobile:02-123\n"
         "4|Bo|Choi||Main:1\n");
    const Json contacts = *m_Book.getPhoneBookData();
    const std::string home = MVDeviceUtils::getMD5Hash("02123");
    EXPECT_EQ(*m_Book.getHashPhoneNumberArray(), Json::array({home})) << "one hash for two contacts of one number";
    EXPECT_EQ(contacts[home], (Json{{"phone_number", "02123"}, {"name", "ParkAnn"}, {"email", ""}}))
        << "the later contact replaces the earlier";
    // Two number-less contacts read at the same instant keep an entry each.
    EXPECT_EQ(contacts.size(), 3u);
    size_t numberless = 0;
    for (const auto& [key, entry] : contacts.items())
        numberless += entry["phone_number"] == "" ? 1 : 0;
    EXPECT_EQ(numberless, 2u);
}

TEST_F(MVPhoneBookManagerTest, OnAKoreanDeviceAnInvalidNumberLeavesTheContactWithout) {
    Read("1|Min|Kim||Mobile:010-2345-6789\n2|Jae|Lee||Mobile:123\n", "KR");
    EXPECT_EQ(*m_Book.getHashPhoneNumberArray(), Json::array({MVDeviceUtils::getMD5Hash("01023456789")}));
    Read("1|Min|Kim||Mobile:123\n", "US");
    EXPECT_EQ(*m_Book.getHashPhoneNumberArray(), Json::array({MVDeviceUtils::getMD5Hash("123")}));
}

TEST_F(MVPhoneBookManagerTest, ARefusalAtThePromptLeavesTheStore) {
    Read("1|Min|Kim||Mobile:02-123\n");
    const Json before = *m_Book.getPhoneBookData();
    Orvex::WriteTestFile(m_Folder.Path("people.txt"), "1|Other|One||Mobile:02-999\n");
    AddressBook::SetAuthorizationStatus(AddressBook::AuthorizationStatus::NotDetermined);
    AddressBook::SetPromptAnswer(false);
    std::optional<bool> answer;
    m_Book.updatePhoneBookWithHandler([&](bool read) { answer = read; });
    m_Book.waitForReads();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(*m_Book.getPhoneBookData(), before);

    AddressBook::SetAuthorizationStatus(AddressBook::AuthorizationStatus::Authorized);
    m_Book.updatePhoneBookWithHandler([&](bool read) { answer = read; });
    m_Book.waitForReads();
    EXPECT_EQ(answer, true);
    EXPECT_NE(*m_Book.getPhoneBookData(), before);
}

} // namespace
} // namespace Mirven
