#include "Runtime/Loading/LevelActivation.h"

#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/GlobalManagers.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleServices.h"

#include <iterator>
#include <string>

namespace Orvex {

namespace {

constexpr int32_t kRendererClassID = 25;
constexpr int32_t kComponentQueue = 4;
constexpr int32_t kPhysicsResetAwakeMode = 0;
constexpr const char* kFirstSceneFile = "mainData";
constexpr const char* kTerrainScriptName = "Terrain";

LevelLightmapAccess g_Lightmaps;

float ElapsedMilliseconds(uint64_t startTicks) {
    const double seconds = static_cast<double>(TicksToNanoseconds(GetMonotonicTicks() - startTicks)) * 1e-9;
    return static_cast<float>(seconds) * 1000.0f;
}

GameObject* FindGameObject(int32_t instanceID) {
    Object* object = FindObjectInIDMapLocked(instanceID);
    return object != nullptr && Object::IsDerivedFrom(object->GetClassID(), GameObject::kClassID)
               ? static_cast<GameObject*>(object)
               : nullptr;
}

bool IsRootGameObject(const GameObject& gameObject) {
    const Transform* transform = gameObject.GetTransformComponent();
    return transform == nullptr || transform->GetParent() == nullptr;
}

int32_t LightmapCount(Object& settings) {
    return g_Lightmaps.getLightmapCount != nullptr ? g_Lightmaps.getLightmapCount(settings) : 0;
}

int32_t LightmapsMode(Object& settings) {
    return g_Lightmaps.getLightmapsMode != nullptr ? g_Lightmaps.getLightmapsMode(settings) : 0;
}

// The loaded mode comes from a file: one outside the known modes is named, not indexed.
const char* LightmapsModeName(int32_t mode) {
    static const char* const kNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps",
                                         "RNM"};
    return mode >= 0 && mode < static_cast<int32_t>(std::size(kNames)) ? kNames[mode] : "Unknown";
}

void ReportDifferentLightmapsMode(int32_t currentMode, int32_t loadedMode) {
    const std::string message =
        std::string("The loaded level has a different lightmaps mode than the current one. "
                    "Current: ") +
        LightmapsModeName(currentMode) + ". Loaded: " + LightmapsModeName(loadedMode) +
        ". Will use: " + LightmapsModeName(currentMode) + ".";
    ReportLogMessage(message.c_str(), 0, "", 0, kLogWarning, 0, 0);
}

Object* FindQueuedLightmapSettings(AwakeFromLoadQueue& awakeQueue) {
    for (int32_t queue = 0; queue < AwakeFromLoadQueue::kQueueCount; ++queue) {
        for (const AwakeFromLoadQueue::Item& item : awakeQueue.GetQueue(queue)) {
            Object* object = FindObjectInIDMapLocked(item.instanceID);
            if (object != nullptr && object->GetClassID() == kLightmapSettingsClassID)
                return object;
        }
    }
    return nullptr;
}

void OffsetRendererLightmapIndices(AwakeFromLoadQueue& awakeQueue, int32_t offset) {
    if (g_Lightmaps.usesLightmap == nullptr || g_Lightmaps.offsetLightmapIndex == nullptr)
        return;
    for (const AwakeFromLoadQueue::Item& item : awakeQueue.GetQueue(kComponentQueue)) {
        Object* object = FindObjectInIDMapLocked(item.instanceID);
        if (object != nullptr && Object::IsDerivedFrom(object->GetClassID(), kRendererClassID) &&
            g_Lightmaps.usesLightmap(*object))
            g_Lightmaps.offsetLightmapIndex(*object, offset);
    }
}

void SendShiftToTerrainScripts(AwakeFromLoadQueue& awakeQueue, int32_t offset) {
    // A level without script components needs no lookup of the built-in script.
    if (awakeQueue.GetQueue(AwakeFromLoadQueue::kScriptQueue).empty())
        return;
    const Object* terrain =
        GetBuiltinResourceManager().GetResource(ScriptAsset::kClassID, kTerrainScriptName);
    if (terrain == nullptr)
        return;
    for (const AwakeFromLoadQueue::Item& item : awakeQueue.GetQueue(AwakeFromLoadQueue::kScriptQueue)) {
        Object* object = FindObjectInIDMapLocked(item.instanceID);
        if (object == nullptr || !object->IsScriptComponent())
            continue;
        if (static_cast<ScriptBehaviour*>(object)->GetScript().GetInstanceID() == terrain->GetInstanceID())
            SendMessageToObject(*object, kShiftLightmapIndex, MessagePayload::Int(offset));
    }
}

// Through the operation, whose collection the engine installs at start-up; the loading thread
// waits for this activation to end, so it runs at once.
void CollectUnusedAssetsNow() {
    UnloadUnusedAssetsOperation* collection = new UnloadUnusedAssetsOperation();
    collection->FinishOnMainThread();
    collection->Release();
}

// What every level change ends with, and the first scene too: the physics manager's reset, the
// calls delayed until after a level load and the current quality level.
void FinishLevelChange() {
    if (Object* physics = GetManagerPtrFromContext(kPhysicsManagerSlot))
        physics->OnLoaded(kPhysicsResetAwakeMode);
    if (auto* calls = static_cast<DelayedCallManager*>(GetManagerPtrFromContext(kDelayedCallManagerSlot)))
        calls->Update(DelayedCallManager::kRunAfterLevelLoad);
    if (auto* quality = static_cast<QualitySettings*>(GetManagerPtrFromContext(kQualitySettingsSlot)))
        quality->ApplySettings();
}

} // namespace

void SetLevelLightmapAccess(const LevelLightmapAccess& access) {
    g_Lightmaps = access;
}

void CollectSceneGameObjects(DynamicArray<int32_t>& instanceIDsOut) {
    DynamicArray<int32_t> all(kMemTempAlloc);
    Object::FindAllObjectIDsOfType(GameObject::kClassID, &all, false);
    for (int32_t instanceID : all) {
        const Object* object = FindObjectInIDMapLocked(instanceID);
        if (object != nullptr && !object->IsPersistent() && !object->IsDontSave())
            instanceIDsOut.push_back(instanceID);
    }
}

void UnloadCurrentScene() {
    const uint64_t start = GetMonotonicTicks();
    DynamicArray<int32_t> sceneObjects(kMemTempAlloc);
    CollectSceneGameObjects(sceneObjects);
    for (int32_t instanceID : sceneObjects) {
        GameObject* gameObject = FindGameObject(instanceID);
        if (gameObject != nullptr && IsRootGameObject(*gameObject))
            DestroyObjectHighLevel(gameObject, false);
    }
    // Children of roots that were spared, such as DontSave parents, go on their own.
    for (int32_t instanceID : sceneObjects) {
        if (Object* object = FindObjectInIDMapLocked(instanceID))
            DestroyObjectHighLevel(object, false);
    }
    DestroyLevelManagers();
    GetGlobalCallbacks().sceneObjectsDestroyed.Invoke();
    PrintfConsole("UnloadTime: %f ms\n", ElapsedMilliseconds(start));
}

void AwakeLevelObjects(const std::string& levelPath, AwakeFromLoadQueue& awakeQueue) {
    PersistentManager& persistent = GetPersistentManager();
    if (!persistent.IsStreamLoaded(levelPath))
        persistent.UnloadStream(levelPath);
    persistent.AwakeExtractedObjects(awakeQueue);
}

void ActivateReplacingLevel(const std::string& levelPath, AwakeFromLoadQueue& awakeQueue) {
    awakeQueue.RegisterObjectsInIDMap();
    RebuildManagerContext(awakeQueue);
    AwakeLevelObjects(levelPath, awakeQueue);
    CleanupAfterLevelChange();
}

void FinishAdditiveLevel(const std::string& levelPath, AwakeFromLoadQueue& awakeQueue) {
    awakeQueue.RegisterObjectsInIDMap();
    AwakeLevelObjects(levelPath, awakeQueue);
    MergeLoadedLightmapSettings(awakeQueue);
}

void FinishFirstScene(AwakeFromLoadQueue& awakeQueue) {
    DestroyLevelManagers();
    awakeQueue.RegisterObjectsInIDMap();
    RebuildManagerContext(awakeQueue);
    AwakeLevelObjects(kFirstSceneFile, awakeQueue);
    FinishLevelChange();
}

void CleanupAfterLevelChange() {
    CollectUnusedAssetsNow();
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->GarbageCollect(0);
    GetGfxDevice().ResetStateCache();
    // New objects get their bounds before the first frame.
    ParticleServices& particles = GetModuleInterface<ParticleServices>();
    particles.BeginUpdateAll();
    particles.EndUpdateAll();
    particles.UpdateAllEmitters();
    GetModuleInterface<RenderLoopServices>().UpdateAllRenderers();
    FinishLevelChange();
}

void MergeLoadedLightmapSettings(AwakeFromLoadQueue& awakeQueue) {
    Object* loaded = FindQueuedLightmapSettings(awakeQueue);
    if (loaded == nullptr)
        return;
    Object* current = GetManagerPtrFromContext(kLightmapSettingsSlot);
    if (current != nullptr && current != loaded && LightmapCount(*loaded) > 0) {
        const int32_t currentMode = LightmapsMode(*current);
        const int32_t loadedMode = LightmapsMode(*loaded);
        if (currentMode != loadedMode)
            ReportDifferentLightmapsMode(currentMode, loadedMode);
        OffsetLightmapIndices(awakeQueue);
        if (g_Lightmaps.appendLightmaps != nullptr)
            g_Lightmaps.appendLightmaps(*current, *loaded);
    }
    DestroyObjectHighLevel(loaded, false);
}

void OffsetLightmapIndices(AwakeFromLoadQueue& awakeQueue) {
    Object* current = GetManagerPtrFromContext(kLightmapSettingsSlot);
    const int32_t offset = current != nullptr ? LightmapCount(*current) : 0;
    if (offset == 0)
        return;
    OffsetRendererLightmapIndices(awakeQueue, offset);
    SendShiftToTerrainScripts(awakeQueue, offset);
}

void ActivateLoadedLevel(int32_t mode, int32_t buildIndex, const std::string& levelPath,
                         AwakeFromLoadQueue& awakeQueue) {
    switch (mode) {
    case PreloadLevelOperation::kReplaceLevel:
        CompleteLevelLoad(buildIndex, levelPath.c_str(), awakeQueue);
        break;
    case PreloadLevelOperation::kAdditiveLevel:
        FinishAdditiveLevel(levelPath, awakeQueue);
        break;
    case PreloadLevelOperation::kFirstLevel:
        FinishFirstScene(awakeQueue);
        break;
    default:
        break;
    }
}

} // namespace Orvex
