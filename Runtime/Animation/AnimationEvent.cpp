// Runtime/Animation/AnimationEvent.cpp
#include "Runtime/Animation/AnimationEvent.h"

#include "Runtime/Animation/AnimationEventInvoker.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"

namespace Orvex {

bool FireEvent(AnimationEvent& event, AnimationState* state, Component& receiver) {
    GameObject* gameObject = receiver.GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return false;
    AnimationEventInvoker* invoker = GetAnimationEventInvoker();
    if (invoker == nullptr)
        return true;
    // A handler may rename the event or change its arguments through the managed event object:
    // every component of this firing still gets the call as it began.
    AnimationEvent call = event;
    call.stateSender = nullptr;
    // Read again by index after every call: handlers may add or remove components.
    for (size_t i = 0; i < gameObject->GetComponentCount(); ++i) {
        if (gameObject->GetComponentClassIDAt(i) != Object::kScriptBehaviourClassID)
            continue;
        Component* script = gameObject->GetComponentAt(i);
        if (script == nullptr)
            continue;
        event.stateSender = state;
        invoker->Invoke(*script, call, event);
        event.stateSender = nullptr;
    }
    return true;
}

} // namespace Orvex
