// Assets/missions/Tests/WorldRankTests.cpp: the ranking screens as a player reaches them, against
// the loopback peer that ranks its seeded players with the player fourth: the mission stage's world
// rank button opens the race's ranking, a row's tap the player's profile; the league screens' two
// ranking screens opened as the league screen loads them.
#include "Assets/data/LeagueManager.h"
#include "Assets/garage/UICarInfoPopupManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/data/StageManager.h"
#include "Assets/missions/LeagueWorldRankCloseDoor.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/missions/RankingScrollList.h"
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/missions/Tests/MissionStageRoad.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/missions/WorldRankScreen.h"
#include "Assets/missions/WorldRankScreens.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/gc_ls_player_profile_ans.h"
#include "Assets/protocol/account/gc_ls_player_profile_req.h"
#include "Assets/protocol/account/player_profile.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/league/game_league_info.h"
#include "Assets/protocol/league/gc_ls_player_league_race_world_rank_ans.h"
#include "Assets/protocol/league/gc_ls_player_league_race_world_rank_req.h"
#include "Assets/protocol/league/player_world_rank_info.h"
#include "Assets/protocol/league/player_world_rank_table_info.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"
#include "Tools/GameServer/RankingAnswers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using Ranking = Orvex::RankingAnswers;

// The player's number: its low word above 2^31, so a signed reading of it fails.
constexpr int64_t kOwnPlayer = 0x0000000280000007LL;
// One-based, as the peer counts ranks, while the row vectors count from zero: rank 4 is `top[3]`,
// hence the `kOwnRank - 1` below. With two ranks on each side it also gives the rows round the
// player, 2 to 6, where the player stands at index 4 - 2 = 2.
constexpr int32_t kOwnRank = 4;

// A null string reads as empty, so a picture name that was never set and one that was cleared both
// compare equal to "".
std::string Text(Orvex::ManagedString* text) {
    return text != nullptr ? Orvex::ManagedStringToUTF8(text) : std::string();
}

// The league screens' door as a league screen would fill it: it counts the closes it is told.
class CountingCloseDoor : public LeagueWorldRankCloseDoor {
public:
    // Keeps each opener in the order of the calls, so a test can check both how often the door was
    // told and which screen it was told about.
    void OnWorldRankClose(OrvexEngine::ScriptBehaviour opener) override { closes.push_back(opener); }
    std::vector<OrvexEngine::ScriptBehaviour> closes;
};

// Every test here starts from the same peer: the seeded players plus the signed-in player at
// `kOwnRank`. A test that needs other players sets them again before it shows the lobby or opens a
// ranking. The helpers open a screen and hand back null or false when it does not come, so the
// caller has to assert on the result before it uses the screen.
class WorldRankTest : public testing::Test {
protected:
    void SetUp() override {
        Ranking::Player own;
        own.playerNo = kOwnPlayer;
        own.nickname = u"Racer";
        own.country = u"KR";
        own.carNo = 2105;
        own.carLevel = 7;
        own.raceTime = 63500;
        // The seeded players go in first, then the signed-in player with an explicit rank. The
        // rank is passed to the peer here, not worked out in this fixture from the race time.
        Lobby().Peer().Ranking().SetPlayers(Ranking::SeededPlayers());
        Lobby().Peer().Ranking().SetSignedIn(own, kOwnRank);
    }
    void TearDown() override {
        // A test's door is a local of its body and is gone by the time this runs. Clearing the
        // registered pointer first means that nothing done while the screens are destroyed can
        // call through it.
        Orvex::InstallModuleInterface<LeagueWorldRankCloseDoor>(nullptr);
        // A test that fails halfway leaves its ranking screen standing, and one that closed its
        // screen leaves nothing. Each name is therefore looked up and a missing one is passed
        // over.
        for (const char* name : {"MissionWorldRank(Clone)", "LeagueWorldRank(Clone)", "LeagueSeasonRank(Clone)"})
            if (const GameObject screen = Lobby().Find(name))
                OrvexEngine::Object::DestroyImmediate(screen);
        m_Road.DestroyScreens();
        // The player number is static and outlives the fixture, so it is put back to 0 for the
        // next test to start with nobody set.
        AuthConnector::playerID = 0;
    }

    LobbyScene& Lobby() { return m_Scene.Lobby(); }

    // The stage screen stood, then its world rank button pressed: true once the ranking's gate opens.
    bool OpenMissionRanking() {
        if (!m_Road.EnterStage({1}))
            return false;
        // Set before the press, so that the number is in place by the time the ranking builds its
        // rows and picks the player's own.
        AuthConnector::playerID = kOwnPlayer;
        Lobby().AddScreenPrefab("prefabs/uiworldrank/missionworldrank", &Orvex::AddMissionWorldRankScreenPrefab);
        // The button is pressed through the scene and not by calling its handler, so a button that
        // is covered or not wired makes this return false instead of passing unnoticed.
        if (!LobbyScene::Click(m_Road.Stage()->m_goWorldRanking))
            return false;
        // The screen is loaded over several frames, so it is looked up by name on each pass.
        // Existing is not enough: `enableClick` turns true only once the screen takes input, and
        // the tests press rows right after this returns.
        return Lobby().RunUntil([this] { return Screen<UIMissionWorldRank>("MissionWorldRank(Clone)") != nullptr &&
                                                Screen<UIMissionWorldRank>("MissionWorldRank(Clone)")->enableClick; });
    }
    // A league screen's load of the ranking screen over the shown lobby, as the league screens make it.
    template <typename Screen>
    Screen* OpenOverLobby(const char* resource, Orvex::GameObject* (*build)(Orvex::DemoContent&), const char* asset) {
        AuthConnector::playerID = kOwnPlayer;
        Lobby().AddScreenPrefab(resource, build);
        LoadMenuManager* loader = LoadMenuManager::GetInstance();
        // The lobby's screen plays the part of the league screen that opens the ranking. It is
        // captured by value in the delegate, which runs frames later, and it is the opener the
        // close door is expected to be told about.
        const OrvexEngine::ScriptBehaviour lobby(Lobby().Screen());
        // Runs when the loader hands over the new screen. Without `uiLeague` the ranking would not
        // know its opener, and the tests that compare `door.closes[0]` with the lobby's screen
        // would fail.
        OnMenuLoaded* stored = MakeDelegate<OnMenuLoaded>([lobby](GameObject screen) {
            if (Screen* opened = screen.GetComponent<Screen>())
                opened->uiLeague = lobby;
        });
        // The coroutine runs on the loader's own behaviour, so it goes on while the frames below
        // are run. Nothing is loaded yet when this call returns.
        loader->Script().StartCoroutine(loader->LoadUI(Orvex::ManagedStringFromUTF8("UIWorldRank"), Orvex::ManagedStringFromUTF8(asset),
                                                       lobby.gameObject(), nullptr, nullptr, false, stored)
                                            .ToManagedObject());
        // An instantiated prefab takes the asset's name with "(Clone)" after it:
        // "LeagueSeasonRank" is found as "LeagueSeasonRank(Clone)".
        const std::string clone = std::string(asset) + "(Clone)";
        // The result of the wait is not looked at, because the lookup after it gives null in the
        // same case. The `this->` is needed as the template parameter `Screen` hides the member
        // function of that name. This waits for the screen to exist only; callers wait for
        // `enableClick` themselves.
        Lobby().RunUntil([&] { return this->Screen<Screen>(clone.c_str()) != nullptr; });
        return this->Screen<Screen>(clone.c_str());
    }
    template <typename S>
    S* Screen(const char* name) {
        // Gives null both when no object has that name and when the object lacks the component, so
        // it can be polled while a screen is loading or going away.
        const GameObject object = Lobby().Find(name);
        return object ? object.GetComponent<S>() : nullptr;
    }
    // The list component sits on the "Grid" child of the scroll view, not on the view itself. The
    // top list and the player's list are both reached this way.
    static RankingScrollList* ListOf(const GameObject& scrollView) {
        return RankingScrollList::Of(UITools::FindChild(scrollView, "Grid"));
    }
    // Copies the row handles in list order, so index 0 of a full top list is rank 1. A null list
    // gives no rows. The vector is a snapshot: after a rebuild it has to be taken again, since the
    // old rows may be gone.
    static std::vector<GameObject> Rows(const RankingScrollList* list) {
        std::vector<GameObject> rows;
        for (int32_t at = 0; list != nullptr && at < UIList::Count(list->mScrollList); ++at)
            rows.push_back(UIList::At(list->mScrollList, at));
        return rows;
    }
    // The part paths given to this probe start at the row. The row must carry its
    // `UserDetailInfoScrollItemTrigger`, as the result is dereferenced without a check.
    static ScreenProbe RowProbe(const GameObject& row) {
        return ScreenProbe(kWorldRankRowScreen, *row.GetComponent<UserDetailInfoScrollItemTrigger>());
    }
    // Looked up anew on each call and dereferenced unchecked, so it may be called only while the
    // lobby with its profile pop-up stands.
    UIUserInfoPopupManager& Popup() {
        return *Lobby().Find(UIUserInfoPopupManager::kObjectName).GetComponent<UIUserInfoPopupManager>();
    }
    ScreenProbe PopupProbe() { return ScreenProbe(kUserInfoPopupScreen, Popup()); }
    static bool PressBack(WorldRankScreenLayout& screen) { return LobbyScene::Click(screen.m_goBackButton); }
    // A press that may come while the screen is already going: whatever takes it, no failure.
    static void PressAgain(Orvex::ScriptBehaviourLayout& screen, const GameObject& object) {
        ScreenProbe(kMissionWorldRankScreen, screen).PressMade(object);
    }
    // The loading cover is told by its panel's depth. A depth equal to
    // `LoadMenuManager::kCoverDownDepth` means that the loading state has ended.
    int32_t CoverDepth() { return Lobby().Find("Panel-Menu_loading").GetComponent<UIPanel>()->depth; }
    // Counts over everything the peer has recorded, so the number keeps growing during a test: the
    // first profile asked gives 1, the next 2. A test compares with the running total, not with
    // the requests since its last step.
    size_t Requests(Ranking::Kind kind) {
        size_t count = 0;
        for (const Ranking::Request& request : Lobby().Peer().Ranking().GetRequests())
            count += request.kind == kind ? 1 : 0;
        return count;
    }

    // A season's ranks from `from` to `to`, the player fourth.
    static std::shared_ptr<brask::protocol::player_world_rank_table_info> SeasonTable(int32_t from, int32_t to) {
        // Both ends are included: `SeasonTable(1, 8)` has eight rows and `SeasonTable(2, 6)` five.
        // The player's rank is written whatever the range, so the range should take in rank 4 if
        // the two are to agree.
        auto table = brask::protocol::player_world_rank_table_info::New();
        table->SetPlayerRank(kOwnRank);
        for (int32_t rank = from; rank <= to; ++rank) {
            auto row = brask::protocol::player_world_rank_info::New();
            // Each row carries its own rank as well as being filed under it. No player number is
            // set, so these rows serve tests of counts and tabs, not of the marked own row.
            row->SetPropTable(435, rank);
            row->SetTextTable(403, u"Driver");
            table->SetRankTable(rank, row);
        }
        return table;
    }

    // The season ranking over the shown lobby for a player of that league, its top ranks 1 to 8 and
    // those round the player 2 to 6, once `ready` has told the peer what it still needs; null when
    // the lobby never shows.
    UILeagueSeasonRank* OpenSeason(int32_t leagueNo, const std::function<void()>& ready = [] {}) {
        // The lobby has to be up before the league state is filled, and the state has to be filled
        // before the screen is loaded over it.
        if (!m_Scene.ShowLobby())
            return nullptr;
        LeagueState& league = *LeagueManager::GetState();
        league.m_leagueInfo = brask::protocol::game_league_info::New();
        league.m_leagueInfo->SetPropTable(306, leagueNo);
        // The current season's tables are put straight into the shared league state, so the rows
        // of that tab come from here and not from the peer's seeded players.
        league.m_seasonTopTable = SeasonTable(1, 8);
        league.m_seasonLocalTable = SeasonTable(2, 6);
        // Called last before the load. A refusal armed here meets the screen's own request and
        // cannot be used up by a request made while the lobby was being shown.
        ready();
        return OpenOverLobby<UILeagueSeasonRank>("prefabs/uiworldrank/leagueseasonrank",
                                                 &Orvex::AddLeagueSeasonRankScreenPrefab, "LeagueSeasonRank");
    }

    // Declared before `m_Road`, which is built on it. Members are destroyed in reverse, so the
    // road goes first and never outlives its scene; swapping the two lines would break both.
    MissionScene m_Scene;
    MissionStageRoad m_Road{m_Scene};
};

// Checks one answer of the peer in both lists of the screen: the three podium rows, one row's car
// and details, the own row's background and rank layout, then the shorter list round the player
// and the state the screen is left in.
TEST_F(WorldRankTest, StageRankingListsThePeersRowsWithTheOwnRowMarked) {
    ASSERT_TRUE(OpenMissionRanking()) << "the mission ranking never opens its gate";
    UIMissionWorldRank& screen = *Screen<UIMissionWorldRank>("MissionWorldRank(Clone)");
    const std::vector<GameObject> top = Rows(ListOf(screen.m_goTopRankScrollView));
    ASSERT_EQ(top.size(), 8u) << "seven seeded players and the player";
    const struct {
        const char* suffix;
        const char* trophy;
        const char* nickname;
    } podium[] = {{"ST", "lque_record_list_1st", "Blaze"}, {"ND", "lque_record_list_2nd", "Comet"},
                  {"RD", "lque_record_list_3rd", "Dash"}};
    // Ranks 1 to 3 use the "ForTop123" part and leave "ForNormal" hidden; from rank 4 it is the
    // other way round. Both are checked, since a row showing the two at once would still have the
    // right texts.
    for (int32_t rank = 1; rank <= 3; ++rank) {
        const ScreenProbe row = RowProbe(top[rank - 1]);
        EXPECT_TRUE(row.PartShown("ForTop123")) << rank;
        EXPECT_FALSE(row.PartShown("ForNormal")) << rank;
        EXPECT_EQ(row.PartText("ForTop123/Label-Ranking_top123"), std::to_string(rank));
        EXPECT_EQ(row.PartText("ForTop123/Label_th"), podium[rank - 1].suffix);
        EXPECT_EQ(row.PartSpriteName("ForTop123/Sprite_top_trophy"), podium[rank - 1].trophy);
        EXPECT_EQ(row.PartText("Label-NickName"), podium[rank - 1].nickname);
    }
    // Dash, third, on car 3101 at level 12: only the grade-3 mark, the car popup's trigger filled.
    const ScreenProbe dash = RowProbe(top[2]);
    // All six marks are checked, so a wrong mark left on fails the test as much as a missing one.
    // Car 3101 must light number 3 alone.
    for (int32_t grade = 1; grade <= 6; ++grade)
        EXPECT_EQ(dash.PartShown(("CarInfo/Type" + std::to_string(grade)).c_str()), grade == 3) << grade;
    EXPECT_EQ(dash.PartText("CarInfo/Label-Lv"), "12");
    EXPECT_EQ(dash.PartText("Label-Time"), "01:03.000");
    EXPECT_EQ(dash.PartText("Label_country"), "JP");
    // The number is read from the trigger on the row itself, which is what a tap on the car later
    // opens the car pop-up with.
    EXPECT_EQ(top[2].GetComponent<CarDetailInfoScrollItemTrigger>()->carNo, 3101);
    // The player's own row alone on the other background, found by all 64 bits of its number.
    for (size_t at = 0; at < top.size(); ++at) {
        EXPECT_EQ(RowProbe(top[at]).PartShown("Background2"), at == kOwnRank - 1) << at;
        EXPECT_EQ(RowProbe(top[at]).PartShown("Background1"), at != kOwnRank - 1) << at;
    }
    EXPECT_EQ(top[kOwnRank - 1].GetComponent<UserDetailInfoScrollItemTrigger>()->playerNo, kOwnPlayer);
    // From rank 4 on the suffix follows the rank's one digit.
    const ScreenProbe own = RowProbe(top[kOwnRank - 1]);
    EXPECT_TRUE(own.PartShown("ForNormal"));
    EXPECT_EQ(own.PartText("ForNormal/Label_rank_normal"), "4");
    const float rankX = UITools::FindChild(top[3], "ForNormal/Label_rank_normal").transform().localPosition().x;
    // The suffix stands right of the number by the width kept for its digits plus a gap of 5. For
    // rank 4 that is 12 + 5 = 17 from the number's own position; a two-digit rank would give 24 +
    // 5 = 29.
    EXPECT_EQ(UITools::FindChild(top[3], "ForNormal/Label_th").transform().localPosition().x, rankX + 12 + 5);

    // The player's list: ranks 2 to 6, its own row the centre's target, the centring left off.
    RankingScrollList* around = ListOf(screen.m_goPlayerRankScrollView);
    const std::vector<GameObject> rows = Rows(around);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(RowProbe(rows.front()).PartText("ForTop123/Label-Ranking_top123"), "2");
    // The list starts at rank 2, so rank 4 is at index 4 - 2 = 2. The target is compared as an
    // object and then by rank, which catches a target that names the right rank but the wrong row.
    EXPECT_EQ(around->targetObj, rows[2]);
    EXPECT_EQ(around->targetObjRank, kOwnRank);
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(OrvexEngine::ScriptBehaviour(around).gameObject().GetComponent<UICenterOnChild>()).enabled());
    // Eight and five rows are both enough to leave scrolling on. The test with only two rows
    // expects the opposite.
    for (const GameObject& view : {screen.m_goTopRankScrollView, screen.m_goPlayerRankScrollView})
        EXPECT_TRUE(OrvexEngine::ScriptBehaviour(view.GetComponent<UIScrollView>()).enabled());
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(screen.m_lbNoRank).gameObject().activeSelf());
    EXPECT_TRUE(screen.m_goPanelMid.activeSelf() && screen.m_goPanelTop.activeSelf());
    EXPECT_EQ(CoverDepth(), LoadMenuManager::kCoverDownDepth) << "the ready list ends the loading state";
}

TEST_F(WorldRankTest, ClosingTheStageRankingReopensTheStageScreen) {
    ASSERT_TRUE(OpenMissionRanking());
    UIMissionWorldRank& screen = *Screen<UIMissionWorldRank>("MissionWorldRank(Clone)");
    EXPECT_FALSE(m_Road.Stage()->enableClick) << "the stage behind takes nothing while its ranking stands";
    // The ranking's back stands where the stage's own does: the press is the ranking's.
    ASSERT_TRUE(PressBack(screen));
    // The back key comes right after the press, when the first close is already under way. The
    // second request must change nothing. `screen` is not touched after this, as it goes with its
    // object during the frames run next.
    screen.OnBackKey();
    // Waits by name and not through the `screen` reference, which may no longer be used once the
    // object is destroyed.
    ASSERT_TRUE(Lobby().RunUntil([this] { return !Lobby().Find("MissionWorldRank(Clone)"); }));
    EXPECT_TRUE(m_Road.Stage()->enableClick);
}

// Three profiles are opened one after the other with less and less in them, so that whatever a
// fill fails to clear from the profile before it shows up as a wrong part or icon name.
TEST_F(WorldRankTest, RowTapShowsThatPlayersProfileAndEachProfileReplacesTheLast) {
    ASSERT_TRUE(OpenMissionRanking());
    UIMissionWorldRank& screen = *Screen<UIMissionWorldRank>("MissionWorldRank(Clone)");
    const std::vector<GameObject> top = Rows(ListOf(screen.m_goTopRankScrollView));
    // Comet: class 1, season rank 3, no clan, a driver and a mechanic. The second tap comes while
    // the first is asked and is dropped.
    ASSERT_TRUE(LobbyScene::Click(top[1]));
    PressAgain(screen, top[1]);
    ASSERT_TRUE(Lobby().RunUntil([this] { return Popup().IsActivated() && Popup().clickEnable; }));
    // Counted only after the pop-up is up and takes clicks again, when a second request from the
    // dropped tap would already have been recorded.
    EXPECT_EQ(Requests(Ranking::Kind::kProfile), 1u);
    {
        const ScreenProbe popup = PopupProbe();
        EXPECT_EQ(popup.PartText("UserInfo/BaseInfo/Label_nick"), "Comet");
        EXPECT_EQ(popup.PartText("UserInfo/BaseInfo/Sprite_lv/Label_value"), "21");
        EXPECT_EQ(popup.PartText("UserInfo/LeagueInfo/Label_class_name"), "LEVEL_1");
        EXPECT_EQ(popup.PartText("UserInfo/LeagueInfo/Label_season_rank"), "#3");
        EXPECT_FALSE(popup.PartShown("UserInfo/ClanInfo/Label_clan_name"));
        EXPECT_FALSE(popup.PartShown("UserInfo/ClanInfo/Label_clan_rank"));
        // Crew 1312: a driver of grade 3; crew 2205 a mechanic of grade 2.
        EXPECT_EQ(popup.PartText("UserInfo/Driver/Label_name"), "CREW_NAME_1312");
        EXPECT_EQ(popup.PartText("UserInfo/Driver/Label_lv"), "Lv.5");
        // The sprite's number is one below the grade: grade 3 gives "popup_c2" and the mechanic's
        // grade 2 gives "popup_c1".
        EXPECT_EQ(popup.PartSpriteName("UserInfo/Driver/Sprite_grade"), "popup_c2");
        EXPECT_EQ(Text(Popup().driverIconName), "crew_dr_012l");
        EXPECT_FALSE(popup.PartShown("UserInfo/Mechanic/Label_mechanic"));
        EXPECT_EQ(popup.PartText("UserInfo/Mechanic/Label_name"), "CREW_NAME_2205");
        EXPECT_EQ(popup.PartSpriteName("UserInfo/Mechanic/Sprite_grade"), "popup_c1");
        EXPECT_EQ(Text(Popup().mechanicIconName), "crew_me_05l");
    }
    EXPECT_EQ(CoverDepth(), LoadMenuManager::kCoverDownDepth);

    // Blaze, tapped while Comet's profile shows: class 0, a clan of rank 0, a driver alone.
    ASSERT_TRUE(LobbyScene::Click(top[0]));
    // The pop-up is still active from Comet's profile, so waiting for `IsActivated` would pass at
    // once on the old content. The second request together with the reopened gate tells that
    // Blaze's answer has been taken.
    ASSERT_TRUE(Lobby().RunUntil([this] { return Requests(Ranking::Kind::kProfile) == 2 && Popup().clickEnable; }));
    const ScreenProbe popup = PopupProbe();
    EXPECT_EQ(popup.PartText("UserInfo/BaseInfo/Label_nick"), "Blaze");
    EXPECT_FALSE(popup.PartShown("UserInfo/LeagueInfo/Label_class_name"));
    // Class 0 hides the season rank along with the class name. The clan is judged separately: its
    // name shows while its rank of 0 stays hidden.
    EXPECT_FALSE(popup.PartShown("UserInfo/LeagueInfo/Label_season_rank"));
    EXPECT_EQ(popup.PartText("UserInfo/ClanInfo/Label_clan_name"), "Racers");
    EXPECT_FALSE(popup.PartShown("UserInfo/ClanInfo/Label_clan_rank"));
    // Comet's mechanic is gone: the placeholder stands in its place.
    EXPECT_TRUE(popup.PartShown("UserInfo/Mechanic/Label_mechanic"));
    EXPECT_FALSE(popup.PartShown("UserInfo/Mechanic/Label_name"));
    EXPECT_FALSE(popup.PartShown("UserInfo/Mechanic/Sprite_grade"));
    EXPECT_EQ(Text(Popup().mechanicIconName), "");

    // Hawk, eighth, has no crew: neither side keeps Blaze's. The list scrolled to bring his row into
    // its view.
    const UIScrollView* view = screen.m_goTopRankScrollView.GetComponent<UIScrollView>();
    ASSERT_NE(view, nullptr);
    // The distance from the fifth row down to the eighth. It is positive because y grows upwards,
    // so moving the list by it lifts Hawk's row towards the place the fifth had. It is measured
    // from the rows, so it follows a change of the row height.
    const float below = top[4].transform().position().y - top[7].transform().position().y;
    const_cast<UIScrollView*>(view)->MoveRelative({0, below, 0});
    ASSERT_TRUE(LobbyScene::Click(top[7]));
    ASSERT_TRUE(Lobby().RunUntil([this] { return Requests(Ranking::Kind::kProfile) == 3 && Popup().clickEnable; }));
    EXPECT_EQ(PopupProbe().PartText("UserInfo/BaseInfo/Label_nick"), "Hawk");
    EXPECT_FALSE(PopupProbe().PartShown("UserInfo/Driver/Label_name"));
    EXPECT_FALSE(PopupProbe().PartShown("UserInfo/Driver/Label_lv"));
    // Checked as well as the hidden labels: the icon's name is kept apart from them, and a stale
    // one would still point at Blaze's driver.
    EXPECT_EQ(Text(Popup().driverIconName), "");

    // The press names the handler it expects to reach. If something else takes it, the message
    // says what lay on top of the button.
    ASSERT_TRUE(PopupProbe().PressButton<&UIUserInfoPopupManager::OnClickCloseButton>()) << PopupProbe().TakenBy();
    EXPECT_FALSE(Popup().IsActivated());
}

TEST_F(WorldRankTest, RowCarTapShowsThatCarsInformation) {
    ASSERT_TRUE(OpenMissionRanking()) << "the mission ranking never opens its gate";
    UIMissionWorldRank& screen = *Screen<UIMissionWorldRank>("MissionWorldRank(Clone)");
    const std::vector<GameObject> top = Rows(ListOf(screen.m_goTopRankScrollView));
    ASSERT_GE(top.size(), 3u);
    const GameObject panel = Lobby().Find("Panel-CarInfoPopup");
    const UICarInfoPopupManager* car = panel ? panel.GetComponent<UICarInfoPopupManager>() : nullptr;
    ASSERT_NE(car, nullptr);
    // Dash, third, on car 3101. The car lies on the row: the press is the car's, not the row's.
    const ScreenProbe row = RowProbe(top[2]);
    ASSERT_TRUE(row.PressPart("CarInfo"));
    // `TakenBy` gives a path and only its last part matters: a path ending in "/CarInfo" yields
    // "CarInfo". With no slash at all `rfind` gives `npos`, and adding 1 wraps to 0, so the whole
    // text is compared.
    ASSERT_EQ(row.TakenBy().substr(row.TakenBy().rfind('/') + 1), "CarInfo");
    // `goCarInfo` may still be unset in the first frames, so it is tested before its state is
    // read.
    ASSERT_TRUE(Lobby().RunUntil([&] { return car->goCarInfo && car->goCarInfo.activeInHierarchy(); }));
    EXPECT_EQ(car->m_carNo, 3101);
}

TEST_F(WorldRankTest, RefusedProfileEndsTheCoverAndShowsTheCode) {
    ASSERT_TRUE(OpenMissionRanking());
    UIMissionWorldRank& screen = *Screen<UIMissionWorldRank>("MissionWorldRank(Clone)");
    // Armed after the ranking has opened and for the profile kind alone, so it is the tap below
    // that meets the refusal.
    Lobby().Peer().Ranking().RefuseNext(Ranking::Kind::kProfile, 23001);
    ASSERT_TRUE(LobbyScene::Click(Rows(ListOf(screen.m_goTopRankScrollView))[0]));
    PopupUIManager& common = *Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
    ASSERT_TRUE(Lobby().RunUntil([&] { return PopupReading::SingleShown(common); })) << "no error pop-up";
    // Compares the text key shown by the shared pop-up. The number 23001 itself is not checked
    // here.
    EXPECT_EQ(PopupReading::Text(common, PopupUIScreen::kSingleDesc), "ERROR_CODE");
    EXPECT_EQ(CoverDepth(), LoadMenuManager::kCoverDownDepth);
    // A refusal has to give the gate back, or no further row could be tapped, while the profile
    // pop-up stays closed because there is nothing to show in it.
    EXPECT_TRUE(Popup().clickEnable);
    EXPECT_FALSE(Popup().IsActivated());
}

// Starts a build of eight rows, lets it run for one frame, then starts one of two rows on the same
// grid. Only the second may leave rows behind.
TEST_F(WorldRankTest, ANewBuildEndsTheOneStillRunningOnTheList) {
    ASSERT_TRUE(OpenMissionRanking());
    UIMissionWorldRank& screen = *Screen<UIMissionWorldRank>("MissionWorldRank(Clone)");
    const GameObject grid = UITools::FindChild(screen.m_goTopRankScrollView, "Grid");
    // A reference to the table the stage state already holds from opening the ranking, so the
    // first build repeats the eight rows without asking the peer again.
    const auto& whole = StageManager::GetState()->m_playerStageRaceWorldRankInfo->GetRankTable();
    WorldRankingScrollList::RankTable two;
    for (const auto& [rank, row] : whole)
        if (rank <= 2)
            two.Set(rank, row);
    // The results area's calls reach the list through its door.
    WorldRankingScrollList& lists = Orvex::GetModuleInterface<WorldRankingScrollList>();
    const OrvexEngine::ScriptBehaviour owner(&screen);
    owner.StartCoroutine(lists.ShowWorldRankingScrollList(grid, whole).ToManagedObject());
    Lobby().RunFrames(1);
    // Proves that the build is spread over frames. If all eight rows came in one frame there would
    // be nothing left to interrupt, and the rest of the test would pass without showing anything.
    ASSERT_LT(UIList::Count(RankingScrollList::Of(grid)->mScrollList), 8) << "the first build is still running";
    bool ready = false;
    // Added after the first build has started and before the second. It only tells that a build
    // has finished; the counts further down tell which one.
    RankingScrollList::Of(grid)->add_onListReady(MakeDelegate<OnListReady>([&ready] { ready = true; }));
    owner.StartCoroutine(lists.ShowWorldRankingScrollList(grid, two).ToManagedObject());
    ASSERT_TRUE(Lobby().RunUntil([&] { return ready; }));
    // Gives a first build that was not ended the time to add its remaining rows, which the count
    // after it would then show.
    Lobby().RunFrames(20);
    EXPECT_EQ(UIList::Count(RankingScrollList::Of(grid)->mScrollList), 2);
    // The list's count alone does not tell whether the old row objects left the scene. The grid's
    // children do: anything above two is a row that was dropped from the list but not from the
    // grid.
    EXPECT_EQ(Lobby().Find("MissionWorldRank(Clone)").transform().Find("Panel-Mid/TopRank/Grid").childCount(), 2);
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(screen.m_goTopRankScrollView.GetComponent<UIScrollView>()).enabled())
        << "two rows do not scroll";
}

// With no ranking to list, the screen must still finish loading: no rows, the "no rank" label on,
// scrolling off and the gate open, so that the player can leave. It is then asked to close three
// times and must tell its door once.
TEST_F(WorldRankTest, LeagueTrackWithoutRankingOpensEmptyAndClosesOnce) {
    CountingCloseDoor door;
    // Installed before the screen opens, so that the door is in place whenever the screen looks
    // for it. `TearDown` takes it out again.
    Orvex::InstallModuleInterface<LeagueWorldRankCloseDoor>(&door);
    ASSERT_TRUE(m_Scene.ShowLobby());
    UILeagueWorldRank* screen = OpenOverLobby<UILeagueWorldRank>("prefabs/uiworldrank/leagueworldrank",
                                                                 &Orvex::AddLeagueWorldRankScreenPrefab, "LeagueWorldRank");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Lobby().RunUntil([&] { return screen->enableClick; })) << "an absent track's ranking never opens the gate";
    EXPECT_TRUE(Rows(ListOf(screen->m_goTopRankScrollView)).empty());
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(screen->m_lbNoRank).gameObject().activeSelf());
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(screen->m_goTopRankScrollView.GetComponent<UIScrollView>()).enabled());
    ASSERT_TRUE(PressBack(*screen));
    PressAgain(*screen, screen->m_goBackButton);
    screen->OnBackKey();
    ASSERT_TRUE(Lobby().RunUntil([this] { return !Lobby().Find("LeagueWorldRank(Clone)"); }));
    ASSERT_EQ(door.closes.size(), 1u);
    // The opener is the behaviour stored in `uiLeague` when the screen was loaded, here the
    // lobby's screen.
    EXPECT_EQ(door.closes[0], OrvexEngine::ScriptBehaviour(Lobby().Screen()));
}

// Two presses of the back button and the back key close the season ranking once, telling its opener.
TEST_F(WorldRankTest, SeasonRankingClosesOnceForTwoBackPresses) {
    CountingCloseDoor door;
    Orvex::InstallModuleInterface<LeagueWorldRankCloseDoor>(&door);
    UILeagueSeasonRank* screen = OpenSeason(2);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Lobby().RunUntil([&] { return screen->enableClick; }));
    ASSERT_TRUE(PressBack(*screen));
    PressAgain(*screen, screen->m_goBackButton);
    screen->OnBackKey();
    ASSERT_TRUE(Lobby().RunUntil([this] { return !Lobby().Find("LeagueSeasonRank(Clone)"); }));
    // A second close might come a few frames after the object has gone. These frames let it
    // arrive, so that the count of 1 means more than "not yet".
    Lobby().RunFrames(5);
    ASSERT_EQ(door.closes.size(), 1u);
    EXPECT_EQ(door.closes[0], OrvexEngine::ScriptBehaviour(Lobby().Screen()));
}

// One pass through the season screen: it opens although the last season is refused, its tabs are
// switched, the reward list is opened, and the look of the tabs is read at the end.
TEST_F(WorldRankTest, SeasonScreenOpensOnARefusedLastSeasonAndTicksTheRewardRange) {
    // The player's league: league 1, whose last season asks for league 0, which the peer refuses.
    UILeagueSeasonRank* screen = OpenSeason(1, [&] { Lobby().Peer().Ranking().RefuseNext(Ranking::Kind::kLeagueWorldRank, 23001); });
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Lobby().RunUntil([&] { return screen->enableClick; })) << "a refused last season leaves the screen loading";
    const std::vector<Ranking::Request> asked = Lobby().Peer().Ranking().GetRequests();
    ASSERT_FALSE(asked.empty());
    // The last request made has league 0 as its first header entry, which shows that the refusal
    // was met by the last season's request and not by some other one.
    EXPECT_EQ(asked.back().header.front(), (std::pair<int16_t, int32_t>{306, 0}));
    // The eight rows are those of the current season put in the league state, so the refusal of
    // the other season must not empty them.
    EXPECT_EQ(Rows(ListOf(screen->m_goTopRankScrollView)).size(), 8u);
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(screen->m_lbNoRank).gameObject().activeSelf());
    EXPECT_EQ(CoverDepth(), LoadMenuManager::kCoverDownDepth);

    // The last season lists nothing; its tab's rebuild takes no second tab meanwhile. The tabs take
    // presses once they have started with the frame after the screen shows.
    ASSERT_TRUE(Lobby().RunUntil([&] { return screen->m_tgLast->m_Started && screen->m_tgCurrent->m_Started; }));
    const ScreenProbe probe(kLeagueSeasonRankScreen, *screen);
    ASSERT_TRUE(probe.PressButton<&UILeagueSeasonRank::OnTabLast>()) << probe.TakenBy();
    probe.PressButton<&UILeagueSeasonRank::OnTabCurrunt>();
    // The gate is shut while the tab's list is rebuilt. The press on the other tab just before has
    // its result dropped, because it is expected to do nothing; had it been taken, the rows
    // checked next would be the current season's eight and not none.
    ASSERT_TRUE(Lobby().RunUntil([&] { return screen->enableClick; }));
    EXPECT_TRUE(Rows(ListOf(screen->m_goTopRankScrollView)).empty());
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(screen->m_lbNoRank).gameObject().activeSelf());

    // The peer's rewards: [1, 1] coin 5000, trophy 50, then a key without an icon; [2, 10] coin 3000,
    // ... The player is 4th. A row's count and icon name one item: the last with an icon.
    ASSERT_TRUE(probe.PressButton<&UILeagueSeasonRank::OnClickSeasonRewardButton>()) << probe.TakenBy();
    ASSERT_TRUE(Lobby().RunUntil([&] { return screen->m_goSeasonRewardPopup.activeSelf() && screen->enableClick; }));
    const ScreenRows& ranks = LeagueSeasonRankScreen::kRows[0];
    const ScreenRows& rewards = LeagueSeasonRankScreen::kRows[1];
    // Rank 4 lies in [2, 10] and not in [1, 1], so row 2 alone is ticked. Every row is checked, so
    // a second tick further down fails too.
    for (int32_t row = 1; row <= LeagueSeasonRankScreen::kRewardRows; ++row)
        EXPECT_EQ(probe.RowShown(ranks, row, "Sprite_check"), row == 2) << row;
    EXPECT_EQ(probe.RowText(ranks, 2, "Label_begin"), "2");
    EXPECT_EQ(probe.RowText(ranks, 2, "Label_end"), "10");
    // Coin 5000 is replaced by trophy 50, and the key after it has no icon and changes nothing.
    // Count and sprite must both be the trophy's; 5000 beside the cup would mean that the two were
    // taken from different items.
    EXPECT_EQ(probe.RowText(rewards, 1, "Label"), "50");
    EXPECT_EQ(probe.RowSpriteName(rewards, 1, "Sprite"), "comm_class_cup");
    // The back button's message component is added once however often the lists were rebuilt.
    EXPECT_EQ(Orvex::ManagedArrayGetLength(screen->m_goBackButton.GetComponentsInChildren<UIButtonMessage>()), 1);

    // The tab pressed shows on, in the on colour; the other, switched off with it, in the off colour.
    const auto labelBlue = [](UIToggle* tab) {
        // The blue part alone is enough to tell the two colours apart: 21 for the tab that is on,
        // 46 for the one that is off.
        return UITools::FindChildComponent<UILabel>(OrvexEngine::ScriptBehaviour(tab).gameObject(), "Label")->color.b;
    };
    EXPECT_TRUE(screen->m_tgLast->get_value());
    EXPECT_FALSE(screen->m_tgCurrent->get_value());
    EXPECT_EQ(labelBlue(screen->m_tgLast), 21.0f / 255.0f);
    EXPECT_EQ(labelBlue(screen->m_tgCurrent), 46.0f / 255.0f);
}

// Speaks to the peer directly, with no ranking screen in between, so a failure here points at the
// peer's answers and not at the screens that show them.
TEST_F(WorldRankTest, PeerGivesTheProfileOfARankedPlayerOnly) {
    ASSERT_TRUE(m_Scene.ShowLobby());
    const int64_t ranked = Ranking::SeededPlayers()[2].playerNo;
    struct Asked {
        bool answered = false;
        int32_t result = 0;
        std::shared_ptr<brask::protocol::player_profile> profile;
    };
    const auto ask = [this](int64_t playerNo) {
        // Shared with the callback and not held on the stack: if the wait runs out and `ask`
        // returns, a late answer still writes to an object that exists.
        auto asked = std::make_shared<Asked>();
        NetSender<brask::protocol::gc_ls_player_profile_req, brask::protocol::gc_ls_player_profile_ans> sender;
        sender.GetReq()->GetRequestInfo()->SetPropTable(5, 1);
        sender.GetReq()->SetPlayerNo(playerNo);
        sender.GetReq()->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
        sender.Send([asked](const std::shared_ptr<brask::protocol::gc_ls_player_profile_ans>& ans) {
            asked->answered = true;
            asked->result = ans->GetResult();
            asked->profile = ans->GetInfo();
        });
        // An `ASSERT` can be used only in a function returning void, and this lambda returns a
        // value. On a timeout the failure is noted and `result` stays 0, which the checks after
        // the call then refuse as well.
        EXPECT_TRUE(Lobby().RunUntil([asked] { return asked->answered; }));
        return asked;
    };
    const auto known = ask(ranked);
    // Stops the test unless the answer succeeded, since the lines after it read the profile
    // without testing it for null.
    ASSERT_EQ(known->result, 1);
    EXPECT_EQ(known->profile->GetTextTable(403), u"Dash");
    EXPECT_EQ(known->profile->GetPropTable(15108), 2) << "clan rank";
    ASSERT_NE(known->profile->GetCrewTableInfo(), nullptr);
    EXPECT_EQ(known->profile->GetCrewTableInfo()->GetCrewTable().Count(), 2u);
    // The number after Dash's stands for a player the peer does not rank. It must be refused with
    // its own code, not answered with an empty profile.
    EXPECT_EQ(ask(ranked + 1)->result, Ranking::kUnknownPlayer);
}

TEST_F(WorldRankTest, PeerRanksALeagueTrackWithThePlayerAmongItsRows) {
    ASSERT_TRUE(m_Scene.ShowLobby());
    bool answered = false;
    std::shared_ptr<brask::protocol::gc_ls_player_league_race_world_rank_ans> answer;
    NetSender<brask::protocol::gc_ls_player_league_race_world_rank_req, brask::protocol::gc_ls_player_league_race_world_rank_ans> sender;
    sender.GetReq()->GetRequestInfo()->SetPropTable(411, 3);
    sender.GetReq()->GetRequestInfo()->SetPropTable(5, 1);
    sender.GetReq()->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    sender.Send([&](const std::shared_ptr<brask::protocol::gc_ls_player_league_race_world_rank_ans>& ans) {
        answered = true;
        answer = ans;
    });
    ASSERT_TRUE(Lobby().RunUntil([&] { return answered; }));
    ASSERT_EQ(answer->GetResult(), 1);
    EXPECT_EQ(answer->GetTopRankTableInfo()->GetPlayerRank(), kOwnRank);
    // Seven seeded players and the signed-in one. The top table holds the player too, not only the
    // others.
    EXPECT_EQ(answer->GetTopRankTableInfo()->GetRankTable().Count(), 8u);
    const auto& around = answer->GetSurroundRankTableInfo()->GetRankTable();
    ASSERT_NE(around.Find(kOwnRank), nullptr);
    // `Find` gives a pointer to the stored shared pointer, hence the two dereferences. The
    // comparison covers the whole 64-bit number.
    EXPECT_EQ(RankingScrollList::PlayerNoOf(**around.Find(kOwnRank)), kOwnPlayer);
    EXPECT_EQ(around.Count(), 5u) << "two ranks above and below the player's";
}

// The stage's compact ranking as the content would lay it out: three top rows, three round the
// player, and the player's own line.
UIMissionSimpleWorldRank& CompactPanel(LobbyScene& lobby) {
    // The object belongs to the scene; the reference stays good only as long as the scene stands.
    auto& panel = *static_cast<UIMissionSimpleWorldRank*>(
        lobby.AddObject("SimpleWorldRank", {"UIMissionSimpleWorldRank"}, kMissionsAssemblyName));
    const GameObject root = OrvexEngine::ScriptBehaviour(&panel).gameObject();
    const auto child = [](const GameObject& parent, const char* name) {
        GameObject made(name);
        made.transform().SetParent(parent.transform(), false);
        return made;
    };
    // The names are part of the contract: the panel and the test both reach these labels by paths
    // such as "TopRankList/1/Label_nickname", so renaming one here breaks the lookup.
    for (const char* list : {"TopRankList", "PlayerRankList"}) {
        const GameObject rows = child(root, list);
        for (const char* number : {"1", "2", "3"}) {
            const GameObject row = child(rows, number);
            for (const char* label : {"Label_car_lv", "Label_nickname", "Label_rank_value", "Label_time_record"})
                child(row, label).AddComponent<UILabel>();
            child(row, "Sprite_carGrade").AddComponent<UISprite>();
        }
    }
    const GameObject own = child(root, "PlayerRank");
    child(own, "Label_nickname").AddComponent<UILabel>();
    child(own, "Label_rank_value").AddComponent<UILabel>();
    // The panel starts hidden so that its becoming active can serve as the sign that the answer
    // has come and the rows are filled. If it started shown, the test's wait would end at once.
    root.SetActive(false);
    return panel;
}

TEST_F(WorldRankTest, CompactPanelTakesTheRowsRoundThePlayerFromTheirOwnTable) {
    // Fourteen players with the player twelfth: the top table ends at 10, the rows round the player
    // stand only in the surround table.
    std::vector<Ranking::Player> players = Ranking::SeededPlayers();
    // The seven seeded players are added a second time, which gives fourteen with every name
    // standing twice. The checks on the player's rows therefore use ranks or the name "Racer",
    // which only the player has.
    const std::vector<Ranking::Player> more = Ranking::SeededPlayers();
    players.insert(players.end(), more.begin(), more.end());
    Lobby().Peer().Ranking().SetPlayers(players);
    Ranking::Player own;
    own.playerNo = kOwnPlayer;
    own.nickname = u"Racer";
    own.carNo = 3105;
    own.carLevel = 7;
    own.raceTime = 63500;
    // Replaces the rank 4 given in `SetUp`. It has to come before the panel asks for its ranking.
    Lobby().Peer().Ranking().SetSignedIn(own, 12);
    ASSERT_TRUE(m_Scene.ShowLobby());
    AuthConnector::playerID = kOwnPlayer;
    UIMissionSimpleWorldRank& panel = CompactPanel(Lobby());
    panel.ShowSimpleWorldRank(10, 1);
    const GameObject root = OrvexEngine::ScriptBehaviour(&panel).gameObject();
    ASSERT_TRUE(Lobby().RunUntil([&] { return root.activeSelf(); })) << "the panel never shows";
    const auto text = [&](const char* path) {
        return Text(UITools::FindChildComponent<UILabel>(root, path)->text);
    };
    EXPECT_EQ(text("TopRankList/1/Label_nickname"), "Blaze");
    EXPECT_EQ(text("TopRankList/1/Label_car_lv"), "LV. 10");
    EXPECT_EQ(text("TopRankList/1/Label_time_record"), "01:01.000");
    EXPECT_EQ(Text(UITools::FindChildComponent<UISprite>(root, "TopRankList/3/Sprite_carGrade")->spriteName), "car_star_s_03");
    // The three rows stand for the player's rank less one, the rank itself and one more: 11, 12
    // and 13. Rows taken from the top table, which ends at 10, could not give any of these.
    EXPECT_EQ(text("PlayerRankList/1/Label_rank_value"), "11");
    EXPECT_EQ(text("PlayerRankList/2/Label_nickname"), "Racer");
    EXPECT_EQ(text("PlayerRankList/3/Label_rank_value"), "13");
    EXPECT_EQ(text("PlayerRank/Label_nickname"), "Racer");
    EXPECT_EQ(text("PlayerRank/Label_rank_value"), "12");
}

// The offset is 12 for each digit of the rank, and the cases sit on both sides of each change: 99
// gives 24 and 100 gives 36. The four-digit step ends at 5000, so 5001 gives 0.
TEST(WorldRankRows, SuffixOffsetFollowsTheRanksDigits) {
    const struct {
        int32_t rank;
        float offset;
    } cases[] = {{4, 12}, {9, 12}, {10, 24}, {99, 24}, {100, 36}, {999, 36}, {1000, 48}, {5000, 48}, {5001, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RankingScrollList::SuffixOffset(c.rank), c.offset) << c.rank;
}

// The code becomes part of a picture's name, so anything but plain ASCII letters and digits is
// refused: a path, a space, an accented letter in its two UTF-8 bytes. The empty code and one of
// nine characters are refused for their length, while three characters still pass.
TEST(WorldRankRows, OnlyShortAlphanumericCountryCodesNameAFlag) {
    const struct {
        const char* code;
        bool flag;
    } cases[] = {{"KR", true}, {"US1", true}, {"", false}, {"../KR", false}, {"K R", false},
                 {"ABCDEFGHI", false}, {"\xc3\x89S", false}};
    for (const auto& c : cases)
        EXPECT_EQ(RankingScrollList::IsFlagName(c.code), c.flag) << c.code;
}

} // namespace
} // namespace Game
