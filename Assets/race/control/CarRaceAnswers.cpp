/*
 * Passes a car's questions and reports on to the race controller, the pause state and the race
 * display. Whatever concerns the controller goes through ActiveController, which treats an
 * inactive controller like an absent one, so a single null test in each method covers both.
 * Display reports go through Display instead and do not depend on the controller being active. The
 * nitro flash is the one call with steps of its own: it swaps the gauge's sprite, drives its tween
 * and arranges for the local car to be told when the tween ends.
 */
#include "Assets/race/control/CarRaceAnswers.h"

#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenColor.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

// The controller while its object is active.
BaseGameLogic* ActiveController() {
    BaseGameLogic* controller = BaseGameLogic::OnGameLogic();
    if (controller == nullptr || !OrvexEngine::ScriptBehaviour(controller).gameObject().activeInHierarchy())
        return nullptr;
    return controller;
}

// The race controller's display, the one the race made; null outside a race.
GameUIHandler* Display() {
    return BaseGameLogic::gameUIHandler;
}

} // namespace

void CarRaceAnswers::SetCarRaceProgress(int32_t carNo, int32_t totalMarks) {
    if (BaseGameLogic* controller = ActiveController())
        controller->SetCarRaceProgress(carNo, totalMarks);
}

bool CarRaceAnswers::raceFinished() {
    const BaseGameLogic* controller = ActiveController();
    return controller != nullptr && controller->raceFinished;
}

// Read from a static flag, so the answer holds even while the controller is inactive or absent.
bool CarRaceAnswers::isGamePaused() {
    return GlobalEventController::isGamePaused;
}

float CarRaceAnswers::raceStartTime() {
    const BaseGameLogic* controller = ActiveController();
    return controller != nullptr ? controller->raceStartTime : 0.0f;
}

int32_t CarRaceAnswers::rainParticleCount() {
    const BaseGameLogic* controller = ActiveController();
    return controller != nullptr ? controller->rainParticleCount : 0;
}

// Without an active controller the answer is 0, which a caller can't tell from a terrain type of
// 0.
int32_t CarRaceAnswers::baseTerrainType() {
    const BaseGameLogic* controller = ActiveController();
    return controller != nullptr ? controller->baseTerrainType : 0;
}

void CarRaceAnswers::CollectBonusPickup() {
    if (BaseGameLogic* controller = ActiveController())
        controller->PickupMiniCollect();
}

void CarRaceAnswers::SetSpeed(float speed) {
    if (GameUIHandler* display = Display())
        display->SetSpeed(speed);
}

void CarRaceAnswers::SetSpeed3(float speed3) {
    if (GameUIHandler* display = Display())
        display->SetSpeed3(speed3);
}

void CarRaceAnswers::SetNitro(float nitroVol) {
    if (GameUIHandler* display = Display())
        display->SetNitro(nitroVol);
}

void CarRaceAnswers::AnimateNitro(bool active) {
    if (GameUIHandler* display = Display())
        display->AnimateNitro(active);
}

// Works in both directions: on swaps in the charge sprite and starts the tween, off restores the
// plain sprite and rewinds the tween. A missing display or gauge makes the call do nothing.
void CarRaceAnswers::FlashNitroGauge(bool on) {
    GameUIHandler* display = Display();
    UISprite* gauge = display != nullptr ? display->nitroForeground : nullptr;
    if (gauge == nullptr)
        return;
    // The sprite is changed before the tween is looked up, so a gauge without a tween still shows
    // the right picture.
    gauge->spriteName = Orvex::ManagedStringFromUTF8(on ? "hud_nitro_gauge_charge" : "hud_nitro_gauge");
    TweenColor* tween = OrvexEngine::ScriptBehaviour(gauge).gameObject().GetComponent<TweenColor>();
    if (tween == nullptr)
        return;
    // Switching off ends here, so the finish callback below is registered only when a flash
    // starts.
    if (!on) {
        tween->ResetToBeginning();
        return;
    }
    OrvexEngine::ScriptBehaviour(tween).enabled(true);
    tween->PlayForward();
    // The local car ends the flash when the tween does.
    const OrvexEngine::GameObject car = OrvexEngine::GameObject::Find("Car0");
    if (CarBaseLogic* logic = car ? car.GetComponent<CarBaseLogic>() : nullptr)
        EventDelegate::Add(tween->onFinished, OrvexEngine::ScriptBehaviour(logic), "ResetPickupEffect");
}

} // namespace Game
