// Tools/GameServer/Tests/MailAnswersTests.cpp
#include "Tools/GameServer/MailAnswers.h"

#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/StandalonePeer.h"
#include "Tools/GameServer/Tests/PeerClient.h"

#include <gtest/gtest.h>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace mail_answers_tests {

using Bytes = std::vector<uint8_t>;

PeerProperties NoMoney() { return {{314, 0}, {315, 0}, {725, 0}, {321, 0}, {320, 0}, {730, 0}}; }

Bytes Request(const PeerProperties& header) {
    BodyWriter writer;
    PutProperties(writer, header);
    PutProperties(writer, NoMoney());
    return writer.Take();
}

// The box answer's messages: each number with its listed properties.
std::vector<std::pair<int32_t, PeerProperties>> ListedMessages(const Bytes& answer) {
    BodyReader reader(answer);
    int16_t result = 0;
    PeerProperties answerInfo;
    uint32_t count = 0;
    EXPECT_TRUE(reader.Read(result) && ReadProperties(reader, answerInfo) && reader.Read(count));
    EXPECT_EQ(result, kSuccess);
    std::vector<std::pair<int32_t, PeerProperties>> messages;
    for (uint32_t at = 0; at < count; ++at) {
        int32_t messageNo = 0;
        PeerProperties properties;
        uint32_t texts = 0;
        EXPECT_TRUE(reader.Read(messageNo) && ReadProperties(reader, properties) && reader.Read(texts));
        for (uint32_t text = 0; text < texts; ++text) {
            int16_t key = 0;
            uint32_t units = 0;
            EXPECT_TRUE(reader.Read(key) && reader.Read(units));
            for (uint32_t unit = 0; unit < units; ++unit) {
                uint16_t value = 0;
                EXPECT_TRUE(reader.Read(value));
            }
        }
        messages.emplace_back(messageNo, properties);
    }
    EXPECT_TRUE(reader.AtEnd());
    return messages;
}

TEST(MailAnswers, BoxListsEachMessagesCategoryThenItsKindAndLifetime) {
    MailAnswers mail;
    mail.SetMessage(3, {5, {{576, u"swap"}}, {}, {}, {}, {{572, 27}, {379, 60}}});
    mail.SetMessage(1, {2, {{576, u"hello"}, {574, u"text"}}, {}, {}, {}, {}});
    const Bytes answer = *mail.AnswerBody(MailAnswers::RequestId(MailAnswers::Kind::kMessageBox), Request({{5, 1}}));
    const std::vector<std::pair<int32_t, PeerProperties>> expected = {{1, {{575, 2}}},
                                                                      {3, {{575, 5}, {572, 27}, {379, 60}}}};
    EXPECT_EQ(ListedMessages(answer), expected);
}

// Over the link: the clan side's reply takes the invitation, and the mailbox no longer lists it.
TEST(MailAnswers, AnsweredInvitationsLeaveTheMailbox) {
    const PeerFrame::Key key = {1, 2, 3, 4, 5, 6, 7, 8};
    GameServer server;
    LobbyListener lobby(server, key, [](uint32_t, uint32_t) { return true; });
    lobby.ShareBalances({0, 0});
    lobby.Mail().SetMessage(7, {MailAnswers::kClanInvitation, {{576, u"Racers"}}, {}, {}, {}, {}});
    lobby.Mail().SetMessage(8, {MailAnswers::kClanInvitation, {{576, u"Drifters"}}, {}, {}, {}, {}});
    lobby.Mail().SetMessage(9, {2, {{576, u"hello"}}, {}, {}, {}, {}});
    lobby.Clan().SetInvitation(7, 1);
    lobby.Clan().SetInvitation(8, 1);
    PeerClient client(lobby.GetPort(), key);
    const std::optional<Bytes> refusal = client.Exchange(ClanAnswers::RequestId(ClanAnswers::Kind::kClanInviteReply),
                                                         Request({{571, 7}, {580, 1}, {5, 1}}));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(static_cast<int16_t>((*refusal)[0] | (*refusal)[1] << 8), kSuccess);
    EXPECT_EQ(lobby.Mail().GetMessageNumbers(), (std::vector<int32_t>{8, 9}));
}

TEST(MailAnswers, StandalonePeerHoldsMailOfEveryKindWithALiveInvitation) {
    GameServer server;
    LobbyListener lobby(server, {1, 2, 3, 4, 5, 6, 7, 8}, [](uint32_t, uint32_t) { return true; });
    SetUpStandalone(lobby);
    EXPECT_EQ(lobby.Mail().GetMessageNumbers(), (std::vector<int32_t>{1, 2, 3, MailAnswers::kDefaultInvitation}));
    EXPECT_EQ(lobby.Clan().GetInvitationNumbers(), std::vector<int32_t>{MailAnswers::kDefaultInvitation});
}

} // namespace mail_answers_tests
} // namespace Orvex
