// Laps, the race order and the finish: what a lap counter's report does to the race.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/data/RaceData.h"
#include "Assets/kit/Waits.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race/control/TaggedObjects.h"
#include "Assets/race/track/ForceRespawn.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/startup/GameManager.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Time.h"

namespace Game {
// Turns one car's mark count into race events. RaceOrder::Report decides whether the mark counts
// and whether it ends a lap; only then do lap times, elimination, sounds and the finish follow.
// Once the race is finished, reports are ignored.
void BaseGameLogic::SetCarRaceProgress(int32_t carNo, int32_t totalMarks) {
    if (raceFinished || !m_State.IsMade() || State().raceData == nullptr)
        return;
    RaceData& race = Race();
    RaceOrder& order = State().order;
    const auto markers = static_cast<int32_t>(race.lapMarkerTransforms.size());
    const RaceOrder::Progress progress = order.Report(carNo, totalMarks, markers, totalLaps);
    if (!progress.counted)
        return;
    // Runs for a counted mark of any car, because an opponent's progress can change the local
    // player's place too.
    UpdateRaceUIRacePosition();
    if (!progress.LapCompleted())
        return;
    const auto car = static_cast<size_t>(carNo);
    const float now = OrvexEngine::Time::time();
    const float lapTime = now - order.carLapStartTime[car];
    // Only a smaller time replaces the entry, so it must start above any real lap time; a 0 there
    // would never be beaten.
    if (car < race.bestLapTime.size() && lapTime < race.bestLapTime[car])
        race.bestLapTime[car] = lapTime;
    order.carLapStartTime[car] = now;
    if (Mode() == RaceMode::Elimination)
        CheckForCutTail(carNo, progress.laps, progress.place);
    if (carNo == localPlayerCarID) {
        if (GameManager::isPlayLeague || GameManager::isPlayChallenge)
            Game::StartCoroutine<&BaseGameLogic::SetTrackLapTime>(*this, progress.laps);
        if (race.nitroCharger && localCarBaseLogic != nullptr)
            localCarBaseLogic->ChargeNitro();
    }
    if (progress.laps < totalLaps) {
        if (carNo == localPlayerCarID) {
            LocalPlayerLapComplete(progress.laps);
            // In a 3-lap race the first lap plays lapCompleteSound and the second finalLapSound;
            // the third plays neither and goes to RaceFinish.
            PlaySound(progress.laps == totalLaps - 1 ? "finalLapSound" : "lapCompleteSound");
        }
    }
    if (progress.laps == totalLaps)
        RaceFinish(carNo);
}

void BaseGameLogic::UpdateRaceUIRacePosition() {
    if (GlobalEventController::isGamePaused || !ready || gameUIHandler == nullptr)
        return;
    gameUIHandler->UpdateRacePosition(State().order.currentCarToRank[static_cast<size_t>(localPlayerCarID)]);
}

bool BaseGameLogic::IsFinalLap(int32_t carNo) {
    RaceOrder& order = State().order;
    if (!order.HasCar(carNo))
        return false;
    // carLapInfoData is ordered by place, so the car number is first turned into its place.
    const CarLapInfo& info = order.carLapInfoData[static_cast<size_t>(order.currentCarToRank[carNo])];
    return info.NumLapsCompleted(static_cast<int32_t>(Race().lapMarkerTransforms.size())) == totalLaps - 1;
}

void BaseGameLogic::LocalPlayerLapComplete(int32_t numLapsCompleted) {
    if (IsTimeExtendMode())
        TimeExtendLapComplete(numLapsCompleted);
    // The last lap does not come through here; RaceFinish(carNo) counts that one.
    ++Race().racedLap;
    if (gameUIHandler != nullptr)
        gameUIHandler->LapComplete(numLapsCompleted + 1, totalLaps);
}

// Books one car's finish and decides whether it ends the race; RaceFinish() without a number ends
// it for everybody. Places count from 0, while raceRank counts from 1.
void BaseGameLogic::RaceFinish(int32_t carNo) {
    RaceData& race = Race();
    RaceOrder& order = State().order;
    if (!order.HasCar(carNo))
        return;
    const auto car = static_cast<size_t>(carNo);
    race.raceTime[car] = raceTime;
    const int32_t place = order.currentCarToRank[car];
    race.finishedPosition[static_cast<size_t>(place)] = carNo;
    const bool local = carNo == localPlayerCarID;
    if (local) {
        race.raceRank = place + 1;
        PlaySound("raceCompletedSound");
        if (race.raceRank == 1)
            PlaySound("raceWonSound");
        if (localCarBaseLogic != nullptr)
            localCarBaseLogic->AttachAIController();
        ++race.racedLap;
    }
    switch (Mode()) {
    case RaceMode::TimeExtend:
    case RaceMode::Reverse:
    case RaceMode::ClanMission:
        if (local)
            TimeExtendRaceFinish();
        break;
    case RaceMode::Normal:
    case RaceMode::Boss:
        ++numOfFinishedPlayer;
        if (local) {
            // The count already includes the player. With a cut line of 2, finishing second gives
            // 2 - 1 < 2 and clears the mission; two opponents finishing first end the race as
            // failed.
            race.missionClear = numOfFinishedPlayer - 1 < clearCutLine;
            RaceFinish();
        } else if (numOfFinishedPlayer >= clearCutLine) {
            race.missionClear = false;
            RaceFinish();
        }
        break;
    default:
        break;
    }
    if (local) {
        // Ends the race in the modes that have not done so above; for the others raceFinished
        // turns this into a no-op.
        RaceFinish();
        pauseReady = false;
    }
}

void BaseGameLogic::RaceFinish() {
    if (raceFinished)
        return;
    // Set before the cars and the HUD are told, so a progress report they might trigger is already
    // ignored.
    raceFinished = true;
    ForEachTaggedCar("Car", [](CarBaseLogic& car) { car.RaceFinish(); });
    ForceRespawn::DeactivateAll();
    if (gameUIHandler != nullptr)
        gameUIHandler->RaceFinished(State().order.currentCarToRank);
}

// Clears the ready flag of each car, not the race's own: the race's FixedUpdate goes on running.
void BaseGameLogic::StopFixedUpdate() {
    ForEachTaggedCar("Car", [](CarBaseLogic& car) { car.ready = false; });
}

} // namespace Game
