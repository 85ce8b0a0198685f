// Tools/GameServer/StageAnswers.cpp
#include "Tools/GameServer/StageAnswers.h"
#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/CarModels.h"

#include "Tools/GameServer/PeerArithmetic.h"
#include "Tools/GameServer/PeerBody.h"

#include <algorithm>
#include <ctime>

namespace Orvex {
namespace {

using namespace AnswerKeys;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;
using StageKind = StageAnswers::Kind;
using Properties = StageAnswers::Properties;

// Plays the server's side of stage and special mission races: it decodes each request, compares it
// with the player state held here, changes that state and writes the answer. The table
// kStageShapes drives both ends, giving the header keys a request is matched against and a string
// of letters that Build turns into tables one by one. AnswerBody runs Check, Apply and Build in
// that order under one mutex, so Build reports balances, fuel and keys as they stand after the
// change. A start leaves m_Started behind with a server key, and the finish must match it before
// it is used up.
constexpr int16_t kDifficultyNo = 201;
constexpr int16_t kModeNo = 211;
// The game modes whose race items a stage and a special mission race take.
constexpr int32_t kStageGameMode = 490;
constexpr int32_t kSpecialMissionGameMode = 493;
constexpr int16_t kStageNo = 601;
constexpr int16_t kStageType = 603;
constexpr int16_t kCurrentStage = 605;
constexpr int32_t kClientVersion = 80;
constexpr int16_t kStageGachaPoint = 609;
constexpr int16_t kCompleteCount = 358;
constexpr int16_t kAchieveNo = 504;
constexpr int16_t kRaceTrackNo = 308;
constexpr int16_t kRecommendGrade = 612;
constexpr int16_t kRecommendLevel = 613;
constexpr int16_t kConditionKey = 1;
constexpr int32_t kConditionValue = 1;
constexpr int16_t kMissionCloseTime = 359;
constexpr int16_t kMissionItemCount = 390;
constexpr int16_t kMissionServerTime = 622;
constexpr int16_t kMissionTodayCount = 742;
constexpr int16_t kMissionBonusMax = 744;
constexpr int16_t kMissionBonusItemNo = 694;
constexpr int16_t kMissionBonusItemCount = 695;
constexpr int16_t kMissionCouponItem = 320;
constexpr int16_t kTutorialA = 101;
constexpr int16_t kTutorialB = 102;
// The trophy and gacha_point (coupon) balances among the money record's.
constexpr size_t kTrophyBalance = 0;
constexpr size_t kGachaPointBalance = 4;

// kGame requests end after the header, kPlayer requests add the money record, and kRaceStart
// requests add the race items and a rent number after the money.
enum class Layout { kGame, kPlayer, kRaceStart };

// One row per message. DecodeRequest reads the layout, AnswerBody the keys and Build the fields,
// so a new message needs its row here and a case in Build for any new letter.
struct StageShape {
    uint32_t id;
    StageKind kind;
    Layout layout;
    // The header keys in the order the client sets them; the second without car_gasoline.
    Keys keys;
    // Filled only for the two race starts, where a rented car sends no gasoline. CheckStart then
    // ties the missing key to the rent number.
    Keys otherKeys;
    // What follows the answer's result and header: Money, Cars, Items echoed, the stage in progress
    // (Under way), world Rank tables, a limited Item offer, a missioN, its Progress, the Driven
    // car's level statistics, and T for any record of one empty table; the Stage tables: the player's Stage table, the rAce table, the
// race Konditions, the reWard table; the special missions: the List of missions and their
// progress (the Vow of each); the track pOol.
    const char* fields;
};

// The order of the letters is the order of the tables in the answer, so moving one shifts all that
// follow it. Q writes the start grids, G echoes the race items, and T has no case of its own in
// Build but falls to the default, a zero count.
const StageShape kStageShapes[] = {
    {0x0A7811F1u, StageKind::kTrackPool, Layout::kGame, {kCompressing}, {}, "O"},
    {0x0287DB61u, StageKind::kStageRaceTable, Layout::kGame, {kStageNo, kCompressing}, {}, "AQK"},
    {0x027CD051u, StageKind::kStageRewardTable, Layout::kGame, {kCompressing}, {}, "W"},
    {0x0243A681u, StageKind::kStageNewOpen, Layout::kPlayer, {kStageNo, kStageType, kCompressing}, {}, "SU"},
    {0x027B2221u, StageKind::kStageRaceStart, Layout::kRaceStart,
     {kCarGasoline, kStageNo, kRaceNo, kModeNo, kCarNo, kCarLevel, kAutoPlay, kCompressing},
     {kStageNo, kRaceNo, kModeNo, kCarNo, kCarLevel, kAutoPlay, kCompressing}, "MCDG"},
    {0x0EABA431u, StageKind::kStageRaceFinish, Layout::kPlayer,
     {kControllerType, kStageNo, kRaceNo, kModeNo, kCarNo, kCarLevel, kRaceLap, kRaceTime, kRacePosition, kServerKey,
      kClientVer, kCompressing},
     {}, "TMCTTSURRI"},
    {0x068DDAA1u, StageKind::kStageRaceWorldRank, Layout::kPlayer, {kStageNo, kRaceNo, kCompressing}, {}, "RR"},
    {0x08085C41u, StageKind::kStageRaceReset, Layout::kPlayer, {kStageNo, kRaceNo, kCompressing}, {}, "TU"},
    {0x0E6D7871u, StageKind::kMissionTable, Layout::kPlayer, {kCompressing}, {}, "LV"},
    {0x05461201u, StageKind::kMission, Layout::kPlayer, {kMissionNo, kCompressing}, {}, "NP"},
    {0x03576341u, StageKind::kMissionRaceStart, Layout::kRaceStart,
     {kCarGasoline, kMissionNo, kRaceNo, kModeNo, kDifficultyNo, kCarNo, kCarLevel, kCompressing},
     {kMissionNo, kRaceNo, kModeNo, kDifficultyNo, kCarNo, kCarLevel, kCompressing}, "MCDG"},
    {0x0C6FB7C1u, StageKind::kMissionRaceFinish, Layout::kPlayer,
     {kControllerType, kMissionNo, kRaceNo, kDifficultyNo, kCarNo, kCarLevel, kRaceLap, kRaceTime, kRacePosition,
      kServerKey, kCompressing},
     {}, "TMCTPRRI"},
    {0x041F1E91u, StageKind::kMissionRaceWorldRank, Layout::kPlayer, {kMissionNo, kCompressing}, {}, "RR"},
};

// The lookup by id returns null for a message of another family, while the one by kind returns a
// reference and so needs a row for each kind it is given.
const StageShape* StageShapeOf(uint32_t id) { return ShapeWithId(kStageShapes, id); }
const StageShape& StageShapeOf(StageKind kind) { return ShapeOfKind(kStageShapes, kind); }

bool IsStart(StageKind kind) { return kind == StageKind::kStageRaceStart || kind == StageKind::kMissionRaceStart; }
bool IsFinish(StageKind kind) { return kind == StageKind::kStageRaceFinish || kind == StageKind::kMissionRaceFinish; }
// A car eliminated or out of time reports no time: its race ends, completing nothing.
bool Unfinished(const Properties& header) { return ValueOf(header, kRaceTime) == 0; }
// True only for the start and finish of a mission race. The mission list, single mission and
// mission ranking requests give false, so use this only where the kind is known to be a start or a
// finish.
bool IsMission(StageKind kind) { return kind == StageKind::kMissionRaceStart || kind == StageKind::kMissionRaceFinish; }

// A race of a stage or a special mission: mode 1 on the builder's track, one lap, on-road in the
// sun, for the grade of the player's first cars (from 1) at their first level.
Properties RaceProperties(int16_t race) {
    // Only the race number differs from race to race; the other values are the same for every
    // stage and mission.
    return {{kRaceNo, race},
            {kModeNo, 1},
            {kRaceTrackNo, StageAnswers::kRaceTrack},
            {kLap, 1},
            {StageAnswers::kRoad, 1},
            {StageAnswers::kWeather, 1},
            {kRecommendGrade, 1},
            {kRecommendLevel, 1}};
}

// A race's start grid: the player on pole (car_no 0), then three computer cars. The grid grows
// stronger race by race from the first stage's first, its rung 0: the cars' level (car_lv_pct 394
// of their top level, which a new player's car outruns at first) and their nitro (car_nitro_pct
// 425); from the second stage on they fire their start nitro (car_startnitro_rate 426) and race
// a car of each seeded model, where the first stage's are all the starter model.
void PutStartGrid(BodyWriter& writer, int32_t rung) {
    // Both grids must have the same length, because the loop runs to the size of kGrid whichever
    // one is chosen. The leading 0 marks the player's place.
    constexpr int16_t kStarterGrid[] = {0, 1011, 1011, 1011};
    constexpr int16_t kGrid[] = {0, 1011, 2011, 2021};
    const bool firstStage = rung < StageAnswers::kRacesPerStage;
    const int16_t* cars = firstStage ? kStarterGrid : kGrid;
    // Starts at 3 per cent and climbs 2 a rung: rung 10 gives 23, rung 48 gives 99, and rung 49
    // would give 101 and is cut to 100. That is why GridRung stops at 49.
    const int32_t levelPct = std::min(100, 3 + 2 * rung);
    // Rises faster than the level, from 0 at rung 0 to its full 100 at rung 20.
    const int32_t nitroPct = std::min(100, 5 * rung);
    writer.Put(static_cast<uint32_t>(std::size(kGrid)));
    for (size_t at = 0; at < std::size(kGrid); ++at) {
        writer.Put(static_cast<int16_t>(at + 1));
        if (cars[at] == 0)
            PutProperties(writer, {{kCarNo, 0}});
        else
            PutProperties(writer,
                          {{kCarNo, cars[at]}, {394, levelPct}, {426, firstStage ? 0 : 1}, {425, nitroPct}});
    }
}

// The rung of a stage's race, or of a special mission's race at its difficulty as of that stage;
// the tutorial's stages are a new player's first. The numbers are the client's; from its strongest
// rung on, the grid is at its top level.
int32_t GridRung(int32_t stage, int16_t race) {
    constexpr int32_t kStrongest = 49;
    // Without this the tutorial numbers 101 and 102 would be clamped to the strongest stage and
    // give a new player the hardest grid.
    if (stage == kTutorialA || stage == kTutorialB)
        stage = 1;
    // Clamping before the multiplication keeps a huge stage number from overflowing the rung, and
    // lifts zero or a negative one to the first stage.
    stage = std::clamp(stage, 1, kStrongest);
    const int32_t place = std::clamp<int32_t>(race, 1, StageAnswers::kRacesPerStage);
    // Counts races across stages from 0: stage 1 race 1 is rung 0, and stage 2 race 1 is rung
    // kRacesPerStage, the first at which PutStartGrid leaves the starter grid.
    const int32_t rung = (stage - 1) * StageAnswers::kRacesPerStage + place - 1;
    return std::min(rung, kStrongest);
}

// Reads the parts in the order they lie in the body and stores them in the request, which is
// recorded even if a later part fails. Key order is not looked at here; AnswerBody compares it
// afterwards.
bool DecodeRequest(const Bytes& body, const StageShape& shape, StageAnswers::Request& request) {
    BodyReader reader(body);
    if (!ReadProperties(reader, request.header))
        return false;
    if (shape.layout != Layout::kGame && !ReadProperties(reader, request.money))
        return false;
    if (shape.layout == Layout::kRaceStart) {
        if (!ReadInt16List(reader, request.gameItems) || !reader.Read(request.rentPlayerNo))
            return false;
    }
    // A body with bytes left over is refused like one that is too short.
    return reader.AtEnd();
}

} // namespace

void StageAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Balances are paired with kMoneyKeys by index in Check and Build, so the list is brought to
    // that length: a short one is filled with zeros and a long one is cut.
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

std::vector<int32_t> StageAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

void StageAnswers::UseRaceItemsOf(ItemAnswers* shop) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RaceItems.UseShop(shop);
}

int32_t StageAnswers::RaceItemMode(const Request& request) {
    return IsMission(request.kind) ? kSpecialMissionGameMode : kStageGameMode;
}

void StageAnswers::SetCar(int16_t carNo, int32_t level, int32_t gasoline) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Adds the car if it is not held yet. Only level and gasoline are set here, whereas SetCars
    // replaces the whole collection.
    Properties& car = m_Cars[carNo];
    SetPropertyOf(car, kCarLevel, level);
    SetPropertyOf(car, kCarGasoline, gasoline);
}

void StageAnswers::SetCars(std::map<int16_t, Properties> cars) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cars = std::move(cars);
}

std::map<int16_t, StageAnswers::Properties> StageAnswers::GetCars() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Cars;
}

// The key is the car number divided by 1000. Cars whose grade is not in the map use the amount
// from SetFuelPerRace.
void StageAnswers::SetFuelByGrade(std::map<int32_t, int32_t> fuel) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FuelByGrade = std::move(fuel);
}

void StageAnswers::SetFuelPerRace(int32_t fuel) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FuelPerRace = fuel;
}

void StageAnswers::SetCurrentStage(int32_t stageNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Changes the number only. The finished races stay, unlike when the client opens a stage,
    // which clears them in Apply.
    m_CurrentStage = stageNo;
}

// The lowest time CheckFinish accepts from a car that finished. A time of 0 is exempt, since it
// reports a race not finished.
void StageAnswers::SetLeastRaceTime(int32_t milliseconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LeastRaceTime = milliseconds;
}

void StageAnswers::SetStages(std::map<int16_t, StageRow> stages) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stages = std::move(stages);
}

void StageAnswers::SetSpecialMissions(std::map<int16_t, SpecialMission> missions) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Missions = std::move(missions);
}

void StageAnswers::SetMissionProgress(int16_t missionNo, MissionProgress progress) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MissionProgress[missionNo] = std::move(progress);
}

StageAnswers::MissionProgress StageAnswers::GetMissionProgress(int16_t missionNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto held = m_MissionProgress.find(missionNo);
    // A mission without a record reads as fresh progress, and the lookup does not create an entry.
    return held != m_MissionProgress.end() ? held->second : MissionProgress{};
}

void StageAnswers::SetTrackPool(std::map<int32_t, Properties> rows) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TrackPool = std::move(rows);
}

// A mission's properties, then its races, their start grids and their conditions.
void StageAnswers::PutMission(BodyWriter& writer, int16_t missionNo) const {
    const auto held = m_Missions.find(missionNo);
    if (held == m_Missions.end()) {
        // The four zero counts stand for the properties, races, grids and conditions, so a mission
        // not held takes up the same tables as one that is.
        writer.Put(uint32_t{0}).Put(uint32_t{0}).Put(uint32_t{0}).Put(uint32_t{0});
        return;
    }
    const SpecialMission& mission = held->second;
    // Read once and used for both times below, so the close time lies exactly closeInSeconds after
    // the server time unless the sum saturates.
    const auto now = static_cast<int32_t>(std::time(nullptr));
    PutProperties(writer, {{kMissionNo, missionNo},
                           {kMissionCloseTime, SaturatingAdd(now, mission.closeInSeconds)},
                           {kDifficultyNo, mission.difficulty},
                           {kMissionBonusMax, mission.bonusMax},
                           {kMissionItemCount, mission.itemCount},
                           {kMissionServerTime, now}});
    writer.Put(static_cast<uint32_t>(mission.races));
    for (int16_t race = 1; race <= mission.races; ++race)
        PutProperties(writer.Put(race), RaceProperties(race));
    writer.Put(static_cast<uint32_t>(mission.races));
    // The mission's difficulty takes the place of a stage number: difficulty 1 starts at rung 0
    // with the starter grid, and difficulty 2 opens where the second stage does.
    for (int16_t race = 1; race <= mission.races; ++race)
        PutStartGrid(writer.Put(race), GridRung(mission.difficulty, race));
    writer.Put(static_cast<uint32_t>(mission.races));
    for (int16_t race = 1; race <= mission.races; ++race)
        PutProperties(writer.Put(race), {{kConditionKey, kConditionValue}});
}

void StageAnswers::PutMissionProgress(BodyWriter& writer, int16_t missionNo) const {
    const auto held = m_MissionProgress.find(missionNo);
    // Missing progress is sent as a zero count for today and no races, still under the mission's
    // number.
    const MissionProgress progress = held != m_MissionProgress.end() ? held->second : MissionProgress{};
    PutProperties(writer, {{kMissionNo, missionNo}, {kMissionTodayCount, progress.todayCount}});
    writer.Put(static_cast<uint32_t>(progress.raceComplete.size()));
    for (const auto& [race, complete] : progress.raceComplete)
        PutProperties(writer.Put(race), {{kRaceComplete, complete}});
}

// The race counted; the series' last earns the day's trophy, at most bonus_max_count a day, and
// pays the mission's bonus in coupons.
void StageAnswers::ApplyMissionFinish(const Properties& header) {
    const auto missionNo = static_cast<int16_t>(ValueOf(header, kMissionNo));
    const auto raceNo = static_cast<int16_t>(ValueOf(header, kRaceNo));
    const auto mission = m_Missions.find(missionNo);
    // Leaves before the progress record is touched, so finishing a mission that is not held
    // creates no entry.
    if (mission == m_Missions.end())
        return;
    MissionProgress& progress = m_MissionProgress[missionNo];
    // Counts up on each finish, unlike a stage's races, which are merely marked 1. It comes before
    // the bonus check, so races are still counted once the day's bonuses are used up.
    progress.raceComplete[raceNo] += 1;
    // The last race is known by its number, race 3 in a mission of three. With bonusMax 2, the
    // third such finish of the day counts the race but pays nothing.
    if (raceNo != mission->second.races || progress.todayCount >= mission->second.bonusMax)
        return;
    progress.todayCount += 1;
    // Kept apart from the balance because Build names the item and amount in the finish answer's
    // header. Apply zeroes it before each finish.
    m_MissionBonus = {kMissionCouponItem, mission->second.itemCount};
    m_Balances[kGachaPointBalance] += mission->second.itemCount;
}

void StageAnswers::SetStageReward(int16_t stageNo, int16_t carNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_StageRewards[stageNo] = carNo;
}

void StageAnswers::SetPlayerStage(int16_t stageNo, PlayerStage record) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PlayerStages[stageNo] = record;
}

void StageAnswers::SetFinishedRaces(std::vector<int16_t> races) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CompleteRaces.clear();
    // Marks the races as finished without touching the ranks held in m_Finish; SetProgress sets
    // both.
    for (int16_t race : races)
        m_CompleteRaces[race] = 1;
}

// Replaces the whole progress at once, so that no answer mixes old and new parts. It is the
// counterpart of GetProgress.
void StageAnswers::SetProgress(StageProgress progress) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CurrentStage = progress.currentStage;
    m_CompleteRaces.clear();
    std::map<int32_t, int32_t> ranks;
    for (const auto& [race, rank] : progress.finishedRaces) {
        m_CompleteRaces[race] = 1;
        // A rank of 0 means none is held: the race still counts as finished, but no rank is passed
        // on for it.
        if (rank != 0)
            ranks[race] = rank;
    }
    m_Finish.SetRaceRanks(std::move(ranks));
    m_PlayerStages = std::move(progress.stages);
    // Restoring the open race together with the next key lets a race begun before the restore
    // still be finished, and keeps later starts from reusing its key.
    m_Started = progress.started;
    m_NextServerKey = progress.nextServerKey;
}

StageProgress StageAnswers::GetProgress() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The values are given by position, so they must follow the member order of StageProgress. The
    // empty braces are the finished races, filled in below.
    StageProgress progress{m_CurrentStage, {}, m_PlayerStages, m_Started, m_NextServerKey};
    for (const auto& [race, complete] : m_CompleteRaces)
        progress.finishedRaces[static_cast<int16_t>(race)] = m_Finish.RaceRank(race);
    return progress;
}

// Takes the lock itself, as PutPlayerStages does, so neither may be called from Build, which runs
// with the lock already held.
void StageAnswers::PutStageTable(BodyWriter& writer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    writer.Put(static_cast<uint32_t>(m_Stages.size()));
    for (const auto& [stageNo, row] : m_Stages)
        PutProperties(writer.Put(stageNo), {{kStageType, row.type}, {kStageGachaPoint, row.gachaPoint}});
}

void StageAnswers::PutPlayerStages(BodyWriter& writer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    PutPlayerStageTable(writer);
    // A peer without the mission road's stages sends the current stage's table empty, as before.
    PutCurrentTable(writer, !m_Stages.empty());
}

// Takes no lock, so that both PutPlayerStages and Build can use it while they hold m_Mutex.
void StageAnswers::PutPlayerStageTable(BodyWriter& writer) const {
    writer.Put(static_cast<uint32_t>(m_PlayerStages.size()));
    for (const auto& [stageNo, record] : m_PlayerStages)
        PutProperties(writer.Put(stageNo), {{kCompleteCount, record.completeCount}, {kAchieveNo, record.achieveNo}});
}

// The current stage, then its finished races and, while a race is left, the next one unfinished.
void StageAnswers::PutCurrentTable(BodyWriter& writer, bool answered) const {
    Properties stage;
    if (answered)
        stage.push_back({kCurrentStage, m_CurrentStage});
    PutProperties(writer, stage);
    // A copy, because the unfinished race added below is only for the answer and must not count as
    // finished in the player's state.
    std::map<int32_t, int32_t> races = m_CompleteRaces;
    // With races 1 and 2 finished, race 3 is added with 0. Once all of a stage's races are
    // finished nothing is added, and emplace leaves a race that is already in the map as it is.
    if (!m_Stages.empty() && static_cast<int32_t>(races.size()) < kRacesPerStage)
        races.emplace(static_cast<int32_t>(races.size()) + 1, 0);
    // The count and the loop both depend on answered, so an unanswered table is just a zero count
    // after the empty stage properties.
    writer.Put(static_cast<uint32_t>(answered ? races.size() : 0));
    for (auto race = races.begin(); answered && race != races.end(); ++race)
        PutProperties(writer.Put(static_cast<int16_t>(race->first)),
                      {{kRaceComplete, race->second}, {kAchieveNo, m_Finish.RaceRank(race->first)}});
}

// A held stage the player has a record of, the first of its kind, or the next after a cleared one.
bool StageAnswers::MayEnter(int32_t stageNo) const {
    const auto stage = m_Stages.find(static_cast<int16_t>(stageNo));
    if (stage == m_Stages.end())
        return false;
    // A record is enough to enter again, even one with no clear. Stages 1 and 101 begin the two
    // sequences and have no earlier stage to ask for.
    if (m_PlayerStages.count(static_cast<int16_t>(stageNo)) > 0 || stageNo == 1 || stageNo == kTutorialA)
        return true;
    // Stage 102 needs 101 cleared, and stage 5 needs stage 4.
    return IsCleared(stageNo == kTutorialB ? kTutorialA : stageNo - 1);
}

// Stays in force for every later finish, as no method here turns it off. The open race is kept,
// because a refused finish does not reach Apply.
void StageAnswers::RefuseFinishes() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RefuseFinishes = true;
}

// The body is sent only for a request that passes Check, and in place of what Build would write.
// Apply has run by then, so balances, fuel and progress change all the same.
void StageAnswers::SetAnswer(StageKind kind, std::vector<uint8_t> body) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers[kind] = std::move(body);
}

uint32_t StageAnswers::RequestId(StageKind kind) { return StageShapeOf(kind).id; }

std::optional<std::vector<uint8_t>> StageAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const StageShape* shape = StageShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    request.kind = shape->kind;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Starts as a refusal, so a failed decode or key comparison needs only to set its fault; Check
    // alone can turn it into a success.
    int16_t result = kMismatch;
    if (!DecodeRequest(body, *shape, request))
        request.fault = "undecodable body";
    else if (const Keys keys = KeysOf(request.header); keys != shape->keys && keys != shape->otherKeys)
        request.fault = "header out of order";
    else if (shape->layout != Layout::kGame && KeysOf(request.money) != kMoneyKeys)
        request.fault = "money record out of order";
    else
        result = Check(request);
    // Fills in a reason only where Check gave none, so the more exact texts from CheckStart and
    // CheckFinish are kept.
    if (result == kMismatch && request.fault.empty())
        request.fault = "the client's word differs from the player held";
    else if (result == kStageLocked)
        request.fault = "the stage is beyond the player's progress";
    request.answered = result;
    // Recorded before the state changes and whatever the result, so refused requests are in the
    // list too, with their code and fault.
    m_Requests.push_back(request);
    if (result == kSuccess) {
        // Must come before Build, which reads the new server key, the balances after payment and
        // the rank just earned from the members Apply sets.
        Apply(request);
        const auto handed = m_Answers.find(request.kind);
        if (handed != m_Answers.end())
            return handed->second;
    }
    return Build(request, result);
}

int16_t StageAnswers::Check(Request& request) const {
    const StageShape& shape = StageShapeOf(request.kind);
    if (shape.layout != Layout::kGame) {
        // AnswerBody has already matched the money keys against kMoneyKeys, so both lists have the
        // same length and order and can be compared by index. A single differing balance refuses
        // the request.
        for (size_t i = 0; i < kMoneyKeys.size(); ++i) {
            if (request.money[i].second != m_Balances[i])
                return kMismatch;
        }
    }
    // With no stages set, any stage may be opened. Otherwise the refusal has its own code, so that
    // it can be told from a mismatch.
    if (request.kind == StageKind::kStageNewOpen && !m_Stages.empty() && !MayEnter(ValueOf(request.header, kStageNo)))
        return kStageLocked;
    if (request.kind == StageKind::kStageRaceReset &&
        !StageFinishAnswers::MayReset(m_CompleteRaces, ValueOf(request.header, kRaceNo)))
        return kMismatch;
    if (IsStart(request.kind))
        return CheckStart(request);
    if (IsFinish(request.kind))
        return CheckFinish(request);
    return kSuccess;
}

// A record alone is not a clear: its complete count must be above zero.
bool StageAnswers::IsCleared(int32_t stageNo) const {
    const auto record = m_PlayerStages.find(static_cast<int16_t>(stageNo));
    return record != m_PlayerStages.end() && record->second.completeCount > 0;
}

int16_t StageAnswers::CheckStart(Request& request) const {
    const bool own = request.rentPlayerNo == 0;
    // An own car must state its gasoline and a rented one must not, so the header form and the
    // rent number have to agree. A negative rent number is refused either way.
    if (own != HasProperty(request.header, kCarGasoline) || request.rentPlayerNo < 0)
        return kMismatch;
    // Stage races run only on the current stage, so another stage has to be opened first. Missions
    // are not bound to it.
    if (!IsMission(request.kind) && ValueOf(request.header, kStageNo) != m_CurrentStage)
        return kMismatch;
    // Auto play is allowed only on a stage cleared before; mission starts carry no such key and
    // skip this.
    if (!IsMission(request.kind) && ValueOf(request.header, kAutoPlay) == 1 && !IsCleared(m_CurrentStage)) {
        request.fault = "an auto race of a stage not cleared";
        return kMismatch;
    }
    // Zero lets the entry pass; any other value is itself the code to answer with.
    if (const int16_t refused = m_Entry.Check(request.header, request.rentPlayerNo)) {
        request.fault = refused == RaceEntryRules::kNoBattery ? "no battery for the auto race" : "no such car to rent";
        return refused;
    }
    // A negative cost means the items cannot be had. Nothing is taken yet: Apply charges for them
    // once the whole start has passed.
    if (m_RaceItems.Cost(RaceItemMode(request), request.gameItems, m_Balances[kCoinBalance]) < 0) {
        request.fault = "race items the shop does not give";
        return kMismatch;
    }
    // A rented car is not looked for among the player's cars and uses none of their fuel, so the
    // checks below do not apply to it.
    if (!own)
        return kSuccess;
    const auto carNo = static_cast<int16_t>(ValueOf(request.header, kCarNo));
    const auto car = m_Cars.find(carNo);
    if (car == m_Cars.end() || ValueOf(car->second, kCarLevel) != ValueOf(request.header, kCarLevel) ||
        ValueOf(car->second, kCarGasoline) != ValueOf(request.header, kCarGasoline))
        return kMismatch;
    // Having exactly the fuel needed is enough. Missions use none, which matches Apply, where only
    // stage races in an own car are charged.
    if (!IsMission(request.kind) && ValueOf(car->second, kCarGasoline) < FuelOf(carNo)) {
        request.fault = "no fuel for the race";
        return kNoFuel;
    }
    return kSuccess;
}

int16_t StageAnswers::CheckFinish(Request& request) const {
    const Properties& header = request.header;
    if (m_RefuseFinishes) {
        request.fault = "finishes are refused";
        return kMismatch;
    }
    // The finish must name the race that was started: same type, key, stage or mission, race and
    // car. Apply clears m_Started, so sending the same finish twice fails here the second time.
    if (!m_Started || m_Started->mission != IsMission(request.kind) ||
        ValueOf(header, kServerKey) != m_Started->serverKey ||
        ValueOf(header, IsMission(request.kind) ? kMissionNo : kStageNo) != m_Started->place ||
        ValueOf(header, kRaceNo) != m_Started->raceNo || ValueOf(header, kCarNo) != m_Started->carNo)
        return kMismatch;
    // A time below the least the race allows, or the saturated one of a clock that ran wrong.
    const int32_t time = ValueOf(header, kRaceTime);
    // With a least time of 1000, a time of 999 is refused, 1000 passes, and 0 passes as an
    // unfinished race. Positions count from 1.
    if ((time < m_LeastRaceTime && !Unfinished(header)) || time == INT32_MAX || ValueOf(header, kRaceLap) < 0 ||
        ValueOf(header, kRacePosition) < 1)
        return kMismatch;
    // Only the stage finish carries the client version among its keys, so a mission finish is not
    // asked for it.
    if (!IsMission(request.kind) && ValueOf(header, kClientVer) != kClientVersion)
        return kMismatch;
    return kSuccess;
}

void StageAnswers::Apply(const Request& request) {
    const Properties& header = request.header;
    if (request.kind == StageKind::kStageNewOpen) {
        m_CurrentStage = ValueOf(header, kStageNo);
        // Finished races belong to the current stage alone and carry no stage number, so they must
        // be dropped when another one opens.
        m_CompleteRaces.clear();
        m_Finish.OpenStage();
    }
    if (IsStart(request.kind)) {
        const int32_t carNo = ValueOf(header, kCarNo);
        // Battery and rents are charged at the start, so leaving a race unfinished does not give
        // them back.
        m_Entry.Spend(header, request.rentPlayerNo, static_cast<int32_t>(std::time(nullptr)));
        // The start's check passed them, so the shop gives the items.
        int32_t& coins = m_Balances[kCoinBalance];
        // The reference points into m_Balances, so the price comes off the balance that Build then
        // sends to the client.
        coins -= m_RaceItems.Take(RaceItemMode(request), request.gameItems, coins);
        if (request.rentPlayerNo == 0 && !IsMission(request.kind)) {
            Properties& car = m_Cars[static_cast<int16_t>(carNo)];
            // CheckStart made sure the car is held and has at least this much, so the gasoline
            // does not go below zero.
            SetPropertyOf(car, kCarGasoline, ValueOf(car, kCarGasoline) - FuelOf(static_cast<int16_t>(carNo)));
        }
        // Overwrites any race still open, whose finish will then no longer match. The key counter
        // moves on with each start, so two starts in a row get different keys.
        m_Started = StageProgress::Started{IsMission(request.kind), m_NextServerKey++,
                            ValueOf(header, IsMission(request.kind) ? kMissionNo : kStageNo),
                            ValueOf(header, kRaceNo), carNo};
    }
    if (IsFinish(request.kind)) {
        // A finish answers only what it paid itself: nothing unless the car finished.
        m_FinishRank = 0;
        // Cleared together with the rank before anything is paid; otherwise an unfinished race
        // would be answered with the reward of an earlier one.
        m_MissionBonus = {0, 0};
        const bool finished = !Unfinished(header);
        if (finished && !IsMission(request.kind))
            ApplyStageFinish(header);
        if (finished && IsMission(request.kind))
            ApplyMissionFinish(header);
        // Ends the race whether or not the car finished, so another finish needs a new start.
        m_Started.reset();
    }
    if (request.kind == StageKind::kStageRaceReset) {
        // The race's mark and its rank are kept in two places and must go together, because
        // PutCurrentTable sends them side by side. The stage's own record and the balances stay as
        // they are.
        m_CompleteRaces.erase(ValueOf(header, kRaceNo));
        m_Finish.Reset(ValueOf(header, kRaceNo));
    }
}

// The race finished with its rank; its stage's last race clears the stage, which pays its
// coupons and, for a first clear or a better rank, its trophies.
void StageAnswers::ApplyStageFinish(const Properties& header) {
    const int32_t raceNo = ValueOf(header, kRaceNo);
    m_CompleteRaces[raceNo] = 1;
    const int16_t stageNo = static_cast<int16_t>(m_CurrentStage);
    const auto row = m_Stages.find(stageNo);
    const auto held = m_PlayerStages.find(stageNo);
    // A stage without a record starts from an empty one, a local copy that is stored only if this
    // race clears the stage.
    PlayerStage record = held != m_PlayerStages.end() ? held->second : PlayerStage{};
    const StageFinishAnswers::Clear clear =
        m_Finish.Finish(raceNo, ValueOf(header, kRacePosition), kRacesPerStage,
                        row != m_Stages.end() ? row->second.gachaPoint : 0, {record.completeCount, record.achieveNo});
    // Set even when the stage is not cleared yet, since the answer reports the rank of each
    // finished race.
    m_FinishRank = clear.rank;
    // Before the last race is done only the race's mark and rank change; the stage record and the
    // balances are left alone.
    if (!clear.stageCleared)
        return;
    m_PlayerStages[stageNo] = record;
    m_Balances[kTrophyBalance] += clear.trophies;
    m_Balances[kGachaPointBalance] += clear.coupons;
}

void StageAnswers::SetClearTrophies(StageFinishAnswers::TrophyTable table) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Finish.SetTrophyTable(table);
}

// Writes the result, one property table as header, then a table for each letter of the shape.
// Every letter writes something even on a refusal, so the client can read any answer of a kind
// with the same layout.
std::vector<uint8_t> StageAnswers::Build(const Request& request, int16_t result) const {
    BodyWriter writer;
    writer.Put(result);
    Properties header;
    // Apply has just stored the race, so this is the new key, the one CheckFinish will ask for.
    if (result == kSuccess && IsStart(request.kind) && m_Started)
        header.push_back({kServerKey, m_Started->serverKey});
    // An unfinished race is still answered with success; this 0 is what tells the client that it
    // completed nothing.
    if (result == kSuccess && IsFinish(request.kind))
        header.push_back({kRaceComplete, Unfinished(request.header) ? 0 : 1});
    if (result == kSuccess && request.kind == StageKind::kStageRaceFinish)
        header.push_back({kAchieveNo, m_FinishRank});
    // The two bonus keys are left out entirely when nothing was paid, for example after a race
    // that is not the mission's last.
    if (result == kSuccess && request.kind == StageKind::kMissionRaceFinish && m_MissionBonus.first != 0) {
        header.push_back({kMissionBonusItemNo, m_MissionBonus.first});
        header.push_back({kMissionBonusItemCount, m_MissionBonus.second});
    }
    PutProperties(writer, header);
    const int16_t carNo = static_cast<int16_t>(ValueOf(request.header, kCarNo));
    for (const char* field = StageShapeOf(request.kind).fields; *field != '\0'; ++field) {
        switch (*field) {
        case 'M': {
            Properties money;
            // The result is part of the loop condition, so a refusal leaves the list empty and
            // sends no balances.
            for (size_t i = 0; result == kSuccess && i < kMoneyKeys.size(); ++i)
                money.push_back({kMoneyKeys[i], m_Balances[i]});
            PutProperties(writer, money);
            break;
        }
        case 'C': {
            // A table of at most one car, sent with the gasoline left after the start. A car that
            // is not held, as a rented one may be, gives a zero count.
            const auto car = m_Cars.find(carNo);
            if (result != kSuccess || car == m_Cars.end()) {
                writer.Put(uint32_t{0});
                break;
            }
            PutProperties(writer.Put(uint32_t{1}).Put(carNo), car->second);
            break;
        }
        case 'D': {
            const auto car = m_Cars.find(carNo);
            // The level comes from the car held and not from the request, and a car that is not
            // held gets an empty table.
            PutProperties(writer, result == kSuccess && car != m_Cars.end()
                                      ? CarModels::LevelStats(carNo, ValueOf(car->second, kCarLevel))
                                      : Properties{});
            break;
        }
        case 'G':
            writer.Put(static_cast<uint32_t>(result == kSuccess ? request.gameItems.size() : 0));
            for (size_t i = 0; result == kSuccess && i < request.gameItems.size(); ++i)
                writer.Put(request.gameItems[i]);
            break;
        case 'U':
            PutCurrentTable(writer, result == kSuccess);
            break;
        case 'S':
            if (result == kSuccess)
                PutPlayerStageTable(writer);
            else
                writer.Put(uint32_t{0});
            break;
        case 'A':
        case 'Q':
        case 'K': {
            // The three letters share this test and loop because each writes one entry per race of
            // the stage. A stage that is not held gives an empty table.
            const bool held = result == kSuccess && m_Stages.count(static_cast<int16_t>(ValueOf(request.header, kStageNo))) > 0;
            writer.Put(static_cast<uint32_t>(held ? kRacesPerStage : 0));
            for (int16_t race = 1; held && race <= kRacesPerStage; ++race) {
                writer.Put(race);
                if (*field == 'A')
                    PutProperties(writer, RaceProperties(race));
                else if (*field == 'Q')
                    PutStartGrid(writer, GridRung(ValueOf(request.header, kStageNo), race));
                else
                    PutProperties(writer, {{kConditionKey, kConditionValue}});
            }
            break;
        }
        case 'W':
            writer.Put(static_cast<uint32_t>(result == kSuccess ? m_StageRewards.size() : 0));
            for (auto reward = m_StageRewards.begin(); result == kSuccess && reward != m_StageRewards.end(); ++reward)
                PutProperties(writer.Put(reward->first), {{reward->second, 1}});
            break;
        case 'R':  // the player's rank, then no rows
            writer.Put(int32_t{0}).Put(uint32_t{0});
            break;
        case 'I':  // properties, texts, items
            writer.Put(uint32_t{0}).Put(uint32_t{0}).Put(uint32_t{0});
            break;
        case 'N':
            // A refusal passes 0 as the mission number to get the empty form from PutMission, so
            // mission 0 must stay unused.
            PutMission(writer, static_cast<int16_t>(result == kSuccess ? ValueOf(request.header, kMissionNo) : 0));
            break;
        case 'P':
            if (result == kSuccess)
                PutMissionProgress(writer, static_cast<int16_t>(ValueOf(request.header, kMissionNo)));
            else
                writer.Put(uint32_t{0}).Put(uint32_t{0});
            break;
        case 'L':
            writer.Put(static_cast<uint32_t>(result == kSuccess ? m_Missions.size() : 0));
            for (auto mission = m_Missions.begin(); result == kSuccess && mission != m_Missions.end(); ++mission)
                PutMission(writer.Put(mission->first), mission->first);
            break;
        case 'V':
            writer.Put(static_cast<uint32_t>(result == kSuccess ? m_MissionProgress.size() : 0));
            for (auto held = m_MissionProgress.begin(); result == kSuccess && held != m_MissionProgress.end(); ++held)
                PutMissionProgress(writer.Put(held->first), held->first);
            break;
        case 'O':
            writer.Put(static_cast<uint32_t>(result == kSuccess ? m_TrackPool.size() : 0));
            for (auto row = m_TrackPool.begin(); result == kSuccess && row != m_TrackPool.end(); ++row)
                PutProperties(writer.Put(row->first), row->second);
            break;
        default:
            // Besides T, any letter without a case ends up here as one empty table, so a mistyped
            // letter in a shape raises no error.
            writer.Put(uint32_t{0});
            break;
        }
    }
    return writer.Take();
}

void StageAnswers::SetBattery(PeerBattery battery) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entry.SetBattery(battery);
}

// Shows the battery after the starts so far, as Spend draws on the same m_Entry.
PeerBattery StageAnswers::GetBattery() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entry.GetBattery();
}

void StageAnswers::SetRentCars(std::map<int64_t, RaceEntryRules::LentCar> cars, int32_t rentsLeft) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entry.SetRentCars(std::move(cars), rentsLeft);
}

int32_t StageAnswers::GetRentsLeft() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entry.GetRentsLeft();
}

std::vector<StageAnswers::Request> StageAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

int32_t StageAnswers::GetCarGasoline(int16_t carNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto car = m_Cars.find(carNo);
    // A car that is not held reads as 0, the same as one with an empty tank.
    return car != m_Cars.end() ? ValueOf(car->second, kCarGasoline) : 0;
}

int32_t StageAnswers::FuelOf(int16_t carNo) const {
    // The division drops the last three digits: 1011 looks up grade 1 and 2021 grade 2. CheckStart
    // and Apply both use this, so the amount asked for is the amount taken.
    const auto fuel = m_FuelByGrade.find(carNo / 1000);
    return fuel != m_FuelByGrade.end() ? fuel->second : m_FuelPerRace;
}

} // namespace Orvex
