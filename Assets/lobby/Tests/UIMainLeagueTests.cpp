// Assets/lobby/Tests/UIMainLeagueTests.cpp
// The lobby's league area as a player meets it, the summary coming from the loopback peer's league
// pairs: the locked and open button with their default bubbles, the bubble's comments in their turn
// under a fixed random source, the cars in their lanes and where they stop, the rank plates, rows
// the track has no place for, an ended season reloaded, a failed summary's pop-up, a summary that
// answers a screen already gone, and one frame of the track drawn on Mesa.
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/kit/GameRandom.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/lobby/UIMainLeagueScreen.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using namespace brask::protocol;
using C = UIMain;
using Kind = Orvex::LeagueAnswers::Kind;
using UIMainLeagueScreen::kCars;
using UIMainLeagueScreen::kPlates;

// The player the loopback authentication knows.
constexpr int64_t kMe = 4242;
constexpr int32_t kLeagueNo = 7;
constexpr int32_t kRaced = 61000;
constexpr int32_t kNoRace = 0;
// A league failure the sender hands to the summary's completion.
constexpr int16_t kRefused = 23101;
// Two days and five hours to the season's end.
constexpr int32_t kHoursLeft = 53;

// A row of the group.
struct Row {
    int64_t playerNo;
    int16_t rank;
    int32_t points;
    int32_t raceTime = kRaced;
    int32_t classRating = 0;
};

std::vector<uint8_t> Encode(const Tovrel::Wave::IObjectBase& record) {
    Tovrel::Network::MemStream stream(record.Size());
    record.Serialize(stream);
    return std::vector<uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.Length());
}

// The lobby with the player's league as the start-up left it and the group the peer answers.
class LeagueLobby : public LobbyScene {
public:
    // The player's league gate, the league's stage and, for a running league, league 7 of the
    // peer with its races and its end kHoursLeft away.
    void League(int32_t playerProgress, int32_t leagueProgress, int16_t races = 3) {
        PlayerDataManager::get_instance()->game_league_progress = playerProgress;
        LeagueState& league = *LeagueManager::GetState();
        league.m_leagueProgress = leagueProgress;
        const int64_t end = Common::Util::GetCompensationTime() + int64_t{kHoursLeft} * 3600;
        auto definition = game_league_info::New();
        definition->SetPropTable(306, kLeagueNo);
        definition->SetPropTable(359, static_cast<int32_t>(end));
        league.m_leagueInfo = definition;
        league.mRemainDateTime = end;
        for (int16_t race = 1; race <= races; ++race)
            league.m_leagueRaceInfo.Set(race, game_league_race_info::New());
        if (leagueProgress == 1 || leagueProgress == 2)
            Peer().League().SetLeague(leagueProgress, kLeagueNo);
    }
    // The summary the peer answers with the group's rows, and its result.
    void Group(const std::vector<Row>& rows, int16_t result = 1) {
        gc_ls_player_league_race_rank_summary_v2_ans summary;
        summary.SetResult(result);
        summary.GetAnswerInfo()->SetPropTable(794, LeagueManager::GetState()->m_leagueProgress);
        summary.GetAnswerInfo()->SetPropTable(400, 1);
        summary.GetAnswerInfo()->SetPropTable(396, 1);
        for (const Row& row : rows) {
            auto record = player_league_rank_info::New();
            record->SetPropTable(213, static_cast<int32_t>(row.playerNo >> 32));
            record->SetPropTable(212, static_cast<int32_t>(row.playerNo & 0xFFFFFFFF));
            record->SetPropTable(410, row.classRating);
            record->SetPropTable(361, row.raceTime);
            record->SetPropTable(405, row.points);
            summary.GetLeagueRankTable()->SetLeagueRankTable(row.rank, record);
        }
        Peer().League().SetAnswer(Kind::kSummaryV2, Encode(summary));
    }
    void PutTexts(std::initializer_list<std::pair<const char*, const char*>> texts) {
        for (const auto& [key, text] : texts)
            Localization::instance()->texts().mDictionary[key] = text;
    }
    // The lobby shown, its league area filled from the summary's answer.
    void Show() {
        Start();
        ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; })) << "the lobby never shows";
        ASSERT_TRUE(RunUntil([&] { return !Bubble().empty(); })) << "the bubble never speaks";
    }
    std::string Bubble() const { return Probe().Text<&C::labelToolTip>(); }
    bool BubbleShown() const { return Probe().Shown<&C::goOperatorToolTip>(); }
    // The bubble's next text, as a language change or the options' closing asks for it.
    std::string NextBubble() {
        Screen()->DisplayLeaueTooltip();
        return Bubble();
    }
    // Frames until the cars have stopped and the plates have faded in, four seconds of the clock.
    void Settle() {
        const double until = Clock().GetSeconds() + 4.0;
        ASSERT_TRUE(RunUntil([&] { return Clock().GetSeconds() >= until; }));
    }
    Orvex::Vector3Layout CarAt(int32_t lane) const {
        const OrvexEngine::GameObject car = Probe().RowPart(kCars, lane, "");
        return car ? car.transform().localPosition() : Orvex::Vector3Layout{NAN, NAN, NAN};
    }
    Orvex::Vector3Layout CarScale(int32_t lane) const {
        const OrvexEngine::GameObject car = Probe().RowPart(kCars, lane, "");
        return car ? car.transform().localScale() : Orvex::Vector3Layout{NAN, NAN, NAN};
    }
    // The rank number a lane's plate shows; empty while hidden.
    std::string PlateShows(int32_t lane) const {
        return Probe().RowShown(kPlates, lane, "FG") ? Probe().RowSpriteName(kPlates, lane, "FG") : std::string();
    }
    std::vector<Orvex::LeagueAnswers::Request> SummariesAsked() {
        std::vector<Orvex::LeagueAnswers::Request> asked;
        for (const auto& request : Peer().League().GetRequests())
            if (request.kind == Kind::kSummaryV2)
                asked.push_back(request);
        return asked;
    }
};

// The texts that show a comment's arguments.
void PutCommentTexts(LeagueLobby& lobby) {
    lobby.PutTexts({{"MAIN_DIALOG_NOT1ST_01", "rank {0} is {1} ahead"},
                    {"MAIN_DIALOG_NOT1ST_02", "{0} from the next"},
                    {"MAIN_DIALOG_1ST_01", "lead by {0}"},
                    {"MAIN_DIALOG_TIMELIMIT_01", "ends in {0}"},
                    {"REMAIN_DAY_IN_MAIN", "{0} days"}});
}

TEST(UIMainLeague, LeagueClosedToThePlayerShowsItsOpeningLevelAndTheWelcome) {
    for (const int32_t tutorial : {0, 3}) {
        SCOPED_TRACE(tutorial);
        LeagueLobby lobby;
        lobby.Player().tutorial = tutorial;
        lobby.Player().config = {{20071, 15}};
        lobby.League(0, 0);
        ASSERT_NO_FATAL_FAILURE(lobby.Show());
        const ScreenProbe probe = lobby.Probe();
        EXPECT_FALSE(probe.Shown<&C::goLeagueButton>());
        ASSERT_TRUE(probe.Shown<&C::m_goLeagueLockButton>());
        const OrvexEngine::Transform level = probe.Find<&C::m_goLeagueLockButton>().transform().Find("Label_openLv");
        EXPECT_EQ(Orvex::ManagedStringToUTF8(level.gameObject().GetComponent<UILabel>()->text), "LV.15");
        EXPECT_FALSE(probe.Shown<&C::goCarList>());
        for (int32_t lane = 1; lane <= 6; ++lane)
            EXPECT_FALSE(probe.RowShown(kPlates, lane, "BG")) << lane << ": no league, no empty plate";
        EXPECT_EQ(lobby.Bubble(), "MAIN_DIALOG_DEFAULT");
        EXPECT_EQ(lobby.BubbleShown(), tutorial == 0) << "the bubble waits for the tutorial's end";
        EXPECT_EQ(lobby.NextBubble(), "MAIN_DIALOG_DEFAULT");
    }
}

TEST(UIMainLeague, OpenLeagueWithNoRaceRunningSaysWhy) {
    const struct {
        int32_t leagueProgress;
        const char* bubble;
    } cases[] = {{0, "MAIN_DIALOG_DEFAULT2"}, {3, "MAIN_DIALOG_DEFAULT3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leagueProgress);
        LeagueLobby lobby;
        lobby.League(1, c.leagueProgress);
        ASSERT_NO_FATAL_FAILURE(lobby.Show());
        const ScreenProbe probe = lobby.Probe();
        ASSERT_TRUE(probe.Shown<&C::goLeagueButton>());
        EXPECT_FALSE(probe.Shown<&C::m_goLeagueLockButton>());
        EXPECT_TRUE(probe.Find<&C::goLeagueButton>().transform().Find("Sprite_badge").gameObject().activeSelf());
        EXPECT_TRUE(probe.Find<&C::goLeagueButton>().transform().Find("shine").gameObject().activeSelf())
            << "the league's first visit is still to come";
        EXPECT_FALSE(probe.Shown<&C::goCarList>());
        EXPECT_EQ(lobby.Bubble(), c.bubble);
        EXPECT_EQ(lobby.NextBubble(), c.bubble);
        EXPECT_TRUE(lobby.SummariesAsked().empty()) << "nothing to fetch";
    }
}

TEST(UIMainLeague, PlayerWithoutARaceIsToldToRaceAtEveryCall) {
    LeagueLobby lobby;
    lobby.League(1, 1);
    lobby.Group({{100, 1, 10}, {kMe, 2, 0, kNoRace}, {300, 3, 0}});
    const FixedRandom random({0});
    ASSERT_NO_FATAL_FAILURE(lobby.Show());
    EXPECT_EQ(lobby.Bubble(), "MAIN_DIALOG_NOTRECORD_01");
    EXPECT_EQ(lobby.NextBubble(), "MAIN_DIALOG_NOTRECORD_01");
    EXPECT_EQ(lobby.NextBubble(), "MAIN_DIALOG_NOTRECORD_01");
    EXPECT_EQ(random.GetDrawCount(), 0u);
    EXPECT_EQ(lobby.Screen()->tooltipState, C::Rank) << "the comments wait for a race";
}

TEST(UIMainLeague, ChaserHearsTheRankAboveAndTheGap) {
    const struct {
        int32_t leaderPoints;
        int32_t draw;
        const char* bubble;
    } cases[] = {{45, 0, "rank 1 is 5 ahead"}, {40, 1, "1 from the next"}, {45, 1, "5 from the next"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bubble);
        LeagueLobby lobby;
        PutCommentTexts(lobby);
        lobby.League(1, 1);
        lobby.Group({{100, 1, c.leaderPoints}, {kMe, 2, 40}, {300, 3, 12}});
        const FixedRandom random({c.draw});
        ASSERT_NO_FATAL_FAILURE(lobby.Show());
        EXPECT_EQ(lobby.Bubble(), c.bubble);
    }
}

// One text a call: the rank comment, a general tip (one in 24 draws skips it for the next state), the
// class comment, the time left, and round again.
TEST(UIMainLeague, BubbleWalksThroughItsCommentsInTurn) {
    LeagueLobby lobby;
    PutCommentTexts(lobby);
    lobby.League(1, 1);
    lobby.Group({{kMe, 1, 30, kRaced, 1}, {100, 2, 21}, {300, 3, 12}});
    const FixedRandom random({0, 23, 2, 4, 22, 1});
    ASSERT_NO_FATAL_FAILURE(lobby.Show());
    EXPECT_EQ(lobby.Bubble(), "lead by 9");
    EXPECT_EQ(lobby.NextBubble(), "MAIN_DIALOG_UPG_03") << "the general tip skipped for the promotion comment";
    EXPECT_EQ(lobby.NextBubble(), "MAIN_DIALOG_GENERAL_05");
    EXPECT_EQ(lobby.NextBubble(), "ends in 2 days");
    EXPECT_EQ(lobby.NextBubble(), "MAIN_DIALOG_GENERAL_23");
    EXPECT_EQ(lobby.NextBubble(), "MAIN_DIALOG_1ST_02");
    EXPECT_EQ(random.GetDrawCount(), 6u);
}

TEST(UIMainLeague, LeaderWithoutASecondRowHearsNothing) {
    LeagueLobby lobby;
    PutCommentTexts(lobby);
    lobby.League(1, 1);
    lobby.Group({{kMe, 1, 30}});
    const FixedRandom random({0});
    lobby.Start();
    ASSERT_TRUE(lobby.RunUntil([&] { return random.GetDrawCount() == 1; }));
    lobby.RunFrames(2);
    EXPECT_EQ(lobby.Bubble(), "");
    EXPECT_EQ(lobby.Screen()->tooltipState, C::Normal1);
}

// Three races make a full score of 18 points: 9 points stand halfway (v 12), 18 at the near end (v 24).
TEST(UIMainLeague, CarsDriveInTheirLanesByPointsWithThePlayerInLaneFour) {
    LeagueLobby lobby;
    lobby.League(1, 1);
    lobby.Group({{9000, 1, 18}, {kMe, 2, 9}, {300, 3, 6}, {7000, 4, 3}, {5000, 5, 0}, {100, 6, 0, kNoRace}});
    ASSERT_NO_FATAL_FAILURE(lobby.Show());
    ASSERT_NO_FATAL_FAILURE(lobby.Settle());
    // By ascending player number the others take lanes 1, 2, 3, 5, 6: 100, 300, 5000, 7000, 9000;
    // where each stops and how large, worked out from its lane's line at its position value.
    const struct {
        int32_t lane;
        Orvex::Vector3Layout at;
        Orvex::Vector3Layout scale;
        const char* plate;
    } lanes[] = {{1, {-36.994f, 179.0f, 0}, {0.194f, 0.14f, 1}, ""},
                 {2, {-51.333f, 89.667f, 0}, {0.3351f, 0.2696f, 1}, "ranking_03_01"},
                 {3, {-5.0f, 179.0f, 0}, {0.194f, 0.14f, 1}, "ranking_05_01"},
                 {4, {27.0f, 45.0f, 0}, {0.4405f, 0.3742f, 1}, "ranking_02_01"},
                 {5, {43.0f, 134.333f, 0}, {0.255f, 0.1943f, 1}, "ranking_04_01"},
                 {6, {202.0f, -89.0f, 0}, {1.0f, 1.0f, 1}, "ranking_01_01"}};
    for (const auto& lane : lanes) {
        SCOPED_TRACE(lane.lane);
        const Orvex::Vector3Layout at = lobby.CarAt(lane.lane);
        EXPECT_NEAR(at.x, lane.at.x, 0.01f);
        EXPECT_NEAR(at.y, lane.at.y, 0.01f);
        const Orvex::Vector3Layout scale = lobby.CarScale(lane.lane);
        EXPECT_NEAR(scale.x, lane.scale.x, 1e-4f);
        EXPECT_NEAR(scale.y, lane.scale.y, 1e-4f);
        EXPECT_EQ(lobby.PlateShows(lane.lane), lane.plate);
        EXPECT_EQ(lobby.Probe().RowShown(kPlates, lane.lane, "BG"), *lane.plate != 0) << "no race, no plate";
    }
    const Orvex::ColorLayout mine = lobby.Probe().RowColour(kPlates, 4, "FG");
    const Orvex::ColorLayout other = lobby.Probe().RowColour(kPlates, 2, "FG");
    EXPECT_EQ((std::vector<float>{mine.r, mine.g, mine.b}), (std::vector<float>{1.0f, 81.0f / 255, 19.0f / 255}));
    EXPECT_EQ((std::vector<float>{other.r, other.g, other.b}), (std::vector<float>{45.0f / 255, 1.0f, 153.0f / 255}));
    EXPECT_TRUE(lobby.BubbleShown());
}

// Rows of rank 0 and 7 have no slot: they take no lane, whatever their player numbers, and a sixth
// other player finds every other lane taken.
TEST(UIMainLeague, RowsWithoutASlotOrALaneStayOffTheTrack) {
    const struct {
        const char* name;
        std::vector<Row> rows;
        std::vector<std::string> plates;
    } cases[] = {
        {"ranks outside 1 to 6",
         {{1, 0, 5}, {2, 7, 5}, {100, 1, 9}, {kMe, 2, 8}, {300, 3, 7}, {400, 4, 6}, {500, 5, 5}, {600, 6, 4}},
         {"ranking_01_01", "ranking_03_01", "ranking_04_01", "ranking_02_01", "ranking_05_01", "ranking_06_01"}},
        {"no row of the player's",
         {{100, 1, 9}, {200, 2, 8}, {300, 3, 7}, {400, 4, 6}, {500, 5, 5}, {600, 6, 4}},
         {"ranking_01_01", "ranking_02_01", "ranking_03_01", "", "ranking_04_01", "ranking_05_01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeagueLobby lobby;
        lobby.League(1, 1);
        lobby.Group(c.rows);
        ASSERT_NO_FATAL_FAILURE(lobby.Show());
        ASSERT_NO_FATAL_FAILURE(lobby.Settle());
        for (int32_t lane = 1; lane <= 6; ++lane) {
            EXPECT_EQ(lobby.PlateShows(lane), c.plates[lane - 1]) << "lane " << lane;
            EXPECT_EQ(lobby.Probe().RowShown(kCars, lane, ""), !c.plates[lane - 1].empty()) << "lane " << lane;
        }
    }
}

TEST(UIMainLeague, CarsStayOnTheTrackWhateverThePoints) {
    const struct {
        const char* name;
        int16_t races;
        int32_t points;
        int32_t value;
    } cases[] = {{"a season without races", 0, 12, 0},
                 {"more points than a full score", 3, 30, 24},
                 {"points below none", 3, -6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeagueLobby lobby;
        lobby.League(1, 1, c.races);
        lobby.Group({{kMe, 1, c.points}});
        const FixedRandom leaderTip({1});
        ASSERT_NO_FATAL_FAILURE(lobby.Show());
        ASSERT_NO_FATAL_FAILURE(lobby.Settle());
        EXPECT_NEAR(lobby.CarAt(4).y, 179.0f - 11.16667f * static_cast<float>(c.value), 0.01f);
    }
}

// 53 hours left is day 2: the daily reward badge shows while that day has no visit stamped.
TEST(UIMainLeague, DailyRewardBadgeLooksUpTheDaysLeft) {
    for (const int32_t stamped : {1, 2}) {
        SCOPED_TRACE(stamped);
        LeagueLobby lobby;
        RankData::get_instance()->SetRecentLeagueNo(kLeagueNo);
        RankData::get_instance()->SetEnterStamp(stamped);
        lobby.League(1, 1);
        lobby.Group({{kMe, 1, 9}});
        const FixedRandom leaderTip({1});
        ASSERT_NO_FATAL_FAILURE(lobby.Show());
        const OrvexEngine::GameObject button = lobby.Probe().Find<&C::goLeagueButton>();
        EXPECT_EQ(button.transform().Find("Sprite_badge_reward").gameObject().activeSelf(), stamped != 2);
        EXPECT_FALSE(button.transform().Find("Sprite_badge").gameObject().activeSelf()) << "league 7 was seen";
    }
}

TEST(UIMainLeague, EndedSeasonIsReloadedAndSaysSo) {
    LeagueLobby lobby;
    lobby.League(1, 1);
    lobby.Peer().League().EndLeague(3);
    ASSERT_NO_FATAL_FAILURE(lobby.Show());
    EXPECT_EQ(lobby.Bubble(), "MAIN_DIALOG_DEFAULT3");
    const auto asked = lobby.SummariesAsked();
    ASSERT_EQ(asked.size(), 1u) << "the reload finds the season over: nothing more to fetch";
    EXPECT_EQ(asked[0].answered, 23203);
    EXPECT_EQ(LeagueManager::GetState()->m_leagueProgress, 3);
    PopupUIManager* popup = lobby.Find("Panel-Popup").GetComponent<PopupUIManager>();
    EXPECT_FALSE(PopupReading::SingleShown(*popup));
}

TEST(UIMainLeague, FailedSummaryShowsItsCodeAndStopsTheSetUp) {
    LeagueLobby lobby;
    lobby.PutTexts({{"ERROR_CODE", "code {0}"}});
    lobby.League(1, 1);
    lobby.Group({}, kRefused);
    lobby.Start();
    PopupUIManager* popup = nullptr;
    ASSERT_TRUE(lobby.RunUntil([&] {
        const OrvexEngine::GameObject found = lobby.Find("Panel-Popup");
        popup = found ? found.GetComponent<PopupUIManager>() : nullptr;
        return popup != nullptr && PopupReading::SingleShown(*popup);
    }));
    EXPECT_EQ(PopupReading::Text(*popup, PopupUIScreen::kSingleTitle), "ERROR_POPUP_TITLE");
    EXPECT_EQ(PopupReading::Text(*popup, PopupUIScreen::kSingleDesc), "code 23101");
    EXPECT_EQ(PopupReading::Text(*popup, PopupUIScreen::kNormalCaption), "OK");
    EXPECT_EQ(popup->mCurPopupType, 15) << "its button reloads the main screen";
    lobby.RunFrames(20);
    EXPECT_FALSE(lobby.Screen()->enableClick) << "the set-up went no further";
}

TEST(UIMainLeague, SummaryAnsweringAScreenAlreadyGoneTouchesNothing) {
    LeagueLobby lobby;
    lobby.League(1, 1);
    lobby.Group({}, kRefused);
    lobby.Start();
    ASSERT_TRUE(lobby.RunUntil([&] { return lobby.Screen() != nullptr; }));
    LobbySender* sender = LobbySender::GetInstance();
    ASSERT_TRUE(lobby.RunUntil([&] { return sender->isBusy; })) << "the summary never goes out";
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(lobby.Screen()).gameObject());
    ASSERT_TRUE(lobby.RunUntil([&] { return !sender->isBusy; })) << "the summary is never answered";
    lobby.RunFrames(10);
    ASSERT_EQ(lobby.SummariesAsked().size(), 1u);
    EXPECT_FALSE(PopupReading::SingleShown(*lobby.Find("Panel-Popup").GetComponent<PopupUIManager>()));
}

// The track drawn by the OpenGL ES device on Mesa: a camera over the track, one pixel for every two
// of the screen's units around its middle, the atlas drawn with the kit's shader for this device.
class UIMainLeagueGLES : public LobbyFrameTest {
protected:
    // The middle of the view in the track's own units, between the start line and the plates.
    static constexpr float kMiddleY = 10.0f;

    UIMainLeagueGLES() : LobbyFrameTest(256) {}

    void SetUp() override {
        LobbyFrameTest::SetUp();
        m_Lobby.emplace();
    }
    void TearDown() override {
        // The frame filled the labels: the font the built content shares keeps the glyph source's
        // delegate, which goes only once the font lets it go and the collector finalizes it.
        if (UIMain* screen = m_Lobby->Screen(); screen != nullptr && screen->labelToolTip != nullptr)
            screen->labelToolTip->font.textureRebuildCallback(nullptr);
        ReleaseFrame();
        m_Lobby.reset();
        LobbyFrameTest::TearDown();
    }

    // In front of the track and drawn after every other camera.
    void LookAtTrack() {
        const OrvexEngine::Transform track = m_Lobby->Probe().Find<&C::goCarList>().transform();
        const Orvex::Vector3Layout at = track.position();
        const float scale = track.lossyScale().y;
        LookAt(at.x, at.y + kMiddleY * scale, at.z - 10.0f, scale, 100.0f);
    }
    void DrawFrame() { LobbyFrameTest::DrawFrame(*m_Lobby); }
    // The lobby opened and settled on a league of six races, a full score of 36, each car at its own
    // distance; the atlas ready to draw.
    void OpenOnSixCars() {
        LeagueLobby& lobby = *m_Lobby;
        lobby.League(1, 1, 6);
        lobby.Group({{100, 6, 0}, {300, 5, 6}, {kMe, 3, 18}, {5000, 4, 12}, {7000, 2, 24}, {9000, 1, 36}});
        // The review prompt starts at level 2, so the opening sequence leaves the track uncovered.
        lobby.Player().config = {{20011, 2}};
        ASSERT_NO_FATAL_FAILURE(lobby.Show());
        const auto opened = [&] { return !lobby.Peer().Events().GetRequests().empty() && lobby.Screen()->enableClick; };
        ASSERT_TRUE(lobby.RunUntil(opened)) << "the opening sequence never ends";
        ASSERT_FALSE(lobby.Probe().Shown<&C::m_goEvaluationPopup>());
        ASSERT_NO_FATAL_FAILURE(lobby.Settle());
        ASSERT_NO_FATAL_FAILURE(DrawAtlas(lobby.Screen()->atlasMain));
    }
    // The pixel at the point of the track's own units.
    Orvex::GLESTestPixel PixelAt(float x, float y) const { return LobbyFrameTest::PixelAt(x, y - kMiddleY); }

    std::optional<LeagueLobby> m_Lobby;
};

// The layout's colours over the atlas's white: the cars' bodies a colour a lane, the track, and the
// plates the screen tints.
constexpr Orvex::GLESTestPixel kCarColours[] = {{219, 51, 51, 255}, {41, 89, 219, 255},  {51, 179, 77, 255},
                                                {255, 115, 26, 255}, {153, 77, 204, 255}, {26, 166, 179, 255}};
constexpr Orvex::GLESTestPixel kTrackGrey{140, 148, 158, 255};
constexpr Orvex::GLESTestPixel kOrange{255, 81, 19, 255};
constexpr Orvex::GLESTestPixel kGreen{45, 255, 153, 255};

TEST_F(UIMainLeagueGLES, TrackShowsSixCarsInTheirLanesAndThePlayersPlateOrange) {
    ASSERT_NO_FATAL_FAILURE(OpenOnSixCars());
    ASSERT_NO_FATAL_FAILURE(LookAtTrack());
    DrawFrame();
    // Each car where its lane's line puts it at its position value, the player's in lane 4: its body
    // within a pixel of its centre, however small the distance draws it.
    const struct {
        const char* car;
        float x, y;
    } cars[] = {{"lane 1, v 0", -36.994f, 179.0f},   {"lane 2, v 4", -35.667f, 134.333f},
                {"lane 3, v 8", -15.333f, 89.667f},  {"lane 4, v 12 (the player)", 27.0f, 45.0f},
                {"lane 5, v 16", 91.0f, 0.333f},     {"lane 6, v 24", 202.0f, -89.0f}};
    const auto near = [](const Orvex::GLESTestPixel& pixel, const Orvex::GLESTestPixel& expected) {
        for (size_t channel = 0; channel < 3; ++channel)
            if (std::abs(pixel[channel] - expected[channel]) > 3)
                return false;
        return true;
    };
    const auto bodyWithin = [&](size_t lane, float reach) {
        for (float dy = -reach; dy <= reach; dy += kUnitsPerPixel)
            for (float dx = -reach; dx <= reach; dx += kUnitsPerPixel)
                if (near(PixelAt(cars[lane].x + dx, cars[lane].y + dy), kCarColours[lane]))
                    return true;
        return false;
    };
    for (size_t lane = 0; lane < std::size(cars); ++lane)
        EXPECT_TRUE(bodyWithin(lane, 2 * kUnitsPerPixel)) << cars[lane].car;
    // The cars grow as they come near: of a full car's 32 x 24 units round each, the start line's
    // car, a fifth of the near one's width and a seventh of its height, colours a small part.
    const auto coloured = [&](size_t lane) {
        int32_t count = 0;
        for (float dy = -12.0f; dy <= 12.0f; dy += kUnitsPerPixel)
            for (float dx = -16.0f; dx <= 16.0f; dx += kUnitsPerPixel) {
                const Orvex::GLESTestPixel pixel = PixelAt(cars[lane].x + dx, cars[lane].y + dy);
                count += std::max({pixel[0], pixel[1], pixel[2]}) - std::min({pixel[0], pixel[1], pixel[2]}) > 40;
            }
        return count;
    };
    EXPECT_LT(5 * coloured(0), coloured(5)) << "the start line's car is drawn as large as the near one";
    ExpectColour(PixelAt(-20.5f, 45.0f), kTrackGrey, "lane 3 at the player's distance");
    // The nearest car, at its full size, is a car's picture: its glass and tyres dark on its body.
    int32_t dark = 0;
    for (float dy = -12.0f; dy <= 12.0f; dy += kUnitsPerPixel)
        for (float dx = -16.0f; dx <= 16.0f; dx += kUnitsPerPixel) {
            const Orvex::GLESTestPixel pixel = PixelAt(cars[5].x + dx, cars[5].y + dy);
            dark += pixel[0] + pixel[1] + pixel[2] < 250 ? 1 : 0;
        }
    EXPECT_GE(dark, 6) << "lane 6's car shows no glass or tyres";
    // The plates before the near end: a numeral, the player's orange, the others green, on the
    // plate's dark backing rather than a square of the tint.
    const float plateX[] = {-199.0f, -114.0f, -36.0f, 43.0f, 123.0f, 202.0f};
    for (int32_t lane = 1; lane <= 6; ++lane) {
        int32_t tinted = 0, texels = 0;
        for (float dy = -18.0f; dy <= 18.0f; dy += kUnitsPerPixel)
            for (float dx = -18.0f; dx <= 18.0f; dx += kUnitsPerPixel, ++texels)
                tinted += near(PixelAt(plateX[lane - 1] + dx, -150.0f + dy), lane == 4 ? kOrange : kGreen) ? 1 : 0;
        EXPECT_GT(tinted, 0) << "plate " << lane << " shows no number of its tint";
        EXPECT_LT(3 * tinted, texels) << "plate " << lane << "'s number is a square";
    }
}

// The operator beside the track is a figure drawn in the lobby's atlas, not a box of one colour: a
// face, a jacket, and the lobby's ground round the figure.
TEST_F(UIMainLeagueGLES, OperatorIsAFigureOnTheLobbysGround) {
    ASSERT_NO_FATAL_FAILURE(OpenOnSixCars());
    const OrvexEngine::GameObject figure = m_Lobby->Probe().Find<&C::m_goOperator_gantrel>();
    ASSERT_TRUE(figure.activeInHierarchy());
    const Orvex::Vector3Layout at = figure.transform().position();
    const float scale = figure.transform().lossyScale().y;
    ASSERT_NO_FATAL_FAILURE(LookAt(at.x, at.y, at.z - 10.0f, scale, 100.0f));
    DrawFrame();
    // In the figure's own units: its picture is 120 wide and 200 high round its middle.
    ExpectColour(LobbyFrameTest::PixelAt(0.0f, 26.0f), {250, 212, 176, 255}, "the face");
    ExpectColour(LobbyFrameTest::PixelAt(0.0f, -75.0f), {40, 70, 140, 255}, "the jacket");
    ExpectColour(LobbyFrameTest::PixelAt(-55.0f, 95.0f), {226, 230, 238, 255}, "the ground by the head");
}

} // namespace
} // namespace Game
