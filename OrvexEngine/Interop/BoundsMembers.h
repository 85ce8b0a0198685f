// OrvexEngine/Interop/BoundsMembers.h
#pragma once
// The bodies of OrvexEngine.Bounds's methods: what the engine assembly registers for each, and what
// compiled game code calls directly.
#include "OrvexEngine/Interop/BoundsCalls.h"
#include "OrvexEngine/Interop/RayMembers.h"
#include "OrvexEngine/ValueComponents.h"
#include "OrvexEngine/VectorClasses.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

// Implements an axis-aligned box kept as a center and half-size extents; size, min and max are
// worked out from those two on each read and folded back into them on each write. Corner edits and
// Encapsulate all pass through SetMinMax, while point, distance and ray queries go to the engine
// through internal calls. The struct adds no fields to BoundsLayout, so its methods work directly
// on the plain value.
struct BoundsMembers : BoundsLayout {
    // The parameters are copies, so the addresses handed to the engine point at locals and not at
    // the caller's box.
    static bool Internal_Contains(BoundsLayout m, Vector3Layout point) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Bounds::INTERNAL_CALL_Internal_Contains(OrvexEngine.Bounds&,OrvexEngine.Vector3&)");
        return binding.Get<BoundsCalls::INTERNAL_CALL_Internal_Contains>()(&m, &point);
    }
    static float Internal_SqrDistance(BoundsLayout m, Vector3Layout point) {
        static ManagedInternalCallBinding binding("OrvexEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance("
                                                  "OrvexEngine.Bounds&,OrvexEngine.Vector3&)");
        return binding.Get<BoundsCalls::INTERNAL_CALL_Internal_SqrDistance>()(&m, &point);
    }
    static bool Internal_IntersectRay(RayLayout& ray, BoundsLayout& bounds, float& distance) {
        static ManagedInternalCallBinding binding("OrvexEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay("
                                                  "OrvexEngine.Ray&,OrvexEngine.Bounds&,System.Single&)");
        return binding.Get<BoundsCalls::INTERNAL_CALL_Internal_IntersectRay>()(&ray, &bounds, &distance);
    }

    // Uses Near, whereas Equals uses Same, so the operator and Equals need not agree on two boxes.
    static bool Equality(BoundsLayout lhs, BoundsLayout rhs) {
        return ValueComponents::Near(lhs.center, rhs.center) &&
               ValueComponents::Near(lhs.extents, rhs.extents);
    }
    static bool Inequality(BoundsLayout lhs, BoundsLayout rhs) { return !Equality(lhs, rhs); }

    // Takes the full size and stores half: a size of 4 on an axis gives an extent of 2.
    void Construct(Vector3Layout newCenter, Vector3Layout size) {
        center = newCenter;
        extents = Vector3Math::Multiply(size, 0.5f);
    }
    Vector3Layout GetCenter() { return center; }
    void SetCenter(Vector3Layout value) { center = value; }
    Vector3Layout GetExtents() { return extents; }
    void SetExtents(Vector3Layout value) { extents = value; }
    Vector3Layout GetSize() { return Vector3Math::Add(extents, extents); }
    void SetSize(Vector3Layout value) { extents = Vector3Math::Multiply(value, 0.5f); }
    Vector3Layout GetMin() { return Vector3Math::Subtract(center, extents); }
    // GetMax is read before SetMinMax writes anything, so the opposite corner stays put. With
    // center 0 and extent 1 on an axis, setting min to -3 keeps max at 1 and gives extent 2,
    // center -1.
    void SetMin(Vector3Layout value) { SetMinMax(value, GetMax()); }
    Vector3Layout GetMax() { return Vector3Math::Add(center, extents); }
    void SetMax(Vector3Layout value) { SetMinMax(GetMin(), value); }
    void SetMinMax(Vector3Layout min, Vector3Layout max) {
        // Extents come first because the center is computed from them. The corners are not sorted:
        // a min above max leaves a negative extent.
        extents = Vector3Math::Multiply(Vector3Math::Subtract(max, min), 0.5f);
        center = Vector3Math::Add(min, extents);
    }
    // The existing box always counts, even one of zero size: a zeroed box given a point at 5 on an
    // axis spans 0 to 5, not just the point.
    void Encapsulate(Vector3Layout point) {
        SetMinMax(Vector3Math::Min(GetMin(), point), Vector3Math::Max(GetMax(), point));
    }
    // Two opposite corners are enough, since min and max are taken per component.
    void EncapsulateBounds(BoundsLayout bounds) {
        Encapsulate(Vector3Math::Subtract(bounds.center, bounds.extents));
        Encapsulate(Vector3Math::Add(bounds.center, bounds.extents));
    }
    // The amount is added to the full size, half on each side: Expand(2) takes an extent of 1 to 2
    // and the size from 2 to 4. A negative amount shrinks the box, with no stop at zero.
    void Expand(float amount) {
        const float half = amount * 0.5f;
        extents = {extents.x + half, extents.y + half, extents.z + half};
    }
    void ExpandBy(Vector3Layout amount) {
        extents = Vector3Math::Add(extents, Vector3Math::Multiply(amount, 0.5f));
    }
    // Touching boxes intersect.
    bool Intersects(BoundsLayout bounds) {
        const Vector3Layout min = GetMin(), max = GetMax();
        const Vector3Layout otherMin = Vector3Math::Subtract(bounds.center, bounds.extents);
        const Vector3Layout otherMax = Vector3Math::Add(bounds.center, bounds.extents);
        // The ranges must overlap on all three axes; one gap is enough to fail. On one axis, 0 to
        // 1 against 1 to 2 passes because the comparisons include equality.
        return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
               min.z <= otherMax.z && max.z >= otherMin.z;
    }
    bool Contains(Vector3Layout point) { return Internal_Contains(*this, point); }
    float SqrDistance(Vector3Layout point) { return Internal_SqrDistance(*this, point); }
    bool IntersectRay(RayLayout ray) {
        // Only receives the distance the call writes; it is discarded here.
        float distance;
        return IntersectRayDistance(ray, distance);
    }
    bool IntersectRayDistance(RayLayout ray, float& distance) {
        BoundsLayout bounds = *this;
        return Internal_IntersectRay(ray, bounds, distance);
    }
    bool Equals(ManagedObject* other) {
        // The class must match exactly before the boxed data can be read as a BoundsLayout; null
        // and other types compare unequal.
        if (other == nullptr || other->m_Class != ManagedValueClass<BoundsLayout>::s_Class)
            return false;
        const auto& that = *static_cast<const BoundsLayout*>(ManagedObjectGetData(other));
        return ValueComponents::Same(center, that.center) && ValueComponents::Same(extents, that.extents);
    }
    // Hashes the same two fields that Equals compares, so a change to one method needs the other
    // changed too.
    int32_t GetHashCode() {
        return ValueComponents::CombineHash({ValueComponents::Hash(center), ValueComponents::Hash(extents)});
    }
    ManagedString* ToString() {
        return GeometryText::FormatTexts("Center: {0}, Extents: {1}", Vector3Math::ToString(center),
                           Vector3Math::ToString(extents));
    }
    // The format applies to the vectors' numbers; the surrounding text stays the same as in
    // ToString.
    ManagedString* ToStringWithFormat(ManagedString* format) {
        return GeometryText::FormatTexts("Center: {0}, Extents: {1}", Vector3Math::ToString(center, format),
                           Vector3Math::ToString(extents, format));
    }
};

} // namespace Orvex
