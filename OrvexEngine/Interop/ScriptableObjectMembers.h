// OrvexEngine/Interop/ScriptableObjectMembers.h
#pragma once
// The bodies of OrvexEngine.ScriptableObject's and TextAsset's methods: what the engine assembly
// registers for each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/ScriptableObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

// Passes the creation of scriptable objects and the reading of text assets to native code through
// internal calls, each bound once by signature. The creation methods are static, while the text
// asset methods pass their own object as receiver.
struct ScriptableObjectMembers {
    // The object already exists when this runs: it is passed in, and nothing is returned.
    static void Internal_CreateScriptableObject(EngineObjectLayout* self) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.ScriptableObject::Internal_CreateScriptableObject(OrvexEngine.ScriptableObject)");
        binding.Get<ScriptableObjectCalls::Internal_CreateScriptableObject>()(self);
    }
    static EngineObjectLayout* CreateInstance(ManagedString* className) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.ScriptableObject::CreateInstance(System.String)");
        return binding.Get<ScriptableObjectCalls::CreateInstance>()(className);
    }
    // Takes a System.Type object where CreateInstance takes a class name; the two reach different
    // internal calls.
    static EngineObjectLayout* CreateInstanceFromType(ManagedObject* type) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.ScriptableObject::CreateInstanceFromType(System.Type)");
        return binding.Get<ScriptableObjectCalls::CreateInstanceFromType>()(type);
    }
    // Shares the binding and behaviour of CreateInstanceFromType, so a change there shows here
    // too.
    static EngineObjectLayout* CreateInstanceOfType(ManagedObject* type) {
        return CreateInstanceFromType(type);
    }
};

// Text and bytes are separate native calls, and neither result is kept in this object.
struct TextAssetMembers : EngineObjectLayout {
    ManagedString* GetText() {
        static ManagedInternalCallBinding binding("OrvexEngine.TextAsset::get_text()");
        return binding.Get<TextAssetCalls::get_text>()(this);
    }
    ManagedArray* GetBytes() {
        static ManagedInternalCallBinding binding("OrvexEngine.TextAsset::get_bytes()");
        return binding.Get<TextAssetCalls::get_bytes>()(this);
    }
};

} // namespace Orvex
