/*
 * Queues each trigger report with its status and both colliders, taken from the shapes' userData,
 * which must hold Collider pointers.
 */
#include "Runtime/Dynamics/TriggerMessage.h"

#include "Platform/PhysicsKit/KitShape.h"

namespace Orvex {

void TriggerMessage::onTrigger(Kit::Shape& triggerShape, Kit::Shape& otherShape, uint32_t status) {
    m_Queue.push_back({int32_t(status), static_cast<Collider*>(triggerShape.userData),
                       static_cast<Collider*>(otherShape.userData)});
}

} // namespace Orvex
