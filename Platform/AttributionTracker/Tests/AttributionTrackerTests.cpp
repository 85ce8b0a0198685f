// Platform/AttributionTracker/Tests/AttributionTrackerTests.cpp
#include "Platform/AttributionTracker/AttributionTracker.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

using Call = AttributionTracker::Call;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

TEST(AttributionTracker, EventsBeforeTheStartGoOutAtItInOrderAndLaterOnesAtOnce) {
    // A tracker of its own rather than Instance(), so no calls from other tests show up in the
    // record.
    AttributionTracker tracker;
    tracker.SendEvent(31134);
    tracker.SendEvent(31144);
    EXPECT_TRUE(tracker.RecordedCalls().empty());
    ASSERT_TRUE(tracker.Start(7, kKey));
    tracker.SetConfiguration("client_id", "42");
    tracker.SendEvent(31145);
    // The first two events were sent before the start but stand behind it; the third follows the
    // configuration, in the order of the calls.
    const std::vector<Call> expected = {
        {Call::Kind::Start, 7, "", ""},     {Call::Kind::Event, 31134, "", ""},
        {Call::Kind::Event, 31144, "", ""}, {Call::Kind::Configuration, 0, "client_id", "42"},
        {Call::Kind::Event, 31145, "", ""},
    };
    EXPECT_EQ(tracker.RecordedCalls(), expected);
}

TEST(AttributionTracker, AKeyOfAnyOtherFormRefusesTheStartAndKeepsTheEvents) {
    // Each key breaks one rule: empty, 31 characters, upper case, a final g, 33 characters.
    for (const char* key : {"", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789ABCDEF",
                            "0123456789abcdef0123456789abcdeg", "0123456789abcdef0123456789abcdef0"}) {
        AttributionTracker tracker;
        tracker.SendEvent(31134);
        EXPECT_FALSE(tracker.Start(7, key)) << key;
        EXPECT_FALSE(tracker.IsStarted()) << key;
        EXPECT_TRUE(tracker.RecordedCalls().empty()) << key;
        // The refused start must not have dropped the event: a valid start on the same tracker
        // brings it out as the last entry.
        ASSERT_TRUE(tracker.Start(7, kKey));
        EXPECT_EQ(tracker.RecordedCalls().back(), (Call{Call::Kind::Event, 31134, "", ""})) << key;
    }
}

} // namespace
} // namespace Orvex
