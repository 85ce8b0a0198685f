// Assets/race/control/StartupRaceCalls.cpp
#include "Assets/race/control/StartupRaceCalls.h"

#include "Assets/data/RaceData.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/startup/RaceCalls.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// The answers are read from and written to the race classes' static members, so this object holds
// no state of its own.
class RaceAnswers : public RaceCalls {
public:
    bool IsGamePaused() override { return GlobalEventController::isGamePaused; }
    void ClearSoundState() override { BaseGameLogic::soundState = false; }
    bool SetRaceData(std::shared_ptr<RaceData> race) override {
        RaceManager* manager = RaceManager::GetInstance();
        // With no live manager the race is dropped and the answer is false, so the caller can tell
        // that nothing was set.
        if (manager == nullptr)
            return false;
        manager->raceData(std::move(race));
        return true;
    }
};

// The registry is handed this object's address, so it has static storage and stays valid after the
// installer returns.
RaceAnswers g_Answers;

} // namespace

void InstallStartupRaceCalls() {
    Orvex::InstallModuleInterface<RaceCalls>(&g_Answers);
}

} // namespace Game
