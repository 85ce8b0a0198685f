// Assets/race/control/RaceManager.cpp
#include "Assets/race/control/RaceManager.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// The data area's door to the manager of the moment.
class RaceManagerDoor : public IRaceManager {
public:
    std::shared_ptr<RaceData> raceData() override {
        // The manager is looked up on every call, so the door gives null rather than a stale
        // record when no manager is alive.
        const RaceManager* manager = RaceManager::GetInstance();
        return manager != nullptr ? manager->raceData() : nullptr;
    }
    RaceMode GetRaceMode(int32_t mode) override { return RaceManager::GetRaceMode(mode); }
    void ResetGhostCar() override {
        if (RaceManager* manager = RaceManager::GetInstance())
            manager->ResetGhostCar();
    }
};

// One door serves whichever manager is current; its address also tells OnDestroy whether the
// installed door is this one.
RaceManagerDoor g_Door;

} // namespace

void RaceManager::Awake() {
    // A later instance stops before it makes any state or touches the door of the first.
    if (!ClaimInstance())
        return;
    // Makes the state at once, so it exists before the door is opened to callers.
    m_State.Get();
    Orvex::InstallModuleInterface<IRaceManager>(&g_Door);
}

void RaceManager::OnDestroy() {
    m_State.Release();
    // The door is closed only by the instance that held the claim, and only if it is still the one
    // installed; another area's door stays.
    if (ReleaseInstance() && Orvex::FindModuleInterface<IRaceManager>() == &g_Door)
        Orvex::InstallModuleInterface<IRaceManager>(nullptr);
}

void RaceManager::Finalize() {
    m_State.Release();
}

std::shared_ptr<RaceData> RaceManager::raceData() const {
    // Reading does not make the state: before Awake or after its release the answer is null.
    return m_State.IsMade() ? m_State.Share()->m_raceData : nullptr;
}

void RaceManager::raceData(std::shared_ptr<RaceData> value) {
    m_State.Get().m_raceData = std::move(value);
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

void RaceManager::ResetGhostCar() {
    const std::shared_ptr<RaceData> race = raceData();
    if (race == nullptr)
        return;
    race->ghostPosition = 0;
    race->ghostCarNo = 0;
    race->ghostCarGo.Reset();
    if (race->ghostPlayTable != nullptr) {
        // The table is shared, so its ghost data is emptied first; dropping the pointer alone
        // would leave the data with any other holder.
        race->ghostPlayTable->SetGhostInfo(std::vector<uint8_t>{});
        race->ghostPlayTable = nullptr;
    }
}

} // namespace Game
