// Assets/race/control/RaceManager.cpp
// The manager, the rules every set-up shares, and the races alone or against one ghost.
#include "Assets/race/control/RaceManager.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/DataDoors.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/game_clan_match_race_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/race/control/RaceDoors.h"
#include "Assets/race/control/RaceSetupTables.h"
#include "Assets/startup/LoadingScreenType.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Localization.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace Game {

using namespace brask::protocol;

namespace {

constexpr int32_t kAINameCount = 11;
// The draw never reaches the eleventh name.
constexpr size_t kAINamesDrawn = 10;

// The data area's race door, answered by the manager of the moment.
class ManagerRaceDoor : public IRaceManager {
public:
    std::shared_ptr<RaceData> raceData() override {
        RaceManager* manager = RaceManager::GetInstance();
        return manager != nullptr ? manager->raceData() : nullptr;
    }
    RaceMode GetRaceMode(int32_t mode) override { return RaceManager::GetRaceMode(mode); }
    void ResetGhostCar() override {
        if (RaceManager* manager = RaceManager::GetInstance())
            manager->ResetGhostCar();
    }
};

ManagerRaceDoor g_Door;

} // namespace

void RaceManager::Awake() {
    if (!ClaimInstance())
        return;
    m_State.Get();
    Orvex::InstallModuleInterface<IRaceManager>(&g_Door);
    Orvex::DeclareModuleAreaDoors(GetClanScreenDoors());
}

void RaceManager::OnDestroy() {
    if (!ReleaseInstance())
        return;
    if (Orvex::FindModuleInterface<IRaceManager>() == &g_Door)
        Orvex::InstallModuleInterface<IRaceManager>(nullptr);
    m_State.Release();
}

void RaceManager::Finalize() {
    m_State.Release();
}

std::shared_ptr<RaceData> RaceManager::raceData() const {
    return m_State.IsMade() ? m_State.Share()->m_raceData : nullptr;
}

void RaceManager::raceData(std::shared_ptr<RaceData> value) {
    m_State.Get().m_raceData = std::move(value);
}

void RaceManager::GetItemInfo(RaceData& race, Items items) {
    for (int16_t item : items) {
        if (item == kNitroChargerItem)
            race.nitroCharger = true;
        else if (item == kNitroTankItem)
            race.nitroTank = true;
        else if (item == kCheerItem)
            race.cheer = true;
    }
}

int32_t RaceManager::GetAILevel(int32_t max, int32_t percent) {
    const int64_t product = int64_t(max) * percent;
    const int32_t level = static_cast<int32_t>(static_cast<float>(product) * 0.01f);
    return level <= 0 ? 1 : level;
}

RaceMode RaceManager::GetRaceMode(int32_t mode) {
    switch (mode) {
    case 2: return RaceMode::Elimination;
    case 3: return RaceMode::TimeExtend;
    case 4: return RaceMode::Boss;
    case 5: return RaceMode::Reverse;
    default: return RaceMode::Normal;
    }
}

void RaceManager::CreateAINameList() {
    RaceManagerState& state = m_State.Get();
    state.aiUserNameUsed.clear();
    state.aiUserName.clear();
    for (int32_t v = 1; v <= kAINameCount; ++v)
        state.aiUserName.push_back(Localization::Localize("MUI_AINAME_" + std::to_string(v)));
}

std::string RaceManager::GetAIName() {
    RaceManagerState& state = m_State.Get();
    // Drawing only among the names not given yet is the draw-again loop's outcome, and ends once
    // every name is given.
    std::vector<const std::string*> free;
    const size_t drawn = std::min(kAINamesDrawn, state.aiUserName.size());
    for (size_t index = 0; index < drawn; ++index) {
        const std::string& name = state.aiUserName[index];
        if (std::find(state.aiUserNameUsed.begin(), state.aiUserNameUsed.end(), name) == state.aiUserNameUsed.end())
            free.push_back(&name);
    }
    if (free.empty())
        return std::string();
    std::minstd_rand random(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    const std::string name = *free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(random)];
    state.aiUserNameUsed.push_back(name);
    return name;
}

void RaceManager::ResetGhostCar() {
    const std::shared_ptr<RaceData> race = raceData();
    if (race == nullptr)
        return;
    race->ghostPosition = 0;
    race->ghostCarNo = 0;
    race->ghostCarGo.Reset();
    if (race->ghostPlayTable != nullptr) {
        race->ghostPlayTable->SetGhostInfo(std::vector<uint8_t>{});
        race->ghostPlayTable = nullptr;
    }
}

RaceData& RaceManager::NewRace(int32_t numOfPlayer, int32_t teamSkillLv, int32_t teamSkillDur,
                               int32_t teamSkillVol, Items items) {
    auto race = std::make_shared<RaceData>(numOfPlayer);
    raceData(race);
    race->teamSkillLv = teamSkillLv;
    race->teamSkillDur = teamSkillDur;
    race->teamSkillVol = teamSkillVol;
    GetItemInfo(*race, items);
    return *race;
}

void RaceManager::StartRace(const char* mode, LoadingScreenType type) {
    TransitionManager* transition = TransitionManager::GetInstance();
    if (transition == nullptr) {
        RaceSetupTables::ReportMissing(mode, "the transition manager");
        return;
    }
    transition->TransitionMainToRace(type);
}

bool RaceManager::SetUpGhostRace(const char* mode, int32_t carNo, const GhostTable& ghostPlayTable,
                                 bool namedGhost, int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol,
                                 Items items, const LevelStat& levelStatInfo) {
    const DataStore* store = RaceSetupTables::StoreWithGhost(mode, ghostPlayTable != nullptr);
    if (store == nullptr)
        return false;
    const int32_t ghostCarNo = ghostPlayTable->GetPropTable(brask::prop::car_no);
    RaceData& race = NewRace(ghostCarNo < 1 ? 1 : 2, teamSkillLv, teamSkillDur, teamSkillVol, items);
    race.ghostPosition = 1;
    race.ghostCarNo = ghostCarNo;
    race.ghostPlayTable = ghostPlayTable;
    const std::shared_ptr<game_car_info> car = RaceSetupTables::OwnedPlayerCar(*store, race, carNo, mode);
    const std::shared_ptr<player_crew_set_info> crew = car != nullptr ? RaceSetupTables::CrewSet(*store, mode) : nullptr;
    if (car == nullptr || crew == nullptr)
        return false;
    std::vector<std::shared_ptr<RaceCarData>> cars;
    cars.push_back(std::make_shared<RaceCarData>(carNo, car.get(), levelStatInfo.get(), 0, 0, "", 1, 1, 100));
    race.startPosition[0] = 0;
    cars[0]->userName = store->playerNickName;
    cars[0]->driverNo = crew->GetPropTable(brask::prop::driver_no);
    cars[0]->mechanicNo = crew->GetPropTable(brask::prop::mechanic_no);
    if (ghostCarNo > 0) {
        const std::string name = namedGhost ? ToUTF8(ghostPlayTable->GetTextTable(brask::prop::nickname)) : "";
        cars.push_back(std::make_shared<RaceCarData>(
            ghostCarNo, nullptr, nullptr, ghostPlayTable->GetPropTable(brask::prop::driver_no), 0, name, 1, 1, 100));
    }
    race.raceCarData = std::move(cars);
    return true;
}

namespace {

// The clan match's track, with the selected entry's unique track for a match or the race's own for
// the clan record; false, logged, without the match race.
bool SetClanMatchTrack(const char* mode, RaceData& race, RaceMode raceMode, bool selectedTrack) {
    const ClanState* clan = ClanManager::GetState();
    if (clan == nullptr || clan->mMatchRaceInfo == nullptr) {
        RaceSetupTables::ReportMissing(mode, "the clan match race");
        return false;
    }
    RaceSetupTables::SetTrack(race, *clan->mMatchRaceInfo);
    race.trackUniqNo = selectedTrack ? clan->mSelectTrackUniqueNo
                                     : clan->mMatchRaceInfo->GetPropTable(brask::prop::track_uniq_no);
    race.raceMode = raceMode;
    return true;
}

} // namespace

void RaceManager::InitializeClanGhostRace(const char* mode, RaceMode raceMode, bool match, int32_t carNo,
                                          const GhostTable& ghostPlayTable, int32_t teamSkillLv,
                                          int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                          const LevelStat& levelStatInfo) {
    if (SetUpGhostRace(mode, carNo, ghostPlayTable, match, teamSkillLv, teamSkillDur, teamSkillVol, items,
                       levelStatInfo) &&
        SetClanMatchTrack(mode, *raceData(), raceMode, match))
        StartRace(mode, LoadingScreenType::StartClanBattle);
}

void RaceManager::InitializeClanMatchDefence(int32_t carNo, GhostTable ghostPlayTable, int32_t teamSkillLv,
                                             int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                             LevelStat levelStatInfo) {
    InitializeClanGhostRace("InitializeClanMatchDefence", RaceMode::ClanDefence, true, carNo, ghostPlayTable,
                            teamSkillLv, teamSkillDur, teamSkillVol, items, levelStatInfo);
}

void RaceManager::InitializeClanMatchAttack(int32_t carNo, GhostTable ghostPlayTable, int32_t teamSkillLv,
                                            int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                            LevelStat levelStatInfo) {
    InitializeClanGhostRace("InitializeClanMatchAttack", RaceMode::ClanAttack, true, carNo, ghostPlayTable,
                            teamSkillLv, teamSkillDur, teamSkillVol, items, levelStatInfo);
}

void RaceManager::InitializeClanRecord(GhostTable ghostPlayTable, int32_t carNo, int32_t teamSkillLv,
                                       int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                       LevelStat levelStatInfo) {
    InitializeClanGhostRace("InitializeClanRecord", RaceMode::ClanRecord, false, carNo, ghostPlayTable,
                            teamSkillLv, teamSkillDur, teamSkillVol, items, levelStatInfo);
}

void RaceManager::InitializePractice(GhostTable ghostPlayTable, int32_t carNo, int32_t teamSkillLv,
                                     int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                     LevelStat levelStatInfo) {
    constexpr const char* kMode = "InitializePractice";
    if (!SetUpGhostRace(kMode, carNo, ghostPlayTable, false, teamSkillLv, teamSkillDur, teamSkillVol, items,
                        levelStatInfo))
        return;
    const PracticeManager* practice = PracticeManager::get_instance();
    if (practice == nullptr) {
        RaceSetupTables::ReportMissing(kMode, "the practice settings");
        return;
    }
    RaceData& race = *raceData();
    race.trackNo = practice->trackNo;
    race.isReverseTrack = practice->direction != 1;
    race.numOfLap = practice->lapCnt;
    race.weather = practice->weather;
    race.obstacles = practice->obstacle;
    race.raceMode = RaceMode::Practice;
    StartRace(kMode, LoadingScreenType::StartPractice);
}

} // namespace Game
