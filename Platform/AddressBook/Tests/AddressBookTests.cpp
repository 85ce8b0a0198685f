// Platform/AddressBook/Tests/AddressBookTests.cpp
#include "Platform/AddressBook/AddressBook.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(AddressBook, ReadsPeopleWithLabelledPhonesAndSkipsBrokenLines) {
    std::vector<AddressBook::Person> people;
    EXPECT_FALSE(AddressBook::ParsePeople("# contacts\n"
                                          "7|Min|Kim|a@x,b@x|Mobile:010-1234-5678;Home:02-123;;Work:\n"
                                          "not a record\n"
                                          "8||Lee||\n",
                                          people));
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].recordId, 7);
    EXPECT_EQ(people[0].firstName, "Min");
    EXPECT_EQ(people[0].emails, (std::vector<std::string>{"a@x", "b@x"}));
    ASSERT_EQ(people[0].phones.size(), 4u);
    EXPECT_EQ(people[0].phones[1].label, "Home");
    EXPECT_EQ(people[0].phones[1].value, "02-123");
    EXPECT_EQ(people[0].phones[2].label, std::nullopt) << "an entry without a label";
    EXPECT_EQ(people[0].phones[3].value, std::nullopt) << "a label without a value";
    EXPECT_EQ(people[1].firstName, std::nullopt);
    EXPECT_TRUE(people[1].phones.empty());
}

TEST(AddressBook, ThePromptDecidesOnlyWhileNotDetermined) {
    AddressBook::SetAuthorizationStatus(AddressBook::AuthorizationStatus::NotDetermined);
    AddressBook::SetPromptAnswer(false);
    bool granted = true;
    AddressBook::RequestAccess([&](bool answer) { granted = answer; });
    EXPECT_FALSE(granted);
    EXPECT_EQ(AddressBook::GetAuthorizationStatus(), AddressBook::AuthorizationStatus::Denied);
    AddressBook::SetPromptAnswer(true);
    AddressBook::RequestAccess([&](bool answer) { granted = answer; });
    EXPECT_FALSE(granted) << "a denial stands";
    AddressBook::SetAuthorizationStatus(AddressBook::AuthorizationStatus::NotDetermined);
}

} // namespace
} // namespace Orvex
