// The mode rules: the time-extension countdown, tail cutting in elimination races, and the
// operations the race code itself never calls.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Waits.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Network/NetworkTime.h"

#include <string>

namespace Game {
namespace {

using Warning = timeExtendedWarningType;

// One row of the countdown warnings. When the remaining time is at or below the threshold and the
// armed state allows it, the number is shown for the given seconds and the next state is stored,
// so the same row does not repeat on the following step.
struct WarningStep {
    float below;
    Warning armed;
    int32_t number;
    float seconds;
    Warning next;
};

// The warning thresholds; the re-arm thresholds after a lap bonus are others (3.5, 2.5, 1.5) and
// never arm "4".
constexpr WarningStep kWarnings[] = {
    {10.5f, Warning::w10, 10, 2.0f, Warning::w5}, {5.5f, Warning::w5, 5, 0.9f, Warning::w4},
    {4.5f, Warning::w4, 4, 0.8f, Warning::w3},    {3.4f, Warning::w3, 3, 0.7f, Warning::w2},
    {2.4f, Warning::w2, 2, 0.6f, Warning::w1},    {1.4f, Warning::w1, 1, 0.5f, Warning::None},
};

// Picks the first warning still ahead after a bonus, so that numbers already passed are not
// announced. 8.0 s left arms w5 and 3.0 s arms w2; at 1.5 s or less nothing is armed.
Warning RearmedWarning(float remaining) {
    if (remaining > 10.5f)
        return Warning::w10;
    if (remaining > 5.5f)
        return Warning::w5;
    if (remaining > 3.5f)
        return Warning::w3;
    if (remaining > 2.5f)
        return Warning::w2;
    if (remaining > 1.5f)
        return Warning::w1;
    return Warning::None;
}

// A float's default text, as the managed formatter writes it.
std::string FloatText(float value) {
    // The formatter takes managed objects, so the float is boxed first.
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementR4, &value)};
    return Orvex::FormatComposite("{0}", arguments);
}

} // namespace

// Runs from FixedUpdate in the time-extension modes. The countdown sets isTimeExtendedActive when
// the race clock starts, and either running out of time or the player's finish clears it.
void BaseGameLogic::TimeExtendTimer() {
    if (!isTimeExtendedActive)
        return;
    remainExtendedTime -= OrvexEngine::Time::deltaTime();
    if (remainExtendedTime <= 0.0f) {
        gameUIHandler->ShowMessage(Localization::Localize("MIG_FAIL_TO_TIME_EXTEND"), 2.0f);
        remainExtendedTime = 0.0f;
        // Cleared in the same step that starts StopTimeExtended, so the failure message and the
        // coroutine come once.
        isTimeExtendedActive = false;
        gameUIHandler->HideRemainTime();
        Game::StartCoroutine<&BaseGameLogic::StopTimeExtended>(*this);
    } else {
        const auto warning = static_cast<Warning>(timeExtendedWarning);
        for (const WarningStep& step : kWarnings) {
            // The first matching row wins and ends the loop, so one step shows at most one
            // warning. At 10.4 s with w10 armed, "10" appears for 2 s and w5 becomes the state.
            if (remainExtendedTime <= step.below && warning >= step.armed) {
                gameUIHandler->ShowMessage(LocalizeWithNumber("MIG_SECONDS_LEFT", step.number),
                                           step.seconds, true, OrvexEngine::Color(1, 0, 0, 1));
                timeExtendedWarning = static_cast<int32_t>(step.next);
                break;
            }
        }
    }
    gameUIHandler->SetRemainTime(remainExtendedTime);
}

// Adds the bonus for a completed lap. Entry 0 of extendedTime is the starting time that Init has
// already used, so lap 1 reads entry 1. With 40000, 15000 and 12000 the race starts at 40 s and
// gains 15 s, then 12 s; a lap beyond the list adds 0.
void BaseGameLogic::TimeExtendLapComplete(int32_t lap) {
    if (!isTimeExtendedActive)
        return;
    const std::vector<int32_t>& extended = State().extendedTime;
    const float added = lap >= 0 && static_cast<size_t>(lap) < extended.size()
                            ? static_cast<float>(extended[static_cast<size_t>(lap)]) / 1000.0f
                            : 0.0f;
    remainExtendedTime += added;
    gameUIHandler->ShowMessage(
        Localization::Localize("MIG_TIME_EXTENDED") + FloatText(added) + Localization::Localize("MIG_SEC"), 2.0f);
    // The bonus may lift the time back over thresholds already passed, so the state is chosen anew
    // from the new total.
    timeExtendedWarning = static_cast<int32_t>(RearmedWarning(remainExtendedTime));
}

void BaseGameLogic::TimeExtendRaceFinish() {
    isTimeExtendedActive = false;
    gameUIHandler->HideRemainTime();
}

Orvex::ManagedCoroutine BaseGameLogic::StopTimeExtended() {
    // Stored before RaceFinish, so the result is in place when the cars and the HUD hear of the
    // finish.
    Race().missionClear = false;
    RaceFinish();
    co_yield nullptr;
}

// Returns the lowest-numbered car that is still in the race and missing from the lap's safe list,
// or -1 if the lap is outside the table or no such car exists. With a safe list of 2, 0, 1, -1 and
// four cars left, the result is 3.
int32_t BaseGameLogic::FindTailId(int32_t lapIndex, int32_t) {
    const auto& table = State().cutSafePerLap;
    if (lapIndex < 0 || static_cast<size_t>(lapIndex) >= table.size())
        return -1;
    const std::vector<int32_t>& safe = table[static_cast<size_t>(lapIndex)];
    const std::vector<bool>& remaining = State().remainPlayerAgainstCut;
    for (int32_t car = 0; car < static_cast<int32_t>(remaining.size()); ++car) {
        if (remaining[static_cast<size_t>(car)] && std::find(safe.begin(), safe.end(), car) == safe.end())
            return car;
    }
    return -1;
}

// The lap is the number of laps completed and the rank a place from 0. Row lap - 1 of the table
// collects the cars in the order they finish that lap, and Init must have sized it.
void BaseGameLogic::CheckForCutTail(int32_t carNo, int32_t lap, int32_t rank) {
    auto& table = State().cutSafePerLap;
    const int32_t cars = numOfPlayer;
    if (lap >= 1 && static_cast<size_t>(lap - 1) < table.size() && rank >= 0 && rank < cars)
        table[static_cast<size_t>(lap - 1)][static_cast<size_t>(rank)] = carNo;
    // Each lap lets one car fewer through. With four cars, the third to complete lap 1 (rank 2, 3
    // == 4 - 1) settles who is out; on lap 2 it is the second.
    if (rank + 1 == cars - lap) {
        // The reporting car was entered in the table just above, so the search already counts it
        // as safe.
        const int32_t tail = FindTailId(lap - 1, rank + 1);
        if (tail >= 0 && tail < cars) {
            const RaceData& race = Race();
            const std::string name = static_cast<size_t>(tail) < race.raceCarData.size() && race.raceCarData[tail]
                                         ? race.raceCarData[static_cast<size_t>(tail)]->userName
                                         : std::string();
            gameUIHandler->ShowMessage(name + " " + Localization::Localize("MIG_WAS_ELIMINATED"), 1.0f);
            // Marked at once, so that a later search does not pick the same car again.
            State().remainPlayerAgainstCut[static_cast<size_t>(tail)] = false;
            --numOfCutTailSurvivor;
            gameUIHandler->SetPlayerCount(remainPlayer, numOfCutTailSurvivor);
            Game::StartCoroutine<&BaseGameLogic::StopCar>(*this, tail);
        }
    }
    if (numOfCutTailSurvivor <= 1) {
        // CutTailWinAlone ends the race through RaceFinish() without a car number, which stores no
        // time, so the time is booked here.
        Race().raceTime[static_cast<size_t>(carNo)] = raceTime;
        Game::StartCoroutine<&BaseGameLogic::CutTailWinAlone>(*this);
    }
}

// Takes a car out of the race. Car 0 stands for the player: it stays visible, and the race ends as
// failed after 1 s. For other numbers the car, its shadow and its name tag are hidden, and any of
// them that is not found is skipped.
Orvex::ManagedCoroutine BaseGameLogic::StopCar(int32_t id) {
    const std::string number = std::to_string(id);
    const OrvexEngine::GameObject car = OrvexEngine::GameObject::Find("Car" + number);
    const OrvexEngine::GameObject shadow = OrvexEngine::GameObject::Find("Cars_Shadows/ShadowPlane" + number);
    if (id == 0) {
        co_yield WaitForSeconds(1.0f);
        Race().missionClear = false;
        RaceFinish();
        co_return;
    }
    if (shadow)
        shadow.SetActive(false);
    if (car)
        car.SetActive(false);
    if (const OrvexEngine::GameObject tag = OrvexEngine::GameObject::Find("MPNameText" + number))
        tag.SetActive(false);
}

Orvex::ManagedCoroutine BaseGameLogic::CutTailWinAlone() {
    gameUIHandler->ShowMessage(Localization::Localize("MIG_YOU_WIN"), 1.0f);
    co_yield WaitForSeconds(3.0f);
    Race().missionClear = true;
    RaceFinish();
}

// Removes the car in last place each time the interval runs out. Each interval is 1 s shorter than
// the one before: after a 10 s round the next lasts 9 s.
void BaseGameLogic::EliminationTimer() {
    if (raceFinished)
        return;
    remainEliminationTime -= OrvexEngine::Time::deltaTime();
    if (remainEliminationTime <= 0.0f) {
        eliminationTime -= 1.0f;
        remainEliminationTime = eliminationTime;
        if (remainPlayer < 2) {
            Race().missionClear = true;
            RaceFinish();
        } else {
            gameUIHandler->SetPlayerCount(remainPlayer, numOfPlayer);
            const std::vector<int32_t>& places = State().order.currentCarToRank;
            for (int32_t car = 0; car < static_cast<int32_t>(places.size()); ++car) {
                // Places count from 0, so with four cars left the last one has place 3.
                if (places[static_cast<size_t>(car)] != remainPlayer - 1)
                    continue;
                gameUIHandler->ShowMessage(Localization::Localize("MIG_CAR") + std::to_string(car) + " " +
                                               Localization::Localize("MIG_WAS_ELIMINATED"),
                                           1.0f);
                Game::StartCoroutine<&BaseGameLogic::StopCar>(*this, car);
                break;
            }
            --remainPlayer;
        }
    }
    gameUIHandler->SetRemainTime(remainEliminationTime);
}

void BaseGameLogic::ForceCutTuttles() {
    // With fastedCutLap still at the -1 from Init, the index is -3, FindTailId returns -1 and
    // nothing happens.
    const int32_t tail = FindTailId(fastedCutLap - 2, 0);
    if (tail < 0 || tail >= numOfPlayer)
        return;
    gameUIHandler->ShowMessage(Localization::Localize("MIG_CAR") + std::to_string(tail) + " " +
                                   Localization::Localize("MIG_WAS_ELIMINATED"),
                               1.0f);
    State().remainPlayerAgainstCut[static_cast<size_t>(tail)] = false;
    --numOfCutTailSurvivor;
    Game::StartCoroutine<&BaseGameLogic::StopCar>(*this, tail);
}

// Sets the network result by whether the race has already finished; if not, StopCar(0) ends it as
// failed a second later.
void BaseGameLogic::StopMyCar() {
    if (raceFinished) {
        Race().isNetRaceWin = true;
        return;
    }
    Race().isNetRaceWin = false;
    Game::StartCoroutine<&BaseGameLogic::StopCar>(*this, 0);
}

void BaseGameLogic::setNetworkTime() {
    // Without a ghost the clock starts from 0.
    firstNetworkTime = State().replayList.empty() ? 0.0 : State().replayList.front().timestamp;
    // Anchors the clock to the present moment; Resume later moves this anchor by the length of
    // each pause.
    firstNetworkLocalTime = Orvex::GetNetworkTime();
}

double BaseGameLogic::getNetworkTime() {
    // With a first timestamp of 5.0 and an anchor of 100, the network time 103 gives 8.0.
    return firstNetworkTime + (Orvex::GetNetworkTime() - firstNetworkLocalTime);
}

} // namespace Game
