#include "Assets/net/Components/TCPConnector.h"

#include "Assets/kit/Waits.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/net/Components/TCPConnectorState.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Tovrel::Network::TCP {

namespace {

// Connected, or failed before the time ran out.
bool ConnectEnded(TCPConnector& connector) {
    return connector.State().IsConnected() || connector.State().GetErrorCode() != TCPConnectorState::kSuccess;
}

} // namespace

// Coroutine frames are collected without destruction: native values live in the state, never
// across a yield here.
Orvex::ManagedCoroutine TCPConnector::Connect(Orvex::ManagedString* ipAddress, int32_t port, int32_t timeout,
                                              ErrorCodeCallback* errorCode) {
    if (!State().BeginConnect(Orvex::ManagedStringToUTF8(ipAddress), port)) {
        Game::InvokeIfSet(errorCode, TCPConnectorState::kNetworkDisabled);
        co_return;
    }
    if (Orvex::CoroutineLayout* wait =
            Game::StartCoroutine<&TCPConnector::WaitForConnect>(*this, static_cast<float>(timeout)))
        co_yield wait;
    Game::InvokeIfSet(errorCode, State().Finish());
}

// Ends on the connection or its failure; with the time used up the attempt has timed out, even if
// it connected at that last look.
Orvex::ManagedCoroutine TCPConnector::WaitForConnect(float remainTime) {
    const int64_t timeout = Components::PollTimeOut(remainTime);
    const int64_t start = Game::FrameTimeMilliseconds();
    if (Orvex::ManagedObject* polling = Game::WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                                                               Game::Poll(Game::Until<&ConnectEnded>(this), timeout)))
        co_yield polling;
    const bool timeLeft = Game::FrameTimeMilliseconds() - start < timeout;
    if (!State().IsConnected() && timeLeft)
        co_return;
    if (!State().IsConnected() || !timeLeft)
        State().SetTimedOut();
}

void TCPConnector::Close() {
    State().Close();
}

bool TCPConnector::GetConnected() {
    return State().IsConnected();
}

void TCPConnector::OnDestroy() {
    Close();
    m_State.Release();
}

TCPConnectorState& TCPConnector::State() {
    return m_State.Get();
}

} // namespace Tovrel::Network::TCP
