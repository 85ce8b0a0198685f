// Assets/league_cup/Tests/UILeagueTests.cpp: the league screen reached from the lobby's league
// button, against the loopback peer that holds the league's races and the summary.
#include "Assets/data/LeagueManager.h"
#include "Assets/data/RankData.h"
#include "Assets/garage/UICarInfoPopupManager.h"
#include "Assets/league_cup/Tests/LeagueScene.h"
#include "Assets/league_cup/UILeagueScreen.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game {
namespace {

using Standing = Orvex::LeagueAnswers::Standing;
using RaceRow = Orvex::LeagueAnswers::RaceRow;

// A named array rather than a literal because it is passed to AddStandIn as a template argument,
// and C++ does not accept a string literal there.
constexpr char kGarage[] = "DualGarage";

// The order in SetUp matters: the lobby comes up first, then the summary is put on the peer, and
// the league button is pressed last, so the screen opens on seeded data. A fatal failure in SetUp
// makes gtest skip the test body, so the tests may use the screen without checking it again.
class LeagueOpened : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Scene.ShowLobby());
        m_Scene.Seeded() = LeagueScene::GroupOfSix(m_Scene.PlayerNo());
        Seed(m_Scene.Seeded());
        ASSERT_TRUE(m_Scene.PressLeague());
    }
    // Called from SetUp and not from a constructor, so an override in a derived fixture is
    // reached. It receives the group of six by reference and can alter it in place before the
    // screen opens.
    virtual void Seed(LeagueScene::Summary&) {}

    LeagueScene m_Scene;
};

// Rank 4 is left out of the table because that row is the player's own and is checked separately
// below. Rank 5 stands for the plain TH ending, and rank 6 is the member without points.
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
    // A row carries two grounds, one for the player and one for the others. Checking both on row 4
    // and the highlighted one on row 3 shows that the choice follows the player and not the
    // prefab's initial state.
    EXPECT_TRUE(ShownInHierarchy(m_Scene.Standing(4, "prefab_lgue_main_list_on")));
    EXPECT_FALSE(ShownInHierarchy(m_Scene.Standing(4, "prefab_lgue_main_list")));
    EXPECT_FALSE(ShownInHierarchy(m_Scene.Standing(3, "prefab_lgue_main_list_on")));
    const UILeague& league = *m_Scene.Screen();
    // The badge beside the standings repeats the player's own place: the player stands fourth, so
    // the sprite name ends in 4.
    EXPECT_EQ(SpriteOf(UITools::FindChild(league.goLeagueRank, "Rank/RankNum")), "lgue_letset_4");
}

// The seeded nickname begins with a bracketed colour code. The text alone would not settle the
// matter, since a label can hold these same characters and still read the brackets as a colour, so
// the markup switch is checked as well.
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

// Each day's caption stands on its marker, which the screen lights for the day.
TEST_F(LeagueOpened, TheDaysCaptionsStandInTheMiddleOfTheirMarkers) {
    // Declared first so that it is in place before the captions are measured, and it lives until
    // the end of the test.
    UITests::InstalledGridGlyphs glyphs;
    const OrvexEngine::GameObject league = OrvexEngine::ScriptBehaviour(m_Scene.Screen()).gameObject();
    UITests::ExpectInTheMiddle([&](const char* path) { return UITools::FindChild(league, path); },
                               {{"PanelTop/Texture/Day/1", "Label", UITests::kBothWays},
                                {"PanelTop/Texture/Day/2", "Label", UITests::kBothWays},
                                {"PanelTop/Texture/Day/3", "Label", UITests::kBothWays}});
}

// The screen's camera shows 400 units above and below the centre, and at the narrowest window the
// game takes, 4:3, 533 to either side: every standings row, its reward column included, ends inside.
TEST_F(LeagueOpened, StandingsRowsAndTheirRewardsEndWithinTheScreen) {
    // Evaluated from left to right in floats: 400 * 4 = 1600, then / 3 = 533.3. Grouped as 4 / 3
    // first, the integers would give 1 and the bound would shrink to 400.
    constexpr float kHalfWidth = 400.0f * 4 / 3;
    const OrvexEngine::Transform root = OrvexEngine::ScriptBehaviour(m_Scene.Screen()).transform();
    for (int32_t rank = 1; rank <= 6; ++rank)
        for (const char* part : {"prefab_lgue_main_list/Sprite", "RewardCoin/Label", "RewardTrophy/Label"}) {
            const OrvexEngine::GameObject object = m_Scene.Standing(rank, part);
            const UISprite* ground = object ? object.GetComponent<UISprite>() : nullptr;
            const UILabel* label = object ? object.GetComponent<UILabel>() : nullptr;
            // The listed parts are either a sprite or a label, and a missing object leaves both
            // pointers null. The fatal check therefore also protects the width read and the
            // object's transform below.
            ASSERT_TRUE(ground != nullptr || label != nullptr) << rank << " " << part;
            const int32_t width = ground != nullptr ? ground->width : label->width;
            // The world position is brought into the screen root's own units, so that it can be
            // added to a widget's width. With the position taken as the middle, a part at 450 with
            // width 160 ends at 530 and passes, while width 170 ends at 535 and fails.
            const float centre = root.InverseTransformPoint(object.transform().position()).x;
            EXPECT_LE(centre + static_cast<float>(width) / 2, kHalfWidth) << rank << " " << part;
        }
}

TEST_F(LeagueOpened, GoSetsTheLeagueRaceAndOpensTheCarSelectionOnce) {
    m_Scene.Lobby().AddScreenPrefab("prefabs/uidualgarage/dualgarage", &LeagueScene::AddStandIn<kGarage>);
    // The race mode is a static that outlives a single scene, and another test here leaves it at
    // RACE_LEAGUE. Resetting it makes the later comparison prove that this press set it.
    GameManager::mRaceMode = GameManager::RACE_NONE;
    ASSERT_TRUE(m_Scene.Click("PanelLeft/GO"));
    EXPECT_FALSE(m_Scene.Screen()->enableClick) << "the gate closes before the garage loads";
    // The second press may be refused or swallowed, and either is fine. The expectation fails only
    // when the click is delivered and the gate is found open afterwards.
    EXPECT_FALSE(m_Scene.Click("PanelLeft/GO") && m_Scene.Screen()->enableClick);
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return bool(m_Scene.Lobby().Find("DualGarage(Clone)")); }));
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_LEAGUE);
    EXPECT_FALSE(GameManager::isGarageMode);
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// A league opened on a summary the test shapes from the group of six.
template <typename Shape>
bool OpenShaped(LeagueScene& scene, Shape shape) {
    // The lobby must be up before the group is built for its player, and the press must come last
    // because it opens the screen on whatever has been seeded by then. A false result means that
    // the lobby or the screen did not come up, so callers assert on it.
    if (!scene.ShowLobby())
        return false;
    scene.Seeded() = LeagueScene::GroupOfSix(scene.PlayerNo());
    // The shape edits the seeded summary in place. It is also the moment for other preparation
    // that must precede the opening, such as writing the rank memory in the climb test below.
    shape(scene.Seeded());
    return scene.PressLeague();
}

// The hours sit on both sides of each boundary: 48 is still day 1 and 47 is day 2, 24 is still day
// 2 and 23 is day 3. An off-by-one in either comparison would move one of these cases to the wrong
// day.
TEST(LeagueSummary, HoursLeftSelectTheDayAndTheLastDayShowsClassRatingsAndFinalRewards) {
    struct Case {
        int32_t hours;
        int32_t day;
        bool ratings;
        const char* trophies;
    };
    // The rows show the daily rank rewards (1 trophy a rank) until the last day's final ones.
    for (const Case& c : {Case{48, 1, false, "2"}, Case{47, 2, false, "2"}, Case{24, 2, false, "2"}, Case{23, 3, true, "20"}}) {
        // Each case gets its own scene, so that the markers and rewards of one opening cannot
        // carry over into the next.
        LeagueScene scene;
        ASSERT_TRUE(OpenShaped(scene, [&](LeagueScene::Summary& summary) {
            summary.closeInSeconds = LeagueScene::HoursLeft(c.hours);
            // Rank 2 now earns 2 a day against 20 at the end, so the number on the row tells which
            // table it came from. The unshaped group gives rank 2 a daily 20 as well, which could
            // not tell them apart.
            for (int16_t rank = 1; rank <= 6; ++rank)
                summary.dailyRankRewards[rank] = {{314, rank}};
        })) << c.hours;
        const OrvexEngine::GameObject top = scene.Screen()->goPanelTop;
        for (int32_t day = 1; day <= 3; ++day) {
            const std::string at = "Texture/Day/" + std::to_string(day);
            // Comparing with day == c.day demands both directions: the current day's marker is lit
            // and the other two are dark.
            EXPECT_EQ(ShownInHierarchy(UITools::FindChild(top, (at + "/Sprite").c_str())), day == c.day) << c.hours << " day " << day;
            EXPECT_EQ(TextOf(UITools::FindChild(top, (at + "/Label").c_str())), "Day " + std::to_string(day)) << c.hours;
            const Orvex::ColorLayout colour = UITools::FindChild(top, (at + "/Label").c_str()).GetComponent<UIWidget>()->color;
            // The lit day's caption has full blue and a green of 215 / 255, about 0.843. The
            // comparison is exact, so the screen's colour must come out as the same float. The
            // other days must differ in at least one of the two channels.
            EXPECT_EQ(colour.b == 1.0f && colour.g == 215 / 255.0f, day == c.day) << c.hours << " day " << day;
        }
        // The rating sprites are chosen on each of the days, and only their visibility waits for
        // the last one. That is why the two sprite names below are expected in all four cases.
        EXPECT_EQ(ShownInHierarchy(scene.Standing(1, "ClassRating")), c.ratings) << c.hours;
        EXPECT_EQ(SpriteOf(scene.Standing(1, "ClassRating")), "lque_main_list_up") << c.hours;
        EXPECT_EQ(SpriteOf(scene.Standing(4, "ClassRating")), "lque_main_list_down") << c.hours;
        EXPECT_EQ(TextOf(scene.Standing(2, "RewardTrophy/Label")), c.trophies) << c.hours;
    }
}

// The player went from fifth to second, a difference of three places. The members now at ranks 3
// to 5 are Ben with 70 points, Cy with none and Eve with 50, so the row is expected to say 2 and
// not 3.
TEST(LeagueSummary, AClimbCountsTheScoringMembersPassed) {
    LeagueScene scene;
    ASSERT_TRUE(OpenShaped(scene, [&](LeagueScene::Summary& summary) {
        // Last shown fifth with points; now second, past Ben and a member still without points.
        int32_t lastRank = 0;
        int32_t lastPoint = 0;
        // The memory has to be written before the league button is pressed, because the opening
        // screen compares against it. The last two arguments are demanded by the call, and this
        // test does not read them back.
        RankData::get_instance()->LeagueRank(7, 2, scene.PlayerNo(), 5, 40, lastRank, lastPoint);
        // The list is given in rank order: the second entry is read back as Standing(2). Cy stands
        // among scoring members on purpose, so that a plain subtraction of ranks would give a
        // different answer.
        summary.standings = {{101, 90, 60000, 0, u"Ana", u"KR"}, {scene.PlayerNo(), 80, 61000, 0, u"Me", u"KR"},
                             {102, 70, 62000, 0, u"Ben", u"US"}, {103, 0, 0, 0, u"Cy", u"JP"},
                             {104, 50, 64000, 0, u"Eve", u"FR"}, {105, 40, 65000, 0, u"Fay", u"DE"}};
    }));
    EXPECT_TRUE(ShownInHierarchy(scene.Standing(2, "RankChange")));
    EXPECT_EQ(SpriteOf(scene.Standing(2, "RankChange/Sprite")), "comm_rank_up");
    EXPECT_EQ(TextOf(scene.Standing(2, "RankChange")), "2");
    EXPECT_FALSE(ShownInHierarchy(scene.Standing(1, "RankChange"))) << "seen for the first time: no change";
}

// Three races: dry on-road, rainy off-road and dry on- and off-road; the player has raced race 2.
class LeagueTracks : public testing::Test {
protected:
    void SetUp() override {
        // Races are keyed by race number, while the first value in each row is the track's own
        // number. The second value is the lap count, so race 2 shows 4 laps.
        m_Scene.Races() = {{1, {2201, 3, 21, 1, 1, 1, 0}}, {2, {2202, 4, 22, 2, 2, 2, 1}}, {3, {2203, 5, 23, 1, 3, 1, 0}}};
        ASSERT_TRUE(OpenShaped(m_Scene, [this](LeagueScene::Summary& summary) {
            const int64_t me = m_Scene.PlayerNo();
            // The third member has neither a car nor a time, which gives the track rank list a row
            // to show as a dash and No Record.
            summary.raceRanks[2] = {{101, 3005, 7, 58000, 100, u"Ana", u"KR"},
                                    {me, 1011, 3, 59000, 90, u"Me", u"KR"},
                                    {103, 0, 0, 0, 0, u"Cy", u"JP"}};
            // Race 1 has a row for the player but no time in it, and race 3 is given no rows here.
            // Together with race 2 this covers the three states of a tile's rank badge.
            summary.raceRanks[1] = {{me, 0, 0, 0, 0, u"Me", u"KR"}};
            // Keyed by the track number 2202 and not by race number 2. Race 1's track, 2201, gets
            // no entry and so serves as the unranked case.
            summary.worldRanks[2202] = 15;
        }));
    }

    LeagueScene m_Scene;
};

TEST_F(LeagueTracks, TilesShowEachRaceWithItsRoadWeatherAndTheRankLetter) {
    EXPECT_EQ(TextOf(m_Scene.Tile(2, "Lap/LapCount")), "4");
    EXPECT_EQ(SpriteOf(m_Scene.Tile(2, "Road1")), "comm_trac_m_info0");
    EXPECT_EQ(SpriteOf(m_Scene.Tile(2, "Road2")), "comm_trac_m_info6");
    EXPECT_TRUE(ShownInHierarchy(m_Scene.Tile(2, "Rain")));
    EXPECT_TRUE(ShownInHierarchy(m_Scene.Tile(2, "Hurdle")));
    EXPECT_FALSE(ShownInHierarchy(m_Scene.Tile(1, "Rain")));
    EXPECT_EQ(SpriteOf(m_Scene.Tile(1, "Road1")), "comm_trac_m_info3");
    EXPECT_EQ(SpriteOf(m_Scene.Tile(3, "Road2")), "comm_trac_m_info2");
    // A time gives the badge the player's place, a row without a time gives it 0, and a race
    // without rows hides the badge altogether.
    EXPECT_EQ(SpriteOf(m_Scene.Tile(2, "Rank/RankNum")), "lgue_letset_2");
    EXPECT_EQ(SpriteOf(m_Scene.Tile(1, "Rank/RankNum")), "lgue_letset_0") << "a rank without a race time";
    EXPECT_FALSE(ShownInHierarchy(m_Scene.Tile(3, "Rank")));
    EXPECT_FALSE(ShownInHierarchy(m_Scene.Screen()->goLockTrackRankList)) << "three races unlock the list";
}

// A tile's name is drawn in a colour of its own over the tile's ground, and within the tile.
TEST_F(LeagueTracks, EachTilesNameStandsReadableWithinItsTile) {
    for (int32_t raceNo = 1; raceNo <= 3; ++raceNo) {
        UILabel* name = m_Scene.Tile(raceNo, "TrackName").GetComponent<UILabel>();
        const UIWidget* ground = m_Scene.Tile(raceNo, "Background").GetComponent<UIWidget>();
        ASSERT_NE(name, nullptr) << raceNo;
        ASSERT_NE(ground, nullptr) << raceNo;
        EXPECT_TRUE(ShownInHierarchy(m_Scene.Tile(raceNo, "TrackName"))) << raceNo;
        EXPECT_GT(name->depth, ground->depth) << raceNo;
        const Orvex::ColorLayout& ink = name->color;
        const Orvex::ColorLayout& under = ground->color;
        // The sum of the three channel differences runs from 0 to 3. White on a grey of 0.6 gives
        // 1.2 and passes, while white on 0.7 gives 0.9 and fails. Alpha takes no part.
        const float contrast = std::fabs(ink.r - under.r) + std::fabs(ink.g - under.g) + std::fabs(ink.b - under.b);
        EXPECT_GT(contrast, 1.0f) << raceNo << ": the name's colour on the ground's";
        EXPECT_LE(name->width, ground->width) << raceNo << ": the name's field within the tile";
    }
}

TEST_F(LeagueTracks, ATrackTapSlidesItsRanksInAndTheSameTrackAgainChangesNothing) {
    UILeague& league = *m_Scene.Screen();
    // The tap closes the gate for the time of the slide, so positions and texts are read after
    // RunUntilOpen has seen it open again.
    ASSERT_TRUE(m_Scene.ClickTile(2));
    EXPECT_FALSE(league.enableClick);
    ASSERT_TRUE(m_Scene.RunUntilOpen());
    EXPECT_EQ(LeagueManager::GetState()->m_selectTrackNo, 2);
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_LEAGUE);
    // The two panels trade places: the chosen one rests at 0 and the other waits one screen width
    // to the right.
    EXPECT_EQ(league.goPanelTrackRank.transform().localPosition().x, 0) << "the track ranks slid in";
    EXPECT_EQ(league.goPanelLeagueRank.transform().localPosition().x, league.screenWidth);
    EXPECT_EQ(SpriteOf(UITools::FindChild(league.goTrackList, "Track2/Background")), "lgue_main_tab_on");
    EXPECT_EQ(SpriteOf(league.goLeagueRank), "lgue_main_title");
    EXPECT_EQ(TextOf(m_Scene.TrackRankRow(1, "Left/Rank")), "1");
    EXPECT_EQ(TextOf(m_Scene.TrackRankRow(1, "Left/RankSuffix")), "ST");
    EXPECT_EQ(SpriteOf(m_Scene.TrackRankRow(1, "Car/CarGrade")), "cup_list_car_c2");
    // The seeded time of 58000 is in milliseconds and reads as 58 seconds.
    EXPECT_EQ(TextOf(m_Scene.TrackRankRow(1, "Left/RaceTime")), "00:58.000");
    EXPECT_TRUE(ShownInHierarchy(m_Scene.TrackRankRow(2, "Left/prefab_lgue_main_list_sub_on")));
    EXPECT_EQ(TextOf(m_Scene.TrackRankRow(3, "Left/Rank")), "-") << "no car";
    EXPECT_EQ(TextOf(m_Scene.TrackRankRow(3, "Car/Level")), "-");
    EXPECT_EQ(TextOf(m_Scene.TrackRankRow(3, "Left/RankSuffix")), "");
    EXPECT_FALSE(ShownInHierarchy(m_Scene.TrackRankRow(3, "Car/CarIcon")));
    EXPECT_EQ(TextOf(m_Scene.TrackRankRow(3, "Left/RaceTime")), "No Record");
    EXPECT_EQ(TextOf(UITools::FindChild(league.m_goWorldRankButton, "Label_worldRank_cnt")), "#15");
    EXPECT_FALSE(ShownInHierarchy(UITools::FindChild(league.m_goWorldRankButton, "Label_unRanked")));

    // There is deliberately no wait after this tap. Had it started another slide, the gate would
    // still be closed here, as it was after the first tap.
    ASSERT_TRUE(m_Scene.ClickTile(2));
    EXPECT_TRUE(league.enableClick) << "the chosen track again gives the gate back at once";
    EXPECT_EQ(league.goPanelTrackRank.transform().localPosition().x, 0);
}

TEST_F(LeagueTracks, ATapOnARowsPlayerOrCarOpensTheirInformation) {
    m_Scene.Lobby().Peer().Ranking().SetPlayers(Orvex::RankingAnswers::SeededPlayers());
    // False while the profile object is missing or its popup is busy, so waiting on it covers both
    // the creation and the end of the request.
    const auto popupFree = [this] {
        const OrvexEngine::GameObject profile = m_Scene.Lobby().Find(UIUserInfoPopupManager::kObjectName);
        const UIUserInfoPopupManager* popup = profile ? profile.GetComponent<UIUserInfoPopupManager>() : nullptr;
        return popup != nullptr && popup->clickEnable;
    };
    ASSERT_TRUE(LeagueScene::Tap(m_Scene.Standing(2)));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil(popupFree));
    EXPECT_EQ(LeagueScene::ProfilesAsked(m_Scene.Lobby()), std::vector<int64_t>{102}) << "the standings row's player";
    // What the tap brings stands over the screen until the player closes it: the profile, or the
    // peer's refusal of a player it does not rank.
    const auto closeProfile = [&] {
        // Runs after popupFree has held, which proved that the profile object and its component
        // exist, so the popup pointer is used without a check.
        const OrvexEngine::GameObject profile = m_Scene.Lobby().Find(UIUserInfoPopupManager::kObjectName);
        UIUserInfoPopupManager* popup = profile.GetComponent<UIUserInfoPopupManager>();
        const PopupUIManager& refusal = *m_Scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
        if (!m_Scene.Lobby().RunUntil([&] { return popup->IsActivated() || PopupReading::SingleShown(refusal); }))
            return false;
        if (!popup->IsActivated())
            return m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton);
        const OrvexEngine::GameObject close = UITools::FindChild(profile, "UserInfo/Button_close");
        // The popup offers one of two buttons to leave it, so the one that is active in the
        // hierarchy is pressed.
        const char* shown = close && close.activeInHierarchy() ? "UserInfo/Button_close" : "UserInfo/Button_ok";
        return LobbyScene::Click(profile, shown) && m_Scene.Lobby().RunUntil([&] { return !popup->IsActivated(); });
    };
    ASSERT_TRUE(closeProfile());

    ASSERT_TRUE(m_Scene.ClickTile(2));
    ASSERT_TRUE(m_Scene.RunUntilOpen());
    ASSERT_TRUE(LeagueScene::Tap(m_Scene.TrackRankRow(1, "Left")));
    // The popup is already free from the previous close, so popupFree alone could hold before the
    // tap has asked for anything. Waiting for a second recorded request rules that out.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return LeagueScene::ProfilesAsked(m_Scene.Lobby()).size() == 2 && popupFree(); }));
    EXPECT_EQ(LeagueScene::ProfilesAsked(m_Scene.Lobby()).back(), 101) << "the track rank row's player";
    ASSERT_TRUE(closeProfile());

    const OrvexEngine::GameObject panel = m_Scene.Lobby().Find("Panel-CarInfoPopup");
    const UICarInfoPopupManager* car = panel ? panel.GetComponent<UICarInfoPopupManager>() : nullptr;
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(LeagueScene::Tap(m_Scene.TrackRankRow(1, "Car")));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return car->goCarInfo && car->goCarInfo.activeInHierarchy(); }));
    EXPECT_EQ(car->m_carNo, 3005) << "the track rank row's car";
}

TEST_F(LeagueTracks, AnotherTrackWithFewerRowsHidesThePreviousTracksPlayers) {
    UILeague& league = *m_Scene.Screen();
    ASSERT_TRUE(m_Scene.ClickTile(2));
    ASSERT_TRUE(m_Scene.RunUntilOpen());
    // Establishes that the third row was really on screen, without which its absence after the
    // next tap would prove nothing.
    ASSERT_TRUE(ShownInHierarchy(m_Scene.TrackRankRow(3)));
    ASSERT_TRUE(m_Scene.ClickTile(1));
    ASSERT_TRUE(m_Scene.RunUntilOpen());
    EXPECT_EQ(LeagueManager::GetState()->m_selectTrackNo, 1);
    EXPECT_EQ(TextOf(m_Scene.TrackRankRow(1, "Left/Nickname")), "Me");
    EXPECT_FALSE(ShownInHierarchy(m_Scene.TrackRankRow(2))) << "race 1 has no second place";
    EXPECT_FALSE(ShownInHierarchy(m_Scene.TrackRankRow(3)));
    EXPECT_TRUE(ShownInHierarchy(UITools::FindChild(league.m_goWorldRankButton, "Label_unRanked")))
        << "a track without a ranking reads as unranked";

    // The title button leads back from a track to the standings, and a selected track number of 0
    // stands for no track.
    ASSERT_TRUE(m_Scene.Click("PanelLeft/LeagueRank"));
    ASSERT_TRUE(m_Scene.RunUntilOpen());
    EXPECT_EQ(LeagueManager::GetState()->m_selectTrackNo, 0);
    EXPECT_EQ(league.goPanelLeagueRank.transform().localPosition().x, 0) << "the standings slid back";
    EXPECT_EQ(SpriteOf(league.goLeagueRank), "lgue_main_title_on");
}

} // namespace
} // namespace Game
