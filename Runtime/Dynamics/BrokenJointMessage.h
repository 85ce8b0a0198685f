// Runtime/Dynamics/BrokenJointMessage.h
#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Runtime/Dynamics/RecordedReports.h"

#include <vector>

namespace Orvex {

// Records the kit's joint breaks into the manager's queue: the component forgets its kit joint,
// which the kit then releases itself. Sleep and wake reports do nothing.
class BrokenJointMessage : public Kit::UserNotify {
public:
    explicit BrokenJointMessage(std::vector<RecordedJointBreak>& queue) : m_Queue(queue) {}
    bool onJointBreak(float breakForce, Kit::Joint& joint) override;

private:
    std::vector<RecordedJointBreak>& m_Queue;
};

} // namespace Orvex
