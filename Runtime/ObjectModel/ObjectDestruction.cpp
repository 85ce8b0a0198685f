#include "Runtime/ObjectModel/ObjectDestruction.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Transform.h"

#include <string>

namespace Orvex {

namespace {

constexpr int32_t kRectTransformClassID = 224;
constexpr int32_t kAssetBundleClassID = 142;
// Component deactivation when it leaves an active game object; a whole hierarchy being destroyed.
constexpr int32_t kComponentDeactivateMode = 2;
constexpr int32_t kHierarchyDeactivateMode = 3;
constexpr int32_t kDestructionLine = 0;

constexpr const char* kDestroyedTwice = "Destroying object multiple times. Don't use DestroyImmediate on the "
                                        "same object in OnDisable or OnDestroy.";
constexpr const char* kGameObjectInActivation =
    "Cannot destroy GameObject while it is being activated or deactivated.";

void Refuse(const char* message, const Object* context) {
    ReportError(kDestructionLine, message, context != nullptr ? context->GetInstanceID() : 0);
}

// The object's own callbacks may have destroyed it: only its ID is trusted, never its memory.
bool StillResolvesTo(int32_t instanceID, const Object* object) {
    return FindObjectInIDMapLocked(instanceID) == object;
}

GameObject* ParentGameObject(const GameObject& gameObject) {
    const Transform* transform = gameObject.GetTransformComponent();
    const Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

GameObject* ChildGameObject(const Transform& transform, size_t index) {
    const Transform* child = transform.GetChild(index);
    return child != nullptr ? child->GetGameObject() : nullptr;
}

bool RefuseComponent(Component& component, GameObject& gameObject, bool forced) {
    if (GetDisableImmediateDestruction()) {
        Refuse("Destroying components immediately is not permitted during physics trigger/contact, animation "
               "event callbacks or OnValidate. You must use Destroy instead.",
               &component);
        return true;
    }
    if (gameObject.IsBeingDestroyed()) {
        Refuse(kDestroyedTwice, nullptr);
        return true;
    }
    if (gameObject.IsChangingActivation()) {
        Refuse("Cannot destroy Component while GameObject is being activated or deactivated.", &gameObject);
        return true;
    }
    std::string error;
    if (!forced && !CanRemoveComponent(component, error)) {
        Refuse(error.c_str(), &component);
        return true;
    }
    if (component.GetClassIDFromFlags() == kRectTransformClassID) {
        const std::string message =
            Format("Can't destroy RectTransform component of '%s'. If you want to destroy the game object, "
                   "please call 'Destroy' on the game object instead. Destroying the RectTransform component "
                   "is not allowed.",
                   gameObject.GetName());
        Refuse(message.c_str(), &component);
        return true;
    }
    return false;
}

void DestroyComponent(Component& component, bool forced) {
    if (component.IsDestructionStarted()) {
        Refuse(kDestroyedTwice, nullptr);
        return;
    }
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr) {
        component.PrepareForDestruction();
        DestroySingleObject(&component);
        return;
    }
    if (RefuseComponent(component, *gameObject, forced))
        return;
    const int32_t instanceID = component.GetInstanceID();
    if (gameObject->IsActive()) {
        component.Deactivate(kComponentDeactivateMode);
        if (!StillResolvesTo(instanceID, &component))
            return;
    }
    component.PrepareForDestruction();
    if (!StillResolvesTo(instanceID, &component))
        return;
    // Read again: the callbacks may have moved the component.
    GameObject* owner = component.GetGameObject();
    const int32_t index = owner != nullptr ? owner->FindComponentIndex(&component) : -1;
    if (index < 0)
        Refuse("Component Removing internal failure", nullptr);
    else
        owner->DetachComponentAt(static_cast<size_t>(index));
    DestroySingleObject(&component);
}

bool RefuseGameObject(const GameObject& gameObject) {
    if (GetDisableImmediateDestruction()) {
        Refuse(
            "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
            "event callbacks or OnValidate. You must use Destroy instead.",
            &gameObject);
        return true;
    }
    if (gameObject.IsBeingDestroyed()) {
        Refuse(kDestroyedTwice, nullptr);
        return true;
    }
    const GameObject* parent = ParentGameObject(gameObject);
    if (gameObject.IsChangingActivation() || (parent != nullptr && parent->IsChangingActivation())) {
        Refuse(kGameObjectInActivation, &gameObject);
        return true;
    }
    return false;
}

void DetachFromParent(GameObject& gameObject) {
    if (Transform* transform = gameObject.GetTransformComponent())
        transform->RemoveFromParent(true);
}

// The survivor of a destroyed hierarchy becomes a root where it stands; a removal from the parent's
// list alone would leave its parent link pointing at the freed parent.
void DetachSurvivor(GameObject& gameObject) {
    if (Transform* transform = gameObject.GetTransformComponent())
        transform->SetParent(nullptr, Transform::kKeepWorldTransform);
}

} // namespace

void DestroyObjectHighLevel(Object* object, bool forced) {
    if (object == nullptr)
        return;
    const int32_t classID = object->GetClassIDFromFlags();
    if (Object::IsDerivedFrom(classID, Component::kClassID)) {
        if (Component* component = dynamic_cast<Component*>(object))
            return DestroyComponent(*component, forced);
    } else if (Object::IsDerivedFrom(classID, GameObject::kClassID)) {
        if (GameObject* gameObject = dynamic_cast<GameObject*>(object)) {
            if (!RefuseGameObject(*gameObject))
                DestroyGameObjectHierarchy(*gameObject);
            return;
        }
    } else if (Object::IsDerivedFrom(classID, kAssetBundleClassID)) {
        Refuse(
            "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an "
            "asset bundle.",
            object);
        return;
    }
    DestroySingleObject(object);
}

void DestroyGameObjectHierarchy(GameObject& gameObject) {
    gameObject.Deactivate(kHierarchyDeactivateMode);
    int32_t count = 0;
    PrepareHierarchyForDestruction(gameObject, count);
    DetachFromParent(gameObject);
    DestroyList list(kMemTempAlloc);
    list.reserve(static_cast<size_t>(count));
    CollectHierarchyForDestruction(gameObject, list);
    DestroyObjectList(list);
}

void PrepareHierarchyForDestruction(GameObject& gameObject, int32_t& count) {
    if (gameObject.IsChangingActivation()) {
        Refuse(kGameObjectInActivation, &gameObject);
        return;
    }
    gameObject.PrepareComponentsForDestruction();
    count += static_cast<int32_t>(gameObject.GetComponentCount()) + 1;
    // The callbacks may destroy children not visited yet, so the list is read again every step.
    const Transform* transform = gameObject.GetTransformComponent();
    for (size_t i = 0; transform != nullptr && i < transform->GetChildrenCount(); ++i) {
        if (GameObject* child = ChildGameObject(*transform, i))
            PrepareHierarchyForDestruction(*child, count);
    }
}

void CollectHierarchyForDestruction(GameObject& gameObject, DestroyList& list) {
    if (gameObject.IsChangingActivation()) {
        DetachSurvivor(gameObject);
        Refuse(kGameObjectInActivation, &gameObject);
        return;
    }
    if (const Transform* transform = gameObject.GetTransformComponent()) {
        // A child that leaves the list moves the next one to its slot.
        for (size_t i = 0; i < transform->GetChildrenCount();) {
            const Transform* child = transform->GetChild(i);
            if (GameObject* childObject = ChildGameObject(*transform, i))
                CollectHierarchyForDestruction(*childObject, list);
            if (i < transform->GetChildrenCount() && transform->GetChild(i) == child)
                ++i;
        }
    }
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
        AddToDestroyList(gameObject.GetComponentAt(i), list);
    AddToDestroyList(&gameObject, list);
}

void AddToDestroyList(Object* object, DestroyList& list) {
    if (object == nullptr)
        return;
    PersistentManager* manager = GetPersistentManagerPtr();
    if (object->IsPersistent() && manager != nullptr)
        manager->MakeObjectUnpersistent(object->GetInstanceID(), kUnpersistDestroy);
    list.push_back(object);
}

void DestroyObjectList(DestroyList& list) {
    LockObjectIDMapMutex();
    for (Object* object : list) {
        if (object == nullptr)
            continue;
        ReleaseObjectIdentity(object);
        DeleteObjectMemory(object);
    }
    UnlockObjectIDMapMutex();
    list.clear();
}

void DestroyObjectsByInstanceID(const int32_t* instanceIDs, int32_t count) {
    DestroyList list(kMemTempAlloc);
    list.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int32_t i = 0; i < count; ++i)
        list.push_back(FindObjectInIDMapLocked(instanceIDs[i]));
    DestroyObjectList(list);
}

} // namespace Orvex
