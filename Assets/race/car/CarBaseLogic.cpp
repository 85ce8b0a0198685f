#include "Assets/race/car/CarBaseLogic.h"

#include "Assets/race/car/RaceProgressDoor.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <charconv>

namespace Game {
namespace {

bool ParseInt(std::string_view text, int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

} // namespace

IRaceProgress& GetRaceProgress() {
    return Orvex::GetModuleInterface<IRaceProgress>();
}

void CarBaseLogic::initialiseCarData() {
    const OrvexEngine::Transform collider = OrvexEngine::ScriptBehaviour(this).transform().Find("LogicCollider");
    if (collider)
        collider.SendMessage("Initialise");
}

void CarBaseLogic::SetPlayerName() {
    playerNameSet = true;
}

void CarBaseLogic::SetReady() {
    ready = true;
}

void CarBaseLogic::TweenGhostShaderAlpha() {
    ghostShaderTweened = true;
}

void CarBaseLogic::RaceFinish() {
    raceFinished = true;
}

void CarBaseLogic::AttachAIController() {
    aiControlled = true;
}

void CarBaseLogic::ChargeNitro() {
    ++nitroCharges;
}

void CarBaseLogic::SetRespawnPoint(OrvexEngine::Transform point) {
    respawnPoint = point;
}

bool CarBaseLogic::ParseRaceProgress(std::string_view data, int32_t& carNo, int32_t& totalMarks) {
    const size_t split = data.find(';');
    if (split == std::string_view::npos || data.find(';', split + 1) != std::string_view::npos)
        return false;
    return ParseInt(data.substr(0, split), carNo) && ParseInt(data.substr(split + 1), totalMarks);
}

void CarBaseLogic::SetCarRaceProgress(Orvex::ManagedString* data) {
    int32_t carNo = 0;
    int32_t totalMarks = 0;
    if (data != nullptr && ParseRaceProgress(Orvex::ManagedStringToUTF8(data), carNo, totalMarks))
        GetRaceProgress().SetCarRaceProgress(carNo, totalMarks);
}

} // namespace Game
