// OrvexEngine/PhysicMaterialClass.cpp
#include "OrvexEngine/PhysicMaterialClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/PhysicMaterialMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>
#include <iterator>

namespace Orvex {
namespace {
namespace PhysicMaterialDefinition {

using namespace EngineAssemblyDefinition;

// The enumeration's named values, as the program's data the collector scans anyway.
int32_t g_CombineValues[] = {PhysicMaterialMembers::kAverage, PhysicMaterialMembers::kMinimum,
                             PhysicMaterialMembers::kMultiply, PhysicMaterialMembers::kMaximum};
constexpr const char* kCombineNames[] = {"Average", "Minimum", "Multiply", "Maximum"};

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
