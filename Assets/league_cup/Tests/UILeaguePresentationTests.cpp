// Assets/league_cup/Tests/UILeaguePresentationTests.cpp: what the league screen presents over its
// summary (the final result, the class ladder, the daily reward, the season rewards), its errors
// and the rank screens it opens, reached from the lobby against the loopback peer.
#include "Assets/data/LeagueManager.h"
#include "Assets/data/RankData.h"
#include "Assets/league_cup/Tests/LeagueScene.h"
#include "Assets/league_cup/UILeagueScreen.h"
#include "Assets/kit/Delegate.h"
#include "Assets/missions/LeagueWorldRankCloseDoor.h"
#include "Assets/missions/WorldRankScreens.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Animator.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collider.h"
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Kind = Orvex::LeagueAnswers::Kind;
namespace Parts = UILeagueScreen;

constexpr char kWorldRank[] = "LeagueWorldRank";
constexpr char kSeasonRank[] = "LeagueSeasonRank";

template <typename Shape>
bool OpenWith(LeagueScene& scene, Shape shape) {
    if (!scene.ShowLobby())
        return false;
    scene.Seeded() = LeagueScene::GroupOfSix(scene.PlayerNo());
    shape(scene.Seeded());
    return scene.PressLeague();
}

OrvexEngine::GameObject Under(const OrvexEngine::Transform& panel, const char* path) {
    return panel ? UITools::FindChild(panel.gameObject(), path) : OrvexEngine::GameObject();
}

bool OkPressable(const UILeague& league) {
    const OrvexEngine::GameObject ok = Under(league.trPanelGrade, "OK");
    return ok && ok.collider() && ok.collider().enabled();
}

// The scene runs no animators: each frame the ladder's playing animations move on by a tenth of
// a second, as the player loop would move them.
bool OkPressableAsAnimated(const UILeague& league) {
    for (const auto& animation : UILeagueScreen::kClassAnimations) {
        const OrvexEngine::GameObject object = Under(league.trPanelGrade, animation.object);
        const OrvexEngine::Animator animator = object ? object.GetComponent<OrvexEngine::Animator>() : OrvexEngine::Animator();
        if (animator && object.activeInHierarchy())
            animator.Update(0.1f);
    }
    return OkPressable(league);
}

PopupUIManager& Popup(LeagueScene& scene) {
    return *scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
}

// An answer of the result code with every table of the pair empty.
std::vector<uint8_t> Refusal(int16_t code, int emptyTables) {
    std::vector<uint8_t> body = {static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8 & 0xFF)};
    body.resize(body.size() + 4 * static_cast<size_t>(emptyTables), 0);
    return body;
}

// The lobby loaded again over the league. The league goes once the lobby's own opening is over,
// which the peer still refusing the league holds up.
bool BackInTheLobby(LeagueScene& scene) {
    return scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr; });
}

size_t Requests(LeagueScene& scene, Kind kind) {
    size_t count = 0;
    for (const auto& request : scene.Lobby().Peer().League().GetRequests())
        count += request.kind == kind ? 1 : 0;
    return count;
}

TEST(LeagueFinalResult, NamesTheFinishedPeriodShowsTheRewardAndOkStartsTheClassLadder) {
    LeagueScene scene;
    scene.LeagueNo() = 12;
    scene.Lobby().Texts({{"LUI_FINALRESULT_TITLE", "Season {0}"}});
    ASSERT_TRUE(OpenWith(scene, [&](LeagueScene::Summary& summary) {
        summary.lastClassNo = 1;
        summary.rewardType = 2;
        summary.finalStandings = summary.standings;
        std::swap(summary.finalStandings[1], summary.finalStandings[3]);
        summary.finalRewards[2] = {{730, 3}, {315, 1000}, {320, 4}, {999, 7}};
    }));
    UILeague& league = *scene.Screen();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return ShownInHierarchy(league.trPanelFinalReward.gameObject()); }));
    EXPECT_TRUE(league.isShowFinalReward);
    EXPECT_EQ(TextOf(Under(league.trPanelFinalReward, "Title/Label")), "Season 11");
    EXPECT_EQ(TextOf(Under(league.trPanelFinalReward, "Title/Class")), "LEVEL_1");
    EXPECT_EQ(SpriteOf(Under(league.trPanelFinalReward, "Reward/RankLine/Rank")), "lgue_letset_2");
    EXPECT_EQ(TextOf(Under(league.trPanelFinalReward, "Reward/Clover/Label")), "x3");
    EXPECT_EQ(TextOf(Under(league.trPanelFinalReward, "Reward/Coin/Label")), "x1000");
    EXPECT_EQ(TextOf(Under(league.trPanelFinalReward, "Reward/Coupon/Label")), "x4");
    EXPECT_FALSE(ShownInHierarchy(Under(league.trPanelFinalReward, "Reward/Trophy")));
    EXPECT_TRUE(ShownInHierarchy(Under(league.trPanelFinalReward, "RankList/2/prefab_lgue_main_list/92_select")));
    EXPECT_TRUE(ShownInHierarchy(Under(league.trPanelFinalReward, "RankList/1/prefab_lgue_main_list/92_dim")));
    EXPECT_EQ(TextOf(Under(league.trPanelFinalReward, "RankList/2/Name")), "Me");
    EXPECT_FALSE(ShownInHierarchy(league.trPanelGrade.gameObject())) << "the ladder waits for the result's OK";
    scene.Lobby().Peer().Ranking().SetPlayers(Orvex::RankingAnswers::SeededPlayers());
    ASSERT_TRUE(LeagueScene::Tap(Under(league.trPanelFinalReward, "RankList/4")));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !LeagueScene::ProfilesAsked(scene.Lobby()).empty(); }));
    EXPECT_EQ(LeagueScene::ProfilesAsked(scene.Lobby()), std::vector<int64_t>{102}) << "a final standing's tap asks for its player";

    ASSERT_TRUE(scene.Click("PanelFinalReward/OK"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !league.isShowFinalReward; }));
    scene.Lobby().RunFrames(2);
    EXPECT_FALSE(league.trPanelFinalReward) << "the result panel goes";
    EXPECT_TRUE(league.isShowLeagueClass);
    EXPECT_TRUE(ShownInHierarchy(league.trPanelGrade.gameObject()));
    EXPECT_TRUE(ShownInHierarchy(Under(league.trPanelGrade, "prefab_league_up")));
}

TEST(LeagueClass, AFirstVisitHighlightsClassOneAndOkBecomesPressableAfterTheAnimation) {
    LeagueScene scene;
    ASSERT_TRUE(OpenWith(scene, [](LeagueScene::Summary& summary) {
        summary.classNo = 3;
        summary.lastClassNo = 0;
    }));
    UILeague& league = *scene.Screen();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return ShownInHierarchy(league.trPanelGrade.gameObject()); }));
    EXPECT_TRUE(ShownInHierarchy(Under(league.trPanelGrade, "prefab_league_first")));
    EXPECT_EQ(TextOf(Under(league.trPanelGrade, "prefab_league_first/grade_new_Label")), "LEVEL_3");
    EXPECT_TRUE(ShownInHierarchy(Under(league.trPanelGrade, "Class/1/prefab_lgue_grade_cell_on")));
    EXPECT_FALSE(ShownInHierarchy(Under(league.trPanelGrade, "Class/1/prefab_lgue_grade_cell")));
    EXPECT_FALSE(ShownInHierarchy(Under(league.trPanelGrade, "Class/3/prefab_lgue_grade_cell_on")));
    EXPECT_EQ(TextOf(Under(league.trPanelGrade, "Class/2/Label")), "LEVEL_2");
    EXPECT_EQ(Under(league.trPanelGrade, "Arrow").transform().localPosition().y,
              Under(league.trPanelGrade, "Class/1").transform().localPosition().y);
    EXPECT_FALSE(OkPressable(league)) << "not before the animation ends";
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return OkPressableAsAnimated(league); }));

    ASSERT_TRUE(scene.Click("PanelGrade/OK"));
    EXPECT_FALSE(OkPressable(league)) << "a second press finds the button off";
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !league.isShowLeagueClass; }));
    scene.Lobby().RunFrames(2);
    EXPECT_FALSE(league.trPanelGrade) << "OK closes the ladder";
}

TEST(LeagueClass, ARiseByTwoNamesTheStepsMovesTheArrowAndCelebrates) {
    LeagueScene scene;
    scene.Lobby().Texts({{"LUI_LEAGUEGRADE_STAIR", " steps"}, {"LABEL_GRADE_UP", "up"}});
    ASSERT_TRUE(OpenWith(scene, [](LeagueScene::Summary& summary) {
        summary.classNo = 3;
        summary.lastClassNo = 1;
    }));
    UILeague& league = *scene.Screen();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return ShownInHierarchy(league.trPanelGrade.gameObject()); }));
    EXPECT_EQ(TextOf(Under(league.trPanelGrade, "Desc")), "2 steps up");
    EXPECT_EQ(TextOf(Under(league.trPanelGrade, "prefab_league_up/emblem_cover/Label")), "up");
    EXPECT_EQ(TextOf(Under(league.trPanelGrade, "prefab_league_up/grade_old_Label")), "LEVEL_1");
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return OkPressableAsAnimated(league); }));
    EXPECT_EQ(Under(league.trPanelGrade, "Arrow").transform().localPosition().y,
              Under(league.trPanelGrade, "Class/3").transform().localPosition().y);
    EXPECT_TRUE(ShownInHierarchy(Under(league.trPanelGrade, "Class/3/prefab_lgue_grade_cell_on")));
    EXPECT_TRUE(ShownInHierarchy(Under(league.trPanelGrade, "Class/1/prefab_lgue_grade_cell")));
    EXPECT_FALSE(ShownInHierarchy(Under(league.trPanelGrade, "Class/1/prefab_lgue_grade_cell_on")));
    EXPECT_TRUE(ShownInHierarchy(Under(league.trPanelGrade, "Particle")));
}

TEST(LeagueDailyReward, ShowsTheDaysRewardAndTheBackKeyClosesItOverThePopUp) {
    LeagueScene scene;
    ASSERT_TRUE(OpenWith(scene, [](LeagueScene::Summary& summary) {
        summary.rewardType = 1;
        summary.dailyDays = 2;
        summary.dailyRank = 3;
        summary.dailyRewards[3] = {{730, 5}, {315, 300}};
    }));
    UILeague& league = *scene.Screen();
    ASSERT_TRUE(league.isShowDailyReward);
    EXPECT_TRUE(ShownInHierarchy(league.trPanelDailyReward.gameObject()));
    EXPECT_EQ(TextOf(Under(league.trPanelDailyReward, "Clover/Label")), "x5");
    EXPECT_EQ(TextOf(Under(league.trPanelDailyReward, "Coin/Label")), "x300");
    EXPECT_FALSE(ShownInHierarchy(Under(league.trPanelDailyReward, "Trophy")));
    EXPECT_FALSE(league.isShowLeagueClass) << "one presentation a summary";
    league.popupUIManager->OpenSinglePopup("t", "d", "OK", 0);
    league.OnBackKey();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !league.isShowDailyReward; }));
    scene.Lobby().RunFrames(2);
    EXPECT_FALSE(league.trPanelDailyReward);
}

TEST(LeagueErrors, AnEndedLeagueSaysSoAndOkReturnsToTheLobby) {
    LeagueScene scene;
    ASSERT_TRUE(scene.ShowLobby());
    scene.Seeded() = LeagueScene::GroupOfSix(scene.PlayerNo());
    ASSERT_TRUE(scene.Prepare());
    scene.Lobby().Peer().League().EndLeague(2);
    ASSERT_TRUE(scene.ClickLeague() && scene.WaitShown());
    PopupUIManager& popup = Popup(scene);
    ASSERT_TRUE(PopupReading::SingleShown(popup));
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), "LUI_LEAGUE_END");
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleTitle), "TITLE_LEAGUE");
    ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(BackInTheLobby(scene)) << "OK returns to the lobby";
}

TEST(LeagueErrors, ARefusedSummaryShowsTheCodeAndItsCloseButtonAlsoLeads) {
    LeagueScene scene;
    scene.Lobby().Texts({{"ERROR_CODE", "Error code {0}"}});
    ASSERT_TRUE(scene.ShowLobby());
    scene.Seeded() = LeagueScene::GroupOfSix(scene.PlayerNo());
    scene.Lobby().Peer().League().SetAnswer(Kind::kSummaryV2, Refusal(23001, 25));
    ASSERT_TRUE(scene.PressLeague());
    PopupUIManager& popup = Popup(scene);
    ASSERT_TRUE(PopupReading::SingleShown(popup));
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), "Error code 23001");
    ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kSingleClose));
    EXPECT_TRUE(BackInTheLobby(scene)) << "the close button leads back to the lobby as OK does";
}

TEST(LeagueErrors, ARefusedClassRewardOnlyGivesTheTapsBack) {
    LeagueScene scene;
    scene.Lobby().Texts({{"ERROR_CODE", "Error code {0}"}});
    ASSERT_TRUE(OpenWith(scene, [](LeagueScene::Summary&) {}));
    UILeague& league = *scene.Screen();
    scene.Lobby().Peer().League().SetAnswer(Kind::kLeagueRewardTable, Refusal(23002, 2));
    const size_t summaries = Requests(scene, Kind::kSummaryV2);
    ASSERT_TRUE(scene.Click("PanelLeft/ClsReward"));
    EXPECT_FALSE(league.enableClick);
    PopupUIManager& popup = Popup(scene);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return PopupReading::SingleShown(popup); }));
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), "Error code 23002");
    EXPECT_FALSE(league.enableClick) << "until the pop-up is answered";
    ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return league.enableClick && ScreenAndLoaderIdle(league); }));
    EXPECT_EQ(Requests(scene, Kind::kSummaryV2), summaries) << "the built screen asks for no second summary";
    EXPECT_EQ(scene.Standing(1).transform().parent().childCount(), 6) << "no second set of rows";
}

TEST(LeagueErrors, AButtonTheScreenDoesNotKnowLeavesItAsItIs) {
    LeagueScene scene;
    ASSERT_TRUE(OpenWith(scene, [](LeagueScene::Summary&) {}));
    UILeague& league = *scene.Screen();
    const OrvexEngine::GameObject stray{OrvexEngine::String("Sticker")};
    league.OnClick(stray);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return ScreenAndLoaderIdle(league); }));
    ASSERT_EQ(scene.Screen(), &league) << "the screen stays";
    EXPECT_TRUE(league.enableClick);
    EXPECT_NE(league.m_onBackKey, nullptr) << "the back key stays the screen's";
    OrvexEngine::Object::DestroyImmediate(stray);
}

TEST(LeagueRanks, TheWorldRankOpensOverTheLeagueWhichGetsItsInputBackOnClose) {
    LeagueScene scene;
    ASSERT_TRUE(OpenWith(scene, [](LeagueScene::Summary&) {}));
    scene.Lobby().AddScreenPrefab("prefabs/uiworldrank/leagueworldrank", &LeagueScene::AddStandIn<kWorldRank>);
    UILeague& league = *scene.Screen();
    ASSERT_TRUE(scene.Click("PanelTrackRank/WorldRank"));
    EXPECT_TRUE(league.isShowWroldRank);
    EXPECT_FALSE(league.enableClick);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return bool(scene.Lobby().Find("LeagueWorldRank(Clone)")); }));
    EXPECT_EQ(scene.Screen(), &league) << "the league stays loaded under the rank screen";
    league.OnBackKey();
    scene.Lobby().RunFrames(5);
    EXPECT_EQ(scene.Screen(), &league) << "the back key belongs to the rank screen";
    // As the ranking screen does when it closes.
    Orvex::GetModuleInterface<LeagueWorldRankCloseDoor>().OnWorldRankClose(OrvexEngine::ScriptBehaviour(&league));
    EXPECT_TRUE(league.enableClick);
    EXPECT_FALSE(league.isShowWroldRank);
}

template <typename RankScreen>
bool RankScreenOpen(const OrvexEngine::GameObject& object) {
    const RankScreen* screen = object ? object.GetComponent<RankScreen>() : nullptr;
    return screen != nullptr && screen->enableClick;
}

// The ranking screens themselves, as the league's buttons open them: closed by the back key, each
// gives the league under it its input again.
TEST(LeagueRanks, TheRankScreensClosedByTheBackKeyGiveTheLeagueItsInputBack) {
    const struct {
        const char* resource;
        Orvex::GameObject* (*build)(Orvex::DemoContent&);
        const char* button;
        const char* clone;
        bool (*open)(const OrvexEngine::GameObject&);
    } ranks[] = {
        {"prefabs/uiworldrank/leagueworldrank", &Orvex::AddLeagueWorldRankScreenPrefab, "PanelTrackRank/WorldRank",
         "LeagueWorldRank(Clone)", &RankScreenOpen<UILeagueWorldRank>},
        {"prefabs/uiworldrank/leagueseasonrank", &Orvex::AddLeagueSeasonRankScreenPrefab, "SeasonRank",
         "LeagueSeasonRank(Clone)", &RankScreenOpen<UILeagueSeasonRank>},
    };
    for (const auto& rank : ranks) {
        LeagueScene scene;
        ASSERT_TRUE(OpenWith(scene, [](LeagueScene::Summary&) {})) << rank.clone;
        scene.Lobby().AddScreenPrefab(rank.resource, rank.build);
        // The season ranking opens once the peer has answered for the last season.
        scene.Lobby().Peer().Ranking().SetPlayers(Orvex::RankingAnswers::SeededPlayers());
        UILeague& league = *scene.Screen();
        ASSERT_TRUE(scene.Click(rank.button)) << rank.clone;
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return rank.open(scene.Lobby().Find(rank.clone)); })) << rank.clone;
        InvokeIfSet(BackKeyEventHandler::GetInstance()->onBackKeyEvent);
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !scene.Lobby().Find(rank.clone); })) << rank.clone;
        EXPECT_EQ(scene.Screen(), &league) << rank.clone;
        EXPECT_TRUE(league.enableClick) << rank.clone;
        EXPECT_FALSE(league.isShowWroldRank) << rank.clone;
    }
}

// The first visit's help over the standings takes the touch of its close button, which lies over the
// first row; with the help gone, a touch on a row is the row's.
TEST(LeagueRanks, TheHelpOverTheStandingsTakesItsTouchesAndThenTheRowsTakeTheirs) {
    LeagueScene scene;
    scene.Lobby().Player().tipsSeen.clear();
    ASSERT_TRUE(OpenWith(scene, [](LeagueScene::Summary&) {}));
    const OrvexEngine::GameObject help = scene.Lobby().Find("Panel-HelpPopup");
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return help && help.activeInHierarchy(); }));
    const OrvexEngine::GameObject close = UITools::FindChild(help, "Button_close");
    const OrvexEngine::GameObject eventCamera = scene.Lobby().Find("Camera");
    UICamera* events = eventCamera ? eventCamera.GetComponent<UICamera>() : nullptr;
    ASSERT_NE(events, nullptr);
    const auto touched = [&](const OrvexEngine::GameObject& object) {
        const OrvexEngine::Vector3 at =
            eventCamera.GetComponent<OrvexEngine::Camera>().WorldToScreenPoint(object.transform().position());
        return events->Raycast({at.x, at.y});
    };
    ASSERT_TRUE(ShownInHierarchy(scene.Standing(1)));
    EXPECT_EQ(touched(close), close) << "the touch goes to the help, not to the row under it";
    ASSERT_TRUE(LobbyScene::Click(help, "Button_close"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !help.activeInHierarchy(); }));
    for (int32_t rank : {1, 2})
        EXPECT_EQ(touched(scene.Standing(rank)), scene.Standing(rank)) << rank;
}

// A player who has not raced is reminded to, a moment after the summary, on the league screen; one
// who leaves it within that moment is not reminded over the lobby.
TEST(LeagueSummary, TheReminderToRaceComesOnlyWhileTheScreenStands) {
    for (const bool leave : {false, true}) {
        LeagueScene scene;
        ASSERT_TRUE(OpenWith(scene, [&](LeagueScene::Summary& summary) {
            scene.MarkClassShown();
            RankData::get_instance()->SetToolTipShow(TIP::LEAGUE);
            for (Orvex::LeagueAnswers::Standing& row : summary.standings)
                if (row.playerNo == scene.PlayerNo())
                    row.raceTime = 0;
        })) << leave;
        if (leave) {
            ASSERT_TRUE(scene.Click("PanelTop/Texture/Back"));
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr; }));
            // Past the reminder's moment.
            scene.Lobby().RunFrames(60);
            ASSERT_FALSE(PopupReading::SingleShown(Popup(scene)));
            continue;
        }
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return PopupReading::SingleShown(Popup(scene)); }));
        // The test's lobby reads no text table: the reminder shows by its key.
        EXPECT_EQ(PopupReading::Text(Popup(scene), PopupUIScreen::kSingleDesc), "LUI_PLEASE_START_RACE");
    }
}

TEST(LeagueRanks, SeasonRewardsTickTheRangesHoldingTheSeasonRankAndHideRowsWithoutOne) {
    LeagueScene scene;
    ASSERT_TRUE(OpenWith(scene, [&](LeagueScene::Summary& summary) {
        scene.MarkClassShown();
        summary.seasonRank = 20;
        summary.seasonRewards = {{1, 10, {{314, 5}}}, {11, 20, {{315, 100}}}, {20, 50, {{730, 2}}}};
    }));
    UILeague& league = *scene.Screen();
    EXPECT_EQ(TextOf(UITools::FindChild(league.goSeasonRank, "Label_worldRank_cnt")), "#20");
    EXPECT_FALSE(ShownInHierarchy(UITools::FindChild(league.goSeasonRank, "Label_unRanked")));
    ASSERT_TRUE(scene.Click("SeasonRank/Reward"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return ShownInHierarchy(league.m_goSeasonRewardPopup); }));
    EXPECT_TRUE(league.enableClick);
    const OrvexEngine::GameObject popup = league.m_goSeasonRewardPopup;
    EXPECT_FALSE(ShownInHierarchy(UITools::FindChild(popup, "Rank1/Sprite_check")));
    EXPECT_TRUE(ShownInHierarchy(UITools::FindChild(popup, "Rank2/Sprite_check"))) << "the range's end";
    EXPECT_TRUE(ShownInHierarchy(UITools::FindChild(popup, "Rank3/Sprite_check"))) << "the range's begin";
    EXPECT_EQ(TextOf(UITools::FindChild(popup, "Rank2/Label_begin")), "11");
    EXPECT_EQ(TextOf(UITools::FindChild(popup, "Reward2/Label")), "100");
    EXPECT_EQ(SpriteOf(UITools::FindChild(popup, "Reward2/Sprite")), "comm_class_coin");
    EXPECT_FALSE(ShownInHierarchy(UITools::FindChild(popup, "Rank4"))) << "no fourth range";
    EXPECT_FALSE(ShownInHierarchy(UITools::FindChild(popup, "Reward5")));
    league.OnBackKey();
    EXPECT_FALSE(ShownInHierarchy(league.m_goSeasonRewardPopup)) << "the back key closes the pop-up";
}

} // namespace
} // namespace Game

namespace Game {
namespace {

constexpr char kHistory[] = "LeagueHistory";

class LeagueWays : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Scene.ShowLobby());
        m_Scene.MarkClassShown();
        m_Scene.Seeded() = LeagueScene::GroupOfSix(m_Scene.PlayerNo());
        ASSERT_TRUE(m_Scene.PressLeague());
    }

    LeagueScene m_Scene;
};

TEST_F(LeagueWays, BackLeadsToTheLobby) {
    ASSERT_TRUE(m_Scene.Click("PanelTop/Texture/Back"));
    EXPECT_FALSE(m_Scene.Screen()->enableClick);
    EXPECT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.Lobby().Screen() != nullptr && m_Scene.Screen() == nullptr; }));
}

TEST_F(LeagueWays, HistoryOpensTheLeaguesHistory) {
    m_Scene.Lobby().AddScreenPrefab("prefabs/uileague/leaguehistory", &LeagueScene::AddStandIn<kHistory>);
    ASSERT_TRUE(m_Scene.Click("PanelTop/Texture/History"));
    EXPECT_TRUE(m_Scene.Lobby().RunUntil([&] { return bool(m_Scene.Lobby().Find("LeagueHistory(Clone)")); }));
}

} // namespace
} // namespace Game

namespace Game {
namespace {

TEST(LeagueRewards, ClassRewardsFillEachClassAndEachToggleShowsItsOwnTable) {
    LeagueScene scene;
    ASSERT_TRUE(OpenWith(scene, [&](LeagueScene::Summary& summary) {
        scene.MarkClassShown();
        summary.classRewards[-1][1] = {{314, 999}};
        for (int16_t classNo = 1; classNo <= 3; ++classNo)
            for (int16_t rank = 1; rank <= 6; ++rank)
                summary.classRewards[classNo][rank] = {{314, 10 * classNo + rank}, {320, classNo}};
    }));
    UILeague& league = *scene.Screen();
    ASSERT_TRUE(scene.Click("PanelLeft/ClsReward"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return league.isClassRewardInitialized; }));
    EXPECT_TRUE(league.enableClick);
    const OrvexEngine::GameObject popup = league.trPanelClassReward.gameObject();
    EXPECT_TRUE(ShownInHierarchy(popup));
    EXPECT_EQ(TextOf(UITools::FindChild(popup, "Toggle3/Label")), "LEVEL_3");
    EXPECT_EQ(TextOf(UITools::FindChild(popup, "RewardTable3/4/Reward/Trophy/Count")), "34");
    EXPECT_EQ(TextOf(UITools::FindChild(popup, "RewardTable3/4/Reward/Coupon/Count")), "3");
    EXPECT_EQ(SpriteOf(UITools::FindChild(popup, "RewardTable3/4/Rank")), "lgue_letset_4");
    EXPECT_TRUE(ShownInHierarchy(UITools::FindChild(popup, "RewardTable2"))) << "the player's class first";
    EXPECT_TRUE(ShownInHierarchy(UITools::FindChild(popup, "Toggle2/Checkmark")));
    EXPECT_EQ(TextOf(UITools::FindChild(popup, "Toggle4/Label")), "") << "no table, no label";

    UIButtonMessage* toggle = UITools::FindChild(popup, "Toggle3").GetComponent<UIButtonMessage>();
    ASSERT_NE(toggle, nullptr);
    toggle->OnClick();
    EXPECT_TRUE(ShownInHierarchy(UITools::FindChild(popup, "RewardTable3")));
    EXPECT_FALSE(ShownInHierarchy(UITools::FindChild(popup, "RewardTable2")));
    EXPECT_FALSE(ShownInHierarchy(UITools::FindChild(popup, "Toggle2/Checkmark")));
    league.OnBackKey();
    EXPECT_FALSE(ShownInHierarchy(popup)) << "the back key closes the pop-up";
}

TEST(LeagueRewards, TheDailyRankPopUpMarksThePlayersRankOnlyOnceThePlayerHasRaced) {
    for (const bool raced : {true, false}) {
        LeagueScene scene;
        ASSERT_TRUE(OpenWith(scene, [&](LeagueScene::Summary& summary) {
            summary.rewardType = 1;
            summary.dailyRank = 4;
            summary.dailyRewards[4] = {{315, 40}};
            for (int16_t rank = 1; rank <= 6; ++rank)
                summary.dailyRankRewards[rank] = {{730, 7 - rank}, {315, 100 * rank}};
            summary.raceRanks[1] = {{scene.PlayerNo(), 1011, 1, raced ? 61000 : 0, 10, u"Me", u"KR"}};
        }));
        UILeague& league = *scene.Screen();
        ASSERT_TRUE(scene.Click("PanelDailyReward/RankInfo"));
        const OrvexEngine::GameObject popup = league.trPanelDailyRewardPopup.gameObject();
        ASSERT_TRUE(ShownInHierarchy(popup));
        EXPECT_EQ(TextOf(UITools::FindChild(popup, "Rank4/LabelRank")), "#4");
        EXPECT_EQ(TextOf(UITools::FindChild(popup, "Rank4/LabelClover")), "3");
        EXPECT_EQ(TextOf(UITools::FindChild(popup, "Rank4/LabelCoin")), "400");
        const Orvex::ColorLayout own = UITools::FindChild(popup, "Rank4/LabelCoin").GetComponent<UIWidget>()->color;
        const Orvex::ColorLayout other = UITools::FindChild(popup, "Rank3/LabelCoin").GetComponent<UIWidget>()->color;
        EXPECT_EQ(own.r == 1.0f && own.g == 1.0f, !raced) << (raced ? "raced" : "not raced");
        EXPECT_TRUE(other.r == 1.0f && other.g == 1.0f && other.b == 1.0f);
    }
}

} // namespace
} // namespace Game
