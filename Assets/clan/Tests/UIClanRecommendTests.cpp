// Assets/clan/Tests/UIClanRecommendTests.cpp
// The clan search as a player without a clan reaches it from the no-clan screen: the recommended
// clans with their pending requests, a search by name, an empty search and a failed one.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanRecommend.h"
#include "Assets/clan/UIClanRecommendScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/protocol/clan/clan_list_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/MessagePrefabs.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

namespace Found = UIClanRecommendScreen;
using Kind = Orvex::ClanAnswers::Kind;
using prop = brask::prop;

// joinRequest is 1 when the player's request to this clan is pending and 0 when not; the other
// values are the same for each clan.
Orvex::ClanAnswers::Entry FoundClan(int32_t clanNo, const char16_t* name, int32_t joinRequest) {
    return {{{prop::clan_no, clanNo}, {prop::clan_join_request, joinRequest}, {prop::clan_public, 1},
             {prop::clan_member_count, 8}, {prop::clan_grade, 0}},
            0,
            {{prop::clan_name, name}},
            {},
            {}};
}

class UIClanRecommendTest : public testing::Test {
protected:
    // The no-clan state and the list are set before the scene opens, since the recommendations are
    // asked for on the way in. Two of the three names contain "ALP", so a search for it must
    // narrow three rows to two.
    void SetUp() override {
        m_Scene.Lobby().Texts({{"ERROR_CODE", "Error {0}"}});
        m_Scene.Peer().Clan().SetNoClan();
        m_Scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kClans,
                                      {FoundClan(1, u"ALPHA", 1), FoundClan(2, u"BRAVO", 0), FoundClan(3, u"ALPINE", 0)});
        ASSERT_TRUE(m_Scene.Open(false));
        ASSERT_TRUE(m_Scene.CloseHelp());
        ClanScreenLayout* entry = m_Scene.Find<ClanScreenLayout>("NonClanner");
        ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(entry).gameObject(), "Panel/Button_search"));
        ASSERT_TRUE(m_Scene.WaitFor("ClanRecommend"));
    }
    // Needs "ClanRecommend" to be up, as SetUp leaves it: the found screen is dereferenced without
    // a check.
    UIClanRecommend& Screen() { return *m_Scene.Find<UIClanRecommend>("ClanRecommend"); }
    // Reads rows from "0" up to the first one without a name label, so it relies on the rows being
    // numbered without gaps. With no grid or no rows it returns an empty list.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int32_t row = 0;; ++row) {
            const UILabel* label = UITools::FindChildComponent<UILabel>(Row(row), Found::kName);
            if (label == nullptr)
                return names;
            names.push_back(Orvex::ManagedStringToUTF8(label->text));
        }
    }
    OrvexEngine::GameObject Row(int32_t index) {
        return Screen().trGrid ? UITools::FindChild(Screen().trGrid.gameObject(), std::to_string(index).c_str())
                               : OrvexEngine::GameObject();
    }
    // Names sent with each search request; empty for a request of the recommendations.
    std::vector<std::u16string> Searches() {
        std::vector<std::u16string> names;
        // Recommendations and searches go out as the same kind of request; only the name text
        // tells them apart. The first entry is the request made when the screen opened.
        for (const Orvex::ClanAnswers::Request& request : m_Scene.Peer().Clan().GetRequests())
            if (request.kind == Kind::kRecommendClan)
                names.push_back(request.texts.empty() ? u"" : request.texts.front().second);
        return names;
    }
    // Returns whether the click was made, not whether a request followed: an empty search returns
    // true as well and sends nothing.
    bool Search(const char* text) {
        Screen().inputClanName->set_value(Orvex::ManagedStringFromUTF8(text));
        return LobbyScene::Click(OrvexEngine::ScriptBehaviour(&Screen()).gameObject(), Found::kSearch);
    }
    // enableClick is off while a request or its fill runs. The wait ends at once if input is
    // already on, so the tests first wait for a sign that the new request went through.
    bool Filled() {
        return m_Scene.Lobby().RunUntil([&] { return Screen().enableClick; });
    }

    ClanScene m_Scene;
};

TEST_F(UIClanRecommendTest, RecommendedClansShowWhetherThePlayersRequestIsPending) {
    EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "BRAVO", "ALPINE"}));
    // Exactly one of the two marks is active in a row: the asked one for ALPHA, sent with 1, the
    // other for BRAVO, sent with 0.
    EXPECT_TRUE(UITools::FindChild(Row(0), Found::kAsked).activeSelf());
    EXPECT_FALSE(UITools::FindChild(Row(0), Found::kNotAsked).activeSelf());
    EXPECT_FALSE(UITools::FindChild(Row(1), Found::kAsked).activeSelf());
    EXPECT_TRUE(UITools::FindChild(Row(1), Found::kNotAsked).activeSelf());
}

TEST_F(UIClanRecommendTest, ASearchReplacesTheListAndAnEmptyOneSendsNothing) {
    ASSERT_TRUE(Search(""));
    // Input must still be on, since with no request on its way no answer would come to turn it
    // back on.
    EXPECT_TRUE(Screen().enableClick);
    EXPECT_EQ(Searches().size(), 1u) << "an empty search asks nothing";
    ASSERT_TRUE(Search("ALP"));
    // From the answer's arrival until its rows stand, input stays off: a second search would start
    // a second fill beside the first.
    bool reopened = false;
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] {
        const ClanState* clan = ClanManager::GetState();
        // Two clans in the held list mean the "ALP" answer is in, as the recommendations had
        // three. From then until two rows stand, the fill is under way.
        const bool answered = clan->mClanList != nullptr && clan->mClanList->GetClanList().size() == 2;
        // Kept across frames: one frame with input on in the middle of the fill is enough to fail
        // the test, even if it goes off again.
        reopened = reopened || (answered && Names().size() != 2 && Screen().enableClick);
        return answered && Names().size() == 2;
    }));
    EXPECT_FALSE(reopened) << "input came back during the fill";
    ASSERT_TRUE(Filled());
    // Just the opening request and the real search, so the empty search left no trace, not even a
    // late one.
    EXPECT_EQ(Searches(), (std::vector<std::u16string>{u"", u"ALP"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "ALPINE"}));
}

// A detail whose card does not load, or whose row the list no longer holds after a shorter list
// came from the peer, opens nothing and gives the screen its presses back; a held row's opens.
TEST_F(UIClanRecommendTest, ADetailPastAShrunkListOrWithoutItsCardOpensNothingAndGivesInputBack) {
    // Hands the row's detail button to OnClanInfo, which has to work out the clan from the row.
    const auto press = [&](int32_t row) {
        return m_Scene.OpensClanInfo(Screen(), [&] { Screen().OnClanInfo(UITools::FindChild(Row(row), Found::kDetail)); });
    };
    EXPECT_FALSE(press(0)) << "the card's prefab is not there yet";
    m_Scene.Lobby().AddScreenPrefab("prefabs/uiclan/claninfopopup", &Orvex::AddClanInfoPopupPrefab);
    m_Scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kClans, {FoundClan(2, u"BRAVO", 0)});
    bool listed = false;
    // Asked past the screen, so only the held list changes: it now has BRAVO alone, while three
    // rows still stand. Row 2 lies past its end and row 0 is still covered.
    ClanManager::GetState()->RequestPlayerRecommendClan([&](int32_t result) { listed = result == 1; }, nullptr);
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return listed; }));
    EXPECT_FALSE(press(2)) << "a card opened for a row the list no longer holds";
    EXPECT_TRUE(press(0)) << "the held row's card";
}

TEST_F(UIClanRecommendTest, AFailedSearchIsFollowedByTheRecommendationsOnOk) {
    // Set once SetUp is through, so the refusal falls on the search and not on the opening
    // recommendations.
    m_Scene.Peer().Clan().FailNext(Kind::kRecommendClan, 9999);
    ASSERT_TRUE(Search("ALP"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.PopupShown(); }));
    EXPECT_EQ(m_Scene.PopupText(), "Error 9999");
    EXPECT_EQ(Names().size(), 3u) << "the list stays as it was";
    ASSERT_TRUE(m_Scene.PressPopupOk());
    // The three requests are the opening one, the refused search and the one OK sends.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return Searches().size() == 3; }));
    EXPECT_EQ(Searches().back(), u"") << "OK asks for the recommendations, not the search";
    ASSERT_TRUE(Filled());
    EXPECT_EQ(Names().size(), 3u);
}

} // namespace
} // namespace Game
