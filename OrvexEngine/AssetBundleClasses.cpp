// OrvexEngine/AssetBundleClasses.cpp
#include "OrvexEngine/AssetBundleClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/AssetBundleCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace AssetBundleDefinition {

using namespace EngineAssemblyDefinition;

constexpr uint32_t kAssemblyMethod = kManagedMethodAssembly | kManagedMethodHideBySignature;

ManagedClass* g_ObjectClass = nullptr;

struct AssetBundleMembers : EngineObjectLayout {
    // AssetBundle.Load and AssetBundleRequest.asset share the call's one slot.
    EngineObjectLayout* Load(ManagedString* name, ManagedObject* type) {
        static ManagedInternalCallBinding binding("OrvexEngine.AssetBundle::Load(System.String,System.Type)");
        return binding.Get<AssetBundleCalls::Load>()(this, name, type);
    }
    EngineObjectLayout* LoadAnyObject(ManagedString* name) {
        return Load(name, GetCoreSystemType(g_ObjectClass));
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

// The base constructors set nothing: a request made by a script has no native operation.
struct RequestMembers : AsyncOperationLayout {
    void Construct() {}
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

ManagedClass* DefineAssetBundle(ManagedImage& image) {
    using B = AssetBundleMembers;
    ManagedClass* bundle = DefineClass<EngineObjectLayout>(image, "AssetBundle", g_ObjectClass);
    const ManagedType* object = g_ObjectClass->GetType();
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* type = GetCoreType(kCoreType);
    DefineManagedMethod<&B::LoadAnyObject>(*bundle, "Load", kPublicMethod, object, {string});
    DefineManagedMethod<&B::Load>(*bundle, "Load", kPublicMethod, object, {string, type});
    DefineManagedMethod<&B::Unload>(*bundle, "Unload", kPublicMethod, GetCoreType(kCoreVoid),
                                    {GetCoreType(kCoreBoolean)});
    return bundle;
}

void DefineRequests(ManagedImage& image, ManagedClass& bundle, ManagedClass& operation) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* request = DefineClass<AssetBundleRequestLayout>(image, "AssetBundleRequest", &operation);
    using R = AssetBundleRequestLayout;
    request->AddField("m_AssetBundle", &R::m_AssetBundle, bundle.GetType(), kManagedFieldPrivate);
    request->AddField("m_Path", &R::m_Path, GetCoreType(kCoreString), kManagedFieldPrivate);
    request->AddField("m_Type", &R::m_Type, GetCoreType(kCoreType), kManagedFieldPrivate);
    DefineManagedMethod<&RequestMembers::Construct>(*request, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&AssetBundleRequestMembers::GetAsset>(*request, "get_asset", kProperty,
                                                              g_ObjectClass->GetType(), {});
    DefineManagedMethod<&AssetBundleMembers::LoadAsync>(bundle, "LoadAsync", kPublicMethod,
                                                        request->GetType(),
                                                        {GetCoreType(kCoreString), GetCoreType(kCoreType)});

    using C = AssetBundleCreateRequestMembers;
    ManagedClass* create = DefineClass<AsyncOperationLayout>(image, "AssetBundleCreateRequest", &operation);
    DefineManagedMethod<&RequestMembers::Construct>(*create, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&C::GetAssetBundle>(*create, "get_assetBundle", kProperty, bundle.GetType(), {});
    DefineManagedMethod<&C::DisableCompatibilityChecks>(*create, "DisableCompatibilityChecks",
                                                        kAssemblyMethod, none, {});
}

} // namespace AssetBundleDefinition
} // namespace

void DefineAssetBundleClasses(ManagedImage& image) {
    using namespace AssetBundleDefinition;
    g_ObjectClass = image.FindClass(kNamespace, "Object");
    ManagedClass* bundle = DefineAssetBundle(image);
    DefineRequests(image, *bundle, *image.FindClass(kNamespace, "AsyncOperation"));
}

} // namespace Orvex
