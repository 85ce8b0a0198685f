// OrvexEngine/GameObjectClass.h
// OrvexEngine.GameObject in the engine assembly: creation, components (also by generic type
// argument), active state, layer, tag, messages and the searches by path and by tag, with the
// SendMessageOptions enumeration. The generic members are small templates over the untyped members
// and the three conversions below, so scripts written against them share one search per kind.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedList.h"

#include <cstddef>

namespace Orvex {

class ManagedClass;
class ManagedImage;
struct ManagedType;
struct ManagedArray;

// The managed class a C++ layout stands for as a generic type argument; whoever defines the class
// records it here (GameObjectLayout and ComponentLayout are recorded with their classes).
template <typename T>
struct ManagedTypeArgument {
    static inline ManagedClass* s_Class = nullptr;
    // The runtime type object of s_Class, looked up once per class: the lookup takes the runtime's
    // lock, and a generic member asks for it on every call. Its handle keeps it alive.
    static inline ManagedClass* s_TypeClass = nullptr;
    static inline ManagedObject* s_Type = nullptr;
};

namespace GenericQueries {

// The runtime type object of the class; null for no class.
ManagedObject* TypeObjectOf(ManagedClass* klass);
// "Taken as": the object when it is an instance of the class, else null; never an error.
ManagedObject* TakenAs(ManagedObject* object, ManagedClass* klass);
// "Cast to": null stays null, an instance of the class stays, anything else raises
// System.InvalidCastException into the calling script.
ManagedObject* CastTo(ManagedObject* object, ManagedClass* klass);
// The same for an array whose elements must be of the class.
ManagedArray* CastToArrayOf(ManagedArray* array, ManagedClass* elementClass);

template <typename T>
ManagedObject* TypeOf() {
    using Argument = ManagedTypeArgument<T>;
    if (Argument::s_TypeClass != Argument::s_Class) {
        Argument::s_Type = TypeObjectOf(Argument::s_Class);
        Argument::s_TypeClass = Argument::s_Class;
    }
    return Argument::s_Type;
}
// An object of exactly the class, as component queries mostly answer, is taken without the call.
template <typename T>
T* TakenAs(ManagedObject* object) {
    ManagedClass* klass = ManagedTypeArgument<T>::s_Class;
    if (object != nullptr && klass != nullptr && object->m_Class == klass)
        return static_cast<T*>(object);
    return static_cast<T*>(TakenAs(object, klass));
}
template <typename T>
T* CastTo(ManagedObject* object) {
    return static_cast<T*>(CastTo(object, ManagedTypeArgument<T>::s_Class));
}
template <typename T>
ManagedArray* CastToArrayOf(ManagedArray* array) {
    return CastToArrayOf(array, ManagedTypeArgument<T>::s_Class);
}

} // namespace GenericQueries

// The wrapper of a game object, as scripts call its component members.
struct GameObjectLayout : EngineObjectLayout {
    EngineObjectLayout* GetComponent(ManagedObject* type);
    EngineObjectLayout* AddComponent(ManagedObject* componentType);
    // Computed on the script side: this game object when active, then each child's subtree in
    // child order; nothing below an inactive object is found.
    EngineObjectLayout* GetComponentInChildren(ManagedObject* type);
    ManagedArray* GetComponentsInternal(ManagedObject* type, bool isGenericTypeArray, bool recursive,
                                        bool includeInactive, bool reverse);
    void GetComponentsForListInternal(ManagedObject* searchType, ManagedObject* listElementType,
                                      bool recursive, bool includeInactive, bool reverse,
                                      ManagedObject* resultList);

    template <typename T>
    T* GetComponent() {
        return GenericQueries::TakenAs<T>(GetComponent(GenericQueries::TypeOf<T>()));
    }
    template <typename T>
    T* AddComponent() {
        return GenericQueries::TakenAs<T>(AddComponent(GenericQueries::TypeOf<T>()));
    }
    // Arrays of T, empty when nothing is found.
    template <typename T>
    ManagedArray* GetComponents() {
        return GenericQueries::CastToArrayOf<T>(
            GetComponentsInternal(GenericQueries::TypeOf<T>(), true, false, true, false));
    }
    template <typename T>
    ManagedArray* GetComponentsInChildren() {
        return GetComponentsInChildren<T>(false);
    }
    template <typename T>
    ManagedArray* GetComponentsInChildren(bool includeInactive) {
        return GenericQueries::CastToArrayOf<T>(
            GetComponentsInternal(GenericQueries::TypeOf<T>(), true, true, includeInactive, false));
    }
    // The list forms replace the list's contents; a null list raises System.ArgumentException.
    template <typename T>
    void GetComponents(ManagedList* results) {
        ManagedObject* type = GenericQueries::TypeOf<T>();
        GetComponentsForListInternal(type, type, false, true, false, results);
    }
    template <typename T>
    void GetComponentsInChildren(bool includeInactive, ManagedList* results) {
        ManagedObject* type = GenericQueries::TypeOf<T>();
        GetComponentsForListInternal(type, type, true, includeInactive, false, results);
    }
    template <typename T>
    void GetComponentsInParent(bool includeInactive, ManagedList* results) {
        ManagedObject* type = GenericQueries::TypeOf<T>();
        GetComponentsForListInternal(type, type, true, includeInactive, true, results);
    }
};

// The result class of a row of the shortcut table (kComponentShortcuts) when the assembly defines
// it, else Component; the wrapper handed back is always of the component's own registered class.
const ManagedType* ShortcutResultType(ManagedImage& image, size_t row);

// After the object hierarchy and the component classes the shortcut properties answer (Rigidbody,
// Collider, Camera): the members join the hierarchy's GameObject class.
void DefineGameObjectMembers(ManagedImage& image);

} // namespace Orvex
