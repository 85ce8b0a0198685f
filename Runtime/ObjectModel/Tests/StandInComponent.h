// Runtime/ObjectModel/Tests/StandInComponent.h
#pragma once
#include "Runtime/ObjectModel/Component.h"

#include <functional>

namespace Orvex {

class GameObject;

// Takes the class ID of an engine component whose own area is not built (a rigidbody, a camera),
// so the rules and queries see that class on a game object.
class StandInComponent : public Component {
public:
    using Component::Component;
    int32_t GetClassID() const override { return m_ClassID; }

    int32_t m_ClassID = Component::kClassID;
    // Called by a message handler a test program registers for the stand-in's class.
    std::function<void()> m_OnMessage;
};

// Made with a run-time instance ID and attached to the game object.
StandInComponent* AttachStandIn(GameObject& gameObject, int32_t classID);

} // namespace Orvex
