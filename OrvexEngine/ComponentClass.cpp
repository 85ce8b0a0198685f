// OrvexEngine/ComponentClass.cpp
#include "OrvexEngine/ComponentClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/BehaviourMembers.h"
#include "OrvexEngine/Interop/ComponentMembers.h"
#include "OrvexEngine/Interop/TrackedReferenceMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Orvex {
namespace {
namespace ComponentDefinition {

using namespace EngineAssemblyDefinition;

// Gives scripts the members of Component, Behaviour and TrackedReference. DefineComponentMembers
// looks the declared classes up and hands them to the helpers, which bind managed names to native
// functions. The ComponentLayout methods are the native bodies of the queries: some forward to an
// engine call found by its managed signature, others go through the component's game object. The
// class pointers stored in s_Class fields are shared with native code elsewhere, so the
// definitions must run before scripts use these members.
template <size_t... Rows>
void DefineShortcuts(ManagedImage& image, ManagedClass& component, std::index_sequence<Rows...>) {
    // A row whose property is "x" yields "get_x". The strings are static, so the pointers passed
    // on below stay valid after this function returns.
    static const std::string kGetterNames[] = {std::string("get_") + kComponentShortcuts[Rows].property...};
    (
        [&] {
            // A row without a component signature gets no getter here but still keeps its index,
            // so Rows goes on matching the table entry that GetShortcut<Rows> serves. The row is a
            // template argument, which is why the pack is expanded instead of looped over.
            if (kComponentShortcuts[Rows].componentSignature != nullptr)
                DefineManagedMethod<&ComponentMembers::GetShortcut<Rows>>(
                    component, kGetterNames[Rows].c_str(), kProperty, ShortcutResultType(image, Rows), {});
        }(),
        ...);
}

// GetComponent, GetComponentInChildren and GetComponents are overloaded with templates in
// ComponentLayout. The casts to TypeQuery and ListQuery select the overload that takes a type
// object; without them the address would be ambiguous.
void DefineQueries(ManagedClass& component, const ManagedType* gameObject) {
    using C = ComponentLayout;
    using TypeQuery = EngineObjectLayout* (C::*)(ManagedObject*);
    using ListQuery = void (C::*)(ManagedObject*, ManagedList*);
    const ManagedType* self = component.GetType();
    const ManagedType* type = GetCoreType(kCoreType);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&C::GetGameObject>(component, "get_gameObject", kProperty, gameObject, {});
    DefineManagedMethod<static_cast<TypeQuery>(&C::GetComponent)>(component, "GetComponent", kPublicMethod,
                                                                  self, {type});
    DefineManagedMethod<static_cast<TypeQuery>(&C::GetComponentInChildren)>(
        component, "GetComponentInChildren", kPublicMethod, self, {type});
    // Private to scripts, yet also called natively: the generic GetComponents<T>() gets its array
    // from this function and casts it to an array of T.
    DefineManagedMethod<&C::GetComponentsWithCorrectReturnType>(
        component, "GetComponentsWithCorrectReturnType", kManagedMethodPrivate, GetCoreType(kCoreArray),
        {type});
    // The list is declared as a plain object because its element type varies between callers, so
    // that type travels as a separate argument.
    DefineManagedMethod<&C::GetComponentsForListInternal>(
        component, "GetComponentsForListInternal", kManagedMethodPrivate, none,
        {type, type, boolean, boolean, GetCoreType(kCoreObject)});
    // Builds the type List<Component>, so a script must pass exactly such a list, whatever
    // component type it searches for.
    const ManagedType* list = GetCoreClass(kCoreList)->MakeGenericInstance(&component)->GetType();
    DefineManagedMethod<static_cast<ListQuery>(&C::GetComponents)>(component, "GetComponents", kPublicMethod,
                                                                   none, {type, list});
}

void DefineTagsAndMessages(ManagedClass& component, const ManagedType* options) {
    using C = ComponentMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* object = GetCoreType(kCoreObject);
    DefineManagedMethod<&C::GetTag>(component, "get_tag", kProperty, string, {});
    DefineManagedMethod<&C::SetTag>(component, "set_tag", kProperty, none, {string});
    DefineManagedMethod<&C::CompareTag>(component, "CompareTag", kPublicMethod, GetCoreType(kCoreBoolean),
                                        {string});
    // Overloads differ by parameter list only. SendMessage takes either a name alone or name,
    // argument and options, while the short form of BroadcastMessage takes a name and options.
    DefineManagedMethod<&C::SendMessageWithOptions>(component, "SendMessage", kPublicMethod, none,
                                                    {string, object, options});
    DefineManagedMethod<&C::SendMessage>(component, "SendMessage", kPublicMethod, none, {string});
    DefineManagedMethod<&C::BroadcastMessageWithOptions>(component, "BroadcastMessage", kPublicMethod, none,
                                                         {string, object, options});
    DefineManagedMethod<&C::BroadcastMessage>(component, "BroadcastMessage", kPublicMethod, none,
                                              {string, options});
}

void DefineBehaviourMembers(ManagedClass& behaviour) {
    using B = BehaviourMembers;
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    DefineManagedMethod<&B::GetEnabled>(behaviour, "get_enabled", kProperty, boolean, {});
    DefineManagedMethod<&B::SetEnabled>(behaviour, "set_enabled", kProperty, GetCoreType(kCoreVoid),
                                        {boolean});
    // Has no setter: scripts change the enabled flag through set_enabled and can only read this
    // combined state.
    DefineManagedMethod<&B::GetIsActiveAndEnabled>(behaviour, "get_isActiveAndEnabled", kProperty, boolean,
                                                   {});
}

void DefineTrackedReference(ManagedImage& image) {
    using T = TrackedReferenceMembers;
    // Derives straight from System.Object, not from the engine's object class, and its single
    // field is a native pointer.
    ManagedClass* tracked =
        DefineClass<NativePointerLayout>(image, "TrackedReference", GetCoreClass(kCoreObject));
    tracked->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    const ManagedType* self = tracked->GetType();
    // The operator takes both operands typed as TrackedReference, whereas Equals takes an
    // arbitrary object. Equals and GetHashCode are overridden together, as equal objects must have
    // equal hash codes.
    DefineManagedMethod<&T::Equality>(*tracked, "op_Equality", kOperator, GetCoreType(kCoreBoolean),
                                      {self, self});
    DefineManagedMethod<&T::Equals>(*tracked, "Equals", kOverride, GetCoreType(kCoreBoolean),
                                    {GetCoreType(kCoreObject)});
    DefineManagedMethod<&T::GetHashCode>(*tracked, "GetHashCode", kOverride, GetCoreType(kCoreInt32), {});
    T::s_Class = tracked;
}

} // namespace ComponentDefinition
} // namespace

// The binding is static, so one binding object serves all calls. A null from the engine is passed
// on unchanged; callers that need a game object use RequireGameObject.
GameObjectLayout* ComponentLayout::GetGameObject() {
    static ManagedInternalCallBinding binding("OrvexEngine.Component::InternalGetGameObject()");
    return static_cast<GameObjectLayout*>(binding.Get<ComponentCalls::InternalGetGameObject>()(this));
}

EngineObjectLayout* ComponentLayout::GetTransform() {
    static ManagedInternalCallBinding binding("OrvexEngine.Component::InternalGetTransform()");
    // Borrows the function type of InternalGetGameObject, since this call also takes the component
    // and returns an engine object. The signature string above decides which engine function runs.
    return binding.Get<ComponentCalls::InternalGetGameObject>()(this);
}

// Turns a missing game object into a NullReferenceException, so callers such as
// GetComponentInChildren can dereference the result without a check of their own.
GameObjectLayout* ComponentLayout::RequireGameObject() {
    GameObjectLayout* gameObject = GetGameObject();
    if (gameObject == nullptr)
        RaiseManagedException(ManagedException::NewCore(
            kCoreNullReferenceException, "Object reference not set to an instance of an object"));
    return gameObject;
}

EngineObjectLayout* ComponentLayout::GetComponent(ManagedObject* type) {
    static ManagedInternalCallBinding binding("OrvexEngine.Component::GetComponent(System.Type)");
    return binding.Get<ComponentCalls::GetComponent>()(this, type);
}

EngineObjectLayout* ComponentLayout::GetComponentInChildren(ManagedObject* type) {
    return RequireGameObject()->GetComponentInChildren(type);
}

ManagedArray* ComponentLayout::GetComponentsWithCorrectReturnType(ManagedObject* type) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Component::GetComponentsWithCorrectReturnType(System.Type)");
    return binding.Get<ComponentCalls::GetComponentsWithCorrectReturnType>()(this, type);
}

// Returns nothing: the matches are delivered through resultList. The arguments must keep the order
// and types spelled out in the signature string.
void ComponentLayout::GetComponentsForListInternal(ManagedObject* searchType, ManagedObject* listElementType,
                                                   bool recursive, bool includeInactive,
                                                   ManagedObject* resultList) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Component::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,"
        "System.Boolean,System.Object)");
    binding.Get<ComponentCalls::GetComponentsForListInternal>()(this, searchType, listElementType, recursive,
                                                                includeInactive, resultList);
}

void ComponentLayout::GetComponents(ManagedObject* type, ManagedList* results) {
    // The search type comes from the script, but the element type is fixed to Component to agree
    // with the List<Component> parameter. The flags mean no recursion into children and inactive
    // objects included. The generic GetComponents<T>(results) differs by passing T for both types.
    GetComponentsForListInternal(type, GenericQueries::TypeOf<ComponentLayout>(), false, true, results);
}

void DefineComponentMembers(ManagedImage& image) {
    using namespace ComponentDefinition;
    ManagedClass* component = image.FindClass(kNamespace, "Component");
    // Ties the native layout to the managed class, which lets ComponentLayout stand as a type
    // argument, as in TypeOf<ComponentLayout>() within GetComponents.
    ManagedTypeArgument<ComponentLayout>::s_Class = component;
    DefineShortcuts(image, *component, std::make_index_sequence<kComponentShortcutCount>{});
    // GameObject, SendMessageOptions and Behaviour are dereferenced straight from the lookup here
    // and below, so they must already be declared.
    DefineQueries(*component, image.FindClass(kNamespace, "GameObject")->GetType());
    DefineTagsAndMessages(*component, image.FindClass(kNamespace, "SendMessageOptions")->GetType());
    DefineBehaviourMembers(*image.FindClass(kNamespace, "Behaviour"));
    DefineTrackedReference(image);
}

} // namespace Orvex
