// Runtime/ScriptBindings/AssetBundleBindings.cpp
#include "Runtime/ScriptBindings/AssetBundleBindings.h"

#include "OrvexEngine/Interop/AssetBundleCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ResourcesBindings.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <string>

namespace Orvex {
namespace {

// Raises for a wrapper without a live asset bundle behind it, so the callers below can use the
// reference without testing it.
AssetBundle& RequireBundle(EngineObjectLayout* self) {
    return *static_cast<AssetBundle*>(
        SelfCheck<AssetBundle::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// The type is examined before the bundle: with a null type and a dead bundle, the script sees the
// error about the argument. LoadAsync does not test its type at all.
EngineObjectLayout* AssetBundle_Load(EngineObjectLayout* self, ManagedString* name, ManagedObject* type) {
    ScriptingClass* klass = ScriptingClassFromSystemType(AsScripting(RequireNonNullArgument(type)));
    AssetBundle& bundle = RequireBundle(self);
    // The class goes into the search together with the name, so the lookup itself takes the wanted
    // type into account.
    return AsEngineObject(GetOrCreateScriptingObject(bundle.FindAsset(ManagedStringToUTF8(name), klass)));
}

// The type is kept as given: the request's asset checks it when it loads.
AssetBundleRequestLayout* AssetBundle_LoadAsync(EngineObjectLayout* self, ManagedString* name,
                                                ManagedObject* type) {
    // The bundle is checked before the operation is created, so a dead bundle raises without
    // leaving a load behind.
    AssetBundle& bundle = RequireBundle(self);
    // The cast relies on the class passed here: the wrapper is made as an assetBundleRequest,
    // whose fields AssetBundleRequestLayout describes. Passing another class would make the writes
    // below land in the wrong places.
    auto* request = reinterpret_cast<AssetBundleRequestLayout*>(
        WrapAsyncOperation(PreloadLevelOperation::LoadAssetBundleAsset(bundle, ManagedStringToUTF8(name)),
                           GetScriptingManagerPtr()->GetCommonClasses().assetBundleRequest));
    // Without a wrapper there are no fields to fill, so the script gets null.
    if (request == nullptr)
        return nullptr;
    // The request keeps the bundle's wrapper, the name and the type so that its asset can be
    // looked up later. The name is stored as the script's own string; the operation was given a
    // UTF-8 conversion of it.
    request->m_AssetBundle = AsEngineObject(GetOrCreateScriptingObject(&bundle));
    request->m_Path = name;
    request->m_Type = type;
    return request;
}

void AssetBundle_Unload(EngineObjectLayout* self, bool unloadAllLoadedObjects) {
    // The flag is passed through untouched; what happens to objects already loaded is decided in
    // UnloadAssetBundle.
    UnloadAssetBundle(RequireBundle(self), unloadAllLoadedObjects);
}

// Scripts get their bundles from web requests: no operation that reaches a script records a bundle
// or has compatibility checks to switch off, so a request answers no bundle whoever made it.
EngineObjectLayout* AssetBundleCreateRequest_get_assetBundle(AsyncOperationLayout* /*self*/) {
    return nullptr;
}

// Does nothing, but is still registered below so that a script's call finds a body.
void AssetBundleCreateRequest_DisableCompatibilityChecks(AsyncOperationLayout* /*self*/) {}

} // namespace

void RegisterAssetBundleInternalCalls() {
    using C = AssetBundleCalls;
    RegisterInternalCall<C::Load>("OrvexEngine.AssetBundle::Load", &AssetBundle_Load);
    RegisterInternalCall<C::LoadAsync>("OrvexEngine.AssetBundle::LoadAsync", &AssetBundle_LoadAsync);
    RegisterInternalCall<C::Unload>("OrvexEngine.AssetBundle::Unload", &AssetBundle_Unload);
}

void RegisterAssetBundleCreateRequestInternalCalls() {
    using C = AssetBundleCreateRequestCalls;
    RegisterInternalCall<C::get_assetBundle>("OrvexEngine.AssetBundleCreateRequest::get_assetBundle",
                                             &AssetBundleCreateRequest_get_assetBundle);
    RegisterInternalCall<C::DisableCompatibilityChecks>(
        "OrvexEngine.AssetBundleCreateRequest::DisableCompatibilityChecks",
        &AssetBundleCreateRequest_DisableCompatibilityChecks);
}

// Two script classes are served from this one entry, each with its own registration, so a call
// added to one must go into the matching function.
void InstallAssetBundleInternalCalls() {
    SetInternalCallClassRegistration("AssetBundle", &RegisterAssetBundleInternalCalls);
    SetInternalCallClassRegistration("AssetBundleCreateRequest",
                                     &RegisterAssetBundleCreateRequestInternalCalls);
}

} // namespace Orvex
