// OrvexEngine/Interop/AssetBundleCalls.h
#pragma once
// The function types of the internal calls of OrvexEngine.AssetBundle and
// OrvexEngine.AssetBundleCreateRequest, and the layout of the bundle's request, shared by the script
// side and the native bodies.
#include "OrvexEngine/Interop/ResourcesCalls.h"

namespace Orvex {

// OrvexEngine.AssetBundleRequest: the bundle, name and type its asset is loaded by once the
// background load is done.
struct AssetBundleRequestLayout : AsyncOperationLayout {
    EngineObjectLayout* m_AssetBundle;
    ManagedString* m_Path;
    ManagedObject* m_Type;
};

struct AssetBundleCalls {
    using Load = EngineObjectLayout*(EngineObjectLayout* self, ManagedString* name, ManagedObject* type);
    using LoadAsync = AssetBundleRequestLayout*(EngineObjectLayout* self, ManagedString* name,
                                                ManagedObject* type);
    using Unload = void(EngineObjectLayout* self, bool unloadAllLoadedObjects);
};

struct AssetBundleCreateRequestCalls {
    using get_assetBundle = EngineObjectLayout*(AsyncOperationLayout* self);
    using DisableCompatibilityChecks = void(AsyncOperationLayout* self);
};

} // namespace Orvex
