// OrvexEngine/Interop/VectorMembers.h
#pragma once
// The bodies of OrvexEngine.Vector2's, Vector3's and Vector4's methods: what the engine assembly
// registers for each, and what compiled game code calls directly. The instance members run on the
// value's address.
#include "OrvexEngine/Interop/VectorCalls.h"
#include "OrvexEngine/MathfClass.h"
#include "OrvexEngine/ValueComponents.h"
#include "OrvexEngine/VectorClasses.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace Orvex {

// Componentwise arithmetic for two, three and four component vectors is written once here, over a
// plain array of components. An operation copies its operand into that array with
// ValueComponents::Of, changes or folds the copy, and rebuilds a vector with From when the result
// is one. The template adds no fields to the layout it derives from, so instance members read and
// write the value in place, while static members take copies and return new values. The three
// derived structs add constructors, conversions and text, and the three-component geometry goes
// through Vector3Math, apart from Slerp, which calls native code.
template <typename Layout>
struct VectorMembers : Layout {
    // The copy of a doubles as the result, so neither operand changes. The operation is a plain
    // function pointer, which means only lambdas without captures can be passed. Adding (1, 2) and
    // (3, 4) overwrites 1 with 4, then 2 with 6.
    static Layout Map(const Layout& a, const Layout& b, float (*operation)(float, float)) {
        auto left = ValueComponents::Of(a);
        const auto right = ValueComponents::Of(b);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = operation(left[i], right[i]);
        return ValueComponents::From<Layout>(left);
    }
    static Layout Add(Layout a, Layout b) {
        return Map(a, b, [](float x, float y) { return x + y; });
    }
    static Layout Subtract(Layout a, Layout b) { return ValueComponents::Difference(a, b); }
    static Layout Negate(Layout a) {
        auto c = ValueComponents::Of(a);
        for (float& component : c)
            component = -component;
        return ValueComponents::From<Layout>(c);
    }
    static Layout Times(Layout a, float d) {
        auto c = ValueComponents::Of(a);
        for (float& component : c)
            component *= d;
        return ValueComponents::From<Layout>(c);
    }
    static Layout TimesLeft(float d, Layout a) { return Times(a, d); }
    // True division, not a reciprocal.
    static Layout Divide(Layout a, float d) {
        // A zero divisor raises nothing: under IEEE rules a nonzero component becomes an infinity
        // and a zero one becomes NaN.
        auto c = ValueComponents::Of(a);
        for (float& component : c)
            component /= d;
        return ValueComponents::From<Layout>(c);
    }
    static Layout Scale(Layout a, Layout b) {
        return Map(a, b, [](float x, float y) { return x * y; });
    }
    // The products are summed in component order, which fixes the rounding. (1, 2, 3) with (4, 5,
    // 6) gives 4 + 10 + 18 = 32.
    static float Dot(Layout a, Layout b) {
        float sum = 0.0f;
        const auto left = ValueComponents::Of(a);
        const auto right = ValueComponents::Of(b);
        for (size_t i = 0; i < left.size(); ++i)
            sum += left[i] * right[i];
        return sum;
    }
    static float StaticSqrMagnitude(Layout a) { return ValueComponents::SqrMagnitude(a); }
    static Layout Lerp(Layout from, Layout to, float t) {
        // Clamping first keeps the result between the two ends, so 1.5 acts as 1. From 2 to 10 at
        // 0.25 a component becomes 2 + 8 * 0.25 = 4.
        t = Mathf::Clamp01(t);
        auto c = ValueComponents::Of(from);
        const auto end = ValueComponents::Of(to);
        for (size_t i = 0; i < c.size(); ++i)
            c[i] = c[i] + (end[i] - c[i]) * t;
        return ValueComponents::From<Layout>(c);
    }
    // Tolerant: within 1e-5 of each other.
    static bool Equality(Layout a, Layout b) { return ValueComponents::Near(a, b); }
    // Negating the same test keeps this the exact opposite of Equality for every input, NaN
    // components included.
    static bool Inequality(Layout a, Layout b) { return !ValueComponents::Near(a, b); }

    // Chosen at compile time from the component count; a count other than 2 or 3 takes the last
    // text.
    static constexpr const char* IndexMessage() {
        constexpr size_t count = ValueComponents::kCount<Layout>;
        return count == 2   ? "Invalid Vector2 index!"
               : count == 3 ? "Invalid Vector3 index!"
                            : "Invalid Vector4 index!";
    }
    // Raises System.IndexOutOfRangeException outside 0 to the last component.
    float GetItem(int32_t index) {
        // The check has to come before the cast to size_t, which would turn -1 into a huge index.
        ValueComponents::CheckIndex(index, ValueComponents::kCount<Layout>, IndexMessage());
        // The layout is named explicitly because *this has the derived type, which deduction would
        // otherwise pick.
        return ValueComponents::Of<Layout>(*this)[static_cast<size_t>(index)];
    }
    void SetItem(int32_t index, float value) {
        ValueComponents::CheckIndex(index, ValueComponents::kCount<Layout>, IndexMessage());
        auto c = ValueComponents::Of<Layout>(*this);
        c[static_cast<size_t>(index)] = value;
        // The array is only a copy, so the change reaches the vector through this assignment; the
        // cast selects the layout's own assignment.
        static_cast<Layout&>(*this) = ValueComponents::From<Layout>(c);
    }
    bool Equals(ManagedObject* other) { return ValueComponents::EqualsBoxed<Layout>(*this, other); }
    int32_t GetHashCode() { return ValueComponents::Hash<Layout>(*this); }
    float GetSqrMagnitude() { return ValueComponents::SqrMagnitude<Layout>(*this); }
    float GetMagnitude() { return std::sqrt(ValueComponents::SqrMagnitude<Layout>(*this)); }
};

struct Vector2Members : VectorMembers<Vector2Layout> {
    // Drops z, and ToVector3 puts 0 in its place, so (1, 2, 3) comes back from a round trip as (1,
    // 2, 0).
    static Vector2Layout FromVector3(Vector3Layout v) { return {v.x, v.y}; }
    static Vector3Layout ToVector3(Vector2Layout v) { return {v.x, v.y, 0.0f}; }
    void Construct(float newX, float newY) { x = newX, y = newY; }
    // One decimal is printed, so different vectors can share a text: (1.04, 2) and (1, 2) both
    // give "(1.0, 2.0)".
    ManagedString* ToString() { return ValueComponents::FormatSingles("({0:F1}, {1:F1})", {x, y}); }
};

struct Vector3Members : VectorMembers<Vector3Layout> {
    // Adds the normal scaled by -2 times the dot, which mirrors the direction only when the normal
    // has length 1. For (1, -1, 0) and normal (0, 1, 0) the dot is -1, so (0, 2, 0) is added and
    // the result is (1, 1, 0).
    static Vector3Layout Reflect(Vector3Layout inDirection, Vector3Layout inNormal) {
        return Vector3Math::Add(
            inDirection, Vector3Math::Multiply(inNormal, -2.0f * Vector3Math::Dot(inNormal, inDirection)));
    }
    static Vector3Layout Normalize(Vector3Layout value) { return Vector3Math::Normalize(value); }
    static float Magnitude(Vector3Layout value) { return Vector3Math::Magnitude(value); }
    static float Distance(Vector3Layout a, Vector3Layout b) {
        return Vector3Math::Magnitude(Vector3Math::Subtract(a, b));
    }
    // In degrees, from the normalised vectors' clamped dot.
    static float Angle(Vector3Layout from, Vector3Layout to) {
        // Rounding can push the dot of two unit vectors slightly past 1 or -1, where acos would
        // return NaN.
        const float cosine = Mathf::Clamp(
            Vector3Math::Dot(Vector3Math::Normalize(from), Vector3Math::Normalize(to)), -1.0f, 1.0f);
        return std::acos(cosine) * std::bit_cast<float>(0x42652EE1u);
    }
    static Vector3Layout Min(Vector3Layout a, Vector3Layout b) { return Vector3Math::Min(a, b); }
    static Vector3Layout Max(Vector3Layout a, Vector3Layout b) { return Vector3Math::Max(a, b); }
    static Vector3Layout Cross(Vector3Layout a, Vector3Layout b) { return Vector3Math::Cross(a, b); }
    static Vector3Layout Slerp(Vector3Layout from, Vector3Layout to, float t) {
        // The binding is built on the first call and kept for later ones. The text must match the
        // native signature, with & marking the two vectors passed by address.
        static ManagedInternalCallBinding binding("OrvexEngine.Vector3::INTERNAL_CALL_Slerp(OrvexEngine."
                                                  "Vector3&,OrvexEngine.Vector3&,System.Single)");
        // These are the addresses of the by-value parameters, so the caller's vectors are out of
        // the native body's reach.
        return binding.Get<VectorCalls::INTERNAL_CALL_Slerp>()(&from, &to, t);
    }
    void Construct(float newX, float newY, float newZ) { Set(newX, newY, newZ); }
    void Construct2(float newX, float newY) { Set(newX, newY, 0.0f); }
    void Set(float newX, float newY, float newZ) { x = newX, y = newY, z = newZ; }
    // Changes this vector in place, unlike the static Scale, which returns a new one.
    void ScaleBy(Vector3Layout scale) { x *= scale.x, y *= scale.y, z *= scale.z; }
    Vector3Layout GetNormalized() { return Vector3Math::Normalize(*this); }
    ManagedString* ToString() { return Vector3Math::ToString(*this); }
    ManagedString* ToStringWithFormat(ManagedString* format) { return Vector3Math::ToString(*this, format); }
};

struct Vector4Members : VectorMembers<Vector4Layout> {
    // The missing z and w become 0, and ToVector2 discards both again.
    static Vector4Layout FromVector2(Vector2Layout v) { return {v.x, v.y, 0.0f, 0.0f}; }
    static Vector2Layout ToVector2(Vector4Layout v) { return {v.x, v.y}; }
    void Construct(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }
    ManagedString* ToString() {
        return ValueComponents::FormatSingles("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w});
    }
};

} // namespace Orvex
