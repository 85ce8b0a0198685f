// OrvexEngine/Api/GameObject.h
#pragma once
// OrvexEngine.GameObject for compiled game code: the search by scene path, its transform, active
// state and tag, messages, and the component queries by generic type argument (an engine façade
// class or a game layout).
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/GameObjectMembers.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

// OrvexEngine.PrimitiveType, the shapes GameObject.CreatePrimitive makes.
enum class PrimitiveType : int32_t { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };
// The enum has no class body to hold a kClassName, so its managed name is supplied by specialising
// kManagedName.
template <>
inline constexpr const char* kManagedName<PrimitiveType> = "OrvexEngine.PrimitiveType";

// Forward declarations are enough for the shortcut getters declared below, since a function may be
// declared with an incomplete return type. Code that calls one of them needs that class's own
// header.
class Camera;
class Collider;
class Light;
class GUITexture;
class Renderer;
class Rigidbody;
class Transform;

// A handle to a managed game object, built on Object. Static functions search or create and wrap
// the resulting pointer; instance methods open a frame naming the managed member and forward
// through Members. Properties are overload pairs, so layer() reads and layer(5) writes. The
// templates turn a type argument into a System.Type for the query, then convert the result back to
// that type.
class GameObject : public Object {
public:
    using Layout = Orvex::GameObjectLayout;
    static constexpr const char* kClassName = "GameObject";
    // The handle an invoker passes for a reference argument of this class.
    static GameObject FromManagedReference(Orvex::ManagedObject* object) {
        // The cast is unchecked, so the caller must already know that the object is a game object.
        return GameObject(static_cast<Layout*>(object));
    }

    using Object::Object;
    // Wraps an existing layout and creates nothing, in contrast to the two String constructors
    // below, which add an object to the scene.
    explicit GameObject(Orvex::GameObjectLayout* layout) : Object(layout) {}

    // A new game object in the scene with a transform: unnamed, named, or with components of an
    // array of System.Type added in order (a null array raises, leaving the game object behind).
    static GameObject New() {
        // Here the frame is opened before the allocation. In the String constructors the
        // allocation runs in the base initialiser, so it comes before their frame.
        EngineFrame<"GameObject", ".ctor", 0> frame;
        Orvex::GameObjectMembers& made = Allocate();
        made.Construct();
        // The handle is made from what GetGameObject answers after construction, so Construct has
        // to come first.
        return GameObject(static_cast<Orvex::GameObjectLayout*>(made.GetGameObject()));
    }
    // The base must receive the allocated object first, because Members reads the pointer that the
    // base stores. Construction of the managed side then happens in the body.
    explicit GameObject(String name) : Object(&Allocate()) {
        EngineFrame<"GameObject", ".ctor", 1> frame;
        Members().ConstructNamed(name);
    }
    GameObject(String name, Orvex::ManagedArray* components) : Object(&Allocate()) {
        EngineFrame<"GameObject", ".ctor", 2> frame;
        Members().ConstructWithComponents(name, components);
    }

    // A new primitive with its mesh, collider and the default material.
    static GameObject CreatePrimitive(PrimitiveType type) {
        EngineFrame<"GameObject", "CreatePrimitive", 1> frame;
        // The shape crosses as its number, so PrimitiveType::Cube arrives as 3. Renumbering the
        // enum would make a different shape.
        return GameObject(static_cast<Orvex::GameObjectLayout*>(
            Orvex::GameObjectMembers::CreatePrimitive(static_cast<int32_t>(type))));
    }

    // Null when no active game object has that name or path.
    static GameObject Find(String name) {
        EngineFrame<"GameObject", "Find", 1> frame;
        return GameObject(static_cast<Orvex::GameObjectLayout*>(Orvex::GameObjectMembers::Find(name)));
    }

    // Defined in GameObject.cpp with the shortcuts below, where the returned classes are complete.
    Transform transform() const;
    // The shortcuts to its components; classes the façade does not have yet answer plain components.
    Rigidbody rigidbody() const;
    Camera camera() const;
    Collider collider() const;
    Light light() const;
    GUITexture guiTexture() const;
    Renderer renderer() const;
    Component particleEmitter() const;
    // Asks the engine for the object instead of returning a copy of this handle.
    GameObject gameObject() const {
        EngineFrame<"GameObject", "get_gameObject", 0> frame;
        return GameObject(static_cast<Orvex::GameObjectLayout*>(Members().GetGameObject()));
    }

    // Null when no active game object has that tag; an undefined tag raises.
    static GameObject FindGameObjectWithTag(String tag) {
        EngineFrame<"GameObject", "FindGameObjectWithTag", 1> frame;
        return GameObject(
            static_cast<Orvex::GameObjectLayout*>(Orvex::GameObjectMembers::FindGameObjectWithTag(tag)));
    }
    // Calls the same member as FindGameObjectWithTag, so the results agree; only the name in the
    // frame differs.
    static GameObject FindWithTag(String tag) {
        EngineFrame<"GameObject", "FindWithTag", 1> frame;
        return GameObject(
            static_cast<Orvex::GameObjectLayout*>(Orvex::GameObjectMembers::FindGameObjectWithTag(tag)));
    }
    // An array of GameObject.
    static Orvex::ManagedArray* FindGameObjectsWithTag(String tag) {
        EngineFrame<"GameObject", "FindGameObjectsWithTag", 1> frame;
        return Orvex::GameObjectMembers::FindGameObjectsWithTag(tag);
    }

    int32_t layer() const {
        EngineFrame<"GameObject", "get_layer", 0> frame;
        return Members().GetLayer();
    }
    // The value is forwarded without a range check here.
    void layer(int32_t value) const {
        EngineFrame<"GameObject", "set_layer", 1> frame;
        Members().SetLayer(value);
    }
    void isStatic(bool value) const {
        EngineFrame<"GameObject", "set_isStatic", 1> frame;
        Members().SetIsStatic(value);
    }
    void tag(String value) const {
        EngineFrame<"GameObject", "set_tag", 1> frame;
        Members().SetTag(value);
    }
    // The four SendMessage overloads map to four differently named members, one for each
    // combination of value and options. Two of them report a count of 2, so the parameter types
    // decide which is meant.
    void SendMessage(String methodName, Orvex::ManagedObject* value, SendMessageOptions options) const {
        EngineFrame<"GameObject", "SendMessage", 3> frame;
        Members().SendMessageWithOptions(methodName, value, static_cast<int32_t>(options));
    }
    // Sends options without a value. It has its own member so that the number is not taken for a
    // message argument.
    void SendMessage(String methodName, SendMessageOptions options) const {
        EngineFrame<"GameObject", "SendMessage", 2> frame;
        Members().SendMessageOptionsOnly(methodName, static_cast<int32_t>(options));
    }
    // The object's own flag, read separately from activeInHierarchy below; SetActive takes the
    // value to set.
    bool activeSelf() const {
        EngineFrame<"GameObject", "get_activeSelf", 0> frame;
        return Members().GetActiveSelf();
    }
    bool activeInHierarchy() const {
        EngineFrame<"GameObject", "get_activeInHierarchy", 0> frame;
        return Members().GetActiveInHierarchy();
    }
    void SetActive(bool value) const {
        EngineFrame<"GameObject", "SetActive", 1> frame;
        Members().SetActive(value);
    }
    // The reading half of the tag pair. It returns the raw managed string, while the writing half
    // takes a String.
    Orvex::ManagedString* tag() const {
        EngineFrame<"GameObject", "get_tag", 0> frame;
        return Members().GetTag();
    }
    bool CompareTag(String tag) const {
        EngineFrame<"GameObject", "CompareTag", 1> frame;
        return Members().CompareTag(tag);
    }
    void SendMessage(String methodName) const {
        EngineFrame<"GameObject", "SendMessage", 1> frame;
        Members().SendMessage(methodName);
    }
    void SendMessage(String methodName, Orvex::ManagedObject* value) const {
        EngineFrame<"GameObject", "SendMessage", 2> frame;
        Members().SendMessageWithValue(methodName, value);
    }

    // The return type is auto because As<T> decides it from T. The query itself is the non-generic
    // one, given the System.Type of T.
    template <typename T>
    auto GetComponent() const {
        EngineFrame<"GameObject", "GetComponent", 1> frame;
        return As<T>(Members().GetComponent(TypeOf<T>()));
    }
    template <typename T>
    auto AddComponent() const {
        EngineFrame<"GameObject", "AddComponent", 1> frame;
        return As<T>(Members().AddComponent(TypeOf<T>()));
    }
    // Unlike GetComponent, the result first goes through CastTo with T's managed class, and only
    // then does As<T> wrap it.
    template <typename T>
    auto GetComponentInChildren() const {
        EngineFrame<"GameObject", "GetComponentInChildren", 1> frame;
        return As<T>(Orvex::GenericQueries::CastTo(Members().GetComponentInChildren(TypeOf<T>()),
                                                   ManagedClassOf<T>()));
    }
    // An array of T, empty when nothing is found.
    template <typename T>
    Orvex::ManagedArray* GetComponentsInChildren(bool includeInactive = false) const {
        // The frame names the internal query and its five parameters, not this method. Only the
        // fourth argument comes from the caller: with the default, the call passes the type, true,
        // true, false, false. CastToArrayOf then turns the result into an array of T.
        EngineFrame<"GameObject", "GetComponentsInternal", 5> frame;
        return Orvex::GenericQueries::CastToArrayOf(
            Members().GetComponentsInternal(TypeOf<T>(), true, true, includeInactive, false),
            ManagedClassOf<T>());
    }

private:
    // Returns an object that has been allocated but not constructed. Each caller must follow with
    // one of the Construct functions before the object is used.
    static Orvex::GameObjectMembers& Allocate() {
        return *static_cast<Orvex::GameObjectMembers*>(
            Orvex::ManagedHeap::NewObject(ManagedClassOf<GameObject>()));
    }
    // Views the stored pointer as the type that carries the member functions; the instance methods
    // here go through it.
    Orvex::GameObjectMembers& Members() const { return MembersAs<Orvex::GameObjectMembers>(); }
};

} // namespace OrvexEngine

// Pick separates the SendMessage overloads by signature. The generic queries are templates without
// a single address, so GetComponent, AddComponent and GetComponentInChildren are declared by their
// System.Type signatures instead. The same holds for the three constructors, whose address cannot
// be taken.
ORVEX_API_MEMBERS(
    GameObject, DeclaredInstance<".ctor", void() const, GameObject>(),
    DeclaredInstance<".ctor", void(String) const, GameObject>(),
    DeclaredInstance<".ctor", void(String, Orvex::ManagedArray*) const, GameObject>(),
    Method<"Find">(&GameObject::Find), Method<"CreatePrimitive">(&GameObject::CreatePrimitive),
    Getter<"get_transform">(&GameObject::transform),
    Getter<"get_activeSelf">(&GameObject::activeSelf),
    Getter<"get_activeInHierarchy">(&GameObject::activeInHierarchy),
    Method<"SetActive">(&GameObject::SetActive), Getter<"get_tag">(&GameObject::tag),
    Method<"CompareTag">(&GameObject::CompareTag),
    Method<"SendMessage">(Pick<void(String) const>(&GameObject::SendMessage)),
    Method<"SendMessage">(Pick<void(String, Orvex::ManagedObject*) const>(&GameObject::SendMessage)),
    Method<"SendMessage">(
        Pick<void(String, Orvex::ManagedObject*, SendMessageOptions) const>(&GameObject::SendMessage)),
    Method<"SendMessage">(Pick<void(String, SendMessageOptions) const>(&GameObject::SendMessage)),
    Getter<"get_rigidbody">(&GameObject::rigidbody), Getter<"get_camera">(&GameObject::camera),
    Getter<"get_collider">(&GameObject::collider), Getter<"get_light">(&GameObject::light),
    Getter<"get_guiTexture">(&GameObject::guiTexture), Getter<"get_renderer">(&GameObject::renderer),
    Getter<"get_particleEmitter">(&GameObject::particleEmitter),
    Getter<"get_gameObject">(&GameObject::gameObject),
    Method<"FindGameObjectWithTag">(&GameObject::FindGameObjectWithTag),
    Method<"FindWithTag">(&GameObject::FindWithTag),
    Method<"FindGameObjectsWithTag">(&GameObject::FindGameObjectsWithTag),
    Getter<"get_layer">(&GameObject::layer), Setter<"set_layer">(&GameObject::layer),
    Setter<"set_isStatic">(&GameObject::isStatic), Setter<"set_tag">(&GameObject::tag),
    DeclaredInstance<"GetComponent", Component(SystemType) const>(),
    DeclaredInstance<"AddComponent", Component(SystemType) const>(),
    DeclaredInstance<"GetComponentInChildren", Component(SystemType) const>())
