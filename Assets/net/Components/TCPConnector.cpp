#include "Assets/net/Components/TCPConnector.h"

#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/net/Components/TCPConnectorState.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Tovrel::Network::TCP {

namespace {

constexpr float kPollMilliseconds = 100.0f;
constexpr float kPollSeconds = 0.1f;

void Report(Orvex::ManagedDelegate* errorCode, int16_t code) {
    Game::InvokeIfSet(static_cast<const ErrorCodeCallback*>(errorCode), code);
}

} // namespace

// Coroutine frames are collected without destruction: native values live in the state, never
// across a yield here.
Orvex::ManagedCoroutine TCPConnector::Connect(Orvex::ManagedString* ipAddress, int32_t port, int32_t timeout,
                                              Orvex::ManagedDelegate* errorCode) {
    if (!State().BeginConnect(Orvex::ManagedStringToUTF8(ipAddress), port)) {
        Report(errorCode, TCPConnectorState::kNetworkDisabled);
        co_return;
    }
    if (Orvex::CoroutineLayout* wait =
            Components::StartCoroutineByName(*this, "WaitForConnect", static_cast<float>(timeout)))
        co_yield wait;
    Report(errorCode, State().Finish());
}

Orvex::ManagedCoroutine TCPConnector::WaitForConnect(float remainTime) {
    remainTime -= kPollMilliseconds;
    TCPConnectorState& state = State();
    if (!state.IsConnected() && remainTime > 0.0f) {
        if (state.GetErrorCode() != TCPConnectorState::kSuccess)
            co_return;
        co_yield Components::NewWaitForSeconds(kPollSeconds);
        if (Orvex::CoroutineLayout* next =
                Components::StartCoroutineByName(*this, "WaitForConnect", remainTime))
            co_yield next;
        co_return;
    }
    if (!state.IsConnected() || remainTime <= 0.0f)
        state.SetTimedOut();
}

void TCPConnector::Close() {
    State().Close();
}

bool TCPConnector::GetConnected() {
    return State().IsConnected();
}

void TCPConnector::OnDestroy() {
    Close();
    delete m_State;
    m_State = nullptr;
}

TCPConnectorState& TCPConnector::State() {
    if (m_State == nullptr)
        m_State = new TCPConnectorState();
    return *m_State;
}

} // namespace Tovrel::Network::TCP
