// Runtime/Managed/ScriptingComponentQueries.cpp
#include "Runtime/Managed/ScriptingComponentQueries.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingHandles.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>

namespace Orvex {
namespace {

constexpr int32_t kCameraClassID = 20;
constexpr int32_t kAnimationClassID = 111;
constexpr size_t kFirstResultReservation = 10;

using ComponentList = DynamicArray<Object*>;

// Asking for a camera or an animation means exactly that class.
bool DemandsExactClass(int32_t searchClassID) {
    return searchClassID == kCameraClassID || searchClassID == kAnimationClassID;
}

bool MatchesNativeClass(int32_t componentClassID, int32_t searchClassID) {
    if (componentClassID == searchClassID)
        return true;
    return !DemandsExactClass(searchClassID) && Object::IsDerivedFrom(componentClassID, searchClassID);
}

// A script component's class is its bound instance's; one without an instance has none. Asked of
// the runtime's class directly, as searches ask it of every script component.
bool MatchesScriptClass(const Object* component, ScriptingClass* searchClass) {
    ScriptingObject* instance = component != nullptr ? component->GetCachedScriptingObject() : nullptr;
    return instance != nullptr && AsManaged(instance)->m_Class->IsSubclassOf(AsManaged(searchClass));
}

// The component at the index when it matches; native matches test the class ID before loading.
Object* MatchingComponentAt(const GameObject& gameObject, size_t index,
                            const ScriptingClassification& search) {
    const int32_t classID = gameObject.GetComponentClassIDAt(index);
    if (search.kind == ScriptingClassification::kEngineClass)
        return MatchesNativeClass(classID, search.classID) ? gameObject.GetComponentAt(index) : nullptr;
    if (classID != ScriptBehaviour::kClassID)
        return nullptr;
    Object* component = gameObject.GetComponentAt(index);
    return MatchesScriptClass(component, search.klass) ? component : nullptr;
}

// Script components are passed over by a loop that neither calls nor stores, so that what the
// searched class fixes stays in registers. It stops at one whose instance's class chain holds the
// class (whose class is the class, when nothing derives from it), at one not yet resolved, and at
// every one when other classes implement the searched one; each stop is then tested in full.
Object* FindScriptComponent(const GameObject& gameObject, ScriptingClass* searchClass) {
    const ManagedClass* wanted = AsManaged(searchClass);
    const size_t depth = wanted->GetDepth();
    const bool stopAtEvery = wanted->IsImplemented();
    const bool onlyItself = !wanted->HasSubclasses();
    const auto mayMatch = [wanted, depth, stopAtEvery, onlyItself](const GameObject::ComponentPair& entry) {
        if (entry.classID != ScriptBehaviour::kClassID)
            return false;
        if (stopAtEvery || !entry.component.IsResolved())
            return true;
        const Component* component = entry.component.GetResolved();
        ScriptingObject* instance = component != nullptr ? component->GetCachedScriptingObject() : nullptr;
        if (instance == nullptr)
            return false;
        const ManagedClass* klass = AsManaged(instance)->m_Class;
        return onlyItself ? klass == wanted : klass->HasAncestorAt(depth, wanted);
    };
    const DynamicArray<GameObject::ComponentPair>& pairs = gameObject.GetComponentPairs();
    for (const GameObject::ComponentPair* entry = pairs.begin();; ++entry) {
        entry = std::find_if(entry, pairs.end(), mayMatch);
        if (entry == pairs.end())
            return nullptr;
        Object* component = entry->component.Get();
        if (MatchesScriptClass(component, searchClass))
            return component;
    }
}

// The first component of exactly the class, searched here over the list itself: scripts ask this
// of nearly every engine class, and a call into the object model a step costs more than the search.
Object* FindComponentOfExactClass(const GameObject& gameObject, int32_t classID) {
    const DynamicArray<GameObject::ComponentPair>& pairs = gameObject.GetComponentPairs();
    const GameObject::ComponentPair* found =
        std::find_if(pairs.begin(), pairs.end(),
                     [classID](const GameObject::ComponentPair& entry) { return entry.classID == classID; });
    return found != pairs.end() ? found->component.Get() : nullptr;
}

// One loop per kind of search, so that nothing the search fixes is tested again per component.
Object* FindComponent(const GameObject& gameObject, const ScriptingClassification& search) {
    if (search.kind == ScriptingClassification::kScriptClass)
        return FindScriptComponent(gameObject, search.klass);
    // A class without subclasses is searched by equality here rather than through the derived
    // query's own test; one that nothing derives from, not even itself (unregistered), still finds
    // its own ID.
    if (DemandsExactClass(search.classID) || Object::IsLeafClass(search.classID) ||
        Object::GetDerivedClassRow(search.classID) == nullptr)
        return FindComponentOfExactClass(gameObject, search.classID);
    return gameObject.QueryComponentDerivedFrom(search.classID);
}

// The found component's wrapper, read in place when it has one, as a found component mostly has.
ScriptingObject* WrapperOfFound(Object* component) {
    ScriptingObject* cached = component != nullptr ? component->GetCachedScriptingObject() : nullptr;
    return cached != nullptr ? cached : GetOrCreateScriptingObject(component);
}

// Gathers the matching components of the visited game objects, in visiting order.
class ComponentCollector {
public:
    ComponentCollector(const ScriptingClassification& search, bool includeInactive, ComponentList& found)
        : m_Search(search), m_IncludeInactive(includeInactive), m_Found(found) {}

    void CollectOn(const GameObject& gameObject) {
        if (!m_IncludeInactive && !gameObject.IsActive())
            return;
        for (size_t index = 0; index < gameObject.GetComponentCount(); ++index) {
            if (Object* component = MatchingComponentAt(gameObject, index, m_Search))
                m_Found.push_back(component);
        }
    }

    // Children of inactive objects are visited too; activity is inherited, so they add nothing
    // unless inactive ones are wanted.
    void CollectSubtree(const GameObject& gameObject) {
        CollectOn(gameObject);
        const Transform* transform = gameObject.GetTransformComponent();
        if (transform == nullptr)
            return;
        for (size_t index = 0; index < transform->GetChildrenCount(); ++index) {
            const Transform* child = transform->GetChild(index);
            if (const GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
                CollectSubtree(*childObject);
        }
    }

    void CollectParentChain(const GameObject& gameObject) {
        CollectOn(gameObject);
        const Transform* transform = gameObject.GetTransformComponent();
        for (const Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
             parent != nullptr; parent = parent->GetParent()) {
            if (const GameObject* parentObject = parent->GetGameObject())
                CollectOn(*parentObject);
        }
    }

private:
    ScriptingClassification m_Search;
    bool m_IncludeInactive;
    ComponentList& m_Found;
};

void CollectComponents(const GameObject& gameObject, ScriptingClass* searchClass, ComponentSearchScope scope,
                       ComponentList& found) {
    if (searchClass == nullptr)
        return;
    found.reserve(kFirstResultReservation);
    ComponentCollector collector(ClassifyScriptingClass(searchClass), scope.includeInactive, found);
    if (!scope.recursive)
        collector.CollectOn(gameObject);
    else if (scope.reverse)
        collector.CollectParentChain(gameObject);
    else
        collector.CollectSubtree(gameObject);
}

ScriptingClass* ClassOfType(ScriptingObject* systemType) {
    return systemType != nullptr ? ScriptingClassFromSystemType(systemType) : nullptr;
}

// Wrappers from index 0; the array is at least as long as the list.
void StoreWrappers(ScriptingArray* array, const ComponentList& found) {
    for (size_t index = 0; index < found.size(); ++index)
        ScriptingArraySetObject(array, index, GetOrCreateScriptingObject(found[index]));
}

ScriptingClass* ComponentScriptingClass() {
    const ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->ClassIDToScriptingClass(Component::kClassID) : nullptr;
}

// Flattened: the steps of the search, each small, cost more as calls than as work.
[[gnu::flatten, gnu::noinline]] ScriptingObject*
GetComponentOfScriptingTypeInFull(GameObject& gameObject, ScriptingObject* systemType, bool raiseOnNullType) {
    if (systemType == nullptr) {
        if (raiseOnNullType)
            RaiseArgumentException("%s", "Type cannot be null.");
        return nullptr;
    }
    return GetComponentOfScriptingClass(gameObject, ScriptingClassFromSystemType(systemType));
}

} // namespace

// Every script's GetComponent comes here, nearly always for an engine class searched by equality
// whose first component has its wrapper: that search is made here in a frame that saves nothing,
// and anything else (a script class, a derived search, a component not loaded or without its
// wrapper) goes to the search in full, which finds the same first component.
[[gnu::flatten]] ScriptingObject*
GetComponentOfScriptingType(GameObject& gameObject, ScriptingObject* systemType, bool raiseOnNullType) {
    if (systemType != nullptr) {
        const int32_t classID = KnownEngineClassID(ScriptingClassFromSystemType(systemType));
        if (classID >= 0 && (Object::IsLeafClass(classID) || DemandsExactClass(classID))) {
            const DynamicArray<GameObject::ComponentPair>& pairs = gameObject.GetComponentPairs();
            const GameObject::ComponentPair* entry = pairs.begin();
            while (entry != pairs.end() && entry->classID != classID)
                ++entry;
            if (entry == pairs.end())
                return nullptr;
            const Component* component = entry->component.IsResolved() ? entry->component.GetResolved() : nullptr;
            if (ScriptingObject* wrapper = component != nullptr ? component->GetCachedScriptingObject() : nullptr)
                return wrapper;
        }
    }
    return GetComponentOfScriptingTypeInFull(gameObject, systemType, raiseOnNullType);
}

ScriptingObject* GetComponentOfScriptingClass(GameObject& gameObject, ScriptingClass* searchClass) {
    if (searchClass == nullptr)
        return nullptr;
    return WrapperOfFound(FindComponent(gameObject, ClassifyScriptingClass(searchClass)));
}

ScriptingArray* GetComponentsOfTypeAsArray(GameObject& gameObject, ScriptingObject* systemType,
                                           bool isGenericTypeArray, ComponentSearchScope scope) {
    ScriptingClass* searchClass = ClassOfType(systemType);
    ComponentList found(kMemTempAlloc);
    CollectComponents(gameObject, searchClass, scope, found);
    ScriptingClass* elementClass =
        isGenericTypeArray && searchClass != nullptr ? searchClass : ComponentScriptingClass();
    ScriptingArray* array = ScriptingArrayNew(elementClass, static_cast<int32_t>(found.size()));
    if (array != nullptr)
        StoreWrappers(array, found);
    return array;
}

void GetComponentsOfTypeIntoList(GameObject& gameObject, ScriptingObject* searchType,
                                 ScriptingObject* listElementType, ComponentSearchScope scope,
                                 ScriptingObject* resultList) {
    if (resultList == nullptr)
        RaiseArgumentException("%s", "The results list cannot be null");
    ComponentList found(kMemTempAlloc);
    CollectComponents(gameObject, ClassOfType(searchType), scope, found);
    // Every list shares the core library's layout, so its fields are written in place.
    ManagedList& list = *reinterpret_cast<ManagedList*>(AsManaged(resultList));
    ScriptingArray* items = AsHandle(list.m_Items);
    const int32_t count = static_cast<int32_t>(found.size());
    if (items == nullptr || ScriptingArrayGetLength(items) < count) {
        items = ScriptingArrayNew(ClassOfType(listElementType), count);
        if (items == nullptr)
            return;
        list.m_Items = AsManaged(items);
    }
    StoreWrappers(items, found);
    for (int32_t index = count; index < ScriptingArrayGetLength(items); ++index)
        ScriptingArraySetObject(items, static_cast<size_t>(index), nullptr);
    list.m_Size = count;
    ++list.m_Version;
}

} // namespace Orvex
