#include "Runtime/Managed/SendScriptingMessage.h"

#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

namespace {

bool IsObjectLoaded(int32_t instanceID) {
    LockObjectIDMapMutex();
    const bool loaded = FindObjectInIDMapLocked(instanceID) != nullptr;
    UnlockObjectIDMapMutex();
    return loaded;
}

ScriptBehaviour* ScriptComponentAt(const GameObject& gameObject, size_t index) {
    if (!Object::IsDerivedFrom(gameObject.GetComponentClassIDAt(index), ScriptBehaviour::kClassID))
        return nullptr;
    return static_cast<ScriptBehaviour*>(gameObject.GetComponentAt(index));
}

} // namespace

bool SendScriptingMessage(GameObject& gameObject, const char* methodName, ScriptingObject* argument) {
    if (!gameObject.IsActive())
        return false;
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
        if (!IsObjectLoaded(gameObjectID))
            return true;
    }
    return received;
}

} // namespace Orvex
