// Runtime/GfxDevice/TextureIdMap.h
#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstdint>

namespace Orvex {

// The process's map from texture ids to native texture handles, an open-addressing table whose
// empty and deleted slots are the ids -1 and -2; those two ids never enter it. Used from the thread
// that owns the device.
class TextureIdMap {
public:
    // Inserts the pair or replaces the handle; ids -1 and -2 are refused, logged.
    static void Update(TextureID id, intptr_t nativeTexture);
    static void Erase(TextureID id);
    // 0 for an id the map does not hold.
    static intptr_t Find(TextureID id);
};

} // namespace Orvex
