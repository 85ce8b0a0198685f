#include "Runtime/Loading/EngineStartup.h"

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Loading/AssetBundleCacheWorker.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/UnusedAssetCollector.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/RendererLocalBounds.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/Shaders/BuiltinTextureBinding.h"
#include "Runtime/Shaders/ShaderServices.h"

#include <string>

namespace Orvex {

namespace {

constexpr const char* kBuildRevision = "orvex";

bool g_GraphicsInitialized = false;

// Physics sizes itself by renderers and meshes, and takes mesh filters' meshes and sprite renderers'
// sprites, which it cannot see.
class RendererAndMeshQueries : public LocalBoundsServices {
public:
    bool GetLocalBoundsFromRendererOrMesh(const GameObject& gameObject, AABB& bounds) override {
        return Orvex::GetLocalBoundsFromRendererOrMesh(gameObject, bounds);
    }
    bool GetMeshFilterSharedMesh(const GameObject& gameObject, PPtr<Mesh>& mesh) override {
        const auto* filter =
            static_cast<const MeshFilter*>(gameObject.QueryComponentDerivedFrom(MeshFilter::kClassID));
        if (filter == nullptr)
            return false;
        mesh = filter->GetSharedMesh();
        return true;
    }
    const Sprite* GetSpriteRendererSprite(const GameObject& gameObject) override {
        const auto* renderer =
            static_cast<const SpriteRenderer*>(gameObject.QueryComponentExactType(SpriteRenderer::kClassID));
        return renderer != nullptr ? PPtr<Sprite>::Resolve(renderer->GetSpriteReference().GetInstanceID()) : nullptr;
    }
};

RendererAndMeshQueries g_RendererAndMeshQueries;

bool IsManager(const Object& object) {
    return Object::IsDerivedFrom(object.GetClassID(), GameManager::kClassID);
}

// Each pass lists the live objects anew: destroying one may take others with it.
template <class Predicate, class Action>
void ForEachLiveObject(int32_t classID, Predicate matches, Action act) {
    DynamicArray<int32_t> instanceIDs(kMemTempAlloc);
    Object::FindAllObjectIDsOfType(classID, &instanceIDs, false);
    for (int32_t instanceID : instanceIDs) {
        Object* object = FindObjectInIDMapLocked(instanceID);
        if (object != nullptr && matches(*object))
            act(*object);
    }
}

void DestroySceneGameObjects() {
    const auto destroy = [](Object& object) { DestroyObjectHighLevel(&object, false); };
    ForEachLiveObject(
        GameObject::kClassID, [](const Object& o) { return !o.IsPersistent() && !o.IsDontSave(); }, destroy);
    ForEachLiveObject(
        GameObject::kClassID, [](const Object& o) { return !o.IsPersistent(); }, destroy);
}

void DeleteContextManagers(PersistentManager* persistent) {
    for (int32_t slot = kManagerContextSlotCount - 1; slot >= 1; --slot) {
        Object* manager = GetManagerPtrFromContext(slot);
        if (manager == nullptr)
            continue;
        if (persistent != nullptr)
            persistent->MakeObjectUnpersistent(manager->GetInstanceID(), kUnpersistUnload);
        DeleteObjectUnderLock(manager);
        SetManagerInContext(slot, nullptr);
    }
}

} // namespace

bool InitializeEngineNoGraphics() {
    Thread::SetMainThreadID();
    RegisterEngineClasses();
    Object::InitializeAllClasses();
    // Class initialisation registers message handlers: the table exists before and is finished
    // once every class has registered.
    CreateMessageHandlerTable();
    Object::CallInitializeClassCallbacks();
    InitializeManagerContext();
    InstallUnusedAssetCollection();
    InstallModuleInterface<LocalBoundsServices>(&g_RendererAndMeshQueries);
    CreateTemporaryRenderTexturePool();
    Object::CallPostInitializeClassCallbacks();
    return true;
}

bool InitializeEngineGraphics() {
    if (g_GraphicsInitialized)
        return true;
    const std::string version =
        std::string(SerializedAssetFile::kEngineVersion) + " (" + kBuildRevision + ")";
    PrintfConsole("Initialize engine version: %s\n", version.c_str());
    StartJobScheduler();
    ShaderServices& shaders = GetModuleInterface<ShaderServices>();
    shaders.CreateShaderGlobals();
    if (IsGfxDevicePresent()) {
        InitializeBuiltinTextures();
        BindBuiltinTextures();
    }
    FinalizeMessageHandlers();
    InitializeBuiltinResources();
    shaders.LoadErrorShader();
    g_GraphicsInitialized = true;
    GetGlobalCallbacks().engineInitialized.Invoke();
    return true;
}

void CleanupEngine() {
    if (IsGfxDevicePresent())
        GetGfxDevice().WaitForGpu();
    CleanupAllObjects();
    ForgetBuiltinTextures();
    // The kept objects are gone: their list gives its block back while the allocators still take it.
    GetLoadedLevelState().keepAcrossLoads.clear();
    Object::CleanupAllClasses();
    InstallModuleInterface<LocalBoundsServices>(nullptr);
    GetModuleInterface<ShaderServices>().ReleaseShaderGlobals();
    DestroyTemporaryRenderTexturePool();
    StopJobScheduler();
    // An engine started again in the same process goes through its graphics start-up again.
    g_GraphicsInitialized = false;
}

void CleanupAllObjects() {
    // The cache's worker touches objects and takes the ID-map lock: it ends before anything is
    // destroyed, and is never joined while the lock is held.
    StopAssetBundleCacheWorker();
    DestroySceneGameObjects();

    // Every load takes the persistent manager's lock before the ID-map lock: so does the shutdown,
    // which makes the context's managers unpersistent under the map lock.
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (persistent != nullptr)
        persistent->Lock();
    LockObjectIDMapMutex();
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->ReleaseAll();
    GetModuleInterface<ShaderServices>().ClearCurrentShaderPass();
    const auto remove = [](Object& object) { DeleteObjectUnderLock(&object); };
    ForEachLiveObject(
        Object::kObjectClassID, [](const Object& o) { return !IsManager(o) && !o.IsDontSave(); }, remove);
    ForEachLiveObject(
        Object::kObjectClassID, [](const Object& o) { return !IsManager(o); }, remove);
    DeleteContextManagers(persistent);
    ForEachLiveObject(
        Object::kObjectClassID, [](const Object&) { return true; }, remove);
    // Slot 0's manager went with the rest; the context keeps no pointer to it.
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
    UnlockObjectIDMapMutex();
    if (persistent != nullptr)
        persistent->Unlock();
}

} // namespace Orvex
