/*
 * Carries the HUD's requests to the race through the IRaceControl door. Nothing is cached: the
 * game logic, the player's car and the clan-mission manager are looked up again on each call that
 * needs them, so the door outlives any one race. Where there is no game logic, commands to it do
 * nothing and questions to it give zero or an empty list. InstallRaceHudControl puts the single
 * instance in the registry, which has to happen before the HUD can reach the race by this door.
 */
#include "Assets/race/control/RaceHudControl.h"

#include "Assets/protocol/clan/game_clan_mission_race_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race/control/RaceDoors.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/race/drivers/CarControllerUserInput.h"
#include "Assets/race_ui/hud/RaceControlDoor.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>
#include <vector>

namespace Game {
namespace {

// Has no fields of its own; its answers come from static flags, the current game logic or the clan
// door.
class RaceHudControl final : public IRaceControl {
public:
    bool pauseReady() override { return BaseGameLogic::pauseReady; }
    int32_t raceServerKey() override { return RaceManager::raceServerKey; }
    // An empty vector stands for no running game logic, so a caller needs no null test.
    std::vector<uint8_t> convertByteArray() override {
        BaseGameLogic* logic = BaseGameLogic::OnGameLogic();
        return logic != nullptr ? logic->convertByteArray() : std::vector<uint8_t>{};
    }
    bool isGamePaused() override { return GlobalEventController::isGamePaused; }
    void PauseGame(bool pause) override { GlobalEventController::PauseGame(pause); }
    void pauseStartSound() override {
        if (BaseGameLogic* logic = BaseGameLogic::OnGameLogic())
            logic->pauseStartSound();
    }
    void ChangeStartSoundVolume() override {
        if (BaseGameLogic* logic = BaseGameLogic::OnGameLogic())
            logic->ChangeStartSoundVolume();
    }
    void StartRaceCountDown() override {
        if (BaseGameLogic* logic = BaseGameLogic::OnGameLogic())
            logic->StartRaceCountDown();
    }
    void OnCrewSkip() override {
        if (BaseGameLogic* logic = BaseGameLogic::OnGameLogic())
            logic->OnCrewSkip();
    }
    float raceStartTime() override {
        BaseGameLogic* logic = BaseGameLogic::OnGameLogic();
        // 0 can mean either no game logic or a start time of zero; the caller cannot tell them
        // apart.
        return logic != nullptr ? logic->raceStartTime : 0.0f;
    }
    float mainCameraAngleY() override {
        BaseGameLogic* logic = BaseGameLogic::OnGameLogic();
        return logic != nullptr ? logic->orgMainCameraLocalEulerAngle.y : 0.0f;
    }
    // Only raises a flag on the game logic; acting on it is left to whoever reads the flag.
    void postRaceCountdownFinished() override {
        if (BaseGameLogic* logic = BaseGameLogic::OnGameLogic())
            logic->postRaceCountdownFinished = true;
    }
    int32_t clanMissionTargetTime() override {
        // The shared pointer is held locally, so the race record stays alive while its property is
        // read.
        const std::shared_ptr<brask::protocol::game_clan_mission_race_info> race =
            Orvex::GetModuleInterface<IClanMissionManager>().mRaceInfo();
        // 0 when no clan mission has been set up.
        return race != nullptr ? race->GetPropTable(brask::prop::race_time) : 0;
    }
    int32_t clanMissionNo() override { return Orvex::GetModuleInterface<IClanMissionManager>().mSelectMissionNo(); }
    int32_t clanMissionLoseCount() override {
        return Orvex::GetModuleInterface<IClanMissionManager>().mClanLoseCount();
    }
    void SetClanMissionBonusPopup(int32_t gotBonusTime) override {
        Orvex::GetModuleInterface<IClanMissionManager>().mOpenBonusPopup(gotBonusTime);
    }
    void StopFixedUpdate() override {
        if (BaseGameLogic* logic = BaseGameLogic::OnGameLogic())
            logic->StopFixedUpdate();
    }
    void SetCarSteerSpeed(float speed) override {
        // The car is found by its object name, so renaming "Car0" in the scene would turn this
        // call into a no-op.
        const OrvexEngine::GameObject car = OrvexEngine::GameObject::Find("Car0");
        // Covers both a missing car and a car without CarBaseLogic; either leaves the steering
        // speed alone.
        if (CarBaseLogic* logic = car ? car.GetComponent<CarBaseLogic>() : nullptr)
            logic->set_CarSteerSpeed(speed);
    }
    void InitSteerIndex(OrvexEngine::GameObject hud) override {
        // The driver component is sought on the object passed in, which may be null.
        if (CarControllerUserInput* driver = hud ? hud.GetComponent<CarControllerUserInput>() : nullptr)
            driver->InitSteerIndex();
    }
    void DisablePlayerDriver(OrvexEngine::GameObject hud) override {
        // Switches off the component alone; the HUD object and its other components are left as
        // they are.
        if (CarControllerUserInput* driver = hud ? hud.GetComponent<CarControllerUserInput>() : nullptr)
            OrvexEngine::ScriptBehaviour(driver).enabled(false);
    }
};

// Static storage keeps the address given to the registry valid for the whole run.
RaceHudControl g_HudDoor;

} // namespace

void InstallRaceHudControl() {
    Orvex::InstallModuleInterface<IRaceControl>(&g_HudDoor);
}

} // namespace Game
