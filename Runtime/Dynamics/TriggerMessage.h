// Runtime/Dynamics/TriggerMessage.h
#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Runtime/Dynamics/RecordedReports.h"

#include <vector>

namespace Orvex {

// Records the kit's trigger reports into the manager's queue; nothing more happens during a step.
class TriggerMessage : public Kit::UserTriggerReport {
public:
    explicit TriggerMessage(std::vector<RecordedTrigger>& queue) : m_Queue(queue) {}
    void onTrigger(Kit::Shape& triggerShape, Kit::Shape& otherShape, uint32_t status) override;

private:
    std::vector<RecordedTrigger>& m_Queue;
};

} // namespace Orvex
