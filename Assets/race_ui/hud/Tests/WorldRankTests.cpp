// The world rank pop-up on widgets built in code: the best three and the rows around the player
// read from the stage manager's tables, the player's own rows highlighted, the failed request's
// pop-up, and the detail panel's two lists through the rankings' door.
#include "Assets/data/StageManager.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/league/player_world_rank_info.h"
#include "Assets/protocol/league/player_world_rank_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/hud/Tests/HudTestScene.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/race_ui/results/WorldRank.h"
#include "Assets/race_ui/results/WorldRankingScrollList.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using brask::prop;
using brask::protocol::player_world_rank_info;
using brask::protocol::player_world_rank_table_info;

constexpr int32_t kPlayer = 77;

// Ranks as given; the player's number on the rank of `own`, another player's on the rest.
std::shared_ptr<player_world_rank_table_info> Table(int32_t playerRank, std::initializer_list<int32_t> ranks,
                                                    int32_t own) {
    auto table = player_world_rank_table_info::New();
    table->SetPlayerRank(playerRank);
    for (int32_t rank : ranks) {
        auto entry = player_world_rank_info::New();
        entry->SetPropTable(prop::player_no_low, rank == own ? kPlayer : 1000 + rank);
        entry->SetPropTable(prop::world_rank, rank);
        entry->SetPropTable(prop::race_time, 60000 + rank);
        entry->SetTextTable(prop::nickname, rank == own ? u"[ff0000]me" : u"racer");
        table->SetRankTable(rank, entry);
    }
    return table;
}

class WorldRankTest : public testing::Test {
protected:
    WorldRankTest() {
        AuthConnector::playerID = kPlayer;
        Orvex::InstallModuleInterface<WorldRankingScrollList>(&m_Lists);
        m_Popup = m_Scene.AddPopup();
        const OrvexEngine::GameObject root = m_Scene.Add("WorldRank");
        m_Rank = root.AddComponent<WorldRank>();
        for (const char* block : {"topRanker", "localRanker"})
            for (const char* row : {"1", "2", "3"}) {
                const OrvexEngine::GameObject at = m_Scene.Add(row, Child(root, block));
                for (const char* label : {"Label_name", "Label_rank", "Label_time"})
                    m_Scene.AddWidget<UILabel>(label, at);
            }
        m_Rank->goWorldRankDetail = m_Scene.Add("Detail", root);
        m_Rank->goWorldRankDetail.SetActive(false);
        for (UIPanel** view : {&m_Rank->panelWorldRankScrollView, &m_Rank->panelPlayerRankScrollView}) {
            *view = m_Scene.AddWidget<UIPanel>("ScrollView", m_Rank->goWorldRankDetail);
            m_Scene.Add("Grid", OrvexEngine::ScriptBehaviour(*view).gameObject());
        }
        // Started once on screen, then waiting hidden.
        m_Scene.Scene().RunFrame();
        root.SetActive(false);
        m_Rank->Init();
    }
    ~WorldRankTest() override {
        Orvex::InstallModuleInterface<WorldRankingScrollList>(nullptr);
        AuthConnector::playerID = 0;
        // The scene's last collection takes the manager and its tables.
        StageManager::ReleaseInstance();
    }

    OrvexEngine::GameObject Child(const OrvexEngine::GameObject& parent, const char* name) {
        const OrvexEngine::Transform found = parent.transform().Find(name);
        return found ? found.gameObject() : m_Scene.Add(name, parent);
    }
    UILabel* Label(const char* block, int32_t row, const char* name) {
        return m_Rank->worldRankPopup.transform()
            .Find(std::string(block) + "/" + std::to_string(row) + "/" + name)
            .gameObject()
            .GetComponent<UILabel>();
    }
    std::vector<std::string> Ranks(const char* block) {
        std::vector<std::string> ranks;
        for (int32_t row = 1; row <= 3; ++row)
            ranks.push_back(TextOf(Label(block, row, "Label_rank")));
        return ranks;
    }
    static bool IsRed(const UILabel* label) {
        return label->color.r == 1.0f && label->color.g == 0.0f && label->color.b == 0.0f;
    }

    HudTestScene m_Scene;
    WorldRankingScrollList m_Lists;
    PopupUIManager* m_Popup = nullptr;
    WorldRank* m_Rank = nullptr;
};

// The rows around the player are its rank with the neighbours above and below; the first has none
// above, an unranked player none at all, and a rank missing from the table leaves its row empty.
TEST_F(WorldRankTest, TheRowsAroundThePlayerFollowItsRank) {
    struct Case {
        int32_t rank;
        std::initializer_list<int32_t> around;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {0, {1, 2, 3}, {"", "", ""}},
        {1, {1, 2, 3}, {"1", "2", "3"}},
        {5, {4, 5, 6}, {"4", "5", "6"}},
        {5, {4, 5}, {"4", "5", ""}},
    };
    StageState& stages = *StageManager::GetState();
    for (const Case& c : cases) {
        m_Rank->Init();
        m_Rank->worldRankPopup.SetActive(false);
        stages.m_playerStageRaceWorldRankInfo = Table(c.rank, {1, 3}, c.rank);
        stages.m_playerStageRaceSurroundWorldRankInfo = Table(c.rank, c.around, c.rank);
        m_Rank->OnWorldRank(1);
        EXPECT_TRUE(m_Rank->worldRankPopup.activeSelf()) << c.rank;
        EXPECT_EQ(Ranks("topRanker"), (std::vector<std::string>{"1", "", "3"})) << c.rank;
        EXPECT_EQ(Ranks("localRanker"), c.shown) << c.rank;
    }
}

// The player among the best three: its row is highlighted in both blocks, its name shown as typed.
TEST_F(WorldRankTest, ThePlayersOwnRowsAreHighlightedAndItsNameShownAsTyped) {
    StageState& stages = *StageManager::GetState();
    stages.m_playerStageRaceWorldRankInfo = Table(2, {1, 2, 3}, 2);
    stages.m_playerStageRaceSurroundWorldRankInfo = Table(2, {1, 2, 3}, 2);
    m_Rank->OnWorldRank(1);
    for (const char* block : {"topRanker", "localRanker"}) {
        EXPECT_TRUE(IsRed(Label(block, 2, "Label_rank"))) << block;
        EXPECT_TRUE(IsRed(Label(block, 2, "Label_time"))) << block;
        EXPECT_FLOAT_EQ(Label(block, 2, "Label_name")->color.g, 0.635294f) << block;
        EXPECT_FALSE(IsRed(Label(block, 1, "Label_rank"))) << block;
        EXPECT_EQ(TextOf(Label(block, 2, "Label_name")), "[ff0000]me");
        EXPECT_FALSE(Label(block, 2, "Label_name")->markup);
    }
    EXPECT_EQ(TextOf(Label("topRanker", 1, "Label_time")), "01:00.001");
}

TEST_F(WorldRankTest, AFailedRequestShowsItsCodeAndLeavesThePopupHidden) {
    m_Rank->OnWorldRank(9999);
    EXPECT_FALSE(m_Rank->worldRankPopup.activeSelf());
    ASSERT_TRUE(PopupReading::SingleShown(*m_Popup));
    EXPECT_EQ(PopupReading::Text(*m_Popup, PopupUIScreen::kSingleTitle), "ERROR_POPUP_TITLE");
    EXPECT_EQ(m_Popup->mCurPopupType, 1);
    EXPECT_EQ(PopupReading::Handlers(m_Popup->pushSinglePopupBtn), 1);
    m_Scene.PressPopupOk(*m_Popup);
    EXPECT_EQ(PopupReading::Handlers(m_Popup->pushSinglePopupBtn), 0) << "OK takes its own handler off";
}

// The detail panel hands both tables to the lists on the scroll views' grids, found once; closing
// empties both.
TEST_F(WorldRankTest, TheDetailPanelFillsBothListsAndClosingEmptiesThem) {
    StageState& stages = *StageManager::GetState();
    stages.m_playerStageRaceWorldRankInfo = Table(5, {1, 2, 3}, 0);
    stages.m_playerStageRaceSurroundWorldRankInfo = Table(5, {4, 5}, 5);
    m_Rank->OnWorldRankDetailButtonClicked();
    EXPECT_TRUE(m_Rank->goWorldRankDetail.activeSelf());
    const int32_t world = m_Rank->worldRankingScrollList.GetInstanceID();
    const int32_t player = m_Rank->playerRankingScrollList.GetInstanceID();
    EXPECT_EQ(Orvex::ManagedStringToUTF8(m_Rank->worldRankingScrollList.name()), "Grid");
    EXPECT_NE(world, player);
    ASSERT_EQ(m_Lists.calls.size(), 2u);
    EXPECT_EQ(m_Lists.calls[0].name, "ShowWorldRankingScrollList");
    EXPECT_EQ(m_Lists.calls[0].grid, world);
    EXPECT_EQ(m_Lists.calls[0].rows, 3u);
    EXPECT_EQ(m_Lists.calls[1].name, "ShowPlayerRankingScrollList");
    EXPECT_EQ(m_Lists.calls[1].grid, player);
    EXPECT_EQ(m_Lists.calls[1].rows, 2u);
    m_Rank->CloseWorldRank();
    EXPECT_FALSE(m_Rank->goWorldRankDetail.activeSelf());
    ASSERT_EQ(m_Lists.calls.size(), 4u);
    EXPECT_EQ(m_Lists.calls[2].name, "RemoveScrollList");
    EXPECT_EQ(m_Lists.calls[3].grid, player);
}

} // namespace
} // namespace Game
