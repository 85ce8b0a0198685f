// OrvexEngine/Interop/ResourcesMembers.h
#pragma once
// The bodies of OrvexEngine.Resources', AsyncOperation's and ResourceRequest's methods: what the
// engine assembly registers for each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/ResourcesCalls.h"
#include "OrvexEngine/ResourcesClasses.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

class ManagedClass;

struct ResourcesMembers {
    // OrvexEngine.Object, which a load without a type asks for; set when the assembly defines the class.
    static inline ManagedClass* s_ObjectClass = nullptr;

    static EngineObjectLayout* LoadAnyObject(ManagedString* path) {
        return ResourcesQueries::Load(path, GetCoreSystemType(s_ObjectClass));
    }
    static ManagedArray* FindObjectsOfTypeAll(ManagedObject* type) {
        static ManagedInternalCallBinding binding("OrvexEngine.Resources::FindObjectsOfTypeAll(System.Type)");
        return binding.Get<ResourcesCalls::FindObjectsOfTypeAll>()(type);
    }
    static EngineObjectLayout* GetBuiltinResource(ManagedObject* type, ManagedString* path) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Resources::GetBuiltinResource(System.Type,System.String)");
        return binding.Get<ResourcesCalls::GetBuiltinResource>()(type, path);
    }
    static void UnloadAsset(EngineObjectLayout* assetToUnload) {
        static ManagedInternalCallBinding binding("OrvexEngine.Resources::UnloadAsset(OrvexEngine.Object)");
        binding.Get<ResourcesCalls::UnloadAsset>()(assetToUnload);
    }
    static AsyncOperationLayout* UnloadUnusedAssets() {
        static ManagedInternalCallBinding binding("OrvexEngine.Resources::UnloadUnusedAssets()");
        return binding.Get<ResourcesCalls::UnloadUnusedAssets>()();
    }
};

struct AsyncOperationMembers : AsyncOperationLayout {
    // The base constructors set nothing: an operation made by a script has no native operation.
    void Construct() {}
    bool GetIsDone() {
        static ManagedInternalCallBinding binding("OrvexEngine.AsyncOperation::get_isDone()");
        return binding.Get<AsyncOperationCalls::get_isDone>()(this);
    }
    float GetProgress() {
        static ManagedInternalCallBinding binding("OrvexEngine.AsyncOperation::get_progress()");
        return binding.Get<AsyncOperationCalls::get_progress>()(this);
    }
    void InternalDestroy() {
        static ManagedInternalCallBinding binding("OrvexEngine.AsyncOperation::InternalDestroy()");
        binding.Get<AsyncOperationCalls::InternalDestroy>()(this);
    }
    // An operation a script made holds nothing to release, and a finalizer has no caller to raise
    // into. The root finalizer runs even when the release throws.
    void Finalize() {
        struct RootFinalizer {
            ManagedObject* self;
            ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
        } root{this};
        if (m_Ptr != nullptr)
            InternalDestroy();
    }
};

struct ResourceRequestMembers : ResourceRequestLayout {
    EngineObjectLayout* GetAsset() { return ResourcesQueries::Load(m_Path, m_Type); }
};

} // namespace Orvex
