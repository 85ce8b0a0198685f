/*
 * Opens one connection through a TCP connector added to the same game object and reports the
 * outcome to the caller's callback. Awake creates the shared event handler and gives it to the TCP
 * connector, whose socket events then set the opened flag and the link. Connect clears that flag,
 * starts the TCP routine and yields on it, while the code returns through a relay to
 * OnConnectCode. OnDestroy closes, detaches the handler and destroys the TCP connector, after
 * which Close does nothing.
 */
#include "Assets/net/Components/Connector.h"

#include "Assets/kit/Waits.h"
#include "Assets/net/Components/ConnectorEvents.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/net/Components/TCPConnector.h"
#include "Assets/net/Components/TCPConnectorState.h"
#include "Assets/net/Wave/Link.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace Tovrel::Wave {

namespace {

using Network::TCP::TCPConnectorState;

Orvex::GameObjectLayout* GameObjectOf(Orvex::ScriptBehaviourLayout& behaviour) {
    // A behaviour is a component: the same wrapper layout.
    return static_cast<Orvex::ComponentLayout&>(static_cast<Orvex::EngineObjectLayout&>(behaviour))
        .GetGameObject();
}

void DestroyComponent(Orvex::EngineObjectLayout* component) {
    OrvexEngine::Object::Destroy(OrvexEngine::Object(component));
}

// The relay carries the callback of the Connect it was made for, so the component stores no
// pending callback. It holds a plain pointer to the owner and does not keep it alive.
Network::TCP::ErrorCodeCallback* NewRelay(Connector& owner, ConnectResult* result) {
    return Game::MakeDelegate<Network::TCP::ErrorCodeCallback>(
        [owner = &owner, result](int16_t code) { owner->OnConnectCode(code, result); });
}

bool LinkOpened(Connector& connector) {
    return connector.Events().IsOpened();
}

void Report(const ConnectResult* result, bool connected, int16_t code) {
    Game::InvokeIfSet(result, connected, code);
}

} // namespace

void Connector::Awake() {
    connector_ = GameObjectOf(*this)->AddComponent<Network::TCP::TCPConnector>();
    if (connector_ == nullptr)
        return;
    // The handler is created on first use, so this call makes sure there is one to share on the
    // next line.
    Events();
    connector_->State().SetHandler(m_Events.Share());
}

void Connector::OnDestroy() {
    Close();
    if (connector_ != nullptr) {
        connector_->State().SetHandler(nullptr);
        DestroyComponent(connector_);
        connector_ = nullptr;
    }
    // Set only after Close has run, because Close returns at once when the flag is set.
    _destroyed = true;
    m_Events.Release();
}

Orvex::ManagedCoroutine Connector::Connect(Orvex::ManagedString* ipAddress, int32_t port, int32_t timeout,
                                           ConnectResult* result) {
    // A flag left from an earlier connection would make WaitForConnect end at once and let
    // OnConnectCode report a success that did not happen.
    Events().ClearOpened();
    if (connector_ == nullptr)
        co_return;
    Orvex::ManagedObject* routine =
        connector_->Connect(ipAddress, port, timeout, NewRelay(*this, result)).ToManagedObject();
    if (Orvex::CoroutineLayout* running = StartCoroutine(routine))
        co_yield running;
}

Orvex::ManagedCoroutine Connector::WaitForConnect(float remainTime) {
    if (Orvex::ManagedObject* polling =
            Game::WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                                   Game::Poll(Game::Until<&LinkOpened>(this), Components::PollTimeOut(remainTime))))
        co_yield polling;
}

bool Connector::GetConnected() {
    const std::shared_ptr<Link> link = GetLink();
    // A closed connection leaves its link stored, so a non-null link alone does not mean
    // connected.
    return link != nullptr && link->IsConnected();
}

void Connector::Close() {
    if (_destroyed)
        return;
    // The handlers go before the socket is closed, so a frame arriving meanwhile finds none.
    Events().GetPacketHandler().RemoveDispatcherAll();
    if (connector_ != nullptr)
        connector_->Close();
}

std::shared_ptr<Link> Connector::GetLink() {
    return Events().GetLink();
}

bool Connector::AddDispatcher(uint32_t key, DispatchFunction func) {
    return Events().GetPacketHandler().AddDispatcher(key, std::move(func));
}

void Connector::RemoveDispatcher(uint32_t key) {
    Events().GetPacketHandler().RemoveDispatcher(key);
}

void Connector::OnConnectCode(int16_t code, ConnectResult* result) {
    if (code == TCPConnectorState::kNetworkDisabled) {
        Close();
        Report(result, false, code);
        return;
    }
    // The success code is not enough: if the connection opened and closed again before the code
    // arrived, the flag is down and the callback gets false together with the success code.
    Report(result, Events().IsOpened() && code == TCPConnectorState::kSuccess, code);
}

ConnectorEvents& Connector::Events() {
    return m_Events.Get();
}

} // namespace Tovrel::Wave
