// Runtime/Terrain/TerrainShaderLookup.h
#pragma once
// What the terrain's renderers share when they find their shaders and properties by name.
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"

#include <cstdint>

namespace Orvex {

inline int32_t TerrainPropertyID(const char* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

// The name ids of one renderer's set of properties, looked up at first use and again after the
// name table's clean-up, after which the names have other ids.
template <class PropertySet>
const PropertySet& TerrainPropertyIDs() {
    static PropertySet ids;
    static uint32_t cleanups = FastPropertyName::GetCleanupCount();
    if (cleanups != FastPropertyName::GetCleanupCount()) {
        ids = PropertySet();
        cleanups = FastPropertyName::GetCleanupCount();
    }
    return ids;
}

inline constexpr const char* kMissingTerrainShadersMessage =
    "Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
    "Graphics settings.";

// Every camera's renderer set makes its own renderers: the log hears of missing shaders once.
inline void ReportMissingTerrainShaders() {
    static bool s_Reported = false;
    if (!s_Reported)
        ReportLogMessage(kMissingTerrainShadersMessage, 0, __FILE__, __LINE__, kLogError, 0, 0);
    s_Reported = true;
}

} // namespace Orvex
