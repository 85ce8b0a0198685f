// Assets/clan/Tests/ClanInfoPopupTests.cpp
// The clan info pop-up as the content builder makes it, opened over the lobby in the main scene
// against the loopback peer: its card's lines, who sees Join, a join the peer takes, a refusal's
// text and the OK that gives input back, and the texts of the waits before joining again.
#include "Assets/clan/Tests/PopupOverLobby.h"
#include "Assets/clan/UIClanInfoPopup.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/lobby/Tests/BackKeyBehind.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/protocol/clan/clan_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Tests/UITouchScreen.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/MessagePrefabs.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using prop = brask::prop;

// Both the clan in the peer's list and the one PublicClan puts on the card carry this number, so a
// Join pressed on the card concerns a clan the peer has.
constexpr int32_t kClanNo = 31;

// Builds a clan with distinct values, so that a card line filled from the wrong property would
// show: 7 wins, 2 losses, 12 members. It starts out public; a test that needs a closed clan
// overwrites clan_public on the returned object before it opens the card.
std::shared_ptr<brask::protocol::clan_info> PublicClan(int32_t limitLevel) {
    auto clan = std::make_shared<brask::protocol::clan_info>();
    clan->SetPropTable(prop::clan_no, kClanNo);
    clan->SetPropTable(prop::clan_public, 1);
    clan->SetPropTable(prop::clan_limit_level, limitLevel);
    // Rank 0 is the case without a rank, which the card writes as "-" rather than "0".
    clan->SetPropTable(prop::clan_rank, 0);
    clan->SetPropTable(prop::clan_win, 7);
    clan->SetPropTable(prop::clan_lose, 2);
    clan->SetPropTable(prop::clan_member_count, 12);
    // The name begins with a colour code on purpose: a label that read markup would swallow it and
    // paint the rest, while the card has to show it letter by letter.
    clan->SetTextTable(prop::clan_name, u"[ff0000]Reds");
    return clan;
}

class ClanInfoPopupTest : public testing::Test {
protected:
    // The player and the peer's answers are set before Start, so the lobby comes up with them. The
    // pop-up helper is made last, once the lobby takes presses.
    void SetUp() override {
        // The tests give PublicClan a limit of 30, so a player of level 30 just meets it.
        m_Scene.Player().level = 30;
        m_Scene.Player().reviewed = true;
        // Without a clan at the peer a join can be taken; the refusal test replaces this with a
        // clan of its own.
        m_Scene.Peer().Clan().SetNoClan();
        m_Scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kClans,
                                      {{{{prop::clan_no, kClanNo}, {prop::clan_public, 1}}, 0, {{prop::clan_name, u"Reds"}}, {}, {}}});
        m_Scene.Start();
        // The lobby settled before a card opens over it; the player has answered the review prompt
        // already, so that the card is the pop-up in front.
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr && m_Scene.Screen()->enableClick; }));
        m_Popups = std::make_unique<PopupOverLobby>(m_Scene, &Orvex::AddClanInfoPopupPrefab, "ClanInfoPopup(Clone)");
    }
    // Lets go of the pop-up helper while the scene it was built on still stands.
    void TearDown() override { m_Popups.reset(); }
    // The pop-up added over the lobby with the clan, as the search screen opens it, and started.
    UIClanInfoPopup& Open(std::shared_ptr<brask::protocol::clan_info> clan) {
        // The first callback hands the clan to the new pop-up, the second is the condition waited
        // for: the card counts as open when it takes presses. The shared pointer is moved into its
        // box, so a caller that wants to keep the clan has to pass a copy.
        return m_Popups->Open<UIClanInfoPopup>(
            [&](UIClanInfoPopup& popup) { popup.clanInfo = NewNativeBoxAs<ClanInfoBox>(std::move(clan)); },
            [](const UIClanInfoPopup& popup) { return popup.enableClick; });
    }
    // A path without a label gives "(none)", so a missing line fails as a readable text mismatch
    // and not as a null access.
    static std::string Line(const UIClanInfoPopup& popup, const char* path) {
        UILabel* label = UITools::FindChildComponent<UILabel>(popup.goPanel, path);
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
    }
    static bool JoinShown(const UIClanInfoPopup& popup) {
        return UITools::FindChild(popup.goPanel, "Join").activeSelf();
    }
    // Looked up anew at each call and dereferenced without a check, so it may be used only while
    // the main scene with its Panel-Popup is up.
    PopupUIManager& Popup() const { return *m_Scene.Find("Panel-Popup").GetComponent<PopupUIManager>(); }

    LobbyScene m_Scene;
    std::unique_ptr<PopupOverLobby> m_Popups;
};

TEST_F(ClanInfoPopupTest, TheCardShowsTheClanWithItsNameAsWritten) {
    const ServedEnglishTexts english;
    // Short words for won and lost make the whole record line predictable, colour codes included.
    m_Scene.Texts({{"CLAN_WIN", "W"}, {"CLAN_LOST", "L"}});
    UIClanInfoPopup& popup = Open(PublicClan(30));
    EXPECT_TRUE(popup.goPanel.activeSelf());
    EXPECT_EQ(Line(popup, "ClanName"), "[ff0000]Reds");
    // With markup off the label leaves "[ff0000]" in view; the text alone would not prove that,
    // since it holds the code either way.
    EXPECT_FALSE(UITools::FindChildComponent<UILabel>(popup.goPanel, "ClanName")->markup);
    EXPECT_EQ(Line(popup, "Ranking/Value"), "-");
    // Numbers and words alternate in colour: 7 wins give a coloured 7 followed by a white W, then
    // 2 losses do the same with L.
    EXPECT_EQ(Line(popup, "Record/MatchCount"), "[ffbc00]7[-][ffffff]W[-] [ffbc00]2[-][ffffff]L[-]");
    EXPECT_EQ(Line(popup, "Public/Value"), english.Of("CLAN_OPENCLAN"));
    EXPECT_EQ(Line(popup, "Join/Label"), english.Of("CLAN_JOINING"));
    EXPECT_EQ(Line(popup, "LimitRank/Value/Label"), "30");
}

// The back key over the card closes it as its close does; the screen behind hears it only once the
// card is gone.
TEST_F(ClanInfoPopupTest, TheBackKeyClosesTheCardAndNotTheScreenBehind) {
    UIClanInfoPopup& popup = Open(PublicClan(30));
    // This handle turns false when the pop-up is destroyed. The reference from Open must not be
    // used after that, so the tests ask the handle whether the card is still there.
    const OrvexEngine::ScriptBehaviour shown(&popup);
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, m_Scene.Touch().GetInput()), 0);
    // The card does not vanish with the key press; these frames let its closing finish before the
    // second press is tried.
    m_Scene.RunFrames(kCloseFrames);
    ASSERT_FALSE(shown) << "the card stays";
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, m_Scene.Touch().GetInput()), 1);
}

TEST_F(ClanInfoPopupTest, JoinShowsForAPublicClanToAPlayerWithoutOneAtItsLowestLevel) {
    struct Case {
        int32_t level;
        bool hasClan;
        bool isPublic;
        bool shown;
    };
    // The first case meets all three conditions. Each of the others breaks just one: level 29 is
    // under the limit of 30, level 31 is enough but the player has a clan, and the last clan is
    // closed.
    const Case cases[] = {{30, false, true, true}, {29, false, true, false}, {31, true, true, false},
                          {30, false, false, false}};
    for (const Case& c : cases) {
        // Level and membership are written straight into the client's state, and before Open,
        // because the card settles whether Join shows while it opens.
        DataManager::GetStore()->playerLv(c.level);
        ClanManager::GetState()->mHasClan = c.hasClan;
        std::shared_ptr<brask::protocol::clan_info> clan = PublicClan(30);
        clan->SetPropTable(prop::clan_public, c.isPublic ? 1 : 0);
        UIClanInfoPopup& popup = Open(clan);
        EXPECT_EQ(JoinShown(popup), c.shown) << "level " << c.level << (c.hasClan ? " in a clan" : "")
                                             << (c.isPublic ? " public" : " closed");
        popup.Close();
        // One frame lets the closed card go before the next case opens its own.
        m_Scene.RunFrames(1);
    }
}

TEST_F(ClanInfoPopupTest, AJoinThePeerTakesClosesThePopup) {
    DataManager::GetStore()->playerLv(30);
    ClanManager::GetState()->mHasClan = false;
    UIClanInfoPopup& popup = Open(PublicClan(30));
    const OrvexEngine::ScriptBehaviour shown(&popup);
    ASSERT_TRUE(LobbyScene::Click(popup.goPanel, "Join"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !shown; })) << "the pop-up stays after the join";
    // SetUp left the player without a clan at the peer, so a value here shows that the join
    // arrived there and was not just closed away on the client.
    const std::optional<Orvex::ClanAnswers::Entry> clan = m_Scene.Peer().Clan().GetClan();
    ASSERT_TRUE(clan.has_value());
}

TEST_F(ClanInfoPopupTest, ARefusedJoinShowsItsTextAndOkGivesInputBack) {
    const ServedEnglishTexts english;
    DataManager::GetStore()->playerLv(30);
    // The client still believes the player has no clan, so Join is offered and the refusal can
    // come only from the peer.
    ClanManager::GetState()->mHasClan = false;
    // The peer knows the player joined another clan meanwhile.
    m_Scene.Peer().Clan().SetClan({{{prop::clan_no, 7}}, 0, {}, {}, {}});
    // Counted before the card opens, because the lobby may have handlers of its own on this
    // button; the card has to bring the count back to this, not to zero.
    const int32_t lobbyHandlers = PopupReading::Handlers(Popup().pushSinglePopupBtn);
    UIClanInfoPopup& popup = Open(PublicClan(30));
    const OrvexEngine::ScriptBehaviour shown(&popup);
    ASSERT_TRUE(LobbyScene::Click(popup.goPanel, "Join"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(Popup()); }));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), english.Of("CLAN_INVITEMESSAGE_JOINFAIL_DESC5"));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleTitle), english.Of("CLAN_JOIN_POPUP_DESC"));
    EXPECT_EQ(Popup().mCurPopupType, UIClanInfoPopup::kPopupError);
    // The card takes no presses while the refusal is in front, and gets them back only after OK.
    EXPECT_FALSE(popup.enableClick);
    ASSERT_TRUE(PopupReading::Probe(Popup()).PressButton<&PopupUIManager::ClickSingleBtn>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return popup.enableClick; }));
    EXPECT_TRUE(shown) << "a refusal from the search closes the card";
    EXPECT_EQ(PopupReading::Handlers(Popup().pushSinglePopupBtn), lobbyHandlers) << "the card still hears OK";
}

TEST_F(ClanInfoPopupTest, AWaitBeforeJoiningAgainReadsInWholeHoursOrMinutes) {
    // Bare templates leave the chosen unit and the number as all that varies in the result.
    m_Scene.Texts({{"HOUR", "{0} h"}, {"MIN", "{0} min"}, {"CLAN_INVITEMESSAGE_JOINFAIL_DESC3", "wait {0}"}});
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // Seconds are cut down to whole units: 7200 / 3600 is 2 hours, 3599 falls short of an hour and
    // holds 59 full minutes, 1500 / 60 is 25. Half a minute gives 0, and a negative wait reads as
    // 0 too, not as a negative number.
    const Case cases[] = {{7200, "wait 2 h"}, {3599, "wait 59 min"}, {1500, "wait 25 min"}, {30, "wait 0 min"},
                          {-5, "wait 0 min"}};
    for (const Case& c : cases)
        EXPECT_EQ(UIClanInfoPopup::JoinFailureText(23516, c.seconds), c.text) << c.seconds;
    // A code without a text of its own yields an empty string.
    EXPECT_EQ(UIClanInfoPopup::JoinFailureText(4242, 0), "");
}

} // namespace
} // namespace Game
