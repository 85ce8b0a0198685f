// OrvexEngine/Api/Resources.h
#pragma once
// OrvexEngine.Resources, AsyncOperation and ResourceRequest for compiled game code: the assets built
// into the player by path, and the handles of background work.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/ResourcesMembers.h"

namespace OrvexEngine {

// Background work the engine runs; an operation a script made stands for none.
class AsyncOperation {
public:
    using Layout = Orvex::AsyncOperationLayout;
    static constexpr const char* kClassName = "AsyncOperation";
    // The handle an invoker passes for a reference argument of this class.
    static AsyncOperation FromManagedReference(Orvex::ManagedObject* object) {
        return AsyncOperation(static_cast<Layout*>(object));
    }

    AsyncOperation() = default;
    explicit AsyncOperation(Layout* layout) : m_Layout(layout) {}

    Layout* GetLayout() const { return m_Layout; }
    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }
    explicit operator bool() const { return m_Layout != nullptr; }

    bool isDone() const {
        EngineFrame<"AsyncOperation", "get_isDone", 0> frame;
        return Members().GetIsDone();
    }
    // In [0, 1].
    float progress() const {
        EngineFrame<"AsyncOperation", "get_progress", 0> frame;
        return Members().GetProgress();
    }

protected:
    Orvex::AsyncOperationMembers& Members() const {
        Object::RequireReference(m_Layout);
        return static_cast<Orvex::AsyncOperationMembers&>(*m_Layout);
    }

    Layout* m_Layout = nullptr;
};

class ResourceRequest : public AsyncOperation {
public:
    static constexpr const char* kClassName = "ResourceRequest";
    static ResourceRequest FromManagedReference(Orvex::ManagedObject* object) {
        return ResourceRequest(static_cast<Layout*>(object));
    }

    using AsyncOperation::AsyncOperation;

    // Loaded when first asked for.
    Object asset() const {
        EngineFrame<"ResourceRequest", "get_asset", 0> frame;
        Members();
        return Object(static_cast<Orvex::ResourceRequestMembers&>(*m_Layout).GetAsset());
    }
};

class Resources {
public:
    static constexpr const char* kClassName = "Resources";

    // The first asset at the path (case ignored), of any class; null when there is none.
    static Object Load(String path) {
        EngineFrame<"Resources", "Load", 1> frame;
        return Object(Orvex::ResourcesMembers::LoadAnyObject(static_cast<Orvex::ManagedString*>(path)));
    }
    template <typename T>
    static auto Load(String path) {
        EngineFrame<"Resources", "Load", 2> frame;
        return As<T>(Orvex::ResourcesQueries::Load(static_cast<Orvex::ManagedString*>(path), TypeOf<T>()));
    }
    // An array of Object: every asset of T in the folder at the path.
    template <typename T>
    static Orvex::ManagedArray* LoadAll(String path) {
        EngineFrame<"Resources", "LoadAll", 2> frame;
        return Orvex::ResourcesQueries::LoadAll(static_cast<Orvex::ManagedString*>(path), TypeOf<T>());
    }
    // An array of Object: every object of T, loaded assets included.
    template <typename T>
    static Orvex::ManagedArray* FindObjectsOfTypeAll() {
        EngineFrame<"Resources", "FindObjectsOfTypeAll", 1> frame;
        return Orvex::ResourcesMembers::FindObjectsOfTypeAll(TypeOf<T>());
    }
    template <typename T>
    static auto GetBuiltinResource(String path) {
        EngineFrame<"Resources", "GetBuiltinResource", 2> frame;
        return As<T>(Orvex::ResourcesMembers::GetBuiltinResource(TypeOf<T>(),
                                                                 static_cast<Orvex::ManagedString*>(path)));
    }
    static void UnloadAsset(Object assetToUnload) {
        EngineFrame<"Resources", "UnloadAsset", 1> frame;
        Orvex::ResourcesMembers::UnloadAsset(assetToUnload.GetLayout());
    }
    static AsyncOperation UnloadUnusedAssets() {
        EngineFrame<"Resources", "UnloadUnusedAssets", 0> frame;
        return AsyncOperation(Orvex::ResourcesMembers::UnloadUnusedAssets());
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(AsyncOperation, DeclaredInstance<".ctor", void() const, AsyncOperation>(),
                  Getter<"get_isDone">(&AsyncOperation::isDone),
                  Getter<"get_progress">(&AsyncOperation::progress))
ORVEX_API_MEMBERS(ResourceRequest, DeclaredInstance<".ctor", void() const, ResourceRequest>(),
                  Getter<"get_asset">(&ResourceRequest::asset))
ORVEX_API_MEMBERS(Resources, Method<"Load">(static_cast<Object (*)(String)>(&Resources::Load)),
                  Declared<"Load", Object(String, SystemType)>(),
                  Declared<"LoadAll", Orvex::ManagedArray*(String, SystemType)>(),
                  Declared<"FindObjectsOfTypeAll", Orvex::ManagedArray*(SystemType)>(),
                  Declared<"GetBuiltinResource", Object(SystemType, String)>(),
                  Method<"UnloadAsset">(&Resources::UnloadAsset),
                  Method<"UnloadUnusedAssets">(&Resources::UnloadUnusedAssets))
