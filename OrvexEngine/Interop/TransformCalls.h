// OrvexEngine/Interop/TransformCalls.h
#pragma once
// The function types of OrvexEngine.Transform's internal calls, shared by the script side and the
// native bodies: struct properties cross as getter and setter pairs over a local passed by
// reference, struct methods as static calls whose first parameter is the receiver.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

// A forward declaration is enough, since the string is passed only by pointer.
struct ManagedString;

// The short names such as GetVector3 are shapes shared by several calls, and the INTERNAL names
// are aliases of them. INTERNAL_get_position and INTERNAL_get_localScale are therefore one and the
// same C++ type, and using one for the other compiles without complaint; only the signature string
// in the binding tells the calls apart. Getters write through a pointer and return nothing,
// whereas the direction and point conversions return their vector by value. Setters take a pointer
// to const, so the native body reads the value but isn't meant to change it. Parents and children
// cross as plain object pointers.
struct TransformCalls {
    using GetVector3 = void(EngineObjectLayout* self, Vector3Layout* value);
    using SetVector3 = void(EngineObjectLayout* self, const Vector3Layout* value);
    using GetQuaternion = void(EngineObjectLayout* self, QuaternionLayout* value);
    using SetQuaternion = void(EngineObjectLayout* self, const QuaternionLayout* value);
    using GetMatrix = void(EngineObjectLayout* self, Matrix4x4Layout* value);

    using INTERNAL_get_position = GetVector3;
    using INTERNAL_set_position = SetVector3;
    using INTERNAL_get_localPosition = GetVector3;
    using INTERNAL_set_localPosition = SetVector3;
    using INTERNAL_get_localEulerAngles = GetVector3;
    using INTERNAL_set_localEulerAngles = SetVector3;
    using INTERNAL_get_rotation = GetQuaternion;
    using INTERNAL_set_rotation = SetQuaternion;
    using INTERNAL_get_localRotation = GetQuaternion;
    using INTERNAL_set_localRotation = SetQuaternion;
    using INTERNAL_get_localScale = GetVector3;
    using INTERNAL_set_localScale = SetVector3;
    using INTERNAL_get_lossyScale = GetVector3;
    using INTERNAL_get_worldToLocalMatrix = GetMatrix;
    using INTERNAL_get_localToWorldMatrix = GetMatrix;

    using get_parentInternal = EngineObjectLayout*(EngineObjectLayout* self);
    using set_parentInternal = void(EngineObjectLayout* self, EngineObjectLayout* parent);
    using SetParent = void(EngineObjectLayout* self, EngineObjectLayout* parent, bool worldPositionStays);

    using INTERNAL_CALL_RotateAroundInternal = void(EngineObjectLayout* self, const Vector3Layout* axis,
                                                    float angle);
    using INTERNAL_CALL_LookAt = void(EngineObjectLayout* self, const Vector3Layout* worldPosition,
                                      const Vector3Layout* worldUp);
    using ConvertVector3 = Vector3Layout(EngineObjectLayout* self, const Vector3Layout* value);
    using INTERNAL_CALL_TransformDirection = ConvertVector3;
    using INTERNAL_CALL_InverseTransformDirection = ConvertVector3;
    using INTERNAL_CALL_TransformPoint = ConvertVector3;
    using INTERNAL_CALL_InverseTransformPoint = ConvertVector3;

    using get_childCount = int32_t(EngineObjectLayout* self);
    using GetChild = EngineObjectLayout*(EngineObjectLayout* self, int32_t index);
    using SetAsFirstSibling = void(EngineObjectLayout* self);
    using Find = EngineObjectLayout*(EngineObjectLayout* self, ManagedString* name);
    using get_hasChanged = bool(EngineObjectLayout* self);
    using set_hasChanged = void(EngineObjectLayout* self, bool value);
    using get_hierarchyChangeCount = int32_t(EngineObjectLayout* self);
};

} // namespace Orvex
