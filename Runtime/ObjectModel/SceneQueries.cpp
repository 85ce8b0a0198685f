/*
 * Answers lookups over the tagged game objects in the active lists, up a transform's ancestors and
 * down its hierarchy. The tag lookups share one walk of the tagged list, which ends as soon as a
 * visitor answers true; the main camera lookup also asks a replaceable query whether a camera
 * counts as enabled. The downward searches share one parent-first walk. Searches that fill a
 * vector append to it and leave earlier entries in place.
 */
#include "Runtime/ObjectModel/SceneQueries.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ObjectModel/TransformAncestors.h"
#include "Runtime/ObjectModel/TransformWalk.h"

namespace Orvex {

namespace {

bool EveryBehaviourEnabled(const Component&) {
    return true;
}

// Never null, since the setter turns null into the accept-all query; FindMainCamera therefore
// calls it without a test.
BehaviourEnabledQuery g_BehaviourEnabled = &EveryBehaviourEnabled;

// Calls visit for each active tagged game object with the tag, in list order, until it answers true.
template <class Visit>
void ForEachWithTag(uint16_t tag, Visit&& visit) {
    ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    // Tag 0 matches nothing, so asking for it visits no game object.
    if (lists == nullptr || tag == 0)
        return;
    ActiveGameObjectLists::Node& head = lists->GetTaggedHead();
    // The list is a ring through its head, so reaching the head again ends the walk. The next link
    // is read after the visit, so a visitor that answers false must leave the current node linked.
    for (ActiveGameObjectLists::Node* node = head.next; node != nullptr && node != &head; node = node->next) {
        // The list mixes game objects of different tags, hence the comparison.
        if (node->owner->GetTag() == tag && visit(*node->owner))
            return;
    }
}

// The game object and those below it, parent first, children in list order.
template <class Collect>
void WalkHierarchy(const GameObject& gameObject, Collect&& collect) {
    Transform* root = gameObject.GetTransformComponent();
    // Without a transform there is no hierarchy, but the game object itself still counts.
    if (root == nullptr) {
        collect(gameObject);
        return;
    }
    WalkTransformsDown(*root, [&](Transform& transform) {
        const GameObject* current = &transform == root ? &gameObject : transform.GetGameObject();
        if (current == nullptr)
            return false;
        collect(*current);
        return true;
    });
}

} // namespace

GameObject* FindGameObjectWithTag(uint16_t tag) {
    GameObject* found = nullptr;
    ForEachWithTag(tag, [&found](GameObject& gameObject) {
        found = &gameObject;
        return true;
    });
    return found;
}

void FindGameObjectsWithTag(uint16_t tag, std::vector<GameObject*>& result) {
    ForEachWithTag(tag, [&result](GameObject& gameObject) {
        result.push_back(&gameObject);
        return false;
    });
}

void SetBehaviourEnabledQuery(BehaviourEnabledQuery query) {
    g_BehaviourEnabled = query != nullptr ? query : &EveryBehaviourEnabled;
}

Component* FindMainCamera() {
    Component* camera = nullptr;
    ForEachWithTag(kMainCameraTag, [&camera](GameObject& gameObject) {
        Component* candidate = gameObject.QueryComponentDerivedFrom(kCameraClassID);
        // A tagged game object without an enabled camera does not end the search: if the first
        // match has a disabled camera and the second an enabled one, the second's is returned.
        if (candidate == nullptr || !g_BehaviourEnabled(*candidate))
            return false;
        camera = candidate;
        return true;
    });
    return camera;
}

std::string GetObjectDescription(const Object* object) {
    if (object == nullptr)
        return "null";
    return Format("%s (OrvexEngine.%s)", object->GetName(), object->GetClassName());
}

// Starts with the game object itself and ignores active state; a component of a derived class does
// not match.
Component* GetComponentInParents(const GameObject& gameObject, int32_t classID) {
    if (Component* found = gameObject.QueryComponentExactType(classID))
        return found;
    const Transform* transform = gameObject.GetTransformComponent();
    if (transform == nullptr)
        return nullptr;
    for (const Transform* ancestor : TransformAncestors(*transform)) {
        const GameObject* current = ancestor->GetGameObject();
        // An ancestor without a game object ends the search; those above it are not tried.
        if (current == nullptr)
            return nullptr;
        if (Component* found = current->QueryComponentExactType(classID))
            return found;
    }
    return nullptr;
}

Component* FindComponentByClassOrScript(const GameObject& gameObject, int32_t classID, const Object*) {
    return classID != Object::kScriptBehaviourClassID ? gameObject.QueryComponentDerivedFrom(classID)
                                                      : nullptr;
}

void GetComponentsInChildren(const GameObject& gameObject, bool includeInactive, int32_t classID,
                             std::vector<Component*>& result) {
    WalkHierarchy(gameObject, [&](const GameObject& current) {
        // Leaves out this game object's own components only; the walk still goes below it.
        if (!includeInactive && !current.IsActive())
            return;
        for (size_t i = 0; i < current.GetComponentCount(); ++i) {
            if (Object::IsDerivedFrom(current.GetComponentClassIDAt(i), classID))
                result.push_back(current.GetComponentAt(i));
        }
    });
}

// Unlike GetComponentsInChildren, takes inactive game objects too and passes over derived classes.
void GetComponentsOfExactClassInChildren(const GameObject& gameObject, int32_t classID,
                                         std::vector<Component*>& result) {
    WalkHierarchy(gameObject, [&](const GameObject& current) {
        for (size_t i = 0; i < current.GetComponentCount(); ++i) {
            if (current.GetComponentClassIDAt(i) == classID)
                result.push_back(current.GetComponentAt(i));
        }
    });
}

// OnLoaded comes last, so it sees the state both resets left.
void ResetObject(Object& object) {
    object.Reset();
    object.ResetAfterAdd();
    object.OnLoaded(0);
}

// Answers the object itself instead of a bool, and null for null or another class.
Object* IsScriptBehaviour(Object* object) {
    return object != nullptr && Object::IsDerivedFrom(object->GetClassID(), Object::kScriptBehaviourClassID)
               ? object
               : nullptr;
}

Object* AsScriptBehaviour(Object* object) {
    return IsScriptBehaviour(object);
}

} // namespace Orvex
