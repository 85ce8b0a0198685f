// Assets/league_cup/Tests/LeagueHistoryTests.cpp: the league history list and its detail, opened by
// the league screen's history button from the lobby's league, against the loopback peer that holds
// the player's past seasons and their standings.
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/garage/UICarInfoPopupManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/league_cup/Tests/LeagueScene.h"
#include "Assets/league_cup/UILeagueHistory.h"
#include "Assets/league_cup/UILeagueHistoryDetail.h"
#include "Assets/league_cup/UILeagueHistoryGrid.h"
#include "Assets/league_cup/UILeagueHistoryScreen.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/GameContent/LeagueHistoryPrefabs.h"
#include "Tools/GameServer/PeerBody.h"

#include "Assets/league_cup/Tests/LeagueRowReading.h"
#include "Assets/league_cup/Tests/LeagueScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using Kind = Orvex::LeagueAnswers::Kind;
using Season = Orvex::LeagueAnswers::HistorySeason;
using Row = Orvex::LeagueAnswers::HistoryRow;
using OrvexEngine::GameObject;

// Used both in the answer the peer sends and in the text the pop-up is expected to show, so the
// two cannot drift apart.
constexpr int16_t kFailure = 10001;

using LeagueRowReading::ShownAt;
using LeagueRowReading::Sprite;
using LeagueRowReading::Text;

std::string NameOf(const GameObject& object) {
    return Orvex::ManagedStringToUTF8(object.name());
}

// The children of the parent from the top down, as the player reads them.
std::vector<GameObject> TopDown(const OrvexEngine::Transform& parent) {
    std::vector<GameObject> rows;
    // A null parent gives an empty list, so a screen part that is lacking shows up as a failed
    // comparison.
    for (int32_t at = 0; parent && at < parent.childCount(); ++at)
        rows.push_back(parent.GetChild(at).gameObject());
    // The order of the children need not be the order on screen, so the rows are sorted by height,
    // greatest y first. The sort is stable: rows at the same height keep their child order, and
    // the result does not vary between runs.
    std::stable_sort(rows.begin(), rows.end(), [](const GameObject& a, const GameObject& b) {
        return a.transform().localPosition().y > b.transform().localPosition().y;
    });
    return rows;
}

std::vector<std::string> Names(const std::vector<GameObject>& rows) {
    std::vector<std::string> names;
    for (const GameObject& row : rows)
        names.push_back(NameOf(row));
    return names;
}

// The fixture for the history list and the season detail. LeagueScene brings up the lobby and the
// league, OpenList goes on to the history screen, and OpenBuiltList also waits for its rows.
// TearDown removes the two history screens while m_League still stands; the destructor of
// LeagueScene then clears what is left under the camera.
class LeagueHistoryTest : public testing::Test {
protected:
    void SetUp() override {
        // The tests see these texts put together: the detail's title joins the season text, the
        // number and the class text to "Season #11 Class 2", and the error text takes the server's
        // code in place of {0}.
        m_Scene.Texts({{"LABEL_SEASON", "Season #"},
                       {"LEVEL_2", "Class 2"},
                       {"LEVEL_3", "Class 3"},
                       {"LABEL_GRADE_UP", "Promoted"},
                       {"LABEL_GRADE_SAME", "Stayed"},
                       {"LABEL_GRADE_DOWN", "Relegated"},
                       {"ERROR_CODE", "Error code {0}"}});
        // The seasons as the server lists them, not in their order.
        Peer().SetHistory({{9, 3, 3, -1}, {11, 1, 2, 1}, {10, 2, 3, 0}, {8, 6, 2, 2}});
    }
    void TearDown() override {
        for (const char* name : {"LeagueHistory(Clone)", "LeagueHistoryDetail(Clone)"})
            if (const GameObject screen = m_Scene.Find(name))
                OrvexEngine::Object::DestroyImmediate(screen);
    }

    Orvex::LeagueAnswers& Peer() { return m_Scene.Peer().League(); }
    std::function<void()> m_BeforeHistory;

    // The league opened from the lobby, and its history button pressed.
    bool OpenList() {
        // ShowLobby comes first because the steps below depend on a started lobby: the group of
        // six needs the player's number, which is known only after the login.
        if (!m_League.ShowLobby())
            return false;
        m_Scene.AddScreenPrefab("prefabs/uileague/leaguehistory", &Orvex::AddLeagueHistoryScreenPrefab);
        m_Scene.AddScreenPrefab("prefabs/uileague/leaguehistorydetail", &Orvex::AddLeagueHistoryDetailScreenPrefab);
        m_League.MarkClassShown();
        // The first visit's help read already: the history's pages are pressed with nothing over them.
        RankData::get_instance()->SetToolTipShow(TIP::LEAGUE);
        // The summary has to be in place before PressLeague, as it supplies the standings for the
        // league screen that the press opens.
        m_League.Seeded() = LeagueScene::GroupOfSix(m_League.PlayerNo());
        if (!m_League.PressLeague())
            return false;
        // Runs with the league screen up and before the history button is pressed, so a test can
        // change the peer's state between the two. The check is needed because calling an empty
        // std::function throws.
        if (m_BeforeHistory)
            m_BeforeHistory();
        return m_League.Click("PanelTop/Texture/History") &&
               m_Scene.RunUntil([&] { return List() != nullptr && m_League.Screen() == nullptr; });
    }
    // mIsEnableKey turns true once the list is built, while OpenList returns as soon as the list
    // object stands. Tests in which a pop-up comes instead of the rows use OpenList, since there
    // are no rows to wait for.
    bool OpenBuiltList() {
        return OpenList() && m_Scene.RunUntil([&] { return List()->mIsEnableKey; });
    }

    UILeagueHistory* List() const {
        const GameObject list = m_Scene.Find("LeagueHistory(Clone)");
        return list ? list.GetComponent<UILeagueHistory>() : nullptr;
    }
    UILeagueHistoryDetail* Detail() const {
        const GameObject detail = m_Scene.Find("LeagueHistoryDetail(Clone)");
        return detail ? detail.GetComponent<UILeagueHistoryDetail>() : nullptr;
    }
    PopupUIManager& Popup() const { return *m_Scene.Find("Panel-Popup").GetComponent<PopupUIManager>(); }
    // Gives one entry for each request of the kind the peer has received, so the size of the
    // result is the number of times it was asked.
    std::vector<Kind> AskedOf(Kind kind) {
        std::vector<Kind> asked;
        for (const auto& request : Peer().GetRequests())
            if (request.kind == kind)
                asked.push_back(request.kind);
        return asked;
    }

    // The whole course of a failed summary, with the pop-up's button as the only difference
    // between callers. The ASSERT macros leave this helper and not the calling test, so a test
    // should do nothing after the call that depends on its success.
    void FailedSummaryLeadsToTheLeague(const char* button) {
        // The server fails the summary with a code of its own, which no request handler takes.
        Orvex::BodyWriter failed;
        // The explicit types decide what Put receives: a bare 0 would go in as an int and not as a
        // uint32_t.
        failed.Put(int16_t{kFailure}).Put(uint32_t{0}).Put(uint32_t{0});
        // The answer is set before OpenList, because the list asks for its summary while it opens.
        Peer().SetAnswer(Kind::kHistorySummary, failed.Take());
        ASSERT_TRUE(OpenList());
        ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(Popup()); }));
        // The pop-up's type goes with where its button leads: this one goes back to the league
        // screen, while POPUP_INVALID_LEAGUE in the ended league's test goes to the lobby.
        EXPECT_EQ(Popup().mCurPopupType, Common::PopupType::POPUP_ERROR_BACK);
        EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "Error code " + std::to_string(kFailure));
        EXPECT_EQ(List()->trGrid.childCount(), 0);
        ASSERT_TRUE(m_Scene.PressPopup(button));
        EXPECT_TRUE(m_Scene.RunUntil([&] { return m_League.Screen() != nullptr; })) << "the league comes up";
    }

    // m_League has to stay above m_Scene, which is a reference bound to the lobby inside it;
    // members are initialised in the order they are declared.
    LeagueScene m_League;
    LobbyScene& m_Scene = m_League.Lobby();
};

TEST_F(LeagueHistoryTest, ListsPastSeasonsNewestFirstWithRankMoveAndClass) {
    ASSERT_TRUE(OpenBuiltList());
    UILeagueHistory& list = *List();
    const std::vector<GameObject> rows = TopDown(list.trGrid);
    // The peer lists 9, 11, 10, 8, so this order can come only from the client's own sorting. The
    // check also fixes the number of rows at four, on which the loop over cases below relies.
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"11", "10", "9", "8"}));
    // What one row is expected to show. Season 9, seeded as {9, 3, 3, -1}, has rank 3 for the
    // letter lgue_letset_3, class 3 for the text "Class 3", and -1 for the demotion mark with
    // "Relegated".
    struct Case {
        const char* letter;
        const char* mark;
        const char* move;
        const char* grade;
    };
    // Season 8's rating of 2 leaves the template's mark and says nothing.
    const Case cases[] = {{"lgue_letset_1", "add_league_promotion_2", "Promoted", "Class 2"},
                          {"lgue_letset_2", "league_remain", "Stayed", "Class 3"},
                          {"lgue_letset_3", "add_league_demotion_2", "Relegated", "Class 3"},
                          {"lgue_letset_6", "white", "", "Class 2"}};
    for (size_t at = 0; at < rows.size(); ++at) {
        const std::string season = NameOf(rows[at]);
        EXPECT_EQ(Text(rows[at], "Season"), season);
        EXPECT_EQ(Sprite(rows[at], "Rank"), cases[at].letter) << season;
        EXPECT_EQ(Sprite(rows[at], "UpDown"), cases[at].mark) << season;
        EXPECT_EQ(Text(rows[at], "UpDown/Label"), cases[at].move) << season;
        EXPECT_EQ(Text(rows[at], "Grade"), cases[at].grade) << season;
        EXPECT_TRUE(ShownAt(rows[at], "Detail")) << season;
    }
    // The rows lie flat in the screen's plane.
    EXPECT_EQ(list.trGrid.localScale().z, 0);
    EXPECT_TRUE(list.goScroll.activeInHierarchy());

    // A row whose name reads as no number goes after the seasons, which keep their order.
    const GameObject stray{OrvexEngine::String("Stray")};
    // The two strays, one with a word for a name and one with no name at all, join the same grid,
    // and Reposition lays all six rows out again.
    stray.transform().SetParent(list.trGrid);
    const GameObject unnamed{OrvexEngine::String("")};
    unnamed.transform().SetParent(list.trGrid);
    list.trGrid.gameObject().GetComponent<UILeagueHistoryGrid>()->Reposition();
    const std::vector<std::string> names = Names(TopDown(list.trGrid));
    ASSERT_EQ(names.size(), 6u);
    // Only the first four places are compared. The order of the two strays between themselves is
    // left open.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"11", "10", "9", "8"}));

    // Its back button leads to the league screen again.
    const ScreenProbe probe(kUILeagueHistoryScreen, list);
    ASSERT_TRUE(probe.PressPart(UILeagueHistoryScreen::kBack));
    // The key gate shuts within the press itself, before the league screen has come up, so a
    // second press on the way out finds it closed.
    EXPECT_FALSE(list.mIsEnableKey);
    EXPECT_TRUE(m_Scene.RunUntil([&] { return m_League.Screen() != nullptr; })) << "the league comes back";
}

TEST_F(LeagueHistoryTest, DetailTapOnTheFlatListOpensTheSeasonStandings) {
    ASSERT_TRUE(OpenBuiltList());
    const int64_t self = AuthConnector::playerID;
    // Each row holds rank, player, points, car, car level, name and country. They are given as
    // ranks 2, 1 and 7, so the order on screen has to come from the rank and not from the answer.
    // They are seeded before the tap because the detail asks for them when it opens.
    Peer().SetHistoryStandings(11, 2, {{2, 500, 80, 3012, 7, u"<b>Rival</b>", u"FR"},
                                       {1, self, 120, 2005, 9, u"Racer", u"KR"},
                                       {7, 501, 10, 1001, 1, u"Late", u"US"}});
    UILeagueHistory& list = *List();
    // The top row is the newest season, 11, the one whose standings were just seeded.
    const GameObject season = TopDown(list.trGrid).front();
    ASSERT_EQ(NameOf(season), "11");
    const ScreenProbe probe(kUILeagueHistoryScreen, list);
    ASSERT_TRUE(probe.PressMade(UITools::FindChild(season, "Detail")));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Detail() != nullptr && Detail()->clickEnable && List() == nullptr; }))
        << "the detail never stands";
    UILeagueHistoryDetail& detail = *Detail();
    EXPECT_EQ(detail.leagueNo, 11);
    EXPECT_EQ(detail.classNo, 2);
    // The rows come with a later answer than the one that opens the click gate, so they need a
    // wait of their own. Two are expected out of the three seeded.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return detail.goPanelHistoryList.transform().childCount() == 2; }));
    const ScreenProbe standings(kUILeagueHistoryDetailScreen, detail);
    EXPECT_EQ(standings.PartText(UILeagueHistoryDetailScreen::kSeason), "Season #11 Class 2");

    const std::vector<GameObject> rows = TopDown(detail.goPanelHistoryList.transform());
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"1", "2"})) << "rank 7 has no place and is left out";
    const OrvexEngine::Vector3 second = rows[1].transform().localPosition();
    EXPECT_EQ(second.x, -10);
    EXPECT_EQ(second.y, 55);
    EXPECT_TRUE(ShownAt(rows[0], "Left/prefab_lque_record_list/Highlight")) << "the player's own row";
    EXPECT_FALSE(ShownAt(rows[1], "Left/prefab_lque_record_list/Highlight"));
    EXPECT_EQ(Text(rows[1], "Left/Rank"), "2");
    EXPECT_EQ(Text(rows[1], "Left/Point"), "80");
    EXPECT_EQ(Text(rows[1], "Car/Level"), "7");
    EXPECT_EQ(Sprite(rows[1], "Car/CarGrade"), "cup_list_car_c2");
    EXPECT_EQ(Text(rows[1], "Left/Nickname"), "<b>Rival</b>");
    // With markup on, the label would take the tags in the name for formatting and show only
    // "Rival" in bold. The text alone would not reveal that, as it holds the tags either way.
    EXPECT_FALSE(UITools::FindChildComponent<UILabel>(rows[1], "Left/Nickname")->markup)
        << "a player's name is shown as written";
    const CarDetailInfoScrollItemTrigger* car = rows[1].GetComponent<CarDetailInfoScrollItemTrigger>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->carNo, 3012);
    EXPECT_EQ(car->carLv, 7);
    // A row's tap asks for its player's profile, a tap on its car opens the car's information.
    m_Scene.Peer().Ranking().SetPlayers(Orvex::RankingAnswers::SeededPlayers());
    // The row and the car within it are separate targets. The row is tapped first and its request
    // checked, so the profile asked for cannot be due to the tap on the car.
    ASSERT_TRUE(LeagueScene::Tap(rows[1]));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !LeagueScene::ProfilesAsked(m_Scene).empty(); }));
    // Player 500 is the one seeded at rank 2, which shows that the tap is tied to its own row.
    EXPECT_EQ(LeagueScene::ProfilesAsked(m_Scene), std::vector<int64_t>{500});
    const GameObject panel = m_Scene.Find("Panel-CarInfoPopup");
    const UICarInfoPopupManager* carInfo = panel ? panel.GetComponent<UICarInfoPopupManager>() : nullptr;
    ASSERT_NE(carInfo, nullptr);
    ASSERT_TRUE(LeagueScene::Tap(UITools::FindChild(rows[1], "Car")));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return carInfo->goCarInfo && carInfo->goCarInfo.activeInHierarchy(); }));
    EXPECT_EQ(carInfo->m_carNo, 3012);

    // Back leads to the list, built again from a new summary.
    ASSERT_TRUE(standings.PressButton<&UILeagueHistoryDetail::OnBack>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return List() != nullptr && List()->mIsEnableKey && Detail() == nullptr; }));
    // One summary was asked for by the first opening and one by the return, so the list does not
    // reuse the earlier answer.
    EXPECT_EQ(AskedOf(Kind::kHistorySummary).size(), 2u);
}

TEST_F(LeagueHistoryTest, EndedLeagueOkLeadsToTheLobby) {
    // The league ends while its screen is up.
    m_BeforeHistory = [&] { Peer().EndLeague(2); };
    ASSERT_TRUE(OpenList());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(Popup()); }));
    // SetUp seeds no text for this key, and the pop-up then shows the key itself.
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "LUI_LEAGUE_END");
    EXPECT_EQ(Popup().mCurPopupType, Common::PopupType::POPUP_INVALID_LEAGUE);
    EXPECT_EQ(List()->trGrid.childCount(), 0);
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; })) << "the lobby comes up";
}

// A failed summary leaves the list empty: its pop-up's button leads to the league screen.
TEST_F(LeagueHistoryTest, FailedSummaryOkLeadsToTheLeague) {
    // The normal button and the close button, tried in the next test, have to lead to the same
    // place.
    FailedSummaryLeadsToTheLeague(PopupUIScreen::kNormalButton);
}

TEST_F(LeagueHistoryTest, FailedSummaryCloseLeadsToTheLeague) {
    FailedSummaryLeadsToTheLeague(PopupUIScreen::kSingleClose);
}

} // namespace
} // namespace Game
