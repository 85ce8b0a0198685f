// A finished race on the track reported to the game server's peers: the run the race control
// hands the display is the one it recorded, and the ghost modes' finishes carrying it are accepted;
// the result frame the finish builds, with its pop-up and the mode's screens.
#include "Tools/ContentBuilder/RaceTrack/Tests/LeaguePeerRace.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/net/Common/Util.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/account/game_player_level_info.h"
#include "Assets/protocol/account/game_player_level_table_info.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/clan/game_clan_mission_race_info.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/garage/game_card_info.h"
#include "Assets/protocol/garage/game_card_table_info.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/item/game_limited_item_info.h"
#include "Assets/protocol/stage/game_mission_info.h"
#include "Assets/protocol/stage/game_mission_table_info.h"
#include "Assets/protocol/stage/player_mission_progress_info.h"
#include "Assets/protocol/stage/player_mission_progress_table_info.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/league/LeagueRequests.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/kit/Tests/TwoStateController.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/RaceDoors.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/race_ui/hud/RaceControlDoor.h"
#include "Assets/race_ui/requests/RaceResultRequests.h"
#include "Assets/race_ui/results/ClanAttackResultScreen.h"
#include "Assets/race_ui/results/ClanDefenceResultScreen.h"
#include "Assets/race_ui/results/ClanMissionResultScreen.h"
#include "Assets/race_ui/results/ClanRecordResultScreen.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/cup/player_cup_class_rank_info.h"
#include "Assets/protocol/cup/player_cup_class_rank_table_info.h"
#include "Assets/protocol/league/player_league_race_rank_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/race_ui/results/CupRankChange.h"
#include "Assets/protocol/league/player_league_rank_info.h"
#include "Assets/protocol/league/player_league_rank_table_info.h"
#include "Assets/race_ui/results/LeagueRaceRankChange.h"
#include "Assets/race_ui/results/CoinShopEntries.h"
#include "Assets/race_ui/results/ILimitShopUIManager.h"
#include "Assets/shop/IABManager.h"
#include "Assets/shop/LimitShopUIScreen.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Platform/AttributionTracker/AttributionTracker.h"
#include "Assets/race_ui/results/MissionGainPartsManager.h"
#include "Assets/race_ui/results/MissionResultScreen.h"
#include "OrvexEngine/Api/Collider.h"
#include "Assets/race_ui/results/LeagueRankChangeScreen.h"
#include "Assets/race_ui/results/CupResultScreen.h"
#include "Assets/race_ui/results/LeagueResultScreen.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/race_ui/results/PracticeResultScreen.h"
#include "Assets/race_ui/results/SpecialMissionResultHandler.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Resources.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "Assets/startup/StartupScripts.h"
#include "OrvexEngine/Api/LayerMask.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/GameServer/LeagueAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <tuple>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Game::RaceFinishTests {
namespace {

using namespace brask::protocol;

[[maybe_unused]] testing::Environment* const g_Environment =
    testing::AddGlobalTestEnvironment(new RaceSceneEnvironment);

constexpr size_t kSampleBytes = 37;
const PlayerBalances& kHeld = kLeagueBalances;

std::vector<std::string> ChildNames(const OrvexEngine::Transform& parent) {
    std::vector<std::string> names;
    for (int32_t child = 0; child < parent.childCount(); ++child)
        names.push_back(Orvex::ManagedStringToUTF8(parent.GetChild(child).gameObject().name()));
    return names;
}

gc_ls_player_league_race_finish_ans Failed(int16_t code) {
    gc_ls_player_league_race_finish_ans ans;
    ans.SetResult(code);
    return ans;
}

std::string TextOf(const UILabel* label) {
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
}

// Four cars round the track once, until the display asks for the result.
// The pop-up's button at the path pressed by a finger, and the frames run until its effect has
// raised its event; false when nothing took the press.
bool PressPopup(RaceScene& scene, PopupUIManager& popup, const char* path) {
    const ScreenProbe probe(kPopupUIScreen, popup);
    return probe.PressPart(path) && !popup.m_enableClick && scene.RunUntil([&] { return popup.m_enableClick; }, 100);
}

GameUIHandler* RaceToTheResult(RaceScene& scene) {
    scene.SetPaces({1.0f, 0.6f, 0.9f, 0.7f});
    if (!scene.RunUntil([] { return BaseGameLogic::gameUIHandler != nullptr; }, 100))
        return nullptr;
    GameUIHandler& hud = *BaseGameLogic::gameUIHandler;
    // The result's request makes the result frame.
    return scene.RunUntil([&] { return bool(hud.resultGO); }, 5000) ? &hud : nullptr;
}

// The race run to its result on a data store, then reported as a mission: its page; none without one.
OrvexEngine::GameObject MissionPageOf(RaceScene& scene) {
    scene.AddDataManager();
    GameUIHandler* hud = RaceToTheResult(scene);
    if (hud == nullptr)
        return {};
    scene.Race().raceMode = RaceMode::Normal;
    GameManager::isPlayMission = true;
    hud->RequestRaceResult();
    GameManager::isPlayMission = false;
    return hud->ResultScreen("Mission");
}

// The league peer with the player's car, and a league race started on it: its key is the race's.
// Whether the marker's animator is in its playing state once moved on a frame.
bool MarkerPlays(const RankChangeAnimationHandler* marker) {
    marker->thisAnimator.Update(0.02f);
    return marker->thisAnimator.GetCurrentAnimatorStateInfo(0).IsName("Playing");
}

class LeagueRaceTest : public testing::Test {
protected:
    LeagueRaceTest() { EXPECT_EQ(StartLeagueRace(m_Peer), 1); }
    ~LeagueRaceTest() override { RaceManager::raceServerKey = 0; }

    GameUIHandler* RunToTheResult(RaceScene& scene) { return RaceToTheResult(scene); }
    // The marker's animator on a controller that moves to "Playing" while "isPlay" holds.
    void Watch(RankChangeAnimationHandler* marker) const { m_Markers.Bind(marker->thisAnimator); }

    // The finish as the display builds it, the peer's own car and race keys in place of the track's.
    FinishedRace Finish(const RaceScene& scene, std::vector<uint8_t> packed) const {
        FinishedRace race;
        race.mode = scene.Race().raceMode;
        race.balances = kHeld;
        race.raceNo = 2;
        race.trackUniqNo = 2202;
        race.carNo = 1011;
        race.recordCarLevel = 5;
        race.numOfLap = 3;
        race.raceSeconds = scene.Race().raceTime[0];
        race.racePosition = 1;
        race.serverKey = Orvex::GetModuleInterface<IRaceControl>().raceServerKey();
        race.packedRun = std::move(packed);
        race.league = kInLeague;
        return race;
    }

    Orvex::LeagueAnswers m_Peer;
    // Made before the tests' scenes, so it outlives their animators.
    KitTests::TwoStateController m_Markers{"Playing", {}, "isPlay"};
};

TEST_F(LeagueRaceTest, ALeagueRaceOnTheTrackCarriesItsRecordedRunAndThePeerAcceptsIt) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    ASSERT_NE(RunToTheResult(scene), nullptr);

    IRaceControl& control = Orvex::GetModuleInterface<IRaceControl>();
    const std::vector<uint8_t> packed = control.convertByteArray();
    std::vector<uint8_t> samples;
    ASSERT_TRUE(Common::GhostCodec::Unpack(packed, samples));
    EXPECT_EQ(samples, scene.Controller().State().recordStream) << "the run as the race recorded it";
    ASSERT_FALSE(samples.empty());
    // The recording starts half a second before the race's clock and goes on a second past the
    // finish, so its last sample stands about 1.5 s past the race time the finish reports.
    double last = 0.0;
    std::memcpy(&last, samples.data() + samples.size() - kSampleBytes, sizeof last);
    EXPECT_NEAR(last - scene.Race().raceTime[0], 1.5, 0.1);

    const FinishedRace race = Finish(scene, packed);
    ASSERT_EQ(RaceResultRequests::KindOf(race), RaceResultRequest::kLeague);
    gc_ls_player_league_race_finish_ans answer;
    EXPECT_EQ(PeerExchange(m_Peer, Orvex::LeagueKind::kRaceFinish,
                           *RaceResultRequests::Build(RaceResultRequest::kLeague, race), answer),
              1)
        << m_Peer.GetRequests().back().fault;
}

// The server's answer opens the league page; its count-ups run to the gains, OK after a new record
// leads to the league race rank change, and on a slower time back to the main scene.
TEST_F(LeagueRaceTest, TheServersAnswerEndsTheRaceOnTheLeaguePageAndOkLeadsOn) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    gc_ls_player_league_race_finish_ans answer;
    ASSERT_EQ(PeerExchange(m_Peer, Orvex::LeagueKind::kRaceFinish,
                           *RaceResultRequests::Build(
                               RaceResultRequest::kLeague,
                               Finish(scene, Orvex::GetModuleInterface<IRaceControl>().convertByteArray())),
                           answer),
              1);
    const OrvexEngine::GameObject screen = hud->ResultScreen("League");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen.activeSelf()) << "inactive until its result is set";
    hud->OnLeagueRaceResult(answer);
    ASSERT_TRUE(screen.activeSelf());
    // The test calls the header animation's end itself.
    screen.GetComponent<OrvexEngine::Animator>().enabled(false);
    LeagueResultHandler& page = *screen.GetComponent<LeagueResultHandler>();
    using L = LeagueResultHandler;
    const ScreenProbe probe(kLeagueResultScreen, page);
    const int32_t coins = answer.GetMoneyInfo()->GetPropTable(315);
    EXPECT_EQ(page.m_coinValue, coins) << "no coins held before";
    EXPECT_TRUE(page.mIsSuccess) << "the first time on the track is a record";
    EXPECT_EQ(probe.Text<&L::labelRecordAfterValue>(),
              Common::Util::RaceTimeToString(static_cast<int32_t>(scene.Race().raceTime[0] * 1000.0f)));
    EXPECT_EQ(probe.Text<&L::labelButtonOk>(), "NEXT");
    scene.RunFrame();
    EXPECT_FALSE(probe.Shown<&L::spriteButtonOK>());

    page.EndSpriteResultAnimation();
    scene.RunFrames(3);
    EXPECT_EQ(probe.Text<&L::labelGainCoinValue>(), "10") << "five coins a frame";
    ASSERT_TRUE(scene.RunUntil([&] { return probe.Shown<&L::spriteButtonOK>(); }, coins / 5 + 100));
    EXPECT_EQ(probe.Text<&L::labelGainCoinValue>(), std::to_string(coins));
    EXPECT_EQ(probe.Text<&L::labelGainCouponValue>(), std::to_string(answer.GetMoneyInfo()->GetPropTable(320)));
    EXPECT_FALSE(probe.Shown<&L::spriteButtonRetry>()) << "no retry after a record";

    // OK, pressed on the prefab's button, shows pressed for 0.3 s, a second press meanwhile doing
    // nothing, then opens the next screen.
    ASSERT_TRUE(probe.Press<&L::spriteButtonOK>());
    EXPECT_TRUE(probe.Shown<&L::spriteButtonOkPressed>());
    scene.RunFrames(5);
    probe.Press<&L::spriteButtonOK>();
    scene.RunFrames(20);
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_TRUE(hud->ResultScreen("LeagueRaceRankChange").activeSelf());
    EXPECT_EQ(scene.Held().ghostResets, 0);

    // A slower time than the record: OK leaves for the main scene.
    screen.SetActive(true);
    page.SetResult(0, 62.0f, 61.5f, 0, 0, nullptr, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(probe.Text<&L::labelRecordDiffValue>(), "(+00:00.500)");
    page.EndSpriteResultAnimation();
    ASSERT_TRUE(scene.RunUntil([&] { return probe.Shown<&L::spriteButtonOK>(); }, 100));
    EXPECT_EQ(probe.Text<&L::labelGainCoinValue>(), "0");
    EXPECT_TRUE(probe.Shown<&L::spriteButtonRetry>());
    probe.Press<&L::spriteButtonOK>();
    scene.RunFrames(20);
    EXPECT_EQ(scene.Held().ghostResets, 1) << "TransitionRaceToMain";
}

// The race's messages end with it: the place's warning and a message still on the line at the
// finish are gone by the time the first panel of its end shows, the result's frame or, after a
// mission race, the rank panel before it.
TEST(RaceFinish, TheRacesMessagesAreGoneOnceTheRaceEndsPanelShows) {
    for (const bool mission : {false, true}) {
        GameManager::isPlayMission = mission;
        RaceScene scene(TrackRace(RaceTrack::kCars, 1));
        ASSERT_TRUE(scene.Built());
        scene.SetPaces({1.0f, 0.6f, 0.9f, 0.7f});
        ASSERT_TRUE(scene.RunUntil([] { return BaseGameLogic::gameUIHandler != nullptr; }, 100));
        GameUIHandler& hud = *BaseGameLogic::gameUIHandler;
        const ScreenProbe probe(kHudScreen, hud);
        hud.raceMode = static_cast<int32_t>(RaceMode::Normal);
        scene.Race().missionParams = {1};
        hud.SetRank(4);
        hud.ShowMessage("a long message", 600.0f);
        ASSERT_EQ(probe.Text<&GameUIHandler::remainTimeText>(), "MIG_ELIMINATION_WARNING");
        ASSERT_TRUE(probe.Shown<&GameUIHandler::remainTimeText>());
        ASSERT_TRUE(probe.Shown<&GameUIHandler::Message>());
        const bool ended = scene.RunUntil(
            [&] { return mission ? probe.Shown<&GameUIHandler::goMissionRank>() : bool(hud.resultGO); }, 5000);
        GameManager::isPlayMission = false;
        ASSERT_TRUE(ended) << "the race never ends on its panel; mission " << mission;
        EXPECT_FALSE(probe.Shown<&GameUIHandler::remainTimeText>())
            << probe.Text<&GameUIHandler::remainTimeText>() << "; mission " << mission;
        EXPECT_FALSE(probe.Shown<&GameUIHandler::Message>()) << "mission " << mission;
    }
}

TEST(RaceFinish, TheFinishBuildsTheResultFrameOnceAndARetryAddsTheScreensAgain) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    GameUIHandler* const shown = RaceToTheResult(scene);
    ASSERT_NE(shown, nullptr);
    GameUIHandler& hud = *shown;

    const OrvexEngine::GameObject frame = hud.resultGO;
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame.transform().position().x, -500.0f);
    const OrvexEngine::Transform camera = frame.transform().Find("UI Root/Camera");
    ASSERT_TRUE(camera);
    const OrvexEngine::Transform popup = camera.Find("Panel-Popup");
    ASSERT_TRUE(popup);
    const int32_t resultLayer =
        OrvexEngine::LayerMask::NameToLayer(Orvex::ManagedStringFromUTF8("RaceResult"));
    EXPECT_EQ(popup.gameObject().layer(), resultLayer);
    EXPECT_EQ(popup.Find(PopupUIScreen::kSingleTitle).gameObject().layer(), resultLayer) << "and all below it";
    ASSERT_EQ(hud.popupUIManager, popup.gameObject().GetComponent<PopupUIManager>());
    const OrvexEngine::Transform panel = frame.transform().Find("UI Root/Camera/Panel");
    const std::vector<std::string> league = {"League(Clone)", "LeagueRankChange(Clone)",
                                             "LeagueRaceRankChange(Clone)"};
    EXPECT_EQ(ChildNames(panel), league);
    const OrvexEngine::GameObject first = hud.ResultScreen("League");
    ASSERT_TRUE(first);

    // A failed answer's pop-up resends on OK: the same frame takes a second copy of each screen, and
    // the first copy is the one found.
    PopupUIManager& manager = *hud.popupUIManager;
    hud.OnLeagueRaceResult(Failed(9999));
    ASSERT_TRUE(PopupReading::SingleShown(manager));
    EXPECT_EQ(PopupReading::Text(manager, PopupUIScreen::kSingleTitle), "ERROR_POPUP_TITLE");
    EXPECT_EQ(PopupReading::Text(manager, PopupUIScreen::kNormalCaption), "OK");
    EXPECT_TRUE(PopupReading::Shown(manager, PopupUIScreen::kSingleClose));
    EXPECT_EQ(PopupReading::Text(manager, PopupUIScreen::kSingleCloseMark), "X") << "a close button a player sees";
    EXPECT_EQ(manager.mCurPopupType, 1);
    ASSERT_TRUE(PressPopup(scene, manager, PopupUIScreen::kNormalButton));
    EXPECT_FALSE(PopupReading::SingleShown(manager));
    EXPECT_EQ(hud.resultGO, frame);
    EXPECT_EQ(ChildNames(panel).size(), 6u);
    EXPECT_EQ(hud.ResultScreen("League"), first);

    // A code that leads back to the main scene after a retry holds only its own handler, and takes
    // it off both events as it goes.
    hud.OnLeagueRaceResult(Failed(23510));
    EXPECT_EQ(PopupReading::Handlers(manager.pushSinglePopupBtn), 1);
    ASSERT_TRUE(PressPopup(scene, manager, PopupUIScreen::kSingleClose));
    EXPECT_EQ(PopupReading::Handlers(manager.pushSinglePopupBtn), 0);
    EXPECT_EQ(PopupReading::Handlers(manager.pushPopupCloseBtn), 0);
    EXPECT_EQ(ChildNames(panel).size(), 6u) << "no resend";
}

// An ended league's answer reloads the league in place of the failed answer's pop-up; a reload that
// fails shows its code and leads back (it used to reload again, for ever), one that succeeds ends the
// league mode with its notice.
TEST(RaceFinish, AnEndedLeagueReloadsTheLeagueAndEndsItsMode) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    GameUIHandler* const shown = RaceToTheResult(scene);
    ASSERT_NE(shown, nullptr);
    GameUIHandler& hud = *shown;
    PopupUIManager& manager = *hud.popupUIManager;

    hud.OnLeagueRaceResult(Failed(23203));
    EXPECT_FALSE(PopupReading::SingleShown(manager)) << "no error pop-up while the league reloads";

    hud.OnReloadLeagueData(0);
    ASSERT_TRUE(PopupReading::SingleShown(manager));
    EXPECT_EQ(PopupReading::Text(manager, PopupUIScreen::kSingleTitle), "ERROR_POPUP_TITLE");
    EXPECT_EQ(PopupReading::Handlers(manager.pushSinglePopupBtn), 1);
    ASSERT_TRUE(PressPopup(scene, manager, PopupUIScreen::kNormalButton));
    EXPECT_EQ(PopupReading::Handlers(manager.pushSinglePopupBtn), 0);
    EXPECT_EQ(ChildNames(hud.ResultScreen("League").transform().parent()).size(), 3u) << "leads back, no resend";

    GameManager::isPlayLeague = true;
    hud.OnReloadLeagueData(1);
    EXPECT_FALSE(GameManager::isPlayLeague);
    ASSERT_TRUE(PopupReading::SingleShown(manager));
    EXPECT_EQ(PopupReading::Text(manager, PopupUIScreen::kSingleTitle), "TITLE_LEAGUE");
    EXPECT_EQ(PopupReading::Text(manager, PopupUIScreen::kSingleDesc), "LUI_LEAGUE_END");
    EXPECT_EQ(PopupReading::Handlers(manager.pushSinglePopupBtn), 1);
    ASSERT_TRUE(PressPopup(scene, manager, PopupUIScreen::kNormalButton));
    EXPECT_EQ(PopupReading::Handlers(manager.pushSinglePopupBtn), 0);
}

template <typename Record>
std::shared_ptr<Record> WithProps(std::initializer_list<std::pair<int16_t, int32_t>> props) {
    auto record = Record::New();
    for (const auto& [key, value] : props)
        record->SetPropTable(key, value);
    return record;
}

// A successful finish's answer with its header and the coins held after it.
template <typename Answer>
Answer ClanAnswer(int32_t coin, std::initializer_list<std::pair<int16_t, int32_t>> header) {
    Answer ans;
    ans.SetResult(1);
    ans.SetAnswerInfo(WithProps<player_answer_info>(header));
    ans.SetMoneyInfo(WithProps<player_money_info>({{315, coin}}));
    return ans;
}

// A mission's finish answered: the level, money and stage records it carries.
template <typename Answer>
Answer MissionAnswer(int32_t level, int32_t exp, int32_t coin, int32_t coupon,
                     std::initializer_list<std::pair<int16_t, int32_t>> header) {
    Answer ans = ClanAnswer<Answer>(coin, header);
    ans.SetLevelInfo(WithProps<player_level_info>({{313, level}, {312, exp}}));
    ans.GetMoneyInfo()->SetPropTable(320, coupon);
    return ans;
}

// The player's level, experience and coins in the store, and the level table's rows (level, the
// experience it begins at).
DataStore& SeedPlayer(int32_t level, int32_t exp, int32_t coin,
                      std::initializer_list<std::pair<int16_t, int32_t>> rows) {
    DataStore& store = *DataManager::GetStore();
    store.playerLv(level);
    store.playerExp(exp);
    store.playerCoin(coin);
    store.gamePlayerLevelInfo = game_player_level_table_info::New();
    for (const auto& [row, begins] : rows)
        store.gamePlayerLevelInfo->SetLevelTable(row, WithProps<game_player_level_info>({{312, begins}}));
    return store;
}

// The mission page as the answer filled it: its level before and the experience bar's detail.
std::string MissionShown(GameUIHandler& hud) {
    MissionResultHandler* page = hud.ResultScreen("Mission").GetComponent<MissionResultHandler>();
    if (page == nullptr)
        return "(none)";
    const ScreenProbe probe(kMissionResultScreen, *page);
    return probe.Text<&MissionResultHandler::labelLVBefore>() + " | " +
           probe.Text<&MissionResultHandler::labelExpDetail>();
}

// The mission finish's answers on a normal mission race of the track: the level rows the page reads,
// a race the stored stage does not hold, and the special mission's coupons.
TEST_F(LeagueRaceTest, MissionAnswersUpdateThePlayerAndShowTheMissionPage) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    DataStore& store = SeedPlayer(11, 1000, 500, {{11, 900}, {12, 1100}, {13, 1500}});
    store.playerCoupon(100);
    scene.Race().raceMode = RaceMode::Normal;
    scene.Race().missionParams = {3};
    GameManager::isPlayMission = true;
    hud->RequestRaceResult();
    GameManager::isPlayMission = false;
    ASSERT_TRUE(hud->ResultScreen("Mission"));

    // No stored record of race 2: the answer is applied, the first clear shown all the same.
    auto cleared =
        MissionAnswer<gc_ls_player_stage_race_finish_ans>(12, 1200, 600, 130, {{504, 2}, {617, 4}});
    cleared.SetStageCurTableInfo(player_stage_current_table_info::New());
    cleared.GetStageCurTableInfo()->SetStageCurrentTable(2, WithProps<player_stage_current_info>({{606, 1}}));
    hud->OnMissionRaceResult(cleared, 2);
    EXPECT_EQ(store.playerLv(), 12);
    EXPECT_EQ(store.playerCoin(), 600);
    EXPECT_EQ(StageManager::GetState()->curStageRank, 2);
    ASSERT_TRUE(hud->ResultScreen("Mission").activeSelf());
    const MissionResultHandler& page = *hud->ResultScreen("Mission").GetComponent<MissionResultHandler>();
    // Level 11 to 12 on rows 11, 12 and 13: 100 of the 400 from row 12 to row 13, 200 gained.
    EXPECT_EQ(MissionShown(*hud), "11 | 100/400 [5A99E8](+200)[-]");
    EXPECT_EQ(page.m_coinValue, 100) << "the coins the page counts up to";

    // Level 0 keeps the old level; no new experience reads the old row thrice, a full bar.
    hud->OnMissionRaceResult(MissionAnswer<gc_ls_player_stage_race_finish_ans>(0, 0, 600, 130, {}), 2);
    EXPECT_EQ(MissionShown(*hud), "12 | ");
    EXPECT_EQ(page.m_coinValue, 0);

    // The special mission's bonus coupons are no part of the clear's reward.
    store.playerCoupon(100);
    hud->OnSpecialMissionRaceResult(MissionAnswer<gc_ls_player_mission_race_finish_ans>(
        12, 1300, 600, 130, {{694, 320}, {695, 5}, {606, 1}}));
    EXPECT_EQ(StageManager::GetState()->m_stageClearRewardCouponDiff, 25);
    EXPECT_EQ(StageManager::GetState()->m_spMissionBonusItemCount, 5);
}

// The page of a mission cleared in the track's race, its answer given: level 11, 100 coins gained.
MissionResultHandler* ShowClearedMission(RaceScene& scene) {
    if (!scene.Built())
        return nullptr;
    scene.AddDataManager();
    GameUIHandler* hud = RaceToTheResult(scene);
    if (hud == nullptr)
        return nullptr;
    SeedPlayer(11, 1000, 500, {{11, 900}, {12, 1100}, {13, 1500}});
    scene.Race().raceMode = RaceMode::Normal;
    scene.Race().missionParams = {3};
    GameManager::isPlayMission = true;
    hud->RequestRaceResult();
    GameManager::isPlayMission = false;
    auto cleared = MissionAnswer<gc_ls_player_stage_race_finish_ans>(11, 1050, 600, 0, {{504, 2}});
    cleared.SetStageCurTableInfo(player_stage_current_table_info::New());
    cleared.GetStageCurTableInfo()->SetStageCurrentTable(2, WithProps<player_stage_current_info>({{606, 1}}));
    hud->OnMissionRaceResult(cleared, 2);
    return hud->ResultScreen("Mission").GetComponent<MissionResultHandler>();
}

// The mission page's own result animation ends by starting the bar and the coins' count, which
// lead to its OK: nothing calls the animation's end for it.
TEST_F(LeagueRaceTest, TheMissionPagesAnimationCountsItsGainsAndLeadsToItsOk) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    MissionResultHandler* cleared = ShowClearedMission(scene);
    ASSERT_NE(cleared, nullptr);
    MissionResultHandler& page = *cleared;
    using M = MissionResultHandler;
    const ScreenProbe probe(kMissionResultScreen, page);
    EXPECT_FALSE(probe.Shown<&M::spriteButtonOK>());
    ASSERT_TRUE(scene.RunUntil([&] { return probe.Shown<&M::spriteButtonOK>(); }, 2000));
    EXPECT_EQ(probe.Text<&M::labelGainCoinValue>(), "100");
    EXPECT_TRUE(probe.Shown<&M::m_goHeaderSuccess>());
    EXPECT_FALSE(probe.Shown<&M::spriteButtonRetry>()) << "no retry after a clear";
}

using Texel = std::array<uint8_t, 4>;

// The texels of the sprite's rectangle in its atlas's texture; none for a sprite its atlas lacks.
std::vector<Texel> TexelsOf(const UISprite& sprite) {
    std::vector<Texel> texels;
    const std::optional<UISpriteRect> found =
        sprite.atlas != nullptr ? sprite.atlas->GetSprite(sprite.spriteName) : std::nullopt;
    auto* texture = found ? Orvex::PPtr<Orvex::Texture2D>::Resolve(sprite.atlas->GetTexture().GetInstanceID()) : nullptr;
    if (texture == nullptr || texture->GetRawImageData() == nullptr)
        return texels;
    const int32_t width = texture->GetDataWidth(), height = texture->GetDataHeight();
    for (int32_t row = static_cast<int32_t>(found->y); row < static_cast<int32_t>(found->y + found->height); ++row)
        for (int32_t column = static_cast<int32_t>(found->x); column < static_cast<int32_t>(found->x + found->width);
             ++column) {
            const uint8_t* texel = texture->GetRawImageData() + 4 * ((height - 1 - row) * width + column);
            texels.push_back({texel[0], texel[1], texel[2], texel[3]});
        }
    return texels;
}

// The mission page's success and fail headers, its grades' badges and its gains' icons are pictures
// in its atlas, not cells of one colour, and the icons stand shown beside the counted gains.
TEST_F(LeagueRaceTest, TheMissionPagesHeadersGradesAndGainsIconsAreDrawn) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    MissionResultHandler* page = ShowClearedMission(scene);
    ASSERT_NE(page, nullptr);
    using M = MissionResultHandler;
    const ScreenProbe probe(kMissionResultScreen, *page);
    ASSERT_TRUE(scene.RunUntil([&] { return probe.Shown<&M::spriteButtonOK>(); }, 2000));
    EXPECT_EQ(probe.MissingSprites(), std::vector<std::string>{});
    const OrvexEngine::Transform root = OrvexEngine::ScriptBehaviour(page).transform();
    std::vector<std::vector<Texel>> drawn;
    for (const char* path : {"Header_success", "Header_fail", "Grade/Rank_S", "Grade/Rank_A", "Grade/Rank_BCD",
                             "Coin/Sprite_icon", "ExpCard/Sprite_icon"}) {
        const OrvexEngine::Transform part = root.Find(OrvexEngine::String(path));
        ASSERT_TRUE(part) << path;
        const UISprite* sprite = part.gameObject().GetComponent<UISprite>();
        ASSERT_NE(sprite, nullptr) << path;
        const std::vector<Texel> texels = TexelsOf(*sprite);
        ASSERT_FALSE(texels.empty()) << path << "'s sprite is not in its atlas";
        EXPECT_TRUE(std::any_of(texels.begin(), texels.end(), [&](const Texel& texel) { return texel != texels[0]; }))
            << path << " is one flat colour";
        EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), texels) == drawn.end()) << path << " looks as another";
        drawn.push_back(texels);
        if (path[0] != 'H' && path[0] != 'G') {
            EXPECT_TRUE(part.gameObject().activeInHierarchy()) << path;
        }
    }
}

// The mission answers' experience cards add up for the page; a car card among them becomes the
// stage's card reward (the special mission gives none); the special mission's trophy plays only
// when its count of today's clears rises within the mission's bonus.
TEST_F(LeagueRaceTest, MissionAnswersSumTheirCardsAndTheSpecialMissionsTrophyFollowsItsCount) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    ASSERT_TRUE(MissionPageOf(scene));
    GameUIHandler* hud = BaseGameLogic::gameUIHandler;
    DataStore& store = SeedPlayer(11, 1000, 500, {{11, 900}, {12, 1100}, {13, 1500}});
    store.gameCardDictionary = game_card_table_info::New();
    store.gameCardDictionary->SetCardTable(1010, game_card_info::New());
    const auto cards = [](std::initializer_list<int16_t> numbers) {
        auto table = player_card_table_info::New();
        for (int16_t number : numbers)
            table->SetCardTable(number, WithProps<player_card_info>({{302, number}}));
        return table;
    };
    const int32_t sum = GarageDataManager::GetExpValue(1998) + GarageDataManager::GetExpValue(2998);
    StageState& stage = *StageManager::GetState();
    auto mission = MissionAnswer<gc_ls_player_stage_race_finish_ans>(11, 1050, 600, 0, {});
    mission.SetCardTableInfo(cards({1998, 1010, 2998}));
    hud->OnMissionRaceResult(mission, 2);
    const MissionResultHandler& page = *hud->ResultScreen("Mission").GetComponent<MissionResultHandler>();
    EXPECT_EQ(page.m_expCardValue, sum) << "the cards' experience the page counts up to";
    ASSERT_NE(stage.m_stageRewardCardTableInfo, nullptr);
    EXPECT_EQ(stage.m_stageRewardCardTableInfo->GetCardTable().Count(), 3u);
    mission.SetCardTableInfo(cards({1998}));
    hud->OnMissionRaceResult(mission, 2);
    EXPECT_EQ(stage.m_stageRewardCardTableInfo, nullptr) << "no car card: no card reward";

    stage.m_selectedSpecialMissionNo = 7;
    stage.m_specialMissionTable = game_mission_table_info::New();
    stage.m_specialMissionTable->SetMissionTable(7, WithProps<game_mission_info>({{744, 3}}));
    stage.m_specialMissionProgressTable = player_mission_progress_table_info::New();
    stage.m_specialMissionProgressTable->SetProgressTable(7, WithProps<player_mission_progress_info>({{742, 1}}));
    struct Case {
        int32_t count;
        bool trophy;
    };
    // Up to the bonus of 3, past it, and the same count again.
    for (const Case c : {Case{3, true}, Case{4, false}, Case{4, false}}) {
        auto special = MissionAnswer<gc_ls_player_mission_race_finish_ans>(11, 1050, 600, 0, {{606, 1}});
        special.SetProgressInfo(WithProps<player_mission_progress_info>({{742, c.count}}));
        special.SetCardTableInfo(cards({1010}));
        hud->OnSpecialMissionRaceResult(special);
        EXPECT_EQ(stage.needSPMTrophyAnimation, c.trophy) << c.count;
        std::shared_ptr<player_mission_progress_info> held;
        ASSERT_TRUE(stage.m_specialMissionProgressTable->GetProgressTable(7, held));
        EXPECT_EQ(held->GetPropTable(742), c.count);
    }
    EXPECT_EQ(stage.m_stageRewardCardTableInfo, nullptr);
    EXPECT_EQ(page.m_expCardValue, 0) << "a car card gives no experience";
}

// The shop's coin-shop entries: one opening at level 9, then two at level 5.
class CoinShop : public CoinShopEntries {
public:
    CoinShop() {
        for (const auto& [id, level, card] : {std::tuple{1, 9, 1010}, std::tuple{2, 5, 2020}, std::tuple{3, 5, 3030}})
            m_Entries.Set(static_cast<int16_t>(id), WithProps<player_card_coin_shop_info>({{841, level}, {302, card}}));
    }
    const CoinShopInfo* coinShopInfoDic() override { return &m_Entries; }

private:
    CoinShopInfo m_Entries;
};

// The clan screens' clan mission: a race with a target time of a minute, and the bonus pop-up asked.
class ClanMissionRace : public IClanMissionManager {
public:
    std::shared_ptr<game_clan_mission_race_info> mRaceInfo() override {
        return WithProps<game_clan_mission_race_info>({{361, 60000}});
    }
    int32_t mSelectMissionNo() override { return 41; }
    int32_t mClanLoseCount() override { return 2; }
    void mOpenBonusPopup(int32_t gotBonusTime) override { bonusPopup = gotBonusTime; }
    int32_t bonusPopup = 0;
};

// The shop's offer pop-up as it would stand open until the player is done with it.
class HeldOffer : public ILimitShopUIManager {
public:
    void OpenLimiteShop(OrvexEngine::GameObject panel, const game_limited_item_info&, const game_item_info&,
                        std::function<void()> done) override {
        opened.push_back(panel ? panel.GetInstanceID() : 0);
        m_Done = std::move(done);
    }
    bool isOpenShop(OrvexEngine::GameObject) override { return static_cast<bool>(m_Done); }
    void Finish() { std::exchange(m_Done, nullptr)(); }

private:
    std::function<void()> m_Done;
};

// A failed mission with a limited offer opens it on the frame's panel and shows OK and Retry only
// once it is done; without one, a player before the tuning tutorial is offered it: OK starts it
// through the main scene, cancel or close keep the page and reveal its buttons once the server has
// the answer; the page closed under the offer closes it too.
TEST(RaceFinish, AFailedMissionOffersTheLimitedItemOrElseTheTuningTutorial) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    const OrvexEngine::GameObject screen = MissionPageOf(scene);
    ASSERT_TRUE(screen);
    screen.SetActive(true);
    scene.RunFrame();
    MissionResultHandler& page = *screen.GetComponent<MissionResultHandler>();
    PopupUIManager& popup = *page.popupUIManager;
    DataStore& store = *DataManager::GetStore();
    store.tutorial = 0;
    store.tutorialEx = 1;
    HeldOffer offer;
    Orvex::InstallModuleInterface<ILimitShopUIManager>(&offer);
    const game_limited_item_info item;
    const game_item_info detail;
    const auto fail = [&](const game_limited_item_info* offered, const game_item_info* offeredDetail) {
        page.SetResult(RaceMode::Normal, false, 4, 3, 4, 4, 100, 120, 0, 200, 200, 0, 3, 2, offered, offeredDetail,
                       0, 0);
        page.spriteButtonOK.SetActive(false);
        page.spriteButtonRetry.SetActive(false);
        page.ShowButtons();
    };

    fail(&item, &detail);
    const OrvexEngine::Transform panel = BaseGameLogic::gameUIHandler->resultGO.transform().Find(
        "UI Root/Camera/Panel-LimitSellerPopup");
    ASSERT_TRUE(panel);
    EXPECT_EQ(offer.opened, std::vector<int32_t>{panel.gameObject().GetInstanceID()});
    EXPECT_FALSE(PopupReading::ChooseShown(popup)) << "no tutorial beside an offer";
    EXPECT_FALSE(page.m_clickEnable || page.spriteButtonOK.activeSelf());
    offer.Finish();
    EXPECT_TRUE(page.m_clickEnable && page.spriteButtonOK.activeSelf() && page.spriteButtonRetry.activeSelf());

    fail(nullptr, nullptr);
    ASSERT_TRUE(PopupReading::ChooseShown(popup));
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kChooseTitle), "TUTO_POPUP_TITLE");
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kLeftCaption), "CANCEL");
    EXPECT_EQ(popup.mCurPopupType, 49);
    EXPECT_FALSE(page.m_clickEnable || page.spriteButtonOK.activeSelf());
    ASSERT_TRUE(PressPopup(scene, popup, PopupUIScreen::kChooseClose));
    EXPECT_EQ(PopupReading::Handlers(popup.pushChoosePopupLeftBtn), 0);
    EXPECT_EQ(PopupReading::Handlers(popup.pushPopupCloseBtn), 0);
    EXPECT_FALSE(page.m_clickEnable) << "until the server has the cancel";
    page.CancelTuningTutorial(1);
    EXPECT_TRUE(page.m_clickEnable && page.spriteButtonOK.activeSelf() && page.spriteButtonRetry.activeSelf());

    // The page closed under the offer takes the offer with it, as a cancel.
    fail(nullptr, nullptr);
    ASSERT_TRUE(PopupReading::ChooseShown(popup));
    screen.SetActive(false);
    EXPECT_TRUE(scene.RunUntil([&] { return !PopupReading::ChooseShown(popup); }, 300)) << "the offer outlives its page";
    EXPECT_EQ(PopupReading::Handlers(popup.pushChoosePopupRightBtn), 0);
    screen.SetActive(true);
    page.CancelTuningTutorial(1);

    fail(nullptr, nullptr);
    const int32_t resets = scene.Held().ghostResets;
    ASSERT_TRUE(PressPopup(scene, popup, PopupUIScreen::kRightButton));
    EXPECT_TRUE(GameManager::isRaceRetry);
    EXPECT_TRUE(GarageDataManager::isStartTuningTutorial);
    EXPECT_EQ(scene.Held().ghostResets, resets + 1) << "TransitionRaceToMain";
    EXPECT_EQ(PopupReading::Handlers(popup.pushChoosePopupRightBtn), 0);
    GameManager::isRaceRetry = false;
    GarageDataManager::isStartTuningTutorial = false;
    Orvex::InstallModuleInterface<ILimitShopUIManager>(nullptr);
}

// A failed mission's limited offer on the track's own panel, through the shop's door: the store
// answers as the hub bridge sends them to the title's "IABManager" object, which prices the offer.
class LimitedOfferTest : public testing::Test {
protected:
    using O = LimitShopUIManager;

    LimitedOfferTest() {
        Orvex::AttributionTracker::Instance().Reset();
        Orvex::AttributionTracker::Instance().Start(1, "0123456789abcdef0123456789abcdef");
    }
    ~LimitedOfferTest() override { Orvex::AttributionTracker::Instance().Reset(); }

    // The mission page of a race run to its result, the store priced "limited.330" at "$2.99".
    bool Start() {
        if (!m_Scene.Built())
            return false;
        m_Scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
        m_Scene.Track().AddSceneObject("BackKey", kStartupAssemblyName, "BackKeyEventHandler");
        m_Scene.Track().AddSceneObject("IABManager", kShopAssemblyName, "IABManager");
        m_Store = IABManager::instance();
        if (m_Store == nullptr)
            return false;
        m_Store->onProductData(Orvex::ManagedStringFromUTF8(
            R"({"result":{"productList":[{"productId":"limited.330","price":"$2.99","locale":"en"}]}})"));
        const OrvexEngine::GameObject screen = MissionPageOf(m_Scene);
        if (!screen)
            return false;
        screen.SetActive(true);
        m_Scene.RunFrame();
        m_Page = screen.GetComponent<MissionResultHandler>();
        const OrvexEngine::Transform panel =
            BaseGameLogic::gameUIHandler->resultGO.transform().Find("UI Root/Camera/Panel-LimitSellerPopup");
        m_Offer = panel ? panel.gameObject().GetComponent<LimitShopUIManager>() : nullptr;
        Localization::instance()->texts().mDictionary = {{"ERROR_CODE", "code {0}"},
                                                         {"LIMITEDSHOP_CONFIRM", "{0} gems, {1} offer"}};
        return m_Page != nullptr && m_Offer != nullptr;
    }
    // The page fails with an offer of the trophies and bonus, sold as the store code.
    void Fail(int32_t trophies, int32_t bonus, const char16_t* storeCode = u"limited.330") {
        game_limited_item_info item;
        item.SetPropTable(511, 77);
        item.SetPropTable(513, 2990);
        item.SetPropTable(518, bonus);
        item.SetTextTable(520, u"2,990");
        item.SetTextTable(521, storeCode);
        item.SetTextTable(525, u"Gems");
        game_item_info detail;
        detail.SetItemTable(314, trophies);
        m_Page->SetResult(RaceMode::Normal, false, 4, 3, 4, 4, 100, 120, 0, 200, 200, 0, 3, 2, &item, &detail, 0, 0);
        m_Page->spriteButtonOK.SetActive(false);
        m_Page->ShowButtons();
    }
    ScreenProbe Offer() const { return ScreenProbe(kLimitShopUIScreen, *m_Offer); }
    bool OfferShown() const { return Offer().Shown<&O::uiDefault>() && Offer().Shown<&O::buyBtn>(); }
    // The result screen has its buttons back: the offer told it it closed.
    bool PageGoesOn() const { return m_Page->m_clickEnable && m_Page->spriteButtonOK.activeSelf(); }
    PopupUIManager& Popup() const { return *m_Page->popupUIManager; }
    static int32_t BackKeys() {
        const OnBackKeyEvent* keys = BackKeyEventHandler::GetInstance()->onBackKeyEvent;
        return keys != nullptr ? keys->GetInvocationCount() : 0;
    }
    // The single pop-up's type and text, "-" when it is closed.
    std::string Single() const {
        return PopupReading::SingleShown(Popup()) ? std::to_string(Popup().mCurPopupType) + " " +
                                                        PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc)
                                                  : "-";
    }
    std::vector<Orvex::AttributionTracker::Call> Payments() const {
        std::vector<Orvex::AttributionTracker::Call> payments;
        for (const auto& call : Orvex::AttributionTracker::Instance().RecordedCalls())
            if (call.kind == Orvex::AttributionTracker::Call::Kind::Payment)
                payments.push_back(call);
        return payments;
    }

    RaceScene m_Scene{TrackRace(RaceTrack::kCars, 1)};
    IABManager* m_Store = nullptr;
    MissionResultHandler* m_Page = nullptr;
    LimitShopUIManager* m_Offer = nullptr;
};

TEST_F(LimitedOfferTest, TheOfferShowsItsCountBonusAndTheStoresPriceAndItsCloseButtonEndsIt) {
    ASSERT_TRUE(Start());
    struct Case {
        int32_t trophies;
        int32_t bonus;
        const char16_t* storeCode;
        const char* count;
        const char* percent;
        const char* price;
    };
    const Case cases[] = {
        {300, 30, u"limited.330", "X 330", "(10% Bonus)", "$2.99"},
        {7, 1, u"limited.330", "X 8", "(14% Bonus)", "$2.99"},
        {300, 0, u"limited.330", "X 300", "", "$2.99"},
        // A bonus over a count of 0 has no percentage.
        {0, 5, u"limited.330", "X 5", "", "$2.99"},
        {300, 30, u"limited.unpriced", "X 330", "(10% Bonus)", "2,990"},
    };
    for (const Case& c : cases) {
        Fail(c.trophies, c.bonus, c.storeCode);
        ASSERT_TRUE(OfferShown()) << c.count;
        EXPECT_FALSE(PageGoesOn()) << "the page waits for the offer";
        EXPECT_EQ(Offer().Text<&O::labelItem1Count>(), c.count);
        EXPECT_EQ(Offer().Text<&O::labelItem1Percent>(), c.percent) << c.count;
        EXPECT_EQ(Offer().Text<&O::labelItemCost>(), c.price) << c.count;
        ASSERT_TRUE(Offer().Press<&O::closeBtn>());
        EXPECT_FALSE(OfferShown() || m_Offer->isOpenShop) << c.count;
        EXPECT_TRUE(PageGoesOn()) << c.count;
    }
}

// The buy button works once per opening: the back key while the payment runs and a second tap
// after a cancel do nothing, and the cancel pop-up's button closes the offer.
TEST_F(LimitedOfferTest, ACancelledPaymentLeavesTheGateClosedAndItsPopupClosesTheOffer) {
    ASSERT_TRUE(Start());
    const int32_t pageKeys = BackKeys();
    Fail(300, 30);
    EXPECT_EQ(BackKeys(), pageKeys + 1);
    ASSERT_TRUE(Offer().Press<&O::buyBtn>());
    EXPECT_FALSE(m_Offer->mIsEnableKey);
    InvokeIfSet(BackKeyEventHandler::GetInstance()->onBackKeyEvent);
    EXPECT_TRUE(OfferShown()) << "the back key waits for the payment";

    m_Store->onFailedToPurchaseProductItem(Orvex::ManagedStringFromUTF8(R"({"statusCode":2})"));
    EXPECT_EQ(Single(), "1 PAY_POPUP_CANCEL");
    Offer().Press<&O::buyBtn>();
    EXPECT_FALSE(m_Offer->mIsEnableKey) << "a second tap buys nothing";
    EXPECT_EQ(Single(), "1 PAY_POPUP_CANCEL");
    EXPECT_FALSE(PageGoesOn());

    ASSERT_TRUE(PressPopup(m_Scene, Popup(), PopupUIScreen::kNormalButton));
    EXPECT_FALSE(OfferShown() || m_Offer->isOpenShop);
    EXPECT_TRUE(PageGoesOn());
    EXPECT_EQ(m_Store->purchaseItemCancel, nullptr) << "the closed offer leaves the store";
    EXPECT_EQ(BackKeys(), pageKeys);
    EXPECT_TRUE(Payments().empty());
}

// Only an accepted status of 1 to 3 finishes the payment; status 3 is not paid and ends in the error
// pop-up with its code, as does a refusal, whose code never stands as a buy status.
TEST_F(LimitedOfferTest, TheServersAnswerEndsInItsPopupAndOnlyAPaidOneIsReported) {
    ASSERT_TRUE(Start());
    using Call = Orvex::AttributionTracker::Call;
    struct Case {
        bool accepted;
        int32_t buyStatus;
        const char* popup;
        bool closesOffer;
    };
    const Case cases[] = {
        {true, 3, "1 code 3", true},
        {false, 22502, "1 code 22502", true},
        {false, 2, "1 code 2", true},
        {true, 0, "1 code 0", true},
        {true, 1, "0 330 gems, 1 offer", false},
    };
    for (const Case& c : cases) {
        Fail(300, 30);
        ASSERT_TRUE(Offer().Press<&O::buyBtn>());
        m_Offer->CheckBuyResult(c.accepted, c.buyStatus);
        EXPECT_EQ(Single(), c.popup);
        ASSERT_TRUE(PressPopup(m_Scene, Popup(), PopupUIScreen::kNormalButton)) << c.popup;
        EXPECT_EQ(m_Offer->isOpenShop, !c.closesOffer) << c.popup;
        if (!c.closesOffer) {
            ASSERT_TRUE(Offer().Press<&O::closeBtn>()) << "the result pop-up leaves the offer to its close button";
        }
        EXPECT_TRUE(PageGoesOn()) << c.popup;
    }
    EXPECT_EQ(Payments(), (std::vector<Call>{{Call::Kind::Payment, 1, "77", "KRW", 2990}}));
}

// The result scene gone with the offer open leaves no handler on the persistent store.
TEST_F(LimitedOfferTest, TheOfferGoneLeavesThePersistentStoreNoHandler) {
    ASSERT_TRUE(Start());
    const int32_t pageKeys = BackKeys();
    Fail(300, 30);
    EXPECT_NE(m_Store->purchaseItemSuccess, nullptr);
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(m_Offer).gameObject());
    EXPECT_EQ(m_Store->purchaseItemSuccess, nullptr);
    EXPECT_EQ(m_Store->purchaseItemFinish, nullptr);
    EXPECT_EQ(BackKeys(), pageKeys);
}

// A league reload that fails after the mission page's OK shows its error, whose OK tries again; the
// back key closing that pop-up does what its OK does, so that the page leads on, never locked.
TEST(RaceFinish, TheMissionPagesErrorPopupClosedByTheBackKeyLeadsOnAsItsOk) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    scene.Track().AddSceneObject("BackKey", kStartupAssemblyName, "BackKeyEventHandler");
    const OrvexEngine::GameObject screen = MissionPageOf(scene);
    ASSERT_TRUE(screen);
    screen.SetActive(true);
    scene.RunFrame();
    MissionResultHandler& page = *screen.GetComponent<MissionResultHandler>();
    ASSERT_NE(page.popupUIManager, nullptr);
    PopupUIManager& popup = *page.popupUIManager;
    // The OK tried again leads straight back to the main scene.
    PlayerDataManager::get_instance()->game_league_progress = 0;
    DataManager::GetStore()->tutorial = 0;

    page.OnReloadLeagueData(0);
    ASSERT_TRUE(PopupReading::SingleShown(popup));
    EXPECT_FALSE(page.get_clickEnable()) << "the page waits for the pop-up";
    // The back key as the input presses it, once the loader has turned it on: off until its handlers
    // have run.
    const bool keyWasOn = std::exchange(BackKeyEventHandler::isEnableBackKey, false);
    Game::StartCoroutine<&BackKeyEventHandler::BackKeyEvent>(*BackKeyEventHandler::GetInstance());
    ASSERT_TRUE(scene.RunUntil([] { return BackKeyEventHandler::isEnableBackKey; }, 100));
    ASSERT_TRUE(scene.RunUntil([&] { return !PopupReading::SingleShown(popup); }, 100)) << "the back key closes it";
    scene.RunFrames(20);
    EXPECT_EQ(scene.Held().ghostResets, 1) << "closed by the back key, it leads back as its OK does";
    BackKeyEventHandler::isEnableBackKey = keyWasOn;
}

// The mission page's gained-part panel takes taps only once grown in, and a tap hands input back to
// the page with its OK shown.
TEST(RaceFinish, TheGainedPartPanelHandsInputBackToTheMissionPage) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    const OrvexEngine::GameObject screen = MissionPageOf(scene);
    ASSERT_TRUE(screen);
    screen.SetActive(true);
    MissionResultHandler& page = *screen.GetComponent<MissionResultHandler>();
    page.m_clickEnable = false;
    page.spriteButtonOK.SetActive(false);
    const OrvexEngine::Transform panel = screen.transform().Find("GainParts");
    const OrvexEngine::Transform touch = screen.transform().Find("Label_touch_me");
    const OrvexEngine::Collider background =
        panel.Find("Texture_bg").gameObject().GetComponent<OrvexEngine::Collider>();
    panel.gameObject().SetActive(true);
    scene.RunFrame();
    EXPECT_FALSE(background.enabled());
    EXPECT_FALSE(panel.Find("Label_title").gameObject().activeSelf());
    EXPECT_TRUE(panel.Find("Sprite_parts").gameObject().activeSelf());

    MissionGainPartsManager& gained = *panel.gameObject().GetComponent<MissionGainPartsManager>();
    gained.OnTweenScaleFinished();
    EXPECT_TRUE(background.enabled());
    EXPECT_TRUE(panel.Find("Label_title").gameObject().activeSelf());
    EXPECT_FALSE(touch.gameObject().activeSelf()) << "the hint comes 0.3 s later";
    ASSERT_TRUE(scene.RunUntil([&] { return touch.gameObject().activeSelf(); }, 60));
    gained.OnClick();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(touch.gameObject().activeSelf());
    EXPECT_TRUE(page.spriteButtonOK.activeSelf());
    EXPECT_TRUE(page.m_clickEnable);
}

// The special mission's page on the result frame: a failed mission with a level gained shows both
// levels, and only a tap runs the bar (a second tap, or one before the result, does nothing); then
// OK and Retry show, the new level in the old one's place, and OK leaves for the main scene.
TEST(RaceFinish, TheSpecialMissionPageRunsItsBarOnATapAndLeadsBack) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    scene.AddDataManager();
    GameUIHandler* hud = RaceToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    SeedPlayer(5, 1150, 0, {{4, 900}, {5, 1000}, {6, 1300}});
    const OrvexEngine::GameObject screen = UITools::AddChild(
        hud->resultGO.transform().Find("UI Root/Camera/Panel").gameObject(),
        OrvexEngine::GameObject::FromManagedReference(
            OrvexEngine::Resources::Load("Race/SpecialMission").ToManagedObject()));
    ASSERT_TRUE(screen);
    const int32_t others = PopupReading::Handlers(hud->popupUIManager->pushSinglePopupBtn);
    screen.SetActive(true);
    scene.RunFrame();
    SpecialMissionResultHandler& page = *screen.GetComponent<SpecialMissionResultHandler>();
    EXPECT_EQ(page.popupUIManager, hud->popupUIManager);
    // The page hears its pop-up's OK from its start until it leaves.
    EXPECT_EQ(PopupReading::Handlers(hud->popupUIManager->pushSinglePopupBtn), others + 1);
    page.OnScreenClicked();
    EXPECT_EQ(TextOf(page.labelExpDetail), "") << "no bar before the result";

    Localization::instance()->texts().mDictionary = {{"CONDITION_2", "Top {0} in {1} laps"}, {"RANKING", "Place {0}"}};
    GameManager::needSpecialMissionAnimation = true;
    page.SetResult(RaceMode::Normal, false, 4, 3, 4, 5, 950, 1150, 900, 1000, 1300, 500, 70, 1, 3, 2);
    EXPECT_FALSE(GameManager::needSpecialMissionAnimation);
    EXPECT_EQ(TextOf(page.labelResult), "RUI_MISSION_FAIL");
    EXPECT_EQ(TextOf(page.labelButtonOk), "RUI_BUTTON_COMPLETE");
    EXPECT_EQ(TextOf(page.labelGoalValue), "Top 2 in 3 laps");
    EXPECT_EQ(TextOf(page.labelGoalResultValue), "Place 4");
    EXPECT_EQ(TextOf(page.labelGainCoinValue), "70") << "the race's reward, not the coins";
    EXPECT_EQ(TextOf(page.labelExpDetail), "150/300 (+200)");
    EXPECT_EQ(TextOf(page.labelLVBefore), "4");
    EXPECT_EQ(TextOf(page.labelLVAfter), "5");
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(page.labelLVAfter).gameObject().activeSelf());
    EXPECT_FLOAT_EQ(page.sliderExpAfter->get_value(), 0.5f);
    EXPECT_FLOAT_EQ(page.mBeforeTuningSlideValue, 0.5f);
    EXPECT_FALSE(page.spriteButtonOK.activeSelf() || page.spriteButtonRetry.activeSelf());

    // Taps on the screen-wide collider's button.
    UIButton& touch = *screen.transform().Find(OrvexEngine::String("Touch")).gameObject().GetComponent<UIButton>();
    touch.OnClick();
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(page.labelTouchMe).gameObject().activeSelf());
    const float started = page.mBeforeTuningSlideValue;
    touch.OnClick();
    scene.RunFrames(5);
    EXPECT_GT(page.mBeforeTuningSlideValue, started) << "one run of the bar";
    ASSERT_TRUE(scene.RunUntil([&] { return page.spriteButtonOK.activeSelf(); }, 400));
    EXPECT_TRUE(page.spriteButtonRetry.activeSelf());
    EXPECT_EQ(TextOf(page.labelLVBefore), "5");
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(page.labelLVAfter).gameObject().activeSelf());
    EXPECT_EQ(TextOf(page.labelExpDetail), "");
    const int32_t resets = scene.Held().ghostResets;
    page.OnOKButtonClicked();
    page.OnOKButtonClicked();
    EXPECT_EQ(scene.Held().ghostResets, resets + 1) << "TransitionRaceToMain once";
    EXPECT_EQ(PopupReading::Handlers(hud->popupUIManager->pushSinglePopupBtn), others);
}

// The cup and clan finishes' answers on the track's frame: an ended cup opens only its notice, the
// previous record passes in seconds (none as none), a level of 0 keeps the old one, the cup page's
// animation shows its buttons, and the clan record's previous time stays in milliseconds.
TEST_F(LeagueRaceTest, CupAndClanAnswersShowTheirPages) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    DataStore& store = SeedPlayer(4, 300, 500, {{4, 200}, {5, 400}, {6, 700}});
    for (const RaceMode mode : {RaceMode::Cup, RaceMode::ClanRecord, RaceMode::ClanMission}) {
        scene.Race().raceMode = mode;
        hud->RequestRaceResult();
    }

    gc_ls_player_cup_race_finish_v2_ans ended;
    ended.SetResult(23204);
    GameManager::isPlayChallenge = true;
    hud->OnCupRaceFinishAnswer(ended);
    EXPECT_FALSE(GameManager::isPlayChallenge);
    EXPECT_TRUE(PopupReading::SingleShown(*hud->popupUIManager));
    EXPECT_EQ(PopupReading::Text(*hud->popupUIManager, PopupUIScreen::kSingleTitle), "CUI_POPUP_TITLE");
    EXPECT_FALSE(hud->ResultScreen("Cup").activeSelf()) << "only the notice";
    EXPECT_EQ(store.playerCoin(), 500);

    // 4 to 5 reads rows 4, 5 and 6 (50 of the 300 from row 5 to row 6, 150 gained); then 5 with no
    // level record keeps 5 and its row thrice, a full bar.
    struct Case {
        bool expert;
        int32_t lastRaceTime;
        int32_t level;
        const char* levelBefore;
        const char* detail;
        int32_t coins;
        const char* record;
    };
    const Case cases[] = {
        {false, 3600000, 5, "4", "50/300 [5A99E8](+150)[-]", 60, "No Record"},
        {true, 83456, 0, "5", "", 0, "01:23.456"},
    };
    for (const Case& c : cases) {
        const bool expert = c.expert;
        auto ans = MissionAnswer<gc_ls_player_cup_race_finish_v2_ans>(c.level, c.level != 0 ? 450 : 0, 560, 0,
                                                                      {{362, c.lastRaceTime}, {409, 2}});
        if (expert) {
            gc_ls_player_expert_cup_race_finish_ans expertAns;
            expertAns.SetResult(1);
            expertAns.SetAnswerInfo(ans.GetAnswerInfo());
            expertAns.SetMoneyInfo(ans.GetMoneyInfo());
            expertAns.SetLevelInfo(ans.GetLevelInfo());
            hud->OnExpertCupRaceFinishAnswer(expertAns);
        } else {
            hud->OnCupRaceFinishAnswer(ans);
        }
        CupResultHandler& page = *hud->ResultScreen("Cup").GetComponent<CupResultHandler>();
        const ScreenProbe probe(kCupResultScreen, page);
        EXPECT_EQ(probe.Text<&CupResultHandler::labelLVBefore>(), c.levelBefore) << expert;
        EXPECT_EQ(probe.Text<&CupResultHandler::labelExpDetail>(), c.detail) << expert;
        EXPECT_EQ(probe.Text<&CupResultHandler::labelRecordBeforeValue>(), c.record) << expert;
        EXPECT_EQ(page.m_coinValue, c.coins) << expert;
    }
    EXPECT_TRUE(hud->ResultScreen("Cup").activeSelf());
    // The page's own result animation leads on to its buttons, with no call of the test's.
    const CupResultHandler& cup = *hud->ResultScreen("Cup").GetComponent<CupResultHandler>();
    EXPECT_FALSE(cup.spriteButtonOK.activeSelf());
    EXPECT_TRUE(scene.RunUntil([&] { return cup.spriteButtonOK.activeSelf(); }, 200));

    gc_ls_player_clan_match_record_race_finish_ans record;
    record.SetResult(1);
    record.SetAnswerInfo(WithProps<player_answer_info>({{362, 61500}}));
    record.SetMoneyInfo(WithProps<player_money_info>({{315, 600}}));
    hud->OnClanRecordFinishAnswer(record);
    EXPECT_EQ(store.playerCoin(), 600);
    ASSERT_TRUE(hud->ResultScreen("ClanRecord").activeSelf());
    const auto& clan = *hud->ResultScreen("ClanRecord").GetComponent<ClanRecordResultHandler>();
    EXPECT_EQ(TextOf(clan.m_lbLastRaceTime), "01:01.500") << "the previous record in milliseconds";
    EXPECT_EQ(clan.m_coinValue, 40);

    // The clan mission's target is its race's time, and its bonus pop-up goes to the clan screens.
    ClanMissionRace clanRace;
    Orvex::InstallModuleInterface<IClanMissionManager>(&clanRace);
    // The finish reports the mission chosen and the lose count its detail gave.
    EXPECT_EQ(Orvex::GetModuleInterface<IRaceControl>().clanMissionNo(), 41);
    EXPECT_EQ(Orvex::GetModuleInterface<IRaceControl>().clanMissionLoseCount(), 2);
    gc_ls_player_clan_mission_race_finish_ans mission;
    mission.SetResult(1);
    mission.SetAnswerInfo(WithProps<player_answer_info>({{606, 1}, {372, 300}, {15153, 2}}));
    mission.SetMoneyInfo(WithProps<player_money_info>({{315, 900}}));
    hud->OnClanMissionRaceResult(mission, 61234);
    Orvex::InstallModuleInterface<IClanMissionManager>(nullptr);
    EXPECT_EQ(store.playerCoin(), 900);
    EXPECT_EQ(clanRace.bonusPopup, 2);
    ASSERT_TRUE(hud->ResultScreen("ClanMission").activeSelf());
    const auto& clanMission = *hud->ResultScreen("ClanMission").GetComponent<ClanMissionResultHandler>();
    EXPECT_TRUE(clanMission.m_goHeaderSuccess.activeSelf());
    EXPECT_EQ(clanMission.m_coinValue, 300);
    EXPECT_EQ(TextOf(clanMission.m_lbConditionRaceTime), "01:00.000") << "the race's target";
    EXPECT_EQ(TextOf(clanMission.m_lbCurrentRaceTime), "01:01.234");
}

// The practice page against the previous record: none, beaten, and a tie that reads as none.
TEST_F(LeagueRaceTest, ThePracticePageComparesTheRunWithTheRecord) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    scene.Race().raceTime[0] = 61.5f;
    hud->AddResultScreens(RaceMode::Practice);
    struct Case {
        float best;
        bool success;
        const char* before;
        const char* diff;
    };
    const Case cases[] = {
        {0.0f, true, "No Record", nullptr},
        {62000.0f, true, "01:02.000", "-00:00.500"},
        {61500.0f, false, "01:01.500", "+No Record"},
    };
    for (const Case& c : cases) {
        hud->ShowPracticeResult(c.best);
        const OrvexEngine::GameObject screen = hud->ResultScreen("PracticeResult");
        ASSERT_TRUE(screen.activeSelf());
        PracticeResultHandler& page = *screen.GetComponent<PracticeResultHandler>();
        EXPECT_EQ(page.mIsSuccess, c.success) << c.best;
        EXPECT_EQ(TextOf(page.m_lbLastRaceTime), c.before) << c.best;
        EXPECT_EQ(TextOf(page.m_lbCurrentRaceTime), "01:01.500") << c.best;
        EXPECT_EQ(page.m_goHeaderFail.activeSelf(), !c.success) << c.best;
        EXPECT_EQ(OrvexEngine::ScriptBehaviour(page.m_spRetryButton).gameObject().activeSelf(), !c.success)
            << c.best;
        if (c.diff != nullptr) {
            EXPECT_EQ(TextOf(page.m_lbDiffRaceTime), c.diff) << c.best;
        }
    }
    // OK, captioned, closes the screens once, after its 0.3 s, however often it is pressed.
    PracticeResultHandler& page = *hud->ResultScreen("PracticeResult").GetComponent<PracticeResultHandler>();
    const ScreenProbe probe(kPracticeResultScreen, page);
    EXPECT_EQ(probe.PartText("Button_OK/Label"), "OK");
    ASSERT_TRUE(probe.PressButton<&PracticeResultHandler::OnOkButtonClicked>());
    ASSERT_TRUE(probe.PressButton<&PracticeResultHandler::OnOkButtonClicked>());
    scene.RunFrames(20);
    EXPECT_EQ(scene.Held().ghostResets, 1);
}

void Show(const OrvexEngine::GameObject& object, bool on) {
    object.SetActive(on);
}

bool Shown(const UIWidget* widget) {
    return widget != nullptr && OrvexEngine::ScriptBehaviour(const_cast<UIWidget*>(widget)).gameObject().activeSelf();
}

// The clan match pages from their answers: who won, the chances left, Retry, the record against the
// previous one, and the time truncated to the millisecond.
TEST_F(LeagueRaceTest, TheClanPagesShowTheirAnswers) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    for (const RaceMode mode : {RaceMode::ClanAttack, RaceMode::ClanDefence, RaceMode::ClanRecord}) {
        scene.Race().raceMode = mode;
        hud->RequestRaceResult();
    }
    scene.Race().raceTime[0] = 61.2349f;
    const std::string raced = "01:01.234";

    struct Attack {
        int32_t result, chances;
        bool retry, chanceShown;
        const char* message;
    };
    const Attack attacks[] = {
        {2, 0, false, true, "RUI_CLAN_ATTACK_NO_CHANCE"},
        {2, 1, true, true, "RUI_CLAN_ATTACK_CHANCE_REMAINED"},
        {1, 3, false, false, nullptr},
    };
    for (const Attack& c : attacks) {
        DataManager::GetStore()->playerCoin(100);
        hud->OnClanAttackFinishAnswer(ClanAnswer<gc_ls_player_clan_match_attack_race_finish_ans>(
            130, {{brask::prop::clan_match_result, c.result}, {brask::prop::remain_chance, c.chances}}));
        ClanAttackResultHandler& page = *hud->ResultScreen("ClanAttack").GetComponent<ClanAttackResultHandler>();
        EXPECT_EQ(page.mIsSuccess, c.result == 1) << c.chances;
        EXPECT_EQ(Shown(page.m_spRetryButton), c.retry) << c.chances;
        EXPECT_EQ(Shown(page.m_lbChanceCount), c.chanceShown) << c.chances;
        if (c.message != nullptr) {
            EXPECT_EQ(TextOf(page.m_lbChanceCount), c.message);
        }
        EXPECT_EQ(page.m_goHeaderSuccess.activeSelf(), c.result == 1);
        EXPECT_EQ(page.m_goHeaderFail.activeSelf(), c.result != 1);
        EXPECT_EQ(TextOf(page.m_lbRaceTime), raced) << "truncated, not rounded";
        EXPECT_EQ(page.m_coinValue, 30);
    }

    for (const int32_t result : {1, 2}) {
        hud->OnClanDefenceFinishAnswer(ClanAnswer<gc_ls_player_clan_match_defence_race_finish_ans>(
            100, {{brask::prop::clan_match_result, result}}));
        ClanDefenceResultHandler& page =
            *hud->ResultScreen("ClanDefence").GetComponent<ClanDefenceResultHandler>();
        EXPECT_EQ(Shown(page.m_spRetryButton), result != 1);
        EXPECT_EQ(page.m_goHeaderFail.activeSelf(), result != 1);
    }

    struct Record {
        int32_t last;
        bool success;
        const char* before;
        const char* diff;
        Orvex::ColorLayout color;
    };
    const Record records[] = {
        {0, true, "No Record", nullptr, {}},
        {3600000, true, "No Record", nullptr, {}},
        {62734, true, "01:02.734", "-00:01.500", ResultWidgets::kColor7},
        {61234, false, "01:01.234", "+No Record", ResultWidgets::kColor5},
        {60000, false, "01:00.000", "+00:01.234", ResultWidgets::kColor5},
    };
    for (const Record& c : records) {
        hud->OnClanRecordFinishAnswer(
            ClanAnswer<gc_ls_player_clan_match_record_race_finish_ans>(100, {{362, c.last}}));
        ClanRecordResultHandler& page = *hud->ResultScreen("ClanRecord").GetComponent<ClanRecordResultHandler>();
        EXPECT_EQ(page.mIsSuccess, c.success) << c.last;
        EXPECT_EQ(TextOf(page.m_lbLastRaceTime), c.before) << c.last;
        EXPECT_EQ(TextOf(page.m_lbCurrentRaceTime), raced) << c.last;
        EXPECT_EQ(Shown(page.m_spRetryButton), !c.success) << c.last;
        EXPECT_EQ(page.m_goHeaderSuccess.activeSelf(), c.success) << c.last;
        if (c.diff == nullptr) {
            EXPECT_FALSE(Shown(page.m_lbDiffRaceTime)) << c.last;
            OrvexEngine::ScriptBehaviour(page.m_lbDiffRaceTime).gameObject().SetActive(true);
            continue;
        }
        EXPECT_EQ(TextOf(page.m_lbDiffRaceTime), c.diff) << c.last;
        EXPECT_EQ(page.m_lbDiffRaceTime->color.r, c.color.r) << c.last;
    }
}

// A clan page's raced time, OK's caption and its header bands' words as its description finds
// them, its coins at 0 before their count-up, all where the result frame's camera sees them, then
// a finger on OK, which leads back to the main scene once; the page is put away after.
template <typename Page, auto Time>
void ExpectClanPage(RaceScene& scene, GameUIHandler& hud, const char* name, const char* won, const char* lost) {
    const OrvexEngine::GameObject screen = hud.ResultScreen(name);
    ASSERT_TRUE(screen.activeSelf()) << name;
    Page& page = *screen.GetComponent<Page>();
    const ScreenProbe probe(ScreenDescriptionOf(&page), page);
    EXPECT_EQ(probe.template Text<Time>(), "01:01.500") << name;
    EXPECT_EQ(probe.PartText("Button_OK/Label"), "OK") << name;
    EXPECT_EQ(probe.PartText("Header_success/Label"), won) << name;
    EXPECT_EQ(probe.PartText("Header_fail/Label"), lost) << name;
    EXPECT_EQ(probe.template Text<&Page::m_lbGainCoinValue>(), "0") << name;
    // The result frame's camera draws, and takes fingers on, its own layer only.
    EXPECT_EQ(probe.template Find<Time>().layer(), RaceTrack::kResultLayer) << name;
    EXPECT_EQ(probe.PartAt("Button_OK").layer(), RaceTrack::kResultLayer) << name;
    const int32_t resets = scene.Held().ghostResets;
    ASSERT_TRUE(probe.template PressButton<&Page::OnOkButtonClicked>()) << name;
    scene.RunFrames(20);
    EXPECT_EQ(scene.Held().ghostResets, resets + 1) << name << ": a finger on OK leads back";
    screen.SetActive(false);
}

// The four clan pages as a player meets them, one after the other over the finished race.
TEST_F(LeagueRaceTest, EachClanPageShowsItsTimeAndTakesAFingerOnItsOk) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    scene.Race().raceTime[0] = 61.5f;
    for (const RaceMode mode :
         {RaceMode::ClanAttack, RaceMode::ClanDefence, RaceMode::ClanRecord, RaceMode::ClanMission})
        hud->AddResultScreens(mode);
    const int16_t result = brask::prop::clan_match_result;
    using Attack = ClanAttackResultHandler;
    hud->OnClanAttackFinishAnswer(
        ClanAnswer<gc_ls_player_clan_match_attack_race_finish_ans>(100, {{result, 1}}));
    ExpectClanPage<Attack, &Attack::m_lbRaceTime>(scene, *hud, "ClanAttack", "Attack won", "Attack lost");
    using Defence = ClanDefenceResultHandler;
    hud->OnClanDefenceFinishAnswer(
        ClanAnswer<gc_ls_player_clan_match_defence_race_finish_ans>(100, {{result, 1}}));
    ExpectClanPage<Defence, &Defence::m_lbRaceTime>(scene, *hud, "ClanDefence", "Revenge won", "Revenge lost");
    using Record = ClanRecordResultHandler;
    hud->OnClanRecordFinishAnswer(
        ClanAnswer<gc_ls_player_clan_match_record_race_finish_ans>(100, {{362, 0}}));
    ExpectClanPage<Record, &Record::m_lbCurrentRaceTime>(scene, *hud, "ClanRecord", "New record", "No new record");
    using Mission = ClanMissionResultHandler;
    ClanMissionRace clanRace;
    Orvex::InstallModuleInterface<IClanMissionManager>(&clanRace);
    hud->OnClanMissionRaceResult(
        ClanAnswer<gc_ls_player_clan_mission_race_finish_ans>(100, {{606, 1}}), 61500);
    Orvex::InstallModuleInterface<IClanMissionManager>(nullptr);
    ExpectClanPage<Mission, &Mission::m_lbCurrentRaceTime>(scene, *hud, "ClanMission", "Mission achieved",
                                                         "Mission failed");
}

// The clan pages' frame: the coins counted up five a frame, a skip taking effect only once counting
// has begun, OK and Retry gated through their 0.3 s press, and the clan mission's ungated taps.
TEST_F(LeagueRaceTest, TheClanPagesCountTheirCoinsAndLeaveOnce) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    for (const RaceMode mode : {RaceMode::ClanDefence, RaceMode::ClanMission}) {
        scene.Race().raceMode = mode;
        hud->RequestRaceResult();
    }
    DataManager::GetStore()->playerCoin(100);
    hud->OnClanDefenceFinishAnswer(
        ClanAnswer<gc_ls_player_clan_match_defence_race_finish_ans>(300, {{brask::prop::clan_match_result, 2}}));
    ClanDefenceResultHandler& page = *hud->ResultScreen("ClanDefence").GetComponent<ClanDefenceResultHandler>();
    scene.RunFrame();
    page.SkipCoinAnimation();
    EXPECT_EQ(page.m_coinAniValue, 0) << "no skip before the first step";
    page.EndSpriteResultAnimation();
    scene.RunFrames(3);
    EXPECT_EQ(TextOf(page.m_lbGainCoinValue), "10");
    page.SkipCoinAnimation();
    scene.RunFrames(3);
    EXPECT_EQ(TextOf(page.m_lbGainCoinValue), "200") << "the exact total at the next step";

    // Retry presses for 0.3 s, a second tap and the back key meanwhile doing nothing.
    GameManager::isRaceRetry = false;
    page.OnRetryButtonClicked();
    EXPECT_TRUE(Shown(page.m_spRetryButtonPressed));
    page.OnOkButtonClicked();
    page.OnBackKey();
    scene.RunFrames(20);
    EXPECT_FALSE(Shown(page.m_spRetryButtonPressed));
    EXPECT_TRUE(GameManager::isRaceRetry);
    EXPECT_EQ(scene.Held().ghostResets, 1) << "TransitionRaceToMain once";
    GameManager::isRaceRetry = false;

    // The clan mission's OK takes every tap; its difference stays hidden; 0 coins show 0.
    hud->OnClanMissionRaceResult(
        ClanAnswer<gc_ls_player_clan_mission_race_finish_ans>(300, {{606, 0}, {372, 0}}), 61234);
    ClanMissionResultHandler& mission =
        *hud->ResultScreen("ClanMission").GetComponent<ClanMissionResultHandler>();
    EXPECT_FALSE(Shown(mission.m_lbDiffRaceTime));
    EXPECT_TRUE(Shown(mission.m_spRetryButton)) << "after a failure";
    EXPECT_EQ(TextOf(mission.m_lbCurrentRaceTime), "01:01.234");
    mission.EndSpriteResultAnimation();
    scene.RunFrames(5);
    EXPECT_EQ(TextOf(mission.m_lbGainCoinValue), "0");
    mission.OnOkButtonClicked();
    mission.OnOkButtonClicked();
    scene.RunFrames(20);
    EXPECT_EQ(scene.Held().ghostResets, 3) << "each tap's press leads back";
}

// The cup page from the answer: the first time in the cup is a new best; the bar fills the rest of
// level 4, then level 5 to the new total, the new level and its mark shown; the coins count up; the
// level-up pop-up's OK reveals Next, which opens the cup rank change.
TEST_F(LeagueRaceTest, TheCupPageFillsTheBarThroughTheLevelGainedAndLeadsOn) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    SeedPlayer(4, 300, 500, {{4, 200}, {5, 400}, {6, 700}});
    scene.Race().raceMode = RaceMode::Cup;
    scene.Race().raceTime[0] = 61.5f;
    hud->RequestRaceResult();
    hud->OnCupRaceFinishAnswer(
        MissionAnswer<gc_ls_player_cup_race_finish_v2_ans>(5, 450, 510, 0, {{362, 3600000}, {409, 2}}));
    const OrvexEngine::GameObject screen = hud->ResultScreen("Cup");
    ASSERT_TRUE(screen.activeSelf());
    // The test calls the header animation's end itself.
    screen.GetComponent<OrvexEngine::Animator>().enabled(false);
    CupResultHandler& page = *screen.GetComponent<CupResultHandler>();
    using C = CupResultHandler;
    const ScreenProbe probe(kCupResultScreen, page);
    CoinShop shop;
    Orvex::InstallModuleInterface<CoinShopEntries>(&shop);
    Localization::instance()->texts().mDictionary = {{"RUI_MISSION_COIN_SHOP_INFO", "New in the shop: {0}"}};
    LoopbackAudio audio;
    GameSettings& settings = scene.AddGameSettings();
    settings.user_settings_SoundVolume = 0.25f;
    const OrvexEngine::AudioSource fanfare = page.m_goLevelUpPopup.AddComponent<OrvexEngine::AudioSource>();
    EXPECT_TRUE(page.mIsSuccess);
    EXPECT_EQ(probe.Text<&C::labelRecordBeforeValue>(), "No Record");
    EXPECT_EQ(probe.Text<&C::labelRecordAfterValue>(), "01:01.500");
    EXPECT_FALSE(probe.Shown<&C::labelRecordDiffValue>());
    EXPECT_EQ(probe.Text<&C::labelButtonOk>(), "NEXT");
    EXPECT_EQ(probe.Text<&C::labelExpDetail>(), "50/300 [5A99E8](+150)[-]");
    EXPECT_EQ(probe.Text<&C::labelLVBefore>(), "4");
    EXPECT_FLOAT_EQ(page.mBeforeTuningSlideValue, 0.5f) << "half of level 4 was done";
    EXPECT_NEAR(page.sliderExpAfter->get_value(), 50.0f / 300.0f, 1e-5);
    scene.RunFrame();

    page.EndSpriteResultAnimation();
    int resets = 0;
    float last = page.sliderExpBefore->get_value();
    int frames = 0;
    for (; frames < 400 && !probe.Shown<&C::m_goLevelUpPopup>(); ++frames) {
        scene.RunFrame();
        const float value = page.sliderExpBefore->get_value();
        resets += value < last ? 1 : 0;
        last = value;
    }
    ASSERT_TRUE(probe.Shown<&C::m_goLevelUpPopup>());
    EXPECT_GT(frames, 50 + 16) << "0.01 of a bar a frame";
    EXPECT_EQ(resets, 1) << "one level filled to its end";
    EXPECT_EQ(probe.Text<&C::labelLVBefore>(), "5");
    EXPECT_TRUE(probe.Shown<&C::spriteLvUp>());
    EXPECT_EQ(probe.Text<&C::labelGainCoinValue>(), "10");
    EXPECT_EQ(probe.Text<&C::m_lbLvPopupLevelValue>(), "5");
    EXPECT_FLOAT_EQ(fanfare.volume(), 0.25f) << "the pop-up sounds at the game's sound volume";
    EXPECT_EQ(probe.Text<&C::m_lbLvPopupUnlockInfo>().rfind("New in the shop: ", 0), 0u) << "the coin shop's rule last";
    EXPECT_EQ(shop.marked, std::vector<int32_t>{2020}) << "the first entry level 5 opens";
    Orvex::InstallModuleInterface<CoinShopEntries>(nullptr);
    EXPECT_FALSE(probe.Shown<&C::spriteButtonOK>()) << "not before the pop-up's OK";
    probe.Press<&C::spriteButtonOK>();
    EXPECT_FALSE(probe.Shown<&C::spriteButtonOkPressed>()) << "a hidden button takes no press";

    ASSERT_TRUE(probe.PressButton<&C::OnLevelUpPopupOkBtnClicked>());
    scene.RunFrames(20);
    EXPECT_FALSE(probe.Shown<&C::m_goLevelUpPopup>());
    EXPECT_TRUE(probe.Shown<&C::spriteButtonOK>());
    EXPECT_FALSE(probe.Shown<&C::spriteButtonRetry>()) << "no retry after a new best";
    ASSERT_TRUE(probe.Press<&C::spriteButtonOK>());
    EXPECT_TRUE(probe.Shown<&C::spriteButtonOkPressed>()) << "pressed for 0.3 s";
    scene.RunFrames(20);
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_TRUE(hud->ResultScreen("CupRankChange").activeSelf());
}

// The cup page's other outcomes filled directly: a two-level gain fills the bar to its end twice;
// a tie is no new best and offers OK and Retry; equal thresholds with the total below them fill
// at once and end (the fill was endless), and OK leaves for the main scene.
TEST_F(LeagueRaceTest, TheCupPageFillsTwoLevelsAndEndsOnEqualThresholds) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    SeedPlayer(4, 300, 500, {{4, 200}, {5, 400}, {6, 700}, {7, 1000}, {8, 1000}});
    scene.Race().raceMode = RaceMode::Cup;
    hud->RequestRaceResult();
    const OrvexEngine::GameObject screen = hud->ResultScreen("Cup");
    screen.GetComponent<OrvexEngine::Animator>().enabled(false);
    screen.SetActive(true);
    CupResultHandler& page = *screen.GetComponent<CupResultHandler>();
    const auto runToButtons = [&](int* resets) {
        page.EndSpriteResultAnimation();
        float last = page.sliderExpBefore->get_value();
        for (int frame = 0; frame < 600 && !page.spriteButtonOK.activeSelf(); ++frame) {
            if (page.m_goLevelUpPopup.activeSelf() && page.m_clickEnable)
                page.OnLevelUpPopupOkBtnClicked();
            scene.RunFrame();
            const float value = page.sliderExpBefore->get_value();
            *resets += value < last ? 1 : 0;
            last = value;
        }
        return page.spriteButtonOK.activeSelf();
    };

    int resets = 0;
    page.SetResult(1, 62.0f, 62.0f, 4, 6, 300, 800, 200, 700, 1000, 0, nullptr, 2, nullptr, nullptr);
    EXPECT_FALSE(page.mIsSuccess) << "a tie is no new best";
    EXPECT_EQ(TextOf(page.labelButtonOk), "RUI_BUTTON_COMPLETE");
    EXPECT_EQ(TextOf(page.labelRecordDiffValue), "(+No Record)");
    ASSERT_TRUE(runToButtons(&resets));
    EXPECT_EQ(resets, 2) << "levels 4 and 5 filled to their ends";
    EXPECT_EQ(TextOf(page.labelLVBefore), "6");
    EXPECT_TRUE(page.spriteButtonRetry.activeSelf());

    // Level 7 begins where level 8 does; the total sits below both.
    Show(page.spriteButtonOK, false);
    page.m_coinAniValue = 0;
    resets = 0;
    page.SetResult(1, 62.0f, 61.0f, 7, 7, 950, 1010, 1000, 1000, 1000, 0, nullptr, 2, nullptr, nullptr);
    EXPECT_FLOAT_EQ(page.mAfterTuningSlideValue, 1.0f);
    ASSERT_TRUE(runToButtons(&resets)) << "the fill ends";
    EXPECT_FLOAT_EQ(page.sliderExpBefore->get_value(), 1.0f);
    page.OnNextButtonClicked();
    scene.RunFrames(20);
    EXPECT_EQ(scene.Held().ghostResets, 1) << "TransitionRaceToMain";
}

// The level-up pop-up after a mission or special mission answer shows the player's coin bonus the
// answer gave beside the game's, and names the menu the race opened: of several, the last rule's
// (cup, clan, then league); of none, the label hides. A cup answer opens none: a session's first
// level-up on the cup page used to announce the menus already open.
TEST_F(LeagueRaceTest, TheLevelUpPopUpShowsTheCoinBonusAndTheMenuTheRaceOpened) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    DataStore& store = SeedPlayer(4, 300, 500, {{4, 200}, {5, 400}, {6, 700}});
    store.gameConfigInfo = WithProps<game_config_info>({{brask::prop::coin_bonus, 25}});
    Localization::instance()->texts().mDictionary = {{"RUI_MISSION_OPEN_MENU", "Open: {0}"},
                                                      {"TITLE_CHALLENGE_CUP", "Cup"},
                                                      {"CLAN_CLAN", "Clan"},
                                                      {"LEAGUE_LEAGUE", "League"}};
    PlayerDataManager& player = *PlayerDataManager::get_instance();
    player.game_league_progress = 1;
    player.game_cup_progress = player.game_clan_progress = 0;
    // The mission's page last, so that the race is a mission race.
    for (const RaceMode mode : {RaceMode::Cup, RaceMode::Normal}) {
        scene.Race().raceMode = mode;
        GameManager::isPlayMission = true;
        hud->RequestRaceResult();
        GameManager::isPlayMission = false;
    }
    using brask::prop;
    const auto answer = [&](int32_t league, int32_t cup, int32_t clan, int32_t bonus) {
        store.playerLv(4);
        store.playerExp(300);
        hud->OnMissionRaceResult(MissionAnswer<gc_ls_player_stage_race_finish_ans>(
                                     5, 450, 510, 0,
                                     {{prop::coin_bonus_perc, bonus},
                                      {prop::game_league_progress, league},
                                      {prop::game_cup_progress, cup},
                                      {prop::game_clan_progress, clan}}),
                                 2);
    };
    const OrvexEngine::GameObject screen = hud->ResultScreen("Mission");
    MissionResultHandler& page = *screen.GetComponent<MissionResultHandler>();
    using M = MissionResultHandler;
    const ScreenProbe probe(kMissionResultScreen, page);

    // The first answer opens the cup; the page plays through to its pop-up.
    answer(1, 1, 0, 150);
    ASSERT_TRUE(screen.activeSelf());
    page.EndSpriteResultAnimation();
    ASSERT_TRUE(scene.RunUntil([&] { return probe.Shown<&M::m_goLevelUpPopup>(); }, 600));
    EXPECT_EQ(probe.Text<&M::m_lbLvPopupLevelValue>(), "5");
    EXPECT_EQ(probe.Text<&M::m_lbLvPopupCoinBonusValue>(), "15%(+2.5)");
    EXPECT_EQ(probe.Text<&M::m_lbLvPopupUnlockInfo>(), "Open: Cup");
    EXPECT_TRUE(probe.Shown<&M::m_lbLvPopupUnlockInfo>());

    struct Case {
        int32_t league, cup, clan, bonus;
        const char* coinBonus;
        const char* unlock;
    };
    const Case cases[] = {
        {1, 1, 1, 150, "15%(+2.5)", "Open: Clan"},
        {2, 0, 2, 5, "0.5%(+2.5)", "Open: League"},
        {2, 0, 2, 0, "0%(+2.5)", ""},
    };
    for (const Case& c : cases) {
        answer(c.league, c.cup, c.clan, c.bonus);
        page.ShowLevelUpPopup();
        EXPECT_EQ(probe.Text<&M::m_lbLvPopupCoinBonusValue>(), c.coinBonus) << c.unlock;
        EXPECT_EQ(probe.Text<&M::m_lbLvPopupUnlockInfo>(), c.unlock);
        EXPECT_EQ(probe.Shown<&M::m_lbLvPopupUnlockInfo>(), *c.unlock != '\0') << c.unlock;
    }
    // A special mission's answer carries them as well.
    store.playerLv(4);
    store.playerExp(300);
    hud->OnSpecialMissionRaceResult(MissionAnswer<gc_ls_player_mission_race_finish_ans>(
        5, 450, 510, 0,
        {{prop::coin_bonus_perc, 70}, {prop::game_league_progress, 3}, {prop::game_clan_progress, 2}}));
    page.ShowLevelUpPopup();
    EXPECT_EQ(probe.Text<&M::m_lbLvPopupCoinBonusValue>(), "7%(+2.5)");
    EXPECT_EQ(probe.Text<&M::m_lbLvPopupUnlockInfo>(), "Open: League");

    // As a session starts: the progress the lobby gave, no race's before it.
    player.old_gameLeagueProgress = player.old_gameCupProgress = player.old_gameClanProgress = 0;
    store.playerLv(4);
    store.playerExp(300);
    hud->OnCupRaceFinishAnswer(MissionAnswer<gc_ls_player_cup_race_finish_v2_ans>(
        5, 450, 560, 0, {{prop::last_race_time, 3600000}, {prop::coin_bonus_perc, 40}}));
    CupResultHandler& cup = *hud->ResultScreen("Cup").GetComponent<CupResultHandler>();
    cup.ShowLevelUpPopup();
    const ScreenProbe cupProbe(kCupResultScreen, cup);
    EXPECT_EQ(cupProbe.Text<&CupResultHandler::m_lbLvPopupCoinBonusValue>(), "4%(+2.5)");
    EXPECT_EQ(cupProbe.Text<&CupResultHandler::m_lbLvPopupUnlockInfo>(), "");
    EXPECT_FALSE(cupProbe.Shown<&CupResultHandler::m_lbLvPopupUnlockInfo>()) << "nothing opened";
}

// Of the unlocks a level-up from 4 to 5 brings, the pop-up names the last rule's: a crew member the
// new level lets in replaces a menu the race opened, a cup class it opens replaces the crew member,
// and the coin shop's first entry of the level replaces both.
TEST_F(LeagueRaceTest, TheLevelUpPopUpNamesTheLastUnlockOfTheLevel) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    ASSERT_NE(scene.Track().AddSceneObject("Cups", kDataAssemblyName, "CupManager"), nullptr);
    CupManager* cups = CupManager::get_instance();
    ASSERT_NE(cups, nullptr);
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    DataStore& store = SeedPlayer(4, 300, 500, {{4, 200}, {5, 400}, {6, 700}});
    Localization::instance()->texts().mDictionary = {
        {"RUI_MISSION_OPEN_MENU", "Open: {0}"},  {"TITLE_CHALLENGE_CUP", "Cup"},
        {"RUI_MISSION_CREW_INFO", "Crew: {0}"}, {"CSUI_LABEL_MECHANIC", "Mechanic"},
        {"RUI_MISSION_CUP_INFO", "Cups: {0}"},  {"CUP_LEVEL_2", "Silver"},
        {"RUI_MISSION_COIN_SHOP_INFO", "Shop: {0}"}};
    scene.Race().raceMode = RaceMode::Normal;
    GameManager::isPlayMission = true;
    hud->RequestRaceResult();
    GameManager::isPlayMission = false;
    MissionResultHandler& page = *hud->ResultScreen("Mission").GetComponent<MissionResultHandler>();
    const ScreenProbe probe(kMissionResultScreen, page);

    // Class 2 opens at level 5, class 1 was open before.
    auto classes = game_cup_class_table_info::New();
    for (const auto& [classNo, level] : {std::pair<int16_t, int32_t>{1, 1}, {2, 5}}) {
        auto cupClass = game_cup_class_info::New();
        cupClass->SetCupTable(7, WithProps<game_cup_info>({{brask::prop::level_limit, level}}));
        classes->SetClassTable(classNo, cupClass);
    }
    // Card 2020 is the shop's first entry of level 5.
    CoinShop shop;
    struct Case {
        bool crew, cupClasses, coinShop;
        std::string unlock;
    };
    const Case cases[] = {
        {false, false, false, "Open: Cup"},
        {true, false, false, "Crew: Mechanic"},
        {true, true, false, "Cups: Silver"},
        {true, true, true, "Shop: " + GarageDataManager::GetCardName(2020)},
    };
    for (const Case& c : cases) {
        // The driver joins at level 0, the mechanic at 5.
        store.gameCrewOpenLvTable = c.crew ? std::vector<int32_t>{0, 5, 10, 20} : std::vector<int32_t>{};
        cups->State().TakeClassTable(c.cupClasses ? classes : game_cup_class_table_info::New());
        Orvex::InstallModuleInterface<CoinShopEntries>(c.coinShop ? &shop : nullptr);
        PlayerDataManager& player = *PlayerDataManager::get_instance();
        player.game_league_progress = player.game_cup_progress = player.game_clan_progress = 0;
        store.playerLv(4);
        store.playerExp(300);
        hud->OnMissionRaceResult(MissionAnswer<gc_ls_player_stage_race_finish_ans>(
                                     5, 450, 510, 0, {{brask::prop::game_cup_progress, 1}}),
                                 2);
        page.ShowLevelUpPopup();
        EXPECT_EQ(probe.Text<&MissionResultHandler::m_lbLvPopupUnlockInfo>(), c.unlock);
        EXPECT_TRUE(probe.Shown<&MissionResultHandler::m_lbLvPopupUnlockInfo>()) << c.unlock;
    }
    Orvex::InstallModuleInterface<CoinShopEntries>(nullptr);
}

// A clan mission that ended, or was completed, while it was raced leads back to the main scene and
// takes the clan screens' bonus pop-up away.
TEST(RaceFinish, AnEndedClanMissionTakesItsBonusPopUpAway) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    GameUIHandler* const hud = RaceToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    ClanMissionRace clanRace;
    Orvex::InstallModuleInterface<IClanMissionManager>(&clanRace);
    for (const int16_t code : {int16_t{23601}, int16_t{23602}}) {
        clanRace.bonusPopup = 2;
        gc_ls_player_clan_mission_race_finish_ans ended;
        ended.SetResult(code);
        hud->OnClanMissionRaceResult(ended, 61234);
        ASSERT_TRUE(PopupReading::SingleShown(*hud->popupUIManager)) << code;
        EXPECT_EQ(PopupReading::Text(*hud->popupUIManager, PopupUIScreen::kSingleTitle), "COMISSION_TITLE") << code;
        EXPECT_EQ(PopupReading::Text(*hud->popupUIManager, PopupUIScreen::kSingleDesc), "COMISSION_POPUP_ENDMISSION") << code;
        EXPECT_EQ(clanRace.bonusPopup, 0) << code;
        ASSERT_TRUE(PressPopup(scene, *hud->popupUIManager, PopupUIScreen::kNormalButton)) << code;
    }
    Orvex::InstallModuleInterface<IClanMissionManager>(nullptr);
}

// A class ranking: rank, player number, time, rank before the race and nickname.
struct Ranked {
    int16_t rank;
    int32_t player;
    int32_t time;
    int32_t lastRank;
    const char16_t* name;
};

template <typename Record>
std::shared_ptr<Record> RankedRecord(const Ranked& row) {
    auto record = WithProps<Record>({{brask::prop::player_no_high, 0}, {brask::prop::player_no_low, row.player},
                                     {brask::prop::race_time, row.time}, {brask::prop::last_race_rank, row.lastRank}});
    record->SetTextTable(brask::prop::nickname, row.name);
    record->SetTextTable(brask::prop::country_code, u"kr");
    return record;
}

std::shared_ptr<player_cup_class_rank_table_info> CupRanking(std::initializer_list<Ranked> rows) {
    auto table = player_cup_class_rank_table_info::New();
    for (const Ranked& row : rows)
        table->SetRankTable(row.rank, RankedRecord<player_cup_class_rank_info>(row));
    return table;
}

std::shared_ptr<player_league_race_rank_table_info> LeagueRanking(std::initializer_list<Ranked> rows) {
    auto table = player_league_race_rank_table_info::New();
    for (const Ranked& row : rows)
        table->SetLeagueRaceRankTable(row.rank, RankedRecord<player_league_race_rank_info>(row));
    return table;
}

std::string RowText(const OrvexEngine::GameObject& row, const char* label) {
    return TextOf(row.transform().Find(OrvexEngine::String(label)).gameObject().GetComponent<UILabel>());
}

bool RowShows(const OrvexEngine::GameObject& row, const char* child) {
    return row.transform().Find(OrvexEngine::String(child)).gameObject().activeSelf();
}

// The cup rank change from the cup page's Next: code 1 shows the ranking from the race's start, the
// player's time turns from the old best to the new one, and OK comes with the time still missing;
// code 4 slides the rows and shows the movements, counted from the ranked rows without a previous
// best; a nickname's colour tags are shown as typed.
TEST_F(LeagueRaceTest, TheCupRankChangeShowsThePlayersRowAndItsNeighbour) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    scene.Race().raceMode = RaceMode::Cup;
    hud->RequestRaceResult();
    AuthConnector::playerID = 77;
    scene.Race().cupRaceRankTable =
        CupRanking({{1, 5, 58000, 1, u"Ace"}, {2, 6, 60000, 2, u"Bo"}, {3, 77, 61000, 3, u"Me"}});
    const OrvexEngine::GameObject cup = hud->ResultScreen("Cup");
    CupResultHandler& page = *cup.GetComponent<CupResultHandler>();
    const auto toRankChange = [&](int32_t code, float last, const player_cup_class_rank_table_info* answered) {
        cup.SetActive(true);
        page.SetResult(1, 60.5f, last, 4, 4, 300, 300, 200, 200, 400, 0, answered, code, nullptr, nullptr);
        page.NextButtonAction();
        const OrvexEngine::GameObject change = hud->ResultScreen("CupRankChange");
        EXPECT_FALSE(cup.activeSelf());
        EXPECT_TRUE(change.activeSelf());
        Watch(change.GetComponent<CupRankChange>()->aniRankChangeEnd);
        return change.GetComponent<CupRankChange>();
    };

    const auto answered = CupRanking({{1, 77, 57000, 3, u"[ff0000]Me"}, {2, 5, 58000, 1, u"Ace"}});
    CupRankChange& change = *toRankChange(1, 61.0f, answered.get());
    scene.RunFrame();
    EXPECT_FALSE(change.spriteButtonOk.activeSelf());
    EXPECT_EQ(RowText(change.goRankUnder, "Label_name"), "Me") << "the race start's ranking";
    EXPECT_EQ(RowText(change.goRankAbove, "Label_name"), "Bo");
    EXPECT_EQ(RowText(change.goRankUnder, "Label_time"), "01:01.000") << "the old best first";
    EXPECT_TRUE(RowShows(change.goRankUnder, "Sprite_selected"));
    ASSERT_TRUE(scene.RunUntil([&] { return change.spriteButtonOk.activeSelf(); }, 200));
    EXPECT_EQ(RowText(change.goRankUnder, "Label_time"), "01:00.500");
    EXPECT_TRUE(Shown(change.labelNotEnough));
    EXPECT_EQ(TextOf(change.labelNotEnough), "RUI_CUP_NOT_ENOUGH");
    EXPECT_FALSE(MarkerPlays(change.aniRankChangeEnd));

    // Code 4 with no previous best: the player passed three ranked rows from the bottom.
    CupRankChange& changed = *toRankChange(4, 0.0f, answered.get());
    UILabel* name = changed.goRankUnder.transform().Find(OrvexEngine::String("Label_name")).gameObject().GetComponent<UILabel>();
    EXPECT_FALSE(name->markup) << "the nickname's tags are text";
    EXPECT_EQ(TextOf(name), "[ff0000]Me");
    EXPECT_EQ(RowText(changed.goRankAbove, "Label_name"), "Ace");
    EXPECT_EQ(RowText(changed.goRankUnder, "Label_diff"), "1") << "from the two ranked rows";
    EXPECT_EQ(RowText(changed.goRankAbove, "Label_diff"), "1");
    ASSERT_TRUE(scene.RunUntil([&] { return MarkerPlays(changed.aniRankChangeEnd); }, 300));
    EXPECT_TRUE(RowShows(changed.goRankUnder, "Label_diff"));
    EXPECT_TRUE(RowShows(changed.goRankAbove, "Sprite_arrow"));
    EXPECT_TRUE(changed.spriteButtonOk.activeSelf());
    AuthConnector::playerID = 0;
}

// The league race rank change: code 3 from slot 5 to slot 2 slides three times and ends with the
// marker at height 80, the sixth row, with no player, and Retry hidden; code 2 second by 1.234 s
// shows the time missing and Retry; code 1 shows the race start's ranking and animates nothing; rows
// whose ranks fall outside the six rows are left out, and without the player's row the page offers
// Retry at once; code 4's Next opens the standings, whose rows show points and no race time.
TEST_F(LeagueRaceTest, TheLeagueRaceRankChangeClimbsSlotBySlot) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    AuthConnector::playerID = 77;
    const OrvexEngine::GameObject screen = hud->ResultScreen("LeagueRaceRankChange");
    LeagueRaceRankChange& page = *screen.GetComponent<LeagueRaceRankChange>();
    Watch(page.aniRankChangeEnd);
    const auto show = [&](const player_league_race_rank_table_info* table, int32_t code, int32_t recent,
                          int32_t last) {
        screen.SetActive(true);
        page.ShowResult(table, nullptr, code, recent, last);
    };
    const auto rowY = [&](int32_t slot) { return screen.transform().Find(OrvexEngine::String("rank" + std::to_string(slot))).localPosition().y; };

    const auto climbed = LeagueRanking({{1, 5, 50000, 1, u"A"},
                                        {2, 77, 51000, 5, u"Me"},
                                        {3, 6, 52000, 2, u"B"},
                                        {4, 7, 53000, 3, u"C"},
                                        {5, 8, 54000, 4, u"D"}});
    show(climbed.get(), 3, 51000, 55000);
    EXPECT_FALSE(screen.transform().Find(OrvexEngine::String("rank6")).gameObject().activeSelf())
        << "five players: no empty sixth row";
    EXPECT_FALSE(page.spriteButtonRetry.activeSelf()) << "no Retry on a climb";
    EXPECT_EQ(page.m_playerLastRaceRank, 5);
    EXPECT_EQ(page.m_playerCurRaceRank, 2);
    EXPECT_EQ(RowText(OrvexEngine::GameObject(page.m_RowTable->begin()[5]), "Label_name"), "Me");
    EXPECT_EQ(RowText(OrvexEngine::GameObject(page.m_RowTable->begin()[5]), "Label_diff"), "3");
    std::vector<int32_t> stepFrames;
    int32_t rival = page.m_rivalRowNum;
    for (int32_t frame = 0; frame < 600 && !MarkerPlays(page.aniRankChangeEnd); ++frame) {
        scene.RunFrame();
        if (page.m_rivalRowNum != rival) {
            stepFrames.push_back(frame);
            rival = page.m_rivalRowNum;
        }
    }
    ASSERT_TRUE(MarkerPlays(page.aniRankChangeEnd));
    EXPECT_EQ(stepFrames.size(), 3u) << "slots 4, 3 and 2 overtaken";
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(page.aniRankChangeEnd).transform().localPosition().y, 80.0f);
    EXPECT_EQ(OrvexEngine::GameObject(page.m_RowTable->begin()[5]).transform().localPosition().y, 80.0f);
    EXPECT_EQ(rowY(2), 0.0f) << "B moved down a slot";
    EXPECT_TRUE(RowShows(OrvexEngine::GameObject(page.m_RowTable->begin()[5]), "Label_diff"));

    // Not moved, second and 1.234 s behind the leader.
    const auto second = LeagueRanking({{1, 5, 50000, 1, u"A"}, {2, 77, 51234, 2, u"Me"}});
    page.spriteButtonRetry.SetActive(false);
    show(second.get(), 2, 51234, 52000);
    EXPECT_FALSE(Shown(page.labelNotEnough));
    ASSERT_TRUE(scene.RunUntil([&] { return page.spriteButtonRetry.activeSelf(); }, 200));
    EXPECT_TRUE(Shown(page.labelNotEnough));
    EXPECT_EQ(page.m_notEnoughValue, 1234);

    // Code 1: the race start's ranking, as it is.
    scene.Race().leagueRaceRankTable = LeagueRanking({{1, 77, 49000, 1, u"Start"}});
    page.m_notEnoughValue = 0;
    show(second.get(), 1, 48000, 49000);
    EXPECT_EQ(RowText(OrvexEngine::GameObject(page.m_RowTable->begin()[1]), "Label_name"), "Start");
    scene.RunFrames(60);
    EXPECT_EQ(RowText(OrvexEngine::GameObject(page.m_RowTable->begin()[1]), "Label_time"), "00:48.000")
        << "no time swap";

    // A previous rank of 9 and of 0 name no row: both rows are left out, the climb with them.
    const auto outside = LeagueRanking({{1, 5, 50000, 9, u"Far"}, {2, 77, 51000, 0, u"Me"}});
    page.spriteButtonRetry.SetActive(false);
    page.aniRankChangeEnd->Stop();
    show(outside.get(), 3, 51000, 52000);
    EXPECT_TRUE(page.spriteButtonRetry.activeSelf()) << "the buttons at once";
    EXPECT_EQ(page.m_playerLastRaceRank, 0);
    scene.RunFrames(120);
    EXPECT_FALSE(MarkerPlays(page.aniRankChangeEnd));

    // Code 4: Next hands the standings on. Unranked before, the player comes from the third of the
    // ranked rows; a row without points shows "-" and no movement.
    auto standings = player_league_rank_table_info::New();
    const Ranked rows[] = {{1, 77, 0, 1, u"Me"}, {2, 5, 0, 1, u"A"}, {3, 6, 0, 2, u"B"}, {4, 7, 0, 3, u"C"}};
    const int32_t points[] = {900, 800, 700, 0};
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto record = RankedRecord<player_league_rank_info>(rows[i]);
        record->SetPropTable(brask::prop::league_rank_point, points[i]);
        record->SetPropTable(brask::prop::last_league_rank, rows[i].lastRank);
        standings->SetLeagueRankTable(rows[i].rank, record);
    }
    screen.SetActive(true);
    page.ShowResult(climbed.get(), standings.get(), 4, 51000, 55000);
    page.NextButtonAction();
    EXPECT_FALSE(screen.activeSelf());
    const OrvexEngine::GameObject next = hud->ResultScreen("LeagueRankChange");
    ASSERT_TRUE(next.activeSelf());
    LeagueRankChange& table = *next.GetComponent<LeagueRankChange>();
    Watch(table.aniRankChangeEnd);
    EXPECT_EQ(table.m_playerLastRank, 3);
    EXPECT_EQ(table.m_playerCurrentRank, 1);
    // The row "rank1" holds the player's new first place; it shows first at the previous third.
    const ScreenProbe board(kLeagueRankChangeScreen, table);
    const ScreenRows& slots = LeagueRankChangeScreen::kRows[0];
    const OrvexEngine::GameObject me = board.RowPart(slots, 1, "");
    EXPECT_EQ(board.RowText(slots, 1, "Label_name"), "Me") << "shown first at its previous rank";
    EXPECT_EQ(me.transform().localPosition().y, 0.0f);
    EXPECT_EQ(board.RowText(slots, 4, "Label_rank"), "-");
    EXPECT_EQ(board.RowText(slots, 4, "Label_diff"), "");
    EXPECT_EQ(board.RowText(slots, 1, "Label_point"), "900");
    EXPECT_FALSE(me.transform().Find(OrvexEngine::String("Label_time"))) << "no race time over the points";
    ASSERT_TRUE(scene.RunUntil([&] { return MarkerPlays(table.aniRankChangeEnd); }, 300));
    EXPECT_EQ(me.transform().localPosition().y, 160.0f) << "two slots up";
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(table.aniRankChangeEnd).transform().localPosition().y, 160.0f);
    EXPECT_EQ(board.RowText(slots, 1, "Label_diff"), "2");
    EXPECT_TRUE(board.RowShown(slots, 1, "Label_diff"));
    AuthConnector::playerID = 0;
}

// Both league rankings draw each row's flag over the row's ground, clear of its rank and its name.
TEST_F(LeagueRaceTest, TheLeagueRankingsRowsStandTheirFlagsBetweenRankAndName) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    const auto widgetOf = [](const OrvexEngine::Transform& row, const char* name) {
        const OrvexEngine::Transform part = row.Find(OrvexEngine::String(name));
        return part ? part.gameObject().GetComponent<UIWidget>() : nullptr;
    };
    // A part's left and right edges in its row, and its depth.
    const auto edges = [&](const OrvexEngine::Transform& row, const char* name) {
        const UIWidget* widget = widgetOf(row, name);
        const float x = widget != nullptr ? row.Find(OrvexEngine::String(name)).localPosition().x : 0.0f;
        const float half = widget != nullptr ? float(widget->width) / 2.0f : 0.0f;
        return std::pair<float, float>{x - half, x + half};
    };
    const auto depth = [&](const OrvexEngine::Transform& row, const char* name) {
        const UIWidget* widget = widgetOf(row, name);
        return widget != nullptr ? widget->depth : -1;
    };
    for (const char* screen : {"LeagueRaceRankChange", "LeagueRankChange"}) {
        for (int32_t slot = 1; slot <= 6; ++slot) {
            const OrvexEngine::Transform row =
                hud->ResultScreen(screen).transform().Find(OrvexEngine::String("rank" + std::to_string(slot)));
            ASSERT_TRUE(row) << screen << " " << slot;
            const auto [left, right] = edges(row, "Texture_flag");
            EXPECT_GT(right - left, 0.0f) << screen << " " << slot << ": the flag has a size";
            EXPECT_GE(left, edges(row, "Label_rank").second) << screen << " " << slot;
            EXPECT_LE(right, edges(row, "Label_name").first) << screen << " " << slot;
            EXPECT_GT(depth(row, "Texture_flag"), depth(row, "Back")) << screen << " " << slot << ": over the ground";
            EXPECT_GT(depth(row, "Texture_flag"), depth(row, "Sprite_selected")) << screen << " " << slot;
        }
    }
}

// The mission page: a first clear at grade 1 shows the S badge, the place against its condition and
// OK alone once the bar, coins and cards (each after its caption) have run; a failure shows no grade and offers Retry; a
// refused tutorial skip shows its error and takes taps again (the gate stayed shut).
TEST_F(LeagueRaceTest, TheMissionPageShowsTheGradeAndLeadsOn) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.AddDataManager();
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    GameUIHandler* hud = RunToTheResult(scene);
    ASSERT_NE(hud, nullptr);
    SeedPlayer(4, 300, 500, {{4, 200}, {5, 400}});
    scene.Race().raceMode = RaceMode::Normal;
    scene.Race().raceTime[0] = 61.5f;
    GameManager::isPlayMission = true;
    hud->RequestRaceResult();
    GameManager::isPlayMission = false;
    StageState& stage = *StageManager::GetState();
    stage.m_raceNo = 2;
    stage.m_player_stage_current_table = player_stage_current_table_info::New();
    stage.m_player_stage_current_table->SetStageCurrentTable(
        2, WithProps<player_stage_current_info>({{brask::prop::achieve_no, 1}}));
    const OrvexEngine::GameObject screen = hud->ResultScreen("Mission");
    screen.SetActive(true);
    MissionResultHandler& page = *screen.GetComponent<MissionResultHandler>();
    using M = MissionResultHandler;
    const ScreenProbe probe(kMissionResultScreen, page);
    const auto runToButtons = [&] {
        page.EndSpriteResultAnimation();
        return scene.RunUntil([&] { return probe.Shown<&M::spriteButtonOK>(); }, 300);
    };

    page.SetResult(RaceMode::Normal, true, 1, 3, 4, 4, 300, 350, 200, 200, 400, 20, 3, 2, nullptr, nullptr, 1500, 0);
    EXPECT_TRUE(probe.Shown<&M::m_goResultRank_S>());
    EXPECT_FALSE(probe.Shown<&M::m_goResultRank_A>());
    EXPECT_FALSE(probe.Shown<&M::m_goResultRank_BCD>());
    EXPECT_EQ(probe.Text<&M::labelGapTime>(), "") << "no grade above S";
    EXPECT_EQ(probe.Text<&M::labelResultTime>(), "01:01.500");
    EXPECT_EQ(probe.Text<&M::labelGoalResultValue>(), "1");
    EXPECT_EQ(probe.Text<&M::labelResult>(), "RUI_MISSION_SUCCESS");
    ASSERT_TRUE(runToButtons());
    EXPECT_EQ(probe.Text<&M::labelGainCoinValue>(), "20");
    EXPECT_EQ(probe.Text<&M::labelGainExpCardValue>(), "0");
    for (const auto& [path, caption] : {std::pair{"Coin/Label_caption", "Coins"}, {"ExpCard/Label_caption", "Card exp"}}) {
        EXPECT_TRUE(probe.PartShown(path)) << path;
        EXPECT_EQ(probe.PartText(path), caption);
    }
    EXPECT_FALSE(probe.Shown<&M::spriteButtonRetry>());
    EXPECT_FALSE(probe.Shown<&M::goAchieveTimeGap>());

    // Grade 3 names the grade above it and shows the B-to-D badge.
    stage.m_player_stage_current_table->SetStageCurrentTable(
        2, WithProps<player_stage_current_info>({{brask::prop::achieve_no, 3}}));
    page.SetResult(RaceMode::Normal, true, 2, 3, 4, 4, 300, 350, 200, 200, 400, 0, 3, 2, nullptr, nullptr, 1500, 0);
    EXPECT_TRUE(probe.Shown<&M::m_goResultRank_BCD>());
    EXPECT_EQ(probe.SpriteName<&M::m_spBCD>(), "ms_rank_2");

    page.spriteButtonOK.SetActive(false);
    page.m_coinAniValue = 0;
    page.SetResult(RaceMode::Elimination, false, 5, 2, 4, 4, 300, 350, 200, 200, 400, 0, 3, 0, nullptr, nullptr, 0,
                   100);
    EXPECT_FALSE(probe.Shown<&M::m_goResultRank_S>()) << "no grade after a failure";
    EXPECT_FALSE(probe.Shown<&M::m_goResultRank_BCD>());
    EXPECT_EQ(probe.Text<&M::labelGoalResultValue>(), "2") << "the laps driven";
    ASSERT_TRUE(runToButtons());
    EXPECT_TRUE(probe.Shown<&M::spriteButtonRetry>());
    EXPECT_EQ(probe.Text<&M::labelGainExpCardValue>(), "100");

    page.m_clickEnable = false;
    page.OnTutorialSkipComplete(20002);
    EXPECT_TRUE(PopupReading::SingleShown(*hud->popupUIManager));
    EXPECT_TRUE(page.m_clickEnable) << "the buttons take taps again";
    ASSERT_TRUE(PressPopup(scene, *hud->popupUIManager, PopupUIScreen::kNormalButton));
    EXPECT_FALSE(PopupReading::SingleShown(*hud->popupUIManager)) << "closed by its button";
    ASSERT_TRUE(probe.Press<&M::spriteButtonOK>());
    EXPECT_TRUE(probe.Shown<&M::spriteOkButtonPressed>());
    scene.RunFrames(20);
    EXPECT_EQ(scene.Held().ghostResets, 1) << "OK leads back to the main scene";
}

} // namespace
} // namespace Game::RaceFinishTests
