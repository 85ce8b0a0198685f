/*
 * Checks how notifications enter the runtime: a payload dictionary is parsed into a record,
 * received notifications are listed, and the last device token and error text are kept. The lists,
 * token and error are state shared by the whole process and are not reset between tests. A test
 * therefore counts from what it finds, or writes a value before it reads it. The calendar test is
 * separate and checks a fixed table between numbers and identifiers.
 */
#include "Runtime/Platform/Notifications/NotificationIntake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

using Dictionary = PropertyValue::Dictionary;

PropertyValue Dict(Dictionary entries) {
    return PropertyValue(std::move(entries));
}

PropertyValue Text(const char* text) {
    return PropertyValue(text);
}

// The parameter type settles which constructor a literal such as 7 reaches, since PropertyValue
// also takes bool and floating-point values.
PropertyValue Int(int64_t value) {
    return PropertyValue(value);
}

TEST(NotificationIntake, ParsesPayloadsSkippingValuesOfTheWrongType) {
    struct Case {
        const char* name;
        PropertyValue payload;
        std::string alertBody;
        bool hasAction;
        int32_t badge;
        std::string soundName;
        PropertyValue userInfo;
    };
    // A key that is missing or of the wrong type leaves its field at the default: empty body and
    // sound, hasAction true, badge 0. It does not spoil its neighbours: with the badge given as
    // the text "5", the alert "A" is still read. A badge of 2.9 is cut to 2, -3 is kept, and 1 <<
    // 40 reads as 0. The user info is the top level without "aps", which is left out even where it
    // is not a dictionary.
    const Case cases[] = {
        {"plain alert", Dict({{"aps", Dict({{"alert", Text("Hello")}})}}), "Hello", true, 0, "", {}},
        {"alert dictionary",
         Dict({{"aps", Dict({{"alert", Dict({{"body", Text("Hi")}, {"show-view", PropertyValue(false)}})},
                             {"badge", Int(7)},
                             {"sound", Text("chime.caf")}})}}),
         "Hi",
         false,
         7,
         "chime.caf",
         {}},
        {"custom keys only", Dict({{"level", Int(3)}, {"who", Text("me")}}), "", true, 0, "",
         Dict({{"level", Int(3)}, {"who", Text("me")}})},
        {"custom keys around aps",
         Dict({{"a", Int(1)}, {"aps", Dict({{"badge", PropertyValue(2.9)}})}, {"b", Text("x")}}), "", true, 2,
         "", Dict({{"a", Int(1)}, {"b", Text("x")}})},
        {"aps not a dictionary", Dict({{"aps", Text("alert")}}), "", true, 0, "", {}},
        {"badge not a number",
         Dict({{"aps", Dict({{"badge", Text("5")}, {"alert", Text("A")}})}}),
         "A",
         true,
         0,
         "",
         {}},
        {"badge beyond 32 bits",
         Dict({{"aps", Dict({{"badge", Int(int64_t(1) << 40)}})}}),
         "",
         true,
         0,
         "",
         {}},
        {"alert of no usable type",
         Dict({{"aps", Dict({{"alert", Int(4)}, {"sound", Int(1)}, {"badge", Int(-3)}})}}),
         "",
         true,
         -3,
         "",
         {}},
        {"body and show-view of the wrong type",
         Dict({{"aps", Dict({{"alert", Dict({{"body", Int(9)}, {"show-view", Text("no")}})}})}}),
         "",
         true,
         0,
         "",
         {}},
        {"payload not a dictionary", Text("aps"), "", true, 0, "", {}},
    };
    for (const Case& c : cases) {
        const RemoteNotificationRecord record = ParseRemoteNotification(c.payload);
        EXPECT_EQ(record.alertBody, c.alertBody) << c.name;
        EXPECT_EQ(record.hasAction, c.hasAction) << c.name;
        EXPECT_EQ(record.badge, c.badge) << c.name;
        EXPECT_EQ(record.soundName, c.soundName) << c.name;
        // Without custom keys the expected value is a default PropertyValue.
        EXPECT_EQ(record.userInfo, c.userInfo) << c.name;
    }
}

TEST(NotificationIntake, KeepsReceivedNotificationsInArrivalOrder) {
    // The lists may already hold entries from earlier in the process, so the new ones are looked
    // for from these sizes on and not from index 0.
    const size_t localBefore = GetReceivedLocalNotifications().size();
    const size_t remoteBefore = GetReceivedRemoteNotifications().size();
    LocalNotification first;
    first.alertBody = "first";
    LocalNotification second;
    second.alertBody = "second";
    AddReceivedLocalNotification(first);
    AddReceivedLocalNotification(second);
    // The raw payload goes in and a parsed record is stored, which is why alertBody can be read
    // from the list below.
    AddReceivedRemoteNotification(Dict({{"aps", Dict({{"alert", Text("push")}})}}));

    const std::vector<LocalNotification>& local = GetReceivedLocalNotifications();
    ASSERT_EQ(local.size(), localBefore + 2);
    EXPECT_EQ(local[localBefore].alertBody, "first");
    EXPECT_EQ(local[localBefore + 1].alertBody, "second");
    ASSERT_EQ(GetReceivedRemoteNotifications().size(), remoteBefore + 1);
    EXPECT_EQ(GetReceivedRemoteNotifications().back().alertBody, "push");
}

TEST(NotificationIntake, SecondTokenReplacesTheFirstAndEmptyErrorReadsUnknown) {
    SetRemoteNotificationDeviceToken({1, 2, 3});
    // Shorter than the first token, so a byte left over from {1, 2, 3} would show in the
    // comparison.
    SetRemoteNotificationDeviceToken({0xAB, 0xCD});
    // The token is handed out by pointer, and this has to end the test on null because the next
    // line dereferences it.
    ASSERT_NE(GetRemoteNotificationDeviceToken(), nullptr);
    EXPECT_EQ(*GetRemoteNotificationDeviceToken(), (std::vector<uint8_t>{0xAB, 0xCD}));

    SetRemoteNotificationError("The operation couldn't be completed.");
    EXPECT_EQ(GetRemoteNotificationError(), "The operation couldn't be completed.");
    // An empty text still replaces the earlier message, but it reads back as "unknown error".
    SetRemoteNotificationError("");
    EXPECT_EQ(GetRemoteNotificationError(), "unknown error");
}

TEST(NotificationIntake, CalendarTablesMapBothWays) {
    struct Case {
        int32_t number;
        const char* identifier;
    };
    const Case cases[] = {{0, "gregorian"}, {1, "buddhist"},      {2, "chinese"},  {3, "hebrew"},
                          {4, "islamic"},   {5, "islamic-civil"}, {6, "japanese"}, {7, "roc"},
                          {8, "persian"},   {9, "indian"},        {10, "iso8601"}};
    // Each number is taken to its identifier and back, so an entry that is missing or swapped in
    // either direction fails.
    for (const Case& c : cases) {
        ASSERT_NE(CalendarIdentifierFromNumber(c.number), nullptr) << c.number;
        EXPECT_STREQ(CalendarIdentifierFromNumber(c.number), c.identifier);
        EXPECT_EQ(CalendarNumberFromIdentifier(c.identifier), c.number);
    }
    // One step past either end of 0 to 10 gives null, and an identifier not in the table gives -1.
    // Callers have to check for both; passing that -1 back in gives null again.
    EXPECT_EQ(CalendarIdentifierFromNumber(11), nullptr);
    EXPECT_EQ(CalendarIdentifierFromNumber(-1), nullptr);
    EXPECT_EQ(CalendarNumberFromIdentifier("coptic"), -1);
}

} // namespace
} // namespace Orvex
