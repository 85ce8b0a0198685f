// Assets/garage/Tests/GarageRaceStartTests.cpp
// Races started from the garage in race mode against the loopback peer set up as the program runs
// it (its constant table's cars, the new player's two fuelled cars): the start button, the ping
// test, the mode's start and answer, the fuel the peer takes, the race manager's set-up and the
// loading screen; the first tutorial walked to its race by the guide's highlights; and the unpacking
// of the ghosts race starts bring.
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/ItemScrollList.h"
#include "Assets/garage/ItemTrigger.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"

#include "Assets/data/BatteryManager.h"
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/kit/GameRandom.h"
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/gc_ls_player_info_ans.h"
#include "Assets/protocol/account/gc_ls_player_info_req.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/player_car_table_info.h"
#include "Assets/protocol/garage/player_card_table_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/cup/game_cup_class_info.h"
#include "Assets/protocol/cup/game_cup_class_table_info.h"
#include "Assets/protocol/cup/game_cup_info.h"
#include "Assets/protocol/cup/game_each_race_condition_table_info.h"
#include "Assets/protocol/cup/game_expert_cup_class_info.h"
#include "Assets/protocol/cup/game_expert_cup_class_table_info.h"
#include "Assets/protocol/cup/game_expert_cup_info.h"
#include "Assets/protocol/cup/gc_ls_player_cup_race_start_ans.h"
#include "Assets/protocol/cup/gc_ls_player_expert_cup_race_start_ans.h"
#include "Assets/protocol/cup/game_each_race_position_table_info.h"
#include "Assets/protocol/cup/game_race_condition_table_info.h"
#include "Assets/protocol/cup/game_race_position_info.h"
#include "Assets/protocol/cup/game_race_position_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/stage/game_stage_race_info.h"
#include "Assets/protocol/stage/game_stage_race_table_info.h"
#include "Assets/protocol/stage/player_stage_current_table_info.h"
#include "Assets/protocol/stage/player_stage_info.h"
#include "Assets/protocol/stage/player_stage_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/startup/LoadingScreenController.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Localization.h"
#include "Tools/ContentBuilder/GameContent/StartupBundles.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/StandalonePeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_race_tests {

using namespace brask::protocol;
using brask::prop;
using C = GarageUIManager;

TEST(GarageGhost, UnpacksOnlyARunOfExactlyItsStatedLengthWithinTheCodecsBound) {
    std::vector<uint8_t> run(370);
    for (size_t i = 0; i < run.size(); ++i)
        run[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> packed = Common::GhostCodec::Pack(run);
    ASSERT_FALSE(packed.empty());
    const auto stating = [&](int32_t length) {
        std::vector<uint8_t> bytes = packed;
        std::memcpy(bytes.data(), &length, sizeof length);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool unpacks;
    };
    const Case cases[] = {
        {"the whole run", packed, true},
        {"a length beyond the stream, no zero tail", stating(400), false},
        {"a length short of the stream", stating(300), false},
        {"a negative length", stating(-1), false},
        {"a length beyond 16 MiB", stating(Common::GhostCodec::kMaxSampleBytes + 1), false},
        {"a cut stream", std::vector<uint8_t>(packed.begin(), packed.end() - 8), false},
        {"bytes after the stream", [&] { auto bytes = packed; bytes.push_back(0); return bytes; }(), false},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<std::vector<uint8_t>> samples = C::Decompress(c.bytes);
        EXPECT_EQ(samples != nullptr, c.unpacks) << c.what;
        if (samples != nullptr) {
            EXPECT_EQ(*samples, run) << c.what;
        }
    }
}

constexpr int16_t kRaceNo = 1;

class GarageRaceTest : public testing::Test {
protected:
    GarageRaceTest() {
        Orvex::SetUpStandalone(Peer());
        // The lobby seeds the store with the standalone player's balances, which its requests state.
        m_Scene.Lobby().Player().coins = 5000;
        m_Scene.Lobby().Player().stars = 20;
        // The item shop before every start offers a gold ticket and the cheer, in two slots.
        Peer().Items().SetRaceItems(490, {{22601, {{prop::cost_count, 100}}}, {22604, {{prop::cost_count, 200}}}});
        Peer().Items().SetItemSlots(2, 10);
        AddRaceManagers();
    }

    // The flags a race start leaves for the race scene, which the next lobby would follow.
    ~GarageRaceTest() override {
        for (bool* flag : {&GameManager::isPlayMission, &GameManager::needMissionAnimation,
                           &GameManager::isPlayPracticeRace})
            *flag = false;
        TransitionManager::RecordSceneChange("");
    }

    // What the start-up's scene keeps across loads for a race: the race manager, the transition
    // and the loading screen with its tip and bar.
    void AddRaceManagers() {
        RegisterRaceControlScripts();
        m_Scene.Lobby().AddObject("RaceManager", {"RaceManager"}, kRaceControlAssemblyName);
        m_Scene.Lobby().AddObject("TransitionManager", {"TransitionManager"}, kStartupAssemblyName);
        auto* loading = reinterpret_cast<LoadingScreenController*>(
            m_Scene.Lobby().AddObject("LoadingScreen", {"LoadingScreenController"}, kStartupAssemblyName));
        ASSERT_NE(loading, nullptr);
        const OrvexEngine::GameObject panel = loading->Script().gameObject();
        loading->m_lbTips = AddChild<UILabel>(panel, "Tips");
        loading->m_sldProgressBar = AddChild<UISlider>(panel, "Progress");
        loading->m_goLoadingTip = AddChild(panel, "Tip");
        loading->m_goLoadingProgress = AddChild(panel, "ProgressGroup");
        panel.SetActive(false);
    }
    template <typename Widget>
    static Widget* AddChild(OrvexEngine::GameObject parent, const char* name) {
        return AddChild(parent, name).AddComponent<Widget>();
    }
    static OrvexEngine::GameObject AddChild(OrvexEngine::GameObject parent, const char* name) {
        OrvexEngine::GameObject child(name);
        child.transform().SetParent(parent.transform());
        return child;
    }

    Orvex::LobbyListener& Peer() { return m_Scene.Lobby().Peer(); }
    DataStore& Store() { return *DataManager::GetStore(); }

    // The constant table and the player's information fetched from the peer, as the start-up does.
    void FetchPlayer() {
        int32_t loaded = 0;
        const auto count = [&](int32_t result) { loaded += result == 1 ? 1 : 0; };
        Store().RequestGameConfigData(count);
        ASSERT_TRUE(m_Scene.RunUntil([&] { return loaded == 1; }));
        Store().RequestGameConstData(count);
        ASSERT_TRUE(m_Scene.RunUntil([&] { return loaded == 2; }));
        for (auto load : {&DataStore::RequestCardTableData, &DataStore::RequestCarTableData,
                          &DataStore::RequestCarLevelTableData, &DataStore::RequestGasolineTableData})
            (Store().*load)(count);
        ASSERT_EQ(loaded, 6);
        bool answered = false;
        NetSender<gc_ls_player_info_req, gc_ls_player_info_ans> sender;
        sender.GetReq()->GetRequestInfo()->SetPropTable(855, 0);
        sender.GetReq()->GetRequestInfo()->SetPropTable(prop::compressing, 1);
        sender.Send([&](const std::shared_ptr<gc_ls_player_info_ans>& ans) {
            Store().UpdatePlayerMoneyInfo(ans->GetMoneyInfo()->GetPropTable());
            Store().UpdatePlayerCarInfoDic(ans->GetCarTableInfo()->GetCarTable());
            Store().UpdatePlayerCardInfoDic(ans->GetCardTableInfo()->GetCardTable());
            Store().ChangePlayerCrewTable(*ans->GetCrewTableInfo());
            Store().ChangePlayerCrewSetInfo(*ans->GetCrewSetInfo());
            answered = true;
        });
        ASSERT_TRUE(m_Scene.RunUntil([&] { return answered; }));
    }

    // Stage 1's race 1: on-road, dry, the player alone on the grid, three laps.
    static void SeedStageOne() {
        StageState& stage = *StageManager::GetState();
        stage.m_stageNo = 1;
        stage.m_raceNo = kRaceNo;
        auto race = game_stage_race_info::New();
        race->SetPropTable(prop::mode_no, 1);
        race->SetPropTable(prop::road, 1);
        race->SetPropTable(prop::weather, 0);
        race->SetPropTable(prop::track_no, 301);
        stage.m_raceTable = game_stage_race_table_info::New();
        stage.m_raceTable->SetStageRaceTable(kRaceNo, race);
        auto slot = game_race_position_info::New();
        slot->SetPropTable(prop::car_no, 0);
        auto grid = game_race_position_table_info::New();
        grid->SetPositionTable(1, slot);
        stage.m_racePosTable = game_each_race_position_table_info::New();
        stage.m_racePosTable->SetRacePositionTable(kRaceNo, grid);
        auto conditions = game_race_condition_table_info::New();
        conditions->SetConditionTable(1, 3);
        stage.m_raceConTable = game_each_race_condition_table_info::New();
        stage.m_raceConTable->SetRaceConditionTable(kRaceNo, conditions);
        stage.m_player_stage_current_table = player_stage_current_table_info::New();
        stage.m_player_stage_current_table->SetPropTable(prop::current_stage, 1);
    }

    GarageUIManager* OpenMission() {
        return m_Scene.OpenInRace(GameManager::RACE_MISSION, [&] {
            FetchPlayer();
            SeedStageOne();
        });
    }

    // The race view's start button pressed once the screen takes input, which the car list's
    // completion gives it: the item shop opens.
    void OpenShop(GarageUIManager& garage) {
        ASSERT_TRUE(m_Scene.RunUntil([&] { return garage.mIsEnableKey; })) << "the car list completes";
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::RaceStartButtonClicked>());
        ASSERT_TRUE(m_Scene.RunUntil([&] { return garage.mIsEnableKey && m_Scene.Probe().Shown<&C::panelBuyItem>(); }))
            << "the item shop opens";
    }

    // Then the shop's start button of the group it shows.
    void PressStart(GarageUIManager& garage) {
        OpenShop(garage);
        ASSERT_TRUE(PressGo());
    }

    // The loading screen's tip, which names the screen's type under kLoadingDraws: a mission's
    // (type 6) the second mission tip, a practice race's (16) the second general one, the switch to
    // a general tip drawn even.
    static std::string LoadingTip() {
        const LoadingScreenController* loading = LoadingScreenController::GetInstance();
        return loading != nullptr && loading->m_lbTips != nullptr ? Orvex::ManagedStringToUTF8(loading->m_lbTips->text)
                                                                  : std::string();
    }
    static constexpr int32_t kLoadingDraws = 2;

    static std::string RaceScene() { return TransitionManager::GetCurrentSceneName(); }

    // With the peer's shop offering two items at 100 and 150 coins to the race mode and holding two
    // slots, both chosen by taps on their entries; the peer holds the client's balances.
    void ChooseTwoItems(GarageUIManager& garage) {
        ASSERT_GE(Store().playerCoin(), 250);
        Peer().ShareBalances(GarageActionsSeeds::StoreBalances());
        Peer().Items().SetRaceItems(GameManager::mRaceMode,
                                    {{22601, {{prop::cost_count, 100}}}, {22602, {{prop::cost_count, 150}}}});
        Peer().Items().SetItemSlots(2, 10);
        OpenShop(garage);
        for (const int16_t itemNo : {22601, 22602}) {
            const std::vector<OrvexEngine::GameObject>& offered = garage.mItemTableList.Get();
            const auto entry = std::find_if(offered.begin(), offered.end(), [&](const OrvexEngine::GameObject& at) {
                return at.GetComponent<ItemTrigger>()->selectedItemNo == itemNo;
            });
            ASSERT_NE(entry, offered.end());
            ASSERT_TRUE(m_Scene.Probe().PressMade(*entry));
            ASSERT_TRUE(m_Scene.RunUntil([&] { return garage.mIsEnableKey; })) << "the chosen list rebuilt";
        }
        ASSERT_EQ(garage.mRaceItemList.Get(), (std::vector<int16_t>{22601, 22602}));
        EXPECT_EQ(garage.mCost, 250);
    }

    // The shop's start button of the group it shows.
    bool PressGo() {
        return m_Scene.Probe().PressPart(m_Scene.Probe().Shown<&C::goAutoDriveGroup>() ? "Panel-BuyItem/AutoDrive/Button-Go"
                                                                                       : "Panel-BuyItem/NormalDrive/Button-Go");
    }

    static std::shared_ptr<RaceData> Race() {
        RaceManager* races = RaceManager::GetInstance();
        return races != nullptr ? races->raceData() : nullptr;
    }

    // The garage opened over the mission turned to a cup or expert cup race of the class, whose one
    // cup 7 allows the grade and has 3 chances left, with car 2011 selected.
    void TurnToCup(GarageUIManager& garage, GameManager::RaceMode mode, int16_t classNo, int32_t gradeLimit) {
        m_Scene.Lobby().AddObject("Cups", {"CupManager", "ExpertCupManager"}, kDataAssemblyName);
        const auto cup = [gradeLimit](auto record) {
            record->SetPropTable(prop::car_grade_limit, gradeLimit);
            return record;
        };
        CupManagerState& cups = CupManager::get_instance()->State();
        auto cupClass = game_cup_class_info::New();
        cupClass->SetCupTable(7, cup(game_cup_info::New()));
        cups.m_CupClassInfo = game_cup_class_table_info::New();
        cups.m_CupClassInfo->SetClassTable(classNo, cupClass);
        cups.mSelectClassNo = classNo;
        cups.dicRemainChance.Set(classNo, 3);
        ExpertCupState& experts = ExpertCupManager::get_instance()->State();
        auto expertClass = game_expert_cup_class_info::New();
        expertClass->SetExpertCupTable(7, cup(game_expert_cup_info::New()));
        experts.m_CupClassInfo = game_expert_cup_class_table_info::New();
        experts.m_CupClassInfo->SetExpertClassTable(classNo, expertClass);
        experts.mSelectClassNo = classNo;
        experts.dicRemainChance.Set(classNo, 3);
        GameManager::mRaceMode = mode;
        garage.InitRaceData();
        garage.mSelectCarNo = 2011;
    }

    // The header of a cup or expert cup start of class 3, whose cup allows grade 3, which the peer
    // does not run.
    Orvex::PeerProperties SentCupStart(GameManager::RaceMode mode, Orvex::CupAnswers::Kind kind) {
        GarageScene& scene = m_Scene;
        GarageUIManager* garage = OpenMission();
        if (garage == nullptr || !scene.RunUntil([&] { return garage->mIsEnableKey; }))
            return {};
        TurnToCup(*garage, mode, 3, 3);
        garage->PingTestComplete();
        Orvex::PeerProperties header;
        scene.RunUntil([&] {
            for (const auto& request : scene.Lobby().Peer().Cups().GetRequests())
                if (request.kind == kind)
                    header = request.header;
            return !header.empty();
        });
        return header;
    }

    GarageScene m_Scene;
};

TEST_F(GarageRaceTest, AMissionRaceStartsWithTheSeededCarAndThePeerTakesItsFuel) {
    const ServedEnglishTexts english;
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_RACE);
    EXPECT_EQ(garage->mTrackTypeList.Get(), std::vector<int32_t>{GarageDataManager::kOnRoad});
    EXPECT_EQ(garage->mSelectCarNo, 2011) << "the first car by grade, then level";
    const FixedRandom draws({kLoadingDraws});
    PressStart(*garage);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return RaceScene() == "301"; })) << "the race scene is not asked for";
    EXPECT_EQ(m_Scene.Screen(), nullptr) << "the garage is gone";
    EXPECT_TRUE(GameManager::isPlayMission);
    EXPECT_TRUE(GameManager::needMissionAnimation);
    EXPECT_TRUE(Party::PartytrackData::instance().IsItPlayedBefore(Activity::MISSION_NO1_START));
    EXPECT_EQ(Race()->raceNo, kRaceNo);
    EXPECT_EQ(Race()->carNo, 2011);
    EXPECT_EQ(LoadingTip(), english.Of("TIPS_MISSION_2"));
    EXPECT_EQ(Peer().Stage().GetCarGasoline(2011), 120 - 40) << "a grade-2 car's race";
    EXPECT_EQ(Store().playerCarDictionary.Find(2011)->get()->GetPropTable(prop::car_gasoline), 80)
        << "the answer's car record";
}

// The first garage tutorial as a player walks it before the first mission race: taps through the
// guide's comments, a press on the race view's start it points at, which opens the item shop, and
// one on the shop's start it points at next. Each press lands on its highlight, over the guide's
// touch layer that takes the taps.
TEST_F(GarageRaceTest, TheFirstTutorialsHighlightsTakeThePressesThatStartTheRace) {
    m_Scene.Lobby().Player().tutorial = 3;
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    const ScreenProbe probe = m_Scene.Probe();
    const auto pressHighlight = [&](const char* highlight) {
        int32_t frame = 0;
        EXPECT_TRUE(m_Scene.RunUntil([&] {
            if (garage->mIsTutorialEnableKey && garage->mIsEnableKey)
                return probe.PartShown(highlight);
            if (++frame % 4 == 0)
                probe.PressButton<&C::SkipTutorialComment>();
            return false;
        })) << highlight;
        EXPECT_TRUE(probe.PressPart(highlight));
    };
    pressHighlight("Panel-Tutorial/Object1");
    ASSERT_TRUE(m_Scene.RunUntil([&] { return probe.Shown<&C::panelBuyItem>(); })) << "the item shop opens";
    EXPECT_FALSE(probe.PartShown("Panel-Tutorial/Object1"));
    EXPECT_EQ(GameManager::tutorialIndex, 112);
    pressHighlight("Panel-Tutorial/Object2");
    ASSERT_TRUE(m_Scene.RunUntil([&] { return RaceScene() == "301"; })) << "the race scene is not asked for";
    EXPECT_EQ(GameManager::tutorialIndex, 114);
    EXPECT_TRUE(GameManager::isPlayMission);
    EXPECT_EQ(Race()->carNo, 2011);
}

TEST_F(GarageRaceTest, AStartShortOfFuelIsRefusedWithItsCodeAndThePeerKeepsTheFuel) {
    Peer().ShareCars({{1011, {{324, 1}, {722, 120}, {724, 10}}}, {2011, {{324, 3}, {722, 120}, {724, 39}}}});
    m_Scene.Lobby().Texts({{"ERROR_CODE", "code {0}"}});
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    // Past the item shop, which would open the fuel charge instead: the peer's own check.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mIsEnableKey; }));
    garage->StartRace();
    PopupUIManager* popup = C::popupUIManager;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return popup->isOpenPopup; }));
    EXPECT_EQ(popup->mCurPopupType, Common::PopupType::POPUP_ERROR);
    EXPECT_EQ(PopupReading::Text(*popup, PopupUIScreen::kSingleDesc), "code 23100");
    EXPECT_EQ(Peer().Stage().GetRequests().back().answered, Orvex::StageAnswers::kNoFuel);
    EXPECT_EQ(Peer().Stage().GetCarGasoline(2011), 39);
    EXPECT_FALSE(GameManager::isPlayMission);
    EXPECT_NE(m_Scene.Screen(), nullptr) << "the garage stays behind the pop-up";
}

TEST_F(GarageRaceTest, APracticeRaceStartsAfterThePingTestWithoutARaceStartRequest) {
    const ServedEnglishTexts english;
    GarageUIManager* garage = m_Scene.OpenInRace(GameManager::RACE_PRACTICE, [&] {
        FetchPlayer();
        PracticeManager* practice = PracticeManager::get_instance();
        ASSERT_NE(practice, nullptr);
        practice->road = 2;
        practice->weather = 2;
        practice->trackNo = 3;
        practice->lapCnt = 2;
    });
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->mTrackTypeList.Get(), std::vector<int32_t>{GarageDataManager::kOffRoadRain});
    const FixedRandom draws({kLoadingDraws});
    PressStart(*garage);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return RaceScene() == "3"; })) << "the race scene is not asked for";
    EXPECT_EQ(m_Scene.Screen(), nullptr) << "the garage is gone";
    EXPECT_TRUE(GameManager::isPlayPracticeRace);
    EXPECT_EQ(Race()->trackNo, 3);
    EXPECT_EQ(Race()->ghostCarNo, 0) << "no saved record of the track";
    EXPECT_EQ(LoadingTip(), english.Of("TIPS_GENERAL_2"));
    EXPECT_TRUE(Peer().Stage().GetRequests().empty());
}

// The gauge drains the selected car's own fuel: never a clan member's but in the practice race and
// the local match, and not a car whose record the player lacks.
TEST_F(GarageRaceTest, TheFuelGaugeDrainsOnlyACarWhoseRecordThePlayerHolds) {
    GarageUIManager* garage = m_Scene.OpenInRace(GameManager::RACE_PRACTICE, [&] { FetchPlayer(); });
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->garageScrollList, nullptr);
    struct Case {
        GameManager::RaceMode mode;
        bool rented;
        int16_t carNo;
        bool drains;
    };
    const Case cases[] = {
        {GameManager::RACE_PRACTICE, false, 2011, true},
        {GameManager::RACE_PRACTICE, true, 2011, true},
        {GameManager::RACE_MISSION, true, 2011, false},
        {GameManager::RACE_PRACTICE, true, 3021, false},
    };
    for (const Case& c : cases) {
        GameManager::mRaceMode = c.mode;
        garage->mIsRentMode = c.rented;
        garage->mSelectCarNo = c.carNo;
        garage->garageScrollList->spendGasSuccess = nullptr;
        // More fuel before the race than the car holds now: the gauge drains over the next frames.
        garage->mCurRemainGas = 130;
        Game::StartCoroutine<&C::StartGasConsumeEffect>(*garage);
        EXPECT_EQ(garage->garageScrollList->spendGasSuccess != nullptr, c.drains)
            << c.mode << (c.rented ? " rented " : " own ") << c.carNo;
        EXPECT_FALSE(garage->mIsEnableKey);
    }
}

// The start button sends its ping test only with the keys open, no start handed over yet and, with
// a rented car, a rental left.
TEST_F(GarageRaceTest, TheStartButtonsGuardsSendNoPingTest) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    PopupUIManager& popup = *C::popupUIManager;
    struct Case {
        const char* what;
        bool forced;
        bool rented;
        int32_t popupType;
    };
    const Case cases[] = {
        {"a start handed over", true, false, Common::PopupType::POPUP_FORCE_QUIT},
        {"a rented car without rentals left", false, true, Common::PopupType::POPUP_ERROR},
    };
    for (const Case& c : cases) {
        garage->mIsEnableKey = true;
        garage->isForceRace = c.forced;
        garage->mIsRentMode = c.rented;
        garage->mEnableRentCount = 0;
        popup.mCurPopupType = -1;
        garage->StartRace();
        EXPECT_EQ(popup.mCurPopupType, c.popupType) << c.what;
    }
    garage->isForceRace = false;
    garage->mIsRentMode = false;
    garage->mIsEnableKey = false;
    garage->StartRace();
    ASSERT_TRUE(m_Scene.PeerHeardAllBefore());
    size_t pings = 0;
    for (const Orvex::GarageAnswers::Request& request : Peer().Garage().GetRequests())
        pings += request.kind == Orvex::GarageAnswers::Kind::kPingTest ? 1 : 0;
    EXPECT_EQ(pings, 1u) << "the test's own ping alone";
}

TEST_F(GarageRaceTest, TrackTypesFollowTheRoadOnRoadFirstAndTheRain) {
    GarageUIManager* garage = m_Scene.OpenInRace(GameManager::RACE_PRACTICE, [&] { FetchPlayer(); });
    ASSERT_NE(garage, nullptr);
    PracticeManager& practice = *PracticeManager::get_instance();
    struct Case {
        int32_t road;
        int32_t weather;
        std::vector<int32_t> types;
    };
    const Case cases[] = {{1, 0, {0}}, {1, 2, {1}}, {2, 1, {2}}, {2, 2, {3}}, {3, 0, {0, 2}}, {3, 2, {1, 3}}, {4, 2, {}}};
    for (const Case& c : cases) {
        practice.road = c.road;
        practice.weather = c.weather;
        garage->SetTrackInfo();
        EXPECT_EQ(garage->mTrackTypeList.Get(), c.types) << c.road << " in " << c.weather;
    }
}

// The cups' answers but success: an expired cup, the cup's lack of batteries with the money it
// carries, and the expert cup's, which is any other failure.
TEST_F(GarageRaceTest, CupAnswersReportAnExpiredCupTheBatteriesOrTheirCode) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    PopupUIManager& popup = *C::popupUIManager;
    const auto money = [](int32_t coins) {
        auto record = player_money_info::New();
        record->SetPropTable(prop::coin, coins);
        return record;
    };
    gc_ls_player_cup_race_start_ans cup;
    gc_ls_player_expert_cup_race_start_ans expert;
    struct Case {
        const char* what;
        std::function<void()> answer;
        int32_t popupType;
    };
    const Case cases[] = {
        {"expired cup", [&] { cup.SetResult(23204); garage->CupRaceStartResult(cup); },
         Common::PopupType::POPUP_INVALID_CUP_NO},
        {"no batteries", [&] { cup.SetResult(23101); cup.SetMoneyInfo(money(777)); garage->CupRaceStartResult(cup); },
         Common::PopupType::POPUP_NEED_BATTERY_ERROR},
        {"expired expert cup", [&] { expert.SetResult(23204); garage->ExpertCupRaceStartResult(expert); },
         Common::PopupType::POPUP_INVALID_CUP_NO},
        {"the expert cup's batteries", [&] { expert.SetResult(23101); garage->ExpertCupRaceStartResult(expert); },
         Common::PopupType::POPUP_ERROR},
    };
    for (const Case& c : cases) {
        popup.mCurPopupType = -1;
        c.answer();
        EXPECT_EQ(popup.mCurPopupType, c.popupType) << c.what;
    }
    EXPECT_EQ(Store().playerCoin(), 777) << "the refused cup's money record";
    EXPECT_NE(m_Scene.Screen(), nullptr) << "the garage stays behind the pop-ups";
}

// The set-up keeps the mode's record and turns its road and weather into track types; a race the
// table lacks keeps no record of an earlier visit and names none.
TEST_F(GarageRaceTest, TheStageSetUpKeepsTheModesRecordAndItsTrackTypes) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    StageState& stage = *StageManager::GetState();
    struct Case {
        int32_t road;
        int32_t weather;
        std::vector<int32_t> types;
    };
    for (const Case& c : {Case{3, 2, {1, 3}}, Case{3, 1, {0, 2}}}) {
        stage.m_raceTable->GetStageRaceTable(kRaceNo, garage->mRaceInfo.Get());
        garage->mRaceInfo.Get()->SetPropTable(prop::road, c.road);
        garage->mRaceInfo.Get()->SetPropTable(prop::weather, c.weather);
        garage->InitRaceData();
        EXPECT_EQ(garage->mTrackTypeList.Get(), c.types) << c.road << " in " << c.weather;
    }
    stage.m_raceNo = kRaceNo + 1;
    garage->InitRaceData();
    EXPECT_EQ(garage->mRaceInfo.Get(), nullptr) << "no record of the race the table lacks";
    EXPECT_TRUE(garage->mTrackTypeList.Get().empty());

    m_Scene.Lobby().AddObject("Cups", {"CupManager"}, kDataAssemblyName);
    CupManagerState& cups = CupManager::get_instance()->State();
    const auto cup = [](int32_t gradeLimit, int32_t road) {
        auto record = game_cup_info::New();
        record->SetPropTable(prop::car_grade_limit, gradeLimit);
        record->SetPropTable(prop::road, road);
        return record;
    };
    auto cupClass = game_cup_class_info::New();
    cupClass->SetCupTable(7, cup(2, 9));
    cupClass->SetCupTable(8, cup(5, 1));
    cups.m_CupClassInfo = game_cup_class_table_info::New();
    cups.m_CupClassInfo->SetClassTable(1, cupClass);
    cups.mSelectClassNo = 1;
    GameManager::mRaceMode = GameManager::RACE_CHALLENGE;
    garage->InitRaceData();
    EXPECT_EQ(garage->mChallengeLimitCarGrade, 2) << "the class's first cup, also with an unusable road";
    EXPECT_TRUE(garage->mTrackTypeList.Get().empty());
    cups.mSelectClassNo = 2;
    garage->mTrackTypeList.Get() = {0};
    garage->InitRaceData();
    EXPECT_EQ(garage->mTrackTypeList.Get(), std::vector<int32_t>{0}) << "a class the table lacks ends the set-up";
}

TEST_F(GarageRaceTest, AMissionStartSendsItsKeysInOrderAfterThePingTest) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    PressStart(*garage);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !Peer().Stage().GetRequests().empty(); }));
    const Orvex::StageAnswers::Request request = Peer().Stage().GetRequests().front();
    std::vector<int16_t> keys;
    for (const auto& [key, value] : request.header)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int16_t>{724, 601, 307, 211, 303, 324, 628, 5}));
    EXPECT_EQ(request.rentPlayerNo, 0);
    bool pinged = false;
    for (const Orvex::GarageAnswers::Request& sent : Peer().Garage().GetRequests())
        pinged = pinged || sent.kind == Orvex::GarageAnswers::Kind::kPingTest;
    EXPECT_TRUE(pinged);
}

// A start whose race, held car or lender the player's data lacks sends nothing and says so, rather
// than race the last visit's stage or a car of level 0.
TEST_F(GarageRaceTest, AStartWithoutItsRaceCarOrLenderShowsTheSystemErrorAndSendsNothing) {
    const ServedEnglishTexts english;
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mIsEnableKey; }));
    PopupUIManager& popup = *C::popupUIManager;
    const auto race = garage->mRaceInfo.Get();
    struct Case {
        const char* what;
        std::function<void()> seed;
    };
    const Case cases[] = {
        {"no race record", [&] { garage->mRaceInfo.Get() = nullptr; }},
        {"a car the player lacks", [&] { garage->mSelectCarNo = 6061; }},
        {"an unknown lender", [&] { garage->mIsRentMode = true; garage->mSelectRentUserNo = 4242; }},
    };
    for (const Case& c : cases) {
        garage->mRaceInfo.Get() = race;
        garage->mSelectCarNo = 2011;
        garage->mIsRentMode = false;
        c.seed();
        popup.mCurPopupType = -1;
        garage->PingTestComplete();
        m_Scene.RunFrames(5);
        EXPECT_EQ(popup.mCurPopupType, Common::PopupType::POPUP_ERROR) << c.what;
        EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), english.Of("ERROR_SYSTEM_ERROR")) << c.what;
    }
    EXPECT_TRUE(Peer().Stage().GetRequests().empty());
}

// The cup looks at the car's grade before the chances; a class the cup table lacks sends nothing
// and gives the screen its input back.
TEST_F(GarageRaceTest, CupStartsCheckTheGradeThenTheChances) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    m_Scene.Lobby().AddObject("Cups", {"CupManager", "ExpertCupManager"}, kDataAssemblyName);
    CupManagerState& cups = CupManager::get_instance()->State();
    cups.mSelectClassNo = 3;
    PopupUIManager& popup = *C::popupUIManager;
    struct Case {
        const char* what;
        GameManager::RaceMode mode;
        int16_t carNo;
        int32_t chances;
        const char* title;
        int32_t popupType;
    };
    const Case cases[] = {
        {"a grade above the limit", GameManager::RACE_CHALLENGE, 3021, 0, "POPUP_SELECT_CAR_ERROR_TITLE",
         Common::PopupType::POPUP_ERROR},
        {"no chance left", GameManager::RACE_CHALLENGE, 2011, 0, "CUI_POPUP_TITLE",
         Common::PopupType::POPUP_CUP_NO_MORE_CHANCE},
        {"the expert cup's chances", GameManager::RACE_EXPERT_CHALLENGE, 3021, 0, "CUI_TYPE_EXPERT",
         Common::PopupType::POPUP_CUP_NO_MORE_CHANCE},
        {"a class without its table", GameManager::RACE_CHALLENGE, 2011, 2, nullptr, -1},
    };
    for (const Case& c : cases) {
        GameManager::mRaceMode = c.mode;
        garage->mChallengeLimitCarGrade = 2;
        garage->mSelectCarNo = c.carNo;
        garage->mIsEnableKey = false;
        cups.dicRemainChance.Clear();
        if (c.chances > 0)
            cups.dicRemainChance.Set(cups.mSelectClassNo, c.chances);
        popup.mCurPopupType = -1;
        garage->PingTestComplete();
        EXPECT_EQ(popup.mCurPopupType, c.popupType) << c.what;
        if (c.title != nullptr)
            EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleTitle), c.title) << c.what;
        else
            EXPECT_TRUE(garage->mIsEnableKey) << c.what;
    }
}

// A reload the server keeps refusing is tried three times, then reported, not asked again at once
// without end.
TEST_F(GarageRaceTest, AFailingLeagueReloadStopsAfterThreeTriesWithTheErrorPopup) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    PopupUIManager& popup = *C::popupUIManager;
    popup.mCurPopupType = -1;
    for (int32_t tries = 0; tries < 3; ++tries) {
        garage->OnReloadLeagueData(0);
        EXPECT_EQ(garage->mLeagueReloadCount, tries + 1);
    }
    EXPECT_EQ(popup.mCurPopupType, -1);
    garage->OnReloadLeagueData(0);
    EXPECT_EQ(popup.mCurPopupType, Common::PopupType::POPUP_ERROR);
    EXPECT_EQ(garage->mLeagueReloadCount, 0);
}

// A mission's auto race needs the stage cleared before the battery is looked at; a start listed on
// the icon's fade runs once however often the button is pressed.
TEST_F(GarageRaceTest, AnAutoRaceNeedsTheClearedStageThenABatteryAndListsItsStartOnce) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    StageState& stage = *StageManager::GetState();
    auto played = player_stage_info::New();
    stage.m_player_stage_table = player_stage_table_info::New();
    stage.m_player_stage_table->SetStageTable(1, played);
    BatteryManager& battery = *BatteryManager::get_instance();
    PopupUIManager& popup = *C::popupUIManager;
    struct Case {
        int32_t completed;
        int32_t batteries;
        const char* text;
    };
    const Case cases[] = {{0, 0, "AUTO_DRIVE_PLZ_CLEAR_MISSION"}, {1, 0, "AUTO_DRIVE_NO_BETTERY"}};
    for (const Case& c : cases) {
        played->SetPropTable(prop::complete_count, c.completed);
        battery.set_remainCnt(c.batteries);
        popup.mCurPopupType = -1;
        garage->StartAutoRace();
        EXPECT_EQ(popup.mCurPopupType, Common::PopupType::POPUP_DEFAULT) << c.text;
        EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), c.text);
        EXPECT_FALSE(GameManager::isAutoDrive) << c.text;
    }
    battery.set_remainCnt(1);
    garage->StartAutoRace();
    garage->StartAutoRace();
    EXPECT_TRUE(GameManager::isAutoDrive);
    TweenAlpha* fade = garage->goAutoDriveIcon.GetComponent<TweenAlpha>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(EventDelegate::Count(fade->onFinished), 1);
    GameManager::isAutoDrive = false;
}

// The shop opens for a car whose fuel covers the race's use; short of it, the fuel charge opens.
TEST_F(GarageRaceTest, TheItemShopOpensOnlyForACarWithTheFuelTheRaceUses) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mIsEnableKey; }));
    const int32_t use = C::garageDataManager->GetExpectConsumeGas(2011);
    ASSERT_GT(use, 0);
    struct Case {
        int32_t fuel;
        bool shop;
    };
    for (const Case& c : {Case{use, true}, Case{use - 1, false}}) {
        Store().playerCarDictionary.Find(2011)->get()->SetPropTable(prop::car_gasoline, c.fuel);
        garage->mSelectCarNo = 2011;
        garage->mIsEnableKey = true;
        garage->isForceOpenGas = false;
        m_Scene.Probe().Find<&C::panelBuyItem>().SetActive(false);
        m_Scene.Probe().Find<&C::panelGasoline>().SetActive(false);
        garage->OpenItemShop();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mIsEnableKey; })) << c.fuel;
        EXPECT_EQ(m_Scene.Probe().Shown<&C::panelBuyItem>(), c.shop) << c.fuel;
        EXPECT_EQ(m_Scene.Probe().Shown<&C::panelGasoline>(), !c.shop) << c.fuel;
        EXPECT_EQ(garage->isForceOpenGas, !c.shop) << c.fuel;
    }
}

// The offer's entries in its order, the greyed cheer last when the cheer is not offered, the covers
// of the unlocked slots hidden; a slot count beyond the covers and an item without an entry are
// the server's fault and neither overruns the panel.
TEST_F(GarageRaceTest, TheItemShopShowsTheOfferAndTheUnlockedSlots) {
    struct Case {
        const char* what;
        int32_t slots;
        std::vector<int16_t> offer;
        int32_t usedSlots;
        std::vector<int32_t> entries;
    };
    const Case cases[] = {
        {"two slots without the cheer", 2, {22602, 22601}, 2, {22602, 22601, 22604}},
        {"the cheer offered", 1, {22601, 22604}, 1, {22601, 22604}},
        {"more slots than covers, an item beyond the entries", 9, {22601, 22609}, 4, {22601, 22604}},
    };
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mIsEnableKey; }));
    for (const Case& c : cases) {
        std::vector<std::pair<int16_t, Orvex::ItemAnswers::Properties>> offer;
        for (const int16_t itemNo : c.offer)
            offer.push_back({itemNo, {{prop::cost_count, 100}}});
        Peer().Items().SetRaceItems(490, offer);
        Peer().Items().SetItemSlots(c.slots, 10);
        m_Scene.Probe().Find<&C::panelBuyItem>().SetActive(false);
        garage->mIsEnableKey = true;
        garage->OpenItemShop();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mIsEnableKey && m_Scene.Probe().Shown<&C::panelBuyItem>(); }))
            << c.what;
        EXPECT_EQ(garage->mSlotCount, c.usedSlots) << c.what;
        std::vector<int32_t> entries;
        for (const OrvexEngine::GameObject& entry : garage->mItemTableList.Get())
            entries.push_back(entry.GetComponent<ItemTrigger>()->selectedItemNo);
        EXPECT_EQ(entries, c.entries) << c.what;
        for (int32_t cover = 1; cover <= 4; ++cover)
            EXPECT_EQ(m_Scene.Probe().PartShown(("Panel-BuyItem/Lock" + std::to_string(cover)).c_str()),
                      cover > c.usedSlots)
                << c.what << " cover " << cover;
    }
}

// The shop names the item it describes in the game's own texts, never by its key.
TEST_F(GarageRaceTest, TheItemShopDescribesItsFirstItemInTheGamesTexts) {
    const ServedEnglishTexts english;
    Peer().Items().SetRaceItems(490, {{22603, {{prop::cost_count, 200}}}, {22601, {{prop::cost_count, 100}}}});
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    OpenShop(*garage);
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelItemName>(), "Nitro tank | Price : 200");
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelItemDesc>(), "Starts the race with a bigger nitro tank.");
}

// The bottom bar's filter stays beside the item shop and opens its pop-up over it: the back key
// closes the pop-up in front, then the shop.
TEST_F(GarageRaceTest, TheBackKeyClosesTheFilterOverTheItemShopBeforeTheShop) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    OpenShop(*garage);
    ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-Bottom/UI-Default/Button-Sort"));
    m_Scene.RunFrames(1);
    ASSERT_TRUE(m_Scene.Probe().Shown<&C::panelSort>());
    ASSERT_TRUE(m_Scene.PressBackKey());
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelSort>());
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelBuyItem>()) << "the shop under the filter closed first";
    ASSERT_TRUE(m_Scene.PressBackKey());
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelBuyItem>());
}

// A locked cover beyond the second offers a slot for stars; the first two only sound locked.
TEST_F(GarageRaceTest, ALockedThirdSlotOffersItsPurchase) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    OpenShop(*garage);
    PopupUIManager& popup = *C::popupUIManager;
    for (const int32_t cover : {1, 2, 3}) {
        popup.mCurPopupType = -1;
        garage->mIsEnableKey = true;
        // The third cover is the purchase's control; the first two may take the finger or not.
        const ScreenProbe probe = m_Scene.Probe();
        const bool taken = probe.PressPart(("Panel-BuyItem/Lock" + std::to_string(cover)).c_str());
        EXPECT_TRUE(taken || cover != 3) << probe.TakenBy();
        m_Scene.RunFrames(2);
        EXPECT_EQ(popup.mCurPopupType, cover == 3 ? Common::PopupType::POPUP_BUY_SLOT : -1) << cover;
    }
}

// The slot bought from its pop-up holds the garage's input until the peer's answer: a start pressed
// at once would state the stars from before the purchase, which the peer refuses as data it no
// longer matches. Once the answer is in, the stars stand as the peer holds them and the start runs.
TEST_F(GarageRaceTest, ASlotBoughtHoldsTheStartUntilItsAnswerAndTheStartStatesTheStarsLeft) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    OpenShop(*garage);
    Peer().ShareBalances(GarageActionsSeeds::StoreBalances());
    const int32_t stars = Store().playerStar();
    ASSERT_GE(stars, 10);
    ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-BuyItem/Lock3"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(*C::popupUIManager); }));
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kTrophyButton));
    // Pressed in the frame the purchase goes out.
    PressGo();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mSlotCount == 3; })) << "the slot is bought";
    EXPECT_EQ(Store().playerStar(), stars - 10);
    EXPECT_EQ(Peer().SharedBalances()[0], stars - 10);
    const auto anyRefused = [](const auto& requests) {
        return std::any_of(requests.begin(), requests.end(), [](const auto& request) { return !request.fault.empty(); });
    };
    const auto refused = [&] { return anyRefused(Peer().Garage().GetRequests()) || anyRefused(Peer().Stage().GetRequests()); };
    ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mIsEnableKey || refused(); }));
    PressGo();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return RaceScene() == "301" || refused(); }));
    EXPECT_FALSE(refused()) << "a start stated the stars from before the purchase";
    EXPECT_EQ(RaceScene(), "301") << "the race scene is not asked for";
}

// The crew manager's sale bonus takes hundredths of a per cent off; the coins held may be spent to
// the last, not one beyond.
TEST_F(GarageRaceTest, ChosenItemsCostTheirPriceLessTheSaleBonusUpToTheCoinsHeld) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    const int32_t coins = Store().playerCoin();
    Peer().Items().SetRaceItems(490, {{22601, {{prop::cost_count, 1000}}},
                                      {22602, {{prop::cost_count, coins + 1}}},
                                      {22603, {{prop::cost_count, coins}}}});
    OpenShop(*garage);
    auto manager = game_crew_level_stat_info::New();
    manager->SetPropTable(prop::sale_bonus, 500);
    garage->mManagerStateInfo.Get() = manager;
    EXPECT_EQ(garage->GetRaceItemPrice(22601), 950);
    garage->mManagerStateInfo.Get() = nullptr;
    const auto entry = [&](int32_t itemNo) {
        for (const OrvexEngine::GameObject& offered : garage->mItemTableList.Get())
            if (offered.GetComponent<ItemTrigger>()->selectedItemNo == itemNo)
                return offered;
        return OrvexEngine::GameObject();
    };
    PopupUIManager& popup = *C::popupUIManager;
    popup.mCurPopupType = -1;
    entry(22602).GetComponent<ItemTrigger>()->SelectItem();
    EXPECT_EQ(popup.mCurPopupType, Common::PopupType::POPUP_INSUFFICIENT_COIN);
    EXPECT_EQ(garage->mCost, 0);
    EXPECT_TRUE(garage->mRaceItemList.Get().empty());
    garage->mIsEnableKey = true;
    entry(22603).GetComponent<ItemTrigger>()->SelectItem();
    EXPECT_EQ(garage->mCost, coins);
    EXPECT_EQ(garage->mRaceItemList.Get(), std::vector<int16_t>{22603});
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelPlayerItemCoin>(), GarageTexts::Thousands(coins));
    EXPECT_TRUE(UITools::FindChildComponent<UIToggle>(entry(22603), "Toggle")->get_value());
    EXPECT_EQ(garage->mItemSelectTableList.Get().size(), 1u);
    garage->RemoveItem(22603);
    EXPECT_EQ(garage->mCost, 0);
    EXPECT_TRUE(garage->mItemSelectTableList.Get().empty());
}

// The peer gives a stage start's race items from its item shop: distinct, within the slots it holds
// and charged at their offered prices from the coins, which the start's answer hands back.
TEST_F(GarageRaceTest, ThePeerChargesTheStartsRaceItemsAtTheirPrices) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    const int32_t coins = Store().playerCoin();
    ASSERT_NO_FATAL_FAILURE(ChooseTwoItems(*garage));
    ASSERT_TRUE(PressGo());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return RaceScene() == "301"; })) << "the race scene is not asked for";
    EXPECT_EQ(Peer().SharedBalances()[1], coins - 250);
    EXPECT_EQ(Store().playerCoin(), coins - 250) << "the answer's money";
}

// A start with more items than the slots the peer holds is refused and charges nothing.
TEST_F(GarageRaceTest, ThePeerRefusesMoreRaceItemsThanItsSlots) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    const int32_t coins = Store().playerCoin();
    ASSERT_NO_FATAL_FAILURE(ChooseTwoItems(*garage));
    Peer().Items().SetItemSlots(1, 10);
    ASSERT_TRUE(PressGo());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !Peer().Stage().GetRequests().empty(); }));
    EXPECT_EQ(Peer().Stage().GetRequests().back().answered, Orvex::StageAnswers::kMismatch);
    EXPECT_EQ(Peer().SharedBalances()[1], coins);
}

// The clan's lent cars as the server counts the rents; the lent car's data at the level lent, its
// lender's name as plain text; a lender the records lack clears the panel and gives the input back.
TEST_F(GarageRaceTest, RentCarsShowTheLendersCarAtItsLevel) {
    constexpr int64_t kLender = 77;
    Orvex::ClanAnswers::Entry lent;
    lent.playerNo = kLender;
    lent.properties = {{prop::title_car_no, 2011}, {prop::car_lv, 1}, {prop::car_max_lv, 10}, {prop::player_lv, 12}};
    lent.texts = {{prop::nickname, u"[ff0000]Ann"}};
    Peer().Clan().SetClan({});
    Peer().Clan().SetList(Orvex::ClanAnswers::List::kRentCars, {lent});
    Peer().Clan().SetAnswerKeys(Orvex::ClanAnswers::Kind::kRentCarTable,
                                {{prop::clan_rent_count, 1}, {prop::clan_max_rent_count, 3}});
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mIsEnableKey; }));
    garage->SelectToggleRentCar();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mIsEnableKey; })) << "the rent list completes";
    EXPECT_TRUE(garage->mIsRentMode);
    EXPECT_EQ(garage->mEnableRentCount, 2);
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelRentMaxCount>(), "3");

    std::shared_ptr<game_car_level_stat_info> stat;
    ASSERT_TRUE(C::garageDataManager->GetGameCarInfo(2011)->GetLevelStatTableInfo()->GetLevelStatTable(1, stat));
    garage->kpm_to_mph = 1.0f;
    struct Case {
        int32_t grip;
        int32_t lastGrip;
        const char* cornering;
    };
    for (const Case& c : {Case{100, 101, "0"}, Case{40, 40, "-60"}}) {
        stat->SetPropTable(prop::grip1, c.grip);
        stat->SetPropTable(prop::grip2, c.grip);
        stat->SetPropTable(prop::grip3, c.lastGrip);
        stat->SetPropTable(prop::speed3, 3500);
        garage->SelectRentCar(kLender);
        EXPECT_EQ(Orvex::ManagedStringToUTF8(GarageWidgets::At(garage->labelCarInfo, 6)->text), c.cornering);
        EXPECT_EQ(Orvex::ManagedStringToUTF8(GarageWidgets::At(garage->labelCarInfo, 3)->text), "291");
        EXPECT_FLOAT_EQ(GarageWidgets::At(garage->sliderCarInfo, 1)->get_value(), 1.0f);
    }
    EXPECT_EQ(garage->mSelectCarNo, 2011);
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelRentUser>(), "[ff0000]Ann");
    EXPECT_FALSE(garage->labelRentUser->markup);

    garage->mIsEnableKey = false;
    garage->SelectRentCar(99);
    EXPECT_TRUE(garage->mIsEnableKey);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::objRentOwnerInfo>());
    EXPECT_EQ(Orvex::ManagedStringToUTF8(GarageWidgets::At(garage->labelCarInfo, 0)->text), "");

    // A start with the lent car names its lender and sends no fuel of the player's; the peer takes
    // it from a lender of its table with a rent left, and uses the rent.
    Peer().Stage().SetRentCars({{kLender, {2011, 1}}}, 1);
    garage->SelectRentCar(kLender);
    garage->mIsEnableKey = true;
    garage->StartRace();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !Peer().Stage().GetRequests().empty(); }));
    const Orvex::StageAnswers::Request request = Peer().Stage().GetRequests().front();
    EXPECT_EQ(request.rentPlayerNo, kLender);
    EXPECT_EQ(request.header.front().first, prop::stage_no) << "no car_gasoline ahead of the stage";
    EXPECT_EQ(request.answered, 1) << request.fault;
    EXPECT_EQ(GarageDataManager::rentCarLevel, 1);
    EXPECT_EQ(Peer().Stage().GetRentsLeft(), 0);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return RaceScene() == "301"; })) << "the lent car's race starts";
}

// The peer drives an auto race of a cleared stage on a battery charge of the player's: without one
// it refuses with 23101, which the garage answers with the battery pop-up; with one the race starts
// and spends it.
TEST_F(GarageRaceTest, AnAutoRaceTheServerFindsNoBatteryForIsRefused) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return garage->mIsEnableKey; }));
    Peer().Stage().SetPlayerStage(1, {1, 1});
    Peer().ShareBattery({0, 0});
    GameManager::isAutoDrive = true;
    PopupUIManager& popup = *C::popupUIManager;
    popup.mCurPopupType = -1;
    garage->StartRace();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return popup.mCurPopupType != -1; }));
    EXPECT_EQ(popup.mCurPopupType, Common::PopupType::POPUP_NEED_BATTERY_ERROR);
    EXPECT_EQ(Peer().Stage().GetRequests().back().answered, Orvex::RaceEntryRules::kNoBattery);
    EXPECT_EQ(Peer().Stage().GetCarGasoline(2011), 120) << "a refused start takes no fuel";

    Peer().ShareBattery({1, 0});
    garage->mIsEnableKey = true;
    garage->StartRace();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return RaceScene() == "301"; })) << "the race scene is not asked for";
    EXPECT_EQ(Peer().SharedBattery()->count, 0);
    GameManager::isAutoDrive = false;
}

// The race-item list leaves out an item the shop does not offer and shows the rest; marking an item
// listed twice marks its first entry only.
TEST_F(GarageRaceTest, TheRaceItemListSkipsAnItemTheShopLacksAndMarksTheFirstEntry) {
    GarageUIManager* garage = OpenMission();
    ASSERT_NE(garage, nullptr);
    OpenShop(*garage);
    OrvexEngine::GameObject pattern("RaceItem");
    pattern.AddComponent<ItemTrigger>();
    for (const char* part : {"Select", "CostInfo"})
        AddChild(pattern, part);
    AddChild<UITexture>(pattern, "Texture-Item");
    AddChild<UILabel>(pattern, "Label-Title");
    AddChild<UILabel>(pattern, "Label-Desc");
    pattern.SetActive(false);
    OrvexEngine::GameObject view("ItemScrollView");
    OrvexEngine::GameObject holder = AddChild(view, "Grid");
    ItemScrollList* list = holder.AddComponent<ItemScrollList>();
    ASSERT_NE(list, nullptr);
    list->Item = pattern;
    list->ShowItemScrollList({22601, 22609, 22601});
    const std::vector<OrvexEngine::GameObject>& entries = list->mScrollList.Get();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(holder.transform().childCount(), 2) << "no entry is left behind for the item the shop lacks";
    list->AttachItem(22601);
    EXPECT_TRUE(UITools::FindChild(entries[0], "Select").activeSelf());
    EXPECT_FALSE(UITools::FindChild(entries[0], "CostInfo").activeSelf());
    EXPECT_FALSE(UITools::FindChild(entries[1], "Select").activeSelf());
    list->DetachItem(22601);
    EXPECT_FALSE(UITools::FindChild(entries[0], "Select").activeSelf());
}

// A cup's start names the class's cup and its grade limit and carries the auto-race mark; the
// expert cup's carries none. The peer runs no class 3: it refuses both, recording them.
std::vector<int16_t> KeysOf(const Orvex::PeerProperties& header) {
    std::vector<int16_t> keys;
    for (const auto& [key, value] : header)
        keys.push_back(key);
    return keys;
}

TEST_F(GarageRaceTest, ACupStartSendsTheClassesCupItsGradeLimitAndTheAutoRaceMark) {
    const Orvex::PeerProperties header = SentCupStart(GameManager::RACE_CHALLENGE, Orvex::CupAnswers::Kind::kCupRaceStart);
    EXPECT_EQ(KeysOf(header), (std::vector<int16_t>{724, 396, 531, 303, 324, 543, 533, 628, 5}));
    ASSERT_EQ(header.size(), 9u);
    EXPECT_EQ(header[2].second, 7) << "the class's cup";
    EXPECT_EQ(header[5].second, 3) << "its grade limit";
}

TEST_F(GarageRaceTest, AnExpertCupStartSendsNoAutoRaceMark) {
    const Orvex::PeerProperties header =
        SentCupStart(GameManager::RACE_EXPERT_CHALLENGE, Orvex::CupAnswers::Kind::kExpertRaceStart);
    EXPECT_EQ(KeysOf(header), (std::vector<int16_t>{724, 396, 531, 303, 324, 543, 533, 5}));
}

// The cups' starts take their items as the stage's does, the prices being those the shop offered
// the cup's mode.
class GarageCupItemsTest : public GarageRaceTest, public testing::WithParamInterface<GameManager::RaceMode> {
protected:
    // The garage turned to class 1 of the mode as the peer runs it, its cup allowing grade 2, with
    // the two items chosen.
    GarageUIManager* ChooseCupItems() {
        GarageUIManager* garage = OpenMission();
        if (garage == nullptr || !m_Scene.RunUntil([&] { return garage->mIsEnableKey; }))
            return nullptr;
        TurnToCup(*garage, GetParam(), 1, 2);
        ChooseTwoItems(*garage);
        return garage;
    }
    Orvex::CupAnswers& Cups() { return Peer().Cups(); }
};

TEST_P(GarageCupItemsTest, ThePeerChargesTheCupStartsRaceItemsAtTheirPrices) {
    ASSERT_NE(ChooseCupItems(), nullptr);
    ASSERT_FALSE(HasFatalFailure());
    const int32_t coins = Store().playerCoin();
    ASSERT_TRUE(PressGo());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !Cups().GetRequests().empty(); }));
    EXPECT_EQ(Cups().GetRequests().back().answered, Orvex::kSuccess) << Cups().GetRequests().back().fault;
    EXPECT_EQ(Peer().SharedBalances()[1], coins - 250);
    EXPECT_TRUE(m_Scene.RunUntil([&] { return Store().playerCoin() == coins - 250; })) << "the answer's money";
}

TEST_P(GarageCupItemsTest, ThePeerRefusesMoreCupRaceItemsThanItsSlots) {
    ASSERT_NE(ChooseCupItems(), nullptr);
    ASSERT_FALSE(HasFatalFailure());
    const int32_t coins = Store().playerCoin();
    Peer().Items().SetItemSlots(1, 10);
    ASSERT_TRUE(PressGo());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !Cups().GetRequests().empty(); }));
    EXPECT_EQ(Cups().GetRequests().back().answered, Orvex::CupAnswers::kMismatch);
    EXPECT_EQ(Peer().SharedBalances()[1], coins);
}

INSTANTIATE_TEST_SUITE_P(Cups, GarageCupItemsTest,
                         testing::Values(GameManager::RACE_CHALLENGE, GameManager::RACE_EXPERT_CHALLENGE));

} // namespace garage_race_tests
} // namespace Game
