// OrvexEngine/GameObjectClass.cpp
#include "OrvexEngine/GameObjectClass.h"

#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/GameObjectMembers.h"
#include "OrvexEngine/ObjectClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace Orvex {

// Registers the script-visible constructors, methods and enumerations of GameObject on the managed
// image and implements its component queries. DefineGameObjectMembers drives the registration: it
// needs GameObject and Component to be in the image already, and it makes each enumeration before
// the signatures that mention it. At run time most queries forward to an engine internal call
// through a binding kept for the life of the program, while the search through children runs here
// and recurses through the transform's managed enumerator. The GenericQueries helpers turn classes
// into type objects and check the class of a result; failed casts surface as managed exceptions.
ManagedObject* GenericQueries::TypeObjectOf(ManagedClass* klass) {
    return klass != nullptr ? GetCoreSystemType(klass) : nullptr;
}

// The soft form of a cast: an object of another class gives null instead of an exception. A null
// klass also gives null, so it never counts as a match.
ManagedObject* GenericQueries::TakenAs(ManagedObject* object, ManagedClass* klass) {
    return object != nullptr && klass != nullptr && object->m_Class->IsSubclassOf(klass) ? object : nullptr;
}

// Null passes through unchecked, as a cast of null does in a script. A non-null object with a null
// klass raises, because TakenAs finds no match for it.
ManagedObject* GenericQueries::CastTo(ManagedObject* object, ManagedClass* klass) {
    if (object != nullptr && TakenAs(object, klass) == nullptr)
        RaiseManagedException(
            ManagedException::NewCore(kCoreInvalidCastException, "Specified cast is not valid."));
    return object;
}

// Judges the array by its declared element class, not by what it holds. An empty array with an
// unrelated element class therefore still raises, and elements are not looked at one by one. Only
// a null array skips the check.
ManagedArray* GenericQueries::CastToArrayOf(ManagedArray* array, ManagedClass* elementClass) {
    if (array == nullptr)
        return nullptr;
    const ManagedClass* held = array->m_Class->GetElementClass();
    if (held == nullptr || elementClass == nullptr || !held->IsSubclassOf(elementClass))
        RaiseManagedException(
            ManagedException::NewCore(kCoreInvalidCastException, "Specified cast is not valid."));
    return array;
}

namespace {
namespace GameObjectDefinition {

using namespace EngineAssemblyDefinition;

// The enumeration's named values, as the program's data the collector scans anyway.
int32_t g_SendMessageOptionValues[] = {kRequireReceiver, kDontRequireReceiver};
EnumMember g_PrimitiveTypes[] = {{"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2},
                                 {"Cube", 3},   {"Plane", 4},   {"Quad", 5}};
// Paired by index with g_SendMessageOptionValues, so a name added here needs a value at the same
// position there; the loop that defines the fields runs to the length of this array.
constexpr const char* kSendMessageOptionNames[] = {"RequireReceiver", "DontRequireReceiver"};

// Built by hand because each literal field is given the address of its value. Those values
// therefore have to live in static storage, which outlasts this call.
ManagedClass* DefineSendMessageOptions(ManagedImage& image) {
    ManagedClass* options =
        image.DefineEnum(kNamespace, "SendMessageOptions", GetCoreClass(kCoreInt32), kPublicClass);
    for (size_t index = 0; index < std::size(kSendMessageOptionNames); ++index)
        options->AddStaticField(kSendMessageOptionNames[index], &g_SendMessageOptionValues[index],
                                options->GetType(),
                                kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    return options;
}

template <size_t... Rows>
void DefineShortcuts(ManagedImage& image, ManagedClass& gameObject, std::index_sequence<Rows...>) {
    // Static so that the c_str pointers handed to the registration stay valid after this function
    // returns. A name is built for every row, including rows that get no getter, which keeps the
    // index equal to the row number.
    static const std::string kGetterNames[] = {std::string("get_") + kComponentShortcuts[Rows].property...};
    (
        [&] {
            // An ordinary run-time test, so GetShortcut is instantiated for every row and has to
            // compile even for those skipped here. A row without a GameObject signature simply
            // gets no getter on this class.
            if (kComponentShortcuts[Rows].gameObjectSignature != nullptr)
                DefineManagedMethod<&GameObjectMembers::GetShortcut<Rows>>(
                    gameObject, kGetterNames[Rows].c_str(), kProperty, ShortcutResultType(image, Rows), {});
        }(),
        ...);
}

// The three constructors share the name .ctor and differ only in their parameter lists: none, a
// string, or a string with a one-dimensional array of System.Type. Each list has to agree with the
// C++ method it is bound to.
void DefineCreation(ManagedClass& gameObject) {
    using G = GameObjectMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&G::Construct>(gameObject, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&G::ConstructNamed>(gameObject, ".ctor", kConstructor, none, {string});
    DefineManagedMethod<&G::ConstructWithComponents>(
        gameObject, ".ctor", kConstructor, none,
        {string, GetCoreClass(kCoreType)->GetArrayClass(1)->GetType()});
    DefineManagedMethod<&GameObjectMembers::CreateGameObject>(gameObject, "Internal_CreateGameObject", kPrivateStatic, none,
                                           {gameObject.GetType(), string});
}

// The declared result is Component whatever type is asked for, so a script casts what it gets
// back. The parameter lists repeat the order of the C++ parameters, which matters most for the
// runs of booleans, where a swap would still compile.
void DefineComponentQueries(ManagedClass& gameObject, const ManagedType* component) {
    using G = GameObjectLayout;
    using TypeQuery = EngineObjectLayout* (G::*)(ManagedObject*);
    const ManagedType* type = GetCoreType(kCoreType);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    // The cast to TypeQuery selects the overload that takes a type object; a bare member name
    // would be ambiguous wherever the method is overloaded.
    DefineManagedMethod<static_cast<TypeQuery>(&G::AddComponent)>(gameObject, "AddComponent", kPublicMethod,
                                                                  component, {type});
    DefineManagedMethod<static_cast<TypeQuery>(&G::GetComponent)>(gameObject, "GetComponent", kPublicMethod,
                                                                  component, {type});
    DefineManagedMethod<static_cast<TypeQuery>(&G::GetComponentInChildren)>(
        gameObject, "GetComponentInChildren", kPublicMethod, component, {type});
    DefineManagedMethod<&G::GetComponentsInternal>(gameObject, "GetComponentsInternal", kManagedMethodPrivate,
                                                   GetCoreType(kCoreArray),
                                                   {type, boolean, boolean, boolean, boolean});
    DefineManagedMethod<&G::GetComponentsForListInternal>(
        gameObject, "GetComponentsForListInternal", kManagedMethodPrivate, GetCoreType(kCoreVoid),
        {type, type, boolean, boolean, boolean, GetCoreType(kCoreObject)});
}

// Property accessors are registered under their get_ and set_ names, which is what script code
// calls when it reads or assigns the property. SetActive and CompareTag are plain methods and so
// carry the method flags instead.
void DefineStateAndTags(ManagedClass& gameObject) {
    using G = GameObjectMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&G::GetGameObject>(gameObject, "get_gameObject", kProperty, gameObject.GetType(), {});
    DefineManagedMethod<&G::GetLayer>(gameObject, "get_layer", kProperty, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&G::SetLayer>(gameObject, "set_layer", kProperty, none, {GetCoreType(kCoreInt32)});
    DefineManagedMethod<&G::GetActiveSelf>(gameObject, "get_activeSelf", kProperty, boolean, {});
    DefineManagedMethod<&G::GetActiveInHierarchy>(gameObject, "get_activeInHierarchy", kProperty, boolean,
                                                  {});
    DefineManagedMethod<&G::SetActive>(gameObject, "SetActive", kPublicMethod, none, {boolean});
    DefineManagedMethod<&G::SetIsStatic>(gameObject, "set_isStatic", kProperty, none, {boolean});
    DefineManagedMethod<&G::GetTag>(gameObject, "get_tag", kProperty, string, {});
    DefineManagedMethod<&G::SetTag>(gameObject, "set_tag", kProperty, none, {string});
    DefineManagedMethod<&G::CompareTag>(gameObject, "CompareTag", kPublicMethod, boolean, {string});
}

void DefineSearchesAndMessages(ManagedClass& gameObject, const ManagedType* options,
                               const ManagedType* primitiveType) {
    using G = GameObjectMembers;
    const ManagedType* self = gameObject.GetType();
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* object = GetCoreType(kCoreObject);
    DefineManagedMethod<&GameObjectMembers::FindGameObjectWithTag>(gameObject, "FindGameObjectWithTag", kStaticMethod, self,
                                                {string});
    // A second script name for the same C++ method, so FindWithTag and FindGameObjectWithTag
    // cannot drift apart.
    DefineManagedMethod<&GameObjectMembers::FindGameObjectWithTag>(gameObject, "FindWithTag", kStaticMethod, self, {string});
    DefineManagedMethod<&GameObjectMembers::FindGameObjectsWithTag>(gameObject, "FindGameObjectsWithTag", kStaticMethod,
                                                 gameObject.GetArrayClass(1)->GetType(), {string});
    DefineManagedMethod<&GameObjectMembers::Find>(gameObject, "Find", kStaticMethod, self, {string});
    DefineManagedMethod<&GameObjectMembers::CreatePrimitive>(gameObject, "CreatePrimitive", kStaticMethod, self,
                                                             {primitiveType});
    // The four SendMessage overloads are told apart by signature alone. The (string, object) and
    // (string, options) forms both take two arguments, so the enumeration's own type has to stand
    // in the second one.
    DefineManagedMethod<&G::SendMessageWithOptions>(gameObject, "SendMessage", kPublicMethod, none,
                                                    {string, object, options});
    DefineManagedMethod<&G::SendMessageWithValue>(gameObject, "SendMessage", kPublicMethod, none,
                                                  {string, object});
    DefineManagedMethod<&G::SendMessage>(gameObject, "SendMessage", kPublicMethod, none, {string});
    DefineManagedMethod<&G::SendMessageOptionsOnly>(gameObject, "SendMessage", kPublicMethod, none,
                                                    {string, options});
}

// A script's walk over a transform's children: the transform's live enumerator, disposed when the
// walk ends, also by an exception.
class ChildWalk {
public:
    // GetEnumerator is looked up on the transform's own class. Without such a method the walk is
    // empty rather than an error, and Next returns null at once. If the call raises, no enumerator
    // exists and there is nothing to dispose.
    explicit ChildWalk(EngineObjectLayout& transform) {
        const ManagedMethod* getEnumerator = transform.m_Class->FindMethod("GetEnumerator", 0, 0);
        m_Enumerator = getEnumerator != nullptr
                           ? Checked(getEnumerator->Invoke(&transform, nullptr, &m_Exception))
                           : nullptr;
    }
    // An enumerator need not be disposable, hence the class test first. An exception from Dispose
    // is caught in a local and dropped, since raising one from a destructor while another is
    // unwinding would end the program.
    ~ChildWalk() {
        if (m_Enumerator == nullptr || !m_Enumerator->m_Class->IsSubclassOf(GetCoreClass(kCoreDisposable)))
            return;
        ManagedObject* ignored = nullptr;
        Interface(kCoreDisposable, "Dispose")->Invoke(m_Enumerator, nullptr, &ignored);
    }
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;

    // The next child's wrapper, or null past the last one.
    EngineObjectLayout* Next() {
        if (m_Enumerator == nullptr)
            return nullptr;
        // MoveNext has to run before get_Current, also for the first child, because an enumerator
        // starts in front of its first element.
        ManagedObject* moved =
            Checked(Interface(kCoreEnumerator, "MoveNext")->Invoke(m_Enumerator, nullptr, &m_Exception));
        // The invoked method's bool comes back boxed, so it is read from the data inside the
        // object.
        if (!*static_cast<bool*>(ManagedObjectGetData(moved)))
            return nullptr;
        return static_cast<EngineObjectLayout*>(
            Checked(Interface(kCoreEnumerator, "get_Current")->Invoke(m_Enumerator, nullptr, &m_Exception)));
    }

private:
    // Finds the enumerator's own implementation of an interface method. It reads m_Enumerator
    // without a test, so callers make sure first that it is not null.
    const ManagedMethod* Interface(ManagedCoreClass core, const char* name) const {
        return m_Enumerator->m_Class->GetVirtualMethod(GetCoreClass(core)->FindMethod(name, 0, 0));
    }
    // The enumerator's own exception goes on to the script that searched.
    ManagedObject* Checked(ManagedObject* result) {
        // The invocation is the argument, so it has finished and stored any exception by the time
        // this test runs. The exchange empties the field before raising, leaving no stale
        // exception behind.
        if (m_Exception != nullptr)
            RaiseManagedException(static_cast<ManagedException*>(std::exchange(m_Exception, nullptr)));
        return result;
    }

    ManagedObject* m_Enumerator = nullptr;
    ManagedObject* m_Exception = nullptr;
};

} // namespace GameObjectDefinition
} // namespace

// Searches depth first, the object itself before its children. If A has no match, its first child
// B has a matching child C, and its second child D matches too, the result is C, because B's whole
// subtree is finished before D is reached.
EngineObjectLayout* GameObjectLayout::GetComponentInChildren(ManagedObject* type) {
    using namespace GameObjectDefinition;
    auto& self = static_cast<GameObjectMembers&>(*this);
    // An object inactive in the hierarchy does not offer its own components, yet the walk below
    // still visits its children, and each of them makes this test for itself.
    if (self.GetActiveInHierarchy()) {
        EngineObjectLayout* found = GetComponent(type);
        // EqualsNull decides here instead of a pointer test, so a wrapper that it counts as null
        // does not end the search.
        if (!ObjectComparison::EqualsNull(found))
            return found;
    }
    EngineObjectLayout* transform = self.GetShortcut<kTransformShortcut>();
    if (ObjectComparison::EqualsNull(transform))
        return nullptr;
    // One walk stays open per level of recursion. Returning early with a match destroys them from
    // the innermost outwards, which disposes each enumerator.
    ChildWalk children(*transform);
    while (EngineObjectLayout* child = children.Next()) {
        GameObjectLayout* childObject = static_cast<ComponentLayout*>(child)->GetGameObject();
        EngineObjectLayout* found =
            childObject != nullptr ? childObject->GetComponentInChildren(type) : nullptr;
        if (!ObjectComparison::EqualsNull(found))
            return found;
    }
    return nullptr;
}

// The binding is a function-local static, constructed on the first call and reused afterwards. Its
// text names the internal call with its full parameter types, so it has to change together with
// the native signature.
EngineObjectLayout* GameObjectLayout::GetComponent(ManagedObject* type) {
    static ManagedInternalCallBinding binding("OrvexEngine.GameObject::GetComponent(System.Type)");
    return binding.Call<GameObjectCalls::GetComponent>(this, type);
}

// The script name AddComponent and the internal call's name differ: the lookup goes by the text in
// the binding, not by the name of this method.
EngineObjectLayout* GameObjectLayout::AddComponent(ManagedObject* componentType) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GameObject::Internal_AddComponentWithType(System.Type)");
    return binding.Get<GameObjectCalls::Internal_AddComponentWithType>()(this, componentType);
}

ManagedArray* GameObjectLayout::GetComponentsInternal(ManagedObject* type, bool isGenericTypeArray,
                                                      bool recursive, bool includeInactive, bool reverse) {
    // The adjacent literals join into one signature without spaces after the commas. Its four
    // System.Boolean entries stand for isGenericTypeArray, recursive, includeInactive and reverse,
    // in that order, and the call below must pass them the same way.
    static ManagedInternalCallBinding binding("OrvexEngine.GameObject::GetComponentsInternal(System.Type,"
                                              "System.Boolean,System.Boolean,System.Boolean,"
                                              "System.Boolean)");
    return binding.Get<GameObjectCalls::GetComponentsInternal>()(this, type, isGenericTypeArray, recursive,
                                                                 includeInactive, reverse);
}

// Returns nothing: the caller supplies resultList as the place for the results, and
// listElementType travels beside searchType as a separate type.
void GameObjectLayout::GetComponentsForListInternal(ManagedObject* searchType, ManagedObject* listElementType,
                                                    bool recursive, bool includeInactive, bool reverse,
                                                    ManagedObject* resultList) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GameObject::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,"
        "System.Boolean,System.Boolean,System.Object)");
    binding.Get<GameObjectCalls::GetComponentsForListInternal>()(this, searchType, listElementType, recursive,
                                                                 includeInactive, reverse, resultList);
}

// Falls back to Component when the row's class is not in the image, so the getter still has a
// valid result type. Component itself must therefore be defined, as its lookup is used without a
// test.
const ManagedType* ShortcutResultType(ManagedImage& image, size_t row) {
    using namespace EngineAssemblyDefinition;
    ManagedClass* klass = image.FindClass(kNamespace, kComponentShortcuts[row].className);
    return (klass != nullptr ? klass : image.FindClass(kNamespace, "Component"))->GetType();
}

void DefineGameObjectMembers(ManagedImage& image) {
    using namespace GameObjectDefinition;
    const ManagedType* options = DefineSendMessageOptions(image)->GetType();
    ManagedClass* gameObject = image.FindClass(kNamespace, "GameObject");
    // Set before any member is registered, so the class is already known for GameObjectLayout when
    // the signatures below are built.
    ManagedTypeArgument<GameObjectLayout>::s_Class = gameObject;
    DefineCreation(*gameObject);
    DefineComponentQueries(*gameObject, image.FindClass(kNamespace, "Component")->GetType());
    DefineShortcuts(image, *gameObject, std::make_index_sequence<kComponentShortcutCount>{});
    DefineStateAndTags(*gameObject);
    // PrimitiveType is defined while this call's arguments are evaluated, which is early enough
    // because only CreatePrimitive's signature uses it.
    DefineSearchesAndMessages(*gameObject, options, DefineEnum(image, "PrimitiveType", g_PrimitiveTypes));
}

} // namespace Orvex
