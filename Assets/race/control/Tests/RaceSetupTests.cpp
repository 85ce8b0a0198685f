// Each mode's race set-up on the data store's tables: the record it prepares, the start grid, the
// computer cars' levels and names, the ranked players' order and the ghost, the track of each
// source, and the set-ups that stop, logged, without their transition.
#include "Assets/race/control/Tests/RaceSetupScene.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/CupManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/clan/game_clan_match_race_info.h"
#include "Assets/protocol/clan/game_clan_mission_race_info.h"
#include "Assets/protocol/cup/game_cup_class_info.h"
#include "Assets/protocol/cup/game_cup_class_table_info.h"
#include "Assets/protocol/cup/game_cup_info.h"
#include "Assets/protocol/cup/game_each_race_condition_table_info.h"
#include "Assets/protocol/cup/game_each_race_position_table_info.h"
#include "Assets/protocol/cup/game_expert_cup_class_info.h"
#include "Assets/protocol/cup/game_expert_cup_class_table_info.h"
#include "Assets/protocol/cup/game_expert_cup_info.h"
#include "Assets/protocol/cup/game_race_condition_table_info.h"
#include "Assets/protocol/cup/game_race_position_info.h"
#include "Assets/protocol/cup/game_race_position_table_info.h"
#include "Assets/protocol/cup/player_cup_class_rank_table_info.h"
#include "Assets/protocol/cup/player_cup_position_car_info.h"
#include "Assets/protocol/cup/player_expert_cup_class_rank_table_info.h"
#include "Assets/protocol/cup/player_expert_cup_position_car_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/league/game_league_race_info.h"
#include "Assets/protocol/league/game_league_race_track_info.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/protocol/league/player_league_position_car_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/protocol/stage/game_stage_race_info.h"
#include "Assets/protocol/stage/game_stage_race_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/RaceDoors.h"
#include "Assets/race/control/RaceSetupTables.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Game {
namespace {

using namespace brask::protocol;
using P = brask::prop;

// Car number 0 stands for a table that holds no ghost: set-ups given Ghost(0) prepare a race
// without a ghost car, whereas a null pointer is a missing table and stops the clan match attack.
// The driver number 5 and the nickname are what the tests look for in the ghost's entry.
std::shared_ptr<player_ghost_play_table_info> Ghost(int32_t carNo, int32_t racePosition = 0) {
    auto ghost = WithProps<player_ghost_play_table_info>(
        {{P::car_no, carNo}, {P::driver_no, 5}, {P::race_position, racePosition}});
    ghost->SetTextTable(P::nickname, u"Rival");
    return ghost;
}

std::vector<int32_t> CarNumbers(const RaceData& race) {
    std::vector<int32_t> numbers;
    // A null entry becomes -1, so a slot the set-up left unfilled shows up as a mismatch in the
    // compared list instead of crashing the test.
    for (const auto& car : race.raceCarData)
        numbers.push_back(car != nullptr ? car->carNo : -1);
    return numbers;
}

// Every entry must be filled, since the pointers are followed without a check. The callers use it
// on set-ups that are expected to succeed.
std::vector<std::string> Names(const RaceData& race) {
    std::vector<std::string> names;
    for (const auto& car : race.raceCarData)
        names.push_back(car->userName);
    return names;
}

// A named empty list for the set-ups' item argument, used where a test has no interest in items.
const std::vector<int16_t> kNoItems;

// Track 301 driven backwards over 3 laps in rain with obstacles.
constexpr std::pair<int16_t, int32_t> kTrack[] = {
    {P::track_no, 301}, {P::direction, 2}, {P::lap, 3}, {P::weather, 2}, {P::hurdle, 1}};

// Builds any mode's race record with the same track, so that one check serves all sources. The
// extra properties carry what differs between records, such as the mode number or the unique track
// number, and are written after the track's own.
template <typename Record>
std::shared_ptr<Record> TrackRecord(Props more = {}) {
    auto record = Record::New();
    for (const auto& [key, value] : kTrack)
        record->SetPropTable(key, value);
    for (const auto& [key, value] : more)
        record->SetPropTable(key, value);
    return record;
}

// The counterpart of TrackRecord: direction 2 has to arrive as a reversed track, where the
// practice test's direction 1 arrives as a forward one. The unique track number is left out
// because it depends on the mode.
void ExpectTrack301(const RaceData& race) {
    EXPECT_EQ(race.trackNo, 301);
    EXPECT_TRUE(race.isReverseTrack);
    EXPECT_EQ(race.numOfLap, 3);
    EXPECT_EQ(race.weather, 2);
    EXPECT_EQ(race.obstacles, 1);
}

// ---- the manager's own rules ----

TEST(RaceManagerRules, ComputerLevelsTakeTheIntegerProductFirstAndAreAtLeastOne) {
    // The product is taken before the division by 100: 35 x 50 = 1750 gives 17, whereas dividing
    // 50 by 100 first would give 0. 1 x 10 = 10 gives 0, which is raised to 1, as is the 0 from a
    // highest level of 0. 1 x 199 gives 1, so the remainder is dropped, not rounded.
    struct Case { int32_t max, percent, expected; };
    for (const Case& c : {Case{35, 50, 17}, Case{1, 10, 1}, Case{10, 30, 3}, Case{1, 199, 1}, Case{20, 100, 20},
                          Case{0, 80, 1}})
        EXPECT_EQ(RaceManager::GetAILevel(c.max, c.percent), c.expected) << c.max << " x " << c.percent;
}

TEST_F(RaceSetupTest, ItemsSetTheirFlagsAndOthersAreIgnored) {
    // 22604 comes twice and 11 matches no flag, so a repeated item must leave its flag set and an
    // unknown one must change nothing. 22603, the item that sets nitroTank, is absent, which is
    // why that flag stays false.
    const std::vector<int16_t> items = {22604, 11, 22602, 22604};
    RaceData race(1);
    RaceManager::GetItemInfo(race, items);
    EXPECT_TRUE(race.nitroCharger);
    EXPECT_FALSE(race.nitroTank);
    EXPECT_TRUE(race.cheer);
}

TEST_F(RaceSetupTest, ComputerNamesComeFromTheFirstTenAndNeverRepeatInARace) {
    // Eleven texts are supplied although only ten may be handed out, so that a draw reaching past
    // the tenth would show up as Driver11.
    for (int v = 1; v <= 11; ++v)
        Localization::instance()->texts().mDictionary["MUI_AINAME_" + std::to_string(v)] = "Driver" + std::to_string(v);
    Manager().CreateAINameList();
    ASSERT_EQ(Manager().aiUserName().size(), 11u);
    std::vector<std::string> given;
    for (int draw = 0; draw < 10; ++draw)
        given.push_back(Manager().GetAIName());
    // The order of the draws is not part of the rule. Sorting puts equal names side by side, which
    // adjacent_find needs in order to see a repeat.
    std::sort(given.begin(), given.end());
    EXPECT_EQ(std::adjacent_find(given.begin(), given.end()), given.end()) << "a name repeats";
    EXPECT_EQ(std::count(given.begin(), given.end(), "Driver11"), 0);
    // With all ten names used, the eleventh draw has to return an empty string rather than repeat
    // a name or search on without end.
    EXPECT_EQ(Manager().GetAIName(), "") << "ten names are all a list gives";
    // Building the list again also forgets which names were used, so the next race can draw from
    // all ten.
    Manager().CreateAINameList();
    EXPECT_TRUE(Manager().aiUserNameUsed().empty());
}

// ---- alone or against one ghost ----

class GhostRaceTest : public RaceSetupTest {
protected:
    // Arrange is a method of its own because the test of missing tables runs it again before each
    // case.
    GhostRaceTest() { Arrange(); }
    // The player's car owned and in the car table, and the clan match's race.
    void Arrange() {
        // Starting from a new car table, and adding the player's car to both places again, undoes
        // what an earlier case removed or replaced.
        Store().carTableDic = game_car_table_info::New();
        AddCar(kPlayerCar, CarOfLevels({20}, 20));
        Own(kPlayerCar, kPlayerCarLevel);
        ClanState& clan = *ClanManager::GetState();
        // The match race carries unique number 55 and the selection below 77, so the result tells
        // which one a mode reads: attack and defence take the selected 77, the clan record takes
        // 55.
        clan.mMatchRaceInfo = TrackRecord<game_clan_match_race_info>({{P::track_uniq_no, 55}});
        clan.mSelectTrackUniqueNo = 77;
    }
    // The single item that sets nitroTank, which the practice test uses to see that the items
    // reach the prepared race.
    const std::vector<int16_t> m_Items = {22603};
};

TEST_F(GhostRaceTest, APracticeWithoutAGhostIsOneCarAtLevelOneWhileTheRecordKeepsTheRealLevel) {
    m_Scene->AddObject("Practice", {});
    // A practice takes its track from this component's fields and not from a protocol record, so
    // the values differ from track 301 on purpose: a set-up reading the clan match's race would
    // fail the checks below.
    PracticeManager* practice = OrvexEngine::GameObject::Find("Practice").AddComponent<PracticeManager>();
    practice->trackNo = 305;
    practice->lapCnt = 2;
    practice->weather = 1;
    practice->obstacle = 0;
    practice->direction = 1;
    m_Scene->RunFrames(2);
    // The ghost comes before the car here and in InitializeClanRecord, while attack and defence
    // take the car first. The numbers 3, 20 and 50 are the team skill's level, duration and volume
    // fields in that order, distinct so that a swap is noticed.
    Manager().InitializePractice(Ghost(0), kPlayerCar, 3, 20, 50, m_Items, nullptr);
    const RaceData& race = Race();
    EXPECT_EQ(race.numOfPlayer, 1);
    EXPECT_EQ(race.ghostCarNo, 0);
    EXPECT_EQ(race.ghostPosition, 1);
    EXPECT_EQ(race.carNo, kPlayerCar);
    // Two levels are kept apart: the race record holds the owned car's level 7, while the car
    // entry that is raced holds 1.
    EXPECT_EQ(race.carLv, kPlayerCarLevel);
    ASSERT_EQ(race.raceCarData.size(), 1u);
    const RaceCarData& player = *race.raceCarData[0];
    EXPECT_EQ(player.carLv, 1);
    EXPECT_EQ(player.startNitroRate, 1);
    EXPECT_EQ(player.aiNitroPercent, 100);
    EXPECT_EQ(player.userName, "Runner");
    EXPECT_EQ(player.driverNo, kDriver);
    EXPECT_EQ(player.mechanicNo, kMechanic);
    // The player is entry 0 of the cars, and the start positions count from 0, so a lone car has
    // the single position 0.
    EXPECT_EQ(race.startPosition, std::vector<int32_t>{0});
    EXPECT_EQ((std::vector<int32_t>{race.teamSkillLv, race.teamSkillDur, race.teamSkillVol}),
              (std::vector<int32_t>{3, 20, 50}));
    EXPECT_TRUE(race.nitroTank);
    EXPECT_EQ(race.raceMode, RaceMode::Practice);
    // The unique track number stays 0, as the practice component is given none. Comparing whole
    // lists prints all five values when one is wrong.
    EXPECT_EQ((std::vector<int32_t>{race.trackNo, race.numOfLap, race.weather, race.obstacles, race.trackUniqNo}),
              (std::vector<int32_t>{305, 2, 1, 0, 0}));
    EXPECT_FALSE(race.isReverseTrack);
    EXPECT_TRUE(Transitioned());
}

TEST_F(GhostRaceTest, TheClanModesRaceTheMatchTrackAndOnlyAMatchGhostIsNamed) {
    using Items = RaceManager::Items;
    struct Case {
        const char* name;
        std::function<void(RaceManager&)> setUp;
        RaceMode mode;
        // Which of the two numbers set in Arrange the mode has to use.
        int32_t trackUniqNo;
        const char* ghostName;
    };
    // Car 12 is in no table this fixture fills, yet all three set-ups must succeed: a ghost's car
    // is not looked up in the car table, unlike a computer opponent's.
    const Case cases[] = {
        {"attack", [](RaceManager& m) { m.InitializeClanMatchAttack(kPlayerCar, Ghost(12), 0, 0, 0, Items{}, nullptr); },
         RaceMode::ClanAttack, 77, "Rival"},
        {"defence",
         [](RaceManager& m) { m.InitializeClanMatchDefence(kPlayerCar, Ghost(12), 0, 0, 0, Items{}, nullptr); },
         RaceMode::ClanDefence, 77, "Rival"},
        {"record", [](RaceManager& m) { m.InitializeClanRecord(Ghost(12), kPlayerCar, 0, 0, 0, Items{}, nullptr); },
         RaceMode::ClanRecord, 55, ""},
    };
    for (const Case& c : cases) {
        c.setUp(Manager());
        const RaceData& race = Race();
        EXPECT_EQ(race.raceMode, c.mode) << c.name;
        EXPECT_EQ(race.numOfPlayer, 2) << c.name;
        EXPECT_EQ(race.ghostCarNo, 12) << c.name;
        // The ghost table's race position is 0 here, and the prepared race still has position 1. A
        // position of 2 is kept as it is in the league test with a ghost.
        EXPECT_EQ(race.ghostPosition, 1) << c.name;
        EXPECT_EQ(race.trackUniqNo, c.trackUniqNo) << c.name;
        ExpectTrack301(race);
        // The size is asserted, not just expected, because the next line indexes the second car.
        ASSERT_EQ(race.raceCarData.size(), 2u) << c.name;
        const RaceCarData& ghost = *race.raceCarData[1];
        EXPECT_EQ(ghost.carNo, 12) << c.name;
        EXPECT_EQ(ghost.driverNo, 5) << c.name;
        EXPECT_EQ(ghost.userName, c.ghostName) << c.name;
        EXPECT_EQ(ghost.mass, 0.0f) << "the ghost drives its samples, without a car record";
        EXPECT_TRUE(Transitioned()) << c.name;
        // Names another scene to the switcher again. Without this, Transitioned would still be
        // true from this case, and a later set-up that did not reach its transition would pass.
        TransitionManager::RecordSceneChange("MainMenu");
    }
}

TEST_F(GhostRaceTest, TheTwoDeviceSetUpChangesNothing) {
    const auto held = std::make_shared<RaceData>(3);
    Manager().raceData(held);
    Manager().InitializeBlueTooth(kPlayerCar, 0, 0, 0, kNoItems, nullptr);
    // Comparing shared pointers compares identity, so this holds only if the manager still has the
    // very same record, not a new one with equal contents.
    EXPECT_EQ(Manager().raceData(), held);
    EXPECT_FALSE(Transitioned());
}

TEST_F(GhostRaceTest, AMissingTableOrACarNotOwnedStopsWithoutTheTransitionAndSaysWhatWasMissing) {
    struct Case {
        const char* name;
        std::function<void(RaceSetupTest&)> arrange;
        std::shared_ptr<player_ghost_play_table_info> ghost;
        const char* logged;
        // Whether a new race record was already in place when the set-up stopped. A missing ghost
        // table is noticed before that; the other three faults are noticed after it, so the
        // manager is left with a partly prepared race.
        bool replaced;
    };
    const Case cases[] = {
        {"no ghost table", [](RaceSetupTest&) {}, nullptr,
         "InitializeClanMatchAttack: the ghost table is missing; the race is not started", false},
        {"car not owned", [](RaceSetupTest& t) { t.Store().playerCarDictionary.Remove(kPlayerCar); }, Ghost(0),
         "InitializeClanMatchAttack: car 4011 among the player's cars is missing", true},
        {"car not in the table",
         [](RaceSetupTest& t) { t.Store().carTableDic = game_car_table_info::New(); }, Ghost(0), "InitializeClanMatchAttack: car 4011 in the car table is missing", true},
        {"no match race", [](RaceSetupTest&) { ClanManager::GetState()->mMatchRaceInfo = nullptr; }, Ghost(0),
         "InitializeClanMatchAttack: the clan match race is missing", true},
    };
    for (const Case& c : cases) {
        // Starting from no record makes a record afterwards proof that this case's set-up placed
        // it.
        Manager().raceData(nullptr);
        // The order matters: Arrange first restores the complete tables, then the case takes one
        // thing away, so each case has exactly one fault.
        Arrange();
        c.arrange(*this);
        // The capture starts after the arranging, so that the text searched is what the set-up
        // itself logged.
        Orvex::ConsoleCapture console;
        Manager().InitializeClanMatchAttack(kPlayerCar, c.ghost, 0, 0, 0, kNoItems, nullptr);
        EXPECT_NE(console.GetText().find(c.logged), std::string::npos) << c.name << ": " << console.GetText();
        EXPECT_EQ(Manager().raceData() != nullptr, c.replaced) << c.name;
        EXPECT_FALSE(Transitioned()) << c.name;
    }
}

// ---- computer opponents ----

constexpr int16_t kRaceNo = 2;

// Fills the stage tables for race 2 except for its start grid, which each test supplies through
// Grid. The set-up reads them through the state that StageManager::GetState returns, so a test can
// replace a single table and leave the rest.
class MissionTest : public RaceSetupTest {
public:
    MissionTest() {
        // Mission opponents are named from these texts, again with an eleventh that must stay
        // unused.
        for (int v = 1; v <= 11; ++v)
            Localization::instance()->texts().mDictionary["MUI_AINAME_" + std::to_string(v)] = "Driver" + std::to_string(v);
        // Computer cars 1101 to 1104; 1101 reaches level 35, the others 20.
        AddCar(1101, CarOfLevels({10, 35}, 40));
        // 1205 is the opponent in the test that reads its grid from bytes. These cars have
        // statistics only up to level 20, which the case of level 60 relies on.
        for (int32_t carNo : {1102, 1103, 1104, 1205})
            AddCar(carNo, CarOfLevels({20}, 20));
        StageState& stage = *StageManager::GetState();
        stage.m_racePosTable = game_each_race_position_table_info::New();
        stage.m_raceTable = game_stage_race_table_info::New();
        // Mode number 7 gives a normal race and 5 a reverse one; the number itself is kept in
        // raceModeNo.
        stage.m_raceTable->SetStageRaceTable(kRaceNo, TrackRecord<game_stage_race_info>({{P::mode_no, 7}}));
        stage.m_raceConTable = game_each_race_condition_table_info::New();
        // Conditions are read by key from 1 upwards and become missionParams in that order, here
        // {3, 60000}.
        Conditions({{1, 3}, {2, 60000}});
    }
    // Inside the fixture this name hides the free function that builds a grid, which is why the
    // tests write ::Game::Grid for the builder.
    void Grid(std::shared_ptr<game_race_position_table_info> grid) {
        StageManager::GetState()->m_racePosTable->SetRacePositionTable(kRaceNo, std::move(grid));
    }
    // Replaces the whole condition table of race 2, so conditions from an earlier call do not
    // linger.
    void Conditions(Props values) {
        auto conditions = game_race_condition_table_info::New();
        for (const auto& [key, value] : values)
            conditions->SetConditionTable(key, value);
        StageManager::GetState()->m_raceConTable->SetRaceConditionTable(kRaceNo, conditions);
    }
    void Mission() { Manager().InitializeMission(kPlayerCar, kRaceNo, 0, 0, 0, kNoItems, nullptr); }
};

TEST_F(MissionTest, TheComputerCarsTakeTheGridAroundThePlayersSlot) {
    struct Case {
        const char* name;
        std::initializer_list<GridEntry> grid;
        std::vector<int32_t> startPosition;
        std::vector<int32_t> cars;
    };
    // Car number 0 marks the player's slot. startPosition begins with the player, then follows the
    // computer cars in key order, counted from 0: with the player at key 3 it is {2, 0, 1, 3}.
    // Without such a slot the player gets -1. The race still has as many cars as the grid has
    // entries, four, so only the first three computer cars fit and 1104 is left out.
    const Case cases[] = {
        {"player at key 1", {{1, 0, 50}, {2, 1102, 50}, {3, 1103, 50}, {4, 1104, 50}}, {0, 1, 2, 3},
         {kPlayerCar, 1102, 1103, 1104}},
        {"player at key 3", {{1, 1101, 50}, {2, 1102, 50}, {3, 0, 50}, {4, 1104, 50}}, {2, 0, 1, 3},
         {kPlayerCar, 1101, 1102, 1104}},
        {"no player slot", {{1, 1101, 50}, {2, 1102, 50}, {3, 1103, 50}, {4, 1104, 50}}, {-1, 0, 1, 2},
         {kPlayerCar, 1101, 1102, 1103}},
    };
    for (const Case& c : cases) {
        Grid(::Game::Grid(c.grid));
        Mission();
        const RaceData& race = Race();
        EXPECT_EQ(race.numOfPlayer, 4) << c.name;
        EXPECT_EQ(race.startPosition, c.startPosition) << c.name;
        EXPECT_EQ(CarNumbers(race), c.cars) << c.name;
        EXPECT_TRUE(Transitioned()) << c.name;
        // Clears this case's transition, so the next case has to make its own.
        TransitionManager::RecordSceneChange("MainMenu");
    }
}

TEST_F(MissionTest, AComputerCarRacesAtItsShareOfItsHighestLevelWithItsNitroAndAName) {
    // The player's slot has percentage 0, yet the player is expected at level 7 below: the
    // percentage applies to computer cars only.
    Grid(::Game::Grid({{1, 1101, 50}, {2, 0, 0}, {3, 1102, 100}}));
    Mission();
    const RaceData& race = Race();
    ASSERT_EQ(race.raceCarData.size(), 3u);
    const RaceCarData& first = *race.raceCarData[1];
    EXPECT_EQ(first.carLv, 17) << "35 x 50 %";
    EXPECT_EQ(first.startNitroRate, 2);
    EXPECT_EQ(first.aiNitroPercent, 60);
    EXPECT_EQ(race.raceCarData[2]->carLv, 20);
    const std::vector<std::string> names = Names(race);
    EXPECT_EQ(names[0], "Runner");
    // Which names are drawn is left open; the test asks only that the two differ and come from the
    // first ten.
    EXPECT_NE(names[1], names[2]);
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(names[i].starts_with("Driver") && names[i] != "Driver11") << names[i];
    const RaceCarData& player = *race.raceCarData[0];
    EXPECT_EQ(player.carLv, kPlayerCarLevel) << "a mission's player races at the car's level";
    EXPECT_EQ(player.driverNo, kDriver);
    EXPECT_EQ(race.missionParams, (std::vector<int32_t>{3, 60000}));
    EXPECT_EQ(race.raceNo, kRaceNo);
    EXPECT_EQ(race.raceMode, RaceMode::Normal);
    EXPECT_EQ(race.raceModeNo, 7);
    EXPECT_EQ(race.wrongWay, 0);
    ExpectTrack301(race);
}

TEST_F(MissionTest, TheWorkedGridStartsThePlayerSecondBehindCar1205) {
    uint8_t bytes[] = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00,
                       0x00, 0x00, 0x2F, 0x01, 0xB5, 0x04, 0x00, 0x00, 0x8A, 0x01, 0x50, 0x00, 0x00, 0x00,
                       0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x2F, 0x01, 0x00, 0x00, 0x00, 0x00};
    Tovrel::Network::MemStream stream(bytes, sizeof(bytes));
    auto grids = game_each_race_position_table_info::New();
    // The grid arrives through the protocol's own reader here, so reading and set-up are tested
    // together. Going on after a failed read would only test an incomplete table, hence the
    // assertion.
    ASSERT_TRUE(grids->Deserialize(stream));
    StageManager::GetState()->m_racePosTable = grids;
    Mission();
    const RaceData& race = Race();
    // The player is listed first but starts from the second position, with the computer car in the
    // first.
    EXPECT_EQ(race.startPosition, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(CarNumbers(race), (std::vector<int32_t>{kPlayerCar, 1205}));
    EXPECT_EQ(race.raceCarData[1]->carLv, 16) << "20 x 80 %";
}

TEST_F(MissionTest, AReverseMissionSendsTheOthersTheWrongWayAndARentCarRacesAtItsLevel) {
    // Overwrites the race the constructor stored under the same number, changing only the mode
    // number from 7 to 5.
    StageManager::GetState()->m_raceTable->SetStageRaceTable(kRaceNo,
                                                             TrackRecord<game_stage_race_info>({{P::mode_no, 5}}));
    Grid(::Game::Grid({{1, 0, 0}, {2, 1102, 50}}));
    // With the car gone from the player's own, a mission takes the level from rentCarLevel. The
    // same removal stops a clan match attack, which has no such fallback.
    Store().playerCarDictionary.Remove(kPlayerCar);
    GarageDataManager::rentCarLevel = 9;
    Mission();
    const RaceData& race = Race();
    EXPECT_EQ(race.raceMode, RaceMode::Reverse);
    EXPECT_EQ(race.raceModeNo, 5);
    EXPECT_EQ(race.wrongWay, 1);
    EXPECT_EQ(race.carLv, 9);
    EXPECT_EQ(race.raceCarData[0]->carLv, 9);
    EXPECT_TRUE(Transitioned());
}

TEST_F(MissionTest, AMissingTableCarOrLevelOrAGapInTheConditionsStopsTheSetUpLogged) {
    struct Case {
        const char* name;
        std::function<void(MissionTest&)> arrange;
        const char* logged;
        // The two grid faults stop the set-up before it replaces the manager's record; the faults
        // in conditions, cars, levels and race are found only afterwards.
        bool replaced;
    };
    const Case cases[] = {
        {"no grid", [](MissionTest&) {}, "InitializeMission: the start grid of race 2 is missing", false},
        {"an empty grid", [](MissionTest& t) { t.Grid(::Game::Grid({})); },
         "InitializeMission: every entry of the start grid is missing", false},
        {"a gap in the conditions",
         [](MissionTest& t) {
             t.Grid(::Game::Grid({{1, 0, 0}}));
             // Two conditions with keys 1 and 3: reading by key finds nothing under 2, and the
             // set-up stops instead of skipping ahead to 3.
             t.Conditions({{1, 3}, {3, 5}});
         },
         "InitializeMission: race condition 2 is missing", true},
        {"a missing grid key",
         [](MissionTest& t) { t.Grid(::Game::Grid({{1, 1101, 50}, {3, 0, 0}, {4, 1102, 50}})); },
         "InitializeMission: position 2 of the start grid is missing", true},
        {"a car not in the table", [](MissionTest& t) { t.Grid(::Game::Grid({{1, 0, 0}, {2, 1999, 50}})); },
         "InitializeMission: car 1999 in the car table is missing", true},
        {"a level without statistics", [](MissionTest& t) { t.Grid(::Game::Grid({{1, 0, 0}, {2, 1102, 300}})); },
         "InitializeMission: level 60 of car 1102 is missing", true},
        {"no race",
         [](MissionTest& t) {
             t.Grid(::Game::Grid({{1, 0, 0}}));
             // This case has to stay last, because the loop below renews the grids and conditions
             // but not the race table. A case placed after it would find no race either.
             StageManager::GetState()->m_raceTable = game_stage_race_table_info::New();
         },
         "InitializeMission: the race of race 2 is missing", true},
    };
    for (const Case& c : cases) {
        Manager().raceData(nullptr);
        // Renewing the grid table gives the first case its missing grid and keeps any case from
        // seeing the one before it.
        StageManager::GetState()->m_racePosTable = game_each_race_position_table_info::New();
        // Closes the gap that the third case leaves, which would otherwise stop the later cases
        // with the wrong message.
        Conditions({{1, 3}});
        c.arrange(*this);
        Orvex::ConsoleCapture console;
        Mission();
        EXPECT_NE(console.GetText().find(c.logged), std::string::npos) << c.name << ": " << console.GetText();
        EXPECT_EQ(Manager().raceData() != nullptr, c.replaced) << c.name;
        EXPECT_FALSE(Transitioned()) << c.name;
    }
}

// Stands in for the clan mission manager behind its interface, handing out whatever the test puts
// into its two members.
class ClanMissionTables : public IClanMissionManager {
public:
    std::shared_ptr<game_race_position_table_info> mClanMissionPositionTableInfo() override { return grid; }
    std::shared_ptr<game_clan_mission_race_info> mRaceInfo() override { return race; }
    std::shared_ptr<game_race_position_table_info> grid;
    std::shared_ptr<game_clan_mission_race_info> race;
};

TEST_F(MissionTest, AClanMissionRacesItsClansTablesWithNamelessOpponentsAndThePlayerAtLevelOne) {
    ClanMissionTables tables;
    // Only the clan's own grid is supplied. The stage tables have none for race 2, so a set-up
    // that looked there would find nothing to start from.
    tables.grid = ::Game::Grid({{1, 1102, 50}, {2, 0, 0}});
    tables.race = TrackRecord<game_clan_mission_race_info>();
    auto conditions = game_race_condition_table_info::New();
    conditions->SetConditionTable(1, 4);
    // A clan mission carries its conditions inside the race record, while a stage mission finds
    // them in a separate table by race number.
    tables.race->SetConditionTable(conditions);
    Orvex::InstallModuleInterface<IClanMissionManager>(&tables);
    Manager().InitializeClanMission(kPlayerCar, 0, 0, 0, kNoItems, nullptr);
    const RaceData& race = Race();
    EXPECT_EQ(race.raceMode, RaceMode::ClanMission);
    EXPECT_EQ(race.startPosition, (std::vector<int32_t>{1, 0}));
    // The name texts are loaded by the fixture, so the empty name shows that this mode does not
    // draw one, not that there was none to draw.
    EXPECT_EQ(Names(race), (std::vector<std::string>{"Runner", ""}));
    EXPECT_EQ(race.raceCarData[0]->carLv, 1);
    EXPECT_EQ(race.carLv, kPlayerCarLevel);
    EXPECT_EQ(race.missionParams, std::vector<int32_t>{4});
    ExpectTrack301(race);
    EXPECT_TRUE(Transitioned());
    // The registry was given the address of a local object, so it has to be cleared before that
    // object goes out of scope.
    Orvex::InstallModuleInterface<IClanMissionManager>(nullptr);
}

// ---- ranked players ----

constexpr int64_t kPlayerNumber = (int64_t(3) << 32) | 0x80000001u;

template <typename Record>
std::shared_ptr<Record> Position(int64_t playerNumber, int32_t carNo, const char16_t* nickname) {
    // The 64-bit player number travels as two 32-bit halves. For kPlayerNumber these are 3 and
    // 0x80000001, which as a signed value is -2147483647. Whoever joins them must widen the low
    // half without its sign; otherwise the upper bits all become ones and the player's own record
    // is not recognised. The level and crew differ from the fixture's, so a test can tell where a
    // value came from.
    auto record = WithProps<Record>({{P::player_no_high, int32_t(playerNumber >> 32)},
                                     {P::player_no_low, int32_t(uint32_t(playerNumber))},
                                     {P::car_no, carNo},
                                     {P::car_lv, 10},
                                     {P::driver_no, 61},
                                     {P::mechanic_no, 62}});
    record->SetTextTable(P::nickname, nickname);
    return record;
}

// Four players with the player's own record second.
template <typename Record>
RaceManager::PositionTable<Record> FourPlayers() {
    RaceManager::PositionTable<Record> table;
    table.Set(1, Position<Record>(100, 1102, u"Ann"));
    // The own record sits at key 2 rather than first, so moving the player to the front of the
    // cars while keeping the grid position is visible as {1, 0, 2, 3}.
    table.Set(2, Position<Record>(kPlayerNumber, RaceSetupTest::kPlayerCar, u"Me"));
    table.Set(3, Position<Record>(101, 1103, u"Bo"));
    table.Set(4, Position<Record>(102, 1104, u"Cy"));
    return table;
}

class RankedRaceTest : public RaceSetupTest {
protected:
    RankedRaceTest() {
        // The set-up finds the player's own record by this number. It is a static member, so
        // setting it here also undoes the change made by the test without an own record.
        AuthConnector::playerID = kPlayerNumber;
        for (int32_t carNo : {1102, 1103, 1104})
            AddCar(carNo, CarOfLevels({20}, 20));
        auto leagueRace = game_league_race_info::New();
        // The league keeps its track in a record nested within the race, with unique number 88 to
        // show that this source was read.
        leagueRace->SetTrackInfo(TrackRecord<game_league_race_track_info>({{P::track_uniq_no, 88}}));
        LeagueManager::GetState()->m_leagueRaceInfo.Set(kRaceNo, leagueRace);
    }
    // The four players stay the same in each league test; only the ghost varies, and Ghost(0)
    // leaves it out.
    void League(std::shared_ptr<player_ghost_play_table_info> ghost) {
        Manager().InitializeLeague(kPlayerCar, kRaceNo, FourPlayers<player_league_position_car_info>(),
                                   player_league_race_rank_table_info(), std::move(ghost), 0, 0, 0, kNoItems,
                                   nullptr);
    }
};

TEST_F(RankedRaceTest, ALeagueKeepsTheTablesGridOrderAroundThePlayersOwnRecord) {
    League(Ghost(0));
    const RaceData& race = Race();
    EXPECT_EQ(race.numOfPlayer, 4);
    EXPECT_EQ(race.startPosition, (std::vector<int32_t>{1, 0, 2, 3}));
    EXPECT_EQ(CarNumbers(race), (std::vector<int32_t>{kPlayerCar, 1102, 1103, 1104}));
    // The player is called Me, as in the position record, and not Runner as in the other modes.
    EXPECT_EQ(Names(race), (std::vector<std::string>{"Me", "Ann", "Bo", "Cy"}));
    EXPECT_EQ(race.raceCarData[0]->driverNo, 61) << "the player's own record's crew";
    // Opponents race at level 1 although their records say 10; the player's real level is kept
    // only in the race record's carLv.
    EXPECT_EQ(race.raceCarData[1]->carLv, 1);
    EXPECT_EQ(race.carLv, kPlayerCarLevel);
    EXPECT_EQ(race.raceMode, RaceMode::League);
    EXPECT_EQ(race.raceNo, kRaceNo);
    EXPECT_EQ(race.trackUniqNo, 88);
    EXPECT_NE(race.leagueRaceRankTable, nullptr);
    ExpectTrack301(race);
    EXPECT_TRUE(Transitioned());
}

TEST_F(RankedRaceTest, AGhostTakesTheLastEntryAndItsOwnGridPosition) {
    League(Ghost(12, 2));
    const RaceData& race = Race();
    EXPECT_EQ(race.numOfPlayer, 5);
    // The ghost comes fifth in the list, but its start position is 0, the same as Ann's. Positions
    // are therefore distinct only among the table's four players. The ghost table's own value 2 is
    // kept in ghostPosition.
    EXPECT_EQ(race.startPosition, (std::vector<int32_t>{1, 0, 2, 3, 0}));
    EXPECT_EQ(CarNumbers(race).back(), 12);
    EXPECT_EQ(race.raceCarData.back()->userName, "Rival");
    EXPECT_EQ(race.ghostPosition, 2);
    EXPECT_EQ(race.ghostCarNo, 12);
}

TEST_F(RankedRaceTest, WithoutThePlayersOwnRecordTheSetUpStopsLogged) {
    // None of the four position records has number 999, so no entry can be taken as the player's.
    AuthConnector::playerID = 999;
    Orvex::ConsoleCapture console;
    League(Ghost(0));
    EXPECT_NE(console.GetText().find("InitializeLeague: the player's own entry in the start grid is missing"),
              std::string::npos)
        << console.GetText();
    EXPECT_FALSE(Transitioned());
}

TEST_F(RankedRaceTest, ACupRacesItsClassesLastCupAndAMissingClassKeepsTrackZero) {
    m_Scene->AddObject("Cups", {});
    CupManager* cups = OrvexEngine::GameObject::Find("Cups").AddComponent<CupManager>();
    auto cupClass = game_cup_class_info::New();
    // Cup 7 is added first and cup 4 second, each with its own track. Expecting 4 below shows that
    // the last one added counts and not the highest number.
    cupClass->SetCupTable(7, WithProps<game_cup_info>({{P::track_no, 302}, {P::direction, 1}, {P::lap, 2}}));
    cupClass->SetCupTable(4, TrackRecord<game_cup_info>());
    cups->State().m_CupClassInfo = game_cup_class_table_info::New();
    cups->State().m_CupClassInfo->SetClassTable(1, cupClass);
    Manager().InitializeCup(kPlayerCar, 1, FourPlayers<player_cup_position_car_info>(),
                            player_cup_class_rank_table_info(), Ghost(0), 0, 0, 0, kNoItems, nullptr);
    EXPECT_EQ(Race().cupNo, 4);
    EXPECT_EQ(Race().classNo, 1);
    EXPECT_EQ(Race().raceMode, RaceMode::Cup);
    EXPECT_NE(Race().cupRaceRankTable, nullptr);
    ExpectTrack301(Race());
    EXPECT_TRUE(Transitioned());
    // Class 2 is not in the table. Unlike a missing race in a mission, this does not stop the
    // set-up: the track and cup numbers stay 0 and the transition is still made. Race is called
    // anew for the checks, as this set-up prepares its own record.
    Manager().InitializeCup(kPlayerCar, 2, FourPlayers<player_cup_position_car_info>(),
                            player_cup_class_rank_table_info(), Ghost(0), 0, 0, 0, kNoItems, nullptr);
    EXPECT_EQ(Race().trackNo, 0);
    EXPECT_EQ(Race().cupNo, 0);
    EXPECT_TRUE(Transitioned()) << "a missing class is no failure";
}

// A server's cup class may name any track and laps: the set-up takes them as they come, and the race
// scene refuses a record no lap count can finish, going back to the main screen, where the player
// can go on; an unknown track number races the one track there is.
TEST_F(RankedRaceTest, ACupOfNegativeLapsIsRefusedByTheRaceScene) {
    m_Scene->AddObject("Cups", {});
    CupManager* cups = OrvexEngine::GameObject::Find("Cups").AddComponent<CupManager>();
    struct Case {
        int32_t laps;
        // The text FaultOfRace has to return; an empty one means the race is accepted.
        const char* fault;
    };
    // Both cases use track 9999, so the second shows that an unknown track alone is no fault and
    // that the refusal of the first is due to its laps.
    const Case cases[] = {{-1, "a race of -1 laps"}, {2, ""}};
    for (const Case& c : cases) {
        auto cupClass = game_cup_class_info::New();
        cupClass->SetCupTable(4, WithProps<game_cup_info>({{P::track_no, 9999}, {P::direction, 1}, {P::lap, c.laps}}));
        cups->State().m_CupClassInfo = game_cup_class_table_info::New();
        cups->State().m_CupClassInfo->SetClassTable(1, cupClass);
        Manager().InitializeCup(kPlayerCar, 1, FourPlayers<player_cup_position_car_info>(),
                                player_cup_class_rank_table_info(), Ghost(0), 0, 0, 0, kNoItems, nullptr);
        // The set-up neither corrects nor rejects the number; judging the record is left to
        // FaultOfRace.
        EXPECT_EQ(Race().trackNo, 9999);
        EXPECT_EQ(RaceSetupTables::FaultOfRace(Race()), c.fault) << c.laps;
    }
}

TEST_F(RankedRaceTest, AnExpertCupIsACupRaceWithTheExpertRankTable) {
    m_Scene->AddObject("ExpertCups", {});
    ExpertCupManager* cups = OrvexEngine::GameObject::Find("ExpertCups").AddComponent<ExpertCupManager>();
    auto cupClass = game_expert_cup_class_info::New();
    cupClass->SetExpertCupTable(3, TrackRecord<game_expert_cup_info>());
    cups->State().m_CupClassInfo = game_expert_cup_class_table_info::New();
    // Class 5 holds cup 3, two different numbers, so taking the class for the cup would show in
    // cupNo.
    cups->State().m_CupClassInfo->SetExpertClassTable(5, cupClass);
    Manager().InitializeExpertCup(kPlayerCar, 5, FourPlayers<player_expert_cup_position_car_info>(),
                                  player_expert_cup_class_rank_table_info(), Ghost(0), 0, 0, 0, kNoItems, nullptr);
    EXPECT_EQ(Race().raceMode, RaceMode::Cup);
    EXPECT_EQ(Race().cupNo, 3);
    EXPECT_NE(Race().expertCupRaceRankTable, nullptr);
    // The mode is Cup for both kinds of cup, so only the rank table that is set tells them apart;
    // the ordinary one has to stay null.
    EXPECT_EQ(Race().cupRaceRankTable, nullptr);
    ExpectTrack301(Race());
}

} // namespace
} // namespace Game
