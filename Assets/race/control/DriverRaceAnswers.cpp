#include "Assets/race/control/DriverRaceAnswers.h"

#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race/drivers/DriverRaceDoor.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// The race controller's answers to the drivers; a final lap needs the controller on "GameLogic".
class DriverRaceAnswers : public IDriverRace {
public:
    bool isGamePaused() override { return GlobalEventController::isGamePaused; }
    float directionOfCamera() override { return BaseGameLogic::directionOfCamera; }
    bool IsFinalLap(int32_t carNo) override { return Controller() != nullptr && s_Controller->IsFinalLap(carNo); }
    const std::vector<GhostState>& ghostState() override {
        return Controller() != nullptr ? s_Controller->ghostState() : IDriverRace::ghostState();
    }

private:
    static BaseGameLogic* Controller() {
        if (s_Controller == nullptr || !OrvexEngine::Object(s_Controller)) {
            const OrvexEngine::GameObject logic = OrvexEngine::GameObject::Find("GameLogic");
            s_Controller = logic ? logic.GetComponent<BaseGameLogic>() : nullptr;
        }
        return s_Controller;
    }

    // Static data, which the collector scans.
    static inline BaseGameLogic* s_Controller = nullptr;
};

DriverRaceAnswers g_DriverAnswers;

} // namespace

void InstallDriverRaceAnswers() {
    Orvex::InstallModuleInterface<IDriverRace>(&g_DriverAnswers);
}

} // namespace Game
