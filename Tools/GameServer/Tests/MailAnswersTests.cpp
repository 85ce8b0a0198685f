// Tools/GameServer/Tests/MailAnswersTests.cpp
#include "Tools/GameServer/MailAnswers.h"

#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/StandalonePeer.h"
#include "Tools/GameServer/Tests/PeerClient.h"

#include <gtest/gtest.h>

#include <limits>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace mail_answers_tests {

using Bytes = std::vector<uint8_t>;

// Builds mail requests by hand, passes them to the mailbox answers either directly or over a
// loopback link, and decodes what comes back. Request writes the two property tables the requests
// here carry, and ListedMessages walks a whole mailbox answer, so the listing tests compare
// decoded messages rather than raw bytes. The invitation test also checks that the mail side and
// the clan side share message numbers, because a reply given to one has to change the other.
PeerProperties NoMoney() { return {{314, 0}, {315, 0}, {725, 0}, {321, 0}, {320, 0}, {730, 0}}; }

// The header table comes first and the money table second. The money claimed is zero under every
// key, so a balance in an answer cannot come from the request.
Bytes Request(const PeerProperties& header) {
    BodyWriter writer;
    PutProperties(writer, header);
    PutProperties(writer, NoMoney());
    return writer.Take();
}

struct Listed {
    int32_t messageNo = 0;
    PeerProperties properties;
    // The title's UTF-16 units as ASCII.
    std::string title;
    bool operator==(const Listed&) const = default;
};

// The box answer's messages: each number with its listed properties and title.
std::vector<Listed> ListedMessages(const Bytes& answer) {
    BodyReader reader(answer);
    int16_t result = 0;
    PeerProperties answerInfo;
    uint32_t count = 0;
    // The reads are chained in wire order. If one fails, the later ones are skipped and count
    // stays 0, so the loop below does not run on garbage.
    EXPECT_TRUE(reader.Read(result) && ReadProperties(reader, answerInfo) && reader.Read(count));
    EXPECT_EQ(result, kSuccess);
    std::vector<Listed> messages;
    for (uint32_t at = 0; at < count; ++at) {
        Listed listed;
        uint32_t texts = 0;
        EXPECT_TRUE(reader.Read(listed.messageNo) && ReadProperties(reader, listed.properties) && reader.Read(texts));
        // Each text is an int16 key, a uint32 count of UTF-16 units and then the units themselves,
        // with no terminator.
        for (uint32_t text = 0; text < texts; ++text) {
            int16_t key = 0;
            uint32_t units = 0;
            EXPECT_TRUE(reader.Read(key) && reader.Read(units));
            for (uint32_t unit = 0; unit < units; ++unit) {
                uint16_t value = 0;
                EXPECT_TRUE(reader.Read(value));
                // Units of other texts are still read, which keeps the reader aligned with the
                // next text. Message 1 in the first test carries both 576 "hello" and 574 "text",
                // and only "hello" is gathered.
                if (key == 576)
                    listed.title.push_back(static_cast<char>(value));
            }
        }
        messages.push_back(listed);
    }
    // Bytes left over here would mean the layout read above is not the one that was written.
    EXPECT_TRUE(reader.AtEnd());
    return messages;
}

TEST(MailAnswers, BoxListsEachMessagesCategoryThenItsKindAndLifetime) {
    MailAnswers mail;
    // Message 3 is set before message 1, yet 1 is expected first: the listing follows the numbers,
    // not the order of the calls. The category becomes property 575, and the last group, 572 and
    // 379 here, follows it in the same table.
    mail.SetMessage(3, {5, {{576, u"swap"}}, {}, {}, {}, {{572, 27}, {379, 60}}});
    mail.SetMessage(1, {2, {{576, u"hello"}, {574, u"text"}}, {}, {}, {}, {}});
    const Bytes answer = *mail.AnswerBody(MailAnswers::RequestId(MailAnswers::Kind::kMessageBox), Request({{5, 1}}));
    const std::vector<Listed> expected = {{1, {{575, 2}}, "hello"}, {3, {{575, 5}, {572, 27}, {379, 60}}, "swap"}};
    EXPECT_EQ(ListedMessages(answer), expected);
}

// A seed may hold rewards at the fields' limits: reading them saturates the balance and the counts
// there rather than wrapping.
TEST(MailAnswers, RewardsAtTheirLimitsSaturate) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    MailAnswers mail;
    // Each message alone brings the sum to 2147483647. Adding the second would wrap a 32-bit sum
    // to -2, so the expected value tells saturation from wrapping.
    mail.SetMessage(1, {3, {{576, u"a"}}, {{315, kMost}}, {{1101, kMost}}, {{730, kMost}}, {}});
    mail.SetMessage(2, {3, {{576, u"b"}}, {{315, kMost}}, {{1101, kMost}}, {{730, kMost}}, {}});
    const Bytes answer = *mail.AnswerBody(MailAnswers::RequestId(MailAnswers::Kind::kReadAll), Request({{5, 1}}));
    BodyReader reader(answer);
    int16_t result = 0;
    PeerProperties answerInfo, money;
    // The answer header has to be read before the money table, since both are property tables and
    // only their position tells them apart.
    ASSERT_TRUE(reader.Read(result) && ReadProperties(reader, answerInfo) && ReadProperties(reader, money));
    EXPECT_EQ(result, kSuccess);
    EXPECT_EQ(ValueOf(money, 315), kMost);
}

// Over the link: the clan side's reply takes the invitation, and the mailbox no longer lists it.
TEST(MailAnswers, AnsweredInvitationsLeaveTheMailbox) {
    const PeerFrame::Key key = {1, 2, 3, 4, 5, 6, 7, 8};
    GameServer server;
    LobbyListener lobby(server, key, [](uint32_t, uint32_t) { return true; });
    lobby.ShareBalances({0, 0});
    // 7 and 8 are both invitations while 9 is of another category, so the final check shows that
    // only the invitation replied to goes, not every invitation.
    lobby.Mail().SetMessage(7, {MailAnswers::kClanInvitation, {{576, u"Racers"}}, {}, {}, {}, {}});
    lobby.Mail().SetMessage(8, {MailAnswers::kClanInvitation, {{576, u"Drifters"}}, {}, {}, {}, {}});
    lobby.Mail().SetMessage(9, {2, {{576, u"hello"}}, {}, {}, {}, {}});
    // The clan side is given the same numbers as the messages. That number is what links a reply
    // there to the message here.
    lobby.Clan().SetInvitation(7, 1);
    lobby.Clan().SetInvitation(8, 1);
    PeerClient client(lobby.GetPort(), key);
    const std::optional<Bytes> refusal = client.Exchange(ClanAnswers::RequestId(ClanAnswers::Kind::kClanInviteReply),
                                                         Request({{571, 7}, {580, 1}, {5, 1}}));
    ASSERT_TRUE(refusal.has_value());
    // The body opens with the int16 result, low byte first. The assertion above guards the
    // dereference in case the link closed without an answer.
    EXPECT_EQ(static_cast<int16_t>((*refusal)[0] | (*refusal)[1] << 8), kSuccess);
    EXPECT_EQ(lobby.Mail().GetMessageNumbers(), (std::vector<int32_t>{8, 9}));
}

// Titled where the mailbox reads its titles, so that a player sees what each message is.
TEST(MailAnswers, StandalonePeerHoldsTitledMailOfEveryKindWithALiveInvitation) {
    GameServer server;
    LobbyListener lobby(server, {1, 2, 3, 4, 5, 6, 7, 8}, [](uint32_t, uint32_t) { return true; });
    SetUpStandalone(lobby);
    std::vector<std::string> titles;
    // ListedMessages returns its own vector, so the loop does not depend on the temporary answer
    // it was decoded from.
    for (const Listed& listed : ListedMessages(
             *lobby.Mail().AnswerBody(MailAnswers::RequestId(MailAnswers::Kind::kMessageBox), Request({{5, 1}}))))
        titles.push_back(std::to_string(listed.messageNo) + " " + listed.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"1 Welcome bonus", "2 Exchange ticket", "3 Notice", "4 NIGHT DRIFT"}));
    // The one invitation on the clan side has to match a message in the box, or a reply to that
    // message would find nothing to answer.
    EXPECT_EQ(lobby.Clan().GetInvitationNumbers(), std::vector<int32_t>{MailAnswers::kDefaultInvitation});
}

} // namespace mail_answers_tests
} // namespace Orvex
