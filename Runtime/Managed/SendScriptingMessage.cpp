/*
 * Finds the named method on each script component and calls it, for one game object or for a whole
 * hierarchy. Any call may destroy objects, so both walks remember instance IDs and look them up
 * again after script code has run. Broadcasting repeats the single send for each ID taken from a
 * stack.
 */
#include "Runtime/Managed/SendScriptingMessage.h"

#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

namespace {

// Works from the ID alone, since a pointer held across a script call may no longer be valid.
bool IsObjectLoaded(int32_t instanceID) {
    LockObjectIDMapMutex();
    const bool loaded = FindObjectInIDMapLocked(instanceID) != nullptr;
    UnlockObjectIDMapMutex();
    return loaded;
}

// Null for a component that is not a script; the class ID is checked first, which makes the cast
// valid.
ScriptBehaviour* ScriptComponentAt(const GameObject& gameObject, size_t index) {
    if (!Object::IsDerivedFrom(gameObject.GetComponentClassIDAt(index), ScriptBehaviour::kClassID))
        return nullptr;
    return static_cast<ScriptBehaviour*>(gameObject.GetComponentAt(index));
}

GameObject* FindLoadedGameObject(int32_t instanceID) {
    LockObjectIDMapMutex();
    Object* object = FindObjectInIDMapLocked(instanceID);
    UnlockObjectIDMapMutex();
    return object != nullptr && object->GetClassIDFromFlags() == GameObject::kClassID
               ? static_cast<GameObject*>(object)
               : nullptr;
}

// Pushed last child first, so the first child is taken next.
void PushChildren(const GameObject& gameObject, std::vector<int32_t>& pending) {
    const Transform* transform = gameObject.GetTransformComponent();
    if (transform == nullptr)
        return;
    // The decrement happens in the test, so three children give 2, 1, 0 and a count of zero ends
    // at once without the unsigned index wrapping into the body.
    for (size_t index = transform->GetChildrenCount(); index-- > 0;) {
        const Transform* child = transform->GetChild(index);
        if (child != nullptr && child->GetGameObject() != nullptr)
            pending.push_back(child->GetGameObject()->GetInstanceID());
    }
}

} // namespace

bool SendScriptingMessage(GameObject& gameObject, const char* methodName, ScriptingObject* argument) {
    if (!gameObject.IsActive())
        return false;
    // Taken before the first call, while the object certainly exists.
    const int32_t gameObjectID = gameObject.GetInstanceID();
    bool received = false;
    // The list is read again at every step: a called method may add or remove components.
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i) {
        ScriptBehaviour* script = ScriptComponentAt(gameObject, i);
        ScriptingMethod* method = script != nullptr ? script->FindMethod(methodName) : nullptr;
        if (method == nullptr)
            continue;
        script->CallMethod(method, argument);
        received = true;
        // After destruction not even the loop condition may touch gameObject. The answer is true
        // because a call was just made.
        if (!IsObjectLoaded(gameObjectID))
            return true;
    }
    return received;
}

bool BroadcastScriptingMessage(GameObject& gameObject, const char* methodName, ScriptingObject* argument) {
    // An explicit stack: a hierarchy from a file may be deeper than the call stack allows.
    std::vector<int32_t> pending{gameObject.GetInstanceID()};
    bool received = false;
    while (!pending.empty()) {
        const int32_t instanceID = pending.back();
        pending.pop_back();
        GameObject* current = FindLoadedGameObject(instanceID);
        if (current == nullptr)
            continue;
        // An inactive object adds only false here; its children are still pushed and tested on
        // their own.
        received |= SendScriptingMessage(*current, methodName, argument);
        // Looked up again because the send may have destroyed it. Children are read after the
        // call, so changes it made to them count.
        if ((current = FindLoadedGameObject(instanceID)) != nullptr)
            PushChildren(*current, pending);
    }
    return received;
}

} // namespace Orvex
