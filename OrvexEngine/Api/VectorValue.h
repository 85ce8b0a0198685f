// OrvexEngine/Api/VectorValue.h
#pragma once
// What OrvexEngine.Vector2, Vector3 and Vector4 share for compiled game code: laid out as the
// engine's value so a vector crosses calls as it is, with the members every vector has run by the
// bodies the assembly registers. Vector2 and Vector3 add the arithmetic Vector4 lacks.
#include "OrvexEngine/Interop/VectorMembers.h"

#include <cstdint>

namespace OrvexEngine {

template <typename Self, typename Layout, typename Bodies>
class VectorValue : public Layout {
public:
    using M = Bodies;
    static constexpr float kEpsilon = 1e-5f;
    static constexpr bool kPlaneArithmetic = Orvex::ValueComponents::kCount<Layout> < 4;

    VectorValue() = default;
    constexpr VectorValue(const Layout& layout) : Layout(layout) {}

    // The indexer, 0 for x; out of range raises System.IndexOutOfRangeException.
    float Item(int32_t index) const { return Members(*this).GetItem(index); }
    void Item(int32_t index, float value) { Members(*this).SetItem(index, value); }
    float sqrMagnitude() const { return Members(*this).GetSqrMagnitude(); }
    float magnitude() const requires(kPlaneArithmetic) { return Members(*this).GetMagnitude(); }

    static float Dot(Self a, Self b) { return M::Dot(a, b); }
    static float SqrMagnitude(Self a) { return M::StaticSqrMagnitude(a); }
    // t clamped to [0, 1].
    static Self Lerp(Self from, Self to, float t) requires(kPlaneArithmetic) { return M::Lerp(from, to, t); }
    static Self Scale(Self a, Self b) requires(kPlaneArithmetic) { return M::Scale(a, b); }

    // Exact, NaN equal to NaN; == is tolerant.
    bool Equals(Orvex::ManagedObject* other) const { return Members(*this).Equals(other); }
    int32_t GetHashCode() const { return Members(*this).GetHashCode(); }
    Orvex::ManagedString* ToString() const { return Members(*this).ToString(); }

    friend Self operator-(Self a, Self b) { return M::Subtract(a, b); }
    friend Self operator*(Self a, float d) { return M::Times(a, d); }
    friend Self operator/(Self a, float d) { return M::Divide(a, d); }
    // Within 1e-5 of each other.
    friend bool operator==(Self a, Self b) { return M::Equality(a, b); }
    friend bool operator!=(Self a, Self b) { return M::Inequality(a, b); }
    friend Self operator+(Self a, Self b) requires(kPlaneArithmetic) { return M::Add(a, b); }
    friend Self operator-(Self a) requires(kPlaneArithmetic) { return M::Negate(a); }
    friend Self operator*(float d, Self a) requires(kPlaneArithmetic) { return M::TimesLeft(d, a); }

protected:
    static M& Members(const VectorValue& value) {
        return static_cast<M&>(const_cast<Layout&>(static_cast<const Layout&>(value)));
    }
};

} // namespace OrvexEngine
