// Assets/net/Components/LobbySenderExchange.h
#pragma once
#include "Assets/net/Components/PendingAnswer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace Game {

// The lobby sender's request in flight as its answer handler sees it on the socket thread, handed
// over as a PendingAnswer says. A receive pass holds the pass lock from its claim to its release,
// so that releasing the sender can wait for a pass in progress and void the ticket after it.
class LobbySenderExchange : public PendingAnswer {
public:
    static constexpr int16_t kRequestTimeout = 10024;
    static constexpr int16_t kRequestUndecodable = 10025;

    // False when the answer came first; the time-out then waits for its release.
    bool ClaimTimeOut(uint32_t ticket);
    // Socket thread: takes the answer while the ticket is open, and false when it was not. A take
    // that ends without answering, or throws, leaves the request undecodable rather than claimed
    // and waiting for ever.
    bool RunPass(uint32_t ticket, const std::function<void()>& take);
    // Inside a pass: the code, then pendingReq released.
    void Answer(int16_t code);
    std::mutex& PassLock() { return m_PassLock; }
    // The answers that found their ticket taken (by the time-out, a release or a later request)
    // and wrote nothing: what a wait for a late answer watches.
    int32_t GetRefusedAnswers() const { return m_RefusedAnswers.load(std::memory_order_acquire); }

    // Written by the claimer before the release.
    int16_t serverResult = -1;

private:
    std::mutex m_PassLock;
    bool m_Answered = false;
    std::atomic<int32_t> m_RefusedAnswers{0};
};

} // namespace Game
