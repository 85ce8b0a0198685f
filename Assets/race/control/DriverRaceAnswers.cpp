/*
 * Answers the drivers' questions from the race's static state and, for the final lap and the
 * ghost, from the controller, with false or an empty list when there is none.
 */
#include "Assets/race/control/DriverRaceAnswers.h"

#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/GlobalEventController.h"

namespace Game {

bool DriverRaceAnswers::isGamePaused() {
    return GlobalEventController::isGamePaused;
}

float DriverRaceAnswers::directionOfCamera() {
    return BaseGameLogic::directionOfCamera;
}

bool DriverRaceAnswers::IsFinalLap(int32_t carNo) {
    BaseGameLogic* controller = BaseGameLogic::OnGameLogic();
    return controller != nullptr && controller->IsFinalLap(carNo);
}

const std::vector<GhostState>& DriverRaceAnswers::ghostState() {
    // The method returns a reference, so the empty list must outlive the call; a local one would
    // leave the caller with a dangling reference.
    static const std::vector<GhostState> none;
    BaseGameLogic* controller = BaseGameLogic::OnGameLogic();
    return controller != nullptr ? controller->ghostState() : none;
}

} // namespace Game
