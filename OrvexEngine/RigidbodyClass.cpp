// OrvexEngine/RigidbodyClass.cpp
#include "OrvexEngine/RigidbodyClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/RigidbodyMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>
#include <iterator>

namespace Orvex {
namespace {
namespace RigidbodyDefinition {

using namespace EngineAssemblyDefinition;

// The enumeration's named values, as the program's data the collector scans anyway.
int32_t g_ForceModeValues[] = {RigidbodyMembers::kForce, RigidbodyMembers::kAcceleration,
                               RigidbodyMembers::kImpulse, RigidbodyMembers::kVelocityChange};
// Paired by index with g_ForceModeValues, so both lists need the same order and length: index 2
// joins "Impulse" to kImpulse.
constexpr const char* kForceModeNames[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};

ManagedClass* DefineForceMode(ManagedImage& image) {
    ManagedClass* mode = image.DefineEnum(kNamespace, "ForceMode", GetCoreClass(kCoreInt32), kPublicClass);
    // The type of each field is the enumeration itself, not Int32. The field is handed the address
    // of its value, and the array's static storage keeps that address valid for the whole run.
    for (size_t index = 0; index < std::size(kForceModeNames); ++index)
        mode->AddStaticField(kForceModeNames[index], &g_ForceModeValues[index], mode->GetType(),
                             kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    return mode;
}

// A managed property is made of accessor methods, so each call registers one get_ or set_
// function. Velocity and isKinematic get both; drag, angular drag, mass, gravity and centre of
// mass get a setter only, so the members registered here let scripts write them but not read them.
void DefineProperties(ManagedClass& body, const ManagedType* vector3) {
    using R = RigidbodyMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    DefineManagedMethod<&R::GetVelocity>(body, "get_velocity", kProperty, vector3, {});
    DefineManagedMethod<&R::SetVelocity>(body, "set_velocity", kProperty, none, {vector3});
    DefineManagedMethod<&R::SetDrag>(body, "set_drag", kProperty, none, {single});
    DefineManagedMethod<&R::SetAngularDrag>(body, "set_angularDrag", kProperty, none, {single});
    DefineManagedMethod<&R::SetMass>(body, "set_mass", kProperty, none, {single});
    DefineManagedMethod<&R::SetUseGravity>(body, "set_useGravity", kProperty, none, {boolean});
    DefineManagedMethod<&R::GetIsKinematic>(body, "get_isKinematic", kProperty, boolean, {});
    DefineManagedMethod<&R::SetIsKinematic>(body, "set_isKinematic", kProperty, none, {boolean});
    DefineManagedMethod<&R::SetCenterOfMass>(body, "set_centerOfMass", kProperty, none, {vector3});
}

// Four overloads go under the one managed name AddForce, so only the parameter list separates
// them: a vector or three singles, each with or without a ForceMode. The native functions have
// distinct names, which lets each be given as a template argument without a cast.
void DefineForces(ManagedClass& body, const ManagedType* vector3, const ManagedType* mode) {
    using R = RigidbodyMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&R::AddForceInMode>(body, "AddForce", kPublicMethod, none, {vector3, mode});
    DefineManagedMethod<&R::AddForce>(body, "AddForce", kPublicMethod, none, {vector3});
    DefineManagedMethod<&R::AddForceXYZ>(body, "AddForce", kPublicMethod, none, {single, single, single});
    DefineManagedMethod<&R::AddForceXYZInMode>(body, "AddForce", kPublicMethod, none,
                                               {single, single, single, mode});
    DefineManagedMethod<&R::AddRelativeForce>(body, "AddRelativeForce", kPublicMethod, none, {vector3});
}

} // namespace RigidbodyDefinition
} // namespace

void DefineRigidbodyClass(ManagedImage& image) {
    using namespace RigidbodyDefinition;
    // ForceMode is defined before the body because its type appears in the AddForce signatures.
    const ManagedType* mode = DefineForceMode(image)->GetType();
    // Component, the parent, and Vector3 below are looked up by name, so both have to be in the
    // image before this runs.
    ManagedClass* body =
        DefineClass<EngineObjectLayout>(image, "Rigidbody", image.FindClass(kNamespace, "Component"));
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    DefineProperties(*body, vector3);
    DefineForces(*body, vector3, mode);
}

} // namespace Orvex
