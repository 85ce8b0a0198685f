// Assets/hub/Tests/MirvenHubBridgeInvitationsTests.cpp
// Store links against the hub service on loopback, told apart by their "target", the social
// channel names, and Kakao links and invitations over the client's stand-in.
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/Tests/HubBridgeScene.h"
#include "Platform/SocialClients/KakaoLinkSession.h"

namespace Game {
namespace {

using Json = nlohmann::ordered_json;
using Orvex::KakaoLinkSender;
using Orvex::KakaoLinkSession;

class HubBridgeInvitations : public HubBridgeScene {
protected:
    void SetUp() override {
        HubBridgeScene::SetUp();
        KakaoLinkSession::Reset();
        Initialize();
        SignIn();
    }
    void TearDown() override {
        KakaoLinkSession::Reset();
        HubBridgeScene::TearDown();
    }
};

TEST_F(HubBridgeInvitations, StoreLinksCarryTheirTargetAndUnknownChannelsAreRefused) {
    _mv_storeLinkUrlForSNS("wechat");
    ASSERT_TRUE(FramesUntil([&] { return Count("onStoreLinkUrl") + Count("onFailedToStoreLinkUrl") == 1; }));
    ASSERT_EQ(Count("onStoreLinkUrl"), 1u) << Answers().back().text;
    const Json wechat = Parsed("onStoreLinkUrl");
    EXPECT_EQ(wechat["statusCode"], 1000);
    EXPECT_EQ(wechat["result"]["target"], "wechat");

    _mv_storeLinkUrlEx("", "campaign", "medium", "term", "content", "name");
    ASSERT_TRUE(FramesUntil([&] { return Count("onStoreLinkUrl") == 2; }));
    EXPECT_EQ(Parsed("onStoreLinkUrl")["result"]["result"]["target"], "unknown");

    const size_t sent = Api().GetRequests().size();
    for (const char* name : {"Kakao", "sms"}) {
        const size_t before = Count("onFailedToStoreLinkUrl");
        _mv_storeLinkUrlForSNS(name);
        ASSERT_TRUE(FramesUntil([&] { return Count("onFailedToStoreLinkUrl") > before; })) << name;
        EXPECT_EQ(Parsed("onFailedToStoreLinkUrl"), (Json{{"result", "parameter invalid"}, {"statusCode", 902}})) << name;
    }
    EXPECT_EQ(Api().GetRequests().size(), sent);
}

TEST_F(HubBridgeInvitations, KakaoLinksTakeTheirSizesAndAnEmptyOneReportsItsFailure) {
    _mv_sendKakaoLink(R"({"imageUrl":"https://example.com/car.png","imageWidth":40,"labelText":"Race"})");
    _mv_sendKakaoLink(R"({"imageUrl":"https://example.com/car.png"})");
    std::vector<KakaoLinkSender::Link> links = KakaoLinkSender::SentLinks();
    ASSERT_EQ(links.size(), 2u);
    ASSERT_TRUE(links[0].image);
    EXPECT_EQ(links[0].image->width, 80);
    EXPECT_EQ(links[0].image->height, 80);
    EXPECT_EQ(links[0].label, "Race");
    EXPECT_EQ(links[0].buttonText, std::nullopt);
    EXPECT_EQ(links[1].image->width, 135);
    EXPECT_EQ(links[1].image->height, 80);

    KakaoLinkSender::ScriptFailure(Orvex::KakaoError{-1, "kakao failed"});
    _mv_sendKakaoLink(R"({"labelText":"quiet"})");
    _mv_sendKakaoLink("");
    ASSERT_TRUE(FramesUntil("onFailedToSendInvitationMessage"));
    EXPECT_EQ(Count("onFailedToSendInvitationMessage"), 1u);
    EXPECT_EQ(Parsed("onFailedToSendInvitationMessage"), (Json{{"result", "kakao failed"}, {"statusCode", -1}}));
    EXPECT_FALSE(KakaoLinkSender::SentLinks().back().label);
}

TEST_F(HubBridgeInvitations, AKakaoInvitationWithAMessageOpensOneLabelAndSaysNothing) {
    _mv_InviteByKakao("Race me", "https://ignored");
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_TRUE(KakaoLinkSession::OpenedAppLinks().empty());
    KakaoLinkSession::SetKakaoTalkInstalled(true);
    EXPECT_EQ(_mv_isAvailableKakao(), 1);
    _mv_InviteByKakao("Race me", "https://ignored");
    ASSERT_TRUE(FramesUntil([] { return !KakaoLinkSession::OpenedAppLinks().empty(); }));
    EXPECT_EQ(KakaoLinkSession::OpenedAppLinks(), (std::vector<std::vector<std::string>>{{"Race me"}}));
    EXPECT_TRUE(KakaoLinkSender::SentLinks().empty());
}

} // namespace
} // namespace Game
