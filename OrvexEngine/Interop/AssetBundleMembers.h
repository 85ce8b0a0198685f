// OrvexEngine/Interop/AssetBundleMembers.h
#pragma once
// The bodies of OrvexEngine.AssetBundle's and its requests' methods: what the engine assembly
// registers for each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/AssetBundleCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

class ManagedClass;

struct AssetBundleMembers : EngineObjectLayout {
    // OrvexEngine.Object, which a load without a type asks for; set when the assembly defines the class.
    static inline ManagedClass* s_ObjectClass = nullptr;

    // AssetBundle.Load and AssetBundleRequest.asset share the call's one slot.
    EngineObjectLayout* Load(ManagedString* name, ManagedObject* type) {
        static ManagedInternalCallBinding binding("OrvexEngine.AssetBundle::Load(System.String,System.Type)");
        return binding.Get<AssetBundleCalls::Load>()(this, name, type);
    }
    EngineObjectLayout* LoadAnyObject(ManagedString* name) {
        return Load(name, GetCoreSystemType(s_ObjectClass));
    }
    AssetBundleRequestLayout* LoadAsync(ManagedString* name, ManagedObject* type) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.AssetBundle::LoadAsync(System.String,System.Type)");
        return binding.Get<AssetBundleCalls::LoadAsync>()(this, name, type);
    }
    void Unload(bool unloadAllLoadedObjects) {
        static ManagedInternalCallBinding binding("OrvexEngine.AssetBundle::Unload(System.Boolean)");
        binding.Get<AssetBundleCalls::Unload>()(this, unloadAllLoadedObjects);
    }
};

struct AssetBundleRequestMembers : AssetBundleRequestLayout {
    // A request made by a script has no bundle; calling through it is the script's null dereference.
    EngineObjectLayout* GetAsset() {
        if (m_AssetBundle == nullptr)
            RaiseManagedException(ManagedException::NewCore(
                kCoreNullReferenceException, "Object reference not set to an instance of an object"));
        return static_cast<AssetBundleMembers*>(m_AssetBundle)->Load(m_Path, m_Type);
    }
};

struct AssetBundleCreateRequestMembers : AsyncOperationLayout {
    EngineObjectLayout* GetAssetBundle() {
        static ManagedInternalCallBinding binding("OrvexEngine.AssetBundleCreateRequest::get_assetBundle()");
        return binding.Get<AssetBundleCreateRequestCalls::get_assetBundle>()(this);
    }
    void DisableCompatibilityChecks() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()");
        binding.Get<AssetBundleCreateRequestCalls::DisableCompatibilityChecks>()(this);
    }
};

} // namespace Orvex
