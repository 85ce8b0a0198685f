// Assets/league_cup/Tests/UILeagueTests.cpp: the league screen reached from the lobby's league
// button, against the loopback peer that holds the league's races and the summary.
#include "Assets/data/LeagueManager.h"
#include "Assets/data/RankData.h"
#include "Assets/league_cup/Tests/LeagueScene.h"
#include "Assets/league_cup/UILeagueScreen.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIWidget.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Standing = Orvex::LeagueAnswers::Standing;
using RaceRow = Orvex::LeagueAnswers::RaceRow;

constexpr int32_t kHour = 3600;
// Half an hour more than the whole hours asked, so that the seconds a test takes keep the hour.
constexpr int32_t HoursLeft(int32_t hours) { return hours * kHour + kHour / 2; }

// A group of six: the player fourth with a race time, one member without points.
LeagueScene::Summary GroupOfSix(int64_t player) {
    LeagueScene::Summary summary;
    summary.classNo = 2;
    summary.lastClassNo = 2;
    summary.closeInSeconds = HoursLeft(30);
    summary.standings = {{101, 90, 60000, 1, u"Ana", u"KR"},   {102, 80, 61000, 0, u"Ben", u"US"},
                         {103, 70, 62000, 0, u"[ff0000]Cy", u"JP"}, {player, 60, 63000, -1, u"Me", u"KR"},
                         {105, 50, 64000, 0, u"Eve", u"FR"},  {106, 0, 0, -1, u"Fay", u"DE"}};
    for (int16_t rank = 1; rank <= 6; ++rank)
        summary.rankRewards[rank] = {{314, 10 * rank}, {315, 100 * rank}};
    summary.dailyRankRewards = summary.rankRewards;
    return summary;
}

// A screen's prefab as the league asks for it: a panel of that name, which stands for the screen.
constexpr char kGarage[] = "DualGarage";
template <const char* Name>
Orvex::GameObject* AddStandIn(Orvex::DemoContent& prefabs) {
    Orvex::GameObject* root = prefabs.AddGameObject(Name);
    Orvex::ScriptBehaviour* panel = prefabs.AddScript(*root, kUIAssemblyName, "", "UIPanel");
    if (panel == nullptr)
        return nullptr;
    root->SetActive(true);
    panel->SetEnabled(true);
    return root;
}

class LeagueOpened : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Scene.ShowLobby());
        m_Scene.Seeded() = GroupOfSix(m_Scene.PlayerNo());
        Seed(m_Scene.Seeded());
        ASSERT_TRUE(m_Scene.PressLeague());
    }
    virtual void Seed(LeagueScene::Summary&) {}

    LeagueScene m_Scene;
};

TEST_F(LeagueOpened, StandingsShowRanksSuffixesAndADashWithoutPoints) {
    struct Case {
        int32_t rank;
        const char* text;
        const char* suffix;
    };
    for (const Case& c : {Case{1, "1", "ST"}, Case{2, "2", "ND"}, Case{3, "3", "RD"}, Case{5, "5", "TH"}}) {
        EXPECT_EQ(TextOf(m_Scene.Standing(c.rank, "Rank")), c.text) << c.rank;
        EXPECT_EQ(TextOf(m_Scene.Standing(c.rank, "RankSuffix")), c.suffix) << c.rank;
    }
    EXPECT_EQ(TextOf(m_Scene.Standing(6, "Rank")), "-");
    EXPECT_EQ(TextOf(m_Scene.Standing(6, "RankSuffix")), "") << "a member without points gets no suffix";
    EXPECT_EQ(TextOf(m_Scene.Standing(6, "Point")), "0");
    EXPECT_EQ(TextOf(m_Scene.Standing(4, "Nickname")), "Me");
    EXPECT_TRUE(ShownInHierarchy(m_Scene.Standing(4, "prefab_lgue_main_list_on")));
    EXPECT_FALSE(ShownInHierarchy(m_Scene.Standing(4, "prefab_lgue_main_list")));
    EXPECT_FALSE(ShownInHierarchy(m_Scene.Standing(3, "prefab_lgue_main_list_on")));
    const UILeague& league = *m_Scene.Screen();
    EXPECT_EQ(SpriteOf(UITools::FindChild(league.goLeagueRank, "Rank/RankNum")), "lgue_letset_4");
}

TEST_F(LeagueOpened, AnotherPlayersNicknameIsShownAsTextNotMarkup) {
    const UILabel* name = m_Scene.Standing(3, "Nickname").GetComponent<UILabel>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(TextOf(m_Scene.Standing(3, "Nickname")), "[ff0000]Cy");
    EXPECT_FALSE(name->markup);
}

TEST_F(LeagueOpened, RankRowsShowTheDailyRewardsBeforeTheLastDay) {
    EXPECT_EQ(TextOf(m_Scene.Standing(2, "RewardTrophy/Label")), "20");
    EXPECT_EQ(TextOf(m_Scene.Standing(2, "RewardCoin/Label")), "200");
    EXPECT_TRUE(ShownInHierarchy(m_Scene.Standing(2, "RewardCoin")));
    EXPECT_FALSE(ShownInHierarchy(m_Scene.Standing(2, "RewardClover")));
}

TEST_F(LeagueOpened, GoSetsTheLeagueRaceAndOpensTheCarSelectionOnce) {
    m_Scene.Lobby().AddScreenPrefab("prefabs/uidualgarage/dualgarage", &AddStandIn<kGarage>);
    GameManager::mRaceMode = GameManager::RACE_NONE;
    ASSERT_TRUE(m_Scene.Click("PanelLeft/GO"));
    EXPECT_FALSE(m_Scene.Screen()->enableClick) << "the gate closes before the garage loads";
    EXPECT_FALSE(m_Scene.Click("PanelLeft/GO") && m_Scene.Screen()->enableClick);
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return bool(m_Scene.Lobby().Find("DualGarage(Clone)")); }));
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_LEAGUE);
    EXPECT_FALSE(GameManager::isGarageMode);
}

} // namespace
} // namespace Game
