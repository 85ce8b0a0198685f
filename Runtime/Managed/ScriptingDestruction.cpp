// Runtime/Managed/ScriptingDestruction.cpp
#include "Runtime/Managed/ScriptingDestruction.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"

namespace Orvex {
namespace {

void DisableBehaviours(const GameObject& gameObject) {
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index) {
        if (!Object::IsDerivedFrom(gameObject.GetComponentClassIDAt(index), Behaviour::kClassID))
            continue;
        if (auto* behaviour = static_cast<Behaviour*>(gameObject.GetComponentAt(index)))
            behaviour->SetEnabled(false);
    }
}

// One level of children only: the deeper ones stop with their parents' destruction anyway.
void DisableBehavioursWithChildren(const GameObject& gameObject) {
    DisableBehaviours(gameObject);
    const Transform* transform = gameObject.GetTransformComponent();
    for (size_t index = 0; transform != nullptr && index < transform->GetChildrenCount(); ++index) {
        const Transform* child = transform->GetChild(index);
        if (const GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
            DisableBehaviours(*childObject);
    }
}

// An object due for destruction stops behaving at once, though it lives until the delayed calls run.
void DisableBeforeDestruction(Object& object) {
    const int32_t classID = object.GetClassIDFromFlags();
    if (Object::IsDerivedFrom(classID, Behaviour::kClassID))
        static_cast<Behaviour&>(object).SetEnabled(false);
    else if (classID == GameObject::kClassID)
        DisableBehavioursWithChildren(static_cast<GameObject&>(object));
}

// A script-made object is a script component without a game object: an asset like any other.
bool IsSceneObject(const Object& object) {
    const int32_t classID = object.GetClassIDFromFlags();
    if (classID == GameObject::kClassID)
        return true;
    return Object::IsDerivedFrom(classID, Component::kClassID) &&
           static_cast<const Component&>(object).GetGameObject() != nullptr;
}

} // namespace

void DestroyObjectFromScripting(int32_t instanceID, float delaySeconds) {
    if (!IsWorldPlaying()) {
        ReportError(0,
                    "Destroy may not be called from edit mode! Use DestroyImmediate instead.\n"
                    "Also think twice if you really want to destroy something in edit mode. Since this will "
                    "destroy objects permanently.");
        return;
    }
    Object* object = ResolvePPtr(instanceID);
    if (object == nullptr)
        return;
    if (!(delaySeconds > 0.0f))
        DisableBeforeDestruction(*object);
    DestroyObjectDelayed(object, delaySeconds);
}

void DestroyImmediateFromScripting(Object* object, bool /*allowDestroyingAssets*/) {
    DestroyObjectHighLevel(object, false);
}

void UnloadAssetFromScripting(Object* object) {
    if (object == nullptr)
        return;
    if (IsSceneObject(*object)) {
        ReportErrorFormat(
            0,
            "UnloadAsset cannot unload the %s '%s': only assets unload; destroy game objects and "
            "components instead.",
            object->GetClassName(), object->GetName());
        return;
    }
    // The identity goes under the lock; the destructor runs after it, as it may take the lock itself
    // or locks that are taken before it.
    LockObjectIDMapMutex();
    ReleaseObjectIdentity(object);
    UnlockObjectIDMapMutex();
    DeleteObjectMemory(object);
}

} // namespace Orvex
