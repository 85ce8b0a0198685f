// Assets/net/Components/PendingAnswer.h
#pragma once
#include <atomic>
#include <cstdint>

namespace Game {

// The hand-over of one awaited answer from the socket thread to the main thread. Each exchange
// takes a ticket; its answer and its time-out each try to claim that ticket once, so whichever
// comes second writes nothing: neither a late answer of a link the time-out replaced, nor one that
// arrives after the next exchange began. What the claimer wrote is the main thread's to read once
// IsPending is false: pendingReq is cleared last, with release ordering.
class PendingAnswer {
public:
    // Main thread, before the request can be answered.
    uint32_t Begin();
    bool IsPending() const { return m_PendingReq.load(std::memory_order_acquire); }
    bool Claim(uint32_t ticket);
    void Release() { m_PendingReq.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_PendingReq{false};
    std::atomic<uint32_t> m_Ticket{0};
};

} // namespace Game
