// Assets/race/control/BaseGameLogicGhost.cpp
// The race controller's ghost: the local car's pose recorded at every fixed step, packed for the
// race-finish requests, and the opponent's recorded drive loaded at the start and replayed on the
// ghost car, frame by frame.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/data/RaceData.h"
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/race/control/GhostSamples.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {

void BaseGameLogic::RecordCarTrans(double race_time) {
    if (OrvexEngine::Time::timeScale() == 0.0f || !carTrans)
        return;
    GhostSerialize(race_time, carTrans.localPosition(), carTrans.localRotation(),
                   localCarBaseLogic != nullptr && localCarBaseLogic->controlFireNitro);
}

void BaseGameLogic::GhostSerialize(double timestamp, OrvexEngine::Vector3 pos, OrvexEngine::Quaternion rot,
                                   bool nitro) {
    GhostSamples::Write(State().recordStream, timestamp, pos, rot, nitro);
}

std::vector<uint8_t> BaseGameLogic::convertByteArray() {
    return Common::GhostCodec::Pack(State().recordStream);
}

void BaseGameLogic::ghostDeserialize() {
    const auto& table = Race().ghostPlayTable;
    if (table == nullptr)
        return;
    const std::vector<uint8_t>& stream = table->GetGhostInfo();
    // A cut last sample is dropped: the race runs with every whole one.
    if (const size_t rest = GhostSamples::Read(stream, State().replayList); rest != 0)
        OrvexEngine::Debug::LogWarning(Orvex::ManagedStringFromUTF8(
            ("The ghost's last " + std::to_string(rest) + " bytes are no whole sample and are left out").c_str()));
}

void BaseGameLogic::UpdateGhostCar() {
    const std::vector<GhostState>& samples = State().replayList;
    if (static_cast<size_t>(ghostPlaySequence) + 1 >= samples.size())
        return;
    const OrvexEngine::GameObject ghost = Race().ghostCarGo.Get();
    if (OrvexEngine::Time::timeScale() == 0.0f || !ghost)
        return;
    const double t = static_cast<float>(OrvexEngine::Time::time() - ghostStartTime);
    if (const std::optional<float> f = GhostSamples::Place(samples, ghostPlaySequence, t)) {
        const GhostState& cur = samples[ghostPlaySequence];
        const GhostState& next = samples[ghostPlaySequence + 1];
        const OrvexEngine::Transform transform = ghost.transform();
        transform.localPosition(OrvexEngine::Vector3::Lerp(cur.pos, next.pos, *f));
        transform.localRotation(OrvexEngine::Quaternion::Slerp(cur.rot, next.rot, *f));
    }
}

} // namespace Game
