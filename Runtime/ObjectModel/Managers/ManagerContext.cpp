/*
 * Fills and reads the fixed table of managers. InitializeManagerContext turns the class name of
 * each slot into a class ID, SetManagerInContext places the objects, and the typed getters cast
 * what their slot holds. The table only points at the managers and does not own them.
 */
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"

namespace Orvex {

namespace {

// The position in this list is the slot number, so it must keep the order of ManagerContextSlot:
// "TimeManager" stands at index 7, which is kTimeManagerSlot. A new slot needs its name at the
// same index.
constexpr const char* kManagerClassNames[kManagerContextSlotCount] = {
    "PlayerSettings",   "InputManager",      "TagManager",
    "AudioManager",     "ScriptMapper",      "ScriptAssemblyManager",
    "GraphicsSettings", "TimeManager",       "DelayedCallManager",
    "PhysicsManager",   "BuildSettings",     "QualitySettings",
    "ResourceManager",  "NetworkManager",    "MasterServerInterface",
    "NavMeshLayers",    "Physics2DSettings", "SceneSettings",
    "RenderSettings",   "HaloManager",       "LightmapSettings",
    "NavMeshSettings",
};

// Slots are filled only with objects of the slot's class (engine start-up checks that).
template <class Manager>
Manager* GetManagerAs(int32_t slot) {
    // The cast is unchecked, so an object of another class in the slot would be misread. An empty
    // slot gives null.
    return static_cast<Manager*>(GetManagerFromContext(slot));
}

} // namespace

void InitializeManagerContext() {
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot)
        g_ManagerContext.m_ManagerClassIDs[slot] = Object::StringToClassID(kManagerClassNames[slot]);
}

bool HasManagerInContext(int32_t slot) {
    return g_ManagerContext.m_Managers[slot] != nullptr;
}

// Replaces the pointer only; the manager that was there is not destroyed. The slot is not
// range-checked and must lie from 0 to 21.
void SetManagerInContext(int32_t slot, Object* manager) {
    g_ManagerContext.m_Managers[slot] = manager;
}

TimeManager* GetTimeManager() {
    return GetManagerAs<TimeManager>(kTimeManagerSlot);
}

PlayerSettings* GetPlayerSettings() {
    return GetManagerAs<PlayerSettings>(kPlayerSettingsSlot);
}

GlobalGameManager* GetScriptingManager() {
    return GetManagerAs<GlobalGameManager>(kScriptingManagerSlot);
}

DelayedCallManager* GetDelayedCallManager() {
    return GetManagerAs<DelayedCallManager>(kDelayedCallManagerSlot);
}

BuildSettings* GetBuildSettings() {
    return GetManagerAs<BuildSettings>(kBuildSettingsSlot);
}

BuildSettings* GetBuildSettingsPtr() {
    return GetBuildSettings();
}

PlayerSettings* GetPlayerSettingsPtr() {
    return GetPlayerSettings();
}

QualitySettings* GetQualitySettings() {
    return GetManagerAs<QualitySettings>(kQualitySettingsSlot);
}

} // namespace Orvex
