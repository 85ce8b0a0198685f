// Tools/GameServer/Tests/CouponAnswersTests.cpp
#include "Tools/GameServer/CouponAnswers.h"

#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/Tests/PeerClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace coupon_answers_tests {

using Bytes = std::vector<uint8_t>;
using Kind = CouponAnswers::Kind;
using Properties = std::vector<std::pair<int16_t, int32_t>>;

const Properties kCompressing = {{5, 1}};
const Properties kMoney = {{314, 30}, {315, 1200}, {725, 5}, {321, 0}, {320, 2}, {730, 9}};

// A request body in the client's layout: header, money record, then the code's UTF-16 table.
Bytes Body(const Properties& header, const Properties& money, const std::u16string* code = nullptr, int16_t key = 847) {
    BodyWriter writer;
    PutProperties(PutProperties(writer, header), money);
    if (code != nullptr)
        PutTexts16(writer, {{key, *code}});
    return writer.Take();
}
Bytes CouponRequest(const std::u16string& code, int16_t key = 847) {
    return Body(kCompressing, kMoney, &code, key);
}
Bytes ReviewRequest() {
    return Body(kCompressing, kMoney);
}
// An answer: its result and tables.
Bytes Answer(int16_t result, const std::vector<Properties>& tables) {
    BodyWriter writer;
    writer.Put(result);
    for (const Properties& table : tables)
        PutProperties(writer, table);
    return writer.Take();
}

int16_t ResultOf(const Bytes& answer) {
    return static_cast<int16_t>(answer[0] | answer[1] << 8);
}

int16_t Take(CouponAnswers& peer, const std::string& code) {
    const std::optional<Bytes> answer = peer.AnswerBody(CouponAnswers::RequestId(Kind::kCouponCode),
                                                        CouponRequest(std::u16string(code.begin(), code.end())));
    EXPECT_TRUE(answer.has_value()) << code;
    EXPECT_EQ(*answer, Answer(ResultOf(*answer), {{}})) << code << ": the result, then an empty header";
    return ResultOf(*answer);
}

// Each code is judged against the peer's table and what the player took before, in this order.
TEST(CouponAnswers, JudgeCodesByTheTableAndWhatThePlayerTook) {
    CouponAnswers peer;
    peer.SetCoupon("OPEN-0001", {1, 2000000000, false});
    peer.SetCoupon("OPEN-0002", {1, 2000000000, false});
    peer.SetCoupon("LATE-0001", {2, 1, false});
    peer.SetCoupon("GONE-0001", {3, 2000000000, true});
    peer.SetCoupon("MORE-0001", {4, 2000000000, false});
    peer.SetCoupon("MORE-0002", {5, 2000000000, false});
    peer.SetMostCoupons(2);
    peer.ScriptResult(20001);
    EXPECT_EQ(Take(peer, "OPEN-0001"), 20001) << "a scripted answer";
    struct Case {
        const char* code;
        int16_t result;
    };
    const Case cases[] = {
        {"NONE-0001", CouponAnswers::kNotExists},
        {"open-0001", CouponAnswers::kNotExists},
        {"LATE-0001", CouponAnswers::kExpired},
        {"OPEN-0001", kSuccess},
        {"OPEN-0001", CouponAnswers::kEventTaken},
        {"OPEN-0002", CouponAnswers::kEventTaken},
        {"GONE-0001", CouponAnswers::kUsedUp},
        {"MORE-0001", kSuccess},
        {"MORE-0002", CouponAnswers::kReachedMaxCount},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Take(peer, c.code), c.result) << c.code;
    const std::vector<CouponAnswers::Request> requests = peer.GetRequests();
    ASSERT_EQ(requests.size(), std::size(cases) + 1);
    EXPECT_EQ(requests[4].code, "OPEN-0001");
    EXPECT_EQ(requests[4].header, kCompressing);
    EXPECT_EQ(requests[4].money, kMoney);
}

TEST(CouponAnswers, RefuseRequestsNotInTheClientsLayoutAndTakeNothing) {
    struct Case {
        const char* what;
        Kind kind;
        Bytes body;
        const char* fault;
    };
    const std::u16string code = u"OPEN-0001";
    const Properties outOfOrder = {{315, 1200}, {314, 30}, {725, 5}, {321, 0}, {320, 2}, {730, 9}};
    Bytes trailing = CouponRequest(u"OPEN-0001");
    trailing.push_back(0);
    BodyWriter cut;
    PutProperties(cut, kCompressing).Put(uint32_t{6});
    const Case cases[] = {
        {"header", Kind::kCouponCode, Body({{5, 1}, {847, 0}}, kMoney, &code), "header out of order"},
        {"money record", Kind::kCouponCode, Body(kCompressing, outOfOrder, &code), "money record out of order"},
        {"text key", Kind::kCouponCode, CouponRequest(code, 403), "no coupon_code text"},
        {"no text table", Kind::kCouponCode, ReviewRequest(), "no coupon_code text"},
        {"trailing byte", Kind::kCouponCode, trailing, "undecodable body"},
        {"cut money record", Kind::kReviewEvent, cut.Take(), "undecodable body"},
        {"review with a code", Kind::kReviewEvent, CouponRequest(code), "undecodable body"},
    };
    CouponAnswers peer;
    peer.SetCoupon("OPEN-0001", {});
    for (const Case& c : cases) {
        const std::optional<Bytes> answer = peer.AnswerBody(CouponAnswers::RequestId(c.kind), c.body);
        ASSERT_TRUE(answer.has_value()) << c.what;
        EXPECT_EQ(ResultOf(*answer), CouponAnswers::kRefused) << c.what;
        EXPECT_EQ(peer.GetRequests().back().fault, c.fault) << c.what;
    }
    EXPECT_EQ(peer.GetBalances(), std::vector<int32_t>(6, 0)) << "no review was paid";
    EXPECT_EQ(Take(peer, "OPEN-0001"), kSuccess) << "no refused request took the code";
    EXPECT_FALSE(peer.AnswerBody(0x0DB90DE1u, ReviewRequest()).has_value()) << "the lobby login is not ours";
}

// Over the lobby port on the shared money record: the first review pays, a second answers 0, and the
// player information, another family's answer, carries what was paid.
TEST(CouponAnswers, PayTheReviewRewardOnceIntoTheSharedBalance) {
    const PeerFrame::Key key = {3, 1, 4, 1, 5, 9, 2, 6};
    GameServer server;
    LobbyListener lobby(server, key, [](uint32_t, uint32_t) { return true; });
    lobby.ShareBalances({30, 1200, 5, 0, 2, 9});
    lobby.Coupons().SetReviewReward(15);
    PeerClient client(lobby.GetPort(), key);
    const uint32_t review = CouponAnswers::RequestId(Kind::kReviewEvent);
    const Properties held = {{314, 45}, {315, 1200}, {725, 5}, {321, 0}, {320, 2}, {730, 9}};
    EXPECT_EQ(client.Exchange(review, ReviewRequest()), Answer(kSuccess, {{{314, 15}}, held}));
    EXPECT_EQ(client.Exchange(review, ReviewRequest()), Answer(kSuccess, {{{314, 0}}, held}));
    EXPECT_EQ(client.Exchange(CouponAnswers::RequestId(Kind::kCouponCode), CouponRequest(u"NONE-0001")),
              Answer(CouponAnswers::kNotExists, {{}}));

    BodyWriter infoRequest;
    const std::optional<Bytes> info =
        client.Exchange(LobbyListener::kPlayerInfoRequestId, PutProperties(infoRequest, {{855, 0}, {5, 1}}).Take());
    ASSERT_TRUE(info.has_value());
    // Result, header, texts and level table come before the money record.
    BodyWriter moneyRecord;
    const Bytes money = PutProperties(moneyRecord, held).Take();
    ASSERT_GE(info->size(), 14 + money.size());
    EXPECT_EQ(Bytes(info->begin() + 14, info->begin() + 14 + static_cast<long>(money.size())), money);
    server.Stop();
}

} // namespace coupon_answers_tests
} // namespace Orvex
