// OrvexEngine/BoneWeightClass.cpp
#include "OrvexEngine/BoneWeightClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"

#include <cstring>

namespace Orvex {
// Named inside the unnamed namespace, so that unity batches of this library keep its helpers apart.
namespace {
namespace BoneWeightDefinition {

using namespace ValueComponents;

Vector4Layout WeightsOf(const BoneWeightLayout& value) {
    return {value.m_Weight0, value.m_Weight1, value.m_Weight2, value.m_Weight3};
}

bool SameIndices(const BoneWeightLayout& a, const BoneWeightLayout& b) {
    return a.m_BoneIndex0 == b.m_BoneIndex0 && a.m_BoneIndex1 == b.m_BoneIndex1 &&
           a.m_BoneIndex2 == b.m_BoneIndex2 && a.m_BoneIndex3 == b.m_BoneIndex3;
}

// Shifts of 32-bit signed words: left shifts drop the bits that leave, right shifts copy the sign.
int32_t Left(int32_t word, int shift) {
    return static_cast<int32_t>(static_cast<uint32_t>(word) << shift);
}

} // namespace BoneWeightDefinition
} // namespace

using namespace BoneWeightDefinition;

int32_t BoneWeightMembers::GetHashCode() {
    return m_BoneIndex0 ^ Left(m_BoneIndex1, 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^
           Left(Bits(m_Weight0), 5) ^ Left(Bits(m_Weight1), 4) ^ (Bits(m_Weight2) >> 4) ^ (Bits(m_Weight3) >> 3);
}

bool BoneWeightMembers::Equals(ManagedObject* other) {
    if (other == nullptr || other->m_Class != ManagedValueClass<BoneWeightLayout>::s_Class)
        return false;
    BoneWeightLayout value;
    std::memcpy(&value, ManagedObjectGetData(other), sizeof(value));
    return SameIndices(*this, value) && Same(WeightsOf(*this), WeightsOf(value));
}

bool BoneWeightMembers::Equality(BoneWeightLayout a, BoneWeightLayout b) {
    return SameIndices(a, b) && Near(WeightsOf(a), WeightsOf(b));
}

void DefineBoneWeightValueType(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using L = BoneWeightLayout;
    ManagedClass& weight = *image.DefineValueType<L>(kNamespace, "BoneWeight", kSerializableClass);
    ManagedValueClass<L>::s_Class = &weight;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* self = weight.GetType();
    DefineFieldProperty<&L::m_Weight0>(weight, "m_Weight0", "get_weight0", "set_weight0", single);
    DefineFieldProperty<&L::m_Weight1>(weight, "m_Weight1", "get_weight1", "set_weight1", single);
    DefineFieldProperty<&L::m_Weight2>(weight, "m_Weight2", "get_weight2", "set_weight2", single);
    DefineFieldProperty<&L::m_Weight3>(weight, "m_Weight3", "get_weight3", "set_weight3", single);
    DefineFieldProperty<&L::m_BoneIndex0>(weight, "m_BoneIndex0", "get_boneIndex0", "set_boneIndex0", integer);
    DefineFieldProperty<&L::m_BoneIndex1>(weight, "m_BoneIndex1", "get_boneIndex1", "set_boneIndex1", integer);
    DefineFieldProperty<&L::m_BoneIndex2>(weight, "m_BoneIndex2", "get_boneIndex2", "set_boneIndex2", integer);
    DefineFieldProperty<&L::m_BoneIndex3>(weight, "m_BoneIndex3", "get_boneIndex3", "set_boneIndex3", integer);
    using M = BoneWeightMembers;
    DefineManagedMethod<&M::GetHashCode>(weight, "GetHashCode", kOverride, integer, {});
    DefineManagedMethod<&M::Equals>(weight, "Equals", kOverride, boolean, {GetCoreType(kCoreObject)});
    DefineManagedMethod<&M::Equality>(weight, "op_Equality", kOperator, boolean, {self, self});
    DefineManagedMethod<&M::Inequality>(weight, "op_Inequality", kOperator, boolean, {self, self});
}

} // namespace Orvex
