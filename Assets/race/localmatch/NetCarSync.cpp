/*
 * Carries one car between two devices through a single serialize method: a writing stream takes
 * the car's world pose, and a reading stream yields one that must pass a tick check to enter the
 * pipe. FixedUpdate takes poses out at its own pace, so arrival and display are not tied together.
 * The session reaches the car only between OnEnable and OnDisable.
 */
#include "Assets/race/localmatch/NetCarSync.h"

#include "Assets/race/localmatch/NetBitStream.h"
#include "Assets/race/localmatch/NetService.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {
namespace {

constexpr float kNameTagHeight = 3.0f;

} // namespace

void NetCarSync::Awake() {
    Pipe();
    if (const OrvexEngine::GameObject camera = OrvexEngine::GameObject::Find("Main Camera"))
        _refMainCamera = camera.camera();
}

void NetCarSync::OnEnable() {
    // The list is chosen by netIDHash as it stands now, so the hash must be set before the
    // component is enabled.
    NetService::RegisterNetEntity(this);
}

void NetCarSync::OnDisable() {
    NetService::UnregisterNetEntity(this);
}

void NetCarSync::OnDestroy() {
    // After OnDisable this finds nothing left to remove; it makes sure that the session's lists
    // keep no pointer to a destroyed car.
    NetService::UnregisterNetEntity(this);
    _dataPipe.Release();
}

void NetCarSync::OnSerializeNetworkData(NetBitStream& stream, NetMessageInfo& info) {
    const OrvexEngine::Transform car = OrvexEngine::ScriptBehaviour(this).transform();
    if (stream.isWriting()) {
        OrvexEngine::Vector3 position = car.position();
        OrvexEngine::Quaternion rotation = car.rotation();
        stream.Serialize(position);
        stream.Serialize(rotation);
        return;
    }
    NetDataPipe::State state = NetDataPipe::State::zero();
    // Same order as the writing branch: the record has no tags, so swapping the two lines on one
    // side would mix position and rotation.
    stream.Serialize(state.pos);
    stream.Serialize(state.rot);
    // A record cut short puts nothing into the pipe.
    if (!stream.failed())
        ProcessRecievedState(info.timestamp, state);
}

void NetCarSync::ProcessRecievedState(int32_t remoteTick, const NetDataPipe::State& newState) {
    // The signed difference keeps the order across a wrap of the tick counter.
    const int32_t ahead = static_cast<int32_t>(static_cast<uint32_t>(remoteTick) - static_cast<uint32_t>(_lastRemoteTick));
    // A last tick of 2147483647 followed by -2147483648 gives 1 and is taken; a repeated or older
    // tick gives 0 or less and is dropped.
    if (ahead < 1)
        return;
    _lastRemoteTick = remoteTick;
    Pipe().PutState(newState);
}

void NetCarSync::ConsumeState() {
    NetDataPipe::State state;
    if (!Pipe().GetState(state))
        return;
    const OrvexEngine::Transform car = OrvexEngine::ScriptBehaviour(this).transform();
    car.position(state.pos);
    car.rotation(state.rot);
}

void NetCarSync::FixedUpdate() {
    if (!_isLocalPlayer)
        ConsumeState();
}

void NetCarSync::Update() {
    if (!_transformMPPlayerName || !_refMainCamera)
        return;
    const OrvexEngine::Vector3 above =
        OrvexEngine::ScriptBehaviour(this).transform().position() + OrvexEngine::Vector3(0, kNameTagHeight, 0);
    _transformMPPlayerName.position(_refMainCamera.WorldToViewportPoint(above));
}

} // namespace Game
