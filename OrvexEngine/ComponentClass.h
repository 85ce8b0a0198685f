// OrvexEngine/ComponentClass.h
// OrvexEngine.Component, Behaviour and TrackedReference in the engine assembly: a component's game
// object and transform, the shortcut properties, component queries (also by generic type argument),
// and the tag and messages forwarded to its game object; a behaviour's enabled flag; the equality of
// script views of native records.
#pragma once
#include "OrvexEngine/GameObjectClass.h"

namespace Orvex {

class ManagedImage;

// The wrapper of a component, as scripts call its component members.
struct ComponentLayout : EngineObjectLayout {
    // Null when the component has none, without raising.
    GameObjectLayout* GetGameObject();
    // The transform of the component's game object.
    EngineObjectLayout* GetTransform();
    EngineObjectLayout* GetComponent(ManagedObject* type);
    // Through the game object, which must exist.
    EngineObjectLayout* GetComponentInChildren(ManagedObject* type);
    ManagedArray* GetComponentsWithCorrectReturnType(ManagedObject* type);
    void GetComponentsForListInternal(ManagedObject* searchType, ManagedObject* listElementType,
                                      bool recursive, bool includeInactive, ManagedObject* resultList);
    void GetComponents(ManagedObject* type, ManagedList* results);

    template <typename T>
    T* GetComponent() {
        return GenericQueries::TakenAs<T>(GetComponent(GenericQueries::TypeOf<T>()));
    }
    template <typename T>
    T* GetComponentInChildren() {
        return GenericQueries::CastTo<T>(GetComponentInChildren(GenericQueries::TypeOf<T>()));
    }
    template <typename T>
    ManagedArray* GetComponents() {
        return GenericQueries::CastToArrayOf<T>(
            GetComponentsWithCorrectReturnType(GenericQueries::TypeOf<T>()));
    }
    template <typename T>
    ManagedArray* GetComponentsInChildren() {
        return GetComponentsInChildren<T>(false);
    }
    template <typename T>
    ManagedArray* GetComponentsInChildren(bool includeInactive) {
        return RequireGameObject()->GetComponentsInChildren<T>(includeInactive);
    }
    template <typename T>
    void GetComponents(ManagedList* results) {
        ManagedObject* type = GenericQueries::TypeOf<T>();
        GetComponentsForListInternal(type, type, false, true, results);
    }
    template <typename T>
    void GetComponentsInChildren(ManagedList* results) {
        GetComponentsInChildren<T>(false, results);
    }
    template <typename T>
    void GetComponentsInChildren(bool includeInactive, ManagedList* results) {
        RequireGameObject()->GetComponentsInChildren<T>(includeInactive, results);
    }

private:
    // The game object, or the script's null dereference when there is none.
    GameObjectLayout* RequireGameObject();
};

// After DefineGameObjectMembers: the message members take its SendMessageOptions.
void DefineComponentMembers(ManagedImage& image);

} // namespace Orvex
