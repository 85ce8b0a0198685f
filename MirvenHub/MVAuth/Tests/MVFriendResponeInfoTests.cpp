// MirvenHub/MVAuth/Tests/MVFriendResponeInfoTests.cpp
#include "MirvenHub/MVAuth/MVFriendResponeInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

// Drops the join from inside its report, as the local user does.
struct Receiver : MVFriendResponseInfoDelegate {
    void didFinishFriendRequest(const std::optional<Json>& friends, MirvenError::Ptr error) override {
        ++reports;
        this->friends = friends;
        this->error = std::move(error);
        join.reset();
    }
    int reports = 0;
    std::optional<Json> friends;
    MirvenError::Ptr error;
    std::shared_ptr<MVFriendResponeInfo> join;
};

TEST(MVFriendResponeInfo, ReportsOnceAllThreeListsAreSet) {
    Receiver receiver;
    auto join = std::make_shared<MVFriendResponeInfo>();
    receiver.join = join;
    join->setDelegate(&receiver);
    join->setGameFriends(Json::array({1}));
    join->setAppFriends(std::nullopt);
    EXPECT_EQ(receiver.reports, 0);
    std::weak_ptr<MVFriendResponeInfo> watched = join;
    MVFriendResponeInfo* raw = join.get();
    join.reset();
    // The setter's caller still holds it; the report drops the delegate's share.
    std::shared_ptr<MVFriendResponeInfo> held = watched.lock();
    raw->setInvitationFriends(Json::array());
    EXPECT_EQ(receiver.reports, 1);
    EXPECT_EQ(*receiver.friends,
              (Json{{"game_friends", Json::array({1})}, {"friends", Json::array()}, {"contact_list", Json::array()}}));
}

TEST(MVFriendResponeInfo, ErrorsReachTheDelegateWithoutFriends) {
    Receiver receiver;
    MVFriendResponeInfo join;
    join.handleError(904, "Json data parse failed");
    EXPECT_EQ(receiver.reports, 0) << "no delegate, no report";
    join.setDelegate(&receiver);
    join.handleError(904, "Json data parse failed");
    ASSERT_EQ(receiver.reports, 1);
    EXPECT_EQ(receiver.friends, std::nullopt);
    EXPECT_EQ(receiver.error->domain(), "Json data parse failed");
    EXPECT_EQ(receiver.error->code(), 904);
}

TEST(MVFriendResponeInfo, OnlyTheLastOfConcurrentSettersReports) {
    for (int round = 0; round < 50; ++round) {
        Receiver receiver;
        MVFriendResponeInfo join;
        join.setDelegate(&receiver);
        std::vector<std::thread> setters;
        setters.emplace_back([&] { join.setGameFriends(Json::array()); });
        setters.emplace_back([&] { join.setAppFriends(Json::array()); });
        setters.emplace_back([&] { join.setInvitationFriends(Json::array()); });
        for (std::thread& setter : setters)
            setter.join();
        EXPECT_EQ(receiver.reports, 1);
    }
}

// The report runs outside the join's lock, so a completion may wait for another thread that
// sets a late list on the same join; that list is reported too.
TEST(MVFriendResponeInfo, AReportMayWaitForAnotherSetterOfTheSameJoin) {
    struct Waiter : MVFriendResponseInfoDelegate {
        void didFinishFriendRequest(const std::optional<Json>& friends, MirvenError::Ptr) override {
            if (++reports == 1)
                std::thread([this] { join->setGameFriends(Json::array({2})); }).join();
            else
                late = friends;
        }
        MVFriendResponeInfo* join = nullptr;
        int reports = 0;
        std::optional<Json> late;
    } waiter;
    MVFriendResponeInfo join;
    waiter.join = &join;
    join.setDelegate(&waiter);
    join.setAppFriends(Json::array());
    join.setInvitationFriends(Json::array());
    join.setGameFriends(Json::array({1}));
    EXPECT_EQ(waiter.reports, 2);
    ASSERT_TRUE(waiter.late);
    EXPECT_EQ((*waiter.late)["game_friends"], Json::array({2}));
}

} // namespace
} // namespace Mirven
