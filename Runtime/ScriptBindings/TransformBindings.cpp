// Runtime/ScriptBindings/TransformBindings.cpp
#include "Runtime/ScriptBindings/TransformBindings.h"

#include "OrvexEngine/Interop/TransformCalls.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/QuaternionBindings.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

#include <string>

namespace Orvex {
// The helpers' names are this file's alone: the library compiles its sources in unity batches.
namespace {

// The self check for a Transform also accepts a RectTransform, so this ID is what tells the two
// apart, in the parent setter.
constexpr int32_t kRectTransformClassID = 224;
// SetParent(parent, false): sets none of the option bits, so the local values stay.
constexpr uint32_t kKeepLocalValues = 0x2;
// Compared with a strict "greater than" in LookAt, so a direction of exactly this length is
// skipped too.
constexpr float kShortestLookDirection = 0.00001f;

// Logged by the parent property's setter only; Transform_SetParent never reports it, since there
// the caller has chosen explicitly which values stay.
constexpr const char* kRectTransformParentWarning =
    "Parent of RectTransform is being set with parent property. Consider using the SetParent method "
    "instead, with the worldPositionStays argument set to false. This will retain local orientation and "
    "scale rather than world orientation and scale, which can prevent common UI scaling issues.";

// The callers use the returned reference without a null test. That rests on kRaise leaving the
// function when the wrapper is null, destroyed or of another class, so this must not be switched
// to kGiveNull.
Transform& RequireTransform(EngineObjectLayout* self) {
    return *static_cast<Transform*>(
        SelfCheck<Transform::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// Null for a null, destroyed or unbound wrapper.
Transform* FindTransformArgument(EngineObjectLayout* wrapper) {
    // A bad argument gives null here instead of raising, because null is a valid parent and means
    // "no parent". Used for the argument only; self goes through RequireTransform.
    return static_cast<Transform*>(
        SelfCheck<Transform::kClassID, SelfCheckFailure::kGiveNull>(AsScripting(wrapper)));
}

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::ToLayout;
using ScriptBindingConversions::WrapperOf;

} // namespace

// The property getters write their result through value, which must point to valid storage. If the
// self check raises, nothing has been written to it.
void Transform_INTERNAL_get_position(EngineObjectLayout* self, Vector3Layout* value) {
    *value = ToLayout(RequireTransform(self).GetPosition());
}

void Transform_INTERNAL_set_position(EngineObjectLayout* self, const Vector3Layout* value) {
    // FromLayout turns the interop struct into the engine's own vector type; ToLayout is the way
    // back in the getters. The bodies do no arithmetic of their own on the value.
    RequireTransform(self).SetPosition(FromLayout(*value));
}

void Transform_INTERNAL_get_localPosition(EngineObjectLayout* self, Vector3Layout* value) {
    *value = ToLayout(RequireTransform(self).GetLocalPosition());
}

void Transform_INTERNAL_set_localPosition(EngineObjectLayout* self, const Vector3Layout* value) {
    // Relative to the parent, so the world position that results depends on the whole parent
    // chain.
    RequireTransform(self).SetLocalPosition(FromLayout(*value));
}

// Angles are in degrees here, unlike RotateAroundInternal, which takes radians.
void Transform_INTERNAL_get_localEulerAngles(EngineObjectLayout* self, Vector3Layout* value) {
    *value = ToLayout(RequireTransform(self).GetLocalEulerAngles());
}

void Transform_INTERNAL_set_localEulerAngles(EngineObjectLayout* self, const Vector3Layout* value) {
    // The degrees are passed on unchanged; converting them here as well would apply the factor
    // twice.
    RequireTransform(self).SetLocalEulerAngles(FromLayout(*value));
}

void Transform_INTERNAL_get_rotation(EngineObjectLayout* self, QuaternionLayout* value) {
    *value = ToLayout(RequireTransform(self).GetRotation());
}

void Transform_INTERNAL_set_rotation(EngineObjectLayout* self, const QuaternionLayout* value) {
    // The quaternion goes on as it came from the script; this body neither normalises nor checks
    // it.
    RequireTransform(self).SetRotation(FromLayout(*value));
}

void Transform_INTERNAL_get_localRotation(EngineObjectLayout* self, QuaternionLayout* value) {
    *value = ToLayout(RequireTransform(self).GetLocalRotation());
}

void Transform_INTERNAL_set_localRotation(EngineObjectLayout* self, const QuaternionLayout* value) {
    // An all-zero quaternion, such as a default-constructed one, has length 0, below 1e-5, and so
    // ends up as the identity rather than as an unusable rotation.
    RequireTransform(self).SetLocalRotation(FromLayout(*value));
}

void Transform_INTERNAL_get_localScale(EngineObjectLayout* self, Vector3Layout* value) {
    *value = ToLayout(RequireTransform(self).GetLocalScale());
}

void Transform_INTERNAL_set_localScale(EngineObjectLayout* self, const Vector3Layout* value) {
    RequireTransform(self).SetLocalScale(FromLayout(*value));
}

// Read-only, with no setter registered. Under a rotated parent with uneven scale the world
// transform can contain shear, which three factors cannot express, so the result is an
// approximation in that case.
void Transform_INTERNAL_get_lossyScale(EngineObjectLayout* self, Vector3Layout* value) {
    *value = ToLayout(RequireTransform(self).GetWorldScaleLossy());
}

// Maps world space into this transform's space, the opposite way to localToWorldMatrix. The script
// receives a copy, which does not follow later moves.
void Transform_INTERNAL_get_worldToLocalMatrix(EngineObjectLayout* self, Matrix4x4Layout* value) {
    *value = ToLayout(RequireTransform(self).GetWorldToLocalMatrix());
}

void Transform_INTERNAL_get_localToWorldMatrix(EngineObjectLayout* self, Matrix4x4Layout* value) {
    *value = ToLayout(RequireTransform(self).GetLocalToWorldMatrix());
}

EngineObjectLayout* Transform_get_parentInternal(EngineObjectLayout* self) {
    // GetParent gives null for a root, and WrapperOf passes that on to the script as null.
    return WrapperOf(RequireTransform(self).GetParent());
}

void Transform_set_parentInternal(EngineObjectLayout* self, EngineObjectLayout* parent) {
    // Checked before anything else, so a destroyed self raises without a warning being logged and
    // without the parent being looked at.
    Transform& transform = RequireTransform(self);
    // The warning does not stop the call: a RectTransform is still reparented below, with its
    // world pose kept. The instance ID ties the message to the object concerned.
    if (transform.GetClassIDFromFlags() == kRectTransformClassID)
        ReportLogMessage(kRectTransformParentWarning, 0, "", 0, kLogWarning, transform.GetInstanceID(), 0);
    // A destroyed parent is treated like null, so assigning one detaches the transform without an
    // error.
    transform.SetParent(FindTransformArgument(parent), Transform::kKeepWorldTransform);
}

void Transform_SetParent(EngineObjectLayout* self, EngineObjectLayout* parent, bool worldPositionStays) {
    // Take a root at (1,0,0) moved under an unrotated, unscaled parent at (5,0,0). With
    // worldPositionStays true it stays at world (1,0,0) and its local position becomes (-4,0,0);
    // with false the local (1,0,0) stays and the world position becomes (6,0,0).
    RequireTransform(self).SetParent(FindTransformArgument(parent),
                                     worldPositionStays ? Transform::kKeepWorldTransform : kKeepLocalValues);
}

void Transform_INTERNAL_CALL_RotateAroundInternal(EngineObjectLayout* self, const Vector3Layout* axis,
                                                  float angle) {
    // The angle is passed on in radians, so a quarter turn is about 1.5708. A caller holding
    // degrees has to convert first.
    RequireTransform(self).RotateAround(FromLayout(*axis), angle);
}

void Transform_INTERNAL_CALL_LookAt(EngineObjectLayout* self, const Vector3Layout* worldPosition,
                                    const Vector3Layout* worldUp) {
    // Held in a reference because it is needed twice: for the current position and for storing the
    // new rotation.
    Transform& transform = RequireTransform(self);
    // Runs from the transform to the target in world space and is not normalised. From (1,0,0) to
    // the point (1,0,5) it is (0,0,5), with length 5.
    const Vector3f direction = FromLayout(*worldPosition) - transform.GetPosition();
    // Written as a negated "greater than" on purpose: any comparison with NaN is false, so a point
    // with a NaN component also returns here and leaves the rotation alone. Turning it into "less
    // than or equal" would let NaN through to SetRotation.
    if (!(Magnitude(direction) > kShortestLookDirection))
        return;
    // Along a direction parallel to up, the look rotation falls back to turning forward onto it.
    const Vector3Layout forward = ToLayout(direction);
    // Uses the body behind the scripts' Quaternion class, so both follow the same rules for
    // degenerate input. The result is a world rotation and must go to SetRotation, not
    // SetLocalRotation. worldUp is handed over unchecked.
    transform.SetRotation(FromLayout(Quaternion_INTERNAL_CALL_LookRotation(&forward, worldUp)));
}

Vector3Layout Transform_INTERNAL_CALL_TransformDirection(EngineObjectLayout* self,
                                                         const Vector3Layout* direction) {
    // The INTERNAL_CALL bodies return their vector by value, whereas the INTERNAL_get ones fill an
    // output pointer. The input here is in local space and the result in world space.
    return ToLayout(RequireTransform(self).TransformDirection(FromLayout(*direction)));
}

Vector3Layout Transform_INTERNAL_CALL_InverseTransformDirection(EngineObjectLayout* self,
                                                                const Vector3Layout* direction) {
    // World space in, local space out; the counterpart of TransformDirection.
    return ToLayout(RequireTransform(self).InverseTransformDirection(FromLayout(*direction)));
}

Vector3Layout Transform_INTERNAL_CALL_TransformPoint(EngineObjectLayout* self,
                                                     const Vector3Layout* position) {
    // For positions, not directions: the transform's own position enters into the result. Without
    // rotation or scale, the local point (0,0,1) of a transform at (2,0,0) is (2,0,1) in world
    // space.
    return ToLayout(RequireTransform(self).TransformPoint(FromLayout(*position)));
}

Vector3Layout Transform_INTERNAL_CALL_InverseTransformPoint(EngineObjectLayout* self,
                                                            const Vector3Layout* position) {
    // The reverse mapping: with that same transform at (2,0,0), the world point (2,0,1) comes back
    // as (0,0,1).
    return ToLayout(RequireTransform(self).InverseTransformPoint(FromLayout(*position)));
}

int32_t Transform_get_childCount(EngineObjectLayout* self) {
    // Narrowed from an unsigned size to the signed int scripts use, which is also the type
    // GetChild takes.
    return static_cast<int32_t>(RequireTransform(self).GetChildrenCount());
}

EngineObjectLayout* Transform_GetChild(EngineObjectLayout* self, int32_t index) {
    const Transform& transform = RequireTransform(self);
    // The sign is tested first, so a negative index is never cast to size_t. With 3 children 0 to
    // 2 pass while -1 and 3 raise; with none, every index raises.
    if (index < 0 || static_cast<size_t>(index) >= transform.GetChildrenCount())
        RaiseOrvexException("Transform child out of bounds");
    // Reached only with a valid index, which relies on the raise above not returning. GetChild is
    // given no other protection here.
    return WrapperOf(transform.GetChild(static_cast<size_t>(index)));
}

void Transform_SetAsFirstSibling(EngineObjectLayout* self) {
    // Called on the child that is to move, not on its parent.
    RequireTransform(self).SetAsFirstSibling();
}

EngineObjectLayout* Transform_Find(EngineObjectLayout* self, ManagedString* name) {
    // The self check precedes the string conversion, so a destroyed transform raises before the
    // name is read.
    Transform& transform = RequireTransform(self);
    std::string path;
    ScriptingStringToUTF8(path, AsScripting(name));
    // The pointer from c_str stays valid because path lives until the return. As a C string it
    // ends at the first zero character, so anything after one embedded in the name is ignored.
    return WrapperOf(transform.Find(path.c_str()));
}

bool Transform_get_hasChanged(EngineObjectLayout* self) {
    // Nothing in this body resets the flag after reading; a script that polls it clears it through
    // the setter.
    return RequireTransform(self).HasChanged();
}

void Transform_set_hasChanged(EngineObjectLayout* self, bool value) {
    RequireTransform(self).SetHasChanged(value);
}

// The count wraps: readers compare it for equality only.
int32_t Transform_get_hierarchyChangeCount(EngineObjectLayout* self) {
    // A count of 2147483648 comes out as -2147483648. Ordering comparisons would break there, but
    // a change still shows as a different value.
    return static_cast<int32_t>(RequireTransform(self).GetHierarchyChangeCount());
}

void RegisterTransformInternalCalls() {
    using C = TransformCalls;
    // Constant, managed name and native body must all mean the same call. A new Transform call
    // needs an entry here besides its body above.
    RegisterInternalCall<C::INTERNAL_get_position>("OrvexEngine.Transform::INTERNAL_get_position",
                                                   &Transform_INTERNAL_get_position);
    RegisterInternalCall<C::INTERNAL_set_position>("OrvexEngine.Transform::INTERNAL_set_position",
                                                   &Transform_INTERNAL_set_position);
    RegisterInternalCall<C::INTERNAL_get_localPosition>("OrvexEngine.Transform::INTERNAL_get_localPosition",
                                                        &Transform_INTERNAL_get_localPosition);
    RegisterInternalCall<C::INTERNAL_set_localPosition>("OrvexEngine.Transform::INTERNAL_set_localPosition",
                                                        &Transform_INTERNAL_set_localPosition);
    RegisterInternalCall<C::INTERNAL_get_localEulerAngles>(
        "OrvexEngine.Transform::INTERNAL_get_localEulerAngles", &Transform_INTERNAL_get_localEulerAngles);
    RegisterInternalCall<C::INTERNAL_set_localEulerAngles>(
        "OrvexEngine.Transform::INTERNAL_set_localEulerAngles", &Transform_INTERNAL_set_localEulerAngles);
    RegisterInternalCall<C::INTERNAL_get_rotation>("OrvexEngine.Transform::INTERNAL_get_rotation",
                                                   &Transform_INTERNAL_get_rotation);
    RegisterInternalCall<C::INTERNAL_set_rotation>("OrvexEngine.Transform::INTERNAL_set_rotation",
                                                   &Transform_INTERNAL_set_rotation);
    RegisterInternalCall<C::INTERNAL_get_localRotation>("OrvexEngine.Transform::INTERNAL_get_localRotation",
                                                        &Transform_INTERNAL_get_localRotation);
    RegisterInternalCall<C::INTERNAL_set_localRotation>("OrvexEngine.Transform::INTERNAL_set_localRotation",
                                                        &Transform_INTERNAL_set_localRotation);
    RegisterInternalCall<C::INTERNAL_get_localScale>("OrvexEngine.Transform::INTERNAL_get_localScale",
                                                     &Transform_INTERNAL_get_localScale);
    RegisterInternalCall<C::INTERNAL_set_localScale>("OrvexEngine.Transform::INTERNAL_set_localScale",
                                                     &Transform_INTERNAL_set_localScale);
    RegisterInternalCall<C::INTERNAL_get_lossyScale>("OrvexEngine.Transform::INTERNAL_get_lossyScale",
                                                     &Transform_INTERNAL_get_lossyScale);
    RegisterInternalCall<C::INTERNAL_get_worldToLocalMatrix>(
        "OrvexEngine.Transform::INTERNAL_get_worldToLocalMatrix", &Transform_INTERNAL_get_worldToLocalMatrix);
    RegisterInternalCall<C::INTERNAL_get_localToWorldMatrix>(
        "OrvexEngine.Transform::INTERNAL_get_localToWorldMatrix", &Transform_INTERNAL_get_localToWorldMatrix);
    // The managed names carry the Internal suffix, so they must not be shortened to the property's
    // name.
    RegisterInternalCall<C::get_parentInternal>("OrvexEngine.Transform::get_parentInternal",
                                                &Transform_get_parentInternal);
    RegisterInternalCall<C::set_parentInternal>("OrvexEngine.Transform::set_parentInternal",
                                                &Transform_set_parentInternal);
    RegisterInternalCall<C::SetParent>("OrvexEngine.Transform::SetParent", &Transform_SetParent);
    RegisterInternalCall<C::INTERNAL_CALL_RotateAroundInternal>(
        "OrvexEngine.Transform::INTERNAL_CALL_RotateAroundInternal",
        &Transform_INTERNAL_CALL_RotateAroundInternal);
    // The name has no parameter list, so two overloads with the same name could not be told apart
    // by this string.
    RegisterInternalCall<C::INTERNAL_CALL_LookAt>("OrvexEngine.Transform::INTERNAL_CALL_LookAt",
                                                  &Transform_INTERNAL_CALL_LookAt);
    RegisterInternalCall<C::INTERNAL_CALL_TransformDirection>(
        "OrvexEngine.Transform::INTERNAL_CALL_TransformDirection",
        &Transform_INTERNAL_CALL_TransformDirection);
    RegisterInternalCall<C::INTERNAL_CALL_InverseTransformDirection>(
        "OrvexEngine.Transform::INTERNAL_CALL_InverseTransformDirection",
        &Transform_INTERNAL_CALL_InverseTransformDirection);
    RegisterInternalCall<C::INTERNAL_CALL_TransformPoint>(
        "OrvexEngine.Transform::INTERNAL_CALL_TransformPoint", &Transform_INTERNAL_CALL_TransformPoint);
    RegisterInternalCall<C::INTERNAL_CALL_InverseTransformPoint>(
        "OrvexEngine.Transform::INTERNAL_CALL_InverseTransformPoint",
        &Transform_INTERNAL_CALL_InverseTransformPoint);
    RegisterInternalCall<C::get_childCount>("OrvexEngine.Transform::get_childCount",
                                            &Transform_get_childCount);
    RegisterInternalCall<C::GetChild>("OrvexEngine.Transform::GetChild", &Transform_GetChild);
    RegisterInternalCall<C::SetAsFirstSibling>("OrvexEngine.Transform::SetAsFirstSibling",
                                               &Transform_SetAsFirstSibling);
    RegisterInternalCall<C::Find>("OrvexEngine.Transform::Find", &Transform_Find);
    RegisterInternalCall<C::get_hasChanged>("OrvexEngine.Transform::get_hasChanged",
                                            &Transform_get_hasChanged);
    RegisterInternalCall<C::set_hasChanged>("OrvexEngine.Transform::set_hasChanged",
                                            &Transform_set_hasChanged);
    RegisterInternalCall<C::get_hierarchyChangeCount>("OrvexEngine.Transform::get_hierarchyChangeCount",
                                                      &Transform_get_hierarchyChangeCount);
}

void InstallTransformInternalCalls() {
    // Only hands over the function's address. The name is the bare class name, without the
    // namespace used in the call names.
    SetInternalCallClassRegistration("Transform", &RegisterTransformInternalCalls);
}

} // namespace Orvex
