// OrvexEngine/Api/GameObject.h
#pragma once
// OrvexEngine.GameObject for compiled game code: the search by scene path, its transform, active
// state and tag, messages, and the component queries by generic type argument (an engine façade
// class or a game layout).
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/GameObjectMembers.h"

namespace OrvexEngine {

class Transform;

class GameObject : public Object {
public:
    using Layout = Orvex::GameObjectLayout;
    static constexpr const char* kClassName = "GameObject";
    // The handle an invoker passes for a reference argument of this class.
    static GameObject FromManagedReference(Orvex::ManagedObject* object) { return GameObject(static_cast<Layout*>(object)); }

    using Object::Object;
    explicit GameObject(Orvex::GameObjectLayout* layout) : Object(layout) {}

    // Null when no active game object has that name or path.
    static GameObject Find(String name) {
        return GameObject(static_cast<Orvex::GameObjectLayout*>(Orvex::GameObjectMembers::Find(name)));
    }

    Transform transform() const;
    bool activeSelf() const { return Members().GetActiveSelf(); }
    bool activeInHierarchy() const { return Members().GetActiveInHierarchy(); }
    void SetActive(bool value) const { Members().SetActive(value); }
    Orvex::ManagedString* tag() const { return Members().GetTag(); }
    bool CompareTag(String tag) const { return Members().CompareTag(tag); }
    void SendMessage(String methodName) const { Members().SendMessage(methodName); }
    void SendMessage(String methodName, Orvex::ManagedObject* value) const {
        Members().SendMessageWithValue(methodName, value);
    }

    template <typename T>
    auto GetComponent() const {
        return As<T>(Members().GetComponent(TypeOf<T>()));
    }
    template <typename T>
    auto AddComponent() const {
        return As<T>(Members().AddComponent(TypeOf<T>()));
    }
    template <typename T>
    auto GetComponentInChildren() const {
        return As<T>(Orvex::GenericQueries::CastTo(Members().GetComponentInChildren(TypeOf<T>()),
                                                   ManagedClassOf<T>()));
    }
    // An array of T, empty when nothing is found.
    template <typename T>
    Orvex::ManagedArray* GetComponentsInChildren(bool includeInactive = false) const {
        return Orvex::GenericQueries::CastToArrayOf(
            Members().GetComponentsInternal(TypeOf<T>(), true, true, includeInactive, false), ManagedClassOf<T>());
    }

private:
    Orvex::GameObjectMembers& Members() const { return MembersAs<Orvex::GameObjectMembers>(); }
};

} // namespace OrvexEngine
