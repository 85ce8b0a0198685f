// Runtime/ScriptBindings/TransformBindings.h
#pragma once
// The native bodies of OrvexEngine.Transform's internal calls: each runs the raising self check of
// class 4 (a RectTransform passes) and forwards to the engine transform; local values are read and
// written directly, world values walk the parent chain.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

void Transform_INTERNAL_get_position(EngineObjectLayout* self, Vector3Layout* value);
void Transform_INTERNAL_set_position(EngineObjectLayout* self, const Vector3Layout* value);
void Transform_INTERNAL_get_localPosition(EngineObjectLayout* self, Vector3Layout* value);
void Transform_INTERNAL_set_localPosition(EngineObjectLayout* self, const Vector3Layout* value);
// Degrees; the setter converts with the engine's own factor.
void Transform_INTERNAL_get_localEulerAngles(EngineObjectLayout* self, Vector3Layout* value);
void Transform_INTERNAL_set_localEulerAngles(EngineObjectLayout* self, const Vector3Layout* value);
void Transform_INTERNAL_get_rotation(EngineObjectLayout* self, QuaternionLayout* value);
void Transform_INTERNAL_set_rotation(EngineObjectLayout* self, const QuaternionLayout* value);
void Transform_INTERNAL_get_localRotation(EngineObjectLayout* self, QuaternionLayout* value);
// Normalised; a quaternion shorter than 1e-5 stores the identity.
void Transform_INTERNAL_set_localRotation(EngineObjectLayout* self, const QuaternionLayout* value);
void Transform_INTERNAL_get_localScale(EngineObjectLayout* self, Vector3Layout* value);
void Transform_INTERNAL_set_localScale(EngineObjectLayout* self, const Vector3Layout* value);
void Transform_INTERNAL_get_lossyScale(EngineObjectLayout* self, Vector3Layout* value);
void Transform_INTERNAL_get_worldToLocalMatrix(EngineObjectLayout* self, Matrix4x4Layout* value);
void Transform_INTERNAL_get_localToWorldMatrix(EngineObjectLayout* self, Matrix4x4Layout* value);

// Null for a root.
EngineObjectLayout* Transform_get_parentInternal(EngineObjectLayout* self);
// Keeps the world pose; a null or destroyed parent makes the transform a root. A RectTransform
// is warned that SetParent(parent, false) keeps its layout.
void Transform_set_parentInternal(EngineObjectLayout* self, EngineObjectLayout* parent);
// Keeps the world pose, or with worldPositionStays false the local values.
void Transform_SetParent(EngineObjectLayout* self, EngineObjectLayout* parent, bool worldPositionStays);

// About a world axis through the transform's origin, the angle in radians; an axis shorter than
// the tolerance changes nothing.
void Transform_INTERNAL_CALL_RotateAroundInternal(EngineObjectLayout* self, const Vector3Layout* axis,
                                                  float angle);
// Turns forward towards the point with up as near worldUp as it allows; a point at the
// transform's own position changes nothing.
void Transform_INTERNAL_CALL_LookAt(EngineObjectLayout* self, const Vector3Layout* worldPosition,
                                    const Vector3Layout* worldUp);
Vector3Layout Transform_INTERNAL_CALL_TransformDirection(EngineObjectLayout* self,
                                                         const Vector3Layout* direction);
Vector3Layout Transform_INTERNAL_CALL_InverseTransformDirection(EngineObjectLayout* self,
                                                                const Vector3Layout* direction);
Vector3Layout Transform_INTERNAL_CALL_TransformPoint(EngineObjectLayout* self, const Vector3Layout* position);
Vector3Layout Transform_INTERNAL_CALL_InverseTransformPoint(EngineObjectLayout* self,
                                                            const Vector3Layout* position);

int32_t Transform_get_childCount(EngineObjectLayout* self);
// An index below 0 or not below the child count raises OrvexException "Transform child out of bounds".
EngineObjectLayout* Transform_GetChild(EngineObjectLayout* self, int32_t index);
void Transform_SetAsFirstSibling(EngineObjectLayout* self);
// By a path of child names; a null name is the empty path, which finds the transform itself.
EngineObjectLayout* Transform_Find(EngineObjectLayout* self, ManagedString* name);
bool Transform_get_hasChanged(EngineObjectLayout* self);
void Transform_set_hasChanged(EngineObjectLayout* self, bool value);
int32_t Transform_get_hierarchyChangeCount(EngineObjectLayout* self);

// The class's calls, by their names without parameter lists.
void RegisterTransformInternalCalls();
// Makes RegisterTransformInternalCalls the registration of the class Transform; before the runtime
// starts.
void InstallTransformInternalCalls();

} // namespace Orvex
