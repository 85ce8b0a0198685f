// OrvexEngine/Interop/TransformMembers.h
#pragma once
// The bodies of OrvexEngine.Transform's methods: what the engine assembly registers for each, and
// what compiled game code calls directly. Struct properties cross through a local passed by
// reference, as the script call's do.
#include "OrvexEngine/Interop/TransformCalls.h"
#include "OrvexEngine/ObjectClass.h"
#include "OrvexEngine/QuaternionClass.h"
#include "OrvexEngine/VectorClasses.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

// Adds only constants, static members and methods to EngineObjectLayout, no instance fields. Code
// below relies on that when it casts a plain object pointer to this type to reach the methods, so
// a data member here would describe memory the object doesn't have.
struct TransformMembers : EngineObjectLayout {
    // OrvexEngine.Space.
    static constexpr int32_t kWorld = 0;
    // Translate compares with kWorld, while Rotate and RotateAboutAxis compare with kSelf.
    static constexpr int32_t kSelf = 1;
    // Pi / 180: 90 degrees becomes about 1.5708 radians. The public rotation methods take degrees
    // and convert once, just before the radian-based code.
    static constexpr float kDegreesToRadians = 0.017453292f;
    // 180 / pi, the inverse factor, used where radians from a quaternion are handed out as
    // degrees.
    static constexpr float kRadiansToDegrees = 57.29578f;
    static constexpr Vector3Layout kUp{0.0f, 1.0f, 0.0f};

    // A struct property's getter: a zero-filled local, filled by the call through its reference.
    template <typename Call, typename Value>
    Value Read(ManagedInternalCallBinding& binding) {
        // The braces matter: without them a call that wrote nothing would leave indeterminate
        // values to return.
        Value value{};
        // The binding comes from the caller because several properties share one Call type. Read
        // for position and for local scale is a single instantiation, so a static binding in here
        // would serve them all with whichever signature came first.
        binding.Get<Call>()(this, &value);
        return value;
    }

    Vector3Layout GetPosition() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_position(OrvexEngine.Vector3&)");
        return Read<TransformCalls::INTERNAL_get_position, Vector3Layout>(binding);
    }
    // The native call gets the address of this by-value parameter, so the caller's vector isn't
    // exposed to it. The other struct setters work the same way.
    void SetPosition(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_position(OrvexEngine.Vector3&)");
        binding.Get<TransformCalls::INTERNAL_set_position>()(this, &value);
    }
    Vector3Layout GetLocalPosition() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_localPosition(OrvexEngine.Vector3&)");
        return Read<TransformCalls::INTERNAL_get_localPosition, Vector3Layout>(binding);
    }
    void SetLocalPosition(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_localPosition(OrvexEngine.Vector3&)");
        binding.Get<TransformCalls::INTERNAL_set_localPosition>()(this, &value);
    }
    // Has no native call of its own: it derives the angles from the world rotation and scales them
    // to degrees, so a component of 1.5708 comes out as about 90.
    Vector3Layout GetEulerAngles() {
        return Vector3Math::Multiply(QuaternionMath::ToEulerRad(GetRotation()), kRadiansToDegrees);
    }
    // Unlike the world angles, these come straight from the native side and aren't computed from
    // GetLocalRotation.
    Vector3Layout GetLocalEulerAngles() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_localEulerAngles(OrvexEngine.Vector3&)");
        return Read<TransformCalls::INTERNAL_get_localEulerAngles, Vector3Layout>(binding);
    }
    void SetLocalEulerAngles(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_localEulerAngles(OrvexEngine.Vector3&)");
        binding.Get<TransformCalls::INTERNAL_set_localEulerAngles>()(this, &value);
    }
    // The world X axis of the transform, found by rotating the unit vector; an identity rotation
    // gives (1, 0, 0). Each of the three axis getters reads the rotation again, so a loop using
    // all of them makes three native calls.
    Vector3Layout GetRight() { return QuaternionMath::Rotate(GetRotation(), {1.0f, 0.0f, 0.0f}); }
    Vector3Layout GetUp() { return QuaternionMath::Rotate(GetRotation(), kUp); }
    Vector3Layout GetForward() { return QuaternionMath::Rotate(GetRotation(), {0.0f, 0.0f, 1.0f}); }
    // The world rotation, on which the axis getters, GetEulerAngles and the world branch of Rotate
    // are built.
    QuaternionLayout GetRotation() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_rotation(OrvexEngine.Quaternion&)");
        return Read<TransformCalls::INTERNAL_get_rotation, QuaternionLayout>(binding);
    }
    void SetRotation(QuaternionLayout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_rotation(OrvexEngine.Quaternion&)");
        binding.Get<TransformCalls::INTERNAL_set_rotation>()(this, &value);
    }
    QuaternionLayout GetLocalRotation() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_localRotation(OrvexEngine.Quaternion&)");
        return Read<TransformCalls::INTERNAL_get_localRotation, QuaternionLayout>(binding);
    }
    void SetLocalRotation(QuaternionLayout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_localRotation(OrvexEngine.Quaternion&)");
        binding.Get<TransformCalls::INTERNAL_set_localRotation>()(this, &value);
    }
    Vector3Layout GetLocalScale() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_localScale(OrvexEngine.Vector3&)");
        return Read<TransformCalls::INTERNAL_get_localScale, Vector3Layout>(binding);
    }
    void SetLocalScale(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_set_localScale(OrvexEngine.Vector3&)");
        binding.Get<TransformCalls::INTERNAL_set_localScale>()(this, &value);
    }
    // Read-only here: there is no matching setter, and scale is written through SetLocalScale.
    Vector3Layout GetLossyScale() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_lossyScale(OrvexEngine.Vector3&)");
        return Read<TransformCalls::INTERNAL_get_lossyScale, Vector3Layout>(binding);
    }
    // Returns a copy of the matrix, so editing the result doesn't move the transform.
    Matrix4x4Layout GetWorldToLocalMatrix() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_worldToLocalMatrix(OrvexEngine.Matrix4x4&)");
        return Read<TransformCalls::INTERNAL_get_worldToLocalMatrix, Matrix4x4Layout>(binding);
    }
    Matrix4x4Layout GetLocalToWorldMatrix() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_get_localToWorldMatrix(OrvexEngine.Matrix4x4&)");
        return Read<TransformCalls::INTERNAL_get_localToWorldMatrix, Matrix4x4Layout>(binding);
    }

    // Parenting.
    EngineObjectLayout* GetParentInternal() {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::get_parentInternal()");
        return binding.Get<TransformCalls::get_parentInternal>()(this);
    }
    // Uses a separate native call from SetParent and passes no choice about the world position.
    void SetParentInternal(EngineObjectLayout* parent) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::set_parentInternal(OrvexEngine.Transform)");
        binding.Get<TransformCalls::set_parentInternal>()(this, parent);
    }
    EngineObjectLayout* GetParent() { return GetParentInternal(); }
    void SetParentProperty(EngineObjectLayout* parent) { SetParentInternal(parent); }
    // The one-argument form, which fixes worldPositionStays as true.
    void SetParentKeepingWorld(EngineObjectLayout* parent) { SetParent(parent, true); }
    void SetParent(EngineObjectLayout* parent, bool worldPositionStays) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::SetParent(OrvexEngine.Transform,System.Boolean)");
        binding.Get<TransformCalls::SetParent>()(this, parent, worldPositionStays);
    }

    // Relative movement.
    void TranslateSelf(Vector3Layout translation) { Translate(translation, kSelf); }
    // The sum is made in world space whichever space is asked for.
    void Translate(Vector3Layout translation, int32_t relativeTo) {
        // Any number but 0 takes the local branch, where the offset is first turned into a world
        // direction. If TransformDirection maps (0, 0, 1) to (1, 0, 0), a transform at (5, 0, 0)
        // ends at (6, 0, 0).
        const Vector3Layout offset = relativeTo == kWorld ? translation : TransformDirection(translation);
        SetPosition(Vector3Math::Add(GetPosition(), offset));
    }
    void RotateSelf(Vector3Layout eulerAngles) { Rotate(eulerAngles, kSelf); }
    // In world space the rotation is read afresh for each of its three uses.
    void Rotate(Vector3Layout eulerAngles, int32_t relativeTo) {
        // The angles arrive in degrees and the quaternion is built from radians, so (0, 90, 0) is
        // passed on as about (0, 1.5708, 0).
        const QuaternionLayout turn =
            QuaternionMath::FromEulerRad(Vector3Math::Multiply(eulerAngles, kDegreesToRadians));
        if (relativeTo == kSelf) {
            // The turn is the right-hand factor, which applies it about the transform's own axes.
            // Quaternion products don't commute, so swapping the two would turn it about the
            // parent's axes.
            SetLocalRotation(QuaternionMath::Multiply(GetLocalRotation(), turn));
            return;
        }
        // Reached by any relativeTo other than 1. All the reads come before the one write, so they
        // see the rotation as it was before this turn.
        const QuaternionLayout first = GetRotation();
        const QuaternionLayout inverse = QuaternionMath::Inverse(GetRotation());
        // With R the current rotation and T the turn, this is inverse(R) * T * R: the world turn
        // expressed in the transform's own axes.
        const QuaternionLayout turnInWorld =
            QuaternionMath::Multiply(QuaternionMath::Multiply(inverse, turn), GetRotation());
        // R * inverse(R) * T * R reduces to T * R, so the turn ends up on the left and acts about
        // the world axes.
        SetRotation(QuaternionMath::Multiply(first, turnInWorld));
    }
    void RotateAngles(float xAngle, float yAngle, float zAngle, int32_t relativeTo) {
        Rotate({xAngle, yAngle, zAngle}, relativeTo);
    }
    void RotateAboutAxisSelf(Vector3Layout axis, float angle) { RotateAboutAxis(axis, angle, kSelf); }
    // A self-space axis is converted first because RotateAroundInternal expects world space; any
    // other relativeTo leaves it as given. The angle is in degrees, so 180 is passed on as about
    // 3.1416. The axis length isn't normalised here.
    void RotateAboutAxis(Vector3Layout axis, float angle, int32_t relativeTo) {
        if (relativeTo == kSelf)
            axis = TransformDirection(axis);
        RotateAroundInternal(axis, angle * kDegreesToRadians);
    }
    // The axis in world space, the angle in radians.
    void RotateAroundInternal(Vector3Layout axis, float angle) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_CALL_RotateAroundInternal("
            "OrvexEngine.Transform,OrvexEngine.Vector3&,System.Single)");
        binding.Get<TransformCalls::INTERNAL_CALL_RotateAroundInternal>()(this, &axis, angle);
    }
    void LookAtTarget(EngineObjectLayout* target) { LookAtTargetWithUp(target, kUp); }
    // Looks once at where the target is now; nothing keeps following it afterwards.
    void LookAtTargetWithUp(EngineObjectLayout* target, Vector3Layout worldUp) {
        // Tested through ObjectComparison and not by a bare pointer compare. When it holds, the
        // rotation is left as it was, and the check must come before the position is read from the
        // target.
        if (ObjectComparison::EqualsNull(target))
            return;
        LookAt(static_cast<TransformMembers*>(target)->GetPosition(), worldUp);
    }
    // Both vectors are by-value parameters, and their addresses are passed only for the length of
    // the call.
    void LookAt(Vector3Layout worldPosition, Vector3Layout worldUp) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::INTERNAL_CALL_LookAt("
                                                  "OrvexEngine.Transform,OrvexEngine.Vector3&,"
                                                  "OrvexEngine.Vector3&)");
        binding.Get<TransformCalls::INTERNAL_CALL_LookAt>()(this, &worldPosition, &worldUp);
    }

    // Conversions.
    Vector3Layout TransformDirection(Vector3Layout direction) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::INTERNAL_CALL_TransformDirection("
                                                  "OrvexEngine.Transform,OrvexEngine.Vector3&)");
        // The conversions return their result directly, unlike the property getters, so they don't
        // go through Read.
        return binding.Get<TransformCalls::INTERNAL_CALL_TransformDirection>()(this, &direction);
    }
    // The opposite of TransformDirection, with the same function type; only the signature string
    // makes it the inverse.
    Vector3Layout InverseTransformDirection(Vector3Layout direction) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_CALL_InverseTransformDirection(OrvexEngine.Transform,"
            "OrvexEngine.Vector3&)");
        return binding.Get<TransformCalls::INTERNAL_CALL_InverseTransformDirection>()(this, &direction);
    }
    Vector3Layout TransformPoint(Vector3Layout position) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::INTERNAL_CALL_TransformPoint("
                                                  "OrvexEngine.Transform,OrvexEngine.Vector3&)");
        return binding.Get<TransformCalls::INTERNAL_CALL_TransformPoint>()(this, &position);
    }
    // Packs three numbers into a vector and takes the same path as TransformPoint.
    Vector3Layout TransformPointXYZ(float x, float y, float z) { return TransformPoint({x, y, z}); }
    Vector3Layout InverseTransformPoint(Vector3Layout position) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Transform::INTERNAL_CALL_InverseTransformPoint("
            "OrvexEngine.Transform,OrvexEngine.Vector3&)");
        return binding.Get<TransformCalls::INTERNAL_CALL_InverseTransformPoint>()(this, &position);
    }

    // Children and search.
    int32_t GetChildCount() {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::get_childCount()");
        return binding.Get<TransformCalls::get_childCount>()(this);
    }
    // The index goes to the native call as it is, without a range check here; GetChildCount gives
    // the bound.
    EngineObjectLayout* GetChild(int32_t index) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::GetChild(System.Int32)");
        return binding.Get<TransformCalls::GetChild>()(this, index);
    }
    void SetAsFirstSibling() {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::SetAsFirstSibling()");
        binding.Get<TransformCalls::SetAsFirstSibling>()(this);
    }
    EngineObjectLayout* Find(ManagedString* name) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::Find(System.String)");
        return binding.Get<TransformCalls::Find>()(this, name);
    }
    bool GetHasChanged() {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::get_hasChanged()");
        return binding.Get<TransformCalls::get_hasChanged>()(this);
    }
    // Takes either value, so a caller can clear the flag after handling a change and then watch
    // for the next one.
    void SetHasChanged(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::set_hasChanged(System.Boolean)");
        binding.Get<TransformCalls::set_hasChanged>()(this, value);
    }
    int32_t GetHierarchyChangeCount() {
        static ManagedInternalCallBinding binding("OrvexEngine.Transform::get_hierarchyChangeCount()");
        return binding.Get<TransformCalls::get_hierarchyChangeCount>()(this);
    }
};

// Transform.Enumerator: live, so children added or removed during a loop change what it sees.
struct TransformEnumeratorLayout : ManagedObject {
    // Typed as the plain object; MoveNext and GetCurrent cast it to TransformMembers for the child
    // calls.
    EngineObjectLayout* outer;
    // -1 before the first child, then the index of the current one; after a full pass it equals
    // the child count.
    int32_t currentIndex;

    // Starts one before the first child, because MoveNext advances before it tests.
    void Construct(EngineObjectLayout* transform) {
        outer = transform;
        currentIndex = -1;
    }
    bool MoveNext() {
        // Asked again on every step and not stored, which is what makes the loop follow changes to
        // the children.
        const int32_t count = static_cast<TransformMembers*>(outer)->GetChildCount();
        // With two children the index goes 0, 1, 2 and the results are true, true, false; with
        // none the first call gives 0 < 0, false. The index advances even on a false result. If
        // the current child is removed and the later ones move down a place, the next step passes
        // over one of them.
        return ++currentIndex < count;
    }
    // Meant to be read after MoveNext has returned true; before the first step it would ask for
    // child -1. The child is fetched on each read, so two reads can differ if the children change
    // between them.
    EngineObjectLayout* GetCurrent() { return static_cast<TransformMembers*>(outer)->GetChild(currentIndex); }
    // Returns to the state Construct leaves and keeps the same transform, so the next MoveNext
    // lands on child 0.
    void Reset() { currentIndex = -1; }
};

// The enumerator needs the class the assembly defines, so its member is registered on a layout of
// its own.
struct TransformEnumeration : TransformMembers {
    ManagedObject* GetEnumerator();
};

} // namespace Orvex
