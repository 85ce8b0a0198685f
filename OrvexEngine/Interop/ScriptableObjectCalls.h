// OrvexEngine/Interop/ScriptableObjectCalls.h
#pragma once
// The function types of the internal calls of OrvexEngine.ScriptableObject and OrvexEngine.TextAsset,
// shared by the script side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ManagedArray;
struct ManagedString;

struct ScriptableObjectCalls {
    using Internal_CreateScriptableObject = void(EngineObjectLayout* self);
    using CreateInstance = EngineObjectLayout*(ManagedString* className);
    using CreateInstanceFromType = EngineObjectLayout*(ManagedObject* type);
};

struct TextAssetCalls {
    using get_text = ManagedString*(EngineObjectLayout* self);
    using get_bytes = ManagedArray*(EngineObjectLayout* self);
};

} // namespace Orvex
