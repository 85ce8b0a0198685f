// Runtime/Terrain/TerrainShaderLookup.h
#pragma once
// What the terrain's renderers share when they find their shaders and properties by name.
#include "Runtime/GfxDevice/FastPropertyName.h"

#include <cstdint>

namespace Orvex {

inline int32_t TerrainPropertyID(const char* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

inline constexpr const char* kMissingTerrainShadersMessage =
    "Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
    "Graphics "
    "settings.";

} // namespace Orvex
