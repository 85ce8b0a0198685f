// Runtime/Loading/GlobalManagers.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstdint>

namespace Orvex {

class AwakeFromLoadQueue;
template <typename T>
class DynamicArray;

// Fills the manager context: the five managers needed to choose a graphics device before it
// exists, then every global manager from the global settings file (made from code when the file
// lacks one), and all slots again after each level load. An error text that is left empty means
// success.

// Slots 0, 1, 10, 6 and 11, in that order; the first that stays empty or holds an object of another
// class stops the preload with an error.
void PreloadGlobalManagers(EngineString& errorOut, const char* fileName);
// Slots 0 to 16, then the check that every registered manager class has exactly one live object.
void PlayerLoadGlobalManagers(EngineString& errorOut, const char* fileName);
// Refills every slot with the one live manager of its class; appends " Missing " or " Too many
// instances of " with the class name for each global slot without exactly one.
void ValidateGlobalManagers(EngineString& errorText);
// Awakens the queue's managers, then fills all slots anew from the live managers, making a missing
// one from code.
void RebuildManagerContext(AwakeFromLoadQueue& awakeQueue);
// The instance IDs of the per-scene managers in the context.
void CollectLevelManagers(DynamicArray<int32_t>& instanceIDsOut);
void DestroyLevelManagers();

} // namespace Orvex
