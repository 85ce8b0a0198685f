// OrvexEngine/BoneWeightClass.h
// OrvexEngine.BoneWeight in the engine assembly: four weights and four bone indices, read and
// written by properties as they are, with an exact Equals and a tolerant == over the weights.
#pragma once
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;

struct BoneWeightLayout {
    float m_Weight0, m_Weight1, m_Weight2, m_Weight3;
    int32_t m_BoneIndex0, m_BoneIndex1, m_BoneIndex2, m_BoneIndex3;
};

struct BoneWeightMembers : BoneWeightLayout {
    int32_t GetHashCode();
    // False unless the other is a boxed BoneWeight with the same indices and exactly the weights.
    bool Equals(ManagedObject* other);
    // The same indices, the weights within the vectors' tolerance.
    static bool Equality(BoneWeightLayout a, BoneWeightLayout b);
    static bool Inequality(BoneWeightLayout a, BoneWeightLayout b) { return !Equality(a, b); }
};

// After the vectors, before the table classes, which would otherwise declare it without fields.
void DefineBoneWeightValueType(ManagedImage& image);

} // namespace Orvex
