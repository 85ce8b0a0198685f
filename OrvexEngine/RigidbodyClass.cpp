// OrvexEngine/RigidbodyClass.cpp
#include "OrvexEngine/RigidbodyClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/RigidbodyCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>
#include <iterator>

namespace Orvex {
namespace {
namespace RigidbodyDefinition {

using namespace EngineAssemblyDefinition;

constexpr int32_t kForce = 0;

// The enumeration's named values, as the program's data the collector scans anyway.
int32_t g_ForceModeValues[] = {kForce, 5, 1, 2};
constexpr const char* kForceModeNames[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};

struct RigidbodyMembers : EngineObjectLayout {
    Vector3Layout GetVelocity() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Rigidbody::INTERNAL_get_velocity(OrvexEngine.Vector3&)");
        Vector3Layout value{};
        binding.Get<RigidbodyCalls::INTERNAL_get_velocity>()(this, &value);
        return value;
    }
    void SetVelocity(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Rigidbody::INTERNAL_set_velocity(OrvexEngine.Vector3&)");
        binding.Get<RigidbodyCalls::INTERNAL_set_velocity>()(this, &value);
    }
    void SetDrag(float value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::set_drag(System.Single)");
        binding.Get<RigidbodyCalls::set_drag>()(this, value);
    }
    void SetAngularDrag(float value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::set_angularDrag(System.Single)");
        binding.Get<RigidbodyCalls::set_angularDrag>()(this, value);
    }
    void SetMass(float value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::set_mass(System.Single)");
        binding.Get<RigidbodyCalls::set_mass>()(this, value);
    }
    void SetUseGravity(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::set_useGravity(System.Boolean)");
        binding.Get<RigidbodyCalls::set_useGravity>()(this, value);
    }
    bool GetIsKinematic() {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::get_isKinematic()");
        return binding.Get<RigidbodyCalls::get_isKinematic>()(this);
    }
    void SetIsKinematic(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::set_isKinematic(System.Boolean)");
        binding.Get<RigidbodyCalls::set_isKinematic>()(this, value);
    }
    // The body crosses as the call's first argument, so the native side checks it like any other.
    void AddForceInMode(Vector3Layout force, int32_t mode) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Rigidbody::INTERNAL_CALL_AddForce(OrvexEngine.Rigidbody,OrvexEngine.Vector3&,"
            "OrvexEngine.ForceMode)");
        binding.Get<RigidbodyCalls::INTERNAL_CALL_AddForce>()(this, &force, mode);
    }
    void AddForce(Vector3Layout force) { AddForceInMode(force, kForce); }
    void AddForceXYZ(float x, float y, float z) { AddForceInMode({x, y, z}, kForce); }
    void AddForceXYZInMode(float x, float y, float z, int32_t mode) { AddForceInMode({x, y, z}, mode); }
    void AddRelativeForce(Vector3Layout force) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::INTERNAL_CALL_AddRelativeForce("
                                                  "OrvexEngine.Rigidbody,OrvexEngine.Vector3&,"
                                                  "OrvexEngine.ForceMode)");
        binding.Get<RigidbodyCalls::INTERNAL_CALL_AddRelativeForce>()(this, &force, kForce);
    }
    void SetCenterOfMass(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Rigidbody::INTERNAL_set_centerOfMass(OrvexEngine.Vector3&)");
        binding.Get<RigidbodyCalls::INTERNAL_set_centerOfMass>()(this, &value);
    }
};

ManagedClass* DefineForceMode(ManagedImage& image) {
    ManagedClass* mode = image.DefineEnum(kNamespace, "ForceMode", GetCoreClass(kCoreInt32), kPublicClass);
    for (size_t index = 0; index < std::size(kForceModeNames); ++index)
        mode->AddStaticField(kForceModeNames[index], &g_ForceModeValues[index], mode->GetType(),
                             kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    return mode;
}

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
    const ManagedType* mode = DefineForceMode(image)->GetType();
    ManagedClass* body =
        DefineClass<EngineObjectLayout>(image, "Rigidbody", image.FindClass(kNamespace, "Component"));
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    DefineProperties(*body, vector3);
    DefineForces(*body, vector3, mode);
}

} // namespace Orvex
