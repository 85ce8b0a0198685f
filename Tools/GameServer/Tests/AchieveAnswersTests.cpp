// Tools/GameServer/Tests/AchieveAnswersTests.cpp
#include "Tools/GameServer/AchieveAnswers.h"

#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/MailAnswers.h"
#include "Tools/GameServer/Tests/PeerClient.h"

#include <gtest/gtest.h>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace achieve_answers_tests {

using Bytes = std::vector<uint8_t>;
using Kind = AchieveAnswers::Kind;

// Trophy, coin, gasoline, clan badge, gacha point, clover.
PeerProperties Money(int32_t trophy, int32_t coin) {
    return {{314, trophy}, {315, coin}, {725, 0}, {321, 0}, {320, 0}, {730, 0}};
}

Bytes Request(const PeerProperties& header, const PeerProperties& money) {
    BodyWriter writer;
    PutProperties(writer, header);
    PutProperties(writer, money);
    return writer.Take();
}

Bytes TableRequest(const PeerProperties& money) { return Request({{5, 1}}, money); }
Bytes ClaimRequest(int32_t achieveNo, int32_t threshold, const PeerProperties& money) {
    return Request({{504, achieveNo}, {560, threshold}, {5, 1}}, money);
}

int16_t ResultOf(const Bytes& answer) { return static_cast<int16_t>(answer[0] | answer[1] << 8); }

// The claim answer's header, entry and money record.
struct Claim {
    int16_t result = 0;
    PeerProperties header, entry, money;
};
Claim ReadClaim(const Bytes& answer) {
    Claim claim;
    BodyReader reader(answer);
    EXPECT_TRUE(reader.Read(claim.result) && ReadProperties(reader, claim.header) && ReadProperties(reader, claim.entry) &&
                ReadProperties(reader, claim.money) && reader.AtEnd());
    return claim;
}

const AchieveAnswers::Table kTable = {
    {{{504, 1}, {512, 315}, {513, 500}, {560, 3}, {561, 3}}, {{504, 2}, {512, 315}, {513, 900}, {560, 3}, {561, 1}}},
    {{{504, 7}, {512, 314}, {513, 5}}},
    {{{504, 8}, {512, 314}, {513, 5}, {560, 1}, {561, 2}, {563, 1}}},
    {},
    {},
};

TEST(AchieveAnswers, TableListsTheFiveCategoriesInOrder) {
    AchieveAnswers achieve;
    ASSERT_TRUE(achieve.SetTable(kTable));
    const Bytes answer = *achieve.AnswerBody(AchieveAnswers::RequestId(Kind::kTable), TableRequest(Money(0, 0)));
    BodyReader reader(answer);
    int16_t result = 0;
    PeerProperties answerInfo;
    ASSERT_TRUE(reader.Read(result) && ReadProperties(reader, answerInfo));
    EXPECT_EQ(result, kSuccess);
    std::vector<size_t> counts;
    for (size_t category = 0; category < AchieveAnswers::kCategoryCount; ++category) {
        uint32_t count = 0;
        ASSERT_TRUE(reader.Read(count));
        for (uint32_t i = 0; i < count; ++i) {
            PeerProperties entry;
            ASSERT_TRUE(ReadProperties(reader, entry));
            EXPECT_EQ(entry, kTable[category][i]);
        }
        counts.push_back(count);
    }
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(counts, (std::vector<size_t>{2, 1, 1, 0, 0}));
}

// Coins for 315, stars for 314, from the peer's own record whatever threshold the claim names;
// the entry comes back claimed.
TEST(AchieveAnswers, ClaimPaysItsOwnRewardOnceAndAnswersTheClaimedEntry) {
    AchieveAnswers achieve;
    achieve.SetBalances({10, 20});
    ASSERT_TRUE(achieve.SetTable(kTable));
    const uint32_t claimId = AchieveAnswers::RequestId(Kind::kClaim);
    const Claim coins = ReadClaim(*achieve.AnswerBody(claimId, ClaimRequest(1, 0, Money(10, 20))));
    EXPECT_EQ(coins.result, kSuccess);
    EXPECT_EQ(coins.header, (PeerProperties{{504, 1}, {512, 315}, {513, 500}, {560, 3}}));
    EXPECT_EQ(coins.entry, (PeerProperties{{504, 1}, {512, 315}, {513, 500}, {560, 3}, {561, 3}, {563, 1}}));
    EXPECT_EQ(coins.money, Money(10, 520));
    const Claim stars = ReadClaim(*achieve.AnswerBody(claimId, ClaimRequest(7, 0, Money(10, 520))));
    EXPECT_EQ(stars.result, kSuccess);
    EXPECT_EQ(stars.money, Money(15, 520));
    EXPECT_EQ(achieve.GetTable()[0][0], coins.entry);

    const Bytes again = *achieve.AnswerBody(claimId, ClaimRequest(1, 3, Money(15, 520)));
    EXPECT_EQ(ReadClaim(again).result, AchieveAnswers::kRefused);
    EXPECT_EQ(achieve.GetRequests().back().fault, "achievement not reached or already claimed");
    EXPECT_EQ(achieve.GetBalances(), (std::vector<int32_t>{15, 520, 0, 0, 0, 0}));
}

TEST(AchieveAnswers, RefusesClaimsItCannotPayAndChangesNothing) {
    struct Case {
        const char* what;
        Bytes body;
        const char* fault;
    };
    const Case cases[] = {
        {"in progress", ClaimRequest(2, 1, Money(0, 0)), "achievement not reached or already claimed"},
        {"already claimed", ClaimRequest(8, 1, Money(0, 0)), "achievement not reached or already claimed"},
        {"unknown", ClaimRequest(99, 1, Money(0, 0)), "no such achievement"},
        {"stale money", ClaimRequest(1, 3, Money(0, 7)), "money record differs from the balances held"},
        {"header order", Request({{560, 3}, {504, 1}, {5, 1}}, Money(0, 0)), "header out of order"},
        {"cut short", Request({{504, 1}, {560, 3}, {5, 1}}, {}), "money record out of order"},
    };
    AchieveAnswers achieve;
    ASSERT_TRUE(achieve.SetTable(kTable));
    for (const Case& c : cases) {
        const Bytes answer = *achieve.AnswerBody(AchieveAnswers::RequestId(Kind::kClaim), c.body);
        EXPECT_EQ(ReadClaim(answer).result, AchieveAnswers::kRefused) << c.what;
        EXPECT_EQ(achieve.GetRequests().back().fault, c.fault) << c.what;
    }
    EXPECT_EQ(achieve.GetTable(), kTable);
    EXPECT_EQ(achieve.GetBalances(), std::vector<int32_t>(6, 0));
    EXPECT_FALSE(achieve.AnswerBody(MailAnswers::RequestId(MailAnswers::Kind::kMessageBox), TableRequest(Money(0, 0))))
        << "the mailbox is not ours";
}

TEST(AchieveAnswers, HoldsOnlyCoinAndStarRewards) {
    AchieveAnswers achieve;
    ASSERT_TRUE(achieve.SetTable(kTable));
    EXPECT_FALSE(achieve.SetTable({{{{504, 3}, {512, 0}, {513, 5}}}}));
    EXPECT_EQ(achieve.GetTable(), kTable);
}

// Over the link, the claim pays into the record the other families charge from.
TEST(AchieveAnswers, ClaimPaysTheSharedBalances) {
    const PeerFrame::Key key = {1, 2, 3, 4, 5, 6, 7, 8};
    GameServer server;
    LobbyListener lobby(server, key, [](uint32_t, uint32_t) { return true; });
    lobby.ShareBalances({0, 100});
    ASSERT_TRUE(lobby.Achieve().SetTable(kTable));
    PeerClient client(lobby.GetPort(), key);
    const std::optional<Bytes> claim =
        client.Exchange(AchieveAnswers::RequestId(Kind::kClaim), ClaimRequest(1, 3, Money(0, 100)));
    ASSERT_TRUE(claim.has_value());
    EXPECT_EQ(ResultOf(*claim), kSuccess);
    const std::optional<Bytes> mail =
        client.Exchange(MailAnswers::RequestId(MailAnswers::Kind::kMessageBox), TableRequest(Money(0, 600)));
    ASSERT_TRUE(mail.has_value());
    EXPECT_EQ(ResultOf(*mail), kSuccess) << "the mailbox holds the paid balance";
}

} // namespace achieve_answers_tests
} // namespace Orvex
