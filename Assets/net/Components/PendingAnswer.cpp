// Assets/net/Components/PendingAnswer.cpp
#include "Assets/net/Components/PendingAnswer.h"

namespace Game {

uint32_t PendingAnswer::Begin() {
    m_PendingReq.store(true, std::memory_order_relaxed);
    return m_Ticket.fetch_add(1, std::memory_order_acq_rel) + 1;
}

bool PendingAnswer::Claim(uint32_t ticket) {
    // With ticket 5 current, the first Claim(5) moves it to 6, so a second Claim(5) finds 6 and
    // fails.
    return m_Ticket.compare_exchange_strong(ticket, ticket + 1, std::memory_order_acq_rel);
}

} // namespace Game
