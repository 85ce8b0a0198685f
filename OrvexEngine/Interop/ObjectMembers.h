// OrvexEngine/Interop/ObjectMembers.h
#pragma once
// The bodies of OrvexEngine.Object's methods: what the engine assembly registers for each, and what
// compiled game code calls directly, with the script call's null checks and exceptions.
#include "OrvexEngine/Interop/ObjectCalls.h"
#include "OrvexEngine/ObjectClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

struct ObjectMembers : EngineObjectLayout {
    // OrvexEngine.Object, recorded as the assembly defines it.
    static inline ManagedClass* s_Class = nullptr;

    // Every member that compares reads this one slot.
    static bool CompareBaseObjectsInternal(EngineObjectLayout* left, EngineObjectLayout* right) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Object::CompareBaseObjectsInternal(OrvexEngine.Object,OrvexEngine.Object)");
        return binding.Get<ObjectCalls::CompareBaseObjectsInternal>()(left, right);
    }

    // A plain reference test: a destroyed object's wrapper passes and fails later in the self check.
    static void RequireArgument(const ManagedObject* argument, const char* message) {
        if (argument == nullptr)
            RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, message));
    }

    static bool Implicit(EngineObjectLayout* exists) { return !CompareBaseObjectsInternal(exists, nullptr); }

    static bool Equality(EngineObjectLayout* x, EngineObjectLayout* y) {
        return CompareBaseObjectsInternal(x, y);
    }

    static bool Inequality(EngineObjectLayout* x, EngineObjectLayout* y) {
        return !CompareBaseObjectsInternal(x, y);
    }

    static void CheckNullArgument(ManagedObject* argument, ManagedString* message) {
        if (argument == nullptr)
            RaiseManagedException(
                ManagedException::New(GetCoreClass(kCoreArgumentException), message, nullptr));
    }

    static EngineObjectLayout* Instantiate(EngineObjectLayout* original) {
        RequireArgument(original, "The thing you want to instantiate is null.");
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Object::Internal_CloneSingle(OrvexEngine.Object)");
        return binding.Get<ObjectCalls::Internal_CloneSingle>()(original);
    }

    // The values cross as copies passed by reference.
    static EngineObjectLayout* InstantiateAt(EngineObjectLayout* original, Vector3Layout position,
                                             QuaternionLayout rotation) {
        RequireArgument(original, "The prefab you want to instantiate is null.");
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(OrvexEngine.Object,"
            "OrvexEngine.Vector3&,OrvexEngine.Quaternion&)");
        return binding.Get<ObjectCalls::INTERNAL_CALL_Internal_InstantiateSingle>()(original, &position,
                                                                                    &rotation);
    }

    static void DestroyAfter(EngineObjectLayout* obj, float t) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Object::Destroy(OrvexEngine.Object,System.Single)");
        binding.Get<ObjectCalls::Destroy>()(obj, t);
    }

    static void Destroy(EngineObjectLayout* obj) { DestroyAfter(obj, 0.0f); }

    static void DestroyImmediateAllowing(EngineObjectLayout* obj, uint8_t allowDestroyingAssets) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Object::DestroyImmediate(OrvexEngine.Object,System.Boolean)");
        binding.Get<ObjectCalls::DestroyImmediate>()(obj, allowDestroyingAssets != 0);
    }

    static void DestroyImmediate(EngineObjectLayout* obj) { DestroyImmediateAllowing(obj, 0); }

    // The untyped search, not its generic form, as the method table takes it.
    static ManagedArray* FindObjectsOfType(ManagedObject* type) {
        return ObjectQueries::FindObjectsOfType(type);
    }

    // A search that failed answers no array; reading its length is the script's null dereference.
    static ManagedObject* FindObjectOfType(ManagedObject* type) {
        ManagedArray* found = FindObjectsOfType(type);
        if (found == nullptr)
            RaiseManagedException(ManagedException::NewCore(
                kCoreNullReferenceException, "Object reference not set to an instance of an object"));
        return ManagedArrayGetLength(found) != 0 ? *static_cast<ManagedObject**>(ManagedArrayElementAddress(
                                                       found, 0, sizeof(ManagedObject*)))
                                                 : nullptr;
    }

    static void DontDestroyOnLoad(EngineObjectLayout* target) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Object::DontDestroyOnLoad(OrvexEngine.Object)");
        binding.Get<ObjectCalls::DontDestroyOnLoad>()(target);
    }

    // Only the runtime root's constructor runs: the wrapper stays unbound.
    void Construct() {}

    bool Equals(ManagedObject* other) {
        auto* engineObject = other != nullptr && other->m_Class->IsSubclassOf(s_Class)
                                 ? static_cast<EngineObjectLayout*>(other)
                                 : nullptr;
        return CompareBaseObjectsInternal(this, engineObject);
    }
    int32_t GetHashCode() { return m_OrvexRuntimeReferenceData.instanceID; }
    int32_t GetInstanceID() { return m_OrvexRuntimeReferenceData.instanceID; }

    ManagedString* GetName() {
        static ManagedInternalCallBinding binding("OrvexEngine.Object::get_name()");
        return binding.Get<ObjectCalls::get_name>()(this);
    }
    void SetName(ManagedString* name) {
        static ManagedInternalCallBinding binding("OrvexEngine.Object::set_name(System.String)");
        binding.Get<ObjectCalls::set_name>()(this, name);
    }
    void SetHideFlags(int32_t flags) {
        static ManagedInternalCallBinding binding("OrvexEngine.Object::set_hideFlags(OrvexEngine.HideFlags)");
        binding.Get<ObjectCalls::set_hideFlags>()(this, flags);
    }
    ManagedString* ToString() {
        static ManagedInternalCallBinding binding("OrvexEngine.Object::ToString()");
        return binding.Get<ObjectCalls::ToString>()(this);
    }
};

} // namespace Orvex
