// OrvexEngine/Api/AssetBundle.h
#pragma once
// OrvexEngine.AssetBundle and its requests for compiled game code: assets loaded from a bundle file.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/AssetBundleMembers.h"

namespace OrvexEngine {

// A load started by AssetBundle::LoadAsync; its asset is loaded when first asked for.
class AssetBundleRequest {
public:
    using Layout = Orvex::AssetBundleRequestLayout;
    static constexpr const char* kClassName = "AssetBundleRequest";
    // The handle an invoker passes for a reference argument of this class.
    static AssetBundleRequest FromManagedReference(Orvex::ManagedObject* object) {
        return AssetBundleRequest(static_cast<Layout*>(object));
    }

    AssetBundleRequest() = default;
    explicit AssetBundleRequest(Layout* layout) : m_Layout(layout) {}

    Layout* GetLayout() const { return m_Layout; }
    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }
    explicit operator bool() const { return m_Layout != nullptr; }

    // A request with no bundle behind it raises NullReferenceException, as the script call does.
    Object asset() const {
        EngineFrame<"AssetBundleRequest", "get_asset", 0> frame;
        Object::RequireReference(m_Layout);
        return Object(static_cast<Orvex::AssetBundleRequestMembers&>(*m_Layout).GetAsset());
    }

private:
    Layout* m_Layout = nullptr;
};

class AssetBundle : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "AssetBundle";
    // The handle an invoker passes for a reference argument of this class.
    static AssetBundle FromManagedReference(Orvex::ManagedObject* object) {
        return AssetBundle(static_cast<Layout*>(object));
    }

    using Object::Object;

    // The asset of that name, of any class; null when the bundle has none.
    Object Load(String name) const {
        EngineFrame<"AssetBundle", "Load", 1> frame;
        return Object(Members().LoadAnyObject(static_cast<Orvex::ManagedString*>(name)));
    }
    template <typename T>
    auto Load(String name) const {
        EngineFrame<"AssetBundle", "Load", 2> frame;
        return As<T>(Members().Load(static_cast<Orvex::ManagedString*>(name), TypeOf<T>()));
    }
    template <typename T>
    AssetBundleRequest LoadAsync(String name) const {
        EngineFrame<"AssetBundle", "LoadAsync", 2> frame;
        return AssetBundleRequest(Members().LoadAsync(static_cast<Orvex::ManagedString*>(name), TypeOf<T>()));
    }
    void Unload(bool unloadAllLoadedObjects) const {
        EngineFrame<"AssetBundle", "Unload", 1> frame;
        Members().Unload(unloadAllLoadedObjects);
    }

private:
    Orvex::AssetBundleMembers& Members() const { return MembersAs<Orvex::AssetBundleMembers>(); }
};

// A bundle being opened from memory.
class AssetBundleCreateRequest {
public:
    using Layout = Orvex::AsyncOperationLayout;
    static constexpr const char* kClassName = "AssetBundleCreateRequest";
    // The handle an invoker passes for a reference argument of this class.
    static AssetBundleCreateRequest FromManagedReference(Orvex::ManagedObject* object) {
        return AssetBundleCreateRequest(static_cast<Layout*>(object));
    }

    AssetBundleCreateRequest() = default;
    explicit AssetBundleCreateRequest(Layout* layout) : m_Layout(layout) {}

    Layout* GetLayout() const { return m_Layout; }
    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }
    explicit operator bool() const { return m_Layout != nullptr; }

    // Null until the bundle is open.
    AssetBundle assetBundle() const {
        EngineFrame<"AssetBundleCreateRequest", "get_assetBundle", 0> frame;
        Object::RequireReference(m_Layout);
        return AssetBundle(static_cast<Orvex::AssetBundleCreateRequestMembers&>(*m_Layout).GetAssetBundle());
    }

private:
    Layout* m_Layout = nullptr;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(AssetBundleRequest, DeclaredInstance<".ctor", void() const, AssetBundleRequest>(),
                  Getter<"get_asset">(&AssetBundleRequest::asset))
ORVEX_API_MEMBERS(AssetBundle,
                  Method<"Load">(static_cast<Object (AssetBundle::*)(String) const>(&AssetBundle::Load)),
                  DeclaredInstance<"Load", Object(String, SystemType) const, AssetBundle>(),
                  DeclaredInstance<"LoadAsync", AssetBundleRequest(String, SystemType) const, AssetBundle>(),
                  Method<"Unload">(&AssetBundle::Unload))
ORVEX_API_MEMBERS(AssetBundleCreateRequest,
                  DeclaredInstance<".ctor", void() const, AssetBundleCreateRequest>(),
                  Getter<"get_assetBundle">(&AssetBundleCreateRequest::assetBundle))
