// Runtime/Loading/LevelActivation.h
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

// The lightmap settings' class, which every level brings and an additive level's load keeps.
constexpr int32_t kLightmapSettingsClassID = 157;

class AwakeFromLoadQueue;
class Object;
template <typename T>
class DynamicArray;

// The main-thread steps that turn the objects a level operation loaded into the active scene:
// unloading the current scene, activating a replacing, additive or first level, merging lightmap
// settings and cleaning up after a level change. They run while the loading thread waits.

// What level activation asks of lightmap settings and renderers, installed by the areas that own
// them. Without it every lightmap settings object holds no lightmaps and no renderer uses one.
struct LevelLightmapAccess {
    int32_t (*getLightmapsMode)(Object& settings) = nullptr;
    int32_t (*getLightmapCount)(Object& settings) = nullptr;
    // Appends the loaded settings' lightmaps to the current settings' own.
    void (*appendLightmaps)(Object& current, Object& loaded) = nullptr;
    bool (*usesLightmap)(Object& renderer) = nullptr;
    void (*offsetLightmapIndex)(Object& renderer, int32_t offset) = nullptr;
};
void SetLevelLightmapAccess(const LevelLightmapAccess& access);

// Every live game object that is neither persistent nor DontSave.
void CollectSceneGameObjects(DynamicArray<int32_t>& instanceIDsOut);
// Destroys the current scene's game objects and level managers and prints the time taken.
void UnloadCurrentScene();

void ActivateReplacingLevel(const std::string& levelPath, AwakeFromLoadQueue& awakeQueue);
void FinishAdditiveLevel(const std::string& levelPath, AwakeFromLoadQueue& awakeQueue);
void FinishFirstScene(AwakeFromLoadQueue& awakeQueue);

// Closes the level's file unless it is a stream, then runs the queue's after-load steps.
void AwakeLevelObjects(const std::string& levelPath, AwakeFromLoadQueue& awakeQueue);
// Moves the lightmaps of a loaded LightmapSettings into the current one and destroys the loaded one.
void MergeLoadedLightmapSettings(AwakeFromLoadQueue& awakeQueue);
// Shifts the lightmap indices of the queue's renderers and terrains past the current lightmaps.
void OffsetLightmapIndices(AwakeFromLoadQueue& awakeQueue);
void CleanupAfterLevelChange();

// The level operation's main-thread finish: a replacing (0), additive (1) or first (2) level.
void ActivateLoadedLevel(int32_t mode, int32_t buildIndex, const std::string& levelPath,
                         AwakeFromLoadQueue& awakeQueue);

} // namespace Orvex
