// Runtime/Dynamics/ContactMessage.h
#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Runtime/Dynamics/RecordedReports.h"

#include <vector>

namespace Orvex {

// Records the kit's contact reports, with their points and the pair's relative velocity, into the
// manager's queue.
class ContactMessage : public Kit::UserContactReport {
public:
    explicit ContactMessage(std::vector<RecordedContact>& queue) : m_Queue(queue) {}
    void onContactNotify(Kit::ContactPair& pair, uint32_t events) override;

private:
    std::vector<RecordedContact>& m_Queue;
};

} // namespace Orvex
