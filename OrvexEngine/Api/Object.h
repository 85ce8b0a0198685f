// OrvexEngine/Api/Object.h
#pragma once
// OrvexEngine.Object for compiled game code: a handle on the wrapper with the engine's meaning of
// null and equality, its name, destruction and the search by type. Each member calls the body the
// engine assembly registers for the method, so results and exceptions are the script call's.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/ObjectMembers.h"

#include <cstddef>
#include <cstdint>

namespace OrvexEngine {

// OrvexEngine.HideFlags: bits combined by value.
enum class HideFlags : int32_t {
    None = 0,
    HideInHierarchy = Orvex::kHideInHierarchy,
    HideInInspector = Orvex::kHideInInspector,
    DontSave = Orvex::kDontSave,
    NotEditable = Orvex::kNotEditable,
    HideAndDontSave = Orvex::kHideAndDontSave,
};
template <>
inline constexpr const char* kManagedName<HideFlags> = "OrvexEngine.HideFlags";

class Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Object";
    // The handle an invoker passes for a reference argument of this class.
    static Object FromManagedReference(Orvex::ManagedObject* object) {
        return Object(static_cast<Layout*>(object));
    }

    Object() = default;
    Object(std::nullptr_t) {}
    explicit Object(Orvex::EngineObjectLayout* layout) : m_Layout(layout) {}

    // The managed reference itself, which may be null or a destroyed wrapper.
    Orvex::EngineObjectLayout* GetLayout() const { return m_Layout; }
    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }

    // The script's "if (obj)": false for null and for a destroyed wrapper.
    explicit operator bool() const {
        EngineFrame<"Object", "op_Implicit", 1> frame;
        return Orvex::ObjectMembers::Implicit(m_Layout);
    }
    friend bool operator==(Object x, Object y) {
        EngineFrame<"Object", "op_Equality", 2> frame;
        return Orvex::ObjectMembers::Equality(x.m_Layout, y.m_Layout);
    }

    Orvex::ManagedString* name() const {
        EngineFrame<"Object", "get_name", 0> frame;
        return Members().GetName();
    }
    void name(String value) const {
        EngineFrame<"Object", "set_name", 1> frame;
        Members().SetName(value);
    }
    void hideFlags(HideFlags value) const {
        EngineFrame<"Object", "set_hideFlags", 1> frame;
        Members().SetHideFlags(static_cast<int32_t>(value));
    }
    int32_t GetInstanceID() const {
        EngineFrame<"Object", "GetInstanceID", 0> frame;
        return Members().GetInstanceID();
    }
    // Virtual on the managed side: the object's own class picks the override.
    Orvex::ManagedString* ToString() const;
    bool Equals(Orvex::ManagedObject* other) const;
    int32_t GetHashCode() const;

    static void Destroy(Object obj, float t = 0.0f) {
        EngineFrame<"Object", "Destroy", 2> frame;
        Orvex::ObjectMembers::DestroyAfter(obj.m_Layout, t);
    }
    static void DestroyImmediate(Object obj) {
        EngineFrame<"Object", "DestroyImmediate", 1> frame;
        Orvex::ObjectMembers::DestroyImmediate(obj.m_Layout);
    }
    static void DestroyImmediate(Object obj, bool allowDestroyingAssets) {
        EngineFrame<"Object", "DestroyImmediate", 2> frame;
        Orvex::ObjectMembers::DestroyImmediateAllowing(obj.m_Layout, allowDestroyingAssets ? 1 : 0);
    }
    static void DontDestroyOnLoad(Object target) {
        EngineFrame<"Object", "DontDestroyOnLoad", 1> frame;
        Orvex::ObjectMembers::DontDestroyOnLoad(target.m_Layout);
    }
    static Object Instantiate(Object original) {
        EngineFrame<"Object", "Instantiate", 1> frame;
        return Object(Orvex::ObjectMembers::Instantiate(original.m_Layout));
    }
    static Object Instantiate(Object original, Orvex::Vector3Layout position,
                              Orvex::QuaternionLayout rotation) {
        EngineFrame<"Object", "Instantiate", 3> frame;
        return Object(Orvex::ObjectMembers::InstantiateAt(original.m_Layout, position, rotation));
    }
    // The constructor body a derived class's own runs first on the object this handle holds; it
    // sets nothing.
    void Construct() const { Members().Construct(); }
    // An array of T: every loaded object of that class.
    template <typename T>
    static Orvex::ManagedArray* FindObjectsOfType() {
        EngineFrame<"Object", "FindObjectsOfType", 1> frame;
        return Orvex::ObjectMembers::FindObjectsOfType(TypeOf<T>());
    }
    template <typename T>
    static auto FindObjectOfType() {
        EngineFrame<"Object", "FindObjectOfType", 1> frame;
        return As<T>(Orvex::ObjectMembers::FindObjectOfType(TypeOf<T>()));
    }

protected:
    // The receiver of an instance member: a null reference is the script's null dereference.
    Orvex::EngineObjectLayout& Require() const { return Require(m_Layout); }
    static Orvex::EngineObjectLayout& Require(Orvex::EngineObjectLayout* layout) {
        RequireReference(layout);
        return *layout;
    }

public:
    // Raises System.NullReferenceException into the calling script for a null reference.
    static void RequireReference(const Orvex::ManagedObject* reference);

protected:
    template <typename Members>
    Members& MembersAs() const {
        return static_cast<Members&>(Require());
    }

private:
    Orvex::ObjectMembers& Members() const { return MembersAs<Orvex::ObjectMembers>(); }

    Orvex::EngineObjectLayout* m_Layout = nullptr;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Object, Method<".ctor">(&Object::Construct), Declared<"op_Implicit", bool(Object)>(),
                  Declared<"op_Equality", bool(Object, Object)>(),
                  Declared<"op_Inequality", bool(Object, Object)>(), Getter<"get_name">(&Object::name),
                  Setter<"set_name">(&Object::name), Setter<"set_hideFlags">(&Object::hideFlags),
                  Method<"GetInstanceID">(&Object::GetInstanceID), Method<"ToString">(&Object::ToString),
                  Method<"Equals">(&Object::Equals), Method<"GetHashCode">(&Object::GetHashCode),
                  Method<"Destroy">(&Object::Destroy).Defaulting(1),
                  Method<"DestroyImmediate">(Pick<void(Object)>(&Object::DestroyImmediate)),
                  Method<"DestroyImmediate">(Pick<void(Object, bool)>(&Object::DestroyImmediate)),
                  Method<"DontDestroyOnLoad">(&Object::DontDestroyOnLoad),
                  Method<"Instantiate">(Pick<Object(Object)>(&Object::Instantiate)),
                  Method<"Instantiate">(Pick<Object(Object, Orvex::Vector3Layout, Orvex::QuaternionLayout)>(
                      &Object::Instantiate)),
                  Declared<"FindObjectsOfType", Orvex::ManagedArray*(SystemType)>(),
                  Declared<"FindObjectOfType", Object(SystemType)>())
