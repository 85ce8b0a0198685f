// OrvexEngine/PhysicMaterialClass.cpp
#include "OrvexEngine/PhysicMaterialClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/PhysicMaterialCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>
#include <iterator>

namespace Orvex {
namespace {
namespace PhysicMaterialDefinition {

using namespace EngineAssemblyDefinition;

using C = PhysicMaterialCalls;

// The enumeration's named values, as the program's data the collector scans anyway.
int32_t g_CombineValues[] = {0, 2, 1, 3};
constexpr const char* kCombineNames[] = {"Average", "Minimum", "Multiply", "Maximum"};

struct PhysicMaterialMembers : EngineObjectLayout {
    float GetDynamicFriction() {
        static ManagedInternalCallBinding binding("OrvexEngine.PhysicMaterial::get_dynamicFriction()");
        return binding.Get<C::get_dynamicFriction>()(this);
    }
    void SetDynamicFriction(float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_dynamicFriction(System.Single)");
        binding.Get<C::set_dynamicFriction>()(this, value);
    }
    void SetStaticFriction(float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_staticFriction(System.Single)");
        binding.Get<C::set_staticFriction>()(this, value);
    }
    void SetBounciness(float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_bounciness(System.Single)");
        binding.Get<C::set_bounciness>()(this, value);
    }
    float GetDynamicFriction2() {
        static ManagedInternalCallBinding binding("OrvexEngine.PhysicMaterial::get_dynamicFriction2()");
        return binding.Get<C::get_dynamicFriction2>()(this);
    }
    void SetDynamicFriction2(float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_dynamicFriction2(System.Single)");
        binding.Get<C::set_dynamicFriction2>()(this, value);
    }
    void SetStaticFriction2(float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_staticFriction2(System.Single)");
        binding.Get<C::set_staticFriction2>()(this, value);
    }
    void SetFrictionCombine(int32_t mode) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_frictionCombine(OrvexEngine.PhysicMaterialCombine)");
        binding.Get<C::set_frictionCombine>()(this, mode);
    }
    void SetBounceCombine(int32_t mode) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_bounceCombine(OrvexEngine.PhysicMaterialCombine)");
        binding.Get<C::set_bounceCombine>()(this, mode);
    }
};

ManagedClass* DefineCombine(ManagedImage& image) {
    ManagedClass* combine =
        image.DefineEnum(kNamespace, "PhysicMaterialCombine", GetCoreClass(kCoreInt32), kPublicClass);
    for (size_t index = 0; index < std::size(kCombineNames); ++index)
        combine->AddStaticField(kCombineNames[index], &g_CombineValues[index], combine->GetType(),
                                kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    return combine;
}

} // namespace PhysicMaterialDefinition
} // namespace

void DefinePhysicMaterialClass(ManagedImage& image) {
    using namespace PhysicMaterialDefinition;
    using M = PhysicMaterialMembers;
    const ManagedType* combine = DefineCombine(image)->GetType();
    ManagedClass* material =
        DefineClass<EngineObjectLayout>(image, "PhysicMaterial", image.FindClass(kNamespace, "Object"));
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&M::GetDynamicFriction>(*material, "get_dynamicFriction", kProperty, single, {});
    DefineManagedMethod<&M::SetDynamicFriction>(*material, "set_dynamicFriction", kProperty, none, {single});
    DefineManagedMethod<&M::SetStaticFriction>(*material, "set_staticFriction", kProperty, none, {single});
    DefineManagedMethod<&M::SetBounciness>(*material, "set_bounciness", kProperty, none, {single});
    DefineManagedMethod<&M::GetDynamicFriction2>(*material, "get_dynamicFriction2", kProperty, single, {});
    DefineManagedMethod<&M::SetDynamicFriction2>(*material, "set_dynamicFriction2", kProperty, none,
                                                 {single});
    DefineManagedMethod<&M::SetStaticFriction2>(*material, "set_staticFriction2", kProperty, none, {single});
    DefineManagedMethod<&M::SetFrictionCombine>(*material, "set_frictionCombine", kProperty, none, {combine});
    DefineManagedMethod<&M::SetBounceCombine>(*material, "set_bounceCombine", kProperty, none, {combine});
}

} // namespace Orvex
