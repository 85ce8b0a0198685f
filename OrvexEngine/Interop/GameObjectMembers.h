// OrvexEngine/Interop/GameObjectMembers.h
#pragma once
// The bodies of OrvexEngine.GameObject's methods: what the engine assembly registers for each, and
// what compiled game code calls directly. The component searches are GameObjectLayout's own.
#include "OrvexEngine/GameObjectClass.h"
#include "OrvexEngine/Interop/GameObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// Adds no fields to GameObjectLayout, so a pointer to a game object's layout can serve as a
// pointer to this struct. The instance methods pass their own address as the self argument that
// the function types in GameObjectCalls begin with. The static searches have no game object to
// start from and pass just their text argument.
struct GameObjectMembers : GameObjectLayout {
    // The wording .NET itself uses for a null reference, so a script that reads the exception's
    // message sees the familiar text.
    static constexpr const char* kNullDereference = "Object reference not set to an instance of an object";

    // All three constructors end up here. The managed object already exists when it arrives as
    // self; this call gives it its native game object.
    static void CreateGameObject(EngineObjectLayout* self, ManagedString* name) {
        // The function-local static is built once, on the first call, and reused afterwards. Its
        // text lists the managed parameter types, so a change to the signature has to be made here
        // and in the GameObjectCalls type passed to Get, since the compiler cannot compare the
        // two.
        static ManagedInternalCallBinding binding(
            "OrvexEngine.GameObject::Internal_CreateGameObject(OrvexEngine.GameObject,System.String)");
        binding.Get<GameObjectCalls::Internal_CreateGameObject>()(self, name);
    }

    static EngineObjectLayout* FindGameObjectWithTag(ManagedString* tag) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.GameObject::FindGameObjectWithTag(System.String)");
        return binding.Get<GameObjectCalls::FindGameObjectWithTag>()(tag);
    }

    // The result comes back as a managed array, whereas the single-object search above returns one
    // object reference.
    static ManagedArray* FindGameObjectsWithTag(ManagedString* tag) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.GameObject::FindGameObjectsWithTag(System.String)");
        return binding.Get<GameObjectCalls::FindGameObjectsWithTag>()(tag);
    }

    static EngineObjectLayout* Find(ManagedString* name) {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::Find(System.String)");
        return binding.Get<GameObjectCalls::Find>()(name);
    }
    // Null for a type outside the enumeration.
    static EngineObjectLayout* CreatePrimitive(int32_t type) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.GameObject::CreatePrimitive(OrvexEngine.PrimitiveType)");
        return binding.Get<GameObjectCalls::CreatePrimitive>()(type);
    }

    // A null name stands for a game object constructed without one; the native body receives the
    // null as it is.
    void Construct() { CreateGameObject(this, nullptr); }
    void ConstructNamed(ManagedString* name) { CreateGameObject(this, name); }
    // The game object exists before the array is read, so a null array leaves it behind.
    void ConstructWithComponents(ManagedString* name, ManagedArray* components) {
        CreateGameObject(this, name);
        // Tested before the element address and the length are taken, because both are read from
        // the array itself.
        if (components == nullptr)
            RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, kNullDereference));
        // The elements are references to type objects, so the stride is the size of one pointer.
        auto* types = static_cast<ManagedObject**>(ManagedArrayElementAddress(components, 0, sizeof(void*)));
        // Components are added in array order, with one AddComponent call per entry, so a type
        // listed twice is requested twice. An empty array makes no pass and leaves the same result
        // as ConstructNamed.
        for (int32_t index = 0; index < ManagedArrayGetLength(components); ++index)
            AddComponent(types[index]);
    }

    // A game object is its own game object, so no native call is needed.
    EngineObjectLayout* GetGameObject() { return this; }

    // Every shortcut property's getter, one per row of the table.
    template <size_t Row>
    EngineObjectLayout* GetShortcut() {
        // Each Row instantiates its own function and so its own static binding; row 1, for
        // example, binds get_rigidbody. Use it just for rows whose gameObjectSignature is set:
        // animation, audio and networkView have null there.
        static ManagedInternalCallBinding call(kComponentShortcuts[Row].gameObjectSignature);
        return call.Get<GameObjectCalls::GetShortcut>()(this);
    }

    int32_t GetLayer() {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::get_layer()");
        return binding.Get<GameObjectCalls::get_layer>()(this);
    }
    // The layer number goes to the native side unchanged, with no range check on the way.
    void SetLayer(int32_t layer) {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::set_layer(System.Int32)");
        binding.Get<GameObjectCalls::set_layer>()(this, layer);
    }
    bool GetActiveSelf() {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::get_activeSelf()");
        return binding.Get<GameObjectCalls::get_activeSelf>()(this);
    }
    bool GetActiveInHierarchy() {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::get_activeInHierarchy()");
        return binding.Get<GameObjectCalls::get_activeInHierarchy>()(this);
    }
    void SetActive(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::SetActive(System.Boolean)");
        binding.Get<GameObjectCalls::SetActive>()(this, value);
    }
    void SetIsStatic(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::set_isStatic(System.Boolean)");
        binding.Get<GameObjectCalls::set_isStatic>()(this, value);
    }
    ManagedString* GetTag() {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::get_tag()");
        return binding.Get<GameObjectCalls::get_tag>()(this);
    }
    void SetTag(ManagedString* tag) {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::set_tag(System.String)");
        binding.Get<GameObjectCalls::set_tag>()(this, tag);
    }
    bool CompareTag(ManagedString* tag) {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::CompareTag(System.String)");
        return binding.Get<GameObjectCalls::CompareTag>()(this, tag);
    }

    // The other three message methods end here, so the binding and its text exist once. A null
    // value means the message carries no argument.
    void SendMessageWithOptions(ManagedString* methodName, ManagedObject* value, int32_t options) {
        static ManagedInternalCallBinding binding("OrvexEngine.GameObject::SendMessage(System.String,System."
                                                  "Object,OrvexEngine.SendMessageOptions)");
        binding.Get<GameObjectCalls::SendMessage>()(this, methodName, value, options);
    }
    // Fills in kRequireReceiver, which is 0, for callers that give no options.
    void SendMessageWithValue(ManagedString* methodName, ManagedObject* value) {
        SendMessageWithOptions(methodName, value, kRequireReceiver);
    }
    void SendMessage(ManagedString* methodName) {
        SendMessageWithOptions(methodName, nullptr, kRequireReceiver);
    }
    // Takes options in second place where SendMessageWithValue takes the value; the separate names
    // keep an integer option from being mistaken for an argument.
    void SendMessageOptionsOnly(ManagedString* methodName, int32_t options) {
        SendMessageWithOptions(methodName, nullptr, options);
    }
};

} // namespace Orvex
