// OrvexEngine/Interop/ObjectCalls.h
#pragma once
// The function types of OrvexEngine.Object's internal calls: the script side calls through them and
// the native bodies are registered as them, so both sides agree on every parameter.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;
struct ManagedObject;
struct ManagedString;

struct ObjectCalls {
    using CompareBaseObjectsInternal = bool(EngineObjectLayout* left, EngineObjectLayout* right);
    using Internal_CloneSingle = EngineObjectLayout*(EngineObjectLayout* original);
    using INTERNAL_CALL_Internal_InstantiateSingle = EngineObjectLayout*(EngineObjectLayout* original,
                                                                         const Vector3Layout* position,
                                                                         const QuaternionLayout* rotation);
    using get_name = ManagedString*(EngineObjectLayout* self);
    using set_name = void(EngineObjectLayout* self, ManagedString* name);
    using DontDestroyOnLoad = void(EngineObjectLayout* target);
    using set_hideFlags = void(EngineObjectLayout* self, int32_t flags);
    using ToString = ManagedString*(EngineObjectLayout* self);
    using Destroy = void(EngineObjectLayout* obj, float t);
    using DestroyImmediate = void(EngineObjectLayout* obj, bool allowDestroyingAssets);
    using FindObjectsOfType = ManagedArray*(ManagedObject* type);
};

} // namespace Orvex
