// MirvenHub/MVAuth/Tests/MVAuthInvitationsTests.cpp
// Store links and invitations through the composer stand-in, hub-sent messages and opened URLs.
#include "MirvenHub/AddressBook/MVPhoneBookManager.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/MVAuth/Tests/HubOutcome.h"
#include "MirvenHub/analytics/MVFunnelReferrer.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

namespace Mirven {
namespace {

testing::Environment* const g_InvitationEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

constexpr const char* kLinkPath = "/account/idp/v1/reward/url/invitation";

class MVAuthInvitationsTest : public HubClientFixture {
protected:
    void SetUp() override {
        HubClientFixture::SetUp();
        Orvex::MessageComposeViewController::SetCanSendText(true);
        MVAuth& auth = Create();
        LoginOutcome outcome;
        SignIn(outcome);
        ASSERT_EQ(outcome.error, nullptr);
        m_Api = auth.apiDomain() == m_Second.GetURL("") ? &m_Second : &m_Hub;
        m_Api->SetInvitationText("Race with me!");
    }
    void TearDown() override {
        Orvex::MessageComposeViewController::SetCanSendText(false);
        HubClientFixture::TearDown();
    }
    bool Answered(const HubOutcome& outcome) {
        return TurnUntil([&] { return outcome.calls > 0; });
    }
    std::vector<std::string> Targets(const std::string& path) const {
        std::vector<std::string> targets;
        for (const Orvex::AssetHostRequest& request : m_Api->GetRequests()) {
            if (request.target.substr(0, request.target.find('?')) == path)
                targets.push_back(request.target);
        }
        return targets;
    }
    std::vector<std::string> Recipients() const {
        std::vector<std::string> recipients;
        for (const Orvex::HubCommunity::Message& message : m_Api->Community().Messages())
            recipients.push_back(message.recipient + ":" + message.text);
        std::sort(recipients.begin(), recipients.end());
        return recipients;
    }
    std::string Link() const { return m_Api->GetURL("/store/pipkar"); }

    Orvex::ManualRefreshClock m_Clock;
    Orvex::Application m_App{m_Loop, m_Clock};
    Orvex::HubServer* m_Api = nullptr;
};

TEST_F(MVAuthInvitationsTest, AnSmsInvitationHoldsTheComposerAndRefusesASecondOperation) {
    HubOutcome empty;
    m_Auth->inviteBySmsWithPhoneNumber(std::string("01023456789"), std::string(""),
                                       [&empty](const auto& code, MirvenError::Ptr e) { empty.Set(Json(code.value_or("")), e); });
    EXPECT_EQ(empty.Code(), 902);
    // No link is asked; the sign-in's own late requests may still arrive, so others are not counted.
    EXPECT_TRUE(Targets(kLinkPath).empty());

    HubOutcome invited;
    m_Auth->inviteBySmsWithPhoneNumber(std::string("01023456789"), std::string("Join"),
                                       [&invited](const auto& code, MirvenError::Ptr e) { invited.Set(Json(code.value_or("")), e); });
    ASSERT_TRUE(TurnUntil([&] { return m_Auth->shownComposer() != nullptr; }));
    Orvex::MessageComposeViewController& composer = *m_Auth->shownComposer();
    const std::string code = m_Api->Social().RecommendCodeOf(m_Auth->getUserId().value_or(""));
    EXPECT_EQ(composer.GetBody(), "Join " + Link() + " \nrecommendCode:" + code);
    EXPECT_EQ(composer.GetRecipients(), std::vector<std::string>{"01023456789"});
    HubOutcome second;
    m_Auth->sendSmsWithPhoneNumber("01023456789", std::string("hi"), second.Error());
    EXPECT_EQ(second.Code(), 3);
    EXPECT_EQ(invited.calls, 0);
    composer.Finish(Orvex::MessageComposeViewController::Result::Sent);
    ASSERT_EQ(invited.calls, 1);
    EXPECT_EQ(invited.error, nullptr);
    EXPECT_EQ(invited.Value(), code);
    EXPECT_TRUE(FindStatistic(m_Hub, "invite", std::string("sms")));

    HubOutcome cancelled;
    m_Auth->sendSmsWithPhoneNumber("01023456789", std::string("hi"), cancelled.Error());
    m_Auth->shownComposer()->Finish(Orvex::MessageComposeViewController::Result::Cancelled);
    EXPECT_EQ(cancelled.Code(), 202);
}

TEST_F(MVAuthInvitationsTest, TwoValidOfThreeAddressesSendTwoMessagesAndCompleteOnce) {
    int calls = 0;
    MirvenError::Ptr error;
    m_Auth->inviteByIMessageWithHandler(std::string("a@example.org,not-an-address,b@example.org"), std::string("Hi"),
                                        [&](MirvenError::Ptr e) { error = e, ++calls; });
    ASSERT_TRUE(TurnUntil([&] { return calls > 0; }));
    m_Loop.RunUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(Recipients(), (std::vector<std::string>{"a@example.org:Hi", "b@example.org:Hi"}));
}

// Without a text the hub's invitation goes to each address, and the caller hears once.
TEST_F(MVAuthInvitationsTest, AddressesWithoutATextGetTheHubsTextFetchedOnce) {
    int calls = 0;
    m_Auth->inviteByIMessageWithHandler(std::string("a@example.org,b@example.org"), std::nullopt,
                                        [&](MirvenError::Ptr) { ++calls; });
    ASSERT_TRUE(TurnUntil([&] { return calls > 0; }));
    m_Loop.RunUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Targets(kLinkPath).size(), 1u);
    const std::string text = "Race with me!\n" + Link() + "?referrer=utm_source=mh_imessage&utm_campaign=recommend_code";
    EXPECT_EQ(Recipients(), (std::vector<std::string>{"a@example.org:" + text, "b@example.org:" + text}));
    HubOutcome refused;
    m_Auth->inviteByIMessageWithHandler(std::string("nobody@"), std::string("Hi"), refused.Error());
    EXPECT_EQ(refused.Code(), 907);
}

TEST_F(MVAuthInvitationsTest, AMembersNumberLeavesThePhoneBookAndAnSnsLinkKeepsTheRefusal) {
    const std::string hash = MVDeviceUtils::getMD5Hash("01099998888");
    m_Api->Social().SetPhoneHash("someone", hash);
    MVPhoneBookManager& phoneBook = MVPhoneBookManager::currentPhoneBook();
    phoneBook.setPhoneBookData(Json{{hash, "Bo"}, {"other", "Al"}});
    phoneBook.setHashPhoneNumberArray(Json::array({hash, "other"}));
    HubOutcome member;
    m_Auth->storeLinkUrlForSMSWithHandler("01099998888", member.Result());
    ASSERT_TRUE(Answered(member));
    EXPECT_EQ(member.Code(), Orvex::HubServer::kInviteeIsMember);
    EXPECT_EQ(phoneBook.getPhoneBookData(), (Json{{"other", "Al"}}));
    EXPECT_EQ(phoneBook.getHashPhoneNumberArray(), Json::array({"other"}));

    m_Api->OverrideAnswer(kLinkPath, Json{{"error", 5101}, {"result", "member"}});
    HubOutcome sns;
    m_Auth->storeLinkUrlForSNSWithHandler(9, sns.Result());
    ASSERT_TRUE(Answered(sns));
    EXPECT_EQ(sns.Code(), 5101);
    EXPECT_EQ(Targets(kLinkPath).back(), std::string(kLinkPath) +
                                             "?code=true&referrer=utm_source%3Dnone%26utm_campaign%3Drecommend_code");
}

// A campaign source cannot add parameters of its own to the link's query.
TEST_F(MVAuthInvitationsTest, TheReferrersSourceIsEscapedAndAnEmptyOneIsThePlainLink) {
    const MVFunnelReferrer referrer{std::string("ads&referrer=evil"), std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt};
    HubOutcome link;
    m_Auth->storeLinkUrlWithCompletionHandler(std::string("RC"), &referrer, link.Result());
    ASSERT_TRUE(Answered(link));
    EXPECT_EQ(Targets(kLinkPath).back(), std::string(kLinkPath) + "?code=true&referrer=ads%26referrer%3Devil");
    EXPECT_EQ(link.Value()["down_url"], Link() + "?referrer=ads&referrer=evil");
    const MVFunnelReferrer empty{std::string(""), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    HubOutcome plain;
    m_Auth->storeLinkUrlWithCompletionHandler(std::string("RC"), &empty, plain.Result());
    ASSERT_TRUE(Answered(plain));
    EXPECT_EQ(Targets(kLinkPath).back(), std::string(kLinkPath) + "?code=true");
    const Json body = Json::parse(m_Api->GetRequests().back().body);
    EXPECT_EQ(body["recommend_code"], "RC");
    EXPECT_TRUE(body.contains("market"));
}

TEST_F(MVAuthInvitationsTest, ChannelsOpenTheirUrlsWithTheirOwnEscaping) {
    m_Auth->inviteByWhatsapp(std::string("a b&c"), nullptr);
    EXPECT_TRUE(m_App.GetOpenedURLs().empty());
    EXPECT_FALSE(m_Auth->canOpenWhatsapp());
    m_App.SetOpenableSchemes({"whatsapp"});
    EXPECT_TRUE(m_Auth->canOpenWhatsapp());
    EXPECT_FALSE(m_Auth->canOpenLine());
    m_Auth->inviteByWhatsapp(std::string("a b&c"), nullptr);
    m_Auth->inviteByLine(std::string("a/b c?&"), nullptr);
    m_Auth->sendEmail(std::string("p@example.org"), std::string("Hi there"), std::string("x=1&y"), nullptr);
    m_Auth->inviteByWhatsapp(std::nullopt, nullptr);
    ASSERT_TRUE(TurnUntil([&] { return m_App.GetOpenedURLs().size() == 4; }));
    const std::vector<std::string>& opened = m_App.GetOpenedURLs();
    EXPECT_EQ(opened[0], "whatsapp://send?text=a%20b%26c");
    EXPECT_EQ(opened[1], "line://msg/text/a/b%20c?&");
    EXPECT_EQ(opened[2], "mailto:p@example.org?subject=Hi%20there&body=x%3D1%26y");
    EXPECT_TRUE(opened[3].starts_with("whatsapp://send?text=Race%20with%20me%21%0D")) << opened[3];
}

} // namespace
} // namespace Mirven
