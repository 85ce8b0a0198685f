// Tools/GameServer/Tests/OptionsAnswersTests.cpp
#include "Tools/GameServer/OptionsAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace options_answers_tests {

using Bytes = std::vector<uint8_t>;
using Kind = OptionsAnswers::Kind;
using Properties = std::vector<std::pair<int16_t, int32_t>>;

// Sends language, push and nickname requests to one options peer per test and compares both the
// answer and the state held afterwards. Each test runs its cases in order against the same peer,
// so a refusal can be seen to leave the earlier value in place. Ask is the common path to the
// peer, and the request builders put the header first and the money record last. The amounts
// claimed in this record are not the peer's own balances, which the nickname test sets separately.
const Properties kMoney = {{314, 30}, {315, 1200}, {725, 5}, {321, 0}, {320, 2}, {730, 9}};

// The inner call writes the header and returns the writer, to which the money record is then
// added.
Bytes LanguageRequest(int32_t language, const Properties& money = kMoney) {
    BodyWriter writer;
    PutProperties(PutProperties(writer, {{121, language}, {5, 1}}), money);
    return writer.Take();
}

// Header, the nickname's UTF-16 table, then the money record, as the client lays them out.
Bytes NicknameRequest(const std::u16string& name, int32_t claimedCost = 1,
                      const Properties& header = {}) {
    BodyWriter writer;
    // A header passed in replaces the default one entirely, so claimedCost then has no effect.
    PutProperties(writer, header.empty() ? Properties{{22400, claimedCost}, {5, 1}} : header);
    PutTexts16(writer, {{403, name}});
    PutProperties(writer, kMoney);
    return writer.Take();
}

// The result is the first two bytes, low byte first, so the answer must hold at least two bytes.
int16_t ResultOf(const Bytes& answer) {
    return static_cast<int16_t>(answer[0] | answer[1] << 8);
}

// A missing answer fails the test here but still yields two zero bytes, so that ResultOf can index
// them and the remaining cases run.
Bytes Ask(OptionsAnswers& peer, Kind kind, const Bytes& body) {
    const std::optional<Bytes> answer = peer.AnswerBody(OptionsAnswers::RequestId(kind), body);
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(Bytes{0, 0});
}

TEST(OptionsAnswers, TakeOnlyTheNineLanguagesAndKeepTheHeldOneOnARefusal) {
    OptionsAnswers peer;
    struct Case {
        int32_t language;
        int16_t result;
        int32_t held;
    };
    // 15300 and 15310 lie just outside the accepted range of 15301 to 15309. The held column
    // carries over from row to row: after 15303 is taken, both refusals leave 15303, and the final
    // 0 leaves 15309.
    const Case cases[] = {
        {15303, kSuccess, 15303}, {15300, 20002, 15303}, {15310, 20002, 15303},
        {15301, kSuccess, 15301}, {15309, kSuccess, 15309}, {0, 20002, 15309},
    };
    for (const Case& c : cases) {
        const Bytes answer = Ask(peer, Kind::kLanguage, LanguageRequest(c.language));
        BodyWriter expected;
        expected.Put(c.result);
        // A success echoes the setting in its table. A refusal still writes that table, but empty,
        // so the layout stays the same.
        if (c.result == kSuccess)
            PutProperties(expected, {{121, c.language}});
        else
            PutEmptyTables(expected, 1);
        EXPECT_EQ(answer, expected.Take()) << c.language;
        EXPECT_EQ(peer.GetLanguage(), c.held) << c.language;
    }
    EXPECT_FALSE(peer.AnswerBody(OptionsAnswers::RequestId(Kind::kNickname) + 1, LanguageRequest(15301)));
}

TEST(OptionsAnswers, KeepAPushSettingOfZeroOrOneAndRefuseAnyOther) {
    OptionsAnswers peer;
    // Before any request the setting is absent, which is not the same as a stored 0.
    EXPECT_EQ(peer.GetPushEnabled(), std::nullopt);
    struct Case {
        int32_t push;
        int16_t result;
        int32_t held;
    };
    // Each refused value follows an accepted one, so 2 must leave 1 and -1 must leave 0. A stored
    // 0 must also read back as a value, not as unset.
    const Case cases[] = {{1, kSuccess, 1}, {2, 20002, 1}, {0, kSuccess, 0}, {-1, 20002, 0}};
    for (const Case& c : cases) {
        BodyWriter request;
        PutProperties(PutProperties(request, {{6, c.push}, {5, 1}}), kMoney);
        const Bytes answer = Ask(peer, Kind::kPushConfig, request.Take());
        BodyWriter expected;
        expected.Put(c.result);
        if (c.result == kSuccess)
            PutProperties(expected, {{6, c.push}});
        else
            PutEmptyTables(expected, 1);
        EXPECT_EQ(answer, expected.Take()) << c.push;
        EXPECT_EQ(peer.GetPushEnabled(), c.held) << c.push;
    }
}

TEST(OptionsAnswers, ChargeTheirOwnPriceOnceWhateverTheRequestClaims) {
    OptionsAnswers peer;
    // The balances stand in the order of the money record's keys, so 150 is the amount under 314.
    peer.SetBalances({150, 1200, 5, 0, 2, 9});
    peer.SetNicknamePrice(100);
    // The request claims a cost of 1 and a balance of 30, but the peer takes its own price from
    // its own balance: 150 - 100 = 50. The other five amounts come back as they were set.
    const Bytes answer = Ask(peer, Kind::kNickname, NicknameRequest(u"RACER2", 1));
    BodyWriter expected;
    expected.Put(kSuccess);
    PutProperties(expected, {});
    PutProperties(expected, {{314, 50}, {315, 1200}, {725, 5}, {321, 0}, {320, 2}, {730, 9}});
    PutTexts16(expected, {{403, u"RACER2"}});
    EXPECT_EQ(answer, expected.Take());
    EXPECT_EQ(peer.GetNickname(), "RACER2");
    // A claimed cost of 0 does not help: 50 is less than the price of 100, so the name is refused
    // and neither balance nor nickname changes.
    EXPECT_EQ(ResultOf(Ask(peer, Kind::kNickname, NicknameRequest(u"RACER3", 0))), 20002) << "50 left";
    EXPECT_EQ(peer.GetBalances()[0], 50);
    EXPECT_EQ(peer.GetNickname(), "RACER2");
}

TEST(OptionsAnswers, RefuseNamesOfTheWrongLengthOrAnothersAndBadLayouts) {
    OptionsAnswers peer;
    peer.SetBalances({1000});
    peer.AddTakenNickname("TAKEN");
    struct Case {
        Bytes body;
        int16_t result;
        const char* what;
    };
    // Length is counted in code points, not bytes: the last name is 27 bytes in UTF-8 but nine
    // code points, and is accepted, while ten ASCII letters are refused. The language request sent
    // as a nickname request has no text table, and that is the fault logged for it.
    const Case cases[] = {
        {NicknameRequest(u"A"), 23002, "one code point"},
        {NicknameRequest(u"ABCDEFGHIJ"), 23002, "ten code points"},
        {NicknameRequest(u"TAKEN"), 23003, "another's"},
        {NicknameRequest(u"AB", 1, {{5, 1}, {22400, 1}}), 20002, "header out of order"},
        {LanguageRequest(15301), 20002, "no text table"},
        {NicknameRequest(u"\uAC00\uAC01\uAC02\uAC03\uAC04\uAC05\uAC06\uAC07\uAC08"), kSuccess, "nine of three bytes"},
    };
    for (const Case& c : cases) {
        const Bytes answer = Ask(peer, Kind::kNickname, c.body);
        EXPECT_EQ(ResultOf(answer), c.result) << c.what;
        if (c.result != kSuccess) {
            // A refusal is the two-byte result and three zero counts of four bytes each, 14 bytes
            // in all.
            EXPECT_EQ(answer.size(), 2u + 3 * 4) << c.what << ": the three tables empty";
        }
    }
    // No price is set in this test, so the peer's default of 100 applies: 1000 - 100 = 900. The
    // five refusals cost nothing.
    EXPECT_EQ(peer.GetBalances()[0], 900) << "charged for the one name taken";
    const std::vector<OptionsAnswers::Request> requests = peer.GetRequests();
    // Refused requests are logged in the order sent, so the indexes below match the rows of the
    // cases.
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[3].fault, "header out of order");
    EXPECT_EQ(requests[4].fault, "no nickname text");
}

} // namespace options_answers_tests
} // namespace Orvex
