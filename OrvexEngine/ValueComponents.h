// OrvexEngine/ValueComponents.h
#pragma once
// What the single-precision value types (vectors, quaternions, colours, rectangles) share on the
// script side: their components as an array, the tolerant and the exact equality, the hash built
// from bit patterns, the indexer's check and the text forms.
#include "OrvexEngine/EngineClassDefinition.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace Orvex {

struct ManagedString;

namespace ValueComponents {

// The square of 1e-5 in single precision: one unit in the last place below the single 1e-10.
inline const float kSquaredEpsilon = std::bit_cast<float>(0x2EDBE6FEu);

template <typename Layout>
constexpr size_t kCount = sizeof(Layout) / sizeof(float);

template <typename Layout>
std::array<float, kCount<Layout>> Of(const Layout& value) {
    std::array<float, kCount<Layout>> components;
    std::memcpy(components.data(), &value, sizeof(Layout));
    return components;
}

template <typename Layout>
Layout From(const std::array<float, kCount<Layout>>& components) {
    Layout value;
    std::memcpy(&value, components.data(), sizeof(Layout));
    return value;
}

// Summed from the first component on.
template <typename Layout>
float SqrMagnitude(const Layout& value) {
    float sum = 0.0f;
    for (float c : Of(value))
        sum += c * c;
    return sum;
}

template <typename Layout>
Layout Difference(const Layout& a, const Layout& b) {
    auto components = Of(a);
    const auto other = Of(b);
    for (size_t i = 0; i < components.size(); ++i)
        components[i] -= other[i];
    return From<Layout>(components);
}

// The tolerant test of ==: one squared length against a constant.
template <typename Layout>
bool Near(const Layout& a, const Layout& b) {
    return SqrMagnitude(Difference(a, b)) < kSquaredEpsilon;
}

// NaN equals NaN and +0 equals -0.
inline bool SameSingle(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <typename Layout>
bool Same(const Layout& a, const Layout& b) {
    const auto left = Of(a);
    const auto right = Of(b);
    for (size_t i = 0; i < left.size(); ++i)
        if (!SameSingle(left[i], right[i]))
            return false;
    return true;
}

// Equals(object): false unless the other is a boxed value of the same type.
template <typename Layout>
bool EqualsBoxed(const Layout& self, ManagedObject* other) {
    if (other == nullptr || other->m_Class != ManagedValueClass<Layout>::s_Class)
        return false;
    Layout value;
    std::memcpy(&value, ManagedObjectGetData(other), sizeof(Layout));
    return Same(self, value);
}

inline int32_t Bits(float value) {
    return std::bit_cast<int32_t>(value);
}

// Up to four words combined as w0 ^ (w1 << 2) ^ (w2 >> 2) ^ (w3 >> 1): left shifts drop the bits
// that leave the word, right shifts copy the sign.
inline int32_t CombineHash(std::initializer_list<int32_t> words) {
    constexpr int kShifts[] = {0, -2, 2, 1};
    uint32_t hash = 0;
    int index = 0;
    for (int32_t word : words) {
        const int shift = kShifts[index++];
        hash ^= shift < 0 ? static_cast<uint32_t>(word) << -shift : static_cast<uint32_t>(word >> shift);
    }
    return static_cast<int32_t>(hash);
}

template <typename Layout>
int32_t Hash(const Layout& value) {
    const auto c = Of(value);
    if constexpr (c.size() == 2)
        return CombineHash({Bits(c[0]), Bits(c[1])});
    else if constexpr (c.size() == 3)
        return CombineHash({Bits(c[0]), Bits(c[1]), Bits(c[2])});
    else
        return CombineHash({Bits(c[0]), Bits(c[1]), Bits(c[2]), Bits(c[3])});
}

// Raises System.IndexOutOfRangeException with the message unless 0 <= index < count.
void CheckIndex(int32_t index, size_t count, const char* message);

// The composite text filled with the numbers boxed as singles.
ManagedString* FormatSingles(const char* composite, std::initializer_list<float> values);
// The composite text ("{0}", "{1}", ...) filled with each number's own ToString(format).
ManagedString* FormatSinglesEach(const char* composite, std::initializer_list<float> values,
                                 ManagedString* format);

// Properties that read or write a field of the value as it stands, run on the value's address.
template <typename Layout>
struct FieldProperties : Layout {
    template <auto Field>
    auto Get() {
        return this->*Field;
    }
    template <auto Field>
    void Set(std::remove_reference_t<decltype(std::declval<Layout&>().*Field)> value) {
        this->*Field = value;
    }
};

template <typename Member>
struct FieldOwner;
template <typename Owner, typename Type>
struct FieldOwner<Type Owner::*> {
    using type = Owner;
};

// A private field of a value type and its get_ and set_ properties.
template <auto Field>
void DefineFieldProperty(ManagedClass& value, const char* field, const char* getter, const char* setter,
                         const ManagedType* type) {
    using Properties = FieldProperties<typename FieldOwner<decltype(Field)>::type>;
    using namespace EngineAssemblyDefinition;
    value.AddField(field, Field, type, kManagedFieldPrivate);
    DefineManagedMethod<&Properties::template Get<Field>>(value, getter, kProperty, type, {});
    DefineManagedMethod<&Properties::template Set<Field>>(value, setter, kProperty, GetCoreType(kCoreVoid),
                                                          {type});
}

} // namespace ValueComponents
} // namespace Orvex
