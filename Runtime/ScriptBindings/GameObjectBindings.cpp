// Runtime/ScriptBindings/GameObjectBindings.cpp
#include "Runtime/ScriptBindings/GameObjectBindings.h"

#include "OrvexEngine/Interop/GameObjectCalls.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/CreatePrimitive.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingComponentQueries.h"
#include "Runtime/Managed/ScriptingHandles.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/SendScriptingMessage.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/ObjectModel/SceneQueries.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/ScriptBindings/ScriptObjectCreation.h"

#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {
namespace GameObjectBinding {

// A bound game object's wrapper holds its pointer, read here in place: the component queries come
// this way on every call. Null for any other wrapper, which takes the full self check.
GameObject* BoundGameObject(EngineObjectLayout* self) {
    // A null wrapper has to leave here, because the next statement reads the wrapper's reference
    // data.
    if (self == nullptr)
        return nullptr;
    // Bound by reference, so the link is read where it lies in the wrapper and nothing is copied.
    const OrvexRuntimeReferenceData& link = GetReferenceData(AsScripting(self));
    Object* const cached = link.m_CachedPtr;
    // All three tests must hold: a non-zero instance ID, a non-null pointer and the exact class.
    // The class ID is read through the pointer, so that test has to stay last. A wrapper bound to
    // an object of another class fails here and is treated like an unbound one.
    if (link.m_InstanceID != 0 && cached != nullptr && cached->GetClassIDFromFlags() == GameObject::kClassID)
        return static_cast<GameObject*>(cached);
    return nullptr;
}

// Returns a reference, so callers need no null branch. The cheap in-place read is tried first;
// only when it gives null does the full self check run, and with kRaise a failed check raises
// instead of handing back a null to dereference.
GameObject& RequireGameObject(EngineObjectLayout* self) {
    if (GameObject* gameObject = BoundGameObject(self))
        return *gameObject;
    return *static_cast<GameObject*>(
        SelfCheck<GameObject::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// Apart, so that GetComponent on a bound wrapper makes no call before the search's own.
[[gnu::noinline]] EngineObjectLayout* GetComponentOfCheckedSelf(EngineObjectLayout* self, ManagedObject* type) {
    // RequireGameObject repeats the bound test that GetComponent has just failed; it fails again
    // and falls through to the self check, which either resolves the object or raises.
    return AsEngineObject(GetComponentOfScriptingType(RequireGameObject(self), AsScripting(type), true));
}

using ScriptBindingConversions::WrapperOf;

// Returns an owning string. Callers that write TextOf(x).c_str() inside a call's argument list
// rely on the temporary lasting until that whole call has returned; storing the bare pointer for a
// later statement would leave it dangling.
std::string TextOf(ManagedString* text) {
    std::string utf8;
    ScriptingStringToUTF8(utf8, AsScripting(text));
    return utf8;
}

// The one way from a script's tag name to a tag index in these bodies. An unknown name raises
// inside StringToTagChecked, so what comes back is a usable index and callers have no failure case
// to handle.
uint16_t CheckedTag(ManagedString* tag) {
    return static_cast<uint16_t>(TagManager::StringToTagChecked(AsScripting(tag)));
}

// The braces fill ComponentSearchScope by position. All three values are bool, so swapping two of
// them, here or in the struct, would still compile and quietly change the search.
ComponentSearchScope ScopeOf(bool recursive, bool includeInactive, bool reverse) {
    return {recursive, includeInactive, reverse};
}

// A new GameObject array exactly as long as the list, holding the wrappers.
ManagedArray* NewGameObjectArray(const std::vector<GameObject*>& found) {
    const ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingClass* klass =
        manager != nullptr ? manager->ClassIDToScriptingClass(GameObject::kClassID) : nullptr;
    // The length is fixed before filling: three found objects give an array of three, and an empty
    // list asks for an array of length zero rather than returning null.
    ScriptingArray* array = ScriptingArrayNew(klass, static_cast<int32_t>(found.size()));
    for (size_t index = 0; index < found.size(); ++index)
        ScriptingArraySetObject(array, index, GetOrCreateScriptingObject(found[index]));
    // Elements keep the order of the list: found[2] ends up at index 2.
    return reinterpret_cast<ManagedArray*>(array);
}

// An internal call receives only its self, so the table row is compiled into the function as a
// template argument. Each row therefore has a body of its own with its own address to register.
template <size_t Row>
EngineObjectLayout* GameObject_GetShortcut(EngineObjectLayout* self) {
    return WrapperOf(GameObjectOperations::FindShortcutComponent(RequireGameObject(self), Row));
}

// The fold over the comma operator runs the lambda once per row, in rising order. With Rows being
// 0, 1, 2 it registers kComponentShortcuts[0], then [1], then [2], each with the matching
// GameObject_GetShortcut instance.
template <size_t... Rows>
void RegisterShortcuts(std::index_sequence<Rows...>) {
    (
        [] {
            // The same Rows value picks both the signature and the body, which keeps name and
            // getter on the same table row. The signature may be null here; RegisterShortcut skips
            // such a row.
            GameObjectOperations::RegisterShortcut(kComponentShortcuts[Rows].gameObjectSignature,
                                                   &GameObject_GetShortcut<Rows>);
        }(),
        ...);
}

} // namespace GameObjectBinding
} // namespace

// The row is used as an index without a range test, so it must be below kComponentShortcutCount.
// The table decides how strictly to match: kExact takes only a component of that very class, any
// other value also accepts classes derived from it.
Component* GameObjectOperations::FindShortcutComponent(const GameObject& gameObject, size_t row) {
    const ComponentShortcut& shortcut = kComponentShortcuts[row];
    return shortcut.match == ShortcutMatch::kExact ? gameObject.QueryComponentExactType(shortcut.classID)
                                                   : gameObject.QueryComponentDerivedFrom(shortcut.classID);
}

void GameObjectOperations::RegisterShortcut(const char* signature, ShortcutBody* body) {
    // Must come before the std::string below, which may not be built from a null pointer.
    if (signature == nullptr)
        return;
    const std::string text(signature);
    // Cuts the parameter list off the signature, since calls are registered by bare name:
    // "A.B::get_c()" becomes "A.B::get_c". Without a parenthesis find gives npos, and substr then
    // keeps the whole text.
    RegisterInternalCall<ShortcutBody>(text.substr(0, text.find('(')).c_str(), body);
}

ManagedString* GameObjectOperations::GetTag(const GameObject& gameObject) {
    const EngineString& name = TagManager::TagToString(gameObject.GetTag());
    // An empty name is how an index without a tag shows itself; raising here keeps scripts from
    // receiving an empty string as if it were a tag.
    if (name.empty())
        RaiseOrvexException("%s", "GameObject has undefined tag!");
    return AsManaged(ScriptingStringNew(name.c_str()));
}

// The name is resolved before the game object is touched, so an unknown tag raises and the old tag
// stays.
void GameObjectOperations::SetTag(GameObject& gameObject, ManagedString* tag) {
    gameObject.SetTag(GameObjectBinding::CheckedTag(tag));
}

// Compares tag indices, not text. A name that is no defined tag raises instead of answering false.
bool GameObjectOperations::CompareTag(const GameObject& gameObject, ManagedString* tag) {
    return GameObjectBinding::CheckedTag(tag) == gameObject.GetTag();
}

void GameObjectOperations::SendMessage(GameObject& gameObject, ManagedString* methodName,
                                       ManagedObject* value) {
    // The converted name is a temporary that lives until SendScriptingMessage returns, so it stays
    // valid for the whole delivery.
    SendScriptingMessage(gameObject, GameObjectBinding::TextOf(methodName).c_str(), AsScripting(value));
}

void GameObjectOperations::BroadcastMessage(GameObject& gameObject, ManagedString* methodName,
                                            ManagedObject* parameter) {
    // Same conversion and lifetime as in SendMessage; only the delivery function differs.
    BroadcastScriptingMessage(gameObject, GameObjectBinding::TextOf(methodName).c_str(),
                              AsScripting(parameter));
}

// Null and empty names are kept apart: null is passed on as a null pointer and selects the default
// name, while an empty script string is passed as "". The text sits in a local because its
// characters must outlive the creation call.
void GameObject_Internal_CreateGameObject(EngineObjectLayout* self, ManagedString* name) {
    const std::string text = name != nullptr ? GameObjectBinding::TextOf(name) : std::string();
    // The wrapper is bound only to an object that was really created; if creation gives null, self
    // is left as it was.
    if (GameObject* gameObject = CreateGameObjectForScript(name != nullptr ? text.c_str() : nullptr))
        BindScriptingObject(AsScripting(self), gameObject);
}

// Self is checked before the type is looked at, so a bad wrapper raises even when the type is
// null.
EngineObjectLayout* GameObject_Internal_AddComponentWithType(EngineObjectLayout* self, ManagedObject* type) {
    GameObject& gameObject = GameObjectBinding::RequireGameObject(self);
    return AsEngineObject(AddComponentForScript(gameObject, type != nullptr ? AsScripting(type) : nullptr));
}

// The hot path: a bound wrapper goes straight to the search. Everything else is left to the
// separate function, which keeps the self check's code out of this one.
EngineObjectLayout* GameObject_GetComponent(EngineObjectLayout* self, ManagedObject* type) {
    if (GameObject* gameObject = GameObjectBinding::BoundGameObject(self))
        return AsEngineObject(GetComponentOfScriptingType(*gameObject, AsScripting(type), true));
    return GameObjectBinding::GetComponentOfCheckedSelf(self, type);
}

// The three search flags travel as one scope value, while isGenericTypeArray is passed through
// unchanged.
ManagedArray* GameObject_GetComponentsInternal(EngineObjectLayout* self, ManagedObject* type,
                                               bool isGenericTypeArray, bool recursive, bool includeInactive,
                                               bool reverse) {
    GameObject& gameObject = GameObjectBinding::RequireGameObject(self);
    return reinterpret_cast<ManagedArray*>(
        GetComponentsOfTypeAsArray(gameObject, AsScripting(type), isGenericTypeArray,
                                   GameObjectBinding::ScopeOf(recursive, includeInactive, reverse)));
}

// Returns nothing: the matches go into the list the script supplies. The type searched for and the
// list's element type are separate arguments, and swapping them would compile.
void GameObject_GetComponentsForListInternal(EngineObjectLayout* self, ManagedObject* searchType,
                                             ManagedObject* listElementType, bool recursive,
                                             bool includeInactive, bool reverse, ManagedObject* resultList) {
    GameObject& gameObject = GameObjectBinding::RequireGameObject(self);
    GetComponentsOfTypeIntoList(gameObject, AsScripting(searchType), AsScripting(listElementType),
                                GameObjectBinding::ScopeOf(recursive, includeInactive, reverse),
                                AsScripting(resultList));
}

int32_t GameObject_get_layer(EngineObjectLayout* self) {
    return static_cast<int32_t>(GameObjectBinding::RequireGameObject(self).GetLayer());
}

// The cast turns negative layers into large unsigned values: -1 arrives as 4294967295, which is
// above 31 and so meets the same range error as 32 does.
void GameObject_set_layer(EngineObjectLayout* self, int32_t layer) {
    GameObjectBinding::RequireGameObject(self).SetLayer(static_cast<uint32_t>(layer));
}

bool GameObject_get_activeSelf(EngineObjectLayout* self) {
    return GameObjectBinding::RequireGameObject(self).IsSelfActive();
}

// Asks IsActive, where activeSelf asks IsSelfActive; the two answers can differ for one object.
bool GameObject_get_activeInHierarchy(EngineObjectLayout* self) {
    return GameObjectBinding::RequireGameObject(self).IsActive();
}

void GameObject_SetActive(EngineObjectLayout* self, bool value) {
    GameObjectBinding::RequireGameObject(self).SetActive(value);
}

void GameObject_set_isStatic(EngineObjectLayout* self, bool value) {
    GameObjectBinding::RequireGameObject(self).SetIsStatic(value);
}

ManagedString* GameObject_get_tag(EngineObjectLayout* self) {
    return GameObjectOperations::GetTag(GameObjectBinding::RequireGameObject(self));
}

void GameObject_set_tag(EngineObjectLayout* self, ManagedString* tag) {
    GameObjectOperations::SetTag(GameObjectBinding::RequireGameObject(self), tag);
}

bool GameObject_CompareTag(EngineObjectLayout* self, ManagedString* tag) {
    return GameObjectOperations::CompareTag(GameObjectBinding::RequireGameObject(self), tag);
}

// There is no self to check. The tag is resolved first, so an unknown name raises before any
// search.
EngineObjectLayout* GameObject_FindGameObjectWithTag(ManagedString* tag) {
    return GameObjectBinding::WrapperOf(FindGameObjectWithTag(GameObjectBinding::CheckedTag(tag)));
}

ManagedArray* GameObject_FindGameObjectsWithTag(ManagedString* tag) {
    // Kept between calls so that its capacity is reused. Being shared by all calls, it must not be
    // used by two at once; its old entries are dropped before each search and never read.
    static std::vector<GameObject*> s_Found;
    // Resolved before the list is touched, since an unknown tag raises out of this function.
    const uint16_t index = GameObjectBinding::CheckedTag(tag);
    s_Found.clear();
    FindGameObjectsWithTag(index, s_Found);
    return GameObjectBinding::NewGameObjectArray(s_Found);
}

// The unnamed last parameter is the script's options value. It is ignored but must stay, so that
// the body keeps the parameter list of the registered call.
void GameObject_SendMessage(EngineObjectLayout* self, ManagedString* methodName, ManagedObject* value,
                            int32_t) {
    GameObjectOperations::SendMessage(GameObjectBinding::RequireGameObject(self), methodName, value);
}

// Null is answered before the text is converted. The path search yields a transform, and its game
// object is what gets wrapped.
EngineObjectLayout* GameObject_Find(ManagedString* name) {
    if (name == nullptr)
        return nullptr;
    Transform* found = FindTransformByScenePath(GameObjectBinding::TextOf(name).c_str());
    return found != nullptr ? GameObjectBinding::WrapperOf(found->GetGameObject()) : nullptr;
}

EngineObjectLayout* GameObject_CreatePrimitive(int32_t type) {
    GameObject* primitive = CreatePrimitive(type);
    return primitive != nullptr ? GameObjectBinding::WrapperOf(primitive) : nullptr;
}

// The template argument gives the call's function type and the string its full name. Both must
// agree with the script-side declaration, so a changed parameter has to be changed in
// GameObjectCalls and in the body together.
void RegisterGameObjectInternalCalls() {
    using C = GameObjectCalls;
    RegisterInternalCall<C::Internal_CreateGameObject>("OrvexEngine.GameObject::Internal_CreateGameObject",
                                                       &GameObject_Internal_CreateGameObject);
    RegisterInternalCall<C::Internal_AddComponentWithType>(
        "OrvexEngine.GameObject::Internal_AddComponentWithType", &GameObject_Internal_AddComponentWithType);
    RegisterInternalCall<C::GetComponent>("OrvexEngine.GameObject::GetComponent", &GameObject_GetComponent);
    RegisterInternalCall<C::GetComponentsInternal>("OrvexEngine.GameObject::GetComponentsInternal",
                                                   &GameObject_GetComponentsInternal);
    RegisterInternalCall<C::GetComponentsForListInternal>(
        "OrvexEngine.GameObject::GetComponentsForListInternal", &GameObject_GetComponentsForListInternal);
    // Covers rows 0 to kComponentShortcutCount - 1, so a row added to the table is registered with
    // no change here.
    GameObjectBinding::RegisterShortcuts(std::make_index_sequence<kComponentShortcutCount>{});
    RegisterInternalCall<C::get_layer>("OrvexEngine.GameObject::get_layer", &GameObject_get_layer);
    RegisterInternalCall<C::set_layer>("OrvexEngine.GameObject::set_layer", &GameObject_set_layer);
    RegisterInternalCall<C::get_activeSelf>("OrvexEngine.GameObject::get_activeSelf",
                                            &GameObject_get_activeSelf);
    RegisterInternalCall<C::get_activeInHierarchy>("OrvexEngine.GameObject::get_activeInHierarchy",
                                                   &GameObject_get_activeInHierarchy);
    RegisterInternalCall<C::SetActive>("OrvexEngine.GameObject::SetActive", &GameObject_SetActive);
    RegisterInternalCall<C::set_isStatic>("OrvexEngine.GameObject::set_isStatic", &GameObject_set_isStatic);
    RegisterInternalCall<C::get_tag>("OrvexEngine.GameObject::get_tag", &GameObject_get_tag);
    RegisterInternalCall<C::set_tag>("OrvexEngine.GameObject::set_tag", &GameObject_set_tag);
    RegisterInternalCall<C::CompareTag>("OrvexEngine.GameObject::CompareTag", &GameObject_CompareTag);
    RegisterInternalCall<C::FindGameObjectWithTag>("OrvexEngine.GameObject::FindGameObjectWithTag",
                                                   &GameObject_FindGameObjectWithTag);
    RegisterInternalCall<C::FindGameObjectsWithTag>("OrvexEngine.GameObject::FindGameObjectsWithTag",
                                                    &GameObject_FindGameObjectsWithTag);
    RegisterInternalCall<C::SendMessage>("OrvexEngine.GameObject::SendMessage", &GameObject_SendMessage);
    RegisterInternalCall<C::Find>("OrvexEngine.GameObject::Find", &GameObject_Find);
    RegisterInternalCall<C::CreatePrimitive>("OrvexEngine.GameObject::CreatePrimitive", &GameObject_CreatePrimitive);
}

// Takes the bare class name, without the namespace that the registered call names carry.
void InstallGameObjectInternalCalls() {
    SetInternalCallClassRegistration("GameObject", &RegisterGameObjectInternalCalls);
}

} // namespace Orvex
