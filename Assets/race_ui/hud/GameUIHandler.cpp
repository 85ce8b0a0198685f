#include "Assets/race_ui/hud/GameUIHandler.h"

#include <cstdio>

namespace Game {
namespace {

std::string Joined(const char* call, std::initializer_list<double> values) {
    std::string line = call;
    for (double value : values) {
        char number[32];
        std::snprintf(number, sizeof number, " %g", value);
        line += number;
    }
    return line;
}

} // namespace

void GameUIHandler::InitialiseUI() {
    Calls().Add("InitialiseUI");
}

void GameUIHandler::SetRank(int32_t rank) {
    Calls().Add(Joined("SetRank", {double(rank)}));
}

void GameUIHandler::InitialiseLapCounter(int32_t totalLaps) {
    Calls().Add(Joined("InitialiseLapCounter", {double(totalLaps)}));
}

void GameUIHandler::SetRemainTime(float time) {
    Calls().Add(Joined("SetRemainTime", {time}));
}

void GameUIHandler::HideRemainTime() {
    Calls().Add("HideRemainTime");
}

void GameUIHandler::InitialiseMiniMap(int32_t map) {
    Calls().Add(Joined("InitialiseMiniMap", {double(map)}));
}

void GameUIHandler::LinkCarToMiniMap(int32_t car, OrvexEngine::Transform, bool local) {
    Calls().Add(Joined("LinkCarToMiniMap", {double(car), local ? 1.0 : 0.0}));
}

void GameUIHandler::UpdateRacePosition(int32_t place) {
    Calls().Add(Joined("UpdateRacePosition", {double(place)}));
}

void GameUIHandler::SetPlayerCount(int32_t current, int32_t total) {
    Calls().Add(Joined("SetPlayerCount", {double(current), double(total)}));
}

void GameUIHandler::StartRaceCountdown() {
    Calls().Add("StartRaceCountdown");
}

void GameUIHandler::ShowMessage(const std::string& message, float time, bool skippable,
                                std::optional<OrvexEngine::Color>) {
    if (raceIsFinished)
        return;
    Calls().Add(Joined(("ShowMessage " + message).c_str(), {time, skippable ? 1.0 : 0.0}));
}

void GameUIHandler::LapComplete(int32_t lap, int32_t totalLaps) {
    Calls().Add(Joined("LapComplete", {double(lap), double(totalLaps)}));
}

void GameUIHandler::OpenTutorial1() {
    Calls().Add("OpenTutorial1");
}

void GameUIHandler::ActiveMessaeWindow(bool active) {
    Calls().Add(Joined("ActiveMessaeWindow", {active ? 1.0 : 0.0}));
}

void GameUIHandler::ActiveTeamSkill(bool active) {
    Calls().Add(Joined("ActiveTeamSkill", {active ? 1.0 : 0.0}));
}

Orvex::ManagedCoroutine GameUIHandler::PrepareManager() {
    Calls().Add("PrepareManager");
    co_return;
}

void GameUIHandler::PauseUI() {
    Calls().Add("PauseUI");
}

void GameUIHandler::UnpauseUI() {
    Calls().Add("UnpauseUI");
}

void GameUIHandler::SetControlScheme() {
    Calls().Add("SetControlScheme");
}

void GameUIHandler::RaceFinished(const std::vector<int32_t>& carToRank) {
    raceIsFinished = true;
    HudCalls& calls = Calls();
    calls.finishedOrder.assign(carToRank.begin(), carToRank.end());
    calls.raceFinished = true;
    std::string line = "RaceFinished";
    for (int32_t place : carToRank)
        line += " " + std::to_string(place);
    calls.Add(line);
}

void GameUIHandler::OnDestroy() {
    m_Calls.Release();
}

// The player's driver's calls.
void GameUIHandler::UpdateControlsUI(float wheel, bool nitroDown, bool brakeDown) {
    Calls().Add(Joined("UpdateControlsUI", {wheel, nitroDown ? 1.0 : 0.0, brakeDown ? 1.0 : 0.0}));
}

void GameUIHandler::SetFlip(bool flip) {
    Calls().Add(Joined("SetFlip", {flip ? 1.0 : 0.0}));
}

} // namespace Game
