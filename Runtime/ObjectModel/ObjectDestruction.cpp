#include "Runtime/ObjectModel/ObjectDestruction.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ObjectModel/TransformWalk.h"

#include <string>
#include <vector>

namespace Orvex {

namespace {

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

// Preparation keeps nothing per game object but its transform.
struct PrepareFrame {};
using PrepareWalk = TransformWalk<PrepareFrame>;

struct CollectFrame {
    GameObject* gameObject;
    // The child that was in slot `next` when the walk went into it: a child that left the list
    // moved the next one into its slot, which is then examined again.
    const Transform* visited;
    bool visiting;
};
using CollectWalk = TransformWalk<CollectFrame>;

// Prepares one game object; false, logged, for one in an activation pass, which is left out with
// its subtree.
bool PrepareGameObject(GameObject& gameObject, int32_t& count) {
    if (gameObject.IsChangingActivation()) {
        Refuse(kGameObjectInActivation, &gameObject);
        return false;
    }
    gameObject.PrepareComponentsForDestruction();
    count += static_cast<int32_t>(gameObject.GetComponentCount()) + 1;
    return true;
}

// Collects one game object's components and then the game object.
// A stored file can leave a game object a second transform, which the load repair keeps on a
// persistent object; only the first one carries the hierarchy being destroyed. The second lets go of
// its children, which stay as roots, and of its parent, so no link is left to freed memory.
void ReleaseExtraTransform(Component* component, const GameObject& gameObject) {
    // By the class's ID: every component of a destroyed hierarchy passes here.
    if (component == nullptr || !Object::IsDerivedFrom(component->GetClassID(), Transform::kClassID))
        return;
    auto* transform = static_cast<Transform*>(component);
    if (transform == gameObject.GetTransformComponent())
        return;
    std::vector<Transform*> children;
    for (size_t i = 0; i < transform->GetChildrenCount(); ++i)
        children.push_back(transform->GetChild(i));
    for (Transform* child : children) {
        if (child != nullptr && child->GetParent() == transform)
            child->SetParent(nullptr, Transform::kKeepWorldTransform);
    }
    transform->RemoveFromParent(false);
}

void CollectGameObject(GameObject& gameObject, DestroyList& list) {
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i) {
        ReleaseExtraTransform(gameObject.GetComponentAt(i), gameObject);
        AddToDestroyList(gameObject.GetComponentAt(i), list);
    }
    AddToDestroyList(&gameObject, list);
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
    if (component.GetClassIDFromFlags() == Object::kRectTransformClassID) {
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
    if (!PrepareGameObject(gameObject, count))
        return;
    Transform* root = gameObject.GetTransformComponent();
    PrepareWalk walk(root);
    if (root == nullptr || !walk.Push(*root, {}))
        return;
    while (!walk.IsEmpty()) {
        PrepareWalk::Frame& top = walk.Top();
        Transform& transform = *top.transform;
        // The callbacks may destroy children not visited yet, so the list is read again every step.
        if (top.next >= transform.GetChildrenCount()) {
            walk.Pop();
            continue;
        }
        Transform* childTransform = walk.EnterableChild(transform, top.next);
        GameObject* child = childTransform != nullptr ? childTransform->GetGameObject() : nullptr;
        if (child != nullptr && child->IsBeingDestroyed()) {
            // Listed twice, or its own destruction is under way: a listing is dropped, so that the
            // child is prepared and freed once. The next child is now in this slot.
            transform.RemoveChild(childTransform);
            continue;
        }
        ++top.next;
        if (child == nullptr || !PrepareGameObject(*child, count))
            continue;
        if (Transform* below = child->GetTransformComponent())
            walk.Push(*below, {});
    }
}

void CollectHierarchyForDestruction(GameObject& gameObject, DestroyList& list) {
    CollectWalk walk(gameObject.GetTransformComponent());
    // Every game object is collected after its children; one in an activation pass survives as a
    // root with its subtree.
    const auto enter = [&walk, &list](GameObject& entered) {
        if (entered.IsChangingActivation()) {
            DetachSurvivor(entered);
            Refuse(kGameObjectInActivation, &entered);
            return;
        }
        Transform* transform = entered.GetTransformComponent();
        if (transform == nullptr || !walk.Push(*transform, CollectFrame{&entered, nullptr, false}))
            CollectGameObject(entered, list);
    };
    enter(gameObject);
    while (!walk.IsEmpty()) {
        CollectWalk::Frame& top = walk.Top();
        const Transform& transform = *top.transform;
        if (top.data.visiting) {
            top.data.visiting = false;
            if (top.next < transform.GetChildrenCount() && transform.GetChild(top.next) == top.data.visited)
                ++top.next;
        }
        if (top.next >= transform.GetChildrenCount()) {
            GameObject& done = *top.data.gameObject;
            walk.Pop();
            CollectGameObject(done, list);
            continue;
        }
        top.data.visited = transform.GetChild(top.next);
        top.data.visiting = true;
        const Transform* child = walk.EnterableChild(transform, top.next);
        if (GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
            enter(*childObject);
    }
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
