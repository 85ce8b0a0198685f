// Assets/startup/Tests/PlayerDataReceptionTests.cpp
// The reception's order and progress over requests that answer when a test says, and the rule of
// the hub's nickname after the player information.
#include "Assets/startup/PlayerDataReception.h"
#include "Assets/startup/PlayerInfoMapping.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Game {
namespace {

// What a test sees of the reception: the numbers of the requests it started, the completions it
// handed over, the progress it reported and a count of answers. A request stays pending until the
// test calls its completion, and the newest one is at the back of the list.
struct Requests {
    std::vector<int> sent;
    std::vector<PlayerDataReception::Completion> answers;
    std::vector<float> progress;
    int answered = 0;
};

std::shared_ptr<PlayerDataReception> Reception(Requests& requests, int count) {
    // Both reports write into the caller's record by reference, so that record has to be declared
    // before the reception and outlive it.
    auto reception = std::make_shared<PlayerDataReception>(PlayerDataReception::Reports{
        [&requests] { ++requests.answered; }, [&requests](float p) { requests.progress.push_back(p); }});
    for (int i = 1; i <= count; ++i) {
        reception->Add("request " + std::to_string(i), [&requests, i](PlayerDataReception::Completion done) {
            requests.sent.push_back(i);
            requests.answers.push_back(std::move(done));
        });
    }
    return reception;
}

TEST(PlayerDataReception, AFailedRequestHoldsTheRestUntilItSucceeds) {
    Requests requests;
    const std::shared_ptr<PlayerDataReception> reception = Reception(requests, 21);
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(reception->Poll());
        EXPECT_FALSE(reception->Poll()) << "a second request while one is pending";
        // Result 1 is success. It ends the pending state, so the next poll may send again.
        requests.answers.back()(1);
    }
    ASSERT_TRUE(reception->Poll());
    // Any code but 1 would do for a failure. Ten polls then neither send the next request nor
    // repeat this one, and progress stays at 4/21.
    requests.answers.back()(10025);
    for (int poll = 0; poll < 10; ++poll)
        EXPECT_FALSE(reception->Poll());
    EXPECT_EQ(requests.sent, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(reception->GetSuccessReqCount(), 4);
    EXPECT_FLOAT_EQ(requests.progress.back(), 4.0f / 21.0f);
    // The failed request's own completion is called a second time, now with 1, and that is what
    // lets the reception go on. No request is sent twice: the list still ends as 1 to 21.
    requests.answers.back()(1);
    while (!reception->IsFinished()) {
        if (reception->Poll())
            requests.answers.back()(1);
    }
    ASSERT_EQ(requests.sent.size(), 21u);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(requests.sent[i], i + 1);
    // 21 successes and one failure make 22 answers, while progress has 21 entries because a
    // failure reports none.
    EXPECT_EQ(requests.answered, 22) << "the failure counted as an answer too";
    ASSERT_EQ(requests.progress.size(), 21u);
    for (size_t n = 1; n <= 21; ++n)
        EXPECT_FLOAT_EQ(requests.progress[n - 1], float(n) / 21.0f);
}

TEST(PlayerDataReception, AnAnswerAfterTheReceptionWasReplacedIsDropped) {
    Requests requests;
    std::shared_ptr<PlayerDataReception> reception = Reception(requests, 2);
    ASSERT_TRUE(reception->Poll());
    // The completion outlives the reception here, so calling it must neither keep the old
    // reception at work nor report progress through it.
    reception.reset();
    requests.answers.back()(1);
    EXPECT_TRUE(requests.progress.empty());
}

TEST(PlayerDataReception, TheHubNicknameFollowsOnlyANonEmptyGameNicknameThatDiffers) {
    EXPECT_TRUE(PlayerInfoMapping::ShouldRenameHubUser(std::string("RACER"), "local"));
    EXPECT_FALSE(PlayerInfoMapping::ShouldRenameHubUser(std::string("RACER"), "RACER"));
    EXPECT_FALSE(PlayerInfoMapping::ShouldRenameHubUser(std::nullopt, "local"));
    // An empty nickname counts as none, like the missing one above, although it differs from the
    // hub's.
    EXPECT_FALSE(PlayerInfoMapping::ShouldRenameHubUser(std::string(), "local"));
}

} // namespace
} // namespace Game
