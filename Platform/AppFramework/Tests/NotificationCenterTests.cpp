/*
 * Checks whom a NotificationCenter calls for a post, in what order and when. Observers filter by
 * name and sender, and each appends to a string or counter that the test then compares. Post calls
 * them before it returns, while PostOnMainRunLoop leaves the delivery to the RunLoop given to the
 * center.
 */
#include "Platform/AppFramework/NotificationCenter.h"
#include "Platform/AppFramework/RunLoop.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

TEST(NotificationCenter, DeliversByNameAndSenderInTheOrderObserversWereAdded) {
    RunLoop loop;
    NotificationCenter center(loop);
    int sender = 0, otherSender = 0;
    std::string seen;
    center.AddObserver("A", nullptr, [&](const Notification&) { seen += "anySenderA "; });
    center.AddObserver("A", &sender, [&](const Notification&) { seen += "senderA "; });
    // A null name matches every name, as a null sender matches every sender.
    center.AddObserver(nullptr, nullptr, [&](const Notification& n) { seen += "all:" + n.name + " "; });
    center.AddObserver("B", nullptr,
                       [&](const Notification& n) { seen += "B:" + n.userInfo.at("url") + " "; });

    center.Post("A", &sender);
    EXPECT_EQ(seen, "anySenderA senderA all:A ");
    seen.clear();
    center.Post("A", &otherSender);
    EXPECT_EQ(seen, "anySenderA all:A ");
    seen.clear();
    center.Post("B", nullptr, {{"url", "x://y"}});
    // Order follows registration across names, so the observer for all names precedes the one for
    // B.
    EXPECT_EQ(seen, "all:B B:x://y ");
}

TEST(NotificationCenter, ObserverRemovedDuringAPostIsSkippedAndOneAddedWaitsForTheNextPost) {
    RunLoop loop;
    NotificationCenter center(loop);
    std::string seen;
    // Declared ahead of the first observer, whose lambda reads it by reference, and filled in
    // before the first post.
    NotificationCenter::ObserverToken second = 0;
    center.AddObserver("N", nullptr, [&](const Notification&) {
        seen += "first ";
        center.RemoveObserver(second);
        center.AddObserver("N", nullptr, [&](const Notification&) { seen += "added "; });
    });
    second = center.AddObserver("N", nullptr, [&](const Notification&) { seen += "second "; });
    center.Post("N", nullptr);
    EXPECT_EQ(seen, "first ");
    seen.clear();
    center.Post("N", nullptr);
    // This post removes the same token again, without effect, and adds another observer that must
    // wait in its turn, so "added" appears once.
    EXPECT_EQ(seen, "first added ");
}

TEST(NotificationCenter, PostOnMainRunLoopDeliversInALaterTurn) {
    RunLoop loop;
    NotificationCenter center(loop);
    int deliveries = 0;
    center.AddObserver("N", nullptr, [&](const Notification&) { ++deliveries; });
    center.PostOnMainRunLoop(Notification{"N", nullptr, {}});
    EXPECT_EQ(deliveries, 0);
    loop.RunUntilIdle();
    EXPECT_EQ(deliveries, 1);
}

} // namespace
} // namespace Orvex
