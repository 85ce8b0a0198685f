// OrvexEngine/Api/BoneWeight.h
#pragma once
// OrvexEngine.BoneWeight for compiled game code: four weights and the bones they weigh, compared
// exactly by Equals and within the vectors' tolerance by ==.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/BoneWeightClass.h"

namespace OrvexEngine {

// Carries the weights and indices as inherited layout fields and adds none, so game code reads and
// writes them directly. Hashing and comparison are passed to BoneWeightMembers, which works on
// this same storage through Members().
struct BoneWeight : Orvex::BoneWeightLayout {
    using Layout = Orvex::BoneWeightLayout;
    // No kManagedName exists for this type, so ManagedNameOf builds OrvexEngine.BoneWeight from
    // this text.
    static constexpr const char* kClassName = "BoneWeight";

    int32_t GetHashCode() const { return Members().GetHashCode(); }
    // False unless the object is a boxed BoneWeight.
    bool Equals(Orvex::ManagedObject* other) const { return Members().Equals(other); }
    // Both operands convert to their layout base for the call. Equality and Inequality are
    // separate engine members, so neither operator here is written as the negation of the other.
    friend bool operator==(const BoneWeight& a, const BoneWeight& b) {
        return Orvex::BoneWeightMembers::Equality(a, b);
    }
    friend bool operator!=(const BoneWeight& a, const BoneWeight& b) {
        return Orvex::BoneWeightMembers::Inequality(a, b);
    }

private:
    // Steps to the const layout base, drops the const, then views the same storage as
    // BoneWeightMembers. Nothing is copied, so a member that wrote through this reference would
    // change this very value even from a const method; call only reading members from const ones.
    Orvex::BoneWeightMembers& Members() const {
        return static_cast<Orvex::BoneWeightMembers&>(const_cast<Layout&>(static_cast<const Layout&>(*this)));
    }
};
// A data member or virtual function added to BoneWeight would change its size and stop the build
// here, before the view taken in Members() or a value passed as the layout could go wrong.
static_assert(sizeof(BoneWeight) == sizeof(Orvex::BoneWeightLayout));

} // namespace OrvexEngine

// The weights and indices are the layout's own fields, so their accessors are declared.
ORVEX_API_MEMBERS(BoneWeight,
                  DeclaredInstance<"get_weight0", float() const, BoneWeight>(),
                  DeclaredInstance<"set_weight0", void(float) const, BoneWeight>(),
                  DeclaredInstance<"get_weight1", float() const, BoneWeight>(),
                  DeclaredInstance<"set_weight1", void(float) const, BoneWeight>(),
                  DeclaredInstance<"get_weight2", float() const, BoneWeight>(),
                  DeclaredInstance<"set_weight2", void(float) const, BoneWeight>(),
                  DeclaredInstance<"get_weight3", float() const, BoneWeight>(),
                  DeclaredInstance<"set_weight3", void(float) const, BoneWeight>(),
                  DeclaredInstance<"get_boneIndex0", int32_t() const, BoneWeight>(),
                  DeclaredInstance<"set_boneIndex0", void(int32_t) const, BoneWeight>(),
                  DeclaredInstance<"get_boneIndex1", int32_t() const, BoneWeight>(),
                  DeclaredInstance<"set_boneIndex1", void(int32_t) const, BoneWeight>(),
                  DeclaredInstance<"get_boneIndex2", int32_t() const, BoneWeight>(),
                  DeclaredInstance<"set_boneIndex2", void(int32_t) const, BoneWeight>(),
                  DeclaredInstance<"get_boneIndex3", int32_t() const, BoneWeight>(),
                  DeclaredInstance<"set_boneIndex3", void(int32_t) const, BoneWeight>(),
                  Method<"GetHashCode">(&BoneWeight::GetHashCode),
                  Method<"Equals">(&BoneWeight::Equals),
                  Declared<"op_Equality", bool(BoneWeight, BoneWeight)>(),
                  Declared<"op_Inequality", bool(BoneWeight, BoneWeight)>())
