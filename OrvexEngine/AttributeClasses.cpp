// OrvexEngine/AttributeClasses.cpp
#include "OrvexEngine/AttributeClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/AttributeMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMemberInvocation.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace Orvex {
namespace {
namespace AttributeDefinition {

using namespace EngineAssemblyDefinition;

// Defines the engine's attribute classes and the helpers that read them back from script classes.
// The definition pass runs once, from DefineAttributeClasses, and keeps the few classes needed
// later in g_Classes. The helper queries then walk from a script's class up through its parents,
// stopping at ScriptBehaviour, and look for those attributes; they depend on the pass having run.
// Small value helpers give the default-value attribute its equality and hash, and two further
// helpers call a script method by name with at most one argument.
constexpr const char* kInternalNamespace = "OrvexEngine.Internal";
// A different namespace from the one above, not a spelling of it: this one has no dot. The type
// inference enumeration and its attribute go here, while the documentation and default-value
// attributes go in the dotted one.
constexpr const char* kEngineInternalNamespace = "OrvexEngineInternal";

// Reflection's invoke-method, public, non-public and instance (or static).
constexpr uint32_t kInvokeInstanceFlags =
    kManagedBindingInvokeMethod | kManagedBindingPublic | kManagedBindingNonPublic | kManagedBindingInstance;
// Same as the instance flags but for one bit, so an instance method isn't looked for when there is
// no target object.
constexpr uint32_t kInvokeStaticFlags =
    kManagedBindingInvokeMethod | kManagedBindingPublic | kManagedBindingNonPublic | kManagedBindingStatic;
// Pins the sums to the platform's reflection values: 256 (invoke) + 32 (non-public) + 16 (public)
// + 4 (instance) = 308, and with 8 (static) in place of 4, 312. A changed constant stops the build
// here.
static_assert(kInvokeInstanceFlags == 308 && kInvokeStaticFlags == 312);

// Classes the queries compare against, filled in during the definition pass and only read
// afterwards. The pointers are borrowed from the image, not owned.
struct HelperClasses {
    // The upper end of the walks: it and its parents are not examined.
    ManagedClass* scriptBehaviour = nullptr;
    // Tells RequireComponent objects apart from a class's other attributes.
    ManagedClass* requireComponent = nullptr;
    ManagedClass* disallowMultipleComponent = nullptr;
    ManagedClass* executeInEditMode = nullptr;
    // The class Equals tests the other object against before casting it.
    ManagedClass* defaultValue = nullptr;
};
HelperClasses g_Classes;

// The enumeration's named values, as the program's data the collector scans anyway.
int32_t g_TypeInferenceRuleValues[] = {0, 1, 2, 3};
// A name's index is its rule's value, so the order here must match g_TypeInferenceRuleValues and
// both need the same length: the definition loop runs over the names and takes the value at the
// same index.
constexpr const char* kTypeInferenceRuleNames[] = {
    "TypeReferencedByFirstArgument", "TypeReferencedBySecondArgument", "ArrayOfTypeReferencedByFirstArgument",
    "TypeOfFirstArgument"};

// Marked as not returning, so callers can use the tested pointer right after the check without an
// else branch.
[[noreturn]] void RaiseNullReference() {
    RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
}

// Compares text code unit by code unit, so case matters. The lengths are compared first, which
// both settles most differences cheaply and keeps memcmp within the shorter string. Lengths count
// 16-bit units, hence the multiplication: two strings of 3 units compare 6 bytes. Both pointers
// must be non-null.
bool StringsEqual(ManagedString* left, ManagedString* right) {
    return left->m_Length == right->m_Length &&
           std::memcmp(ManagedStringGetChars(left), ManagedStringGetChars(right),
                       static_cast<size_t>(left->m_Length) * sizeof(uint16_t)) == 0;
}

// The runtime's objects carry no Equals or GetHashCode of their own: strings compare and hash by
// their text, anything else by identity.
bool ValuesEqual(ManagedObject* left, ManagedObject* right) {
    ManagedClass* string = GetCoreClass(kCoreString);
    // The left value has to be non-null, which Equals sees to before calling. The right one may be
    // null: it then fails this test and the identity comparison below gives false.
    if (left->m_Class == string && right != nullptr && right->m_Class == string)
        return StringsEqual(static_cast<ManagedString*>(left), static_cast<ManagedString*>(right));
    // Two separate objects of another class are unequal even when they hold the same content.
    return left == right;
}

// Keeps the low 32 bits of the address where pointers are 64 bits wide, so different objects may
// share a hash; equality is still decided by ValuesEqual.
int32_t IdentityHash(const void* address) {
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(address));
}

// Goes with ValuesEqual: values equal there must hash alike here, so strings hash by text and
// others by address. A change to one needs the same change to the other. The value must be
// non-null.
int32_t ValueHash(ManagedObject* value) {
    if (value->m_Class != GetCoreClass(kCoreString))
        return IdentityHash(value);
    auto* string = static_cast<ManagedString*>(value);
    // Unsigned, so that long texts wrap around at 32 bits instead of overflowing a signed number.
    // For "ab" the steps are 0 * 31 + 97 = 97, then 97 * 31 + 98 = 3105; an empty text gives 0.
    uint32_t hash = 0;
    for (int32_t index = 0; index < string->m_Length; ++index)
        hash = hash * 31u + ManagedStringGetChars(string)[index];
    return static_cast<int32_t>(hash);
}

// The classes from the given one up to, not including, ScriptBehaviour.
template <typename Visit>
void WalkToScriptBehaviour(const ManagedClass* klass, Visit&& visit) {
    // The null test ends the walk for a class that doesn't derive from ScriptBehaviour: its
    // parents are then visited up to the root. Starting from null or from ScriptBehaviour itself
    // visits nothing.
    for (; klass != nullptr && klass != g_Classes.scriptBehaviour; klass = klass->GetParent())
        visit(*klass);
}

// Collects the RequireComponent attributes of one class, in the order the class lists them; going
// on to the parents is left to the caller. The pointers refer to the attribute objects themselves,
// and an empty list means there are none.
std::vector<RequireComponentLayout*> DeclaredRequirements(const ManagedClass& klass) {
    std::vector<RequireComponentLayout*> requirements;
    for (size_t index = 0; index < klass.GetAttributeObjectCount(); ++index) {
        ManagedObject* attribute = klass.GetAttributeObject(index);
        // An entry can be null and is skipped. The class test is what makes the cast below it
        // valid, since a class's attributes may be of different types.
        if (attribute != nullptr && attribute->m_Class->IsSubclassOf(g_Classes.requireComponent))
            requirements.push_back(static_cast<RequireComponentLayout*>(attribute));
    }
    return requirements;
}

// Copies the list into a managed array of Type with the same length and order, null entries
// included. An empty list gives an array of length 0, not null; null comes back only when the
// array could not be made.
ManagedArray* NewTypeArray(const std::vector<ManagedObject*>& types) {
    ManagedArray* array = ManagedHeap::NewArray(GetCoreClass(kCoreType), static_cast<int32_t>(types.size()));
    if (array == nullptr)
        return nullptr;
    // Elements are object references, so slots are one pointer apart and each is written through
    // its address.
    for (size_t index = 0; index < types.size(); ++index)
        *static_cast<ManagedObject**>(ManagedArrayElementAddress(array, index, sizeof(ManagedObject*))) =
            types[index];
    return array;
}

// Shared end of the two coroutine helpers: the flags decide whether an instance or a static method
// is sought, and the target is null for a static one.
ManagedObject* InvokeByName(ManagedClass& klass, ManagedObject* target, ManagedString* name, uint32_t flags,
                            ManagedObject* variable) {
    // The array has its one slot even when there is no argument; the count passed below decides
    // whether it is read. A null variable therefore means a call with no arguments, not a call
    // with one null argument.
    ManagedObject* arguments[] = {variable};
    // The converted name is a temporary that lives until the end of this statement, so the pointer
    // from c_str stays valid for the whole call.
    return InvokeManagedMember(klass, ManagedStringToUTF8(name).c_str(), flags, target, arguments,
                               variable != nullptr ? 1 : 0);
}

// Makes an attribute that holds no data: its presence on a class or member is the whole message.
// The class is returned so that the caller can keep it when a query needs it later.
ManagedClass* DefineAttribute(ManagedImage& image, const char* nameSpace, const char* name) {
    ManagedClass* klass =
        image.DefineClass<AttributeMarker>(nameSpace, name, GetCoreClass(kCoreAttribute), kPublicClass);
    DefineManagedMethod<&AttributeMarker::Construct>(*klass, ".ctor", kConstructor, GetCoreType(kCoreVoid),
                                                     {});
    return klass;
}

// Makes an attribute with one public field that its constructor takes as the only parameter. Value
// and type describe the same thing twice, natively and to the runtime, and must agree: float with
// kCoreSingle, int32_t with kCoreInt32, ManagedString* with kCoreString.
template <typename Value>
ManagedClass* DefineOneValue(ManagedImage& image, const char* nameSpace, const char* name, const char* field,
                             ManagedCoreClass type) {
    using A = AttributeOneValue<Value>;
    ManagedClass* klass = image.DefineClass<A>(nameSpace, name, GetCoreClass(kCoreAttribute), kPublicClass);
    klass->AddField(field, &A::m_Value, GetCoreType(type), kManagedFieldPublic);
    DefineManagedMethod<&A::Construct>(*klass, ".ctor", kConstructor, GetCoreType(kCoreVoid),
                                       {GetCoreType(type)});
    return klass;
}

// The two-field counterpart of DefineOneValue, with the same need for Value and type to agree.
// Both fields share one type, and the first name belongs to the first constructor parameter: for
// RangeAttribute that is min, then max.
template <typename Value>
void DefineTwoValues(ManagedImage& image, const char* name, const char* first, const char* second,
                     ManagedCoreClass type) {
    using A = AttributeTwoValues<Value>;
    ManagedClass* klass = DefineClass<A>(image, name, GetCoreClass(kCoreAttribute));
    klass->AddField(first, &A::m_First, GetCoreType(type), kManagedFieldPublic);
    klass->AddField(second, &A::m_Second, GetCoreType(type), kManagedFieldPublic);
    DefineManagedMethod<&A::Construct>(*klass, ".ctor", kConstructor, GetCoreType(kCoreVoid),
                                       {GetCoreType(type), GetCoreType(type)});
}

void DefineMarkerAttributes(ManagedImage& image) {
    for (const char* name :
         {"PropertyAttribute", "SelectionBaseAttribute", "WrapperlessIcall", "WritableAttribute",
          "AssemblyIsEditorAssembly", "NotConvertedAttribute", "NotRenamedAttribute",
          // On an "OnRenderImage" method: the filter runs after the opaque queues, or turns HDR into LDR.
          "ImageEffectOpaque", "ImageEffectTransformsToLDR"})
        DefineAttribute(image, kNamespace, name);
    DefineAttribute(image, kInternalNamespace, "ExcludeFromDocsAttribute");
    // These two are kept, unlike the markers above, because the helper queries ask script classes
    // for them.
    g_Classes.disallowMultipleComponent = DefineAttribute(image, kNamespace, "DisallowMultipleComponent");
    g_Classes.executeInEditMode = DefineAttribute(image, kNamespace, "ExecuteInEditMode");
}

// Defines the attributes that carry data. Those with one or two values of a single type go through
// the templates; AddComponentMenu and RequireComponent are written out because they have private
// fields, and in the first case two constructors and mixed types.
void DefineValueAttributes(ManagedImage& image) {
    DefineOneValue<ManagedString*>(image, "OrvexEngine.Serialization", "FormerlySerializedAsAttribute",
                                   "m_oldName", kCoreString);
    DefineOneValue<ManagedString*>(image, kNamespace, "ContextMenu", "m_ItemName", kCoreString);
    DefineOneValue<ManagedString*>(image, kNamespace, "TooltipAttribute", "tooltip", kCoreString);
    DefineOneValue<float>(image, kNamespace, "SpaceAttribute", "height", kCoreSingle);
    DefineOneValue<int32_t>(image, kNamespace, "MultilineAttribute", "lines", kCoreInt32);
    DefineTwoValues<float>(image, "RangeAttribute", "min", "max", kCoreSingle);
    DefineTwoValues<int32_t>(image, "TextAreaAttribute", "minLines", "maxLines", kCoreInt32);

    ManagedClass* menu =
        DefineClass<AddComponentMenuMembers>(image, "AddComponentMenu", GetCoreClass(kCoreAttribute));
    menu->AddField("m_AddComponentMenu", &AddComponentMenuMembers::m_AddComponentMenu,
                   GetCoreType(kCoreString), kManagedFieldPrivate);
    menu->AddField("m_Ordering", &AddComponentMenuMembers::m_Ordering, GetCoreType(kCoreInt32),
                   kManagedFieldPrivate);
    const ManagedType* none = GetCoreType(kCoreVoid);
    // Two constructors under one name, told apart by the second parameter; the shorter one takes
    // no ordering from the script.
    DefineManagedMethod<&AddComponentMenuMembers::Construct>(*menu, ".ctor", kConstructor, none,
                                                             {GetCoreType(kCoreString)});
    DefineManagedMethod<&AddComponentMenuMembers::ConstructWithOrder>(
        *menu, ".ctor", kConstructor, none, {GetCoreType(kCoreString), GetCoreType(kCoreInt32)});

    ManagedClass* require =
        DefineClass<RequireComponentMembers>(image, "RequireComponent", GetCoreClass(kCoreAttribute));
    // The three slots have the same type, so their member pointers fit one list and a loop can
    // register them. The names must stay paired with their own slots, as GetRequiredComponents
    // returns them by position.
    for (auto [name, member] : {std::pair{"m_Type0", &RequireComponentLayout::m_Type0},
                                std::pair{"m_Type1", &RequireComponentLayout::m_Type1},
                                std::pair{"m_Type2", &RequireComponentLayout::m_Type2}})
        require->AddField(name, member, GetCoreType(kCoreType), kManagedFieldPrivate);
    DefineManagedMethod<&RequireComponentMembers::Construct>(*require, ".ctor", kConstructor, none,
                                                             {GetCoreType(kCoreType)});
    // DeclaredRequirements compares attributes with this class, so it has to be stored before a
    // query can run.
    g_Classes.requireComponent = require;
}

// Defines the attribute that holds a default value as an object. The constructor takes a string
// while the field and get_Value are typed as object, so the equality and hash code below have to
// cope with values of any class.
void DefineDefaultValue(ManagedImage& image) {
    using D = DefaultValueMembers;
    ManagedClass* klass = image.DefineClass<D>(kInternalNamespace, "DefaultValueAttribute",
                                               GetCoreClass(kCoreAttribute), kPublicClass);
    klass->AddField("DefaultValue", &D::DefaultValue, GetCoreType(kCoreObject), kManagedFieldPrivate);
    DefineManagedMethod<&D::Construct>(*klass, ".ctor", kConstructor, GetCoreType(kCoreVoid),
                                       {GetCoreType(kCoreString)});
    DefineManagedMethod<&D::GetValue>(*klass, "get_Value", kProperty, GetCoreType(kCoreObject), {});
    // Registered as overrides of the base attribute's methods; Equals and GetHashCode go together,
    // since objects equal by the one must have the same hash by the other.
    DefineManagedMethod<&D::Equals>(*klass, "Equals", kOverride, GetCoreType(kCoreBoolean),
                                    {GetCoreType(kCoreObject)});
    DefineManagedMethod<&D::GetHashCode>(*klass, "GetHashCode", kOverride, GetCoreType(kCoreInt32), {});
    g_Classes.defaultValue = klass;
}

void DefineTypeInferenceRule(ManagedImage& image) {
    using T = TypeInferenceRuleMembers;
    // Defined before the attribute because one of the attribute's constructors takes this
    // enumeration as its parameter type.
    ManagedClass* rules = image.DefineEnum(kEngineInternalNamespace, "TypeInferenceRules",
                                           GetCoreClass(kCoreInt32), kPublicClass);
    // Each name becomes a literal static field whose storage is the value at the same index: index
    // 3 joins TypeOfFirstArgument to the number 3.
    for (size_t index = 0; index < std::size(kTypeInferenceRuleNames); ++index)
        rules->AddStaticField(kTypeInferenceRuleNames[index], &g_TypeInferenceRuleValues[index],
                              rules->GetType(),
                              kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    ManagedClass* klass = image.DefineClass<T>(kEngineInternalNamespace, "TypeInferenceRuleAttribute",
                                               GetCoreClass(kCoreAttribute), kPublicClass);
    klass->AddField("_rule", &T::_rule, GetCoreType(kCoreString), kManagedFieldPrivate);
    const ManagedType* none = GetCoreType(kCoreVoid);
    // The attribute stores its rule as text whichever constructor runs: this one turns the
    // enumeration value into its name, the other takes the text as a string.
    DefineManagedMethod<&T::ConstructFromRule>(*klass, ".ctor", kConstructor, none, {rules->GetType()});
    DefineManagedMethod<&T::ConstructFromText>(*klass, ".ctor", kConstructor, none,
                                               {GetCoreType(kCoreString)});
    DefineManagedMethod<&T::ToString>(*klass, "ToString", kOverride, GetCoreType(kCoreString), {});
}

// Not an attribute but a plain object with public fields that holds the state of a drag: where it
// began, the value at that moment and whether it is going on.
void DefineSliderState(ManagedImage& image) {
    using S = SliderStateLayout;
    ManagedClass* state = DefineClass<S>(image, "SliderState", GetCoreClass(kCoreObject));
    state->AddField("dragStartPos", &S::dragStartPos, GetCoreType(kCoreSingle), kManagedFieldPublic);
    state->AddField("dragStartValue", &S::dragStartValue, GetCoreType(kCoreSingle), kManagedFieldPublic);
    state->AddField("isDragging", &S::isDragging, GetCoreType(kCoreBoolean), kManagedFieldPublic);
    DefineManagedMethod<&S::Construct>(*state, ".ctor", kConstructor, GetCoreType(kCoreVoid), {});
}

// Registers the helpers as two classes of static methods: the attribute queries, which take a
// Type, and the coroutine calls, which take an object or a Type with a method name and one
// argument.
void DefineHelpers(ManagedImage& image) {
    const ManagedType* object = GetCoreType(kCoreObject);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* type = GetCoreType(kCoreType);
    ManagedClass* attributes = DefineClass(image, "AttributeHelperEngine", GetCoreClass(kCoreObject));
    DefineManagedMethod<&AttributeHelperEngineMembers::GetParentTypeDisallowingMultipleInclusion>(
        *attributes, "GetParentTypeDisallowingMultipleInclusion", kStaticMethod, type, {type});
    // The return type is a one-dimensional array of Type, built from the Type class; it matches
    // the array NewTypeArray makes.
    DefineManagedMethod<&AttributeHelperEngineMembers::GetRequiredComponents>(
        *attributes, "GetRequiredComponents", kStaticMethod,
        GetCoreClass(kCoreType)->GetArrayClass(1)->GetType(), {type});
    DefineManagedMethod<&AttributeHelperEngineMembers::CheckIsEditorScript>(
        *attributes, "CheckIsEditorScript", kStaticMethod, GetCoreType(kCoreBoolean), {type});
    ManagedClass* setup = DefineClass(image, "SetupCoroutine", GetCoreClass(kCoreObject));
    DefineManagedMethod<&SetupCoroutineMembers::InvokeMember>(*setup, "InvokeMember", kStaticMethod, object,
                                                              {object, string, object});
    DefineManagedMethod<&SetupCoroutineMembers::InvokeStatic>(*setup, "InvokeStatic", kStaticMethod, object,
                                                              {type, string, object});
}

} // namespace AttributeDefinition
} // namespace

// Two of these attributes are equal when their values are. The null and class tests come first
// because the cast below is valid only for this class or one derived from it; any other object
// gives false.
bool DefaultValueMembers::Equals(ManagedObject* other) {
    using namespace AttributeDefinition;
    if (other == nullptr || !other->m_Class->IsSubclassOf(g_Classes.defaultValue))
        return false;
    ManagedObject* otherValue = static_cast<DefaultValueMembers*>(other)->DefaultValue;
    // A missing value equals only another missing value. The null case is settled here because
    // ValuesEqual reads the class of its left argument.
    return DefaultValue == nullptr ? otherValue == nullptr : ValuesEqual(DefaultValue, otherValue);
}

// Without a value, the attribute's class stands in for the base attribute's hash.
int32_t DefaultValueMembers::GetHashCode() {
    using namespace AttributeDefinition;
    // Attributes without a value count as equal in Equals, so they need one common hash; the
    // shared class gives it where the object's own address would not.
    return DefaultValue == nullptr ? IdentityHash(m_Class) : ValueHash(DefaultValue);
}

// Uses the rule as an index into the names: 2 gives "ArrayOfTypeReferencedByFirstArgument". The
// range test covers numbers that are no member of the enumeration, since a cast can produce them;
// -1 or 4 leaves the text null.
void TypeInferenceRuleMembers::ConstructFromRule(int32_t rule) {
    using namespace AttributeDefinition;
    _rule = rule >= 0 && rule < static_cast<int32_t>(std::size(kTypeInferenceRuleNames))
                ? ManagedStringFromUTF8(kTypeInferenceRuleNames[rule])
                : nullptr;
}

// Finds the highest class below ScriptBehaviour that disallows several components. The walk goes
// upwards and a later match overwrites an earlier one: with C under B under A, and the attribute
// on C and A, the answer is A. Null means that no class on the way has it.
ManagedObject* AttributeHelperEngineMembers::GetParentTypeDisallowingMultipleInclusion(ManagedObject* type) {
    using namespace AttributeDefinition;
    const ManagedClass* found = nullptr;
    WalkToScriptBehaviour(CoreSystemTypeToClass(type), [&](const ManagedClass& klass) {
        if (klass.HasAttribute(g_Classes.disallowMultipleComponent))
            found = &klass;
    });
    // The walk hands out const classes, while the lookup of the reflection object takes a
    // non-const one, hence the cast.
    return found != nullptr ? GetCoreSystemType(const_cast<ManagedClass*>(found)) : nullptr;
}

// True when the class or one of its parents below ScriptBehaviour is marked to run in edit mode.
bool AttributeHelperEngineMembers::CheckIsEditorScript(ManagedObject* type) {
    using namespace AttributeDefinition;
    bool editorScript = false;
    WalkToScriptBehaviour(CoreSystemTypeToClass(type), [&](const ManagedClass& klass) {
        // Once a match is found the result stays true and further classes are no longer asked,
        // though the walk itself goes on to its end.
        editorScript = editorScript || klass.HasAttribute(g_Classes.executeInEditMode);
    });
    return editorScript;
}

// The types are the classes' reflection objects, which live as long as their classes, so the list
// needs no collector scan.
ManagedArray* AttributeHelperEngineMembers::GetRequiredComponents(ManagedObject* klass) {
    using namespace AttributeDefinition;
    if (klass == nullptr)
        return nullptr;
    // Records that an attribute was seen, even one whose slots are all null. It separates two
    // results at the end: null for no attribute at all, an empty array for attributes that name no
    // type.
    bool listed = false;
    std::vector<ManagedObject*> types;
    // Written out instead of using WalkToScriptBehaviour because the shortcut below returns from
    // the whole method, which a visitor could not do.
    for (const ManagedClass* current = CoreSystemTypeToClass(klass);
         current != nullptr && current != g_Classes.scriptBehaviour; current = current->GetParent()) {
        const std::vector<RequireComponentLayout*> requirements = DeclaredRequirements(*current);
        for (const RequireComponentLayout* requirement : requirements) {
            // The one attribute directly under ScriptBehaviour answers all three slots, nulls kept;
            // callers skip them.
            if (!listed && requirements.size() == 1 && current->GetParent() == g_Classes.scriptBehaviour)
                return NewTypeArray({requirement->m_Type0, requirement->m_Type1, requirement->m_Type2});
            // From here on types are gathered in one list, nearest class first, with nulls dropped
            // and duplicates kept. If B requires X and its parent A, directly under
            // ScriptBehaviour, requires Y, the result is X, Y. If only A has the attribute, the
            // shortcut answers with Y, null, null instead.
            listed = true;
            for (ManagedObject* type : {requirement->m_Type0, requirement->m_Type1, requirement->m_Type2}) {
                if (type != nullptr)
                    types.push_back(type);
            }
        }
    }
    return listed ? NewTypeArray(types) : nullptr;
}

// Calls an instance method of the behaviour by name, starting from the object's own run-time
// class, so methods of the derived script are considered. The null check must come first because
// that class is read from the object.
ManagedObject* SetupCoroutineMembers::InvokeMember(ManagedObject* behaviour, ManagedString* name,
                                                   ManagedObject* variable) {
    using namespace AttributeDefinition;
    if (behaviour == nullptr)
        RaiseNullReference();
    return InvokeByName(*behaviour->m_Class, behaviour, name, kInvokeInstanceFlags, variable);
}

// The static counterpart: it is given a Type, not an object, and passes a null target. A Type that
// leads to no class raises the same exception as a null behaviour.
ManagedObject* SetupCoroutineMembers::InvokeStatic(ManagedObject* klass, ManagedString* name,
                                                   ManagedObject* variable) {
    using namespace AttributeDefinition;
    ManagedClass* invoked = CoreSystemTypeToClass(klass);
    if (invoked == nullptr)
        RaiseNullReference();
    return InvokeByName(*invoked, nullptr, name, kInvokeStaticFlags, variable);
}

// Entry point for the whole set. It must run after ScriptBehaviour is in the image and before any
// of the helper queries is called, since those read g_Classes.
void DefineAttributeClasses(ManagedImage& image) {
    using namespace AttributeDefinition;
    // Looked up once and compared by pointer afterwards; the walks need it to know where the
    // script's own classes end.
    g_Classes.scriptBehaviour = image.FindClass(kNamespace, "ScriptBehaviour");
    DefineMarkerAttributes(image);
    DefineValueAttributes(image);
    DefineDefaultValue(image);
    DefineTypeInferenceRule(image);
    DefineSliderState(image);
    DefineHelpers(image);
}

} // namespace Orvex
