// Runtime/ObjectModel/Managers/ManagerContext.h
#pragma once
#include <cstdint>

namespace Orvex {

class BuildSettings;
class DelayedCallManager;
class GlobalGameManager;
class Object;
class PlayerSettings;
class QualitySettings;
class TimeManager;

// The fixed slots through which the engine reaches its global (0 to 16) and per-scene (17 to 21)
// managers; every manager getter is one indexed read.
enum ManagerContextSlot : int32_t {
    kPlayerSettingsSlot = 0,
    kInputManagerSlot = 1,
    kTagManagerSlot = 2,
    kAudioManagerSlot = 3,
    kScriptMapperSlot = 4,
    kScriptingManagerSlot = 5,
    kGraphicsSettingsSlot = 6,
    kTimeManagerSlot = 7,
    kDelayedCallManagerSlot = 8,
    kPhysicsManagerSlot = 9,
    kBuildSettingsSlot = 10,
    kQualitySettingsSlot = 11,
    kResourceManagerSlot = 12,
    kNetworkManagerSlot = 13,
    kMasterServerInterfaceSlot = 14,
    kNavMeshLayersSlot = 15,
    kPhysics2DSettingsSlot = 16,
    kSceneSettingsSlot = 17,
    kRenderSettingsSlot = 18,
    kHaloManagerSlot = 19,
    kLightmapSettingsSlot = 20,
    kNavMeshSettingsSlot = 21,
    kManagerContextSlotCount = 22,
};

// Zero at program load; the class IDs are filled by InitializeManagerContext, -1 for a class that
// is not registered in this build.
struct ManagerContext {
    Object* m_Managers[kManagerContextSlotCount];
    int32_t m_ManagerClassIDs[kManagerContextSlotCount];
};

// The process's one context. Defined here so that the lookups below inline: engine code asks for its
// managers many times a frame, and script calls such as GetComponent on every call.
inline constinit ManagerContext g_ManagerContext = {};

// Looks the slots' class IDs up by class name; once, at engine start-up, after class registration.
void InitializeManagerContext();
inline ManagerContext& GetManagerContext() {
    return g_ManagerContext;
}

// Null when the slot is empty.
inline Object* GetManagerFromContext(int32_t slot) {
    return g_ManagerContext.m_Managers[slot];
}
// The same read, where the manager may be absent.
inline Object* GetManagerPtrFromContext(int32_t slot) {
    return g_ManagerContext.m_Managers[slot];
}
bool HasManagerInContext(int32_t slot);
// Null empties the slot.
void SetManagerInContext(int32_t slot, Object* manager);

TimeManager* GetTimeManager();
DelayedCallManager* GetDelayedCallManager();
BuildSettings* GetBuildSettings();
// Where the build settings may not exist yet.
BuildSettings* GetBuildSettingsPtr();
PlayerSettings* GetPlayerSettings();
// Where the player settings may not exist yet.
PlayerSettings* GetPlayerSettingsPtr();
QualitySettings* GetQualitySettings();
// Typed as its base until the scripting manager's class exists.
GlobalGameManager* GetScriptingManager();

} // namespace Orvex
