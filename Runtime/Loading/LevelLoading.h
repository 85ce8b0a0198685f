// Runtime/Loading/LevelLoading.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstdint>

namespace Orvex {

class AwakeFromLoadQueue;
class Object;

// The bookkeeping of level loads: which level is loaded, by index or by name, and which objects
// survive the next load; the resolution of a level name or index to its files; and the completion
// of a load on the main thread.
struct LoadedLevelState {
    // -1 before the first load and after a load by name from a "BuildPlayer-" file.
    int32_t levelIndex = -1;
    DynamicArray<int32_t> keepAcrossLoads{kMemDynamicArray};
    bool loadedByName = false;
    EngineString loadedLevelName;
    // Set while a level is being loaded by name; becomes loadedLevelName when the load completes.
    EngineString pendingLevelName;
    // The real path of the first level file, or shared-assets file, that a load found on disk but
    // could not read; the player ends its run on it.
    EngineString damagedFile;
};

LoadedLevelState& GetLoadedLevelState();

// The object survives level loads while it exists.
void DontDestroyOnLoad(Object* object);

// A levelIndex of -1 loads by name. False, with an error, when the level is not in the build.
bool ResolveLevelToLoad(const char* levelName, int32_t levelIndex, EngineString& levelPathOut,
                        EngineString& assetPathOut, int32_t& indexOut);

// Called on the main thread once a level-load operation has read its file: the previous scene is
// unloaded, sparing the objects kept across loads, and the new one integrated and told it loaded.
void CompleteLevelLoad(int32_t levelIndex, const char* levelPath, AwakeFromLoadQueue& awakeQueue);

// The build's name of the loaded level, the name it was loaded by, or the empty text.
void GetLoadedLevelName(EngineString& nameOut);

// Loads the build's first level and waits until the load has finished.
void PlayerLoadFirstLevel();

} // namespace Orvex
