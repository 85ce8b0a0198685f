// Assets/race/localmatch/NetCarSync.h
#pragma once
// A car of the local match in sync: the device that drives it writes its world position and
// rotation (a 28-byte record); the other device buffers each newer record in a pipe and applies one
// a fixed step, so the remote car follows, and keeps the remote player's name tag above the car.
#include "Assets/kit/NativeHandle.h"
#include "Assets/race/localmatch/NetDataPipe.h"
#include "Assets/race/localmatch/NetScriptBehaviour.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

struct NetCarSync : NetScriptBehaviour {
    NativeHandle<NetDataPipe> _dataPipe;
    bool _isLocalPlayer;
    OrvexEngine::Transform _transformMPPlayerName;
    OrvexEngine::Camera _refMainCamera;
    int32_t _lastRemoteTick;

    void SetLocalPlayerFlag(bool flag) { _isLocalPlayer = flag; }
    void SetTransformMPPlayerName(OrvexEngine::Transform nameTrans) { _transformMPPlayerName = nameTrans; }
    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnSerializeNetworkData(NetBitStream& stream, NetMessageInfo& info);
    void ProcessRecievedState(int32_t remoteTick, const NetDataPipe::State& newState);
    void ConsumeState();
    void FixedUpdate();
    void Update();
    NetDataPipe& Pipe() { return _dataPipe.Get(); }
};

} // namespace Game
