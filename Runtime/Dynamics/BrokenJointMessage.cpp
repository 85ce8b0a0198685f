/*
 * Turns a kit joint break into a queue record of force and component instance ID, with ID 0 when
 * the joint has no component.
 */
#include "Runtime/Dynamics/BrokenJointMessage.h"

#include "Platform/PhysicsKit/KitJoint.h"
#include "Runtime/Dynamics/Joint.h"

namespace Orvex {

bool BrokenJointMessage::onJointBreak(float breakForce, Kit::Joint& joint) {
    auto* component = static_cast<Joint*>(joint.userData);
    if (component != nullptr)
        component->ForgetKitJoint();
    m_Queue.push_back({breakForce, component != nullptr ? component->GetInstanceID() : 0});
    return true;
}

} // namespace Orvex
