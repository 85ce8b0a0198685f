// OrvexEngine/TransformClass.cpp
#include "OrvexEngine/TransformClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/TransformMembers.h"
#include "OrvexEngine/ObjectClass.h"
#include "OrvexEngine/QuaternionClass.h"
#include "OrvexEngine/VectorClasses.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>
#include <iterator>

namespace Orvex {
namespace {
namespace TransformDefinition {

using namespace EngineAssemblyDefinition;

// Visible inside the engine assembly only.
constexpr uint32_t kInternalMethod = 0x3 | kManagedMethodHideBySignature;

// The enumeration's named values, as the program's data the collector scans anyway.
int32_t g_SpaceValues[] = {TransformMembers::kWorld, TransformMembers::kSelf};
// Paired with g_SpaceValues by index. DefineSpace loops over the length of this array, so a name
// added here needs its value at the same place there, or the loop takes an address past the end.
constexpr const char* kSpaceNames[] = {"World", "Self"};

// Set at the end of DefineEnumerator and read by TransformEnumeration::GetEnumerator; null until
// the definitions have run.
ManagedClass* g_EnumeratorClass = nullptr;

// Creates the enumeration and one public literal field per name, typed as the enumeration itself.
// Index 0, for example, gives the field "World" backed by the address of the kWorld entry. The
// fields point at the array's elements, which is why the values have static storage and not a
// local's.
ManagedClass* DefineSpace(ManagedImage& image) {
    ManagedClass* space = image.DefineEnum(kNamespace, "Space", GetCoreClass(kCoreInt32), kPublicClass);
    for (size_t index = 0; index < std::size(kSpaceNames); ++index)
        space->AddStaticField(kSpaceNames[index], &g_SpaceValues[index], space->GetType(),
                              kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    return space;
}

// The values a transform's members cross with.
struct MemberTypes {
    // Transform's own type, used for parents, children, search results and look-at targets.
    const ManagedType* self;
    const ManagedType* vector3;
    const ManagedType* quaternion;
    const ManagedType* matrix;
    // The type of the enumeration DefineSpace creates; only the movement overloads take it.
    const ManagedType* space;
};

// Registers position, rotation and scale in world and local form. Some values are read-only to
// scripts: the world Euler angles, the three direction vectors, the lossy scale and both matrices
// have a getter and no setter. A script that wants to turn the transform in world terms therefore
// goes through set_rotation or the movement methods.
void DefinePose(ManagedClass& transform, const MemberTypes& types) {
    using T = TransformMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* vector3 = types.vector3;
    const ManagedType* quaternion = types.quaternion;
    DefineManagedMethod<&T::GetPosition>(transform, "get_position", kProperty, vector3, {});
    DefineManagedMethod<&T::SetPosition>(transform, "set_position", kProperty, none, {vector3});
    DefineManagedMethod<&T::GetLocalPosition>(transform, "get_localPosition", kProperty, vector3, {});
    DefineManagedMethod<&T::SetLocalPosition>(transform, "set_localPosition", kProperty, none, {vector3});
    DefineManagedMethod<&T::GetEulerAngles>(transform, "get_eulerAngles", kProperty, vector3, {});
    DefineManagedMethod<&T::GetLocalEulerAngles>(transform, "get_localEulerAngles", kProperty, vector3, {});
    DefineManagedMethod<&T::SetLocalEulerAngles>(transform, "set_localEulerAngles", kProperty, none,
                                                 {vector3});
    DefineManagedMethod<&T::GetRight>(transform, "get_right", kProperty, vector3, {});
    DefineManagedMethod<&T::GetUp>(transform, "get_up", kProperty, vector3, {});
    DefineManagedMethod<&T::GetForward>(transform, "get_forward", kProperty, vector3, {});
    DefineManagedMethod<&T::GetRotation>(transform, "get_rotation", kProperty, quaternion, {});
    DefineManagedMethod<&T::SetRotation>(transform, "set_rotation", kProperty, none, {quaternion});
    DefineManagedMethod<&T::GetLocalRotation>(transform, "get_localRotation", kProperty, quaternion, {});
    DefineManagedMethod<&T::SetLocalRotation>(transform, "set_localRotation", kProperty, none, {quaternion});
    DefineManagedMethod<&T::GetLocalScale>(transform, "get_localScale", kProperty, vector3, {});
    DefineManagedMethod<&T::SetLocalScale>(transform, "set_localScale", kProperty, none, {vector3});
    DefineManagedMethod<&T::GetLossyScale>(transform, "get_lossyScale", kProperty, vector3, {});
    DefineManagedMethod<&T::GetWorldToLocalMatrix>(transform, "get_worldToLocalMatrix", kProperty,
                                                   types.matrix, {});
    DefineManagedMethod<&T::GetLocalToWorldMatrix>(transform, "get_localToWorldMatrix", kProperty,
                                                   types.matrix, {});
}

// Registers three ways to the parent: the public property, a property pair visible only inside the
// engine assembly, and the SetParent methods.
void DefineParenting(ManagedClass& transform, const MemberTypes& types) {
    using T = TransformMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* self = types.self;
    DefineManagedMethod<&T::GetParent>(transform, "get_parent", kProperty, self, {});
    DefineManagedMethod<&T::SetParentProperty>(transform, "set_parent", kProperty, none, {self});
    // The special-name flag marks the pair as property accessors, as kInternalMethod alone
    // describes an ordinary method.
    DefineManagedMethod<&T::GetParentInternal>(transform, "get_parentInternal",
                                               kInternalMethod | kManagedMethodSpecialName, self, {});
    DefineManagedMethod<&T::SetParentInternal>(transform, "set_parentInternal",
                                               kInternalMethod | kManagedMethodSpecialName, none, {self});
    // The overload without a flag is bound to the variant that keeps the world pose; the Boolean
    // of the other overload lets the caller choose.
    DefineManagedMethod<&T::SetParentKeepingWorld>(transform, "SetParent", kPublicMethod, none, {self});
    DefineManagedMethod<&T::SetParent>(transform, "SetParent", kPublicMethod, none,
                                       {self, GetCoreType(kCoreBoolean)});
}

// Registers the relative movement methods. Managed overloads share a name and are told apart by
// parameter types, while every C++ function has its own name. Rotate has five forms: {vector3,
// space} takes angles and {vector3, single} takes an axis and an angle, so the second parameter's
// type alone separates those two.
void DefineMovement(ManagedClass& transform, const MemberTypes& types) {
    using T = TransformMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* vector3 = types.vector3;
    const ManagedType* space = types.space;
    DefineManagedMethod<&T::TranslateSelf>(transform, "Translate", kPublicMethod, none, {vector3});
    DefineManagedMethod<&T::Translate>(transform, "Translate", kPublicMethod, none, {vector3, space});
    DefineManagedMethod<&T::RotateSelf>(transform, "Rotate", kPublicMethod, none, {vector3});
    DefineManagedMethod<&T::Rotate>(transform, "Rotate", kPublicMethod, none, {vector3, space});
    DefineManagedMethod<&T::RotateAngles>(transform, "Rotate", kPublicMethod, none,
                                          {single, single, single, space});
    DefineManagedMethod<&T::RotateAboutAxisSelf>(transform, "Rotate", kPublicMethod, none, {vector3, single});
    DefineManagedMethod<&T::RotateAboutAxis>(transform, "Rotate", kPublicMethod, none,
                                             {vector3, single, space});
    // Takes the same parameters as the axis form of Rotate above, but under its own name and
    // visible only inside the engine assembly.
    DefineManagedMethod<&T::RotateAroundInternal>(transform, "RotateAroundInternal", kInternalMethod, none,
                                                  {vector3, single});
    // The first parameter decides what is looked at: a Transform for the two target forms, a
    // Vector3 for the last one.
    DefineManagedMethod<&T::LookAtTarget>(transform, "LookAt", kPublicMethod, none, {types.self});
    DefineManagedMethod<&T::LookAtTargetWithUp>(transform, "LookAt", kPublicMethod, none,
                                                {types.self, vector3});
    DefineManagedMethod<&T::LookAt>(transform, "LookAt", kPublicMethod, none, {vector3, vector3});
}

// Registers the conversions between local and world space. Directions and points have separate
// methods because a point is also affected by the transform's position, while a direction is not.
// Only TransformPoint has a second form, which takes the three coordinates as separate numbers.
void DefineConversions(ManagedClass& transform, const MemberTypes& types) {
    using T = TransformMembers;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* vector3 = types.vector3;
    DefineManagedMethod<&T::TransformDirection>(transform, "TransformDirection", kPublicMethod, vector3,
                                                {vector3});
    DefineManagedMethod<&T::InverseTransformDirection>(transform, "InverseTransformDirection", kPublicMethod,
                                                       vector3, {vector3});
    DefineManagedMethod<&T::TransformPoint>(transform, "TransformPoint", kPublicMethod, vector3, {vector3});
    DefineManagedMethod<&T::TransformPointXYZ>(transform, "TransformPoint", kPublicMethod, vector3,
                                               {single, single, single});
    DefineManagedMethod<&T::InverseTransformPoint>(transform, "InverseTransformPoint", kPublicMethod, vector3,
                                                   {vector3});
}

// Registers child access, name search and the change tracking, and makes the transform enumerable
// through GetEnumerator.
void DefineChildren(ManagedClass& transform, const MemberTypes& types) {
    using T = TransformMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&T::GetChildCount>(transform, "get_childCount", kProperty, GetCoreType(kCoreInt32),
                                           {});
    DefineManagedMethod<&T::GetChild>(transform, "GetChild", kPublicMethod, types.self,
                                      {GetCoreType(kCoreInt32)});
    DefineManagedMethod<&T::SetAsFirstSibling>(transform, "SetAsFirstSibling", kPublicMethod, none, {});
    DefineManagedMethod<&T::Find>(transform, "Find", kPublicMethod, types.self, {string});
    // A second managed name for the same function, so FindChild and Find cannot differ in
    // behaviour.
    DefineManagedMethod<&T::Find>(transform, "FindChild", kPublicMethod, types.self, {string});
    DefineManagedMethod<&T::GetHasChanged>(transform, "get_hasChanged", kProperty, boolean, {});
    DefineManagedMethod<&T::SetHasChanged>(transform, "set_hasChanged", kProperty, none, {boolean});
    DefineManagedMethod<&T::GetHierarchyChangeCount>(transform, "get_hierarchyChangeCount", kProperty,
                                                     GetCoreType(kCoreInt32), {});
    // The declared result is the core enumerator interface, not the nested class. That is why this
    // can be registered before DefineEnumerator has created the class: the binding needs only the
    // function, which reads g_EnumeratorClass when it is called.
    DefineManagedMethod<&TransformEnumeration::GetEnumerator>(transform, "GetEnumerator", kPublicMethod,
                                                              GetCoreType(kCoreEnumerator), {});
}

// A nested class is named after the class that encloses it.
void DefineEnumerator(ManagedImage& image, const ManagedType* transform) {
    using E = TransformEnumeratorLayout;
    // Looked up once because it serves twice: the class declares that it implements it, and each
    // method below names the interface method it stands for.
    ManagedClass* enumeratorInterface = GetCoreClass(kCoreEnumerator);
    ManagedClass* enumerator =
        image.DefineClass<E>(kNamespace, "Transform/Enumerator", GetCoreClass(kCoreObject),
                             kManagedTypeNestedPublic | kManagedTypeSealed);
    enumerator->AddInterface(enumeratorInterface);
    // The whole state of one iteration: the transform being walked and the position within its
    // children.
    enumerator->AddField("outer", &E::outer, transform, kManagedFieldPrivate);
    enumerator->AddField("currentIndex", &E::currentIndex, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    // Virtual so that the methods can fill the interface's slots, final so that they cannot be
    // overridden further.
    const uint32_t implementation = kPublicMethod | kManagedMethodVirtual | kManagedMethodFinal;
    // The constructor is internal, so scripts cannot create an enumerator themselves and get one
    // only through Transform.GetEnumerator.
    DefineManagedMethod<&E::Construct>(
        *enumerator, ".ctor", kInternalMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName,
        GetCoreType(kCoreVoid), {transform});
    // SetOverridden ties the method to the interface method of the same name. A foreach loop over
    // a transform holds the interface type, so its calls arrive through that link; a method added
    // without it would not serve such a loop.
    DefineManagedMethod<&E::MoveNext>(*enumerator, "MoveNext", implementation, GetCoreType(kCoreBoolean), {})
        ->SetOverridden(enumeratorInterface->FindMethod("MoveNext", 0, 0));
    DefineManagedMethod<&E::GetCurrent>(
        *enumerator, "get_Current", implementation | kManagedMethodSpecialName, GetCoreType(kCoreObject), {})
        ->SetOverridden(enumeratorInterface->FindMethod("get_Current", 0, 0));
    DefineManagedMethod<&E::Reset>(*enumerator, "Reset", implementation, GetCoreType(kCoreVoid), {})
        ->SetOverridden(enumeratorInterface->FindMethod("Reset", 0, 0));
    g_EnumeratorClass = enumerator;
}

} // namespace TransformDefinition
} // namespace

// Allocates the object and runs its constructor directly on this transform, since NewObject
// receives only the class. Each call returns a fresh enumerator, so nested loops over the same
// transform keep separate positions. DefineTransformClass must have run first, as it fills in the
// class used here.
ManagedObject* TransformEnumeration::GetEnumerator() {
    auto* enumerator = static_cast<TransformEnumeratorLayout*>(
        ManagedHeap::NewObject(TransformDefinition::g_EnumeratorClass));
    enumerator->Construct(this);
    return enumerator;
}

void DefineTransformClass(ManagedImage& image) {
    using namespace TransformDefinition;
    // Transform is looked up, not defined: the object hierarchy has already created it, and this
    // function only adds members to it.
    ManagedClass* transform = image.FindClass(kNamespace, "Transform");
    // The initialisers follow the field order of MemberTypes. All five have the same C++ type, so
    // swapping two would still compile and give the members wrong signatures. DefineSpace runs as
    // part of this list, which puts the enumeration in place before DefineMovement needs its type.
    const MemberTypes types{transform->GetType(), image.FindClass(kNamespace, "Vector3")->GetType(),
                            image.FindClass(kNamespace, "Quaternion")->GetType(),
                            image.FindClass(kNamespace, "Matrix4x4")->GetType(),
                            DefineSpace(image)->GetType()};
    DefinePose(*transform, types);
    DefineParenting(*transform, types);
    DefineMovement(*transform, types);
    DefineConversions(*transform, types);
    DefineChildren(*transform, types);
    // Comes last and needs only Transform's type, for the outer field and the constructor's
    // parameter.
    DefineEnumerator(image, types.self);
}

} // namespace Orvex
