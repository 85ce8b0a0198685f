// OrvexEngine/AssetBundleClasses.cpp
#include "OrvexEngine/AssetBundleClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/AssetBundleMembers.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace AssetBundleDefinition {

using namespace EngineAssemblyDefinition;

// Builds the script-side classes for asset bundles: the bundle first, then its two kinds of
// background request. A static pointer to the engine's Object class is set before anything else,
// since the bundle takes it as its base and several signatures use its type. The bundle and its
// load request refer to each other, so the bundle is made without LoadAsync, which is added once
// the request class exists.
constexpr uint32_t kAssemblyMethod = kManagedMethodAssembly | kManagedMethodHideBySignature;

// The base constructors set nothing: a request made by a script has no native operation.
struct RequestMembers : AsyncOperationLayout {
    void Construct() {}
};

// Needs s_ObjectClass to be set already, as it is read for the base class and again for the return
// type of both Load methods.
ManagedClass* DefineAssetBundle(ManagedImage& image) {
    using B = AssetBundleMembers;
    ManagedClass* bundle =
        DefineClass<EngineObjectLayout>(image, "AssetBundle", AssetBundleMembers::s_ObjectClass);
    const ManagedType* object = AssetBundleMembers::s_ObjectClass->GetType();
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* type = GetCoreType(kCoreType);
    // The two Load overloads differ by the type parameter: without it the call goes to
    // LoadAnyObject.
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
    DefineManagedMethod<&AssetBundleRequestMembers::GetAsset>(
        *request, "get_asset", kProperty, AssetBundleMembers::s_ObjectClass->GetType(), {});
    // Bound here and not with the other bundle methods because its return type is the request
    // class just defined, whose m_AssetBundle field in turn needs the bundle's type.
    DefineManagedMethod<&AssetBundleMembers::LoadAsync>(bundle, "LoadAsync", kPublicMethod,
                                                        request->GetType(),
                                                        {GetCoreType(kCoreString), GetCoreType(kCoreType)});

    using C = AssetBundleCreateRequestMembers;
    // Has no fields of its own, so the layout of AsyncOperation serves as it is and the empty
    // constructor can be shared.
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
    // Must come first: DefineAssetBundle and DefineRequests both dereference this pointer.
    AssetBundleMembers::s_ObjectClass = image.FindClass(kNamespace, "Object");
    ManagedClass* bundle = DefineAssetBundle(image);
    DefineRequests(image, *bundle, *image.FindClass(kNamespace, "AsyncOperation"));
}

} // namespace Orvex
