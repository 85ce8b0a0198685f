// Assets/net/Components/TCPConnector.h
#pragma once
#include "Assets/kit/NativeHandle.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Tovrel::Network::TCP {

class TCPConnectorState;
struct ErrorCodeCallback;

// The script component that opens one TCP connection with a time-out on the main thread: Connect
// begins it, WaitForConnect polls every 0.1 s and the callback receives 1
// (link opened), 10002 (connect failed) or 10003 (time ran out).
struct TCPConnector : Orvex::ScriptBehaviourLayout {
    // Native, created on first use and released with the component.
    Game::NativeHandle<TCPConnectorState> m_State;

    Orvex::ManagedCoroutine Connect(Orvex::ManagedString* ipAddress, int32_t port, int32_t timeout,
                                    ErrorCodeCallback* errorCode);
    Orvex::ManagedCoroutine WaitForConnect(float remainTime);
    void Close();
    bool GetConnected();
    void Start() {}
    void OnDestroy();

    TCPConnectorState& State();
};

} // namespace Tovrel::Network::TCP
