/*
 * Runs one TCP connect attempt at a time. BeginConnect opens a socket and returns at once; the
 * completion later writes into the attempt's shared outcome, which the caller polls before it
 * calls Finish. Finish either posts the connected socket, together with the long-lived engine, or
 * closes the attempt and hands back its code.
 */
#include "Assets/net/Components/TCPConnectorState.h"

#include "Assets/net/Network/TCP/AsyncResultConnect.h"
#include "Assets/net/Network/TCP/IOEngine.h"
#include "Platform/ManagedRuntime/ManagedSocket.h"

#include <limits>

namespace Tovrel::Network::TCP {

TCPConnectorState::TCPConnectorState()
    : engine_(std::make_shared<IOEngine>()), outcome_(std::make_shared<Outcome>()) {}

bool TCPConnectorState::BeginConnect(const std::string& address, int32_t port) {
    CloseSocket();
    outcome_ = std::make_shared<Outcome>();
    socket_ = Orvex::ManagedSocket::CreateTcp();
    // Checked before the cast to uint16_t, which would otherwise turn 65536 into port 0; a port
    // out of range never reaches the socket and ends in Close below.
    const bool portFits = port >= 0 && port <= std::numeric_limits<uint16_t>::max();
    const bool begun =
        portFits && socket_->BeginConnect(address, static_cast<uint16_t>(port),
                                          [outcome = outcome_](Orvex::ManagedSocket::Error error, size_t) {
                                              if (error == Orvex::ManagedSocket::kNone) {
                                                  outcome->connected.store(true);
                                                  return;
                                              }
                                              outcome->errorCode.store(kNetworkDisabled);
                                              outcome->connected.store(false);
                                          });
    if (!begun)
        Close();
    return begun;
}

int16_t TCPConnectorState::Finish() {
    if (IsConnected()) {
        AsyncIOEngine::PostStatus(0, std::make_shared<AsyncResultConnect>(socket_, engine_));
        return kSuccess;
    }
    const int16_t code = GetErrorCode();
    Close();
    return code;
}

void TCPConnectorState::Close() {
    // Only the flag is cleared. The error code stays, so GetErrorCode still answers for this
    // attempt after the close.
    outcome_->connected.store(false);
    CloseSocket();
}

void TCPConnectorState::SetHandler(std::shared_ptr<IOHandler> handler) {
    engine_->SetHandler(std::move(handler));
}

void TCPConnectorState::CloseSocket() {
    if (socket_ == nullptr)
        return;
    socket_->Close();
    socket_.reset();
}

} // namespace Tovrel::Network::TCP
