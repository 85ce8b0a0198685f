// Assets/net/Components/TCPConnectorState.h
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {
class ManagedSocket;
}

namespace Tovrel::Network::TCP {

class IOEngine;
class IOHandler;

// The native side of the TCP connector component: its engine and the socket and outcome of the
// current attempt. Main thread only, but for the outcome, which the connect completion writes.
class TCPConnectorState {
public:
    static constexpr int16_t kSuccess = 1;
    static constexpr int16_t kNetworkDisabled = 10002;
    static constexpr int16_t kConnTimeout = 10003;

    TCPConnectorState();

    // Closes the earlier attempt's socket and begins a connect on a new one; false (socket
    // closed) when the connect cannot begin.
    bool BeginConnect(const std::string& address, int32_t port);
    bool IsConnected() const { return outcome_->connected.load(); }
    int16_t GetErrorCode() const { return outcome_->errorCode.load(); }
    void SetTimedOut() { outcome_->errorCode.store(kConnTimeout); }
    // After the wait: opens the link on the connected socket (its opened event runs here) and
    // answers 1, or closes the attempt and answers its code.
    int16_t Finish();
    void Close();
    void SetHandler(std::shared_ptr<IOHandler> handler);

private:
    // One per attempt, shared with its completion, so that a late completion of an earlier
    // attempt cannot touch the current one.
    struct Outcome {
        std::atomic<bool> connected{false};
        std::atomic<int16_t> errorCode{kSuccess};
    };

    void CloseSocket();

    std::shared_ptr<IOEngine> engine_;
    std::shared_ptr<Outcome> outcome_;
    std::shared_ptr<Orvex::ManagedSocket> socket_;
};

} // namespace Tovrel::Network::TCP
