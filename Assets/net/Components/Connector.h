// Assets/net/Components/Connector.h
#pragma once
#include "Assets/kit/NativeHandle.h"
#include "Assets/net/Wave/Dispatcher.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Tovrel::Network::TCP {
struct TCPConnector;
}

namespace Tovrel::Wave {

class ConnectorEvents;
class Link;
struct ConnectResult;

// The script component that owns one connection to a game server: connects through the TCP
// connector on its game object, keeps the message link of the open connection and routes its
// frames by message id to the registered handlers. Connect's callback receives (connected, code).
struct Connector : Orvex::ScriptBehaviourLayout {
    Network::TCP::TCPConnector* connector_;
    // Native, created on first use; the TCP engine holds it as its handler until OnDestroy.
    Game::NativeHandle<ConnectorEvents> m_Events;
    bool _destroyed;

    void Awake();
    void OnDestroy();
    Orvex::ManagedCoroutine Connect(Orvex::ManagedString* ipAddress, int32_t port, int32_t timeout,
                                    ConnectResult* result);
    Orvex::ManagedCoroutine WaitForConnect(float remainTime);
    bool GetConnected();
    void Close();

    // The game's side, in native code.
    std::shared_ptr<Link> GetLink();
    bool AddDispatcher(uint32_t key, DispatchFunction func);
    void RemoveDispatcher(uint32_t key);
    // The TCP connector's code, through the callback of the Connect it answers.
    void OnConnectCode(int16_t code, ConnectResult* result);

    ConnectorEvents& Events();
};

} // namespace Tovrel::Wave
